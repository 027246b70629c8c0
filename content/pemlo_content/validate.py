"""Checks that documents, manifests and catalogues are in their documented forms.

Each check answers a list of messages, each naming a JSON-pointer path; an empty list means the
document is well-formed. The pack writer runs them before it writes a pack, and the pipeline
checks run them again on the finished files.
"""

import re

ENTRY_TYPES = ("scene", "template", "data", "texture", "sprite", "audio", "video", "font", "controller", "clip", "text",
               "binary")
DOCUMENT_TYPES = ("scene", "template", "data", "controller", "clip")
_OBJECT_KEYS = {"name", "id", "tag", "layer", "active", "transform", "rectTransform", "components", "children"}
_TRANSFORM_KEYS = {"position": (2, 3), "rotation": (3, 4), "scale": (2, 3)}
_RECT_KEYS = {"anchorMin": (2,), "anchorMax": (2,), "pivot": (2,), "anchoredPosition": (2,), "sizeDelta": (2,),
              "rotation": (3, 4), "scale": (2, 3), "position": (2, 3)}
_COMPONENT_KEYS = {"class", "id", "enabled", "fields"}
_ASSET_SUFFIXES = (".png", ".json", ".ogg", ".wav", ".webm", ".ogv", ".ttf", ".txt")
_CLASS_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")


_PLAIN_NAME = re.compile(r"^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}$")
_SCENE_NAME = re.compile(r"^[A-Za-z0-9_. -]{1,128}$")


def safe_address(address):
    """Relative, '/'-separated, at most 512 bytes, without '..', '.', '\\', ':', control
    characters or empty segments."""
    if not isinstance(address, str) or not address or len(address.encode("utf-8")) > 512:
        return False
    if address.startswith("/") or "\\" in address or ":" in address:
        return False
    if any(ord(ch) < 32 or ord(ch) == 127 for ch in address):
        return False
    return all(part not in ("", ".", "..") for part in address.split("/"))


def plain_name(name):
    """A label or a catalogue file name: 1 to 128 letters, digits, '_', '-', '.', not starting with '.'."""
    return isinstance(name, str) and bool(_PLAIN_NAME.match(name))


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _vector(v, sizes):
    return isinstance(v, list) and len(v) in sizes and all(_number(x) for x in v)


class _Doc:
    def __init__(self, known=None):
        self.errors = []
        self.ids = {}
        self.refs = []
        self.assets = []
        self.known = known  # addresses an asset reference may name; None skips that check

    def err(self, path, message):
        self.errors.append(f"{path or '/'}: {message}")

    def obj(self, o, path):
        if not isinstance(o, dict):
            return self.err(path, "an object must be a JSON object")
        for key in sorted(set(o) - _OBJECT_KEYS):
            self.err(f"{path}/{key}", "unknown key")
        if not isinstance(o.get("name"), str) or not o.get("name"):
            self.err(f"{path}/name", "an object needs a name")
        for key in ("tag", "layer"):
            if key in o and not isinstance(o[key], str):
                self.err(f"{path}/{key}", "must be a string")
        if "active" in o and not isinstance(o["active"], bool):
            self.err(f"{path}/active", "must be true or false")
        self.id(o, path)
        if "transform" in o and "rectTransform" in o:
            self.err(path, "an object has a transform or a rect transform, not both")
        for key, allowed in (("transform", _TRANSFORM_KEYS), ("rectTransform", _RECT_KEYS)):
            if key in o:
                t = o[key]
                if not isinstance(t, dict):
                    self.err(f"{path}/{key}", "must be an object")
                    continue
                for k, v in t.items():
                    if k not in allowed:
                        self.err(f"{path}/{key}/{k}", "unknown key")
                    elif not _vector(v, allowed[k]):
                        self.err(f"{path}/{key}/{k}", f"must be a list of {' or '.join(map(str, allowed[k]))} numbers")
        comps = o.get("components", [])
        if not isinstance(comps, list):
            self.err(f"{path}/components", "must be a list")
            comps = []
        for i, c in enumerate(comps):
            self.component(c, f"{path}/components/{i}")
        children = o.get("children", [])
        if not isinstance(children, list):
            self.err(f"{path}/children", "must be a list")
            children = []
        for i, c in enumerate(children):
            self.obj(c, f"{path}/children/{i}")

    def id(self, thing, path):
        if "id" not in thing:
            return
        value = thing["id"]
        if not isinstance(value, str) or not value:
            return self.err(f"{path}/id", "must be a non-empty string")
        if value in self.ids:
            return self.err(f"{path}/id", f"id '{value}' also used at {self.ids[value]}")
        self.ids[value] = path

    def component(self, c, path):
        if not isinstance(c, dict):
            return self.err(path, "a component must be a JSON object")
        for key in sorted(set(c) - _COMPONENT_KEYS):
            self.err(f"{path}/{key}", "unknown key")
        if not isinstance(c.get("class"), str) or not _CLASS_NAME.match(c.get("class", "")):
            self.err(f"{path}/class", "a component needs a registered class name")
        if "enabled" in c and not isinstance(c["enabled"], bool):
            self.err(f"{path}/enabled", "must be true or false")
        self.id(c, path)
        fields = c.get("fields", {})
        if not isinstance(fields, dict):
            return self.err(f"{path}/fields", "must be an object")
        for name, value in fields.items():
            self.value(value, f"{path}/fields/{name}")

    def value(self, v, path):
        if isinstance(v, str):
            if v.startswith("#") and not re.fullmatch(r"#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?", v):
                self.refs.append((v[1:], path))
            elif "/" in v and v.lower().endswith(_ASSET_SUFFIXES):
                self.asset(v, path)
        elif isinstance(v, dict):
            if set(v) == {"address"}:
                if not safe_address(v["address"]):
                    self.err(path, "content address must be relative and safe")
                return
            if "texture" in v:
                for k in sorted(set(v) - {"texture", "rect", "pivot", "pixelsPerUnit"}):
                    self.err(f"{path}/{k}", "unknown sprite key")
                if isinstance(v.get("texture"), str):
                    self.asset(v["texture"], f"{path}/texture")
                if "rect" in v and not _vector(v["rect"], (4,)):
                    self.err(f"{path}/rect", "must be [x, y, width, height]")
                if "pivot" in v and not _vector(v["pivot"], (2,)):
                    self.err(f"{path}/pivot", "must be [x, y]")
                return
            if "keys" in v and set(v) == {"keys"}:
                if not isinstance(v["keys"], list) or not all(_vector(k, (2, 4)) for k in v["keys"]):
                    self.err(path, "curve keys must be [time, value, inTangent, outTangent]")
                return
            for k, x in v.items():
                self.value(x, f"{path}/{k}")
        elif isinstance(v, list):
            for i, x in enumerate(v):
                self.value(x, f"{path}/{i}")
        elif isinstance(v, float) and v != v:
            self.err(path, "not a number")

    def asset(self, address, path):
        if not safe_address(address):
            return self.err(path, f"asset '{address}' is not a safe relative name")
        self.assets.append((address, path))

    def finish(self):
        for target, path in self.refs:
            if target not in self.ids:
                self.err(path, f"reference '#{target}' names no object or component of this document")
        if self.known is not None:
            for address, path in self.assets:
                if address not in self.known:
                    self.err(path, f"asset '{address}' is not in the same source")
        return self.errors


def scene(doc, known=None):
    d = _Doc(known)
    if not isinstance(doc, dict) or set(doc) != {"objects"} or not isinstance(doc.get("objects"), list):
        d.err("", 'a scene is {"objects": [...]}')
        return d.errors
    for i, o in enumerate(doc["objects"]):
        d.obj(o, f"/objects/{i}")
    return d.finish()


def template(doc, known=None):
    d = _Doc(known)
    if not isinstance(doc, dict) or set(doc) != {"object"}:
        d.err("", 'a template is {"object": {...}}')
        return d.errors
    d.obj(doc["object"], "/object")
    return d.finish()


def data_asset(doc, known=None):
    d = _Doc(known)
    if not isinstance(doc, dict) or set(doc) != {"class", "name", "fields"}:
        d.err("", 'a data asset is {"class": ..., "name": ..., "fields": {...}}')
        return d.errors
    if not isinstance(doc["class"], str) or not _CLASS_NAME.match(doc["class"]):
        d.err("/class", "a data asset needs a registered class name")
    if not isinstance(doc["name"], str) or not doc["name"]:
        d.err("/name", "a data asset needs a name")
    if not isinstance(doc["fields"], dict):
        d.err("/fields", "must be an object")
    else:
        for k, v in doc["fields"].items():
            d.value(v, f"/fields/{k}")
    return d.finish()


_VECTOR_PROPERTIES = ("localPosition", "localEulerAngles", "localScale")
_AXES = ("x", "y", "z")
_CHANNELS = ("r", "g", "b", "a")
_COLOUR = re.compile(r"^#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?$")


def _curve_value(d, prop, value, path):
    """Checks one key value against what its property drives; answers the number of channels."""
    base, _, part = prop.partition(".")
    if base in _VECTOR_PROPERTIES:
        if part:
            if part not in _AXES or not _number(value):
                d.err(path, f"{prop} keys take a number")
            return 1
        if not _vector(value, (3,)):
            d.err(path, f"{prop} keys take [x, y, z]")
        return 3
    if base == "color":
        if part:
            if part not in _CHANNELS or not _number(value):
                d.err(path, f"{prop} keys take a number")
            return 1
        if not (_vector(value, (3, 4)) or (isinstance(value, str) and _COLOUR.match(value))):
            d.err(path, "color keys take [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"")
        return 4
    if base == "alpha" and not part:
        if not _number(value):
            d.err(path, "alpha keys take a number")
        return 1
    if base == "sprite" and not part:
        if isinstance(value, str):
            d.asset(value, path)
        elif isinstance(value, dict) and "texture" in value:
            d.value(value, path)
        elif value is not None:
            d.err(path, "sprite keys take a sprite or null")
        return 0
    if base == "active" and not part:
        if not isinstance(value, bool):
            d.err(path, "active keys take true or false")
        return 0
    d.err(path, f"unknown property '{prop}'")
    return 0


def clip(doc, known=None):
    """A clip document as docs/animation.md describes it."""
    d = _Doc(known)
    if not isinstance(doc, dict):
        d.err("", "a clip is a JSON object")
        return d.errors
    for key in sorted(set(doc) - {"length", "loop", "curves", "events"}):
        d.err(f"/{key}", "unknown key")
    length = doc.get("length")
    if length is not None and (not _number(length) or not 0 < length <= 3600):
        d.err("/length", "must be a number of seconds above 0, up to 3600")
    if "loop" in doc and not isinstance(doc["loop"], bool):
        d.err("/loop", "must be true or false")
    curves = doc.get("curves", [])
    if not isinstance(curves, list) or len(curves) > 512:
        d.err("/curves", "must be a list of at most 512 curves")
        curves = []
    for i, c in enumerate(curves):
        path = f"/curves/{i}"
        if not isinstance(c, dict):
            d.err(path, "a curve is an object")
            continue
        for key in sorted(set(c) - {"path", "property", "component", "interpolation", "keys"}):
            d.err(f"{path}/{key}", "unknown key")
        if "path" in c and not isinstance(c["path"], str):
            d.err(f"{path}/path", "must be a string")
        prop = c.get("property")
        if not isinstance(prop, str):
            d.err(f"{path}/property", "a curve names its property")
            continue
        if "component" in c:
            if prop.split(".")[0] not in ("color", "alpha", "sprite"):
                d.err(f"{path}/component", "only colour, alpha and sprite curves name a component")
            if not isinstance(c["component"], str) or not _CLASS_NAME.match(c["component"]):
                d.err(f"{path}/component", "must be a registered class name")
        if "interpolation" in c and c["interpolation"] not in ("linear", "smooth", "step"):
            d.err(f"{path}/interpolation", "must be linear, smooth or step")
        keys = c.get("keys")
        if not isinstance(keys, list) or not 1 <= len(keys) <= 10000:
            d.err(f"{path}/keys", "must hold 1 to 10000 keys")
            continue
        last = None
        for j, key in enumerate(keys):
            kpath = f"{path}/keys/{j}"
            if not isinstance(key, list) or len(key) not in (2, 4) or not _number(key[0]):
                d.err(kpath, "a key is [time, value] or [time, value, inTangent, outTangent]")
                continue
            if not 0 <= key[0] <= 3600 or (last is not None and key[0] <= last):
                d.err(f"{kpath}/0", "times are 0 to 3600 s and strictly increasing")
            last = key[0]
            channels = _curve_value(d, prop, key[1], f"{kpath}/1")
            for t, tangent in enumerate(key[2:], start=2):
                if not (_number(tangent) or (channels > 1 and _vector(tangent, (channels, 3)))):
                    d.err(f"{kpath}/{t}", "a tangent is a number or one per channel")
    events = doc.get("events", [])
    if not isinstance(events, list) or len(events) > 1024:
        d.err("/events", "must be a list of at most 1024 events")
        events = []
    for i, e in enumerate(events):
        path = f"/events/{i}"
        if not isinstance(e, dict) or not {"time", "method"} <= set(e) <= {"time", "method", "argument"}:
            d.err(path, "an event is {time, method, argument?}")
            continue
        if not _number(e["time"]) or e["time"] < 0 or (_number(length) and e["time"] > length):
            d.err(f"{path}/time", "must lie within the clip")
        if not isinstance(e["method"], str) or not e["method"]:
            d.err(f"{path}/method", "names a registered method")
        if "argument" in e and not isinstance(e["argument"], (bool, int, float, str)):
            d.err(f"{path}/argument", "must be a bool, a number or a text")
    return d.finish()


_MODES = {"bool": ("true", "false"), "trigger": ("true",), "int": ("greater", "less", "equals", "notEquals"),
          "float": ("greater", "less")}


def _conditions(d, conditions, parameters, path):
    if not isinstance(conditions, list) or len(conditions) > 16:
        d.err(path, "must be a list of at most 16 conditions")
        return []
    for k, cond in enumerate(conditions):
        cpath = f"{path}/{k}"
        if not isinstance(cond, dict) or not {"parameter"} <= set(cond) <= {"parameter", "mode", "value"}:
            d.err(cpath, "a condition is {parameter, mode?, value?}")
            continue
        kind = parameters.get(cond["parameter"])
        if kind is None:
            d.err(f"{cpath}/parameter", "names no parameter")
            continue
        mode = cond.get("mode", "true")
        if mode not in _MODES[kind]:
            d.err(f"{cpath}/mode", f"a {kind} parameter takes {', '.join(_MODES[kind])}")
        if kind == "int" and not (isinstance(cond.get("value"), int) and not isinstance(cond.get("value"), bool)):
            d.err(f"{cpath}/value", "an int condition takes an integer value")
        if kind == "float" and not _number(cond.get("value")):
            d.err(f"{cpath}/value", "a float condition takes a number")
    return conditions


def controller(doc, known=None):
    """A controller document as docs/animation.md describes it."""
    d = _Doc(known)
    if not isinstance(doc, dict):
        d.err("", "a controller is a JSON object")
        return d.errors
    for key in sorted(set(doc) - {"parameters", "defaultState", "states", "anyStateTransitions"}):
        d.err(f"/{key}", "unknown key")
    parameters = {}
    params = doc.get("parameters", [])
    if not isinstance(params, list) or len(params) > 256:
        d.err("/parameters", "must be a list of at most 256 parameters")
        params = []
    for i, p in enumerate(params):
        path = f"/parameters/{i}"
        if not isinstance(p, dict) or not {"name", "type"} <= set(p) <= {"name", "type", "default"}:
            d.err(path, "a parameter is {name, type, default?}")
            continue
        if p["type"] not in _MODES:
            d.err(f"{path}/type", "must be bool, trigger, int or float")
            continue
        if p["name"] in parameters:
            d.err(f"{path}/name", "parameter names are unique")
        parameters[p["name"]] = p["type"]
        if "default" in p:
            good = {"bool": isinstance(p["default"], bool), "trigger": False,
                    "int": isinstance(p["default"], int) and not isinstance(p["default"], bool),
                    "float": _number(p["default"])}[p["type"]]
            if not good:
                d.err(f"{path}/default", f"not a default for a {p['type']} parameter")
    states = doc.get("states")
    if not isinstance(states, list) or not 1 <= len(states) <= 256:
        d.err("/states", "must hold 1 to 256 states")
        return d.finish()
    names = set()
    for i, st in enumerate(states):
        if isinstance(st, dict) and isinstance(st.get("name"), str):
            if st["name"] in names:
                d.err(f"/states/{i}/name", "state names are unique")
            names.add(st["name"])
    for i, st in enumerate(states):
        path = f"/states/{i}"
        if not isinstance(st, dict) or not isinstance(st.get("name"), str) or not st["name"]:
            d.err(path, "a state has a name")
            continue
        for key in sorted(set(st) - {"name", "clip", "speed", "transitions"}):
            d.err(f"{path}/{key}", "unknown key")
        if "clip" in st:
            if isinstance(st["clip"], str):
                d.asset(st["clip"], f"{path}/clip")
            else:
                d.err(f"{path}/clip", "names a clip document by file name")
        if "speed" in st and (not _number(st["speed"]) or not 0 <= st["speed"] <= 100):
            d.err(f"{path}/speed", "must be 0 to 100")
        transitions = st.get("transitions", [])
        if not isinstance(transitions, list) or len(transitions) > 64:
            d.err(f"{path}/transitions", "must be a list of at most 64 transitions")
            continue
        for j, tr in enumerate(transitions):
            tpath = f"{path}/transitions/{j}"
            if not isinstance(tr, dict) or not {"to"} <= set(tr) <= {"to", "conditions", "exitTime"}:
                d.err(tpath, "a transition is {to, conditions?, exitTime?}")
                continue
            if tr["to"] not in names:
                d.err(f"{tpath}/to", "names no state")
            conds = _conditions(d, tr.get("conditions", []), parameters, f"{tpath}/conditions")
            if "exitTime" in tr and (not _number(tr["exitTime"]) or tr["exitTime"] < 0):
                d.err(f"{tpath}/exitTime", "must be a normalised time of 0 or more")
            if not conds and "exitTime" not in tr:
                d.err(tpath, "a transition needs conditions or an exit time")
    if "defaultState" in doc and doc["defaultState"] not in names:
        d.err("/defaultState", "names no state")
    anys = doc.get("anyStateTransitions", [])
    if not isinstance(anys, list) or len(anys) > 64:
        d.err("/anyStateTransitions", "must be a list of at most 64 transitions")
        anys = []
    for j, tr in enumerate(anys):
        tpath = f"/anyStateTransitions/{j}"
        if not isinstance(tr, dict) or not {"to"} <= set(tr) <= {"to", "conditions", "canTransitionToSelf"}:
            d.err(tpath, "an any-state transition is {to, conditions, canTransitionToSelf?} (no exit time)")
            continue
        if tr["to"] not in names:
            d.err(f"{tpath}/to", "names no state")
        if not _conditions(d, tr.get("conditions", []), parameters, f"{tpath}/conditions"):
            d.err(tpath, "an any-state transition needs conditions")
    return d.finish()


CHECKS = {"scene": scene, "template": template, "data": data_asset, "controller": controller, "clip": clip}


def document(kind, doc, known=None):
    return CHECKS[kind](doc, known)


def manifest(doc, files=None):
    """A pack manifest; files (the zip's entry names but manifest.json) must match its entries exactly."""
    errors = []
    if not isinstance(doc, dict) or set(doc) != {"format", "label", "entries"}:
        return ['/: a manifest is {"format": 1, "label": ..., "entries": [...]}']
    if doc["format"] != 1:
        errors.append("/format: must be 1")
    if not plain_name(doc["label"]):
        errors.append("/label: must be 1 to 128 letters, digits, '_', '-' or '.', not starting with '.'")
    seen, scenes = set(), set()
    entries = doc["entries"] if isinstance(doc["entries"], list) else []
    for i, e in enumerate(entries):
        path = f"/entries/{i}"
        if not isinstance(e, dict):
            errors.append(f"{path}: must be an object")
            continue
        allowed = {"address", "type", "name"} if e.get("type") == "scene" else {"address", "type"}
        for key in sorted(set(e) - allowed):
            errors.append(f"{path}/{key}: unknown key")
        if not safe_address(e.get("address")):
            errors.append(f"{path}/address: must be relative, '/'-separated, without '..', '\\' or empty parts")
        elif e["address"] in seen:
            errors.append(f"{path}/address: '{e['address']}' is listed twice")
        elif e["address"] == "manifest.json":
            errors.append(f"{path}/address: the manifest does not list itself")
        else:
            seen.add(e["address"])
        if e.get("type") not in ENTRY_TYPES:
            errors.append(f"{path}/type: must be one of {', '.join(ENTRY_TYPES)}")
        if e.get("type") == "scene":
            name = e.get("name")
            if not isinstance(name, str) or not _SCENE_NAME.match(name):
                errors.append(f"{path}/name: a scene entry names its scene (1 to 128 letters, digits, '_-. ')")
            elif name in scenes:
                errors.append(f"{path}/name: scene '{name}' is named twice in the pack")
            else:
                scenes.add(name)
    if files is not None:
        files = set(files)
        for missing in sorted(seen - files):
            errors.append(f"/entries: '{missing}' is listed but not in the zip")
        for extra in sorted(files - seen):
            errors.append(f"/entries: '{extra}' is in the zip but not listed")
    return errors


def catalogue(doc):
    errors = []
    if not isinstance(doc, dict) or set(doc) != {"format", "packs"} or not isinstance(doc.get("packs"), list):
        return ['/: a catalogue is {"format": 1, "packs": [...]}']
    if doc["format"] != 1:
        errors.append("/format: must be 1")
    files, hashes = set(), set()
    for i, p in enumerate(doc["packs"]):
        path = f"/packs/{i}"
        if not isinstance(p, dict) or set(p) != {"label", "file", "size", "sha256"}:
            errors.append(f"{path}: a pack is {{label, file, size, sha256}}")
            continue
        if not plain_name(p["label"]):
            errors.append(f"{path}/label: must be 1 to 128 letters, digits, '_', '-' or '.', not starting with '.'")
        if not plain_name(p["file"]) or not p["file"].endswith(".zip"):
            errors.append(f"{path}/file: must be a plain .zip file name")
        elif p["file"] in files:
            errors.append(f"{path}/file: '{p['file']}' is listed twice")
        else:
            files.add(p["file"])
        if not isinstance(p["size"], int) or isinstance(p["size"], bool) or not 0 < p["size"] <= 8 << 30:
            errors.append(f"{path}/size: must be a positive byte count up to 8 GiB")
        if not isinstance(p["sha256"], str) or not re.fullmatch(r"[0-9a-f]{64}", p["sha256"]):
            errors.append(f"{path}/sha256: must be 64 lower-case hex digits")
        elif p["sha256"] in hashes:
            errors.append(f"{path}/sha256: another pack has the same hash (the cache names packs by it)")
        else:
            hashes.add(p["sha256"])
    return errors
