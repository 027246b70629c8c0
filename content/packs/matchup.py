"""The animal match-up's pack (label "AnimalMatchup"): the pairs of the three pairing types (baby
and parent, animal and food, animal and habitat) with the silhouettes their travellers leave, four
play backgrounds with their banners, the note symbols, ten line colours, the paw-print dot, the
four layouts, the twelve instruments and the scene with its selection screen."""

import json

from PIL import Image

from pemlo_content import animals, art, packing, palette, scenery
from pemlo_content import documents as doc
from pemlo_content.draw import Canvas
from pemlo_content.palette import OUTLINE, WHITE, darken, lighten, rgb

from packs import _puzzles as kit

LABEL = "AnimalMatchup"
FOLDER = "matchup"
SCENE = f"{FOLDER}/scenes/Scene_AnimalMatchup.json"
NS = "Pemlo::PairingGame::"
PIECE_PX = 220  # 2.2 world units: a small finger's target on either side
PIECE_RADIUS = 1.0
LEFT_X, RIGHT_X = -5.4, 5.4
LAYOUTS = (
    [(0, 0)],
    [(0, 1.7), (0, -1.9)],
    [(0, 2.6), (0, -0.1), (0, -2.8)],
    [(-0.6, 3.3), (0.6, 1.05), (-0.6, -1.2), (0.6, -3.45)],
)

BABIES = ("cat", "dog", "lion", "elephant", "zebra", "hippo", "rabbit", "kangaroo")
FOODS = (("rabbit", "carrot"), ("dog", "bone"), ("cat", "fish"), ("gorilla", "banana"), ("chipmunk", "acorn"),
         ("sloth", "leaves"), ("honey_bee", "flower"), ("red_panda", "bamboo"))
HABITATS = (("dolphin", "ocean"), ("camel", "desert"), ("toucan", "jungle"), ("hippo", "pond"), ("lion", "savanna"),
            ("seal", "beach"), ("red_panda", "forest"), ("kea", "snow"))
BACKGROUNDS = (("meadow", palette.RED), ("savanna", palette.ORANGE), ("forest", palette.PURPLE),
               ("beach", palette.TEAL))
INSTRUMENTS = ("BASS_SLAP", "BASS_UPRIGHT", "CONGA", "FLUTE", "GLOCKENSPIEL", "HARP", "MARIMBA", "PIANO", "SNARE",
               "TRUMPET", "VIOLIN", "XYLOPHONE")
LINE_COLOURS = palette.BRIGHTS  # ten
NOTE_COLOURS = ("#FF5A5FFF", "#FF9F43FF", "#FFD23FFF", "#5CC75FFF", "#4D7CFFFF", "#9B6BFFFF", "#FF8FB1FF")
PAW_COLOURS = ("#FFFFFFFF", "#FFF4DCFF", "#FFE7A8FF")


# ----- pictures


def _food(kind, size):
    c = Canvas(size, size)
    s = size / 100.0

    def P(x, y):
        return (x * s, y * s)

    line = 3.2
    if kind == "carrot":
        for dx in (-8, 0, 8):
            c.paint(c.blob([P(50 + dx, 30), P(44 + dx * 1.8, 6), P(52 + dx * 1.6, 8)]), palette.GREEN, line=line)
        c.paint(c.blob([P(34, 30), P(66, 30), P(54, 92), P(50, 96), P(46, 92)]), palette.ORANGE, line=line, gloss=0.3)
        for y in (44, 58, 72):
            c.paint(c.stroke([P(42 + (y - 44) * 0.15, y), P(50, y + 2)], 2.2 * s), darken(palette.ORANGE, 0.35),
                    outline=None, line=0, shade=0)
    elif kind == "bone":
        for x in (20, 80):
            for y in (38, 62):
                c.paint(c.circle(*P(x, y), 13 * s), palette.CREAM, line=line)
        c.paint(c.rect(*P(20, 38), *P(80, 62), radius=8 * s), palette.CREAM, line=line, gloss=0.3)
        for x in (20, 80):
            for y in (38, 62):
                c.fill(c.circle(*P(x, y), 11.5 * s), palette.CREAM)
        c.fill(c.rect(*P(20, 38), *P(80, 62)), palette.CREAM)
    elif kind == "fish":
        c.paint(c.polygon([P(70, 50), P(94, 28), P(90, 50), P(94, 72)]), palette.SKY, line=line)
        c.paint(c.ellipse(*P(44, 50), 34 * s, 22 * s), palette.BLUE, line=line, gloss=0.35)
        c.paint(c.circle(*P(26, 45), 5 * s), WHITE, line=2)
        c.fill(c.circle(*P(25, 45), 2.5 * s), OUTLINE)
        c.paint(c.stroke([P(52, 34), P(48, 50), P(52, 66)], 2.5 * s), lighten(palette.BLUE, 0.4), outline=None,
                line=0, shade=0)
    elif kind == "banana":
        c.paint(c.blob([P(16, 22), P(30, 62), P(62, 84), P(90, 74), P(66, 70), P(40, 52), P(26, 20)]),
                palette.YELLOW, line=line, gloss=0.3)
        c.paint(c.rect(*P(14, 12), *P(24, 24), radius=2 * s), palette.BROWN, line=line)
    elif kind == "acorn":
        c.paint(c.ellipse(*P(50, 62), 26 * s, 30 * s), palette.BROWN, line=line, gloss=0.35)
        c.paint(c.ellipse(*P(50, 38), 32 * s, 16 * s), darken(palette.BROWN, 0.3), line=line)
        c.paint(c.rect(*P(47, 10), *P(53, 26), radius=3 * s), darken(palette.BROWN, 0.4), line=line)
    elif kind == "leaves":
        c.paint(c.rect(*P(47, 50), *P(53, 96), radius=3 * s), palette.TRUNK, line=line)
        for x, y, r in ((32, 44, 20), (68, 44, 20), (50, 28, 22), (50, 56, 18)):
            c.paint(c.ellipse(*P(x, y), r * s, r * 0.8 * s), palette.GREEN, line=line, gloss=0.2)
    elif kind == "flower":
        for i in range(6):
            import math
            a = i * math.pi / 3
            c.paint(c.circle(*P(50 + 22 * math.cos(a), 46 + 22 * math.sin(a)), 15 * s), palette.PINK, line=line)
        c.paint(c.circle(*P(50, 46), 14 * s), palette.YELLOW, line=line, gloss=0.3)
        c.paint(c.rect(*P(48, 66), *P(52, 96)), palette.GREEN, line=2.4)
    elif kind == "bamboo":
        for x, top in ((36, 10), (60, 20)):
            c.paint(c.rect(*P(x - 8, top), *P(x + 8, 96), radius=4 * s), palette.LIME, line=line, gloss=0.2)
            for y in range(top + 22, 96, 22):
                c.paint(c.rect(*P(x - 9, y - 2), *P(x + 9, y + 2)), darken(palette.LIME, 0.3), line=2)
        c.paint(c.ellipse(*P(76, 30), 14 * s, 6 * s, rotation=-30), palette.GREEN, line=line)
    return c.finish()


def _baby(key, size):
    """The same animal, small and happy, with a little heart: the baby of the pair."""
    c = Canvas(size, size)
    body = animals.animal_image(key, int(size * 0.72), mood="happy")
    c.place(body, size * 0.5, size * 0.6)
    c.paint(c.heart(size * 0.78, size * 0.2, size * 0.16), palette.PINK, line=2.6, gloss=0.3)
    return c.finish()


def _habitat(key, size):
    """A round window onto the habitat."""
    scene = scenery.background(size * 2, size * 2, key, seed=5).resize((size, size), Image.Resampling.LANCZOS)
    c = Canvas(size, size)
    ring = c.circle(size / 2, size / 2, size * 0.46)
    c.paint(ring, WHITE, line=4.0, shade=0)
    mask = Image.new("L", (size, size), 0)
    inner = Canvas(size, size)
    inner.fill(inner.circle(size / 2, size / 2, size * 0.42), WHITE)
    mask = inner.finish().getchannel("A")
    picture = c.finish()
    scene.putalpha(mask)
    picture.alpha_composite(scene)
    return picture


def _banner(width, height, colour):
    """Bunting: a string with flags in the background's colours."""
    c = Canvas(width, height)
    flags = 9
    step = width / flags
    c.paint(c.stroke([(0, height * 0.16), (width / 2, height * 0.3), (width, height * 0.16)], height * 0.05, smooth=True),
            palette.CREAM, line=2.0, shade=0)
    colours = (colour, palette.YELLOW, lighten(colour, 0.45), palette.SKY)
    for i in range(flags):
        x = step * (i + 0.5)
        top = height * (0.16 + 0.14 * (1 - abs(x - width / 2) / (width / 2)))
        c.paint(c.polygon([(x - step * 0.38, top), (x + step * 0.38, top), (x, top + height * 0.62)]),
                colours[i % len(colours)], line=2.6, shade=0.15)
    return c.finish()


def _note(kind, size):
    c = Canvas(size, size)
    s = size / 100.0
    if kind == 0:  # a quaver
        c.paint(c.ellipse(40 * s, 74 * s, 18 * s, 13 * s, rotation=-20), WHITE, line=3.6)
        c.paint(c.rect(52 * s, 16 * s, 60 * s, 74 * s), WHITE, line=3.6)
        c.paint(c.blob([(56 * s, 14 * s), (82 * s, 30 * s), (78 * s, 50 * s), (70 * s, 36 * s), (58 * s, 30 * s)]),
                WHITE, line=3.6)
    elif kind == 1:  # two beamed quavers
        for x in (28, 70):
            c.paint(c.ellipse(x * s, 78 * s, 15 * s, 11 * s, rotation=-20), WHITE, line=3.4)
            c.paint(c.rect((x + 9) * s, 22 * s, (x + 16) * s, 78 * s), WHITE, line=3.4)
        c.paint(c.polygon([(37 * s, 18 * s), (86 * s, 10 * s), (86 * s, 24 * s), (37 * s, 32 * s)]), WHITE, line=3.4)
    else:  # a crotchet
        c.paint(c.ellipse(42 * s, 74 * s, 20 * s, 14 * s, rotation=-20), WHITE, line=3.6)
        c.paint(c.rect(55 * s, 14 * s, 63 * s, 74 * s), WHITE, line=3.6)
    return c.finish()


def _paw(size):
    c = Canvas(size, size)
    c.paint(c.ellipse(size * 0.5, size * 0.64, size * 0.24, size * 0.2), WHITE, line=2.0, shade=0)
    for x, y in ((0.26, 0.36), (0.42, 0.22), (0.58, 0.22), (0.74, 0.36)):
        c.paint(c.circle(size * x, size * y, size * 0.1), WHITE, line=2.0, shade=0)
    return c.finish()


def _line_texture(colour):
    """Across the line: a dark edge, the colour, a light middle. Along it the texture is stretched."""
    height = 32
    img = Image.new("RGBA", (8, height))
    for y in range(height):
        d = abs(y - (height - 1) / 2) / ((height - 1) / 2)
        if d > 0.86:
            px = OUTLINE + (255,)
        elif d < 0.25:
            px = lighten(colour, 0.35) + (255,)
        else:
            px = colour + (255,)
        for x in range(8):
            img.putpixel((x, y), px)
    return img


def _type_card(kind, width, height):
    """A selection button's picture: the two halves of a pair side by side on a panel."""
    colour = {"baby": palette.PINK, "food": palette.ORANGE, "habitat": palette.SKY}[kind]
    picture = art.panel(width, height, colour)
    c = Canvas(width, height)
    c.place(picture, width / 2, height / 2)
    piece = int(height * 0.52)
    if kind == "baby":
        a, b = _baby("cat", piece), animals.animal_image("cat", piece)
    elif kind == "food":
        a, b = animals.animal_image("rabbit", piece), _food("carrot", piece)
    else:
        a, b = animals.animal_image("dolphin", piece), _habitat("ocean", piece)
    c.place(a, width * 0.28, height * 0.52)
    c.place(b, width * 0.72, height * 0.52)
    c.paint(c.stroke([(width * 0.44, height * 0.52), (width * 0.56, height * 0.52)], 10, smooth=False), WHITE, line=3)
    return c.finish()


# ----- templates


def _piece_controller(pack):
    idle, pop, wiggle = (f"{FOLDER}/anim/piece_{n}.clip.json" for n in ("idle", "pop", "wiggle"))
    pack.clip(idle, doc.Clip(0.1, loop=True).curve("localScale", [(0, [1, 1, 1]), (0.1, [1, 1, 1])], path="Picture")
              .curve("localEulerAngles.z", [(0, 0), (0.1, 0)], path="Picture").build())
    pack.clip(pop, doc.Clip(0.3).curve("localScale", [(0, [1, 1, 1]), (0.12, [1.2, 1.2, 1]), (0.3, [1, 1, 1])],
                                      path="Picture", interpolation="smooth").build())
    pack.clip(wiggle, doc.Clip(0.5, loop=True).curve("localEulerAngles.z", [(0, 0), (0.125, 8), (0.375, -8), (0.5, 0)],
                                                    path="Picture", interpolation="smooth").build())
    controller = doc.Controller("Idle").parameter("Clicked", "trigger").parameter("Wiggle")
    controller.state("Idle", idle).transition("Wiggle", [("Wiggle", "true")])
    controller.state("Pop", pop).transition("Idle", exit_time=1)
    controller.state("Wiggle", wiggle).transition("Idle", [("Wiggle", "false")])
    controller.any_transition("Pop", [("Clicked", "true")])
    address = f"{FOLDER}/anim/piece.controller.json"
    pack.controller(address, controller.build())
    return address


def _piece(pack, name, picture, controller, note, silhouette=None, flip=False):
    """A pair template: the root moves, its child "Object" is what the finger touches."""
    png = pack.png(f"{FOLDER}/sprites/{name}.png", picture)
    root = doc.GameObject(f"Pair_{name}")
    obj = root.child("Object", layer="Interactable")
    obj.add("engine::CircleCollider2D", m_radius=PIECE_RADIUS)
    obj.add("engine::LineRenderer", enabled=False, m_useWorldSpace=True, m_sortingOrder=2)
    animator = obj.add("engine::Animator", m_controller=doc.asset(controller))
    fields = dict(m_animator=doc.ref(animator), m_canFlipSprite=flip, m_musicalNotePrefab=doc.asset(note))
    if silhouette:
        fields["m_silhouettePrefab"] = doc.asset(silhouette)
    obj.add(NS + "PairingObjectScript", **fields)
    face = obj.child("Picture")
    face.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=8)
    address = f"{FOLDER}/templates/Pair_{name}.json"
    pack.template(address, doc.template(root))
    return address


def _silhouette(pack, name, picture):
    png = pack.png(f"{FOLDER}/sprites/{name}_silhouette.png", kit.silhouette(picture, colour=(60, 52, 96), alpha=110))
    shadow = doc.GameObject(f"Silhouette_{name}")
    shadow.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=1)
    address = f"{FOLDER}/templates/Silhouette_{name}.json"
    pack.template(address, doc.template(shadow))
    return address


def _small_templates(pack):
    notes = [pack.png(f"{FOLDER}/sprites/note_{k}.png", _note(k, 96)) for k in range(3)]
    note = doc.GameObject("MusicalNote", scale=(0.7, 0.7, 1))
    note.add("engine::SpriteRenderer", m_sprite=doc.asset(notes[0]), m_sortingOrder=20)
    note.add(NS + "PairingGameMusicalNoteScript", m_musicalNoteColors=list(NOTE_COLOURS), m_moveSpeed=2.0)
    note_address = pack.template(f"{FOLDER}/templates/MusicalNote.json", doc.template(note))

    paw_png = pack.png(f"{FOLDER}/sprites/pawprint.png", _paw(48))
    paw = doc.GameObject("Pawprint", scale=(0.8, 0.8, 1))
    paw.add("engine::SpriteRenderer", m_sprite=doc.asset(paw_png), m_sortingOrder=7)
    paw.add(NS + "PawprintScript", m_pawprintColors=list(PAW_COLOURS))
    paw_address = pack.template(f"{FOLDER}/templates/Pawprint.json", doc.template(paw))

    star = pack.png(f"{FOLDER}/sprites/star.png", art.sticker("star", 64, white=2), kind="texture")
    burst = doc.GameObject("Stars", position=(0, 0, -0.1))
    burst.add("engine::ParticleSystem", m_duration=0.8, m_looping=False, m_playOnAwake=True, m_startLifetime=0.8,
              m_startSpeed=3.0, m_startSize=0.45, m_startColor="#FFF3A0FF", m_simulationSpace="World",
              m_maxParticles=40, m_rateOverTime=0, m_bursts=[{"time": 0, "count": 16}], m_shape="Circle",
              m_shapeRadius=0.8, m_texture=doc.asset(star), m_sortingOrder=15)
    stars_address = pack.template(f"{FOLDER}/templates/Stars.json", doc.template(burst))
    return notes, note_address, paw_address, stars_address


def _pairs(pack, controller, note):
    """The three types' records, in the order the manager reads them."""
    def pair(left_name, left_picture, right_name, right_picture, flip):
        silhouette = _silhouette(pack, left_name, left_picture)
        return (_piece(pack, left_name, left_picture, controller, note, silhouette, flip=flip),
                _piece(pack, right_name, right_picture, controller, note))

    baby = [pair(f"baby_{k}", _baby(k, PIECE_PX), f"parent_{k}", animals.animal_image(k, PIECE_PX), False)
            for k in BABIES]
    food = [pair(f"eater_{k}", animals.animal_image(k, PIECE_PX), f"food_{item}", _food(item, PIECE_PX), True)
            for k, item in FOODS]
    home = [pair(f"dweller_{k}", animals.animal_image(k, PIECE_PX), f"habitat_{place}", _habitat(place, PIECE_PX), True)
            for k, place in HABITATS]
    types = []
    for kind, pairs in (("BABYPARENTS", baby), ("ANIMALFOOD", food), ("ANIMALHABITAT", home)):
        types.append({"pairingType": kind, "pairingAssets": [
            {"leftSideAsset": doc.content(a), "rightSideAsset": doc.content(b)} for a, b in pairs]})
    return types


def _instruments():
    out = []
    for name in INSTRUMENTS:
        clips = []
        for pitch in range(1, 16):
            # The clip table spells four upright bass notes with a double underscore.
            if name == "BASS_UPRIGHT" and 2 <= pitch <= 5:
                clips.append(f"SFX_MATCHUP__BASS_UPRIGHT_{pitch}")
            else:
                clips.append(f"SFX_MATCHUP_{name}_{pitch}")
        out.append({"musicalNoteName": name.title().replace("_", " "), "audioClips": clips})
    return out


# ----- the scene


def build(pack):
    controller = _piece_controller(pack)
    note_sprites, note, paw, stars = _small_templates(pack)
    types = _pairs(pack, controller, note)

    materials = []
    for i, colour in enumerate(LINE_COLOURS):
        texture = pack.png(f"{FOLDER}/lines/line_{i}.png", _line_texture(colour), kind="texture")
        address = f"{FOLDER}/lines/line_{i}.material.json"
        pack.text(address, json.dumps({"textures": {"_MainTex": texture}}))
        materials.append(address)

    backgrounds = []
    for habitat, colour in BACKGROUNDS:
        bg = pack.png(f"{FOLDER}/backgrounds/{habitat}.png", scenery.background(1280, 720, habitat, seed=7))
        banner = pack.png(f"{FOLDER}/backgrounds/{habitat}_banner.png", _banner(960, 120, colour))
        backgrounds.append({"matchupBGAsset": doc.content(bg), "matchupBannerAsset": doc.content(banner)})

    camera = kit.camera()
    cam = camera.components[0]

    # Behind everything: the play background and the selection screen.
    back_canvas = kit.ui("BackgroundCanvas", kit.full())
    back_canvas.add("engine::Canvas", m_renderMode="ScreenSpaceCamera", m_worldCamera=doc.ref(cam),
                    m_planeDistance=20, m_sortingOrder=-20)
    back_canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
                    m_matchWidthOrHeight=1)
    play_bg = back_canvas.child("PairingBackground", layer="UI", rect=kit.full(), active=False)
    play_image = play_bg.add("engine::Image", m_raycastTarget=False)
    selection_png = pack.png(f"{FOLDER}/backgrounds/selection.png", scenery.background(1280, 720, "meadow", seed=3))
    selection_bg = back_canvas.child("SelectionBackground", layer="UI", rect=kit.full())
    selection_bg.add("engine::Image", m_sprite=doc.asset(selection_png), m_raycastTarget=False)
    cloud_png = f"{FOLDER}/sprites/cloud.png"
    cc = Canvas(320, 180)
    scenery.cloud(cc, 160, 100, 120)
    pack.png(cloud_png, cc.finish())
    clouds = back_canvas.child("Clouds", layer="UI", rect=kit.full())
    for i, (x, y) in enumerate(((-640, 380), (120, 420), (700, 340))):
        cloud = clouds.child(f"Cloud{i}", layer="UI", rect=kit.centred(x, y, 320, 180))
        cloud.add("engine::Image", m_sprite=doc.asset(cloud_png), m_raycastTarget=False)

    banners = []
    for i, x in enumerate((-4.8, 4.8)):
        b = doc.GameObject(f"Banner{i}", active=False, position=(x, 4.8, 0))
        b.add("engine::SpriteRenderer", m_sprite=doc.asset(f"{FOLDER}/backgrounds/meadow_banner.png"),
              m_sortingOrder=1)
        banners.append(b)

    left = doc.GameObject("LeftSide", position=(LEFT_X, -0.3, 0))
    right = doc.GameObject("RightSide", position=(RIGHT_X, -0.3, 0))
    victory_at = doc.GameObject("VictoryAnimationSpawnParent")
    cover = kit.white_cover(pack, FOLDER, fade=True)

    # In front: the buttons.
    canvas = kit.ui("Canvas", kit.full())
    canvas.add("engine::Canvas", m_renderMode="ScreenSpaceCamera", m_worldCamera=doc.ref(cam), m_planeDistance=5,
               m_sortingOrder=50)
    canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
               m_matchWidthOrHeight=1)
    canvas.add("engine::GraphicRaycaster")
    buttons = canvas.child("SelectionButtons", layer="UI", rect=kit.full())
    for i, (kind, value) in enumerate((("baby", "BABYPARENTS"), ("food", "ANIMALFOOD"), ("habitat", "ANIMALHABITAT"))):
        png = pack.png(f"{FOLDER}/sprites/select_{kind}.png", _type_card(kind, 520, 400))
        button = buttons.child(f"Button_{value}", layer="UI", rect=kit.centred(-600 + 600 * i, -60, 520, 400))
        button.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True)
        button.add("engine::Button")
        button.add(NS + "ButtonSelectPairingType", m_pairingType=value)
    home = kit.return_button(pack, FOLDER, canvas)
    manager_obj = doc.GameObject("PairingGameManager")
    back = kit.return_button(pack, FOLDER, canvas, name="ButtonBackToSelection", symbol="prev",
                             colour=palette.PURPLE, component=None)
    back.active = False

    manager = manager_obj.add(
        NS + "PairingGameManager", m_pairingTypeAssets=types, m_backgroundAssets=backgrounds,
        m_musicalNotesAssets=[doc.content(a) for a in note_sprites], m_starParticlesAsset=doc.content(stars),
        m_pairsSpawnPos=[{"leftSidePos": [list(p) for p in lay], "rightSidePos": [[-x, y] for x, y in lay]}
                         for lay in LAYOUTS],
        m_matchUpBannersGO=[doc.ref(b) for b in banners], m_levelSelectionBackgroundGO=doc.ref(selection_bg),
        m_levelSelectionButtonsGO=doc.ref(buttons), m_returnToMainMenuBtnGO=doc.ref(home),
        m_backToSelectionBtnGO=doc.ref(back), m_cloudsGO=doc.ref(clouds), m_pairingBGImage=doc.ref(play_image),
        m_leftSideParent=doc.ref(left), m_rightSideParent=doc.ref(right), m_whiteScreenReloadGO=doc.ref(cover),
        m_victoryAnimationSpawnParent=doc.ref(victory_at), m_restartTimer=3.0)
    back.components[-1].set(m_onClick=[doc.call(manager, "OnClickReturnToLevelSelection")])
    music = doc.GameObject("PairingGameMusicManager")
    music.add(NS + "PairingGameMusicManager", m_pairingMusicalNotes=_instruments())
    clicks = doc.GameObject("PairingGameClickManager")
    clicks.add(NS + "PairingGameClickManager", m_mainCam=doc.ref(cam), m_interactableLayer=1 << 9,
               m_lineMaterials=[doc.asset(m) for m in materials], m_linePointPrefab=doc.asset(paw))

    pack.scene(SCENE, doc.scene(camera, kit.event_system(), back_canvas, *banners, left, right, victory_at, cover,
                                canvas, manager_obj, music, clicks), "Scene_AnimalMatchup")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
