"""Backgrounds: soft sky gradients, a glowing sun, puffy clouds, layered hills and the small things
that make a place (trees, flowers, waves, dunes, snow, stars).

A background is built in three layers so that videos can move the clouds between the sky and the
ground; `background` flattens them for a still picture.
"""

import math
import random

from pemlo_content import palette
from pemlo_content.draw import Canvas, bezier, union
from pemlo_content.palette import OUTLINE, WHITE, darken, lighten, rgb

HABITATS = ("meadow", "savanna", "forest", "jungle", "ocean", "beach", "snow", "desert", "night", "pond",
            "winter", "cny", "easter", "eid", "halloween")

_SKIES = {
    "meadow": (palette.SKY_TOP, palette.SKY_BOTTOM),
    "savanna": (rgb("#ffb86b"), rgb("#fff0c2")),
    "forest": (rgb("#7fd1e6"), rgb("#e4f8ff")),
    "jungle": (rgb("#62c6b5"), rgb("#dff7e8")),
    "ocean": (palette.WATER_TOP, palette.WATER_BOTTOM),
    "beach": (rgb("#4fc3f7"), rgb("#e1f7ff")),
    "snow": (rgb("#8ec9f5"), rgb("#eef8ff")),
    "winter": (rgb("#8ec9f5"), rgb("#eef8ff")),
    "desert": (rgb("#ffa45b"), rgb("#ffe9b0")),
    "night": (palette.NIGHT_TOP, palette.NIGHT_BOTTOM),
    "pond": (rgb("#74c7f0"), rgb("#e4f6ff")),
    "cny": (rgb("#ff8a65"), rgb("#ffe2b8")),
    "easter": (rgb("#b5e3ff"), rgb("#fff0f7")),
    "eid": (rgb("#3b3a8c"), rgb("#e6a0c4")),
    "halloween": (rgb("#5b3b8c"), rgb("#ff9f6b")),
}

_HILLS = {
    "meadow": (rgb("#b8e986"), palette.GRASS, palette.GRASS_DARK),
    "savanna": (rgb("#f2d27a"), rgb("#d9b85a"), rgb("#b9a24a")),
    "forest": (rgb("#8fd694"), rgb("#5bb86a"), rgb("#3f9d56")),
    "jungle": (rgb("#7fd08a"), rgb("#46b06a"), rgb("#2f8f58")),
    "beach": (rgb("#fbe3a4"), palette.SAND, palette.SAND_DARK),
    "snow": (rgb("#dff1fb"), palette.SNOW, rgb("#d4ecfa")),
    "winter": (rgb("#dff1fb"), palette.SNOW, rgb("#d4ecfa")),
    "desert": (rgb("#ffd89a"), rgb("#f7c46c"), rgb("#eaa94f")),
    "night": (rgb("#4d5fa8"), rgb("#3f7f6a"), rgb("#2f6656")),
    "pond": (rgb("#b8e986"), palette.GRASS, palette.GRASS_DARK),
    "cny": (rgb("#c7e58a"), palette.GRASS, palette.GRASS_DARK),
    "easter": (rgb("#d4f5a0"), rgb("#a8e063"), rgb("#86cf5a")),
    "eid": (rgb("#f0c987"), rgb("#e3b06a"), rgb("#c99250")),
    "halloween": (rgb("#6b5a9c"), rgb("#5a7a4a"), rgb("#46603e")),
}


def _hill(c, w, h, base, amplitude, waves, phase, colour, line):
    points = [(-20, h + 20)]
    steps = 40
    for i in range(steps + 1):
        x = -20 + (w + 40) * i / steps
        y = base
        for k, (freq, amp) in enumerate(waves):
            y -= amplitude * amp * math.sin(x / w * math.pi * freq + phase * (k + 1))
        points.append((x, y))
    points.append((w + 20, h + 20))
    shape = c.polygon(points)
    c.paint(shape, colour, outline=darken(colour, 0.28), line=line, shade=0.12)
    return shape


def cloud(c, x, y, size, colour=palette.CLOUD):
    puffs = [c.circle(x - size * 0.55, y + size * 0.08, size * 0.36), c.circle(x - size * 0.1, y - size * 0.18, size * 0.5),
             c.circle(x + size * 0.45, y, size * 0.4), c.ellipse(x, y + size * 0.2, size * 0.9, size * 0.25)]
    shape = union(*puffs)
    c.paint(shape, colour, outline=rgb("#a9cfee"), line=max(1.0, size * 0.05), shade=0.18)


def sun(c, x, y, r, face=True, glow=True):
    if glow:
        c.shadow(c.circle(x, y, r * 1.7), blur=r * 0.5, alpha=90, colour=rgb("#fff3a0"))
    for i in range(12):
        a = 2 * math.pi * i / 12
        c.paint(c.ellipse(x + math.cos(a) * r * 1.38, y + math.sin(a) * r * 1.38, r * 0.2, r * 0.34,
                          rotation=math.degrees(a) + 90), rgb("#ffc23a"), outline=rgb("#f29d2b"), line=r * 0.06,
                shade=0)
    c.paint(c.circle(x, y, r), palette.SUN, outline=rgb("#f29d2b"), line=r * 0.08, shade=0.2, gloss=0.35)
    if face:
        for side in (-1, 1):
            c.paint(c.arc_stroke(x + side * r * 0.32, y - r * 0.08, r * 0.14, r * 0.12, 200, 340, r * 0.08),
                    rgb("#c46a22"), outline=None, shade=0)
            c.fill(c.ellipse(x + side * r * 0.5, y + r * 0.2, r * 0.16, r * 0.1), palette.BLUSH, alpha=150)
        c.paint(c.stroke(bezier((x - r * 0.25, y + r * 0.25), (x, y + r * 0.5), (x + r * 0.25, y + r * 0.25)),
                         r * 0.08), rgb("#c46a22"), outline=None, shade=0)


def moon(c, x, y, r):
    c.shadow(c.circle(x, y, r * 1.6), blur=r * 0.5, alpha=80, colour=rgb("#fff7d6"))
    crescent = c.circle(x, y, r)
    c.paint(crescent, rgb("#fff1b8"), outline=rgb("#e8c75a"), line=r * 0.07, shade=0.15)
    for dx, dy, k in ((-0.3, -0.2, 0.18), (0.25, 0.25, 0.13), (0.3, -0.35, 0.09)):
        c.fill(c.circle(x + dx * r, y + dy * r, r * k), rgb("#f2dc8a"))


def crescent(c, x, y, r, colour=rgb("#fff1b8")):
    outer = c.circle(x, y, r)
    layer = c.new_layer()
    layer.paint(outer, colour, outline=rgb("#e8c75a"), line=r * 0.08, shade=0.1)
    cut = layer.circle(x + r * 0.42, y - r * 0.2, r * 0.8)
    mask = cut.mask(layer.size)
    alpha = layer.image.getchannel("A")
    from PIL import ImageChops

    layer.image.putalpha(ImageChops.subtract(alpha, mask))
    c.composite(layer)


def star_shape(c, x, y, r, colour=palette.YELLOW, line=None):
    c.paint(c.star(x, y, r, r * 0.5), colour, line=r * 0.12 if line is None else line, shade=0.2, gloss=0.3)


def tree(c, x, y, size, kind="round", colour=palette.LEAF, trunk=palette.TRUNK):
    line = max(1.0, size * 0.035)
    if kind == "pine":
        c.paint(c.rect(x - size * 0.06, y - size * 0.25, x + size * 0.06, y, radius=size * 0.02), trunk, line=line)
        for k, (w, top) in enumerate(((0.42, 0.7), (0.34, 0.95), (0.25, 1.15))):
            c.paint(c.blob([(x - size * w, y - size * (0.22 + 0.25 * k)), (x, y - size * top),
                            (x + size * w, y - size * (0.22 + 0.25 * k))]), colour, line=line)
        return
    if kind == "palm":
        c.paint(c.stroke(bezier((x, y), (x + size * 0.05, y - size * 0.5), (x + size * 0.18, y - size * 0.9)),
                         size * 0.1), trunk, line=line)
        top = (x + size * 0.18, y - size * 0.9)
        for a in (-160, -120, -60, -20, 20):
            rad = math.radians(a)
            tip = (top[0] + math.cos(rad) * size * 0.45, top[1] + math.sin(rad) * size * 0.3 + size * 0.12)
            mid = ((top[0] + tip[0]) / 2, min(top[1], tip[1]) - size * 0.12)
            c.paint(c.stroke(bezier(top, mid, tip), size * 0.11), colour, line=line)
        return
    if kind == "acacia":
        c.paint(c.stroke([(x, y), (x, y - size * 0.5), (x - size * 0.2, y - size * 0.72)], size * 0.07), trunk,
                line=line)
        c.paint(c.stroke([(x, y - size * 0.5), (x + size * 0.22, y - size * 0.75)], size * 0.06), trunk, line=line)
        c.paint(union(c.ellipse(x, y - size * 0.8, size * 0.5, size * 0.14),
                      c.ellipse(x - size * 0.2, y - size * 0.88, size * 0.3, size * 0.12),
                      c.ellipse(x + size * 0.22, y - size * 0.86, size * 0.28, size * 0.12)), colour, line=line)
        return
    if kind == "cactus":
        green = rgb("#5cbf6a")
        c.paint(c.rect(x - size * 0.1, y - size * 0.8, x + size * 0.1, y, radius=size * 0.1), green, line=line)
        c.paint(c.stroke([(x - size * 0.08, y - size * 0.4), (x - size * 0.3, y - size * 0.42),
                          (x - size * 0.3, y - size * 0.62)], size * 0.11), green, line=line)
        c.paint(c.stroke([(x + size * 0.08, y - size * 0.5), (x + size * 0.26, y - size * 0.5),
                          (x + size * 0.26, y - size * 0.7)], size * 0.1), green, line=line)
        c.paint(c.circle(x, y - size * 0.82, size * 0.06), palette.PINK, line=line * 0.6)
        return
    c.paint(c.rect(x - size * 0.07, y - size * 0.45, x + size * 0.07, y, radius=size * 0.03), trunk, line=line)
    crown = union(c.circle(x, y - size * 0.72, size * 0.3), c.circle(x - size * 0.24, y - size * 0.55, size * 0.22),
                  c.circle(x + size * 0.24, y - size * 0.55, size * 0.22))
    c.paint(crown, colour, line=line, shade=0.25, gloss=0.15)
    if kind == "apple":
        for dx, dy in ((-0.15, -0.6), (0.12, -0.75), (0.2, -0.52)):
            c.paint(c.circle(x + size * dx, y + size * dy, size * 0.05), palette.RED, line=line * 0.6, shade=0)


def flower(c, x, y, size, colour):
    c.paint(c.stroke([(x, y), (x, y - size)], size * 0.12), palette.GRASS_DARK, line=size * 0.05, shade=0)
    for i in range(5):
        a = 2 * math.pi * i / 5
        c.paint(c.circle(x + math.cos(a) * size * 0.28, y - size + math.sin(a) * size * 0.28, size * 0.22), colour,
                line=size * 0.05, shade=0.1)
    c.paint(c.circle(x, y - size, size * 0.16), palette.YELLOW, line=size * 0.05, shade=0)


def grass_tuft(c, x, y, size, colour=palette.GRASS_DARK):
    for dx, h in ((-0.3, 0.7), (0, 1.0), (0.3, 0.75)):
        c.paint(c.stroke(bezier((x + dx * size * 0.5, y), (x + dx * size * 0.8, y - h * size * 0.6),
                                (x + dx * size * 1.3, y - h * size)), size * 0.12), colour, outline=None, shade=0)


def bubble(c, x, y, r):
    c.paint(c.circle(x, y, r), lighten(palette.SKY, 0.75), outline=WHITE, line=r * 0.18, alpha=190, shade=0,
            gloss=0.6)


def lantern(c, x, y, size, colour=palette.RED, top=None):
    """A paper lantern centred at (x, y); its string runs up to top (the picture's edge) if given."""
    string_top = y - size * 1.6 if top is None else top
    c.paint(c.stroke([(x, string_top), (x, y - size * 0.55)], size * 0.06), OUTLINE, outline=None, shade=0)
    c.paint(c.rect(x - size * 0.2, y - size * 0.62, x + size * 0.2, y - size * 0.5, radius=size * 0.04), palette.YELLOW,
            line=size * 0.05)
    c.paint(c.ellipse(x, y, size * 0.5, size * 0.45), colour, line=size * 0.06, shade=0.25, gloss=0.3)
    for dx in (-0.25, 0, 0.25):
        c.paint(c.stroke([(x + dx * size, y - size * 0.42), (x + dx * size, y + size * 0.42)], size * 0.04),
                darken(colour, 0.3), outline=None, shade=0)
    c.paint(c.rect(x - size * 0.2, y + size * 0.42, x + size * 0.2, y + size * 0.54, radius=size * 0.04), palette.YELLOW,
            line=size * 0.05)
    c.paint(c.stroke([(x, y + size * 0.54), (x, y + size * 0.85)], size * 0.08), palette.YELLOW, outline=None, shade=0)


def egg(c, x, y, size, colour, stripe):
    shape = c.ellipse(x, y, size * 0.36, size * 0.48)
    c.paint(shape, colour, line=size * 0.05, gloss=0.3)
    c.fill(c.stroke([(x - size * 0.4, y), (x - size * 0.2, y - size * 0.08), (x, y), (x + size * 0.2, y - size * 0.08),
                     (x + size * 0.4, y)], size * 0.09), stripe, clip=shape)


def pumpkin(c, x, y, size):
    orange = rgb("#ff8c2e")
    for dx in (-0.28, 0.28, 0):
        c.paint(c.ellipse(x + dx * size, y - size * 0.4, size * 0.3, size * 0.38), orange, line=size * 0.05, shade=0.2)
    c.paint(c.stroke([(x, y - size * 0.75), (x + size * 0.08, y - size * 0.92)], size * 0.09), palette.GRASS_DARK,
            line=size * 0.04)
    for side in (-1, 1):
        c.fill(c.circle(x + side * size * 0.13, y - size * 0.45, size * 0.05), OUTLINE)
    c.paint(c.stroke(bezier((x - size * 0.15, y - size * 0.3), (x, y - size * 0.18), (x + size * 0.15, y - size * 0.3)),
                     size * 0.05), OUTLINE, outline=None, shade=0)


def sky_light(habitat, w, h):
    """The sun or moon of a place's sky: (kind, x, y, radius), or None. Its rays or glow reach
    about 1.8 radii."""
    u = min(w, h)
    if habitat == "ocean":
        return None
    if habitat == "eid":
        return ("crescent", w * 0.8, h * 0.2, u * 0.1)
    if habitat in ("night", "halloween"):
        return ("moon", w * 0.82, h * 0.2, u * 0.09)
    return ("sun", w * 0.84, h * 0.17, u * 0.085)


def _hanging_places(w, count, size, light):
    """x of count decorations spread over the width, none in front of the sun or moon."""
    spans = [(size, w - size)]
    if light:
        _, lx, _, r = light
        gap = (lx - r * 1.8 - size, lx + r * 1.8 + size)
        spans = [(a, min(b, gap[0])) for a, b in spans if a < gap[0]] + [(max(a, gap[1]), b) for a, b in spans
                                                                          if b > gap[1]]
    total = sum(b - a for a, b in spans)
    places = []
    for k in range(count):
        d = total * (k + 0.5) / count
        for a, b in spans:
            if d <= b - a:
                places.append(a + d)
                break
            d -= b - a
    return places


class Background:
    """The three layers of a place: sky (with sun or moon), clouds, and ground."""

    def __init__(self, width, height, habitat="meadow", seed=1, ss=2):
        if habitat not in HABITATS:
            raise ValueError(f"unknown habitat '{habitat}'")
        self.width, self.height, self.habitat, self.seed, self.ss = width, height, habitat, seed, ss

    def sky(self):
        w, h = self.width, self.height
        c = Canvas(w, h, ss=self.ss)
        top, bottom = _SKIES[self.habitat]
        c.gradient(None, top, bottom)
        rng = random.Random(self.seed)
        u = min(w, h)
        if self.habitat == "ocean":
            for i in range(5):
                x = w * (0.1 + 0.2 * i) + rng.uniform(-20, 20)
                c.fill(c.polygon([(x, 0), (x + u * 0.12, 0), (x + u * 0.35, h), (x + u * 0.15, h)]), WHITE, alpha=28)
        light = sky_light(self.habitat, w, h)
        if self.habitat in ("night", "eid", "halloween"):
            _, lx, ly, r = light
            for _ in range(int(40 * w / 640)):
                x, y, size = rng.uniform(0, w), rng.uniform(0, h * 0.55), u * rng.uniform(0.008, 0.016)
                # Stars lie behind the moon: none shows through a crescent's dark side.
                if math.hypot(x - lx, y - ly) > r * 1.15 + size:
                    c.paint(c.star(x, y, size), rgb("#fff7c2"), outline=None, shade=0)
        if light and light[0] == "crescent":
            crescent(c, *light[1:])
        elif light and light[0] == "moon":
            moon(c, *light[1:])
        elif light:
            sun(c, *light[1:], face=self.habitat != "desert")
        return c

    def clouds(self):
        """Cloud pictures with where they sit: [(image, x, y)] in output pixels (image centre)."""
        if self.habitat in ("ocean", "night", "eid", "halloween"):
            return []
        rng = random.Random(self.seed * 7 + 3)
        u = min(self.width, self.height)
        result = []
        for i in range(3):
            size = u * rng.uniform(0.12, 0.17)
            cw, ch = int(size * 2.4), int(size * 1.4)
            c = Canvas(cw, ch, ss=self.ss)
            cloud(c, cw / 2, ch * 0.55, size)
            x = self.width * (0.1 + 0.27 * i) + rng.uniform(-u * 0.04, u * 0.04)
            y = self.height * rng.uniform(0.1, 0.3)
            result.append((c.finish(), x, y))
        return result

    def ground(self, lineart=False):
        w, h = self.width, self.height
        c = Canvas(w, h, ss=self.ss)
        c.lineart = lineart
        rng = random.Random(self.seed * 13 + 5)
        u = min(w, h)
        line = max(1.2, u * 0.006)
        if self.habitat == "ocean":
            self._sea_floor(c, rng, line)
            return c
        far, mid, near = _HILLS[self.habitat]
        _hill(c, w, h, h * 0.6, h * 0.06, ((2.3, 1.0), (5.1, 0.4)), rng.uniform(0, 6), far, line * 0.8)
        if self.habitat in ("forest", "jungle", "snow", "winter", "savanna", "night", "cny"):
            kind = {"forest": "round", "jungle": "round", "snow": "pine", "winter": "pine", "savanna": "acacia",
                    "night": "pine", "cny": "round"}[self.habitat]
            colour = {"snow": rgb("#5fae8a"), "winter": rgb("#5fae8a"), "savanna": rgb("#7fb24a"),
                      "night": rgb("#2f6656"), "jungle": rgb("#2f9f5f")}.get(self.habitat, palette.LEAF)
            for i in range(4):
                x = w * (0.08 + 0.28 * i) + rng.uniform(-u * 0.05, u * 0.05)
                tree(c, x, h * 0.64, u * rng.uniform(0.26, 0.34), kind, colour)
        if self.habitat == "desert":
            for x in (w * 0.15, w * 0.78):
                tree(c, x, h * 0.7, u * 0.28, "cactus")
        if self.habitat == "beach":
            tree(c, w * 0.12, h * 0.72, u * 0.5, "palm", rgb("#3fae5a"))
        _hill(c, w, h, h * 0.72, h * 0.05, ((1.6, 1.0), (3.7, 0.5)), rng.uniform(0, 6), mid, line)
        if self.habitat == "pond":
            pond = c.ellipse(w * 0.72, h * 0.8, w * 0.22, h * 0.07)
            c.paint(pond, rgb("#5fc8ef"), outline=darken(rgb("#5fc8ef"), 0.3), line=line, shade=0.2)
            for dx in (-0.1, 0.06):
                c.paint(c.ellipse(w * (0.72 + dx), h * 0.79, u * 0.04, u * 0.015), palette.GREEN, line=line * 0.7)
        if self.habitat == "beach":
            c.paint(c.polygon([(-10, h * 0.66), (w + 10, h * 0.62), (w + 10, h * 0.76), (-10, h * 0.8)]),
                    rgb("#4fc3f7"), outline=darken(rgb("#4fc3f7"), 0.3), line=line, shade=0.1)
            for i in range(6):
                x = w * (0.05 + 0.18 * i)
                c.paint(c.arc_stroke(x, h * 0.7, u * 0.04, u * 0.015, 200, 340, u * 0.008), WHITE, outline=None,
                        shade=0)
        front = _hill(c, w, h, h * 0.85, h * 0.04, ((1.2, 1.0), (2.9, 0.4)), rng.uniform(0, 6), near, line)
        del front
        self._details(c, rng, line)
        return c

    def _sea_floor(self, c, rng, line):
        w, h = self.width, self.height
        u = min(w, h)
        for i in range(6):
            x = w * (0.06 + 0.18 * i) + rng.uniform(-u * 0.04, u * 0.04)
            height = u * rng.uniform(0.22, 0.4)
            colour = rng.choice((rgb("#3fbf7f"), rgb("#2fa56a"), rgb("#7fd07a")))
            points = [(x + math.sin(k * 1.3 + i) * u * 0.025, h - height * k / 5) for k in range(6)]
            c.paint(c.stroke(points, u * 0.03, smooth=True), colour, line=line * 0.8, shade=0.1)
        sand = _hill(c, w, h, h * 0.88, h * 0.03, ((1.4, 1.0), (3.3, 0.5)), rng.uniform(0, 6), palette.SAND, line)
        del sand
        for i in range(3):
            x = w * (0.2 + 0.3 * i) + rng.uniform(-u * 0.05, u * 0.05)
            self._coral(c, x, h * 0.92, u * 0.16, rng.choice((palette.CORAL, palette.PINK, palette.ORANGE)), line)
        for _ in range(5):
            bubble(c, rng.uniform(0, w), rng.uniform(h * 0.1, h * 0.7), u * rng.uniform(0.01, 0.025))

    def _coral(self, c, x, y, size, colour, line):
        for a in (-40, -10, 25, 50):
            rad = math.radians(a - 90)
            tip = (x + math.cos(rad) * size, y + math.sin(rad) * size)
            c.paint(c.stroke([(x, y), ((x + tip[0]) / 2 + size * 0.06, (y + tip[1]) / 2), tip], size * 0.14, smooth=True),
                    colour, line=line, shade=0.15)

    def _details(self, c, rng, line):
        w, h = self.width, self.height
        u = min(w, h)
        hab = self.habitat
        if hab in ("meadow", "pond", "easter", "forest", "cny"):
            for _ in range(7):
                flower(c, rng.uniform(0, w), h * rng.uniform(0.9, 0.99), u * rng.uniform(0.035, 0.05),
                       rng.choice((palette.PINK, palette.RED, palette.WHITE, palette.PURPLE, palette.ORANGE)))
        if hab in ("meadow", "savanna", "jungle", "pond", "forest"):
            for _ in range(9):
                grass_tuft(c, rng.uniform(0, w), h * rng.uniform(0.88, 1.0), u * 0.04,
                           darken(_HILLS[hab][2], 0.15))
        if hab in ("snow", "winter"):
            for _ in range(int(30 * w / 640)):
                c.paint(c.circle(rng.uniform(0, w), rng.uniform(0, h), u * rng.uniform(0.004, 0.009)), WHITE,
                        outline=rgb("#bcdcf2"), line=line * 0.4, shade=0)
        if hab == "jungle":
            for x, flip in ((0, 1), (w, -1)):
                for k in range(3):
                    angle = flip * (20 + 22 * k)
                    cx, cy = x + flip * u * 0.13, h * (0.12 + 0.2 * k)
                    leaf = c.ellipse(cx, cy, u * 0.16, u * 0.06, rotation=angle)
                    c.paint(leaf, (rgb("#3faf5f"), rgb("#4fc06a"), rgb("#2f9f55"))[k], line=line, shade=0.2)
                    rad = math.radians(angle)
                    c.fill(c.stroke([(cx - math.cos(rad) * u * 0.14, cy - math.sin(rad) * u * 0.14),
                                     (cx + math.cos(rad) * u * 0.14, cy + math.sin(rad) * u * 0.14)], line * 0.8),
                           rgb("#2a7f45"), clip=leaf)
        # Lanterns hang on strings from the top edge, in front of the sky and clouds, clear of the sun
        # and moon.
        light = sky_light(hab, w, h)
        if hab == "cny":
            for i, x in enumerate(_hanging_places(w, 4, u * 0.08, light)):
                lantern(c, x, h * 0.2 + (i % 2) * h * 0.05, u * 0.08, palette.RED if i % 2 == 0 else palette.ORANGE, top=0)
        if hab == "easter":
            for i in range(5):
                egg(c, w * (0.1 + 0.2 * i) + rng.uniform(-10, 10), h * 0.94, u * 0.09, palette.BRIGHTS[(i * 3) % 10],
                    WHITE)
        if hab == "eid":
            for i, x in enumerate(_hanging_places(w, 3, u * 0.07, light)):
                lantern(c, x, h * 0.22 - (i % 2) * h * 0.04, u * 0.07, palette.YELLOW if i % 2 else palette.TEAL, top=0)
        if hab == "halloween":
            for i in range(3):
                pumpkin(c, w * (0.15 + 0.33 * i), h * 0.97, u * 0.14)

    def layers(self):
        return self.sky().finish(), self.clouds(), self.ground().finish()

    def picture(self):
        return flatten(*self.layers())


def flatten(sky, clouds, ground, offsets=None):
    """Puts the three layers together; offsets moves each cloud sideways (videos drift them)."""
    picture = sky.copy()
    for i, (image, x, y) in enumerate(clouds):
        dx = offsets[i] if offsets else 0
        _paste_clipped(picture, image, int(round(x + dx - image.width / 2)), int(round(y - image.height / 2)))
    picture.alpha_composite(ground)
    return picture


def _paste_clipped(picture, image, x, y):
    left = max(0, -x)
    right = min(image.width, picture.width - x)
    top = max(0, -y)
    bottom = min(image.height, picture.height - y)
    if right <= left or bottom <= top:
        return
    crop = image.crop((left, top, right, bottom))
    picture.alpha_composite(crop, dest=(x + left, y + top))


def background(width, height, habitat="meadow", seed=1):
    return Background(width, height, habitat, seed).picture()
