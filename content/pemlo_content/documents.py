"""Builders for the engine's JSON documents: scenes, templates, data assets, animation
controllers and clips, so that a pack's script lays out its scene in code.

    cam = GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    cam.add("engine::Camera", m_orthographicSize=5)
    hero = GameObject("Hero", position=(0, -1, 0))
    hero.add("engine::SpriteRenderer", m_sprite=asset("sample/sprites/hero.png"))
    doc = scene(cam, hero)        # {"objects": [...]}
    data = dumps(doc)             # the bytes to put in a pack

References between objects are written with ref(obj_or_component); ids are given out when the
document is built, from the names, so they are stable and unique.
"""

import json
import re

_UNSET = object()


class Ref:
    """A reference to an object or a component of the same document."""

    def __init__(self, target):
        self.target = target


def ref(target):
    return None if target is None else Ref(target)


def asset(address):
    """An asset of the same source, by its address (file name inside the pack or data folder)."""
    return str(address)


def sprite(texture, rect=None, pivot=(0.5, 0.5), pixels_per_unit=100):
    """A sprite cut from a texture: the whole texture when rect is None."""
    if rect is None:
        return asset(texture)
    return {"texture": asset(texture), "rect": [float(v) for v in rect], "pivot": [float(v) for v in pivot],
            "pixelsPerUnit": float(pixels_per_unit)}


def content(address):
    """A content reference: an asset of a pack, loaded later through the content system."""
    return {"address": str(address)}


def colour(value):
    """A colour as '#RRGGBB(AA)' from a hex string, or [r, g, b, a] floats from 0..255 or 0..1 numbers."""
    if isinstance(value, str):
        if not re.fullmatch(r"#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?", value):
            raise ValueError(f"bad colour '{value}'")
        return value.lower()
    values = list(value) + [255] * (4 - len(value)) if max(value) > 1 else list(value) + [1.0] * (4 - len(value))
    scale = 255.0 if max(value) > 1 else 1.0
    return [round(v / scale, 4) for v in values]


def curve(keys):
    """An animation curve: keys are (time, value) or (time, value, in tangent, out tangent)."""
    out = []
    for key in keys:
        t, v = float(key[0]), float(key[1])
        tin = float(key[2]) if len(key) > 2 else 0.0
        tout = float(key[3]) if len(key) > 3 else tin
        out.append([t, v, tin, tout])
    return {"keys": out}


def call(target, method, argument=_UNSET):
    """One entry of a bound call list."""
    entry = {"target": ref(target), "method": method}
    if argument is not _UNSET:
        entry["argument"] = argument
    return entry


class Component:
    def __init__(self, cls, id=None, enabled=None, fields=None):
        if not isinstance(cls, str) or not cls:
            raise ValueError("a component needs its class name")
        self.cls, self.id, self.enabled = cls, id, enabled
        self.fields = dict(fields or {})
        self.owner = None

    def set(self, **fields):
        self.fields.update(fields)
        return self


class GameObject:
    """An object of a scene or template, with its transform, components and children.

    position, rotation (Euler degrees or a quaternion) and scale make a transform; rect makes a
    UI object's rect transform instead: rect=dict(anchorMin=..., sizeDelta=..., ...).
    """

    def __init__(self, name, id=None, tag=None, layer=None, active=None, position=None, rotation=None, scale=None,
                 rect=None):
        if not isinstance(name, str) or not name:
            raise ValueError("an object needs a name")
        self.name, self.id, self.tag, self.layer, self.active = name, id, tag, layer, active
        self.position, self.rotation, self.scale, self.rect = position, rotation, scale, rect
        self.components = []
        self.children = []

    def add(self, cls, id=None, enabled=None, **fields):
        component = Component(cls, id, enabled, fields)
        component.owner = self
        self.components.append(component)
        return component

    def child(self, name, **kw):
        obj = GameObject(name, **kw)
        self.children.append(obj)
        return obj

    def adopt(self, *objects):
        self.children.extend(objects)
        return self

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


_RECT_KEYS = ("anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "rotation", "scale", "position")


class _Writer:
    """Turns builder objects into the documented JSON form, giving ids to referenced things."""

    def __init__(self, roots):
        self.ids = {}
        used = set()
        things = []
        for root in roots:
            for obj in root.walk():
                things.append(obj)
                things.extend(obj.components)
        for thing in things:
            if thing.id is not None:
                if thing.id in used:
                    raise ValueError(f"id '{thing.id}' is used twice")
                used.add(thing.id)
                self.ids[id(thing)] = thing.id
        self.used = used
        self.things = {id(t) for t in things}

    def _id_for(self, thing):
        if id(thing) not in self.things:
            raise ValueError("a reference points outside its document")
        if id(thing) not in self.ids:
            base = re.sub(r"[^a-z0-9]+", "_", (thing.name if isinstance(thing, GameObject) else
                                               f"{thing.owner.name}_{thing.cls.split(':')[-1]}").lower()).strip("_")
            base = base or "id"
            candidate, n = base, 2
            while candidate in self.used:
                candidate, n = f"{base}_{n}", n + 1
            self.used.add(candidate)
            self.ids[id(thing)] = candidate
            thing.id = candidate
        return self.ids[id(thing)]

    def value(self, v):
        if isinstance(v, Ref):
            return "#" + self._id_for(v.target)
        if isinstance(v, (GameObject, Component)):
            return "#" + self._id_for(v)
        if isinstance(v, dict):
            return {k: self.value(x) for k, x in v.items()}
        if isinstance(v, (list, tuple)):
            return [self.value(x) for x in v]
        if isinstance(v, float) and v.is_integer():
            return v
        return v

    def obj(self, o):
        out = {"name": o.name}
        if o.id is not None or id(o) in self.ids:
            out["id"] = self._id_for(o)
        for key, value in (("tag", o.tag), ("layer", o.layer), ("active", o.active)):
            if value is not None:
                out[key] = value
        if o.rect is not None:
            unknown = set(o.rect) - set(_RECT_KEYS)
            if unknown:
                raise ValueError(f"unknown rect transform keys {sorted(unknown)}")
            out["rectTransform"] = {k: [float(x) for x in o.rect[k]] for k in _RECT_KEYS if k in o.rect}
        elif any(v is not None for v in (o.position, o.rotation, o.scale)):
            t = {}
            for key, value in (("position", o.position), ("rotation", o.rotation), ("scale", o.scale)):
                if value is not None:
                    t[key] = [float(x) for x in value]
            out["transform"] = t
        comps = []
        for c in o.components:
            entry = {"class": c.cls}
            if c.id is not None or id(c) in self.ids:
                entry["id"] = self._id_for(c)
            if c.enabled is not None:
                entry["enabled"] = bool(c.enabled)
            if c.fields:
                entry["fields"] = {k: self.value(v) for k, v in c.fields.items()}
            comps.append(entry)
        if comps:
            out["components"] = comps
        if o.children:
            out["children"] = [self.obj(c) for c in o.children]
        return out


def _build(roots, make):
    writer = _Writer(roots)
    # Two passes: the first gives ids to every referenced thing, the second writes them everywhere.
    make(writer)
    return make(writer)


def scene(*objects):
    """A scene document: its root objects in order."""
    return _build(objects, lambda w: {"objects": [w.obj(o) for o in objects]})


def template(obj):
    """A template document: one object tree."""
    return _build([obj], lambda w: {"object": w.obj(obj)})


def data_asset(cls, name, **fields):
    return {"class": cls, "name": name, "fields": _plain(fields)}


def _plain(v):
    if isinstance(v, dict):
        return {k: _plain(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_plain(x) for x in v]
    if isinstance(v, (Ref, GameObject, Component)):
        raise ValueError("data assets cannot hold object references")
    return v


# ---------------------------------------------------------------- animation (docs/animation.md)

PARAMETER_TYPES = ("bool", "trigger", "int", "float")
CLIP_PROPERTIES = ("localPosition", "localEulerAngles", "localScale", "color", "alpha", "sprite", "active")
INTERPOLATIONS = ("linear", "smooth", "step")


def _clean(value):
    if isinstance(value, tuple):
        return [_clean(v) for v in value]
    if isinstance(value, list):
        return [_clean(v) for v in value]
    return value


class Clip:
    """A clip document (*.clip.json): curves that drive properties over time, and events.

        walk = Clip(1.0, loop=True)
        walk.curve("localPosition.y", [(0, 0), (0.5, 0.2), (1, 0)], path="Body", interpolation="smooth")
        walk.curve("sprite", [(0, "memory/sprites/a.png"), (0.5, "memory/sprites/b.png")], path="Face")
        walk.event(0.5, "OnStep")
    """

    def __init__(self, length=None, loop=False):
        self.length, self.loop = length, bool(loop)
        self.curves, self.events = [], []

    def curve(self, property, keys, path="", component=None, interpolation=None):
        """keys: (time, value) or (time, value, in tangent, out tangent)."""
        entry = {"path": path, "property": property}
        if component:
            entry["component"] = component
        if interpolation:
            if interpolation not in INTERPOLATIONS:
                raise ValueError(f"interpolation must be one of {INTERPOLATIONS}")
            entry["interpolation"] = interpolation
        entry["keys"] = [[float(k[0])] + [_clean(v) for v in k[1:]] for k in keys]
        self.curves.append(entry)
        return self

    def event(self, time, method, argument=_UNSET):
        entry = {"time": float(time), "method": method}
        if argument is not _UNSET:
            entry["argument"] = argument
        self.events.append(entry)
        return self

    def build(self):
        doc = {}
        if self.length is not None:
            doc["length"] = float(self.length)
        doc["loop"] = self.loop
        doc["curves"] = list(self.curves)
        doc["events"] = list(self.events)
        return doc


class Controller:
    """A controller document (*.controller.json): parameters and states joined by transitions.

        c = Controller()
        c.parameter("Victory", "bool")
        c.state("Idle", "memory/anim/idle.clip.json")
        c.state("Win", "memory/anim/win.clip.json").transition("Idle", exit_time=1)
        c.any_transition("Win", [("Victory", "true")])
    """

    def __init__(self, default_state=None):
        self.default_state = default_state
        self.parameters, self.states, self.any_state = [], [], []

    def parameter(self, name, kind="bool", default=None):
        if kind not in PARAMETER_TYPES:
            raise ValueError(f"parameter type must be one of {PARAMETER_TYPES}")
        entry = {"name": name, "type": kind}
        if default is not None and kind != "trigger":
            entry["default"] = default
        self.parameters.append(entry)
        return self

    def state(self, name, clip=None, speed=None):
        entry = {"name": name}
        if clip is not None:
            entry["clip"] = asset(clip)
        if speed is not None:
            entry["speed"] = float(speed)
        self.states.append(entry)
        return _State(entry)

    def any_transition(self, to, conditions=(), can_transition_to_self=None):
        entry = {"to": to, "conditions": _conditions(conditions)}
        if can_transition_to_self is not None:
            entry["canTransitionToSelf"] = bool(can_transition_to_self)
        self.any_state.append(entry)
        return self

    def build(self):
        doc = {"parameters": list(self.parameters)}
        if self.default_state is not None:
            doc["defaultState"] = self.default_state
        doc["states"] = list(self.states)
        if self.any_state:
            doc["anyStateTransitions"] = list(self.any_state)
        return doc


def _conditions(conditions):
    """(parameter,), (parameter, mode) or (parameter, mode, value)."""
    out = []
    for c in conditions:
        entry = {"parameter": c[0]}
        if len(c) > 1:
            entry["mode"] = c[1]
        if len(c) > 2:
            entry["value"] = c[2]
        out.append(entry)
    return out


class _State:
    def __init__(self, entry):
        self.entry = entry

    def transition(self, to, conditions=(), exit_time=None):
        tr = {"to": to}
        if conditions:
            tr["conditions"] = _conditions(conditions)
        if exit_time is not None:
            tr["exitTime"] = float(exit_time)
        self.entry.setdefault("transitions", []).append(tr)
        return self


def dumps(document):
    """The document's bytes: UTF-8 JSON, two-space indents, keys in the order built, and lists of
    plain values (vectors, colours, curve keys) on one line."""
    return (_encode(document, 0) + "\n").encode("utf-8")


def _scalar(v):
    return v is None or isinstance(v, (bool, int, float))


def _encode(v, depth):
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [f"{inner}{json.dumps(str(k), ensure_ascii=False)}: {_encode(x, depth + 1)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, (list, tuple)):
        if not v:
            return "[]"
        if all(_scalar(x) for x in v):
            return json.dumps(list(v), ensure_ascii=False, allow_nan=False)
        return "[\n" + ",\n".join(inner + _encode(x, depth + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False, allow_nan=False)
