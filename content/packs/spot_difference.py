"""Spot the difference's pack (label "SpotDifference"): seven picture sets, each a complete
picture, a constant picture and four variations (3, 4, 6 and 8 differences) whose hotspots sit on
what changed; digit sprites 0 to 8, the tick, the miss mark, the circle, the timer and the
scene with the book."""

import json

from PIL import Image, ImageDraw

from pemlo_content import animals, art, draw, packing, palette, scenery, text
from pemlo_content import documents as doc

from packs import _puzzles as kit

LABEL = "SpotDifference"
FOLDER = "spot_difference"
SCENE = f"{FOLDER}/scenes/Scene_SpotDifference.json"
PAGE = (840, 620)  # pixels: 8.4 x 6.2 world units
PAGE_X = 4.5  # the two pages' centres, left and right of the book's spine
AMOUNTS = (3, 4, 6, 8)  # differences per level
# Each set: habitat and eight animals at page places (pixels, top-left origin) and sizes.
SETS = (
    ("meadow", ("cat", "dog", "rabbit", "owl", "tortoise", "zebra", "lion", "elephant")),
    ("savanna", ("lion", "zebra", "elephant", "hippo", "meerkat", "camel", "rhino", "hyena")),
    ("forest", ("red_panda", "owl", "tanuki", "porcupine", "rabbit", "moon_bear", "chipmunk", "lemur")),
    ("jungle", ("toucan", "gorilla", "sloth", "chameleon", "macaque", "hornbill", "binturong", "poison_dart_frog")),
    ("beach", ("seagull", "seal", "otter", "crocodile", "tortoise", "platypus", "kiwi", "dog")),
    ("snow", ("seal", "rabbit", "owl", "moon_bear", "dog", "cat", "kea", "crow")),
    ("pond", ("platypus", "otter", "crocodile", "capybara", "poison_dart_frog", "seagull", "kiwi", "emu")),
)
PLACES = ((120, 170, 170), (320, 150, 150), (520, 175, 160), (720, 160, 150), (130, 450, 170), (330, 470, 160),
          (530, 455, 170), (720, 460, 160))
CHANGES = ("missing", "colour", "swap", "small")
SWAPS = ("kangaroo", "dolphin", "llama", "wombat", "kakapo", "oryx", "cheetah", "fennec_fox")


def hue_shift(image, degrees=110):
    r, g, b, a = image.split()
    hsv = Image.merge("RGB", (r, g, b)).convert("HSV")
    h, s, v = hsv.split()
    h = h.point(lambda x: (x + int(degrees * 255 / 360)) % 256)
    out = Image.merge("HSV", (h, s, v)).convert("RGB")
    out.putalpha(a)
    return out


def item(key, size, change=None, swap=None):
    if change == "missing":
        return None
    if change == "swap":
        return animals.animal_image(swap, size)
    picture = animals.animal_image(key, size)
    if change == "colour":
        return hue_shift(picture)
    if change == "small":
        small = picture.resize((int(size * 0.55), int(size * 0.55)), Image.LANCZOS)
        out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        out.paste(small, ((size - small.width) // 2, size - small.height - 4), small)
        return out
    return picture


def page(background, items):
    out = background.copy() if background is not None else Image.new("RGBA", PAGE, (0, 0, 0, 0))
    for picture, (x, y, size) in items:
        if picture is not None:
            out.alpha_composite(picture, (int(x - size / 2), int(y - size / 2)))
    return out


def framed(image):
    """A picture page with rounded corners, as a photo in the book."""
    c = draw.Canvas(*PAGE)
    inner = c.rect(10, 10, PAGE[0] - 10, PAGE[1] - 10, radius=28)
    layer = c.new_layer()
    layer.place(image, PAGE[0] / 2, PAGE[1] / 2)
    layer.clip_to(inner)
    c.composite(layer)
    return c.finish()


def local(x, y):
    """A page pixel as a place on the page in world units (y up)."""
    return ((x - PAGE[0] / 2) / 100.0, (PAGE[1] / 2 - y) / 100.0)


def digit_png(n):
    c = draw.Canvas(110, 140)
    text.draw(c, str(n), 55, 70, 110, colour=palette.YELLOW)
    return c.finish()


def ring(size, colour, width):
    """A round ring with a dark rim, drawn at four times the size and scaled down."""
    big = Image.new("RGBA", (size * 4, size * 4), (0, 0, 0, 0))
    pen = ImageDraw.Draw(big)
    w = width * 4
    pen.ellipse((4, 4, size * 4 - 5, size * 4 - 5), outline=palette.OUTLINE + (255,), width=w + 12)
    pen.ellipse((10, 10, size * 4 - 11, size * 4 - 11), outline=tuple(colour) + (255,), width=w)
    return big.resize((size, size), Image.LANCZOS)


def marks(pack):
    tick_png, miss_png, ring_png = (f"{FOLDER}/sprites/tick.png", f"{FOLDER}/sprites/miss.png",
                                    f"{FOLDER}/sprites/circle.png")
    pack.png(tick_png, art.round_button(90, "check", palette.GREEN))
    pack.png(miss_png, art.round_button(80, "close", palette.RED))
    pack.png(ring_png, ring(100, palette.ORANGE, 7))
    tick = doc.GameObject("Tick")
    tick.add("engine::SpriteRenderer", m_sprite=doc.asset(tick_png), m_sortingOrder=12)
    miss = doc.GameObject("Miss")
    miss.add("engine::SpriteRenderer", m_sprite=doc.asset(miss_png), m_sortingOrder=13)
    miss.add("Pemlo::SpotTheDifference::NegativeIconScript")
    circle = doc.GameObject("Circle")
    circle.add("engine::SpriteRenderer", m_sprite=doc.asset(ring_png), m_sortingOrder=11)
    out = {}
    for name, obj in (("Tick", tick), ("Miss", miss), ("Circle", circle)):
        out[name] = f"{FOLDER}/templates/{name}.json"
        pack.template(out[name], doc.template(obj))
    star_png = f"{FOLDER}/sprites/star.png"
    pack.png(star_png, art.sticker("star", 64, white=2), kind="texture")
    return out, ring_png, star_png


def hotspot(i, x, y, size, ring_png, star_png):
    w = h = size / 100.0 * 0.9
    lx, ly = local(x, y)
    spot = doc.GameObject(f"Difference_{i}", layer="Interactable", position=(lx, ly, -0.1))
    spot.add("engine::BoxCollider2D", m_size=(w, h))
    stars = spot.child("Stars", active=False)
    stars.add("engine::ParticleSystem", m_duration=0.5, m_looping=False, m_playOnAwake=True, m_startLifetime=0.7,
              m_startSpeed=2.6, m_startSize=0.3, m_startColor="#FFF3A0FF", m_gravityModifier=0.0,
              m_simulationSpace="World", m_maxParticles=30, m_rateOverTime=0, m_bursts=[{"time": 0, "count": 14}],
              m_shape="Circle", m_shapeRadius=0.4, m_texture=doc.asset(star_png), m_sortingOrder=14)
    circle = spot.child("Circle", active=False, scale=(w * 1.25, h * 1.25, 1))
    circle.add("engine::SpriteRenderer", m_sprite=doc.asset(ring_png), m_sortingOrder=11)
    spot.add("Pemlo::SpotTheDifference::SpotDifferenceObject", m_starsClickGO=doc.ref(stars),
             m_highlightCircleGO=doc.ref(circle), m_differenceIndex=i)
    return spot


def picture_template(pack, name, png, x, z, order):
    obj = doc.GameObject(name, layer="Interactable", position=(x, 0, z))
    obj.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=order)
    obj.add("engine::BoxCollider2D", m_size=(PAGE[0] / 100.0, PAGE[1] / 100.0))
    address = f"{FOLDER}/templates/{name}.json"
    pack.template(address, doc.template(obj))
    return obj, address


def picture_set(pack, s, habitat, keys, ring_png, star_png):
    background = scenery.background(PAGE[0], PAGE[1], habitat, seed=11 + s).convert("RGBA")
    originals = [(item(k, size), (x, y, size)) for k, (x, y, size) in zip(keys, PLACES)]
    complete_png, constant_png = f"{FOLDER}/pictures/set{s}_complete.png", f"{FOLDER}/pictures/set{s}_constant.png"
    pack.png(complete_png, framed(page(background, originals)))
    pack.png(constant_png, framed(background))
    _, complete = picture_template(pack, f"Complete_{s}", complete_png, -PAGE_X, 0, 1)
    _, constant = picture_template(pack, f"Constant_{s}", constant_png, PAGE_X, 0, 1)
    variations = []
    order = list(range(8))
    for level, amount in enumerate(AMOUNTS):
        # Each level hides its own choice of changes, drawn with a fixed seed.
        shuffled = order[(s * 3 + level * 5) % 8:] + order[:(s * 3 + level * 5) % 8]
        changed = shuffled[:amount]
        items = []
        for i, (k, (x, y, size)) in enumerate(zip(keys, PLACES)):
            change = CHANGES[(i + level + s) % len(CHANGES)] if i in changed else None
            items.append((item(k, size, change, SWAPS[(i + s) % len(SWAPS)]), (x, y, size)))
        png = f"{FOLDER}/pictures/set{s}_variation{level}.png"
        overlay = page(None, items)
        pack.png(png, overlay)
        root = doc.GameObject(f"Variation_{s}_{level}", position=(PAGE_X, 0, -0.05))
        root.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=2)
        spots = [root.adopt(hotspot(j, *PLACES[i], ring_png, star_png)).children[-1] for j, i in enumerate(changed)]
        root.add("Pemlo::SpotTheDifference::VariantDifferencesManager",
                 m_spotDifferenceObjects=[doc.ref(spot.components[-1]) for spot in spots])
        address = f"{FOLDER}/templates/Variation_{s}_{level}.json"
        pack.template(address, doc.template(root))
        variations.append(doc.content(address))
    return {"completedImageAsset": doc.content(complete), "constantImageAsset": doc.content(constant),
            "variationImageAssets": variations}


def build(pack):
    templates, ring_png, star_png = marks(pack)
    sets = [picture_set(pack, s, habitat, keys, ring_png, star_png) for s, (habitat, keys) in enumerate(SETS)]
    digits = []
    for n in range(0, 9):
        address = f"{FOLDER}/sprites/digit_{n}.png"
        pack.png(address, digit_png(n))
        digits.append(address)
    terms_address = f"{FOLDER}/localization/terms.json"
    pack.text(terms_address, json.dumps({"terms": {"SpotDifference/Find": {
        "English": "Find {[NUMBER]} differences!", "Spanish": "¡Encuentra {[NUMBER]} diferencias!",
        "Indonesian": "Temukan {[NUMBER]} perbedaan!", "Portuguese": "Encontre {[NUMBER]} diferenças!"}}},
        ensure_ascii=False, indent=1))

    desk_png, book_png = f"{FOLDER}/sprites/desk.png", f"{FOLDER}/sprites/book.png"
    pack.png(desk_png, scenery.background(1920, 1080, "night", seed=3))
    pack.png(book_png, art.panel(1840, 700, palette.TRUNK))
    camera = kit.camera()
    desk = doc.GameObject("Desk", position=(0, 0, 5))
    desk.add("engine::SpriteRenderer", m_sprite=doc.asset(desk_png), m_sortingOrder=-10)
    book = doc.GameObject("Book", position=(0, -0.55, 0))
    cover_page = book.child("Pages", position=(0, 0, 1))
    cover_page.add("engine::SpriteRenderer", m_sprite=doc.asset(book_png), m_sortingOrder=0)
    marks_parent = doc.GameObject("Marks")
    victory_at = doc.GameObject("VictoryAnimationSpawnPosition")
    cover = kit.white_cover(pack, FOLDER)

    canvas = kit.canvas()
    back = kit.return_button(pack, FOLDER, canvas)
    clock_png, fill_png, slash_png = (f"{FOLDER}/sprites/clock.png", f"{FOLDER}/sprites/clock_fill.png",
                                      f"{FOLDER}/sprites/slash.png")
    c = draw.Canvas(170, 170)
    c.paint(c.circle(85, 85, 78), palette.WHITE, line=6)
    pack.png(clock_png, c.finish())
    c = draw.Canvas(170, 170)
    c.fill(c.circle(85, 85, 66), palette.GREEN)
    pack.png(fill_png, c.finish())
    c = draw.Canvas(80, 140)
    text.draw(c, "/", 40, 70, 110, colour=palette.WHITE)
    pack.png(slash_png, c.finish())
    top_left = dict(anchorMin=(0, 1), anchorMax=(0, 1), sizeDelta=(170, 170))
    clock = canvas.child("Timer", layer="UI", rect=dict(top_left, anchoredPosition=(330, -130)))
    clock.add("engine::Image", m_sprite=doc.asset(clock_png), m_raycastTarget=False)
    fill = clock.child("Fill", layer="UI", rect=kit.centred(0, 0, 170, 170))
    fill_image = fill.add("engine::Image", m_sprite=doc.asset(fill_png), m_type="Filled", m_fillMethod="Radial360",
                          m_fillAmount=1.0, m_raycastTarget=False)
    instruction = canvas.child("Instruction", layer="UI",
                               rect=dict(anchorMin=(0.5, 1), anchorMax=(0.5, 1), anchoredPosition=(0, -110),
                                         sizeDelta=(900, 110)))
    instruction.add("engine::Text", m_text="", m_fontSize=64, m_color="#FFFFFFFF", m_alignment="MiddleCenter",
                    m_raycastTarget=False)
    instruction.add("engine::LocalizedText", m_term="SpotDifference/Find")
    params = instruction.add("engine::LocalizationParams", m_params={"NUMBER": "3"})
    score = {}
    top_right = dict(anchorMin=(1, 1), anchorMax=(1, 1))
    for name, x, png in (("CurrentScore", -330, digits[0]), ("Slash", -240, slash_png), ("MaxScore", -150, digits[3])):
        obj = canvas.child(name, layer="UI", rect=dict(top_right, anchoredPosition=(x, -120), sizeDelta=(100, 130)))
        score[name] = obj.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True, m_raycastTarget=False)

    manager = doc.GameObject("SpotTheDifferenceManager")
    manager.add("Pemlo::SpotTheDifference::SpotTheDifferenceManager", m_spotTheDifferenceAssets=sets,
                m_foundNumberAssets=[doc.content(d) for d in digits[1:]],
                m_negativeSelectionAsset=doc.content(templates["Miss"]),
                m_positiveSelectionAsset=doc.content(templates["Tick"]),
                m_highlightCircleAsset=doc.content(templates["Circle"]), m_termsAsset=doc.content(terms_address),
                m_findDifferencesLocalizeParam=doc.ref(params), m_findDifferencesAmounts=list(AMOUNTS),
                m_bookRectTransform=doc.ref(book), m_victoryAnimationSpawnPosition=doc.ref(victory_at),
                m_numberZeroSprite=doc.asset(digits[0]), m_currentScoreImage=doc.ref(score["CurrentScore"]),
                m_maxScoreImage=doc.ref(score["MaxScore"]), m_timerFillImage=doc.ref(fill_image),
                m_backButton=doc.ref(back.components[1]), m_whiteScreenReloadGO=doc.ref(cover))
    clicks = doc.GameObject("SpotDifferenceClickManager")
    clicks.add("Pemlo::SpotTheDifference::SpotDifferenceClickManager", m_mainCam=doc.ref(camera.components[0]),
               m_imagesCanvasTransform=doc.ref(marks_parent), m_interactableLayer=1 << 9)
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), desk, book, marks_parent, victory_at, cover, canvas,
                                manager, clicks), "Scene_SpotDifference")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
