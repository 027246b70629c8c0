"""The dress-up game's pack (label "Dressup"): six animal children, each with its body, its two rooms
(16:9 and 4:3) and four pieces in each of the six clothing categories (worn, dragged and hanger
pictures), hanger shadows, the hangers and the basket, the paged character selection and the room's
controls."""

from PIL import Image, ImageChops, ImageFilter

from pemlo_content import art, packing, palette
from pemlo_content import documents as doc
from pemlo_content.draw import Canvas, union

from packs import _puzzles as kit

LABEL = "Dressup"
FOLDER = "dressup"
SCENE = f"{FOLDER}/scenes/Scene_DressUp.json"
SLOT_LAYER = 9  # "Interactable": the character's slots and the basket
CATEGORIES = ("HAT", "SHIRT", "SHOES", "EYEWEAR", "PANTS", "PACKS")
LIST_FIELD = {"HAT": "hats", "SHIRT": "shirts", "SHOES": "shoes", "EYEWEAR": "eyes", "PANTS": "pants",
              "PACKS": "packs"}
# (name, fur, belly/snout, ear kind, worn by default)
CHARACTERS = (
    ("Kitty", palette.ORANGE, palette.CREAM, "cat", ("SHIRT", "PANTS", "SHOES")),
    ("Bruno", palette.BROWN, palette.rgb("#f1d2a8"), "bear", ("SHIRT", "PANTS", "SHOES", "HAT")),
    ("Bunny", palette.rgb("#e9e4f2"), palette.PINK, "rabbit", ("SHIRT", "PANTS")),
    ("Foxy", palette.rgb("#ff7a3d"), palette.WHITE, "fox", ("SHIRT", "PANTS", "SHOES", "EYEWEAR")),
    ("Pandy", palette.WHITE, palette.rgb("#3b3550"), "panda", ("SHIRT", "PANTS", "SHOES")),
    ("Froggy", palette.LIME, palette.rgb("#f3f7c8"), "frog", ("SHIRT", "PANTS", "PACKS")),
)
# Four pieces per category: (kind, material).
PIECES = {
    "HAT": (("cap", "FABRIC"), ("tophat", "FABRIC"), ("crown", "METAL"), ("helmet", "HELMET")),
    "SHIRT": (("tee", "FABRIC"), ("stripes", "FABRIC"), ("dress", "FABRIC"), ("armour", "METAL")),
    "SHOES": (("sneakers", "FABRIC"), ("boots", "FABRIC"), ("slippers", "FABRIC"), ("skates", "METAL")),
    "EYEWEAR": (("round", "METAL"), ("sun", "METAL"), ("stars", "FABRIC"), ("goggles", "HELMET")),
    "PANTS": (("shorts", "FABRIC"), ("trousers", "FABRIC"), ("skirt", "FABRIC"), ("dots", "FABRIC")),
    "PACKS": (("backpack", "FABRIC"), ("wings", "FABRIC"), ("jetpack", "METAL"), ("drone", "DRONE")),
}
# The body picture is 420 x 640 pixels around the character's origin; each slot's pictures are
# drawn around the slot's point (body pixels, y down) at their canvas size.
BODY_W, BODY_H = 420, 640
SLOTS = {"HAT": ((210, 50), (300, 190), 9), "EYEWEAR": ((210, 150), (280, 100), 8),
         "SHIRT": ((210, 335), (320, 230), 6), "PANTS": ((210, 488), (220, 170), 5),
         "SHOES": ((210, 578), (240, 80), 7), "PACKS": ((210, 320), (420, 320), 1)}
HANGER = 240  # hanger pictures are square
HANGER_SCALE = 0.8
CHARACTER_POS = (0, -0.5, 0)
# Hanger points and the basket per room, in world units.
ROOM_16 = {"HAT": (-7.5, 2.0), "EYEWEAR": (-5.0, 2.0), "SHIRT": (-7.5, -1.4), "PANTS": (-5.0, -1.4),
           "SHOES": (5.0, 2.0), "PACKS": (7.5, 2.0), "BASKET": (6.3, -2.6)}
# On 4:3 the hangers grow by 4/3: one column a side, clear of the corner buttons.
ROOM_4 = {"HAT": (-5.5, 2.0), "EYEWEAR": (-5.5, -0.65), "SHIRT": (-5.5, -3.3), "PANTS": (5.5, 2.0),
          "SHOES": (5.5, -0.65), "PACKS": (5.5, -3.3), "BASKET": (-3.0, -4.2)}
MATERIAL_SOUNDS = (
    ("NONE", "SFX_DRESSUP_CLOTH_PICKUP", "SFX_DRESSUP_CLOTH_EQUIP", "SFX_DRESSUP_CLOTH_DISCARD"),
    ("FABRIC", "SFX_DRESSUP_CLOTH_PICKUP", "SFX_DRESSUP_CLOTH_EQUIP", "SFX_DRESSUP_CLOTH_DISCARD"),
    ("METAL", "SFX_DRESSUP_ACCESSORY_PICKUP", "SFX_DRESSUP_ACCESSORY_EQUIP_DISCARD",
     "SFX_DRESSUP_ACCESSORY_EQUIP_DISCARD"),
    ("HELMET", "SFX_DRESSUP_HELMET_PICKUP", "SFX_DRESSUP_HELMET_EQUIP_DISCARD", "SFX_DRESSUP_HELMET_EQUIP_DISCARD"),
    ("DRONE", "SFX_DRESSUP_DRONE_PICKUP", "SFX_DRESSUP_DRONE_EQUIP", "SFX_DRESSUP_DRONE_DISCARD"),
)
O = palette.OUTLINE


# ----- the characters

def body_picture(fur, belly, ears):
    c = Canvas(BODY_W, BODY_H)
    dark = palette.darken(fur, 0.25)
    inner = palette.PINK if ears in ("cat", "rabbit", "fox") else palette.lighten(belly, 0.1)
    ear_fur = palette.rgb("#3b3550") if ears == "panda" else fur
    if ears == "rabbit":
        for x in (160, 260):
            c.paint(c.ellipse(x, 50, 28, 70), ear_fur, line=4)
            c.fill(c.ellipse(x, 55, 14, 52), inner)
    elif ears in ("cat", "fox"):
        for x, s in ((135, -1), (285, 1)):
            c.paint(c.polygon([(x - 40 * s, 120), (x + 5 * s, 20), (x + 45 * s, 95)]), ear_fur, line=4)
            c.fill(c.polygon([(x - 22 * s, 108), (x + 4 * s, 48), (x + 28 * s, 98)]), inner)
    elif ears == "frog":
        for x in (155, 265):
            c.paint(c.circle(x, 70, 42), fur, line=4)
    else:
        for x in (128, 292):
            c.paint(c.circle(x, 75, 36), ear_fur, line=4)
            c.fill(c.circle(x, 75, 18), inner)
    # Legs, then arms behind the torso, then the torso and the head.
    for x in (150, 222):
        c.paint(c.rect(x, 420, x + 50, 570, radius=20), fur, line=4)
        c.paint(c.ellipse(x + 22, 578, 40, 22), dark, line=4)
    for sx, ex in ((140, 86), (280, 334)):
        c.paint(c.stroke([(sx, 280), (ex, 400)], 42), fur, line=4)
        c.paint(c.circle(ex, 404, 25), fur, line=4)
    c.paint(c.rect(122, 250, 298, 440, radius=48), fur, line=4)
    c.fill(c.ellipse(210, 355, 62, 70), belly, alpha=230)
    c.paint(c.circle(210, 150, 108), fur, line=4, gloss=0.2)
    if ears == "panda":
        for x in (168, 252):
            c.fill(c.ellipse(x, 152, 30, 24), palette.rgb("#3b3550"))
    c.fill(c.ellipse(210, 196, 46, 32), belly)
    for x in (168, 252):
        c.fill(c.circle(x, 146, 14), palette.WHITE if ears == "panda" else O)
        c.fill(c.circle(x, 146, 10), O)
        c.fill(c.circle(x + 4, 141, 4), palette.WHITE)
    c.fill(c.ellipse(210, 182, 13, 9), O)
    c.paint(c.arc_stroke(210, 198, 22, 14, 20, 160, 5), O, outline=None, line=0)
    for x in (150, 270):
        c.fill(c.ellipse(x, 190, 16, 10), palette.BLUSH, alpha=150)
    return c.finish()


def portrait(fur, belly, ears, colour, size=300):
    """The selection button: the character's head on a round card."""
    body = body_picture(fur, belly, ears).crop((60, 0, 360, 300))
    c = Canvas(size, size)
    c.paint(c.circle(size / 2, size / 2, size / 2 - 8), colour, line=6, shade=0.15)
    c.paint(c.circle(size / 2, size / 2, size / 2 - 26), palette.CREAM, line=3, shade=0.05)
    picture = c.finish()
    head = body.resize((int(size * 0.8), int(size * 0.8)))
    picture.alpha_composite(head, (int(size * 0.1), int(size * 0.12)))
    return picture


# ----- the clothes (drawn in their slot's canvas, centred on the slot's point)

def _piece(category, kind, colour, accent):
    (px, py), (w, h), _ = SLOTS[category]
    c = Canvas(w, h)
    ox, oy = px - w / 2, py - h / 2  # body pixel of the canvas's corner
    with c.at(-ox, -oy):
        globals()["_" + category.lower()](c, kind, colour, accent)
    return c.finish()


def _hat(c, kind, colour, accent):
    if kind == "cap":
        c.paint(c.ellipse(210, 85, 108, 55), colour, line=4, gloss=0.25)
        c.paint(c.rect(100, 80, 320, 100, radius=10), colour, line=4)
        c.paint(c.ellipse(300, 96, 60, 14), palette.darken(colour, 0.2), line=4)
        c.fill(c.circle(210, 34, 10), accent)
    elif kind == "tophat":
        c.paint(c.ellipse(210, 110, 120, 22), O, line=3)
        c.paint(c.rect(150, -35, 270, 110, radius=8), palette.rgb("#3b3550"), line=4, gloss=0.15)
        c.paint(c.rect(150, 70, 270, 96), accent, line=3)
    elif kind == "crown":
        c.paint(c.polygon([(130, 110), (130, 30), (170, 70), (210, 10), (250, 70), (290, 30), (290, 110)]),
                palette.YELLOW, line=4, gloss=0.3)
        for x, col in ((170, palette.RED), (210, accent), (250, palette.BLUE)):
            c.paint(c.circle(x, 92, 11), col, line=3)
    else:  # helmet
        c.paint(c.ellipse(210, 100, 125, 90), colour, line=4, gloss=0.35)
        c.paint(c.rect(85, 100, 335, 125, radius=10), palette.darken(colour, 0.2), line=4)
        c.paint(c.rect(195, 10, 225, 100, radius=8), accent, line=3)


def _eyewear(c, kind, colour, accent):
    y = 148
    if kind == "round":
        for x in (168, 252):
            c.paint(c.circle(x, y, 30), palette.WHITE, outline=colour, line=7, shade=0, alpha=110)
        c.paint(c.stroke([(198, y), (222, y)], 6), colour, line=2)
    elif kind == "sun":
        for x in (168, 252):
            c.paint(c.rect(x - 36, y - 22, x + 36, y + 24, radius=14), O, outline=colour, line=6, gloss=0.4)
        c.paint(c.stroke([(204, y - 8), (216, y - 8)], 6), colour, line=2)
    elif kind == "stars":
        for x in (168, 252):
            c.paint(c.star(x, y, 42, 22), colour, line=4, gloss=0.3)
            c.fill(c.circle(x, y, 12), palette.WHITE, alpha=200)
    else:  # goggles
        c.paint(c.rect(100, y - 16, 320, y + 16, radius=10), palette.darken(colour, 0.2), line=4)
        for x in (168, 252):
            c.paint(c.circle(x, y, 34), palette.GREY, line=4)
            c.paint(c.circle(x, y, 24), palette.SKY, line=3, gloss=0.5)


def _torso(c, colour):
    return union(c.rect(118, 246, 302, 445, radius=46),
                   c.stroke([(140, 282), (110, 335)], 56), c.stroke([(280, 282), (310, 335)], 56))


def _shirt(c, kind, colour, accent):
    if kind == "dress":
        c.paint(union(c.polygon([(140, 250), (280, 250), (335, 460), (85, 460)]),
                        c.stroke([(140, 282), (110, 330)], 50), c.stroke([(280, 282), (310, 330)], 50)),
                colour, line=4, gloss=0.2)
        for x in (150, 210, 270):
            c.fill(c.circle(x, 400, 12), accent)
        return
    shape = _torso(c, colour)
    base = palette.GREY if kind == "armour" else colour
    c.paint(shape, base, line=4, gloss=0.3 if kind == "armour" else 0.15)
    if kind == "stripes":
        for y in (290, 340, 390):
            c.fill(c.rect(90, y, 330, y + 20), accent, clip=shape)
    elif kind == "armour":
        c.paint(c.rect(160, 280, 260, 400, radius=20), palette.lighten(palette.GREY, 0.3), line=3)
        c.paint(c.star(210, 340, 30, 15), accent, line=3)
    else:
        c.paint(c.circle(210, 350, 28), accent, line=3)
        c.paint(c.stroke([(175, 250), (210, 275), (245, 250)], 8), palette.darken(colour, 0.25), line=0, outline=None)


def _pants(c, kind, colour, accent):
    if kind == "skirt":
        c.paint(c.polygon([(140, 420), (280, 420), (315, 520), (105, 520)]), colour, line=4, gloss=0.2)
        c.paint(c.rect(140, 418, 280, 438, radius=6), accent, line=3)
        return
    bottom = 480 if kind == "shorts" else 565
    shape = union(c.rect(142, 410, 278, 460, radius=16), c.rect(142, 430, 206, bottom, radius=14),
                    c.rect(214, 430, 278, bottom, radius=14))
    c.paint(shape, colour, line=4, shade=0.18)
    if kind == "dots":
        for x, y in ((165, 450), (240, 470), (180, 520), (255, 540), (200, 430)):
            c.fill(c.circle(x, y, 10), accent, clip=shape)
    c.paint(c.rect(142, 408, 278, 424, radius=6), palette.darken(colour, 0.2), line=3)


def _shoes(c, kind, colour, accent):
    for x in (172, 244):
        if kind == "boots":
            c.paint(union(c.rect(x - 28, 530, x + 22, 590, radius=10), c.ellipse(x + 4, 588, 44, 20)),
                    colour, line=4)
        elif kind == "slippers":
            c.paint(c.ellipse(x, 582, 46, 22), colour, line=4)
            c.paint(c.circle(x + 8, 570, 14), palette.WHITE, line=3)
        else:
            c.paint(c.ellipse(x, 580, 46, 24), colour, line=4, gloss=0.25)
            c.paint(c.rect(x - 46, 588, x + 46, 600, radius=5), palette.WHITE if kind == "sneakers" else palette.GREY,
                    line=3)
            if kind == "skates":
                for dx in (-26, 26):
                    c.paint(c.circle(x + dx, 608, 9), accent, line=3)
            else:
                c.paint(c.stroke([(x - 10, 566), (x + 14, 572)], 5), accent, line=0, outline=None)


def _packs(c, kind, colour, accent):
    if kind == "wings":
        for s in (-1, 1):
            c.paint(c.blob([(210 + 60 * s, 300), (210 + 190 * s, 200), (210 + 200 * s, 330), (210 + 150 * s, 420),
                            (210 + 60 * s, 380)]), palette.lighten(colour, 0.35), line=4, gloss=0.3)
    elif kind == "jetpack":
        for x in (105, 315):
            c.paint(c.rect(x - 32, 250, x + 32, 420, radius=28), palette.GREY, line=4, gloss=0.35)
            c.paint(c.polygon([(x - 22, 420), (x + 22, 420), (x, 470)]), palette.ORANGE, line=3)
        c.paint(c.rect(130, 270, 290, 300, radius=10), accent, line=3)
    elif kind == "drone":
        c.paint(c.stroke([(210, 250), (210, 175)], 12), palette.GREY, line=3)
        c.paint(c.stroke([(80, 170), (340, 170)], 10), palette.GREY, line=3)
        for x in (80, 340):
            c.paint(c.ellipse(x, 166, 60, 12), colour, line=3, gloss=0.3)
        c.paint(c.rect(170, 185, 250, 225, radius=14), accent, line=3)
    else:  # backpack
        c.paint(c.rect(80, 270, 340, 440, radius=40), colour, line=4, shade=0.2)
        c.paint(c.rect(70, 330, 110, 420, radius=14), accent, line=3)
        c.paint(c.rect(310, 330, 350, 420, radius=14), accent, line=3)


def hover_picture(picture):
    """The worn picture with a white rim and a soft glow: what the finger carries."""
    alpha = picture.getchannel("A")
    rim = alpha.filter(ImageFilter.MaxFilter(9))
    glow = rim.filter(ImageFilter.GaussianBlur(6))
    out = Image.new("RGBA", picture.size, (255, 240, 150, 0))
    out.putalpha(glow.point(lambda v: v * 2 // 3))
    white = Image.new("RGBA", picture.size, (255, 255, 255, 0))
    white.putalpha(rim)
    out.alpha_composite(white)
    out.alpha_composite(picture)
    return out


def hanger_picture(picture, category):
    """The piece on a wooden hanger (or a peg for small things), fitted into the hanger square."""
    c = Canvas(HANGER, HANGER)
    wood = palette.TRUNK
    if category in ("SHIRT", "PANTS", "PACKS"):
        c.paint(c.arc_stroke(120, 30, 14, 14, 180, 360, 5), palette.GREY, outline=O, line=2)
        c.paint(c.stroke([(120, 32), (120, 44)], 6), palette.GREY, line=2)
        c.paint(c.stroke([(40, 70), (120, 44), (200, 70)], 12), wood, line=3)
    else:
        c.paint(c.circle(120, 30, 14), wood, line=3)
    out = c.finish()
    box = picture.getbbox() or (0, 0, picture.width, picture.height)
    piece = picture.crop(box)
    room = (HANGER - 30, HANGER - 80)
    k = min(room[0] / piece.width, room[1] / piece.height, 1.2)
    piece = piece.resize((max(1, int(piece.width * k)), max(1, int(piece.height * k))), Image.Resampling.LANCZOS)
    out.alpha_composite(piece, ((HANGER - piece.width) // 2, 62 + (room[1] - piece.height) // 2))
    return out


def shadow_picture(category):
    c = Canvas(HANGER, HANGER)
    c.fill(c.ellipse(HANGER / 2, HANGER - 22, HANGER * 0.36, 14), O, alpha=70)
    return c.finish()


# ----- the rooms

def room_picture(width, height, wall, seed):
    c = Canvas(width, height)
    c.gradient(c.rect(0, 0, width, height), palette.lighten(wall, 0.55), palette.lighten(wall, 0.3))
    for i in range(0, width, 120):
        c.fill(c.rect(i, 0, i + 50, height * 0.7), palette.lighten(wall, 0.65), alpha=90)
    c.gradient(c.rect(0, height * 0.7, width, height), palette.rgb("#e8b87a"), palette.rgb("#c98f54"))
    c.fill(c.rect(0, height * 0.7 - 8, width, height * 0.7 + 8), palette.TRUNK)
    # A window with sky.
    wx = width / 2
    c.paint(c.rect(wx - 180, 90, wx + 180, 330, radius=16), palette.SKY_BOTTOM, line=10, shade=0.05)
    c.fill(c.circle(wx + 90, 160, 40), palette.SUN)
    c.paint(c.stroke([(wx, 90), (wx, 330)], 10), palette.WHITE, line=3)
    return c.finish()


def lamp_picture():
    c = Canvas(160, 380)
    c.paint(c.rect(72, 90, 88, 350, radius=6), palette.GREY, line=3)
    c.paint(c.ellipse(80, 360, 60, 16), palette.darken(palette.GREY, 0.2), line=3)
    c.paint(c.polygon([(20, 110), (140, 110), (110, 20), (50, 20)]), palette.YELLOW, line=4, gloss=0.3)
    return c.finish()


def plant_picture():
    c = Canvas(200, 300)
    for dx, h in ((-40, 120), (0, 170), (40, 130)):
        c.paint(c.ellipse(100 + dx, 190 - h / 2, 26, h / 2), palette.GREEN, line=3, gloss=0.2)
    c.paint(c.polygon([(50, 190), (150, 190), (135, 290), (65, 290)]), palette.CORAL, line=4)
    return c.finish()


def basket_picture():
    c = Canvas(240, 180)
    shape = c.polygon([(10, 40), (230, 40), (205, 175), (35, 175)])
    c.paint(shape, palette.rgb("#d9a05b"), line=5, shade=0.2)
    for y in (70, 105, 140):
        c.fill(c.rect(0, y, 240, y + 10), palette.rgb("#b57b3c"), clip=shape)
    c.paint(c.rect(4, 30, 236, 52, radius=10), palette.rgb("#b57b3c"), line=4)
    return c.finish()


def board_picture():
    """The rounded board each hanger hangs on."""
    c = Canvas(HANGER + 20, HANGER + 20)
    c.paint(c.rect(6, 6, HANGER + 14, HANGER + 14, radius=30), palette.CREAM, line=4, shade=0.08, alpha=220)
    return c.finish()


# ----- building the pack

def build(pack):
    s = {}

    def png(name, image):
        address = f"{FOLDER}/sprites/{name}.png"
        if address not in s:
            pack.png(address, image)
            s[address] = address
        return address

    shadow_refs = {cat: doc.content(png(f"shadow_{cat.lower()}", shadow_picture(cat))) for cat in CATEGORIES}
    characters = []
    for n, (name, fur, belly, ears, defaults) in enumerate(CHARACTERS):
        key = name.lower()
        body = png(f"{key}_body", body_picture(fur, belly, ears))
        button = png(f"{key}_button", portrait(fur, belly, ears, palette.BRIGHTS[(n * 3) % 10]))
        lists = {}
        for ci, cat in enumerate(CATEGORIES):
            entries = []
            for pi, (kind, material) in enumerate(PIECES[cat]):
                k = n * 2 + ci + pi * 3
                # A piece never takes the fur's own colour: it would vanish on the body.
                while sum(abs(a - b) for a, b in zip(palette.BRIGHTS[k % 10], fur)) < 120:
                    k += 1
                colour = palette.BRIGHTS[k % 10]
                accent = palette.BRIGHTS[(k + 5) % 10]
                worn = _piece(cat, kind, colour, accent)
                stem = f"{key}_{cat.lower()}_{kind}"
                entries.append({
                    "clothingAsset": doc.content(png(stem, worn)),
                    "hoverAsset": doc.content(png(stem + "_hover", hover_picture(worn))),
                    "hangerAsset": doc.content(png(stem + "_hanger", hanger_picture(worn, cat))),
                    "materialType": material,
                })
            lists[cat] = entries
        template = character_template(pack, key, body, defaults)
        rooms = [room_template(pack, key, wide, n) for wide in (True, False)]
        fields = {"characterName": name, "buttonSprite": doc.asset(button),
                  "characterPrefabAsset": doc.content(template),
                  "backgroundPrefabAsset_16by9": doc.content(rooms[0]),
                  "backgroundPrefabAsset_4by3": doc.content(rooms[1])}
        for cat in CATEGORIES:
            fields[f"{LIST_FIELD[cat]}SpriteAssetList"] = lists[cat]
            fields[f"{LIST_FIELD[cat]}ShadowSprite"] = shadow_refs[cat]
            fields[f"{LIST_FIELD[cat]}SpriteScale"] = HANGER_SCALE
        address = f"{FOLDER}/data/SO_DressUpCharacter_{name}.json"
        pack.data(address, doc.data_asset("Pemlo::DressUp::SO_DressUpCharacter", f"SO_DressUpCharacter_{name}",
                                          m_characterAssetReference=fields))
        characters.append(address)
    scene(pack, characters)


def character_template(pack, key, body, defaults):
    root = doc.GameObject(f"Character_{key}")
    root.add("engine::SpriteRenderer", m_sprite=doc.asset(body), m_sortingOrder=3)
    slots = {}
    for cat in CATEGORIES:
        (px, py), (w, h), order = SLOTS[cat]
        pos = ((px - BODY_W / 2) / 100, (BODY_H / 2 - py) / 100, 0)
        slot = root.child(f"Slot_{cat}", layer="Interactable", position=pos)
        # The finger's target: the slot's picture area, a little inset so that neighbours overlap less.
        slot.add("engine::BoxCollider2D", m_size=(w / 100 * 0.8, h / 100 * 0.8), m_isTrigger=True)
        slots[cat] = slot.add("Pemlo::DressUp::ClothesSlotScript", m_acceptedClothType=cat, m_sortOrder=order)
        worn = slot.child("Worn")
        worn.add("engine::SpriteRenderer", m_sortingOrder=order)
        worn.add("Pemlo::DressUp::ClothesScript", clothType=cat, defaultSortOrder=order)
    names = {"HAT": "hat", "SHIRT": "shirt", "SHOES": "shoe", "EYEWEAR": "eye", "PANTS": "pant", "PACKS": "pack"}
    flags = {"HAT": "hat", "SHIRT": "shirt", "SHOES": "shoe", "EYEWEAR": "eyewear", "PANTS": "pant", "PACKS": "pack"}
    fields = {f"m_{names[c]}Slot": doc.ref(slots[c]) for c in CATEGORIES}
    fields.update({f"m_{flags[c]}OnDefault": c in defaults for c in CATEGORIES})
    root.add("Pemlo::DressUp::CharacterWardrobe", **fields)
    address = f"{FOLDER}/templates/Character_{key}.json"
    pack.template(address, doc.template(root))
    return address


ROOM_WALLS = (palette.PINK, palette.SKY, palette.PURPLE, palette.ORANGE, palette.TEAL, palette.LIME)


def room_template(pack, key, wide, n):
    width = 1920 if wide else 1440
    tag = "16by9" if wide else "4by3"
    wall = ROOM_WALLS[n % len(ROOM_WALLS)]
    picture = f"{FOLDER}/sprites/room_{n}_{tag}.png"
    pack.png(picture, room_picture(width, 1080, wall, n), kind="sprite")
    layout = ROOM_16 if wide else ROOM_4
    root = doc.GameObject(f"Room_{key}_{tag}", position=(0, 0, 5))
    root.add("engine::SpriteRenderer", m_sprite=doc.asset(picture), m_sortingOrder=-10)
    points = {cat: root.child(f"Point_{cat}", position=(*layout[cat], 0)) for cat in CATEGORIES}
    basket_point = root.child("Point_BASKET", position=(*layout["BASKET"], 0))
    basket = basket_point.child("Basket", layer="Interactable")
    basket_png = f"{FOLDER}/sprites/basket.png"
    if basket_png not in pack.entries:
        pack.png(basket_png, basket_picture())
    basket.add("engine::SpriteRenderer", m_sprite=doc.asset(basket_png), m_sortingOrder=8)
    basket.add("engine::BoxCollider2D", m_size=(2.4, 1.8), m_isTrigger=True)
    pictures = {}
    for i, cat in enumerate(CATEGORIES):
        piece = basket.child(f"In_{cat}", position=(-0.75 + 0.3 * i, 0.55 + 0.12 * (i % 2), 0), scale=(0.45, 0.45, 1))
        piece.add("engine::SpriteRenderer", m_sortingOrder=7)
        pictures[cat] = piece.add("Pemlo::DressUp::ClothesScript", clothType=cat, defaultSortOrder=7)
    names = {"HAT": "hat", "SHIRT": "shirt", "SHOES": "shoe", "EYEWEAR": "eye", "PANTS": "pant", "PACKS": "pack"}
    basket.add("Pemlo::DressUp::ClothesBasketScript", **{f"m_{names[c]}Slot": doc.ref(pictures[c]) for c in CATEGORIES})
    lamp, plant = f"{FOLDER}/sprites/lamp.png", f"{FOLDER}/sprites/plant.png"
    if lamp not in pack.entries:
        pack.png(lamp, lamp_picture())
        pack.png(plant, plant_picture())
    half = width / 200
    furniture = []
    for name, sprite, x, y in (("Lamp", lamp, -half + 1.0, -2.4), ("Plant", plant, half - 1.0, -3.6)):
        f = root.child(name, position=(x, y, 0))
        f.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite), m_sortingOrder=-5)
        furniture.append(doc.ref(f))
    point_names = {"HAT": "hat", "SHIRT": "shirt", "SHOES": "shoe", "EYEWEAR": "eyewear", "PANTS": "pant",
                   "PACKS": "pack"}
    root.add("Pemlo::DressUp::DressUpRoomPlan", m_basketPoint=doc.ref(basket_point), m_furnitureList=furniture,
             **{f"m_{point_names[c]}Point": doc.ref(points[c]) for c in CATEGORIES})
    address = f"{FOLDER}/templates/Room_{key}_{tag}.json"
    pack.template(address, doc.template(root))
    return address


def ui(parent, name, x, y, w, h, anchor=(0.5, 0.5), **kw):
    return parent.child(name, layer="UI", rect=dict(anchorMin=anchor, anchorMax=anchor, anchoredPosition=(x, y),
                                                    sizeDelta=(w, h)), **kw)


def image_button(pack, parent, name, png, picture, x, y, size, anchor=(0.5, 0.5)):
    if png not in pack.entries:
        pack.png(png, picture)
    button = ui(parent, name, x, y, size, size, anchor)
    button.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True)
    button.add("engine::Button")
    return button


def selection_page(pack):
    """One page of the selection: four character buttons in a grid."""
    page = kit.ui("SelectionPage", kit.centred(0, 0, 1500, 700))
    page.add("engine::GridLayoutGroup", m_cellSize=(320, 320), m_spacing=(50, 50), m_constraint="FixedColumnCount",
             m_constraintCount=4, m_childAlignment="MiddleCenter")
    for j in range(4):
        button = page.child(f"Character_{j}", layer="UI", rect=kit.centred(0, 0, 320, 320))
        image = button.add("engine::Image", m_preserveAspect=True)
        control = button.add("engine::Button", m_targetGraphic=doc.ref(image))
        button.add("Pemlo::DressUp::DressUp_CharacterSelect", m_buttonImage=doc.ref(image), m_button=doc.ref(control))
    address = f"{FOLDER}/templates/SelectionPage.json"
    pack.template(address, doc.template(page))
    return address


def scene(pack, characters):
    camera = kit.camera("#FBE3EE")
    background_parent = doc.GameObject("BackgroundParent")
    character_slot = doc.GameObject("CharacterSlot", position=CHARACTER_POS)

    # The hangers, children of the room management's own object.
    rack = doc.GameObject("Hangers")
    board = f"{FOLDER}/sprites/hanger_board.png"
    pack.png(board, board_picture())
    hangers = {}
    for cat in CATEGORIES:
        # Shown once a room with a point for it is set up.
        hanger = rack.child(f"Hanger_{cat}", active=False, position=(*ROOM_16[cat], 0))
        stand = hanger.child("Board", scale=(HANGER_SCALE, HANGER_SCALE, 1))
        stand.add("engine::SpriteRenderer", m_sprite=doc.asset(board), m_sortingOrder=2)
        shadow = hanger.child("Shadow", active=False, scale=(HANGER_SCALE, HANGER_SCALE, 1))
        shadow_renderer = shadow.add("engine::SpriteRenderer", m_sortingOrder=3)
        clothes = hanger.child("Clothes", scale=(HANGER_SCALE, HANGER_SCALE, 1))
        clothes.add("engine::SpriteRenderer", m_sortingOrder=5)
        clothes.add("engine::BoxCollider2D", m_size=(HANGER / 100, HANGER / 100), m_isTrigger=True)
        piece = clothes.add("Pemlo::DressUp::ClothesScript", clothType=cat, defaultSortOrder=5)
        hangers[cat] = hanger.add("Pemlo::DressUp::ClothesHangerScript", m_category=cat, m_clothes=doc.ref(piece),
                                  m_ShadowObject=doc.ref(shadow_renderer))
    names = {"HAT": "hat", "SHIRT": "shirt", "SHOES": "shoe", "EYEWEAR": "eye", "PANTS": "pant", "PACKS": "pack"}
    room_management = rack.add("Pemlo::DressUp::DressUpRoomManagement",
                               **{f"m_{names[c]}HangerParent": doc.ref(hangers[c]) for c in CATEGORIES})

    cover = kit.white_cover(pack, FOLDER, fade=True)

    logo_png = f"{FOLDER}/sprites/logo.png"
    pack.png(logo_png, art.logo(200))
    logo = doc.GameObject("GameLogo", active=False, position=(7.6, -4.2, -1))
    logo.add("engine::SpriteRenderer", m_sprite=doc.asset(logo_png), m_sortingOrder=40)

    # The selection canvas: the title, the pages and their arrows, the way back to the menu.
    canvas = kit.canvas("SelectionCanvas")
    backdrop = ui(canvas, "Backdrop", 0, 0, 1920, 1080)
    backdrop.rect = kit.full()
    backdrop.add("engine::Image", m_sprite=doc.asset(f"{FOLDER}/sprites/white.png"), m_color="#FBE3EEFF",
                 m_raycastTarget=False)
    title_png = f"{FOLDER}/sprites/title_panel.png"
    pack.png(title_png, art.panel(1700, 900, palette.PINK))
    panel = ui(canvas, "Panel", 0, -40, 1700, 900)
    panel.add("engine::Image", m_sprite=doc.asset(title_png), m_raycastTarget=False)
    pages = ui(canvas, "Pages", 0, -40, 1500, 760)
    pages.add("engine::RectMask2D")
    content = ui(pages, "Content", 0, 0, 1500, 760)
    prev_button = image_button(pack, canvas, "ArrowPrevious", f"{FOLDER}/sprites/arrow_prev.png",
                               art.round_button(150, "back", palette.SKY), -880, -40, 150)
    next_button = image_button(pack, canvas, "ArrowNext", f"{FOLDER}/sprites/arrow_next.png",
                               art.round_button(150, "play", palette.SKY), 880, -40, 150)
    pages.add("engine::ScrollRect", m_content=doc.ref(content), m_viewport=doc.ref(pages), m_vertical=False)
    snap = pages.add("engine::ScrollSnap", m_nextButton=doc.ref(next_button.components[1]),
                     m_previousButton=doc.ref(prev_button.components[1]))
    kit.return_button(pack, FOLDER, canvas)

    # The room's controls: back to the selection and the camera; the flash and the saved notice.
    room_canvas = kit.canvas("RoomCanvas")
    room_canvas.active = False  # shown once a room is set up
    to_selection = image_button(pack, room_canvas, "ButtonToSelection", f"{FOLDER}/sprites/button_selection.png",
                                art.round_button(160, "back", palette.ORANGE), 130, -130, 180, (0, 1))
    camera_button = image_button(pack, room_canvas, "ButtonScreenshot", f"{FOLDER}/sprites/button_camera.png",
                                 art.round_button(160, "camera", palette.TEAL), -130, -130, 180, (1, 1))
    white = f"{FOLDER}/sprites/white.png"  # drawn with the white cover
    flash = ui(room_canvas, "CameraFlash", 0, 0, 1920, 1080, active=False)
    flash.rect = kit.full()
    flash.add("engine::Image", m_sprite=doc.asset(white), m_color="#FFFFFFC0", m_raycastTarget=False)
    notice_png = f"{FOLDER}/sprites/saved_notice.png"
    notice_picture = art.panel(360, 220, palette.GREEN).copy()
    notice_picture.alpha_composite(art.round_button(150, "check", palette.GREEN), (105, 35))
    pack.png(notice_png, notice_picture)
    notice = ui(room_canvas, "SavedNotice", 0, 380, 360, 220, active=False)
    notice.add("engine::Image", m_sprite=doc.asset(notice_png), m_raycastTarget=False)
    shot = camera_button.add("Pemlo::DressUp::DressUp_ScreenShotSave", m_cameraFlashImageGO=doc.ref(flash),
                             m_drawingSavedMessageGO=doc.ref(notice))

    managers = doc.GameObject("DressUpManager")
    manager = managers.add(
        "Pemlo::DressUp::DressUpManager", m_testAssetReference=doc.content(selection_page(pack)),
        m_characterSO=[doc.asset(a) for a in characters],
        m_materialAudios=[{"materialType": m, "pickupSFX": p, "equipSFX": e, "discardSFX": d}
                          for m, p, e, d in MATERIAL_SOUNDS],
        m_characterSelectCanvas=doc.ref(canvas), m_dressUpRoomCanvas=doc.ref(room_canvas),
        m_backgroundCanvas=doc.ref(background_parent), m_whiteLoadingScreen=doc.ref(cover),
        m_selectionPagePrefab=doc.asset(f"{FOLDER}/templates/SelectionPage.json"),
        m_characterSelectionButtonParent=doc.ref(snap), m_screenshotButton=doc.ref(shot),
        m_returnToSelection=doc.ref(to_selection), m_gameLogo=doc.ref(logo), m_buttonPerPage=4,
        m_nextArrowButton=doc.ref(next_button), m_prevArrowButton=doc.ref(prev_button),
        m_characterSlotParent=doc.ref(character_slot), m_roomManagement=doc.ref(room_management))
    to_selection.components[1].set(m_onClick=[doc.call(manager, "ReturnToCharacterSelect")])
    clicks = doc.GameObject("DressUpClickManager")
    clicks.add("Pemlo::DressUp::DressUpClickManager", m_slotLayer=1 << SLOT_LAYER)
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), background_parent, character_slot, rack, cover, logo,
                                canvas, room_canvas, managers, clicks), "Scene_DressUp")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
