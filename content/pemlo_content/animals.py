"""Friendly animals in one style: big heads, big shiny eyes, a smile, rosy cheeks, thick outlines.

Each animal is a Look: a body plan (mammal, bird, fish, whale, snake, turtle, lizard, frog, bug,
spider, bat) with its colours and features. Figures are drawn in units with the feet at (0, 0)
and about 100 units of height, facing the viewer (fish, whales, turtles and lizards face left),
then placed at any size with draw_animal or rendered alone with animal_image.
"""

import math
from dataclasses import dataclass, field

from pemlo_content import palette
from pemlo_content.draw import Canvas, bezier, union
from pemlo_content.palette import OUTLINE, WHITE, darken, lighten, rgb

LINE = 2.0  # inner outline width, in figure units


@dataclass(frozen=True)
class Look:
    plan: str
    body: tuple
    belly: tuple = palette.CREAM
    accent: tuple = palette.PINK
    options: dict = field(default_factory=dict)

    def get(self, key, default=None):
        return self.options.get(key, default)


def _look(plan, body, belly=None, accent=None, **options):
    return Look(plan, rgb(body), rgb(belly) if belly else palette.CREAM, rgb(accent) if accent else palette.PINK,
                options)


LOOKS = {
    # mammals
    "cat": _look("mammal", "#ffb25b", "#fff1dc", "#ff9fb5", ears="pointy", tail="curl", snout="muzzle",
                 whiskers=True, stripes="head"),
    "dog": _look("mammal", "#d9a066", "#fff1dc", "#8a5a3c", ears="floppy", tail="curl", snout="muzzle",
                 spot_eye=True),
    "lion": _look("mammal", "#ffc24b", "#fff0c8", "#c46a22", ears="round", tail="tuft", snout="muzzle", mane="#d9782d",
                  whiskers=True),
    "cheetah": _look("mammal", "#ffcf5a", "#fff3d6", "#3a2f55", ears="round_small", tail="long", snout="muzzle",
                     spots="dots", tear_marks=True, whiskers=True),
    "caracal": _look("mammal", "#e0a56a", "#fff1dc", "#3a2f55", ears="tall", ear_tufts=True, tail="stub",
                     snout="muzzle", whiskers=True),
    "fennec_fox": _look("mammal", "#f6c98a", "#fff7ea", "#ffb3a7", ears="huge_pointy", tail="bushy", tail_tip="#fff7ea",
                        snout="long"),
    "red_panda": _look("mammal", "#e8743b", "#3a2f55", "#fff7ea", ears="pointy", ear_inner="#fff7ea", tail="ringed",
                       ring="#b5502a", snout="muzzle", face_white=True, belly_colour="#5a3b44"),
    "tanuki": _look("mammal", "#b58a62", "#f3e2c8", "#3a2f55", ears="round_small", ear_inner="#3a2f55", tail="bushy",
                    tail_tip="#5b4638", snout="muzzle", eye_mask="#4b3a45"),
    "palm_civet": _look("mammal", "#8d7c72", "#d9cfc5", "#3a2f55", ears="round_small", tail="long", snout="long",
                        eye_mask="#3d3340"),
    "binturong": _look("mammal", "#4a4458", "#6c6480", "#d9d0e8", ears="round_small", ear_inner="#d9d0e8",
                       tail="bushy", snout="muzzle", whiskers=True, tufts=True),
    "hyena": _look("mammal", "#cfae7d", "#efe1c6", "#5b4638", ears="round", tail="tuft", snout="muzzle", spots="dots"),
    "zebra": _look("mammal", "#ffffff", "#ffffff", "#3a2f55", ears="tall", ear_inner="#ffb3c6", tail="tuft",
                   snout="horse", stripes="all", hair="#3a2f55"),
    "elephant": _look("mammal", "#a9b3d1", "#c7cee4", "#ffb3c6", ears="elephant", tail="tuft", snout="trunk"),
    "hippo": _look("mammal", "#b49ad6", "#d9c8f0", "#ff9fb5", ears="round_small", tail="stub", snout="wide"),
    "rhino": _look("mammal", "#a7acbd", "#c9cddb", "#ffb3c6", ears="tall", tail="tuft", snout="wide", horn=True),
    "oryx": _look("mammal", "#e8d6b5", "#ffffff", "#3a2f55", ears="tall", tail="tuft", snout="horse", horns="long",
                  face_stripes=True),
    "llama": _look("mammal", "#f3e1c2", "#fff7ea", "#c89b6d", ears="banana", tail="stub", snout="horse", neck=22,
                   hair="#f9efe0"),
    "camel": _look("mammal", "#dcae6c", "#f0d29f", "#a7733f", ears="round_small", tail="tuft", snout="horse", neck=14,
                   hump=True),
    "capybara": _look("mammal", "#b07a4f", "#c9966b", "#7a4e34", ears="round_small", tail="none", snout="capy"),
    "rabbit": _look("mammal", "#f4f1f8", "#ffffff", "#ffb3c6", ears="long", tail="puff", snout="muzzle", whiskers=True),
    "kangaroo": _look("mammal", "#d08a52", "#f1d2aa", "#a8623a", ears="long_pointy", tail="thick", snout="muzzle",
                      pouch=True),
    "wombat": _look("mammal", "#9a8070", "#b8a090", "#5b4638", ears="round_small", tail="none", snout="wide_nose"),
    "tasmanian_devil": _look("mammal", "#3b3346", "#57506a", "#ff8fb1", ears="round", ear_inner="#ff8fb1", tail="stub",
                             snout="muzzle", chest="#ffffff", teeth=True),
    "meerkat": _look("mammal", "#dcb88a", "#f3e2c8", "#5b4638", ears="round_small", tail="long", snout="long",
                     eye_mask="#7a5a44", slim=True),
    "otter": _look("mammal", "#8a5a3c", "#d9b28c", "#5b4638", ears="round_small", tail="long", snout="muzzle",
                   whiskers=True),
    "seal": _look("mammal", "#9fb0c8", "#c9d6e6", "#6f7f99", ears="none", tail="none", snout="muzzle", whiskers=True,
                  flippers=True),
    "asian_shrew": _look("mammal", "#8b7d8c", "#c7bcc8", "#ff9fb5", ears="round_small", tail="long", snout="pointy"),
    "chipmunk": _look("mammal", "#c98a52", "#f3e2c8", "#3a2f55", ears="round_small", tail="bushy", snout="muzzle",
                      back_stripes=True),
    "porcupine": _look("mammal", "#7a6a5e", "#b8a090", "#5b4638", ears="round_small", tail="none", snout="muzzle",
                       quills=True),
    "moon_bear": _look("mammal", "#3b3346", "#57506a", "#6a6080", ears="round", tail="none", snout="muzzle",
                       muzzle="#c9a98a", chest_v="#fff7ea"),
    "platypus": _look("mammal", "#8a5a3c", "#b98a66", "#4b3a45", ears="none", tail="paddle", snout="bill"),
    "gorilla": _look("mammal", "#4a4458", "#5f5872", "#8a8099", ears="side", tail="none", snout="ape",
                     face="#8a8099", long_arms=True),
    "macaque": _look("mammal", "#b59a7a", "#d9c4a8", "#ffb3a7", ears="side", tail="long", snout="ape", face="#f2b8a8"),
    "proboscis_monkey": _look("mammal", "#d88c4a", "#f1d2aa", "#ffb3a7", ears="side", tail="long", snout="big_nose",
                              face="#f4c2a6"),
    "lemur": _look("mammal", "#b8b4c4", "#ffffff", "#3a2f55", ears="pointy", tail="ringed", ring="#3a2f55",
                   snout="long", eye_mask="#3a2f55", eye_colour="#ffb400", face_white=True),
    "sloth": _look("mammal", "#b69a7c", "#e6d6c2", "#5b4638", ears="none", tail="none", snout="muzzle",
                   eye_mask="#5b4638", long_arms=True, face="#f1e4d2", claws=True),
    # birds
    "sparrow": _look("bird", "#b0825a", "#f3e2c8", "#ffb400", shape="round", beak="small", wing="#8a5a3c",
                     cap="#8a5a3c"),
    "crow": _look("bird", "#3b3346", "#57506a", "#ffd23f", shape="round", beak="small", beak_colour="#57506a",
                  wing="#2b2340"),
    "asian_koel": _look("bird", "#3d3a5c", "#55507a", "#ff5a5f", shape="tall", beak="small", beak_colour="#b5e550",
                        eye_colour="#ff5a5f", tail="long"),
    "weaver": _look("bird", "#c9a06a", "#f3e2c8", "#ffb400", shape="round", beak="small", wing="#8a6a4a",
                    scales=True, beak_colour="#a4a9c2"),
    "owl": _look("bird", "#b08060", "#f3e2c8", "#ffb400", shape="round", beak="hook", owl_face=True, ear_tufts=True,
                 wing="#8a5a3c"),
    "golden_pheasant": _look("bird", "#e8423a", "#ff9f43", "#ffd23f", shape="tall", beak="small", crest="#ffd23f",
                             cape="#ff9f43", tail="long_striped", wing="#3d5ad6"),
    "lyrebird": _look("bird", "#9c7a5e", "#d9c4a8", "#ffb400", shape="tall", beak="small", tail="lyre"),
    "shoebill": _look("bird", "#9aa5bf", "#c2cadc", "#ffb400", shape="tall", beak="shoe", beak_colour="#e7c98a",
                      legs="long", eye_colour="#ffe066"),
    "emu": _look("bird", "#7a6450", "#9a8066", "#4d7cff", shape="tall", beak="small", beak_colour="#3a2f55",
                 neck=20, legs="long", shaggy=True, face_colour="#6f8bd6"),
    "kiwi": _look("bird", "#a0764e", "#c9a06a", "#ffb400", shape="kiwi", beak="long", beak_colour="#f1d2aa",
                  legs="short"),
    "toucan": _look("bird", "#3b3346", "#ffffff", "#ffb400", shape="tall", beak="toucan", face_colour="#ffffff",
                    eye_ring="#b5e550"),
    "hornbill": _look("bird", "#3b3346", "#ffffff", "#ffb400", shape="tall", beak="hornbill", face_colour="#3b3346"),
    "philippine_eagle": _look("bird", "#b0825a", "#fff7ea", "#ffb400", shape="tall", beak="hook",
                              beak_colour="#a4b4cc", crest="#e0b070", face_colour="#f3e2c8"),
    "kea": _look("bird", "#6f9b4a", "#8fbf60", "#ff7f3f", shape="round", beak="hook", beak_colour="#6f6a7a",
                 wing="#5a8040"),
    "kakapo": _look("bird", "#8fcf5a", "#d9e87a", "#ffb400", shape="round", beak="hook", beak_colour="#e8e0d0",
                    owl_face=True, face_colour="#c9dc80", scales=True),
    "seagull": _look("bird", "#ffffff", "#ffffff", "#ffb400", shape="round", beak="small", beak_colour="#ffd23f",
                     wing="#a4b4cc"),
    # water animals
    "piranha": _look("fish", "#8a9ab5", "#ff5a5f", "#ff8f6e", teeth=True, spots="silver"),
    "archerfish": _look("fish", "#d6e4f0", "#ffffff", "#3a2f55", bars=True, long_mouth=True),
    "humpback_whale": _look("whale", "#4d6fb8", "#d6e4f7", "#ffffff", kind="whale"),
    "dolphin": _look("whale", "#7aaee8", "#e6f2ff", "#ffffff", kind="dolphin"),
    # reptiles and amphibians
    "anaconda": _look("snake", "#6faa3f", "#d9e87a", "#3a4a2a", spots="blotches"),
    "king_cobra": _look("snake", "#c9a040", "#f3e2a8", "#5b4638", hood=True, bands=True),
    "tortoise": _look("turtle", "#a7a28a", "#d9d3b4", "#8a6a3c", shell="#b58a4a", shell_light="#d9b070"),
    "komodo_dragon": _look("lizard", "#9a9a7a", "#c9c4a0", "#ffb400", kind="komodo"),
    "chameleon": _look("lizard", "#5cc75f", "#b5e550", "#ff7f6e", kind="chameleon", bands=True),
    "crocodile": _look("lizard", "#5f9a4a", "#c9d88a", "#ffffff", kind="croc"),
    "poison_dart_frog": _look("frog", "#3d7bff", "#8fb4ff", "#3a2f55", spots="dots"),
    # small creatures
    "honey_bee": _look("bug", "#ffcf3f", "#ffe58a", "#3a2f55", kind="bee"),
    "cricket": _look("bug", "#7cc04a", "#b5e550", "#5a8040", kind="cricket"),
    "redback_spider": _look("spider", "#3b3346", "#57506a", "#ff5a5f"),
    "vampire_bat": _look("bat", "#6a5a6e", "#8a7a8e", "#ff9fb5", fangs=True),
    "fruit_bat": _look("bat", "#8a5a3c", "#c98a52", "#ffb3a7", fox_face=True),
}

ALIASES = {"whale": "humpback_whale", "estuarine_crocodile": "crocodile", "elephant_bush": "elephant"}


def look(key):
    key = ALIASES.get(key, key)
    if key not in LOOKS:
        raise KeyError(f"no look for animal '{key}'")
    return LOOKS[key]


# ---------------------------------------------------------------- faces


def _eyes(c, x, y, gap, r, mood, colour=None, lashes=False):
    for side in (-1, 1):
        ex = x + side * gap
        if mood == "closed":
            c.paint(c.arc_stroke(ex, y + r * 0.1, r * 0.85, r * 0.6, 20, 160, r * 0.42), OUTLINE, outline=None,
                    shade=0)
            continue
        if mood == "happy":
            c.paint(c.arc_stroke(ex, y + r * 0.4, r * 0.85, r * 0.8, 200, 340, r * 0.45), OUTLINE, outline=None,
                    shade=0)
            continue
        if colour is not None:
            c.paint(c.circle(ex, y, r * 1.12), colour, line=LINE * 0.6, shade=0.1)
            c.fill(c.circle(ex, y + r * 0.05, r * 0.62), OUTLINE)
        else:
            c.fill(c.ellipse(ex, y, r, r * 1.1), OUTLINE)
        c.fill(c.circle(ex - r * 0.32, y - r * 0.38, r * 0.38), WHITE)
        c.fill(c.circle(ex + r * 0.32, y + r * 0.34, r * 0.16), WHITE)


def _blush(c, x, y, gap, r):
    for side in (-1, 1):
        c.fill(c.ellipse(x + side * gap, y, r, r * 0.62), palette.BLUSH, alpha=120)


def _smile(c, x, y, w, width=1.6, open_mouth=False):
    if open_mouth:
        mouth = c.polygon(bezier((x - w, y), (x, y + w * 1.9), (x + w, y)))
        c.paint(mouth, rgb("#c2425a"), line=width * 0.8, shade=0)
        c.fill(c.ellipse(x, y + w * 0.7, w * 0.45, w * 0.28), rgb("#ff8fa3"), clip=mouth)
        return
    c.paint(c.stroke(bezier((x - w, y), (x, y + w * 0.9), (x + w, y)), width), OUTLINE, outline=None, shade=0)


def _cat_mouth(c, x, y, w, width=1.5):
    c.paint(c.stroke(bezier((x - w, y), (x - w * 0.5, y + w * 0.7), (x, y)), width), OUTLINE, outline=None, shade=0)
    c.paint(c.stroke(bezier((x, y), (x + w * 0.5, y + w * 0.7), (x + w, y)), width), OUTLINE, outline=None, shade=0)


# ---------------------------------------------------------------- mammals


def _ear(c, lk, kind, side, hx, hy, body, inner):
    x = side
    if kind == "round":
        c.paint(c.circle(hx + x * 22, hy - 22, 11), body, line=LINE)
        c.fill(c.circle(hx + x * 22, hy - 21, 6), inner)
    elif kind == "round_small":
        c.paint(c.circle(hx + x * 23, hy - 19, 8), body, line=LINE)
        c.fill(c.circle(hx + x * 23, hy - 18, 4.2), inner)
    elif kind in ("pointy", "tall", "huge_pointy", "long_pointy"):
        height, width, spread = {"pointy": (24, 12, 19), "tall": (30, 11, 18), "huge_pointy": (44, 17, 22),
                                 "long_pointy": (40, 10, 14)}[kind]
        base = hy - 14
        tip = (hx + x * (spread + 8), base - height)
        outer = c.blob([(hx + x * (spread - width), base + 4), tip, (hx + x * (spread + width), base + 6)])
        c.paint(outer, body, line=LINE)
        inner_shape = c.blob([(hx + x * (spread - width * 0.45), base + 2), (tip[0] - x * 1.5, tip[1] + height * 0.28),
                              (hx + x * (spread + width * 0.5), base + 3)])
        c.fill(inner_shape, inner)
        if lk.get("ear_tufts"):
            c.paint(c.stroke([tip, (tip[0] + x * 3, tip[1] - 9)], 3.2), OUTLINE, outline=None, shade=0)
    elif kind == "long":
        c.paint(c.ellipse(hx + x * 12, hy - 40, 8.5, 24, rotation=x * 10), body, line=LINE)
        c.fill(c.ellipse(hx + x * 12, hy - 38, 4.2, 17, rotation=x * 10), inner)
    elif kind == "banana":
        c.paint(c.ellipse(hx + x * 16, hy - 32, 6.5, 16, rotation=x * 18), body, line=LINE)
        c.fill(c.ellipse(hx + x * 16, hy - 31, 3, 10, rotation=x * 18), inner)
    elif kind == "floppy":
        c.paint(c.ellipse(hx + x * 27, hy + 2, 10, 20, rotation=x * -18), inner, line=LINE)
    elif kind == "elephant":
        c.paint(c.ellipse(hx + x * 33, hy + 2, 24, 27, rotation=x * 12), body, line=LINE)
        c.fill(c.ellipse(hx + x * 34, hy + 3, 15, 18, rotation=x * 12), lk.accent)
    elif kind == "side":
        c.paint(c.circle(hx + x * 29, hy + 2, 8), body, line=LINE)
        c.fill(c.circle(hx + x * 29, hy + 2, 4.5), lk.get("face") and rgb(lk.get("face")) or inner)


def _tail(c, lk, body):
    kind = lk.get("tail", "none")
    if kind == "curl":
        c.paint(c.stroke(bezier((14, -16), (40, -14), (36, -46)), 7), body, line=LINE)
    elif kind == "long":
        c.paint(c.stroke(bezier((14, -10), (48, -4), (44, -44), (34, -52)), 5), body, line=LINE)
    elif kind == "tuft":
        c.paint(c.stroke(bezier((14, -12), (38, -8), (36, -34)), 4), body, line=LINE)
        c.paint(c.ellipse(36, -37, 5, 7), darken(lk.accent if lk.get("mane") is None else rgb(lk.get("mane")), 0.1),
                line=LINE)
    elif kind == "bushy":
        tail = c.ellipse(31, -30, 11, 22, rotation=28)
        c.paint(tail, body, line=LINE)
        if lk.get("tail_tip"):
            c.fill(c.ellipse(38, -46, 8, 8), rgb(lk.get("tail_tip")), clip=tail)
    elif kind == "ringed":
        tail = c.blob([(12, -14), (34, -8), (44, -34), (40, -66), (30, -70), (28, -40), (16, -26)])
        c.paint(tail, body, line=LINE)
        ring = rgb(lk.get("ring", "#3a2f55"))
        for y in (-22, -38, -54):
            c.fill(c.rect(10, y, 50, y + 6), ring, clip=tail)
    elif kind == "puff":
        c.paint(c.circle(24, -14, 8), WHITE, line=LINE)
    elif kind == "stub":
        c.paint(c.ellipse(23, -14, 6, 5), body, line=LINE)
    elif kind == "thick":
        c.paint(c.blob([(8, -10), (30, -6), (52, -1), (54, 2), (30, 2), (8, 0)]), body, line=LINE)
    elif kind == "paddle":
        c.paint(c.ellipse(28, -8, 16, 8, rotation=-10), darken(body, 0.15), line=LINE)


def _stripes_on(c, clip, x0, x1, y0, y1, count, colour, width=4.0, bend=5.0):
    for i in range(count):
        x = x0 + (x1 - x0) * (i + 0.5) / count
        c.fill(c.stroke(bezier((x - bend, y0), (x + bend, (y0 + y1) / 2), (x - bend, y1)), width), colour, clip=clip)


def _spots_on(c, clip, cx, cy, rx, ry, colour, r=2.6, seed=3):
    # A fixed lattice with a little jitter: the same animal always gets the same spots.
    for j in range(-3, 4):
        for i in range(-4, 5):
            jitter = math.sin(i * 12.9898 + j * 78.233 + seed) * 43758.5453
            jitter -= math.floor(jitter)
            x = cx + i * rx / 3.2 + (j % 2) * rx / 6.4 + (jitter - 0.5) * 3
            y = cy + j * ry / 2.6 + (jitter - 0.5) * 2
            c.fill(c.circle(x, y, r * (0.75 + jitter * 0.5)), colour, clip=clip)


def _mammal(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    inner = rgb(lk.get("ear_inner")) if lk.get("ear_inner") else accent
    neck = lk.get("neck", 0)
    hx, hy = 0, -66 - neck
    slim = lk.get("slim", False)
    bw = 19 if slim else 24

    if lk.get("quills"):
        for i in range(13):
            a = math.radians(200 + i * 11.5)
            tip = (math.cos(a) * 52, -40 + math.sin(a) * 48)
            base_l = (math.cos(a - 0.12) * 18, -40 + math.sin(a - 0.12) * 18)
            base_r = (math.cos(a + 0.12) * 18, -40 + math.sin(a + 0.12) * 18)
            c.paint(c.polygon([base_l, tip, base_r]), lighten(body, 0.55), line=LINE * 0.8, shade=0)
    if lk.get("hump"):
        c.paint(c.ellipse(16, -48, 15, 13), body, line=LINE)
    _tail(c, lk, body)
    # body, arms, feet
    torso = c.blob([(-bw, -14), (-bw + 2, -38), (0, -50), (bw - 2, -38), (bw, -14), (0, -2)])
    c.paint(torso, body, line=LINE)
    belly_colour = rgb(lk.get("belly_colour")) if lk.get("belly_colour") else belly
    belly_patch = c.ellipse(0, -22, bw * 0.62, 16)
    c.paint(belly_patch, belly_colour, outline=None, shade=0.08)
    if lk.get("stripes") == "all":
        _stripes_on(c, torso, -bw, bw, -52, 0, 5, OUTLINE, 3.4)
    if lk.get("spots"):
        _spots_on(c, torso, 0, -28, bw, 20, darken(body, 0.55) if lk.get("spots") == "dots" else accent)
    if lk.get("back_stripes"):
        for x in (-8, 8):
            c.fill(c.stroke([(x, -46), (x * 1.3, -14)], 3.2), OUTLINE, clip=torso)
    if lk.get("pouch"):
        c.paint(c.arc_stroke(0, -26, 12, 8, 10, 170, 2.2), darken(belly, 0.4), outline=None, shade=0)
    if lk.get("chest_v"):
        c.fill(c.polygon([(-14, -46), (0, -34), (14, -46), (14, -42), (0, -28), (-14, -42)]), rgb(lk.get("chest_v")),
               clip=torso)
    if lk.get("chest"):
        c.fill(c.ellipse(0, -42, 12, 5), rgb(lk.get("chest")), clip=torso)
    arm_len = 17 if lk.get("long_arms") else 11
    for side in (-1, 1):
        if lk.get("flippers"):
            c.paint(c.ellipse(side * (bw - 2), -26, 6, 12, rotation=side * -30), darken(body, 0.08), line=LINE)
            continue
        arm = c.ellipse(side * (bw - 5), -34 + arm_len * 0.55, 6.5, arm_len, rotation=side * -14)
        c.paint(arm, body, line=LINE)
        if lk.get("claws"):
            for k in (-2.5, 0, 2.5):
                c.paint(c.stroke([(side * (bw - 6) + k, -30 + arm_len * 1.5), (side * (bw - 6) + k, -26 + arm_len * 1.5)],
                                 1.6), palette.CREAM, line=0.8, shade=0)
    for side in (-1, 1):
        foot = c.ellipse(side * 11, -4.5, 10, 6.5)
        c.paint(foot, darken(body, 0.04) if not lk.get("flippers") else darken(body, 0.12), line=LINE)
        if not lk.get("flippers"):
            c.fill(c.ellipse(side * 11, -4, 4.5, 3), lighten(accent, 0.3) if lk.plan == "mammal" else accent)
    if neck:
        neck_shape = c.rect(-10, hy + 10, 10, -40, radius=8)
        c.paint(neck_shape, body, line=LINE)
        if lk.get("stripes") == "all":
            _stripes_on(c, neck_shape, -10, 10, hy, -40, 2, OUTLINE, 3)

    # behind the head
    if lk.get("mane"):
        mane = rgb(lk.get("mane"))
        tufts = [c.circle(hx + math.cos(a) * 31, hy + 2 + math.sin(a) * 29, 11)
                 for a in (2 * math.pi * i / 14 for i in range(14))]
        c.paint(union(c.circle(hx, hy + 2, 32), *tufts), mane, line=LINE, shade=0.18)
    ears = lk.get("ears", "round")
    if ears not in ("none", "floppy"):
        for side in (-1, 1):
            _ear(c, lk, ears, side, hx, hy, body, inner)
    if lk.get("horns") == "long":
        for side in (-1, 1):
            c.paint(c.stroke([(hx + side * 8, hy - 22), (hx + side * 18, hy - 62)], 4), rgb("#4b3a45"), line=LINE * 0.7)
    if lk.get("tufts"):
        for side in (-1, 1):
            c.paint(c.ellipse(hx + side * 28, hy - 4, 7, 10, rotation=side * 30), lighten(body, 0.15), line=LINE)

    # head
    head_w, head_h = (27, 25) if slim else (31, 28)
    head = c.ellipse(hx, hy, head_w, head_h)
    c.paint(head, body, line=LINE, gloss=0.18)
    if lk.get("stripes") in ("all", "head"):
        stripe = OUTLINE if lk.get("stripes") == "all" else darken(body, 0.25)
        for dx in (-8, 0, 8):
            c.fill(c.stroke([(hx + dx, hy - head_h - 2), (hx + dx * 0.8, hy - head_h + 9)], 3.2), stripe, clip=head)
        for side in (-1, 1):
            c.fill(c.stroke([(hx + side * head_w, hy + 2), (hx + side * (head_w - 8), hy + 4)], 3), stripe, clip=head)
    if lk.get("hair"):
        c.paint(c.blob([(hx - 9, hy - head_h + 4), (hx - 4, hy - head_h - 8), (hx + 2, hy - head_h - 4),
                        (hx + 8, hy - head_h - 9), (hx + 10, hy - head_h + 4)]), rgb(lk.get("hair")), line=LINE)
    if lk.get("spots"):
        _spots_on(c, head, hx, hy - 12, 20, 8, darken(body, 0.55), r=2.0, seed=7)
    if lk.get("face"):
        face = rgb(lk.get("face"))
        c.paint(c.blob([(hx - 22, hy - 6), (hx - 12, hy - 16), (hx, hy - 10), (hx + 12, hy - 16), (hx + 22, hy - 6),
                        (hx + 18, hy + 16), (hx, hy + 24), (hx - 18, hy + 16)]), face, outline=None, shade=0.1)
    if lk.get("face_white"):
        for side in (-1, 1):
            c.fill(c.ellipse(hx + side * 13, hy + 9, 10, 9), WHITE, clip=head)
            c.fill(c.ellipse(hx + side * 11, hy - 13, 5, 3), WHITE, clip=head)
    if lk.get("eye_mask"):
        for side in (-1, 1):
            c.fill(c.ellipse(hx + side * 11, hy - 1, 9.5, 8, rotation=side * 20), rgb(lk.get("eye_mask")), clip=head)
    if lk.get("spot_eye"):
        c.fill(c.ellipse(hx + 12, hy - 3, 9, 8), lk.accent, clip=head)
    if ears == "floppy":
        for side in (-1, 1):
            _ear(c, lk, ears, side, hx, hy, body, darken(body, 0.2))
    if lk.get("face_stripes"):
        for side in (-1, 1):
            c.fill(c.stroke([(hx + side * 10, hy - 18), (hx + side * 8, hy + 16)], 4), OUTLINE, clip=head)

    # face
    eye_colour = rgb(lk.get("eye_colour")) if lk.get("eye_colour") else None
    snout = lk.get("snout", "muzzle")
    eye_y = hy - 3
    _eyes(c, hx, eye_y, 11.5, 4.6, mood, eye_colour)
    if lk.get("tear_marks"):
        for side in (-1, 1):
            c.paint(c.stroke([(hx + side * 8, eye_y + 5), (hx + side * 9, hy + 15)], 1.6), OUTLINE, outline=None, shade=0)
    _blush(c, hx, hy + 9, 19, 5)
    muzzle_colour = rgb(lk.get("muzzle")) if lk.get("muzzle") else lighten(belly, 0.2)
    if snout == "muzzle":
        c.paint(c.ellipse(hx, hy + 12, 13, 9.5), muzzle_colour, outline=None, shade=0.1)
        c.paint(c.ellipse(hx, hy + 7, 4.6, 3.3), rgb("#4b3a45"), line=0, shade=0, gloss=0.5)
        if lk.get("teeth"):
            _smile(c, hx, hy + 13, 6, open_mouth=True)
            for side in (-1, 1):
                c.paint(c.polygon([(hx + side * 4, hy + 13.5), (hx + side * 2, hy + 17), (hx + side * 0.8, hy + 13.8)]),
                        WHITE, line=0.6, shade=0)
        else:
            _cat_mouth(c, hx, hy + 11.5, 4.5)
    elif snout in ("long", "pointy"):
        tip = 17 if snout == "long" else 20
        c.paint(c.blob([(hx - 12, hy + 4), (hx, hy + tip), (hx + 12, hy + 4), (hx, hy + 1)]), muzzle_colour,
                outline=None, shade=0.1)
        c.paint(c.ellipse(hx, hy + tip - 3, 3.6, 2.8), rgb("#4b3a45"), line=0, shade=0, gloss=0.5)
        _smile(c, hx, hy + tip + 1, 3.4, width=1.3)
    elif snout in ("horse", "capy", "wide_nose"):
        w, h, y = {"horse": (14, 12, 14), "capy": (17, 12, 11), "wide_nose": (17, 11, 11)}[snout]
        mcol = lighten(body, 0.3) if snout != "horse" else (rgb("#4b4458") if lk.get("stripes") else lighten(belly, 0.1))
        c.paint(c.ellipse(hx, hy + y, w, h), mcol, line=LINE * 0.8, shade=0.1)
        for side in (-1, 1):
            c.fill(c.ellipse(hx + side * 5, hy + y - 3, 2.2, 1.7), OUTLINE)
        _smile(c, hx, hy + y + 4, 5)
    elif snout == "wide":
        c.paint(c.ellipse(hx, hy + 14, 21, 13), lighten(body, 0.25), line=LINE * 0.8, shade=0.12)
        for side in (-1, 1):
            c.fill(c.ellipse(hx + side * 8, hy + 9, 2.8, 2), OUTLINE)
        _smile(c, hx, hy + 17, 7)
        if lk.get("horn"):
            c.paint(c.blob([(hx - 6, hy + 4), (hx - 1, hy - 20), (hx + 1, hy - 20), (hx + 6, hy + 4)]), rgb("#e8e0d0"),
                    line=LINE)
    elif snout == "trunk":
        trunk = c.stroke(bezier((hx, hy + 4), (hx - 1, hy + 30), (hx + 8, hy + 40), (hx + 15, hy + 33)), 10)
        c.paint(trunk, body, line=LINE)
        for k in range(3):
            c.paint(c.arc_stroke(hx + 1, hy + 14 + k * 6, 4.5, 1.6, 20, 160, 1.0), darken(body, 0.35), outline=None,
                    shade=0)
        _smile(c, hx - 9, hy + 16, 3.5, width=1.3)
    elif snout == "bill":
        c.paint(c.ellipse(hx, hy + 15, 18, 9), rgb("#4b3a45"), line=LINE, shade=0.15, gloss=0.3)
        for side in (-1, 1):
            c.fill(c.ellipse(hx + side * 5, hy + 11, 1.8, 1.2), lighten(rgb("#4b3a45"), 0.3))
    elif snout == "ape":
        c.paint(c.ellipse(hx, hy + 13, 14, 10), lighten(rgb(lk.get("face", "#8a8099")), 0.12), outline=None, shade=0.1)
        for side in (-1, 1):
            c.fill(c.ellipse(hx + side * 3.5, hy + 8, 2.2, 1.6), OUTLINE)
        _smile(c, hx, hy + 15, 6)
    elif snout == "big_nose":
        c.paint(c.ellipse(hx, hy + 18, 11, 8), rgb(lk.get("face")), outline=None, shade=0.1)
        _smile(c, hx, hy + 21, 5)
        c.paint(c.ellipse(hx, hy + 12, 7, 10), rgb("#ff9f80"), line=LINE * 0.8, gloss=0.3)
    if lk.get("whiskers"):
        for side in (-1, 1):
            for k in (-1, 1):
                c.paint(c.stroke([(hx + side * 14, hy + 11 + k * 2), (hx + side * 27, hy + 9 + k * 5)], 1.0), OUTLINE,
                        outline=None, shade=0)


# ---------------------------------------------------------------- birds


def _beak(c, lk, x, y, colour):
    kind = lk.get("beak", "small")
    if kind == "small":
        c.paint(c.blob([(x - 6, y - 2), (x, y - 4), (x + 6, y - 2), (x, y + 7)]), colour, line=LINE)
    elif kind == "hook":
        c.paint(c.blob([(x - 6, y - 3), (x + 6, y - 3), (x + 3, y + 8), (x, y + 11), (x - 2, y + 5)]), colour, line=LINE)
    elif kind == "long":
        c.paint(c.stroke(bezier((x, y), (x + 2, y + 18), (x + 8, y + 30)), 4.5), colour, line=LINE)
    elif kind == "shoe":
        c.paint(c.blob([(x - 12, y - 4), (x + 12, y - 4), (x + 11, y + 16), (x, y + 24), (x - 11, y + 16)]), colour,
                line=LINE, shade=0.2)
        c.paint(c.stroke([(x, y - 2), (x, y + 22)], 1.2), darken(colour, 0.3), outline=None, shade=0)
    elif kind == "toucan":
        beak = c.blob([(x - 8, y - 6), (x + 10, y - 6), (x + 36, y + 2), (x + 40, y + 12), (x + 10, y + 8)])
        c.paint(beak, rgb("#ff9f43"), line=LINE, gloss=0.3)
        c.fill(c.ellipse(x + 38, y + 6, 8, 8), rgb("#ff5a5f"), clip=beak)
        c.fill(c.ellipse(x - 2, y, 10, 12), rgb("#b5e550"), clip=beak)
    elif kind == "hornbill":
        c.paint(c.blob([(x - 6, y - 16), (x + 22, y - 16), (x + 30, y - 10), (x + 8, y - 6)]), rgb("#ff9f43"), line=LINE)
        c.paint(c.blob([(x - 7, y - 6), (x + 9, y - 6), (x + 32, y + 6), (x + 34, y + 12), (x + 6, y + 6)]),
                rgb("#ffd23f"), line=LINE, gloss=0.3)


def _bird(c, lk, mood):
    body, belly = lk.body, lk.belly
    wing = rgb(lk.get("wing")) if lk.get("wing") else darken(body, 0.18)
    beak_colour = rgb(lk.get("beak_colour")) if lk.get("beak_colour") else lk.accent
    shape = lk.get("shape", "round")
    legs = lk.get("legs", "short")
    neck = lk.get("neck", 0)
    leg_len = 26 if legs == "long" else 6
    ground = -leg_len
    # tail behind
    tail = lk.get("tail")
    if tail == "lyre":
        for i, a in enumerate((-50, -30, -10, 10, 30, 50)):
            rad = math.radians(a - 90)
            c.paint(c.ellipse(math.cos(rad) * 38, ground - 40 + math.sin(rad) * 34, 6, 26, rotation=a),
                    lighten(body, 0.1 + 0.08 * (i % 2)), line=LINE, shade=0.12)
    elif tail == "long_striped":
        feathers = c.blob([(8, ground - 30), (52, ground - 10), (70, ground + 4), (60, ground + 6), (6, ground - 18)])
        c.paint(feathers, rgb("#c9883a"), line=LINE)
        for k in range(5):
            c.fill(c.stroke([(20 + k * 10, ground - 28), (14 + k * 10, ground)], 2.2), OUTLINE, clip=feathers)
    elif tail == "long":
        c.paint(c.ellipse(24, ground - 12, 8, 20, rotation=-40), darken(body, 0.1), line=LINE)
    # legs
    leg_colour = rgb("#ff9f43") if lk.get("beak") not in ("long",) else rgb("#d9b28c")
    for side in (-1, 1):
        x = side * 9
        c.paint(c.stroke([(x, ground + 2), (x, 0)], 3), leg_colour, line=LINE * 0.7)
        for toe in (-5, 0, 5):
            c.paint(c.stroke([(x, 0), (x + toe, 2)], 2.2), leg_colour, line=LINE * 0.6, shade=0)
    if shape == "kiwi":
        body_shape = c.ellipse(4, ground - 32, 36, 30)
        c.paint(body_shape, body, line=LINE)
        for k in range(7):
            c.fill(c.stroke([(-24 + k * 8, ground - 50), (-28 + k * 8, ground - 40)], 1.6), darken(body, 0.2),
                   clip=body_shape)
        head = c.circle(-20, ground - 46, 18)
        c.paint(head, body, line=LINE, gloss=0.15)
        _eyes(c, -20, ground - 50, 7, 3.6, mood)
        _blush(c, -20, ground - 42, 12, 3.6)
        _beak(c, lk, -22, ground - 40, beak_colour)
        return
    # wings
    body_cy = ground - (34 if shape == "round" else 30)
    body_r = (30, 32) if shape == "round" else (22, 26)
    for side in (-1, 1):
        c.paint(c.ellipse(side * (body_r[0] - 3), body_cy + 2, 9, 19, rotation=side * -22), wing, line=LINE)
    body_shape = c.ellipse(0, body_cy, *body_r)
    c.paint(body_shape, body, line=LINE, gloss=0.12 if shape == "round" else 0)
    c.paint(c.ellipse(0, body_cy + 8, body_r[0] * 0.62, body_r[1] * 0.6), belly, outline=None, shade=0.06)
    if lk.get("scales"):
        for j in range(3):
            for i in range(-2, 3):
                c.fill(c.arc_stroke(i * 7 + (j % 2) * 3.5, body_cy + 2 + j * 7, 3.5, 2.5, 10, 170, 1.1),
                       darken(belly, 0.25), clip=body_shape)
    if lk.get("shaggy"):
        for k in range(8):
            x = -18 + k * 5
            c.fill(c.stroke([(x, body_cy - 10), (x - 2, body_cy + 14)], 1.6), darken(body, 0.25), clip=body_shape)
    if lk.get("cape"):
        c.paint(c.blob([(-16, body_cy - 22), (16, body_cy - 22), (12, body_cy - 8), (0, body_cy - 4), (-12, body_cy - 8)]),
                rgb(lk.get("cape")), line=LINE)
    if shape == "round":
        hx, hy = 0, body_cy - 10
        head = body_shape
    else:
        hx, hy = 0, body_cy - body_r[1] - 12 - neck
        if neck:
            c.paint(c.rect(-7, hy + 8, 7, body_cy - 16, radius=6), body, line=LINE)
        if lk.get("crest"):
            for a in (-30, 0, 30):
                c.paint(c.ellipse(hx + a * 0.25, hy - 22, 4.5, 11, rotation=a), rgb(lk.get("crest")), line=LINE)
        head = c.circle(hx, hy, 20)
        c.paint(head, body, line=LINE, gloss=0.15)
        if lk.get("face_colour"):
            c.fill(c.ellipse(hx, hy + 3, 15, 13), rgb(lk.get("face_colour")), clip=head)
    if lk.get("cap"):
        c.fill(c.ellipse(hx, hy - 28, 22, 14), rgb(lk.get("cap")), clip=head)
    if lk.get("owl_face"):
        face_colour = rgb(lk.get("face_colour")) if lk.get("face_colour") else lighten(body, 0.45)
        for side in (-1, 1):
            c.paint(c.circle(hx + side * 10, hy - 2, 11), face_colour, line=LINE * 0.7, shade=0.08)
        if lk.get("ear_tufts"):
            for side in (-1, 1):
                c.paint(c.blob([(hx + side * 14, hy - 22), (hx + side * 26, hy - 40), (hx + side * 24, hy - 20)]), body,
                        line=LINE)
        _eyes(c, hx, hy - 2, 10, 5.4, mood, rgb("#ffd23f") if mood == "open" else None)
    else:
        eye_colour = rgb(lk.get("eye_colour")) if lk.get("eye_colour") else None
        if lk.get("eye_ring"):
            for side in (-1, 1):
                c.paint(c.circle(hx + side * 8, hy - 4, 6.5), rgb(lk.get("eye_ring")), line=LINE * 0.6, shade=0)
        _eyes(c, hx, hy - 4, 8, 4.2, mood, eye_colour)
    _blush(c, hx, hy + 5, 13, 3.8)
    beak_y = hy + 3
    _beak(c, lk, hx, beak_y, beak_colour)


# ---------------------------------------------------------------- water animals


def _fish(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    cy = -40
    c.paint(c.blob([(28, cy), (56, cy - 22), (60, cy - 16), (50, cy), (60, cy + 16), (56, cy + 22)]), accent, line=LINE)
    c.paint(c.blob([(-8, cy - 24), (6, cy - 40), (24, cy - 34), (22, cy - 22)]), accent, line=LINE)
    fish = c.ellipse(0, cy, 38, 27)
    c.paint(fish, body, line=LINE, gloss=0.2)
    c.fill(c.ellipse(-4, cy + 16, 30, 14), belly, clip=fish)
    if lk.get("bars"):
        for x in (-4, 10, 22):
            c.fill(c.ellipse(x, cy - 20, 4.5, 8), darken(body, 0.55), clip=fish)
    if lk.get("spots") == "silver":
        _spots_on(c, fish, 4, cy - 8, 24, 10, lighten(body, 0.5), r=1.6)
    c.paint(c.ellipse(6, cy + 8, 9, 5, rotation=-20), accent, line=LINE * 0.8)
    _eyes(c, -17, cy - 8, 0, 6.2, mood)
    _blush(c, -22, cy + 6, 0, 4)
    if lk.get("teeth"):
        c.paint(c.polygon([(-36, cy + 6), (-22, cy + 12), (-34, cy + 14)]), rgb("#c2425a"), line=LINE * 0.8, shade=0)
        for k in range(3):
            x = -34 + k * 4
            c.paint(c.polygon([(x, cy + 7 + k * 1.4), (x + 2, cy + 10.5 + k * 1.2), (x + 4, cy + 8 + k * 1.4)]), WHITE,
                    line=0.6, shade=0)
    else:
        mouth_w = 7 if lk.get("long_mouth") else 5
        _smile(c, -32, cy + 7, mouth_w, width=1.5)
    for k, (x, y, r) in enumerate(((-48, cy - 20, 3.2), (-54, cy - 32, 2.2), (-50, cy - 42, 1.6))):
        c.paint(c.circle(x, y, r), lighten(palette.SKY, 0.6), line=0.8, shade=0, gloss=0.5)


def _whale(c, lk, mood):
    body, belly = lk.body, lk.belly
    dolphin = lk.get("kind") == "dolphin"
    cy = -36
    if dolphin:
        c.paint(c.blob([(2, cy - 18), (12, cy - 40), (20, cy - 22)]), body, line=LINE)
        c.paint(c.blob([(40, cy - 2), (64, cy - 20), (60, cy - 4), (64, cy + 12)]), body, line=LINE)
        whale = c.blob([(-56, cy + 4), (-44, cy - 2), (-20, cy - 20), (20, cy - 18), (46, cy - 2), (20, cy + 16),
                        (-20, cy + 18), (-46, cy + 10)])
    else:
        c.paint(c.blob([(42, cy - 6), (66, cy - 30), (70, cy - 22), (58, cy - 4), (72, cy + 10), (64, cy + 14)]), body,
                line=LINE)
        whale = c.blob([(-60, cy - 4), (-40, cy - 26), (0, cy - 30), (36, cy - 16), (48, cy - 4), (30, cy + 16),
                        (-10, cy + 24), (-50, cy + 16)])
    c.paint(whale, body, line=LINE, gloss=0.18)
    belly_shape = c.ellipse(-14, cy + 20, 44, 14)
    c.fill(belly_shape, belly, clip=whale)
    if not dolphin:
        for k in range(4):
            c.fill(c.stroke([(-46 + k * 10, cy + 10), (-30 + k * 10, cy + 14)], 1.2), darken(belly, 0.2), clip=whale)
        for k, dx in enumerate((-8, 0, 8)):
            c.paint(c.stroke(bezier((-20, cy - 30), (-20 + dx, cy - 42), (-20 + dx * 2, cy - 46)), 2.4),
                    lighten(palette.SKY, 0.5), line=0.8, shade=0)
    c.paint(c.ellipse(-4, cy + 12, 14, 6, rotation=30), darken(body, 0.1), line=LINE)
    _eyes(c, -30 if not dolphin else -30, cy - 4, 0, 4.4, mood)
    _blush(c, -34, cy + 5, 0, 3.6)
    _smile(c, -46 if not dolphin else -44, cy + 6, 7 if not dolphin else 5, width=1.5)


# ---------------------------------------------------------------- reptiles and others


def _snake(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    coils = [(0, -12, 40, 12), (2, -32, 32, 11), (4, -50, 24, 10)]
    for x, y, rx, ry in coils:
        coil = c.ellipse(x, y, rx, ry)
        c.paint(coil, body, line=LINE)
        if lk.get("spots") == "blotches":
            _spots_on(c, coil, x, y - 3, rx * 0.8, 3, darken(accent, 0.05), r=3.4, seed=y)
        if lk.get("bands"):
            for k in range(-3, 4):
                c.fill(c.stroke([(x + k * rx / 3.5, y - ry), (x + k * rx / 3.5 + 2, y + ry)], 2.6), lighten(belly, 0.2),
                       clip=coil)
    c.paint(c.rect(-6, -84, 8, -54, radius=6), body, line=LINE)
    if lk.get("hood"):
        c.paint(c.ellipse(1, -80, 22, 18), darken(body, 0.08), line=LINE)
        c.fill(c.ellipse(1, -78, 12, 11), belly)
    head = c.ellipse(1, -86, 17, 14)
    c.paint(head, body, line=LINE, gloss=0.2)
    c.paint(c.stroke([(1, -74), (1, -64)], 1.6), rgb("#ff5a5f"), outline=None, shade=0)
    for side in (-1, 1):
        c.paint(c.stroke([(1, -64), (1 + side * 3, -60)], 1.4), rgb("#ff5a5f"), outline=None, shade=0)
    _eyes(c, 1, -89, 7, 3.8, mood)
    _blush(c, 1, -80, 11, 3.2)
    _smile(c, 1, -78, 4, width=1.3)


def _turtle(c, lk, mood):
    body = lk.body
    shell, light = rgb(lk.get("shell")), rgb(lk.get("shell_light"))
    for x in (-22, 22):
        c.paint(c.ellipse(x + 6, -8, 9, 9), darken(body, 0.12), line=LINE)
    c.paint(c.ellipse(46, -14, 7, 4, rotation=-20), body, line=LINE)
    c.paint(c.stroke(bezier((-30, -24), (-46, -40), (-48, -50)), 12), body, line=LINE)
    dome = c.blob([(-40, -14), (-36, -40), (-12, -58), (14, -58), (38, -40), (44, -14)])
    c.paint(dome, shell, line=LINE, gloss=0.2)
    for x, y in ((-18, -34), (2, -42), (22, -34), (2, -22), (-28, -20), (32, -20)):
        c.fill(c.blob([(x - 8, y), (x - 4, y - 7), (x + 4, y - 7), (x + 8, y), (x + 4, y + 7), (x - 4, y + 7)]), light,
               clip=dome)
    c.paint(c.rect(-44, -20, 48, -11, radius=5), darken(shell, 0.1), line=LINE)
    for x in (-26, 30):
        c.paint(c.ellipse(x, -6, 9, 8), body, line=LINE)
    head = c.ellipse(-48, -56, 15, 13)
    c.paint(head, body, line=LINE, gloss=0.2)
    _eyes(c, -52, -59, 0, 3.8, mood)
    _blush(c, -55, -50, 0, 3.4)
    _smile(c, -58, -50, 4, width=1.3)


def _lizard(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    kind = lk.get("kind")
    if kind == "chameleon":
        c.paint(c.stroke(bezier((26, -30), (54, -26), (56, -6), (42, -8)), 7), body, line=LINE)
        c.paint(c.circle(40, -12, 6), body, line=LINE)
        c.fill(c.circle(40, -12, 2.6), darken(body, 0.2))
    else:
        c.paint(c.blob([(20, -26), (44, -20), (70, -8), (44, -10), (20, -12)]), body, line=LINE)
    for x in (-20, 16):
        c.paint(c.ellipse(x + 4, -8, 5, 8), darken(body, 0.15), line=LINE)
    torso = c.ellipse(0, -24, 30, 15)
    c.paint(torso, body, line=LINE)
    c.fill(c.ellipse(0, -14, 26, 7), belly, clip=torso)
    if lk.get("bands"):
        for x in (-14, -2, 10):
            c.fill(c.ellipse(x, -28, 4, 12), accent, clip=torso)
    if kind == "croc":
        for x in range(-18, 30, 8):
            c.paint(c.polygon([(x - 3, -37), (x, -43), (x + 3, -37)]), darken(body, 0.15), line=LINE * 0.6, shade=0)
    for x in (-16, 20):
        c.paint(c.ellipse(x, -6, 5.5, 9), body, line=LINE)
    if kind == "croc":
        snout = c.rect(-62, -36, -26, -22, radius=6)
        c.paint(snout, body, line=LINE)
        for x in range(-58, -30, 6):
            c.paint(c.polygon([(x, -22.5), (x + 2, -18.5), (x + 4, -22.5)]), WHITE, line=0.6, shade=0)
        c.fill(c.ellipse(-58, -33, 2, 1.4), OUTLINE)
        head = c.ellipse(-30, -36, 14, 12)
        c.paint(head, body, line=LINE, gloss=0.15)
        _eyes(c, -30, -42, 0, 4.2, mood)
        _smile(c, -46, -29, 10, width=1.4)
        return
    if kind == "chameleon":
        c.paint(c.blob([(-30, -38), (-20, -56), (-14, -40)]), body, line=LINE)
    head = c.ellipse(-32, -34, 16, 13)
    c.paint(head, body, line=LINE, gloss=0.18)
    if kind == "chameleon":
        c.paint(c.circle(-32, -36, 8), lighten(body, 0.2), line=LINE, shade=0.15)
        _eyes(c, -33, -36, 0, 3.6, mood)
    else:
        _eyes(c, -32, -38, 0, 4.2, mood)
    _blush(c, -36, -28, 0, 3.4)
    _smile(c, -42, -28, 5, width=1.4)
    if kind == "komodo":
        c.paint(c.stroke([(-48, -28), (-56, -26)], 1.4), rgb("#ffb400"), outline=None, shade=0)
        for side in (-1, 1):
            c.paint(c.stroke([(-56, -26), (-59, -26 + side * 2.5)], 1.2), rgb("#ffb400"), outline=None, shade=0)


def _frog(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    for side in (-1, 1):
        c.paint(c.ellipse(side * 24, -14, 14, 11), darken(body, 0.08), line=LINE)
    frog = c.ellipse(0, -28, 30, 24)
    c.paint(frog, body, line=LINE, gloss=0.2)
    c.fill(c.ellipse(0, -18, 20, 13), belly, clip=frog)
    if lk.get("spots"):
        for x, y, r in ((-12, -38, 4), (10, -36, 3.4), (-2, -28, 2.6), (18, -24, 3), (-20, -24, 2.8)):
            c.fill(c.circle(x, y, r), accent, clip=frog)
    for side in (-1, 1):
        c.paint(c.circle(side * 15, -50, 11), body, line=LINE)
        c.paint(c.circle(side * 15, -51, 7.5), WHITE, line=0, shade=0)
        if mood == "open":
            c.fill(c.circle(side * 15, -50, 5), OUTLINE)
            c.fill(c.circle(side * 15 - 1.8, -52.5, 1.8), WHITE)
        else:
            c.paint(c.arc_stroke(side * 15, -51, 5, 3, 20, 160, 2), OUTLINE, outline=None, shade=0)
    _blush(c, 0, -33, 18, 4)
    c.paint(c.stroke(bezier((-14, -36), (0, -26), (14, -36)), 2), OUTLINE, outline=None, shade=0)
    for side in (-1, 1):
        c.paint(c.ellipse(side * 10, -4, 7, 4.5), darken(body, 0.05), line=LINE)


def _bug(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    if lk.get("kind") == "bee":
        for side in (-1, 1):
            c.paint(c.ellipse(side * 16 + 4, -62, 12, 18, rotation=side * 30), rgb("#e6f4ff"), line=LINE, alpha=235,
                    shade=0.05)
        bee = c.ellipse(6, -34, 30, 24)
        c.paint(bee, body, line=LINE, gloss=0.2)
        for x in (2, 16):
            c.fill(c.rect(x, -60, x + 7, -8), OUTLINE, clip=bee)
        c.paint(c.polygon([(34, -36), (44, -32), (34, -28)]), OUTLINE, line=0, shade=0)
        for side in (-1, 1):
            c.paint(c.stroke(bezier((-18 + side * 5, -56), (-20 + side * 8, -68), (-16 + side * 12, -72)), 1.6), OUTLINE,
                    outline=None, shade=0)
            c.paint(c.circle(-16 + side * 12, -72, 2.6), OUTLINE, line=0, shade=0)
        head = c.circle(-18, -40, 16)
        c.paint(head, body, line=LINE, gloss=0.2)
        _eyes(c, -18, -42, 6, 3.6, mood)
        _blush(c, -18, -34, 10, 3)
        _smile(c, -18, -33, 3.5, width=1.2)
        for x in (-4, 8, 20):
            c.paint(c.stroke([(x, -12), (x - 2, -2)], 2), OUTLINE, outline=None, shade=0)
        return
    # cricket
    for side in (-1, 1):
        c.paint(c.stroke([(-30, -40), (-38 + side * 6, -76)], 1.4), OUTLINE, outline=None, shade=0)
    c.paint(c.stroke([(14, -30), (40, -52), (52, -4)], 4), darken(body, 0.1), line=LINE)
    for x in (-20, -6):
        c.paint(c.stroke([(x, -22), (x - 6, -2)], 2.4), darken(body, 0.1), line=LINE * 0.7)
    cricket = c.ellipse(8, -30, 30, 13)
    c.paint(cricket, body, line=LINE, gloss=0.15)
    c.fill(c.ellipse(14, -38, 26, 7), accent, clip=cricket)
    head = c.circle(-24, -38, 13)
    c.paint(head, body, line=LINE, gloss=0.2)
    _eyes(c, -26, -40, 5, 3.2, mood)
    _smile(c, -26, -32, 3, width=1.2)


def _spider(c, lk, mood):
    body, accent = lk.body, lk.accent
    for side in (-1, 1):
        for k in range(4):
            elbow = (side * (28 + k * 2), -46 + k * 12 - 14)
            foot = (side * (44 + k * 2), -6 + k * 0 + (k - 1.5) * 2)
            c.paint(c.stroke([(side * 10, -32 + k * 4), elbow, foot], 3), body, line=LINE * 0.7)
    abdomen = c.ellipse(0, -42, 24, 22)
    c.paint(abdomen, body, line=LINE, gloss=0.25)
    c.fill(c.polygon([(-4, -58), (4, -58), (2, -46), (5, -34), (-5, -34), (-2, -46)]), accent, clip=abdomen)
    head = c.ellipse(0, -22, 16, 13)
    c.paint(head, lighten(body, 0.1), line=LINE, gloss=0.15)
    _eyes(c, 0, -25, 6, 3.6, mood)
    _blush(c, 0, -17, 11, 3)
    _smile(c, 0, -16, 3.5, width=1.2)


def _bat(c, lk, mood):
    body, belly, accent = lk.body, lk.belly, lk.accent
    wing = darken(body, 0.15)
    for side in (-1, 1):
        pts = [(side * 12, -56), (side * 40, -68), (side * 58, -52), (side * 54, -34), (side * 44, -38),
               (side * 36, -24), (side * 26, -30), (side * 14, -22)]
        c.paint(c.blob(pts), wing, line=LINE, shade=0.12)
        for k in (0.35, 0.65):
            c.fill(c.stroke([(side * 14, -54), (side * (14 + 40 * k), -30 - k * 6)], 1.2), darken(wing, 0.25))
    torso = c.ellipse(0, -34, 15, 20)
    c.paint(torso, body, line=LINE)
    c.fill(c.ellipse(0, -30, 9, 13), belly, clip=torso)
    hx, hy = 0, -62
    for side in (-1, 1):
        c.paint(c.blob([(hx + side * 6, hy - 10), (hx + side * 22, hy - 34), (hx + side * 20, hy - 6)]), body, line=LINE)
        c.fill(c.blob([(hx + side * 9, hy - 10), (hx + side * 19, hy - 26), (hx + side * 18, hy - 8)]), accent)
    head = c.ellipse(hx, hy, 17, 15)
    c.paint(head, body, line=LINE, gloss=0.18)
    if lk.get("fox_face"):
        c.paint(c.blob([(hx - 8, hy + 2), (hx, hy + 14), (hx + 8, hy + 2)]), lighten(body, 0.25), outline=None, shade=0.1)
        c.fill(c.ellipse(hx, hy + 10, 2.6, 2), OUTLINE)
    else:
        c.fill(c.ellipse(hx, hy + 5, 3.2, 2.2), darken(accent, 0.3))
    _eyes(c, hx, hy - 2, 7, 3.6, mood)
    _blush(c, hx, hy + 6, 11, 3)
    _smile(c, hx, hy + 8, 4, width=1.2)
    if lk.get("fangs"):
        for side in (-1, 1):
            c.paint(c.polygon([(hx + side * 2.5, hy + 9.5), (hx + side * 1.5, hy + 13), (hx + side * 0.5, hy + 10)]), WHITE,
                    line=0.5, shade=0)
    for side in (-1, 1):
        c.paint(c.stroke([(side * 5, -16), (side * 6, -8)], 2), darken(body, 0.2), line=LINE * 0.6, shade=0)


PLANS = {
    "mammal": _mammal, "bird": _bird, "fish": _fish, "whale": _whale, "snake": _snake, "turtle": _turtle,
    "lizard": _lizard, "frog": _frog, "bug": _bug, "spider": _spider, "bat": _bat,
}

# Each plan's drawn extent in figure units (x0, y0, x1, y1), for framing.
EXTENTS = {
    "mammal": (-62, -112, 62, 4), "bird": (-50, -110, 74, 4), "fish": (-62, -86, 64, -6), "whale": (-64, -84, 74, -6),
    "snake": (-44, -104, 44, 2), "turtle": (-66, -74, 56, 2), "lizard": (-64, -62, 72, 2), "frog": (-40, -64, 40, 2),
    "bug": (-42, -80, 48, 2), "spider": (-50, -66, 50, 2), "bat": (-62, -100, 62, 2),
}


def extent(key):
    lk = look(key)
    x0, y0, x1, y1 = EXTENTS[lk.plan]
    if lk.plan == "mammal":
        top = -100 - lk.get("neck", 0)
        if lk.get("ears") in ("long", "long_pointy", "huge_pointy"):
            top -= 22
        if lk.get("horns"):
            top -= 20
        y0 = top
    if lk.plan == "bird":
        y0 = -110 - lk.get("neck", 0) - (20 if lk.get("legs") == "long" else 0)
    return x0, y0, x1, y1


def draw_animal(c, key, x, y, height, mood="open", mirror=False, outline=3.2, shadow=True):
    """Draws an animal standing on (x, y), about `height` tall, with its own sticker outline and a ground shadow."""
    lk = look(key)
    x0, y0, x1, y1 = extent(key)
    scale = height / (y1 - y0)
    if shadow:
        with c.at(x, y, scale):
            c.shadow(c.ellipse((x0 + x1) / 2 * 0.3, 0, (x1 - x0) * 0.36, 7), blur=5, alpha=60)
    layer = c.new_layer()
    with layer.at(x, y, scale, mirror):
        PLANS[lk.plan](layer, lk, mood)
        layer.sticker_outline(outline)
    c.composite(layer)


def animal_image(key, size, mood="open", margin=0.06, mirror=False):
    """The animal alone on a transparent square picture of `size` pixels."""
    x0, y0, x1, y1 = extent(key)
    c = Canvas(size, size)
    room = size * (1 - 2 * margin)
    scale = room / max(x1 - x0, y1 - y0)
    height = (y1 - y0) * scale
    cx = size / 2 - (x0 + x1) / 2 * scale * (-1 if mirror else 1)
    ground = size / 2 + height / 2
    draw_animal(c, key, cx, ground, height, mood=mood, mirror=mirror)
    return c.finish()


# Where each animal is shown (backgrounds of cards, thumbnails and videos).
HABITAT = {
    "cat": "meadow", "dog": "meadow", "rabbit": "meadow", "lion": "savanna", "cheetah": "savanna", "caracal": "savanna",
    "zebra": "savanna", "elephant": "savanna", "hippo": "pond", "rhino": "savanna", "oryx": "desert", "hyena": "savanna",
    "giraffe": "savanna", "meerkat": "desert", "fennec_fox": "desert", "camel": "desert", "llama": "snow",
    "red_panda": "forest", "tanuki": "forest", "palm_civet": "jungle", "binturong": "jungle", "capybara": "pond",
    "kangaroo": "desert", "wombat": "forest", "tasmanian_devil": "forest", "otter": "pond", "seal": "beach",
    "asian_shrew": "forest", "chipmunk": "forest", "porcupine": "forest", "moon_bear": "forest", "platypus": "pond",
    "gorilla": "jungle", "macaque": "jungle", "proboscis_monkey": "jungle", "lemur": "jungle", "sloth": "jungle",
    "sparrow": "meadow", "crow": "meadow", "asian_koel": "jungle", "weaver": "savanna", "owl": "night",
    "golden_pheasant": "forest", "lyrebird": "forest", "shoebill": "pond", "emu": "desert", "kiwi": "forest",
    "toucan": "jungle", "hornbill": "jungle", "philippine_eagle": "jungle", "kea": "snow", "kakapo": "night",
    "seagull": "beach", "piranha": "ocean", "archerfish": "ocean", "humpback_whale": "ocean", "dolphin": "ocean",
    "anaconda": "jungle", "king_cobra": "jungle", "tortoise": "beach", "komodo_dragon": "savanna",
    "chameleon": "jungle", "crocodile": "pond", "poison_dart_frog": "jungle", "honey_bee": "meadow",
    "cricket": "meadow", "redback_spider": "desert", "vampire_bat": "night", "fruit_bat": "night",
}


def habitat(key):
    return HABITAT.get(ALIASES.get(key, key), "meadow")
