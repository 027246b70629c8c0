"""The animal clinic's pack (label "AnimalClinic"): six patients, each with its two backgrounds and
injury slots of all eight kinds, the ten tools of the tool bar, the two close-ups (the mouth with
its teeth and cavities, the X-ray with its bone slots) and their tools, the trash can, the guide
bubble and the scene."""

import math
import random

from PIL import Image, ImageDraw

from pemlo_content import animals, art, packing, palette, scenery
from pemlo_content import documents as doc

from packs import _puzzles as kit

LABEL = "AnimalClinic"
FOLDER = "clinic"
SCENE = f"{FOLDER}/scenes/Scene_AnimalClinic.json"
PATIENTS = (("Cat", "cat", "meadow"), ("Dog", "dog", "meadow"), ("Rabbit", "rabbit", "forest"),
            ("Lion", "lion", "savanna"), ("Elephant", "elephant", "savanna"), ("Hippo", "hippo", "jungle"))
ANIMAL_PX = 860  # 8.6 world units tall with its margin
TABLE = (-2.2, 0.1, 0)  # where the patient stands
SLOT_COUNTS = (("DIRT", 7), ("CUT", 5), ("FEVER", 1), ("SPLINTER", 5), ("TRAP", 1), ("TRANQ", 1), ("INTERNAL", 1))
# Tool bar: two columns of five on the right, each button 1.6 units (a child's finger on a phone).
BAR_TOOLS = ("SOAP", "HOSE", "CLOTH", "BANDAGE", "ICE", "TWEEZER", "BRUSH", "XRAY", "WRAP", "ANTIDOTE")
BAR_X = (6.4, 8.2)
BAR_Y = (3.7, 1.9, 0.1, -1.7, -3.5)
TRASH_AT = (-8.2, -3.9, 0)
OUTLINE = palette.OUTLINE
SS = 4  # supersampling of the hand-drawn pictures

# Sorting orders: patient 1-3, slots 5-6, tools resting on slots 7, tool bar and trash 8, close-up
# 9-13, a held tool 15, the guide 20; the UI canvas draws above at 25, the white cover at 90.
ORDER_BODY, ORDER_SLOT, ORDER_TOOL, ORDER_BAR, ORDER_CLOSEUP, ORDER_GUIDE = 1, 5, 7, 8, 9, 20


# ---------------------------------------------------------------------------------------------
# Pictures: outlined, bright, a little gloss.

def _canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def _done(image, w, h):
    return image.resize((w, h), Image.LANCZOS)


def _line(size):
    return max(2, int(size * 0.06)) * SS // 2


def blob(size, colour, seed=1, spikes=9, wobble=0.18):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    rnd = random.Random(seed)
    c = size * SS / 2
    r = size * SS * 0.38
    pts = []
    for k in range(spikes * 3):
        a = 2 * math.pi * k / (spikes * 3)
        rr = r * (1 + wobble * math.sin(k * 2.1 + seed) + rnd.uniform(-0.05, 0.05))
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    d.polygon(pts, fill=colour + (255,), outline=OUTLINE + (255,), width=_line(size))
    d.ellipse((c - r * 0.5, c - r * 0.6, c - r * 0.1, c - r * 0.25), fill=(255, 255, 255, 90))
    return _done(im, size, size)


def bubbles(size, seed=2):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    rnd = random.Random(seed)
    for _ in range(6):
        r = rnd.uniform(0.12, 0.22) * size * SS
        x, y = rnd.uniform(r, size * SS - r), rnd.uniform(r, size * SS - r)
        d.ellipse((x - r, y - r, x + r, y + r), fill=(230, 245, 255, 210), outline=palette.SKY + (255,),
                  width=_line(size) // 2 + 1)
        d.ellipse((x - r * 0.5, y - r * 0.6, x - r * 0.1, y - r * 0.25), fill=(255, 255, 255, 230))
    return _done(im, size, size)


def drops(size, seed=3):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    rnd = random.Random(seed)
    for _ in range(4):
        s = rnd.uniform(0.18, 0.28) * size * SS
        x, y = rnd.uniform(s, size * SS - s), rnd.uniform(s * 1.5, size * SS - s)
        d.polygon([(x, y - s * 1.4), (x - s * 0.8, y), (x + s * 0.8, y)], fill=palette.SKY + (255,))
        d.ellipse((x - s * 0.8, y - s * 0.8, x + s * 0.8, y + s * 0.8), fill=palette.SKY + (255,),
                  outline=OUTLINE + (255,), width=_line(size) // 2 + 1)
    return _done(im, size, size)


def cut(size, seed=4):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.line([(s * 0.15, s * 0.7), (s * 0.5, s * 0.45), (s * 0.85, s * 0.3)], fill=OUTLINE + (255,),
           width=int(s * 0.2), joint="curve")
    d.line([(s * 0.15, s * 0.7), (s * 0.5, s * 0.45), (s * 0.85, s * 0.3)], fill=palette.RED + (255,),
           width=int(s * 0.12), joint="curve")
    return _done(im, size, size)


def wound(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.ellipse((s * 0.15, s * 0.3, s * 0.85, s * 0.7), fill=palette.CORAL + (255,), outline=OUTLINE + (255,),
              width=_line(size))
    for k in range(3):
        y = s * (0.4 + 0.1 * k)
        d.line([(s * 0.3, y), (s * 0.7, y)], fill=palette.RED + (255,), width=int(s * 0.04))
    return _done(im, size, size)


def fever(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.ellipse((s * 0.08, s * 0.08, s * 0.92, s * 0.92), fill=(255, 120, 90, 150))
    d.ellipse((s * 0.22, s * 0.22, s * 0.78, s * 0.78), fill=palette.RED + (220,), outline=OUTLINE + (255,),
              width=_line(size))
    d.rectangle((s * 0.45, s * 0.3, s * 0.55, s * 0.6), fill=(255, 255, 255, 255))
    d.ellipse((s * 0.4, s * 0.55, s * 0.6, s * 0.72), fill=(255, 255, 255, 255))
    return _done(im, size, size)


def splinter(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.polygon([(s * 0.2, s * 0.8), (s * 0.85, s * 0.12), (s * 0.95, s * 0.22), (s * 0.3, s * 0.9)],
              fill=palette.TRUNK + (255,), outline=OUTLINE + (255,), width=_line(size))
    d.ellipse((s * 0.1, s * 0.72, s * 0.38, s * 0.98), fill=(255, 140, 140, 160))
    return _done(im, size, size)


def badge(size, colour, symbol):
    """A round badge with a white symbol: the mouth and the inner injury's markers."""
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.ellipse((s * 0.06, s * 0.06, s * 0.94, s * 0.94), fill=colour + (255,), outline=OUTLINE + (255,),
              width=_line(size))
    w = (255, 255, 255, 255)
    if symbol == "tooth":
        d.rounded_rectangle((s * 0.3, s * 0.25, s * 0.7, s * 0.6), radius=s * 0.12, fill=w)
        d.polygon([(s * 0.3, s * 0.5), (s * 0.38, s * 0.78), (s * 0.5, s * 0.6), (s * 0.62, s * 0.78),
                   (s * 0.7, s * 0.5)], fill=w)
    elif symbol == "bone":
        bone_shape(d, s * 0.2, s * 0.5, s * 0.8, s * 0.5, s * 0.09, w)
        d.line([(s * 0.48, s * 0.38), (s * 0.53, s * 0.5), (s * 0.47, s * 0.62)], fill=palette.RED + (255,),
               width=int(s * 0.04))
    return _done(im, size, size)


def bone_shape(d, x0, y0, x1, y1, r, fill, outline=None, width=0):
    for x, y in ((x0, y0), (x1, y1)):
        for dy in (-r, r):
            d.ellipse((x - r * 1.2, y + dy - r * 1.2, x + r * 1.2, y + dy + r * 1.2), fill=fill, outline=outline,
                      width=width)
    d.line([(x0, y0), (x1, y1)], fill=fill, width=int(r * 2.2))


def trap_jaw(size, flip):
    w, h = size, size // 2
    im = _canvas(w, h)
    d = ImageDraw.Draw(im)
    s = w * SS
    base = h * SS * (0.1 if flip else 0.9)
    tip = h * SS * (0.9 if flip else 0.1)
    d.rectangle((s * 0.05, min(base, tip + (base - tip) * 0.5), s * 0.95, max(base, tip + (base - tip) * 0.5)),
                fill=palette.GREY + (255,), outline=OUTLINE + (255,), width=_line(size))
    teeth = []
    for k in range(6):
        x = s * (0.1 + 0.14 * k)
        teeth += [(x, tip + (base - tip) * 0.5), (x + s * 0.07, tip), (x + s * 0.14, tip + (base - tip) * 0.5)]
    d.polygon([(s * 0.1, tip + (base - tip) * 0.5)] + teeth, fill=(230, 232, 240, 255), outline=OUTLINE + (255,))
    return _done(im, w, h)


def tranq_spot(size):
    return blob(size, palette.PURPLE, seed=7, spikes=7, wobble=0.08)


def dart(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.line([(s * 0.2, s * 0.8), (s * 0.6, s * 0.4)], fill=OUTLINE + (255,), width=int(s * 0.16))
    d.line([(s * 0.2, s * 0.8), (s * 0.6, s * 0.4)], fill=palette.YELLOW + (255,), width=int(s * 0.1))
    d.polygon([(s * 0.55, s * 0.3), (s * 0.95, s * 0.05), (s * 0.7, s * 0.45)], fill=palette.RED + (255,),
              outline=OUTLINE + (255,), width=_line(size))
    d.line([(s * 0.15, s * 0.85), (s * 0.05, s * 0.95)], fill=(200, 200, 210, 255), width=int(s * 0.04))
    return _done(im, size, size)


def tool_picture(kind, size):
    """The ten tools of the bar and the close-up tools."""
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    line = _line(size)
    o = OUTLINE + (255,)
    if kind == "SOAP":
        d.rounded_rectangle((s * 0.15, s * 0.3, s * 0.85, s * 0.75), radius=s * 0.15, fill=palette.PINK + (255,),
                            outline=o, width=line)
        for x, y, r in ((0.3, 0.22, 0.08), (0.5, 0.15, 0.06), (0.68, 0.22, 0.07)):
            d.ellipse((s * (x - r), s * (y - r), s * (x + r), s * (y + r)), fill=(230, 245, 255, 255), outline=o,
                      width=line // 2)
    elif kind == "HOSE":
        d.rounded_rectangle((s * 0.1, s * 0.4, s * 0.7, s * 0.6), radius=s * 0.08, fill=palette.GREEN + (255,),
                            outline=o, width=line)
        d.polygon([(s * 0.68, s * 0.36), (s * 0.92, s * 0.25), (s * 0.92, s * 0.75), (s * 0.68, s * 0.64)],
                  fill=palette.YELLOW + (255,), outline=o)
    elif kind == "CLOTH":
        d.polygon([(s * 0.15, s * 0.25), (s * 0.85, s * 0.2), (s * 0.8, s * 0.8), (s * 0.2, s * 0.85)],
                  fill=palette.SKY + (255,), outline=o, width=line)
        for k in range(3):
            d.line([(s * 0.25, s * (0.4 + 0.15 * k)), (s * 0.75, s * (0.37 + 0.15 * k))], fill=(255, 255, 255, 200),
                   width=line // 2)
    elif kind == "BANDAGE":
        d.rounded_rectangle((s * 0.05, s * 0.35, s * 0.95, s * 0.65), radius=s * 0.15,
                            fill=(255, 214, 170, 255), outline=o, width=line)
        d.rectangle((s * 0.38, s * 0.38, s * 0.62, s * 0.62), fill=(255, 240, 225, 255))
    elif kind == "ICE":
        d.rounded_rectangle((s * 0.15, s * 0.25, s * 0.85, s * 0.8), radius=s * 0.2, fill=palette.ICE + (255,),
                            outline=o, width=line)
        d.polygon([(s * 0.4, s * 0.4), (s * 0.6, s * 0.4), (s * 0.5, s * 0.65)], fill=(255, 255, 255, 255))
    elif kind == "TWEEZER":
        d.line([(s * 0.2, s * 0.15), (s * 0.45, s * 0.88)], fill=o, width=int(s * 0.11))
        d.line([(s * 0.8, s * 0.15), (s * 0.55, s * 0.88)], fill=o, width=int(s * 0.11))
        d.line([(s * 0.2, s * 0.15), (s * 0.45, s * 0.88)], fill=palette.GREY + (255,), width=int(s * 0.06))
        d.line([(s * 0.8, s * 0.15), (s * 0.55, s * 0.88)], fill=palette.GREY + (255,), width=int(s * 0.06))
    elif kind in ("BRUSH", "TOOTHBRUSH"):
        colour = palette.TEAL if kind == "BRUSH" else palette.BLUE
        d.rounded_rectangle((s * 0.1, s * 0.55, s * 0.75, s * 0.7), radius=s * 0.07, fill=colour + (255,), outline=o,
                            width=line)
        d.rectangle((s * 0.62, s * 0.3, s * 0.9, s * 0.56), fill=(255, 255, 255, 255), outline=o, width=line)
        for k in range(4):
            x = s * (0.66 + 0.06 * k)
            d.line([(x, s * 0.32), (x, s * 0.54)], fill=palette.SKY + (255,), width=line // 2)
    elif kind == "XRAY":
        d.rounded_rectangle((s * 0.12, s * 0.2, s * 0.88, s * 0.8), radius=s * 0.08, fill=palette.INK + (255,),
                            outline=o, width=line)
        bone_shape(d, s * 0.3, s * 0.5, s * 0.7, s * 0.5, s * 0.06, (230, 240, 255, 255))
    elif kind == "WRAP":
        d.ellipse((s * 0.15, s * 0.2, s * 0.75, s * 0.8), fill=(255, 250, 240, 255), outline=o, width=line)
        d.ellipse((s * 0.35, s * 0.4, s * 0.55, s * 0.6), fill=palette.CREAM + (255,), outline=o, width=line // 2)
        d.rectangle((s * 0.45, s * 0.7, s * 0.95, s * 0.8), fill=(255, 250, 240, 255), outline=o, width=line // 2)
    elif kind == "ANTIDOTE":
        d.rounded_rectangle((s * 0.28, s * 0.3, s * 0.72, s * 0.88), radius=s * 0.1, fill=palette.LIME + (255,),
                            outline=o, width=line)
        d.rectangle((s * 0.38, s * 0.12, s * 0.62, s * 0.32), fill=palette.RED + (255,), outline=o, width=line)
        d.line([(s * 0.5, s * 0.5), (s * 0.5, s * 0.72)], fill=(255, 255, 255, 255), width=int(s * 0.06))
        d.line([(s * 0.39, s * 0.61), (s * 0.61, s * 0.61)], fill=(255, 255, 255, 255), width=int(s * 0.06))
    elif kind == "DENTALDRILL":
        d.rounded_rectangle((s * 0.1, s * 0.45, s * 0.7, s * 0.62), radius=s * 0.08, fill=palette.PURPLE + (255,),
                            outline=o, width=line)
        d.polygon([(s * 0.7, s * 0.47), (s * 0.92, s * 0.535), (s * 0.7, s * 0.6)], fill=palette.GREY + (255,),
                  outline=o)
    elif kind == "DART":
        return dart(size)
    else:
        raise ValueError(kind)
    return _done(im, size, size)


def bone_piece(size, colour):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    bone_shape(d, s * 0.25, s * 0.5, s * 0.75, s * 0.5, s * 0.1, OUTLINE + (255,))
    bone_shape(d, s * 0.25, s * 0.5, s * 0.75, s * 0.5, s * 0.075, (250, 248, 235, 255))
    d.ellipse((s * 0.42, s * 0.42, s * 0.58, s * 0.58), fill=colour + (255,))
    return _done(im, size, size)


def bone_hole(size, colour):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    bone_shape(d, s * 0.25, s * 0.5, s * 0.75, s * 0.5, s * 0.1, colour + (150,))
    return _done(im, size, size)


def tooth(size, colour, cavity=False):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    o = OUTLINE + (255,)
    d.rounded_rectangle((s * 0.18, s * 0.1, s * 0.82, s * 0.7), radius=s * 0.2, fill=colour + (255,), outline=o,
                        width=_line(size))
    d.polygon([(s * 0.2, s * 0.55), (s * 0.32, s * 0.92), (s * 0.5, s * 0.7), (s * 0.68, s * 0.92), (s * 0.8, s * 0.55)],
              fill=colour + (255,), outline=o)
    if cavity:
        d.ellipse((s * 0.38, s * 0.2, s * 0.62, s * 0.44), fill=(70, 50, 40, 255))
    return _done(im, size, size)


def trash_can(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    o = OUTLINE + (255,)
    d.polygon([(s * 0.2, s * 0.3), (s * 0.8, s * 0.3), (s * 0.72, s * 0.92), (s * 0.28, s * 0.92)],
              fill=palette.GREEN + (255,), outline=o, width=_line(size))
    d.rounded_rectangle((s * 0.12, s * 0.18, s * 0.88, s * 0.3), radius=s * 0.04, fill=palette.LEAF + (255,), outline=o,
                        width=_line(size))
    for k in range(3):
        x = s * (0.38 + 0.12 * k)
        d.line([(x, s * 0.4), (x, s * 0.82)], fill=palette.LEAF + (255,), width=int(s * 0.04))
    return _done(im, size, size)


def guide_bubble(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.ellipse((s * 0.06, s * 0.06, s * 0.94, s * 0.94), fill=(255, 255, 255, 245), outline=palette.ORANGE + (255,),
              width=_line(size))
    return _done(im, size, size)


def guide_arrow(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    # Points left: the popup's left side turns to the injury.
    d.polygon([(s * 0.05, s * 0.5), (s * 0.45, s * 0.25), (s * 0.45, s * 0.75)], fill=palette.ORANGE + (255,),
              outline=OUTLINE + (255,), width=_line(size) // 2)
    return _done(im, size, size)


def question(size):
    im = _canvas(size, size)
    d = ImageDraw.Draw(im)
    s = size * SS
    d.arc((s * 0.3, s * 0.15, s * 0.7, s * 0.55), 180, 90, fill=palette.ORANGE + (255,), width=int(s * 0.1))
    d.line([(s * 0.5, s * 0.55), (s * 0.5, s * 0.68)], fill=palette.ORANGE + (255,), width=int(s * 0.1))
    d.ellipse((s * 0.44, s * 0.76, s * 0.56, s * 0.88), fill=palette.ORANGE + (255,))
    return _done(im, size, size)


def clinic_room(w, h):
    """The clinic behind the selection: mint walls, a window and a cross."""
    im = Image.new("RGBA", (w, h), (205, 240, 228, 255))
    d = ImageDraw.Draw(im)
    d.rectangle((0, int(h * 0.72), w, h), fill=(250, 228, 196, 255))
    d.line([(0, int(h * 0.72)), (w, int(h * 0.72))], fill=OUTLINE + (255,), width=6)
    cx, cy, r = int(w * 0.5), int(h * 0.2), int(h * 0.08)
    d.rectangle((cx - r, cy - r // 3, cx + r, cy + r // 3), fill=palette.RED + (255,))
    d.rectangle((cx - r // 3, cy - r, cx + r // 3, cy + r), fill=palette.RED + (255,))
    return im


def patient_background(habitat, width, height, seed):
    """The patient's own place behind the table: its habitat, with the table in front."""
    bg = scenery.background(width, height, habitat, seed=seed).convert("RGBA")
    d = ImageDraw.Draw(bg)
    top = int(height * 0.8)
    d.rounded_rectangle((int(width * 0.08), top, int(width * 0.72), top + 40), radius=16,
                        fill=(255, 255, 255, 255), outline=OUTLINE + (255,), width=6)
    d.rectangle((int(width * 0.12), top + 40, int(width * 0.16), height), fill=palette.GREY + (255,))
    d.rectangle((int(width * 0.64), top + 40, int(width * 0.68), height), fill=palette.GREY + (255,))
    return bg


# ---------------------------------------------------------------------------------------------
# Slots on the patient's body.

def body_points(picture, count, spacing, seed, top_skip=0.0, avoid=()):
    """`count` points inside the picture's opaque area, at least `spacing` pixels apart (fewer
    if the body is small), in world units from the picture's centre."""
    alpha = picture.getchannel("A")
    w, h = picture.size
    rnd = random.Random(seed)
    taken = [(w / 2 + x * 100.0, h / 2 - y * 100.0) for x, y in avoid]
    points = []
    tries = 0
    while len(points) < count and tries < 20000:
        tries += 1
        x, y = rnd.randrange(w), rnd.randrange(int(h * top_skip), h)
        if alpha.getpixel((x, y)) < 250:
            continue
        # Well inside the body, not on its edge.
        edge = min(alpha.getpixel((max(0, x - 30), y)), alpha.getpixel((min(w - 1, x + 30), y)),
                   alpha.getpixel((x, max(0, y - 30))), alpha.getpixel((x, min(h - 1, y + 30))))
        if edge < 250:
            continue
        if all((x - px) ** 2 + (y - py) ** 2 >= spacing ** 2 for px, py in points + taken):
            points.append((x, y))
    return [((x - w / 2) / 100.0, (h / 2 - y) / 100.0) for x, y in points]


def head_point(picture):
    """The middle of the top fifth of the body: where a patient's face is."""
    alpha = picture.getchannel("A")
    w, h = picture.size
    box = alpha.getbbox()
    y = int(box[1] + (box[3] - box[1]) * 0.22)
    xs = [x for x in range(w) if alpha.getpixel((x, y)) > 250]
    x = (min(xs) + max(xs)) / 2 if xs else w / 2
    return ((x - w / 2) / 100.0, (h / 2 - y) / 100.0)


def slot_object(name, kind, sprite, at, size, **fields):
    slot = doc.GameObject(name, position=(at[0], at[1], -0.05))
    slot.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite), m_sortingOrder=fields.pop("order", ORDER_SLOT))
    slot.add("engine::BoxCollider2D", m_size=(size, size), m_isTrigger=True)
    slot.add("Pemlo::AnimalVet::AnimalVetInjurySlot", m_injuryType=kind, **fields)
    return slot


# ---------------------------------------------------------------------------------------------

def sprites(pack):
    s = {}

    def png(name, image):
        address = f"{FOLDER}/sprites/{name}.png"
        pack.png(address, image)
        s[name] = address
        return address

    for k in range(3):
        png(f"dirt_{k}", blob(96, palette.BROWN, seed=10 + k))
        png(f"bubbles_{k}", bubbles(96, seed=20 + k))
        png(f"drops_{k}", drops(96, seed=30 + k))
    png("cut", cut(96))
    png("wound", wound(110))
    png("fever", fever(110))
    png("splinter", splinter(90))
    png("mouth", badge(120, palette.PINK, "tooth"))
    png("internal", badge(120, palette.BLUE, "bone"))
    png("jaw_top", trap_jaw(140, flip=False))
    png("jaw_bottom", trap_jaw(140, flip=True))
    png("tranq", tranq_spot(110))
    for kind in BAR_TOOLS + ("TOOTHBRUSH", "DENTALDRILL", "DART"):
        png(f"tool_{kind.lower()}", tool_picture(kind, 150))
    for i, colour in enumerate((palette.RED, palette.YELLOW, palette.GREEN)):
        png(f"bone_piece_{i}", bone_piece(200, colour))
        png(f"bone_hole_{i}", bone_hole(200, colour))
    png("tooth_white", tooth(160, (255, 255, 255)))
    png("tooth_yellow", tooth(160, (236, 206, 90)))
    png("tooth_cavity", tooth(160, (255, 252, 240), cavity=True))
    png("trash", trash_can(170))
    png("guide_bubble", guide_bubble(140))
    png("guide_arrow", guide_arrow(140))
    png("guide_question", question(100))
    png("button_slot", art.panel(360, 150, palette.WHITE))
    pack.png(f"{FOLDER}/sprites/room.png", clinic_room(1920, 1080))
    s["room"] = f"{FOLDER}/sprites/room.png"
    pack.png(f"{FOLDER}/sprites/mouth_closeup.png", closeup_mouth(1920, 1080))
    pack.png(f"{FOLDER}/sprites/xray_closeup.png", closeup_xray(1920, 1080))
    pack.png(f"{FOLDER}/sprites/card.png", art.panel(400, 400, palette.SKY))
    return s


def closeup_mouth(w, h):
    im = Image.new("RGBA", (w, h), (255, 236, 240, 255))
    d = ImageDraw.Draw(im)
    d.ellipse((160, 140, w - 160, h - 140), fill=(190, 60, 90, 255), outline=OUTLINE + (255,), width=14)
    d.ellipse((560, 560, w - 560, h - 200), fill=(240, 110, 130, 255))
    return im


def closeup_xray(w, h):
    im = Image.new("RGBA", (w, h), (30, 40, 80, 255))
    d = ImageDraw.Draw(im)
    for x in range(0, w, 80):
        d.line([(x, 0), (x, h)], fill=(45, 60, 110, 255), width=2)
    for y in range(0, h, 80):
        d.line([(0, y), (w, y)], fill=(45, 60, 110, 255), width=2)
    d.rounded_rectangle((120, 90, w - 120, h - 90), radius=40, outline=(150, 200, 255, 255), width=10)
    return im


def controllers(pack):
    """The patient's cheer and the trash can's show and hide."""
    idle = f"{FOLDER}/anim/patient_idle.clip.json"
    pack.clip(idle, doc.Clip(2.0, loop=True).curve("localScale", [(0, [1, 1, 1]), (1.0, [1.0, 1.02, 1]),
                                                                   (2.0, [1, 1, 1])], path="Body",
                                                    interpolation="smooth").build())
    cheer = f"{FOLDER}/anim/patient_cheer.clip.json"
    pack.clip(cheer, doc.Clip(0.8, loop=True).curve("localPosition.y", [(0, 0), (0.2, 0.5), (0.4, 0), (0.8, 0)],
                                                     path="Body", interpolation="smooth").build())
    bone = f"{FOLDER}/anim/patient_bone_fixed.clip.json"
    pack.clip(bone, doc.Clip(0.1).curve("localScale", [(0, [1, 1, 1]), (0.1, [1, 1, 1])], path="Body").build())
    c = doc.Controller("Idle").parameter("Cheer", "trigger").parameter("BoneFixed", "trigger")
    c.state("Idle", idle)
    c.state("BoneFixed", bone).transition("Idle", exit_time=1)
    c.state("Cheer", cheer)
    c.any_transition("Cheer", [("Cheer",)])
    c.any_transition("BoneFixed", [("BoneFixed",)])
    pack.controller(f"{FOLDER}/anim/patient.controller.json", c.build())

    shown = f"{FOLDER}/anim/trash_show.clip.json"
    pack.clip(shown, doc.Clip(0.25).curve("localScale", [(0, [0.2, 0.2, 1]), (0.25, [1, 1, 1])],
                                           interpolation="smooth")
              .curve("color.a", [(0, 1), (0.25, 1)], component="engine::SpriteRenderer").build())
    hidden = f"{FOLDER}/anim/trash_hide.clip.json"
    pack.clip(hidden, doc.Clip(0.2).curve("localScale", [(0, [1, 1, 1]), (0.2, [0.01, 0.01, 1])])
              .curve("color.a", [(0, 1), (0.2, 0)], component="engine::SpriteRenderer").build())
    t = doc.Controller("Hidden").parameter("Show", "trigger").parameter("Hide", "trigger")
    t.state("Hidden", hidden)
    t.state("Shown", shown)
    t.any_transition("Shown", [("Show",)], can_transition_to_self=False)
    t.any_transition("Hidden", [("Hide",)], can_transition_to_self=False)
    pack.controller(f"{FOLDER}/anim/trash.controller.json", t.build())


def patient(pack, s, title, key, index):
    """A patient template: the animal, its blink and smile, and every injury slot."""
    open_png = f"{FOLDER}/sprites/patient_{key}.png"
    closed_png = f"{FOLDER}/sprites/patient_{key}_closed.png"
    happy_png = f"{FOLDER}/sprites/patient_{key}_happy.png"
    picture = animals.animal_image(key, ANIMAL_PX)
    pack.png(open_png, picture)
    pack.png(closed_png, animals.animal_image(key, ANIMAL_PX, mood="closed"))
    pack.png(happy_png, animals.animal_image(key, ANIMAL_PX, mood="happy"))

    blink = f"{FOLDER}/anim/{key}_blink.clip.json"
    pack.clip(blink, doc.Clip(0.3).curve("color.a", [(0, 0), (0.05, 1), (0.2, 1), (0.3, 0)], path="Closed",
                                          component="engine::SpriteRenderer").build())
    smile = f"{FOLDER}/anim/{key}_smile.clip.json"
    pack.clip(smile, doc.Clip(0.5, loop=True).curve("color.a", [(0, 1), (0.5, 1)], path="Happy",
                                                     component="engine::SpriteRenderer").build())
    still = f"{FOLDER}/anim/{key}_still.clip.json"
    pack.clip(still, doc.Clip(0.5, loop=True).curve("color.a", [(0, 0), (0.5, 0)], path="Happy",
                                                     component="engine::SpriteRenderer").build())
    face = doc.Controller("Still").parameter("Smile", "trigger")
    face.state("Still", still)
    face.state("Smile", smile)
    face.any_transition("Smile", [("Smile",)], can_transition_to_self=False)
    face_address = f"{FOLDER}/anim/{key}_face.controller.json"
    pack.controller(face_address, face.build())

    root = doc.GameObject(f"Patient_{title}")
    body = root.child("Body")
    body.add("engine::SpriteRenderer", m_sprite=doc.asset(open_png), m_sortingOrder=ORDER_BODY)
    closed = body.child("Closed")
    closed.add("engine::SpriteRenderer", m_sprite=doc.asset(closed_png), m_color="#FFFFFF00",
               m_sortingOrder=ORDER_BODY + 1)
    happy = body.child("Happy")
    happy.add("engine::SpriteRenderer", m_sprite=doc.asset(happy_png), m_color="#FFFFFF00",
              m_sortingOrder=ORDER_BODY + 2)
    blink_anim = body.add("engine::Animation", m_clip=doc.asset(blink), m_playAutomatically=False)
    face_anim = body.add("engine::Animator", m_controller=doc.asset(face_address))
    animator = root.add("engine::Animator", m_controller=doc.asset(f"{FOLDER}/anim/patient.controller.json"))

    head = head_point(picture)
    mouth_at = (head[0], head[1] - 0.3)
    points = body_points(picture, 22, 86, seed=index * 7 + 1, avoid=[mouth_at, (mouth_at[0], mouth_at[1] + 0.5)])
    rnd = random.Random(index)
    slots = []
    k = 0
    for kind, count in SLOT_COUNTS:
        for n in range(count):
            at = points[k % len(points)]
            k += 1
            name = f"{kind.title()}_{n}"
            if kind == "DIRT":
                stages = [{"spriteOptions": [doc.asset(s[f"bubbles_{j}"]) for j in range(3)]},
                          {"spriteOptions": [doc.asset(s[f"drops_{j}"]) for j in range(3)]}]
                slots.append(slot_object(name, "DIRT", s["dirt_0"], at, 0.9, m_randomRotation=True,
                                         m_injuryStartStage=[doc.asset(s[f"dirt_{j}"]) for j in range(3)],
                                         m_healSpriteStageList=stages, m_healRate=0.04,
                                         m_interactionSFX="SFX_CLINIC_BUBBLE", m_completionSFX="SFX_CLINIC_TOWEL_WIPE",
                                         m_failedSFX="MATCH_NEGATIVE", m_injuryOffset=(0.9, 0.9)))
            elif kind == "CUT":
                slots.append(slot_object(name, "CUT", s["cut"], at, 0.9, m_randomRotation=True,
                                         m_interactionSFX="SFX_CLINIC_BANDAGE", m_failedSFX="MATCH_NEGATIVE",
                                         m_completionSFX="MATCH_POSITIVE", m_injuryOffset=(0.9, 0.9)))
            elif kind == "FEVER":
                slot = slot_object(name, "FEVER", s["fever"], at, 1.0, m_interactionSFX="SFX_CLINIC_ICEPACK_INTERACT",
                                   m_failedSFX="MATCH_NEGATIVE", m_completionSFX="MATCH_POSITIVE", m_healRate=0.03,
                                   m_injuryOffset=(1.0, 0.9))
                slot.add("Pemlo::AnimalVet::AnimalVetInjuryEffects", m_effectType="LERP", m_newScaleFactor=1.25,
                         m_smoothScalingRate=0.04, m_delayBetweenScales=0.3)
                slots.append(slot)
            elif kind == "SPLINTER":
                slots.append(slot_object(name, "SPLINTER", s["splinter"], at, 0.8, m_randomRotation=True,
                                         m_interactionSFX="SFX_CLINIC_SPLINTER_PICKUP",
                                         m_failedSFX="SFX_CLINIC_SPLINTER_RELEASE", m_completionSFX="MATCH_POSITIVE",
                                         m_injuryOffset=(0.9, 0.9)))
            elif kind == "TRAP":
                slot = slot_object(name, "TRAP", s["wound"], at, 1.3, m_interactionType="TAP",
                                   m_interactionSFX="SFX_CLINIC_TRAP1", m_failedSFX="SFX_CLINIC_TRAP3",
                                   m_completionSFX="SFX_CLINIC_TRAP_DISARM", m_trapShakeIntensity=0.08,
                                   m_injuryOffset=(1.2, 1.0))
                trap = slot.child("Trap", position=(0, 0, -0.01))
                top = trap.child("JawTop", position=(0, 0.3, 0))
                top.add("engine::SpriteRenderer", m_sprite=doc.asset(s["jaw_top"]), m_sortingOrder=ORDER_SLOT + 1)
                bottom = trap.child("JawBottom", position=(0, -0.3, 0))
                bottom.add("engine::SpriteRenderer", m_sprite=doc.asset(s["jaw_bottom"]), m_sortingOrder=ORDER_SLOT + 1)
                opening = f"{FOLDER}/anim/trap_open_{key}.clip.json"
                pack.clip(opening, doc.Clip(1.0).curve("localPosition.y", [(0, 0.3), (1, 0.75)], path="JawTop")
                          .curve("localPosition.y", [(0, -0.3), (1, -0.75)], path="JawBottom")
                          .curve("localEulerAngles.z", [(0, 0), (1, 18)], path="JawTop")
                          .curve("localEulerAngles.z", [(0, 0), (1, -18)], path="JawBottom").build())
                anim = trap.add("engine::Animation", m_clip=doc.asset(opening), m_playAutomatically=False)
                slot.components[-1].set(m_trapAnimation=doc.ref(anim))
                slots.append(slot)
            elif kind == "TRANQ":
                slot = slot_object(name, "TRANQ", s["tranq"], at, 0.7, m_otherActionRequired=True,
                                   m_interactionSFX="SFX_CLINIC_INJECTION", m_failedSFX="MATCH_NEGATIVE",
                                   m_completionSFX="MATCH_POSITIVE", m_healRate=0.03, m_injuryOffset=(1.0, 1.0))
                tranq = slot.components[-1]
                d = slot.child("Dart", position=(0.55, 0.55, -0.02))
                d.add("engine::SpriteRenderer", m_sprite=doc.asset(s["tool_dart"]), m_sortingOrder=ORDER_SLOT + 1)
                d.add("engine::BoxCollider2D", m_size=(0.9, 0.9), m_isTrigger=True)
                d.add("Pemlo::AnimalVet::AnimalVetInjurySlot", m_injuryType="DART", m_interactionType="DRAG",
                      m_interactionSFX="SFX_CLINIC_SPLINTER_PICKUP", m_failedSFX="MATCH_NEGATIVE",
                      m_completionSFX="MATCH_POSITIVE", m_healCompleteEvent=[doc.call(tranq, "ClearActionRequired")],
                      m_externalEffectList=[doc.ref(d)], m_showOnStart=True, m_injuryOffset=(0.9, 0.9))
                slots.append(slot)
            elif kind == "INTERNAL":
                slots.append(slot_object(name, "INTERNAL", s["internal"], at, 1.1,
                                         m_miniGamePrefab=doc.asset(f"{FOLDER}/templates/CloseUp_XRay.json"),
                                         m_miniGameTools=doc.asset(f"{FOLDER}/templates/CloseUp_XRayTools.json"),
                                         m_interactionSFX="SFX_CLINIC_XRAY_DROP", m_injuryOffset=(1.1, 1.0)))
    slots.append(slot_object("Mouth_0", "MOUTH", s["mouth"], mouth_at, 1.1,
                             m_miniGamePrefab=doc.asset(f"{FOLDER}/templates/CloseUp_Mouth.json"),
                             m_miniGameTools=doc.asset(f"{FOLDER}/templates/CloseUp_MouthTools.json"),
                             m_interactionSFX="SFX_CLINIC_BRUSHTEETH", m_injuryOffset=(1.2, 0.9)))
    root.adopt(*slots)
    root.add("Pemlo::AnimalVet::AnimalVetInjurySpawner", m_eyeBlinkAnimation=doc.ref(blink_anim),
             m_animalAnimator=doc.ref(animator), m_faceAnimator=doc.ref(face_anim), m_minAnimationDelay=2,
             m_maxAnimationDelay=5)
    address = f"{FOLDER}/templates/Patient_{title}.json"
    pack.template(address, doc.template(root))
    return address


def backgrounds(pack, title, habitat, seed):
    out = []
    for tag, (w, h) in (("16", (1920, 1080)), ("4", (1440, 1080))):
        png = f"{FOLDER}/sprites/bg_{title.lower()}_{tag}.png"
        pack.png(png, patient_background(habitat, w, h, seed))
        bg = doc.GameObject(f"Background_{title}_{tag}", position=(0, 0, 5))
        bg.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=-5)
        address = f"{FOLDER}/templates/Background_{title}_{tag}.json"
        pack.template(address, doc.template(bg))
        out.append(address)
    return out


def tool_template(pack, s, kind, picture, size=1.3, **fields):
    tool = doc.GameObject(f"Tool_{kind}")
    tool.add("engine::SpriteRenderer", m_sprite=doc.asset(picture), m_sortingOrder=fields.pop("order", ORDER_TOOL))
    tool.add("engine::BoxCollider2D", m_size=(size * 0.6, size * 0.6), m_isTrigger=True)
    tool.add("Pemlo::AnimalVet::AnimalVetToolKey", m_toolType=kind, **fields)
    return tool


def bar_tools(pack, s):
    sounds = {"SOAP": ("SFX_CLINIC_TOWEL_PICKUP", None), "HOSE": ("BUTTON_POP_OPEN", "SFX_CLINIC_HOSE_LOOP"),
              "CLOTH": ("SFX_CLINIC_TOWEL_PICKUP", None), "BANDAGE": ("BUTTON_POP_OPEN", None),
              "ICE": ("SFX_CLINIC_ICEPACK_PICKUP", None), "TWEEZER": ("BUTTON_POP_OPEN", None),
              "BRUSH": ("BUTTON_POP_OPEN", None), "XRAY": ("SFX_CLINIC_XRAY_PICKUP", None),
              "WRAP": ("BUTTON_POP_OPEN", None), "ANTIDOTE": ("BUTTON_POP_OPEN", None)}
    data = []
    for kind in BAR_TOOLS:
        pickup, loop = sounds[kind]
        fields = dict(m_UseToolPickupSFX=True, m_pickupSFX=pickup,
                      m_dropSFX="SFX_CLINIC_ICEPACK_DROP" if kind == "ICE" else "BUTTON_POP_CLOSE")
        if loop:
            fields.update(m_loopOnSpawned=True, m_loopSFX=loop)
        if kind == "WRAP":
            fields.update(m_UseToolSFX=True, m_interactionSFX="SFX_CLINIC_ROLLERBANDAGE")
        tool = tool_template(pack, s, kind, s[f"tool_{kind.lower()}"], **fields)
        address = f"{FOLDER}/templates/Tool_{kind}.json"
        pack.template(address, doc.template(tool))
        data.append({"toolType": kind, "toolPrefab": doc.asset(address)})
    return data


def closeups(pack, s):
    """The mouth: eight teeth of which 6 or 7 show, yellow ones to brush and cavities to drill.
    The X-ray: three bone gaps, filled by the bone piece of the same colour; the pieces stand in
    a random order."""
    scale = 1.0  # authored for the full view; the close-up screen shows it at half size
    mouth = doc.GameObject("CloseUp_Mouth")
    bg = mouth.child("Picture", position=(0, 0, 0.1))
    bg.add("engine::SpriteRenderer", m_sprite=doc.asset(f"{FOLDER}/sprites/mouth_closeup.png"),
           m_sortingOrder=ORDER_CLOSEUP)
    teeth = []
    for i in range(8):
        x = -5.6 + 1.6 * i
        y = 2.2 if i % 2 == 0 else -2.2
        cavity = i in (1, 4, 6)
        tooth = doc.GameObject(f"Tooth_{i}", position=(x, y, 0), scale=(1.5, 1.5, 1))
        tooth.add("engine::SpriteRenderer",
                  m_sprite=doc.asset(s["tooth_cavity"] if cavity else s["tooth_yellow"]),
                  m_sortingOrder=ORDER_CLOSEUP + 1)
        tooth.add("engine::BoxCollider2D", m_size=(1.2, 1.4), m_isTrigger=True)
        if cavity:
            tooth.add("Pemlo::AnimalVet::AnimalVetInjurySlot", m_injuryType="CAVITY", m_healRate=0.02,
                      m_interactionSFX="SFX_CLINIC_DENTALDRILL_LOOP", m_completionSFX="SFX_CLINIC_DENTALDRILL_END")
        else:
            tooth.add("Pemlo::AnimalVet::AnimalVetInjurySlot", m_injuryType="YELLOWTEETH", m_healRate=0.05,
                      m_interactionSFX="SFX_CLINIC_BRUSHTEETH")
        teeth.append(tooth)
    mouth.adopt(*teeth)
    mouth.add("Pemlo::AnimalVet::AnimalVetPuzzleSorting", m_useAsSpawner=False,
              m_puzzlePrefabSlots=[doc.ref(t) for t in teeth], m_minSpawnCount=6, m_maxSpawnCount=8)
    pack.template(f"{FOLDER}/templates/CloseUp_Mouth.json", doc.template(mouth))

    mouth_tools = doc.GameObject("CloseUp_MouthTools")
    for kind, x in (("TOOTHBRUSH", -2.5), ("DENTALDRILL", 2.5)):
        holder = mouth_tools.child(f"Holder_{kind}", position=(x, -4.3, 0))
        holder.adopt(tool_template(pack, s, kind, s[f"tool_{kind.lower()}"], size=2.4, order=ORDER_CLOSEUP + 3))
    pack.template(f"{FOLDER}/templates/CloseUp_MouthTools.json", doc.template(mouth_tools))

    xray = doc.GameObject("CloseUp_XRay")
    bg = xray.child("Picture", position=(0, 0, 0.1))
    bg.add("engine::SpriteRenderer", m_sprite=doc.asset(f"{FOLDER}/sprites/xray_closeup.png"),
           m_sortingOrder=ORDER_CLOSEUP)
    for i in range(3):
        hole = xray.child(f"BoneSlot_{i}", position=(-4.5 + 4.5 * i, 1.2, 0), scale=(1.2, 1.2, 1))
        hole.add("engine::SpriteRenderer", m_sprite=doc.asset(s[f"bone_hole_{i}"]), m_sortingOrder=ORDER_CLOSEUP + 1)
        hole.add("engine::BoxCollider2D", m_size=(1.4, 1.0), m_isTrigger=True)
        hole.add("Pemlo::AnimalVet::AnimalVetInjurySlot", m_injuryType="BONESLOT", index=i,
                 m_interactionSFX="SFX_CLINIC_MINIGAME_SLOTIN")
    pack.template(f"{FOLDER}/templates/CloseUp_XRay.json", doc.template(xray))

    pieces = []
    for i in range(3):
        piece = doc.GameObject(f"BonePiece_{i}", scale=(1.2, 1.2, 1))
        piece.add("engine::SpriteRenderer", m_sprite=doc.asset(s[f"bone_piece_{i}"]),
                  m_sortingOrder=ORDER_CLOSEUP + 3)
        piece.add("engine::BoxCollider2D", m_size=(1.2, 0.8), m_isTrigger=True)
        piece.add("Pemlo::AnimalVet::AnimalVetToolKey", m_toolType="BONEPIECE", index=i)
        address = f"{FOLDER}/templates/BonePiece_{i}.json"
        pack.template(address, doc.template(piece))
        pieces.append(address)
    xray_tools = doc.GameObject("CloseUp_XRayTools")
    holders = [xray_tools.child(f"Holder_{i}", position=(-4.5 + 4.5 * i, -3.4, 0)) for i in range(3)]
    xray_tools.add("Pemlo::AnimalVet::AnimalVetPuzzleSorting", m_useAsSpawner=True,
                   m_puzzlePrefabSlots=[doc.ref(h) for h in holders],
                   m_puzzlePrefabs=[doc.asset(a) for a in pieces])
    pack.template(f"{FOLDER}/templates/CloseUp_XRayTools.json", doc.template(xray_tools))
    del scale


def selection_page(pack):
    """One page of the selection: three patient cards in a row."""
    page = kit.ui("SelectionPage", kit.centred(0, 0, 1500, 380))
    page.add("engine::GridLayoutGroup", m_cellSize=(400, 360), m_spacing=(80, 0), m_constraint="FixedColumnCount",
             m_constraintCount=3, m_childAlignment="MiddleCenter")
    for n in range(3):
        card = page.child(f"Slot_{n}", layer="UI", rect=kit.centred(0, 0, 400, 360))
        frame = card.add("engine::Image", m_sprite=doc.asset(f"{FOLDER}/sprites/card.png"))
        button = card.add("engine::Button", m_targetGraphic=doc.ref(frame))
        pic = card.child("Picture", layer="UI", rect=kit.centred(0, 30, 280, 280))
        picture = pic.add("engine::Image", m_preserveAspect=True, m_raycastTarget=False)
        name = card.child("Name", layer="UI", rect=kit.centred(0, -145, 380, 70))
        name.add("engine::Text", m_text="", m_fontSize=40, m_color="#3B2F2FFF", m_alignment="MiddleCenter",
                 m_raycastTarget=False, m_bestFit=True, m_minSize=20, m_maxSize=40)
        localize = name.add("engine::LocalizedText")
        card.add("Pemlo::AnimalVet::AnimalVetCharacterSelect", m_localize=doc.ref(localize),
                 m_button=doc.ref(button), m_picture=doc.ref(picture))
    address = f"{FOLDER}/templates/SelectionPage.json"
    pack.template(address, doc.template(page))
    return address


def build(pack):
    s = sprites(pack)
    controllers(pack)
    closeups(pack, s)
    entries = []
    for i, (title, key, habitat) in enumerate(PATIENTS):
        template = patient(pack, s, title, key, i)
        wide, narrow = backgrounds(pack, title, habitat, seed=i + 3)
        entries.append({"Title": title, "AnimalPrefab": doc.content(template), "Background16Prefab": doc.content(wide),
                        "Background4Prefab": doc.content(narrow),
                        "Thumbnail": doc.asset(f"{FOLDER}/sprites/card_{key}.png")})
        pack.png(f"{FOLDER}/sprites/card_{key}.png", art.sticker(key, 280))
    tool_data = bar_tools(pack, s)
    page = selection_page(pack)

    camera = kit.camera("#CDEFE4")
    room = doc.GameObject("Room", position=(0, 0, 8))
    room.add("engine::SpriteRenderer", m_sprite=doc.asset(s["room"]), m_sortingOrder=-10)
    bg_slot = doc.GameObject("CharacterBGSlot")
    character_slot = doc.GameObject("CharacterSlot", position=TABLE)
    tool_container = doc.GameObject("ToolContainer")

    bar = doc.GameObject("ToolBar")
    content = bar.child("Content", active=False)
    page0 = content.child("Page_0")
    for n, kind in enumerate(BAR_TOOLS):
        x, y = BAR_X[n // 5], BAR_Y[n % 5]
        button = page0.child(f"ToolButton_{kind}", position=(x, y, 0))
        button.add("engine::SpriteRenderer", m_sprite=doc.asset(s[f"tool_{kind.lower()}"]), m_sortingOrder=ORDER_BAR)
        button.add("engine::BoxCollider2D", m_size=(1.6, 1.6), m_isTrigger=True)
        button.add("Pemlo::AnimalVet::AnimalVetUISpawner", m_toolType=kind)
    tray = doc.GameObject("ToolTray", position=(7.3, 0.1, 1))
    tray_png = f"{FOLDER}/sprites/tool_tray.png"
    pack.png(tray_png, art.panel(400, 1000, palette.WHITE))
    tray.add("engine::SpriteRenderer", m_sprite=doc.asset(tray_png), m_sortingOrder=ORDER_BAR - 1)
    content.adopt(tray)

    trash = doc.GameObject("Trash", position=TRASH_AT)
    trash.add("engine::SpriteRenderer", m_sprite=doc.asset(s["trash"]), m_sortingOrder=ORDER_BAR)
    trash.add("engine::BoxCollider2D", m_size=(1.5, 1.5), m_isTrigger=True)
    trash_animator = trash.add("engine::Animator", m_controller=doc.asset(f"{FOLDER}/anim/trash.controller.json"))
    trash_component = trash.add("Pemlo::AnimalVet::AnimalVetTrash", m_animator=doc.ref(trash_animator))

    screen = doc.GameObject("MiniGameScreen", active=False, position=(0, 0, -1))
    template_slot = screen.child("TemplateSlot")
    tools_slot = screen.child("ToolsSlot", position=(0, 0, -0.2))
    confetti_png = f"{FOLDER}/sprites/confetti.png"
    pack.png(confetti_png, art.confetti(48, palette.YELLOW, "star"), kind="texture")
    confetti = screen.child("Confetti", position=(0, -3, -0.5))
    particles = confetti.add("engine::ParticleSystem", m_duration=1.0, m_looping=False, m_playOnAwake=False,
                             m_startLifetime=1.4, m_startSpeed=7.0, m_startSize=0.6, m_startColor="#FFFFFFFF",
                             m_gravityModifier=0.6, m_simulationSpace="World", m_maxParticles=80, m_rateOverTime=0,
                             m_bursts=[{"time": 0, "count": 50}], m_shape="Circle", m_shapeRadius=1.0,
                             m_texture=doc.asset(confetti_png))

    guide = doc.GameObject("GuidePopup", position=(0, 0, -3))
    body = guide.child("Body", active=False)
    bubble = body.child("Bubble", scale=(1.2, 1.2, 1))
    bubble.add("engine::SpriteRenderer", m_sprite=doc.asset(s["guide_bubble"]), m_sortingOrder=ORDER_GUIDE)
    arrow = body.child("Arrow")
    arrow_picture = arrow.child("Picture", position=(-0.85, 0, 0))
    arrow_picture.add("engine::SpriteRenderer", m_sprite=doc.asset(s["guide_arrow"]), m_sortingOrder=ORDER_GUIDE - 1)
    icon = body.child("Icon", scale=(0.9, 0.9, 1))
    icon_renderer = icon.add("engine::SpriteRenderer", m_sortingOrder=ORDER_GUIDE + 1)
    instruction = body.child("Instruction", active=False)
    instruction.add("engine::SpriteRenderer", m_sprite=doc.asset(s["guide_question"]), m_sortingOrder=ORDER_GUIDE + 1)
    popup = guide.add("Pemlo::AnimalVet::AnimalVetGuidePopup", m_body=doc.ref(body), m_arrow=doc.ref(arrow),
                      m_spriteIcon=doc.ref(icon_renderer), m_instructionIcon=doc.ref(instruction))

    victory_at = doc.GameObject("WinAnimSpawnPosition")
    cover = kit.white_cover(pack, FOLDER, fade=True)

    canvas = kit.canvas()
    canvas.components[0].set(m_sortingOrder=25)
    kit.return_button(pack, FOLDER, canvas)
    selection = canvas.child("LevelSelection", layer="UI", rect=kit.full())
    shade_png = f"{FOLDER}/sprites/selection_shade.png"
    pack.png(shade_png, Image.new("RGBA", (16, 16), (255, 255, 255, 110)))
    selection.add("engine::Image", m_sprite=doc.asset(shade_png), m_raycastTarget=False)
    title = selection.child("Title", layer="UI", rect=kit.centred(0, 430, 1200, 120))
    title.add("engine::Text", m_text="", m_fontSize=72, m_color="#3B2F2FFF", m_alignment="MiddleCenter",
              m_raycastTarget=False)
    title.add("engine::LocalizedText", m_term="AnimalClinic/ChooseAnimal")
    group = selection.child("Pages", layer="UI", rect=kit.centred(0, -60, 1600, 820))
    group.add("engine::VerticalLayoutGroup", m_spacing=40, m_childAlignment="MiddleCenter", m_childControlWidth=False,
              m_childControlHeight=False, m_childForceExpandWidth=False, m_childForceExpandHeight=False)
    to_selection = kit.return_button(pack, FOLDER, canvas, name="ButtonToSelection", y=-340, symbol="home",
                                     colour=palette.TEAL, component=None)
    to_selection.active = False
    mini_ui = canvas.child("MiniGameUI", layer="UI", active=False, rect=kit.full())
    back_png = f"{FOLDER}/sprites/button_closeup_back.png"
    pack.png(back_png, art.round_button(160, "back", palette.PURPLE))
    closeup_back = mini_ui.child("ButtonReturnToGame", layer="UI",
                                 rect=dict(anchorMin=(1, 1), anchorMax=(1, 1), anchoredPosition=(-130, -130),
                                           sizeDelta=(180, 180)))
    closeup_back.add("engine::Image", m_sprite=doc.asset(back_png), m_preserveAspect=True)

    managers = doc.GameObject("AnimalVetGameManager")
    sprite_asset = f"{FOLDER}/data/SO_ToolSprites.json"
    # The dart is pulled by hand: its hint shows the dart itself.
    refs = [{"ToolType": kind, "InjuryType": injury,
             "ToolSprite": doc.asset(s["tool_dart" if kind == "PLIERS" else f"tool_{kind.lower()}"])}
            for kind, injury in (("SOAP", "DIRT"), ("HOSE", "SOAPBUBBLE"), ("CLOTH", "WET"), ("BANDAGE", "CUT"),
                                 ("ICE", "FEVER"), ("TWEEZER", "SPLINTER"), ("BRUSH", "MOUTH"), ("XRAY", "INTERNAL"),
                                 ("WRAP", "WOUND"), ("PLIERS", "DART"), ("ANTIDOTE", "TRANQ"))]
    pack.data(sprite_asset, doc.data_asset("Pemlo::AnimalVet::SO_ToolSprites", "SO_ToolSprites",
                                           m_toolSpriteRefList=refs))
    mini = screen.add("Pemlo::AnimalVet::AnimalVetMiniGameManager", m_templateSlot=doc.ref(template_slot),
                      m_toolsSlot=doc.ref(tools_slot), m_returnToGame=doc.ref(closeup_back),
                      m_completeSFX="SFX_CLINIC_MINIGAME_COMPLETE", m_ConfettiParticles=[doc.ref(particles)])
    closeup_back.add("engine::Button", m_onClick=[doc.call(mini, "ReturnToMainGame")])
    cover_animator = cover.components[-1]
    manager = managers.add("Pemlo::AnimalVet::AnimalVetGameManager", m_characterPrefabReferenceList=entries,
                           m_maxSlotPerPage=3, m_levelSelectPrefab=doc.asset(page), m_levelSelectGroup=doc.ref(group),
                           m_levelSelection=doc.ref(selection), m_CharacterSlot=doc.ref(character_slot),
                           m_CharacterBGSlot=doc.ref(bg_slot), m_returnToSelectionButton=doc.ref(to_selection),
                           m_whiteLoadingScreen=doc.ref(cover_animator), m_miniGameScreen=doc.ref(mini),
                           m_miniGameUI=doc.ref(mini_ui), m_trashcan=doc.ref(trash_component),
                           m_toolDataList=tool_data, m_toolUIGroup=doc.ref(bar), m_toolContainer=doc.ref(tool_container),
                           m_winAnimSpawnPosition=doc.ref(victory_at), m_popupGuide=doc.ref(popup),
                           m_toolSpriteReferenceSO=doc.asset(sprite_asset), m_mainCamera=doc.ref(camera.components[0]))
    to_selection.add("engine::Button", m_onClick=[doc.call(manager, "ReturnToSelection")])
    clicks = managers.add("Pemlo::AnimalVet::AnimalVetClickManager", m_mainCamera=doc.ref(camera.components[0]),
                          m_scrollSnap=doc.ref(content), m_trashCan=doc.ref(trash_component))
    del clicks
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), room, bg_slot, character_slot, tool_container, bar, trash,
                                screen, guide, victory_at, cover, canvas, managers), "Scene_AnimalClinic")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
