"""Finished pictures for the app and the packs: cards, round buttons, icons, panels, banners,
stickers, colouring sheets, thumbnails. Every function answers an RGBA Pillow image of the size
asked for, drawn in the shared style (palette, thick outlines, soft shading).
"""

import math

from pemlo_content import animals, palette, scenery, text
from pemlo_content.draw import Canvas, bezier, union
from pemlo_content.palette import OUTLINE, WHITE, darken, lighten, rgb

LANGUAGES = ("English", "Spanish", "Indonesian", "Portuguese")


# ---------------------------------------------------------------- symbols


def symbol(c, name, x, y, r, colour=WHITE, line=None):
    """A bold white symbol with a dark outline centred on (x, y), r being its half size."""
    line = r * 0.16 if line is None else line
    w = r * 0.34  # stroke width of line symbols

    def strokes(*paths):
        shape = union(*[c.stroke(p, w) for p in paths])
        c.paint(shape, colour, line=line, shade=0.1)

    if name == "play":
        c.paint(c.blob([(x - r * 0.45, y - r * 0.7), (x + r * 0.75, y), (x - r * 0.45, y + r * 0.7)]), colour, line=line,
                shade=0.1)
    elif name == "pause":
        c.paint(union(c.rect(x - r * 0.55, y - r * 0.65, x - r * 0.15, y + r * 0.65, radius=r * 0.12),
                      c.rect(x + r * 0.15, y - r * 0.65, x + r * 0.55, y + r * 0.65, radius=r * 0.12)), colour, line=line)
    elif name in ("back", "next", "prev"):
        flip = 1 if name == "next" else -1
        strokes([(x - flip * r * 0.55, y), (x + flip * r * 0.5, y)],
                [(x + flip * r * 0.05, y - r * 0.5), (x + flip * r * 0.55, y), (x + flip * r * 0.05, y + r * 0.5)])
    elif name == "home":
        c.paint(union(c.blob([(x - r * 0.8, y - r * 0.05), (x, y - r * 0.8), (x + r * 0.8, y - r * 0.05)]),
                      c.rect(x - r * 0.55, y - r * 0.2, x + r * 0.55, y + r * 0.7, radius=r * 0.1)), colour, line=line)
        c.fill(c.rect(x - r * 0.18, y + r * 0.2, x + r * 0.18, y + r * 0.7, radius=r * 0.08), OUTLINE)
    elif name == "close":
        strokes([(x - r * 0.5, y - r * 0.5), (x + r * 0.5, y + r * 0.5)], [(x + r * 0.5, y - r * 0.5), (x - r * 0.5, y + r * 0.5)])
    elif name == "check":
        strokes([(x - r * 0.6, y), (x - r * 0.15, y + r * 0.45), (x + r * 0.6, y - r * 0.45)])
    elif name == "plus":
        strokes([(x - r * 0.55, y), (x + r * 0.55, y)], [(x, y - r * 0.55), (x, y + r * 0.55)])
    elif name == "minus":
        strokes([(x - r * 0.55, y), (x + r * 0.55, y)])
    elif name == "star":
        c.paint(c.star(x, y, r * 0.8, r * 0.42), colour, line=line, shade=0.1)
    elif name == "heart":
        c.paint(c.heart(x, y + r * 0.05, r * 1.5), colour, line=line, shade=0.1)
    elif name == "settings":
        teeth = []
        for a in (0, 45, 90, 135):
            rad = math.radians(a)
            ca, sa = math.cos(rad), math.sin(rad)
            corners = ((-0.17, -0.85), (0.17, -0.85), (0.17, 0.85), (-0.17, 0.85))
            teeth.append(c.polygon([(x + (px * ca - py * sa) * r, y + (px * sa + py * ca) * r) for px, py in corners]))
        c.paint(union(c.circle(x, y, r * 0.62), *teeth), colour, line=line)
        c.fill(c.circle(x, y, r * 0.24), OUTLINE)
    elif name in ("sound", "music"):
        if name == "sound":
            c.paint(c.polygon([(x - r * 0.7, y - r * 0.25), (x - r * 0.35, y - r * 0.25), (x + r * 0.05, y - r * 0.65),
                               (x + r * 0.05, y + r * 0.65), (x - r * 0.35, y + r * 0.25), (x - r * 0.7, y + r * 0.25)]),
                    colour, line=line)
            for k in (0.35, 0.65):
                c.paint(c.arc_stroke(x + r * 0.1, y, r * k, r * k, -50, 50, w * 0.7), colour, line=line * 0.8, shade=0)
        else:
            c.paint(union(c.ellipse(x - r * 0.35, y + r * 0.45, r * 0.28, r * 0.22, rotation=-20),
                          c.ellipse(x + r * 0.45, y + r * 0.3, r * 0.28, r * 0.22, rotation=-20),
                          c.stroke([(x - r * 0.12, y + r * 0.45), (x - r * 0.12, y - r * 0.55)], w * 0.6),
                          c.stroke([(x + r * 0.68, y + r * 0.3), (x + r * 0.68, y - r * 0.7)], w * 0.6),
                          c.stroke([(x - r * 0.12, y - r * 0.55), (x + r * 0.68, y - r * 0.7)], w * 0.9)), colour,
                    line=line)
    elif name == "camera":
        c.paint(union(c.rect(x - r * 0.8, y - r * 0.45, x + r * 0.8, y + r * 0.6, radius=r * 0.18),
                      c.rect(x - r * 0.3, y - r * 0.65, x + r * 0.3, y - r * 0.3, radius=r * 0.1)), colour, line=line)
        c.paint(c.circle(x, y + r * 0.07, r * 0.33), palette.SKY, line=line * 0.8, gloss=0.5)
    elif name == "lock":
        c.paint(c.arc_stroke(x, y - r * 0.15, r * 0.38, r * 0.45, 180, 360, w * 0.7), colour, line=line, shade=0)
        c.paint(c.rect(x - r * 0.6, y - r * 0.15, x + r * 0.6, y + r * 0.7, radius=r * 0.15), colour, line=line)
        c.fill(c.circle(x, y + r * 0.22, r * 0.13), OUTLINE)
    elif name == "download":
        strokes([(x, y - r * 0.65), (x, y + r * 0.25)], [(x - r * 0.45, y - r * 0.15), (x, y + r * 0.3), (x + r * 0.45, y - r * 0.15)],
                [(x - r * 0.65, y + r * 0.65), (x + r * 0.65, y + r * 0.65)])
    elif name == "trash":
        c.paint(c.blob([(x - r * 0.55, y - r * 0.35), (x + r * 0.55, y - r * 0.35), (x + r * 0.42, y + r * 0.75),
                        (x - r * 0.42, y + r * 0.75)]), colour, line=line)
        for dx in (-0.2, 0.2):
            c.fill(c.stroke([(x + dx * r, y - r * 0.15), (x + dx * r * 0.85, y + r * 0.55)], r * 0.1), OUTLINE)
        c.paint(c.rect(x - r * 0.7, y - r * 0.6, x + r * 0.7, y - r * 0.38, radius=r * 0.1), colour, line=line)
        c.paint(c.rect(x - r * 0.2, y - r * 0.78, x + r * 0.2, y - r * 0.6, radius=r * 0.06), colour, line=line)
    elif name == "replay":
        c.paint(c.arc_stroke(x, y, r * 0.55, r * 0.55, -60, 220, w * 0.8), colour, line=line, shade=0)
        c.paint(c.polygon([(x + r * 0.5, y - r * 0.85), (x + r * 0.75, y - r * 0.25), (x + r * 0.1, y - r * 0.3)]), colour,
                line=line, shade=0)
    elif name == "question":
        c.paint(union(c.arc_stroke(x, y - r * 0.3, r * 0.38, r * 0.35, 180, 400, w * 0.8),
                      c.stroke([(x + r * 0.02, y + r * 0.05), (x, y + r * 0.28)], w * 0.8)), colour, line=line, shade=0)
        c.paint(c.circle(x, y + r * 0.62, w * 0.55), colour, line=line, shade=0)
    else:
        raise ValueError(f"unknown symbol '{name}'")


SYMBOLS = ("play", "pause", "back", "next", "prev", "home", "close", "check", "plus", "minus", "star", "heart",
           "settings", "sound", "music", "camera", "lock", "download", "trash", "replay", "question")


def round_button(size, symbol_name="play", colour=palette.ORANGE):
    """A round, glossy, pressable button with a symbol."""
    c = Canvas(size, size)
    r = size * 0.42
    cx = cy = size / 2
    c.shadow(c.circle(cx, cy + size * 0.04, r), blur=size * 0.03, alpha=80)
    c.paint(c.circle(cx, cy + size * 0.02, r), darken(colour, 0.25), line=size * 0.03, shade=0)
    face = c.circle(cx, cy - size * 0.01, r * 0.97)
    c.gradient(face, lighten(colour, 0.25), colour)
    c.paint(face, colour, line=size * 0.03, shade=0.15, alpha=0)
    c.fill(c.ellipse(cx - r * 0.25, cy - r * 0.55, r * 0.45, r * 0.2, rotation=-20), WHITE, alpha=120)
    symbol(c, symbol_name, cx, cy, r * 0.64, line=size * 0.025)
    return c.finish()


def pill_button(width, height, label, colour=palette.GREEN):
    c = Canvas(width, height)
    r = height * 0.42
    c.shadow(c.rect(width * 0.05, height * 0.12, width * 0.95, height * 0.9, radius=r), blur=height * 0.04, alpha=80)
    c.paint(c.rect(width * 0.04, height * 0.1, width * 0.96, height * 0.9, radius=r), darken(colour, 0.25),
            line=height * 0.05, shade=0)
    face = c.rect(width * 0.04, height * 0.06, width * 0.96, height * 0.84, radius=r)
    c.gradient(face, lighten(colour, 0.25), colour)
    c.paint(face, colour, line=height * 0.05, alpha=0)
    text.draw(c, label, width / 2, height * 0.46, height * 0.42, max_width=width * 0.8)
    return c.finish()


# ---------------------------------------------------------------- cards, panels, stickers


def card(size, animal=None, colour=palette.SKY, name=None, habitat=None):
    """A playing card: rounded, white-rimmed, with an animal on a soft background and its name below."""
    w, h = size, int(size * 1.3)
    c = Canvas(w, h)
    r = w * 0.12
    c.shadow(c.rect(w * 0.05, h * 0.05, w * 0.97, h * 0.98, radius=r), blur=w * 0.025, alpha=70)
    rim = c.rect(w * 0.03, h * 0.02, w * 0.95, h * 0.95, radius=r)
    c.paint(rim, WHITE, line=w * 0.022, shade=0.1)
    inner = c.rect(w * 0.09, h * 0.06, w * 0.89, h * (0.74 if name else 0.9), radius=r * 0.7)
    if habitat:
        layer = c.new_layer()
        picture = scenery.background(int(w * 0.8), int(h * (0.68 if name else 0.84)), habitat)
        layer.place(picture, w * 0.09, h * 0.06, anchor=(0, 0))
        layer.clip_to(inner)
        c.composite(layer)
    else:
        c.gradient(inner, lighten(colour, 0.55), lighten(colour, 0.15))
    c.paint(inner, colour, line=w * 0.015, shade=0.15, alpha=0)
    if animal:
        bottom = h * (0.72 if name else 0.87)
        x0, y0, x1, y1 = animals.extent(animal)
        room_w, room_h = w * 0.74, (bottom - h * 0.1)
        height = min(room_h, room_w * (y1 - y0) / (x1 - x0))
        cx = w * 0.49 - (x0 + x1) / 2 * height / (y1 - y0)
        animals.draw_animal(c, animal, cx, bottom, height)
    if name:
        text.draw(c, name, w * 0.49, h * 0.845, w * 0.13, colour=palette.INK, outline=None, max_width=w * 0.78,
                  shadow=False)
    return c.finish()


def card_back(size, colour=palette.PURPLE):
    w, h = size, int(size * 1.3)
    c = Canvas(w, h)
    r = w * 0.12
    c.shadow(c.rect(w * 0.05, h * 0.05, w * 0.97, h * 0.98, radius=r), blur=w * 0.025, alpha=70)
    c.paint(c.rect(w * 0.03, h * 0.02, w * 0.95, h * 0.95, radius=r), WHITE, line=w * 0.022, shade=0.1)
    inner = c.rect(w * 0.09, h * 0.06, w * 0.89, h * 0.91, radius=r * 0.7)
    c.gradient(inner, lighten(colour, 0.2), darken(colour, 0.1))
    for j in range(6):
        for i in range(4):
            x = w * (0.18 + 0.21 * i) + (j % 2) * w * 0.1
            y = h * (0.12 + 0.15 * j)
            _paw(c, x, y, w * 0.06, lighten(colour, 0.35), clip=inner)
    c.paint(inner, colour, line=w * 0.015, alpha=0)
    c.paint(c.circle(w * 0.49, h * 0.485, w * 0.2), WHITE, line=w * 0.02)
    symbol(c, "question", w * 0.49, h * 0.485, w * 0.14, colour=colour, line=w * 0.015)
    return c.finish()


def _paw(c, x, y, r, colour, clip=None):
    c.fill(c.ellipse(x, y + r * 0.35, r * 0.6, r * 0.48), colour, clip=clip)
    for dx, dy in ((-0.62, -0.2), (-0.22, -0.6), (0.22, -0.6), (0.62, -0.2)):
        c.fill(c.circle(x + dx * r, y + dy * r, r * 0.24), colour, clip=clip)


def panel(width, height, colour=palette.SKY, header=None):
    """A dialog panel: cream body, coloured rim and an optional title band."""
    c = Canvas(width, height)
    u = min(width, height)
    r = u * 0.08
    c.shadow(c.rect(u * 0.04, u * 0.05, width - u * 0.02, height - u * 0.01, radius=r), blur=u * 0.02, alpha=80)
    c.paint(c.rect(u * 0.02, u * 0.02, width - u * 0.03, height - u * 0.03, radius=r), colour, line=u * 0.015, shade=0.1)
    body = c.rect(u * 0.06, u * (0.2 if header else 0.06), width - u * 0.07, height - u * 0.07, radius=r * 0.6)
    c.paint(body, palette.CREAM, line=u * 0.01, shade=0.08)
    if header:
        text.draw(c, header, width / 2, u * 0.11, u * 0.09, max_width=width * 0.8)
    return c.finish()


def sticker(key, size, white=None):
    """An animal or a shape ('star', 'heart', 'sun', 'flower') as a sticker with a white border."""
    c = Canvas(size, size)
    white = size * 0.035 if white is None else white
    layer = c.new_layer()
    if key in animals.LOOKS or key in animals.ALIASES:
        picture = animals.animal_image(key, int(size * 0.86), margin=0.04)
        layer.place(picture, size / 2, size / 2)
    elif key == "star":
        layer.paint(layer.star(size / 2, size / 2, size * 0.42, size * 0.2), palette.YELLOW, line=size * 0.03, gloss=0.3)
    elif key == "heart":
        layer.paint(layer.heart(size / 2, size / 2, size * 0.8), palette.RED, line=size * 0.03, gloss=0.3)
    elif key == "sun":
        scenery.sun(layer, size / 2, size / 2, size * 0.26, glow=False)
    elif key == "flower":
        scenery.flower(layer, size / 2, size * 0.92, size * 0.6, palette.PINK)
    else:
        raise ValueError(f"unknown sticker '{key}'")
    layer.sticker_outline(size * 0.012, white=white)
    c.shadow(_alpha_shape(layer), blur=size * 0.02, alpha=60)
    c.composite(layer)
    return c.finish()


class _AlphaShape:
    def __init__(self, layer):
        self._alpha = layer.image.getchannel("A")
        self.box = self._alpha.getbbox() or (0, 0, 1, 1)

    def draw_into(self, drawing):
        offset = (getattr(drawing, "_dx", 0), getattr(drawing, "_dy", 0))
        getattr(drawing, "_d", drawing).bitmap(offset, self._alpha, fill=255)


def _alpha_shape(layer):
    return _AlphaShape(layer)


def confetti(size, colour, kind="rect"):
    c = Canvas(size, size)
    if kind == "circle":
        c.paint(c.circle(size / 2, size / 2, size * 0.36), colour, line=size * 0.06, gloss=0.3)
    elif kind == "star":
        c.paint(c.star(size / 2, size / 2, size * 0.44, size * 0.22), colour, line=size * 0.06, gloss=0.3)
    elif kind == "ribbon":
        c.paint(c.stroke([(size * 0.15, size * 0.3), (size * 0.4, size * 0.7), (size * 0.6, size * 0.3),
                          (size * 0.85, size * 0.7)], size * 0.16, smooth=True), colour, line=size * 0.05)
    else:
        c.paint(c.rect(size * 0.2, size * 0.32, size * 0.8, size * 0.68, radius=size * 0.06), colour, line=size * 0.06)
    return c.finish()


def party_popper(size, colour=palette.PURPLE):
    c = Canvas(size, size)
    cone = c.polygon([(size * 0.12, size * 0.9), (size * 0.38, size * 0.42), (size * 0.6, size * 0.64)])
    c.paint(cone, colour, line=size * 0.03)
    for k in range(3):
        c.fill(c.stroke([(size * (0.18 + 0.1 * k), size * (0.62 + 0.06 * k)), (size * (0.3 + 0.1 * k), size * (0.8 - 0.06 * k))],
                        size * 0.04), palette.YELLOW, clip=cone)
    for i, (x, y) in enumerate(((0.55, 0.2), (0.75, 0.3), (0.8, 0.52), (0.45, 0.1), (0.66, 0.12))):
        colour_i = palette.BRIGHTS[(i * 3) % len(palette.BRIGHTS)]
        c.paint(c.star(size * x, size * y, size * 0.06), colour_i, line=size * 0.015, shade=0)
    return c.finish()


# ---------------------------------------------------------------- game icons and banners


def motif(c, game, x, y, s):
    """The picture that stands for a mini-game, about s wide around (x, y)."""
    line = s * 0.035
    if game == "MATCH_OUTLINE":
        c.paint(c.star(x + s * 0.12, y + s * 0.06, s * 0.3, s * 0.15), palette.INK, line=line, shade=0)
        c.paint(c.star(x - s * 0.1, y - s * 0.06, s * 0.3, s * 0.15), palette.YELLOW, line=line, gloss=0.3)
    elif game == "MEMORY_GAME":
        for dx, rot, col in ((-0.18, -12, palette.PURPLE), (0.18, 10, WHITE)):
            pts = []
            for px, py in ((-0.2, -0.28), (0.2, -0.28), (0.2, 0.28), (-0.2, 0.28)):
                rad = math.radians(rot)
                pts.append((x + dx * s + (px * math.cos(rad) - py * math.sin(rad)) * s,
                            y + (px * math.sin(rad) + py * math.cos(rad)) * s))
            c.paint(c.blob(pts), col, line=line)
        c.paint(c.heart(x + s * 0.19, y, s * 0.22), palette.RED, line=line * 0.7, gloss=0.3)
        symbol(c, "question", x - s * 0.18, y, s * 0.13, line=line * 0.6)
    elif game == "ANIMAL_MAZE":
        c.paint(c.rect(x - s * 0.4, y - s * 0.35, x + s * 0.4, y + s * 0.35, radius=s * 0.08), palette.GRASS_LIGHT,
                line=line)
        path = [(x - s * 0.3, y + s * 0.25), (x - s * 0.3, y - s * 0.2), (x, y - s * 0.2), (x, y + s * 0.15),
                (x + s * 0.28, y + s * 0.15), (x + s * 0.28, y - s * 0.25)]
        c.paint(c.stroke(path, s * 0.1), palette.SAND, line=line * 0.8, shade=0)
        c.paint(c.star(x + s * 0.28, y - s * 0.25, s * 0.1), palette.YELLOW, line=line * 0.7)
    elif game == "PUZZLE":
        piece = union(c.rect(x - s * 0.3, y - s * 0.25, x + s * 0.25, y + s * 0.3, radius=s * 0.05),
                      c.circle(x - s * 0.02, y - s * 0.3, s * 0.11), c.circle(x + s * 0.3, y + s * 0.03, s * 0.11))
        c.paint(piece, palette.ORANGE, line=line, gloss=0.25)
    elif game == "PLANTING":
        c.paint(c.stroke(bezier((x, y + s * 0.1), (x - s * 0.02, y - s * 0.1), (x + s * 0.02, y - s * 0.25)), s * 0.05),
                palette.GREEN, line=line * 0.7)
        for side in (-1, 1):
            c.paint(c.ellipse(x + side * s * 0.12, y - s * 0.2, s * 0.12, s * 0.06, rotation=side * -25), palette.GREEN,
                    line=line * 0.7)
        c.paint(c.blob([(x - s * 0.25, y + s * 0.05), (x + s * 0.25, y + s * 0.05), (x + s * 0.18, y + s * 0.38),
                        (x - s * 0.18, y + s * 0.38)]), rgb("#e07a4a"), line=line)
        c.paint(c.rect(x - s * 0.28, y, x + s * 0.28, y + s * 0.09, radius=s * 0.03), rgb("#c8643a"), line=line)
    elif game in ("CLEAN_UP", "OCEAN_CLEANUP"):
        if game == "OCEAN_CLEANUP":
            c.paint(c.ellipse(x, y, s * 0.36, s * 0.2), palette.YELLOW, line=line, gloss=0.3)
            c.paint(c.rect(x - s * 0.06, y - s * 0.3, x + s * 0.1, y - s * 0.14, radius=s * 0.03), palette.YELLOW,
                    line=line)
            for dx in (-0.16, 0.02, 0.2):
                c.paint(c.circle(x + dx * s, y, s * 0.06), palette.SKY, line=line * 0.7, gloss=0.5)
            c.paint(c.blob([(x + s * 0.34, y), (x + s * 0.46, y - s * 0.1), (x + s * 0.46, y + s * 0.1)]),
                    palette.ORANGE, line=line)
        else:
            c.paint(c.rect(x - s * 0.4, y - s * 0.18, x + s * 0.1, y + s * 0.2, radius=s * 0.05), palette.GREEN,
                    line=line)
            c.paint(c.rect(x + s * 0.1, y - s * 0.05, x + s * 0.38, y + s * 0.2, radius=s * 0.05), palette.YELLOW,
                    line=line)
            c.paint(c.rect(x + s * 0.18, y, x + s * 0.32, y + s * 0.08, radius=s * 0.02), palette.SKY, line=line * 0.6)
            for dx in (-0.25, 0.22):
                c.paint(c.circle(x + dx * s, y + s * 0.24, s * 0.09), palette.INK, line=line)
                c.fill(c.circle(x + dx * s, y + s * 0.24, s * 0.035), palette.GREY)
    elif game == "COLORING":
        for k, col in enumerate((palette.RED, palette.YELLOW, palette.BLUE)):
            dx = (k - 1) * s * 0.2
            c.paint(c.rect(x + dx - s * 0.07, y - s * 0.2, x + dx + s * 0.07, y + s * 0.35, radius=s * 0.03), col,
                    line=line)
            c.paint(c.polygon([(x + dx - s * 0.07, y - s * 0.2), (x + dx, y - s * 0.38), (x + dx + s * 0.07, y - s * 0.2)]),
                    palette.CREAM, line=line, shade=0)
            c.fill(c.polygon([(x + dx - s * 0.025, y - s * 0.32), (x + dx, y - s * 0.38), (x + dx + s * 0.025, y - s * 0.32)]),
                   col)
    elif game == "SPOT_DIFFERENCE":
        c.paint(c.stroke([(x + s * 0.1, y + s * 0.1), (x + s * 0.33, y + s * 0.33)], s * 0.1), palette.BROWN, line=line)
        c.paint(c.circle(x - s * 0.06, y - s * 0.06, s * 0.24), lighten(palette.SKY, 0.6), line=line * 1.2, gloss=0.5)
        c.paint(c.arc_stroke(x - s * 0.06, y - s * 0.06, s * 0.24, s * 0.24, 0, 360, s * 0.05), palette.GREY, line=line)
    elif game == "ANIMAL_MATCHUP":
        c.paint(c.stroke(bezier((x - s * 0.32, y + s * 0.2), (x, y - s * 0.35), (x + s * 0.32, y + s * 0.2)), s * 0.05),
                palette.PINK, line=line * 0.7, shade=0)
        for side in (-1, 1):
            c.paint(c.circle(x + side * s * 0.32, y + s * 0.2, s * 0.1), palette.PINK, line=line)
        symbol(c, "music", x, y - s * 0.05, s * 0.18, line=line * 0.6)
    elif game == "DRESS_UP":
        c.paint(c.blob([(x - s * 0.35, y - s * 0.2), (x - s * 0.12, y - s * 0.3), (x, y - s * 0.22), (x + s * 0.12, y - s * 0.3),
                        (x + s * 0.35, y - s * 0.2), (x + s * 0.28, y - s * 0.05), (x + s * 0.2, y - s * 0.08),
                        (x + s * 0.2, y + s * 0.32), (x - s * 0.2, y + s * 0.32), (x - s * 0.2, y - s * 0.08),
                        (x - s * 0.28, y - s * 0.05)]), palette.PINK, line=line, gloss=0.2)
        c.paint(c.star(x, y + s * 0.08, s * 0.1), palette.YELLOW, line=line * 0.6, shade=0)
    elif game == "BALANCE_BRIDGE":
        c.paint(c.polygon([(x - s * 0.1, y + s * 0.3), (x, y + s * 0.05), (x + s * 0.1, y + s * 0.3)]), palette.GREY,
                line=line)
        c.paint(c.rect(x - s * 0.42, y - s * 0.02, x + s * 0.42, y + s * 0.06, radius=s * 0.02), palette.BROWN, line=line)
        c.paint(c.rect(x - s * 0.38, y - s * 0.18, x - s * 0.2, y - s * 0.02, radius=s * 0.03), palette.RED, line=line)
        c.paint(c.rect(x + s * 0.2, y - s * 0.18, x + s * 0.38, y - s * 0.02, radius=s * 0.03), palette.BLUE, line=line)
    elif game == "ANIMAL_CLINIC":
        c.paint(c.circle(x, y, s * 0.32), WHITE, line=line)
        c.paint(union(c.rect(x - s * 0.07, y - s * 0.22, x + s * 0.07, y + s * 0.22, radius=s * 0.03),
                      c.rect(x - s * 0.22, y - s * 0.07, x + s * 0.22, y + s * 0.07, radius=s * 0.03)), palette.RED,
                line=line * 0.8)
    elif game == "VIDEO":
        c.paint(c.rect(x - s * 0.36, y - s * 0.26, x + s * 0.36, y + s * 0.26, radius=s * 0.07), palette.RED, line=line,
                gloss=0.2)
        symbol(c, "play", x + s * 0.02, y, s * 0.2, line=line * 0.7)
    elif game == "ANIMAL_SOUND":
        symbol(c, "sound", x - s * 0.06, y, s * 0.3, colour=palette.YELLOW, line=line)
    elif game == "ANIMAL_DIARY":
        c.paint(c.rect(x - s * 0.3, y - s * 0.3, x + s * 0.3, y + s * 0.32, radius=s * 0.05), palette.TEAL, line=line)
        c.paint(c.rect(x - s * 0.2, y - s * 0.3, x - s * 0.14, y + s * 0.32), darken(palette.TEAL, 0.2), line=0, shade=0)
        _paw(c, x + s * 0.05, y + s * 0.02, s * 0.12, WHITE)
    else:
        raise ValueError(f"no motif for '{game}'")


def game_icon(game, animal, size, colour):
    """A mini-game's icon: a rounded tile with its animal and its motif badge."""
    c = Canvas(size, size)
    r = size * 0.22
    c.shadow(c.rect(size * 0.06, size * 0.08, size * 0.96, size * 0.98, radius=r), blur=size * 0.025, alpha=80)
    tile = c.rect(size * 0.04, size * 0.04, size * 0.94, size * 0.94, radius=r)
    c.gradient(tile, lighten(colour, 0.45), colour)
    c.fill(c.ellipse(size * 0.49, size * 0.92, size * 0.5, size * 0.2), lighten(colour, 0.2), clip=tile)
    c.paint(tile, colour, line=size * 0.025, shade=0.18, alpha=0)
    x0, y0, x1, y1 = animals.extent(animal)
    height = min(size * 0.7, size * 0.72 * (y1 - y0) / (x1 - x0))
    animals.draw_animal(c, animal, size * 0.42 - (x0 + x1) / 2 * height / (y1 - y0), size * 0.86, height, shadow=False)
    c.paint(c.circle(size * 0.74, size * 0.27, size * 0.17), WHITE, line=size * 0.02, shade=0.1)
    motif(c, game, size * 0.74, size * 0.27, size * 0.26)
    return c.finish()


def game_panel(game, animal, habitat, width, height):
    """The carousel's big picture of a game: its place, its animal and its motif."""
    c = Canvas(width, height)
    r = min(width, height) * 0.1
    frame = c.rect(width * 0.03, height * 0.03, width * 0.97, height * 0.97, radius=r)
    c.shadow(c.rect(width * 0.04, height * 0.05, width * 0.98, height * 0.99, radius=r), blur=width * 0.015, alpha=80)
    layer = c.new_layer()
    layer.place(scenery.background(width, height, habitat, seed=len(game)), width / 2, height / 2)
    layer.clip_to(frame)
    c.composite(layer)
    c.paint(frame, WHITE, line=width * 0.02, alpha=0)
    c.paint(frame, WHITE, outline=OUTLINE, line=width * 0.012, shade=0, alpha=0)
    x0, y0, x1, y1 = animals.extent(animal)
    h = min(height * 0.62, width * 0.62 * (y1 - y0) / (x1 - x0))
    animals.draw_animal(c, animal, width * 0.4 - (x0 + x1) / 2 * h / (y1 - y0), height * 0.9, h)
    c.paint(c.circle(width * 0.78, height * 0.3, height * 0.17), WHITE, line=width * 0.012, shade=0.1)
    motif(c, game, width * 0.78, height * 0.3, height * 0.26)
    return c.finish()


def banner(label, width, height, colour=palette.ORANGE):
    """A title ribbon with big white lettering: the game titles of the carousel."""
    c = Canvas(width, height)
    h = height
    tail = h * 0.35
    # The forked tails end inside the picture, outline and all.
    margin = h * 0.06
    for side in (-1, 1):
        x = width / 2 + side * (width / 2 - tail - margin)
        c.paint(c.polygon([(x, h * 0.3), (x + side * tail, h * 0.3), (x + side * tail * 0.6, h * 0.55),
                           (x + side * tail, h * 0.82), (x, h * 0.82)]), darken(colour, 0.2), line=h * 0.035, shade=0.1)
    band = c.rect(tail * 0.6, h * 0.12, width - tail * 0.6, h * 0.74, radius=h * 0.14)
    c.shadow(c.rect(tail * 0.6, h * 0.16, width - tail * 0.6, h * 0.8, radius=h * 0.14), blur=h * 0.03, alpha=70)
    c.gradient(band, lighten(colour, 0.3), colour)
    c.paint(band, colour, line=h * 0.035, shade=0.15, alpha=0)
    c.fill(c.rect(tail * 0.9, h * 0.17, width - tail * 0.9, h * 0.3, radius=h * 0.06), WHITE, alpha=70)
    text.draw(c, label, width / 2, h * 0.44, h * 0.4, max_width=width - tail * 2.4, outline_width=h * 0.045)
    return c.finish()


def thumbnail(animal, habitat, width, height, seed=1):
    """A picture of an animal in its place (video thumbnails)."""
    c = Canvas(width, height)
    c.place(scenery.background(width, height, habitat, seed), width / 2, height / 2)
    x0, y0, x1, y1 = animals.extent(animal)
    h = min(height * 0.72, width * 0.7 * (y1 - y0) / (x1 - x0))
    ground = height * (0.93 if habitat != "ocean" else 0.8)
    animals.draw_animal(c, animal, width * 0.5 - (x0 + x1) / 2 * h / (y1 - y0), ground, h)
    return c.finish()


def colouring_sheet(animal, width, height, habitat="meadow"):
    """A line-art page to colour in: the animal in its place, white fills and dark lines."""
    c = Canvas(width, height, background=WHITE)
    c.lineart = True
    c.composite(scenery.Background(width, height, habitat).ground(lineart=True))
    x0, y0, x1, y1 = animals.extent(animal)
    h = min(height * 0.7, width * 0.6 * (y1 - y0) / (x1 - x0))
    animals.draw_animal(c, animal, width * 0.5 - (x0 + x1) / 2 * h / (y1 - y0), height * 0.94, h, shadow=False)
    return c.finish()


def logo(size):
    """The app's logo: a sunny badge with a red panda and the name."""
    c = Canvas(size, size)
    cx = cy = size / 2
    # The petals stop short of the edges, outline included.
    for i in range(16):
        a = 2 * math.pi * i / 16
        c.paint(c.ellipse(cx + math.cos(a) * size * 0.385, cy + math.sin(a) * size * 0.385, size * 0.05, size * 0.09,
                          rotation=math.degrees(a) + 90), palette.BRIGHTS[i % len(palette.BRIGHTS)], line=size * 0.012,
                shade=0)
    badge = c.circle(cx, cy, size * 0.36)
    c.gradient(badge, rgb("#8fd8ff"), rgb("#e9f8ff"))
    c.fill(c.ellipse(cx, cy + size * 0.34, size * 0.42, size * 0.18), palette.GRASS, clip=badge)
    c.paint(badge, WHITE, line=size * 0.02, alpha=0)
    c.paint(badge, WHITE, outline=OUTLINE, line=size * 0.015, shade=0.12, alpha=0)
    animals.draw_animal(c, "red_panda", cx, cy + size * 0.2, size * 0.46, shadow=False)
    ribbon = banner("Pemlo Trek", int(size * 0.95), int(size * 0.24), palette.ORANGE)
    c.place(ribbon, cx, cy + size * 0.33)
    return c.finish()
