"""The ocean clean-up's pack (label "OceanCleanup"): the scene with its sea in layers, the difficulty
menu, the countdown, score and end screen, the submarine, trash and spawner templates (the boat,
its route markers and wake), eight kinds of trash and the game's own sounds."""

import math

from PIL import Image

from pemlo_content import art, draw, effects, palette, scenery, sound
from pemlo_content import documents as doc
from pemlo_content import packing

LABEL = "OceanCleanup"
ROOT = "ocean"
SCENE = f"{ROOT}/scenes/Scene_OceanCleanup.json"
SCENE_NAME = "Scene_OceanCleanup"
SUBMARINE = f"{ROOT}/templates/Submarine.json"
TRASH = f"{ROOT}/templates/Trash.json"
SPAWNER = f"{ROOT}/templates/TrashSpawner.json"
TRASH_KINDS = ("bottle", "can", "bag", "tyre", "boot", "cup", "carton", "net")
ROUND_SECONDS = 40
# The water line in world units (the camera shows y from -5 to 5).
SURFACE_Y = 2.15
BG_W, BG_H = 2000, 1080


def _half(picture):
    """Backgrounds are stored at half size and drawn at 50 pixels a unit: a quarter of the pixels
    to draw every frame, and soft scenery loses nothing by it."""
    return picture.resize((picture.width // 2, picture.height // 2), Image.LANCZOS)


def background_sprite(name):
    return doc.sprite(sprite(name), rect=(0, 0, BG_W // 2, BG_H // 2), pixels_per_unit=50)


def sprite(name):
    return f"{ROOT}/sprites/{name}.png"


def _ui(name, x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), **kw):
    return doc.GameObject(name, layer="UI", rect=dict(anchorMin=anchor, anchorMax=anchor, anchoredPosition=(x, y),
                                                     sizeDelta=(w, h)), **kw)


def _stretch(name, **kw):
    return doc.GameObject(name, layer="UI", rect=dict(anchorMin=(0, 0), anchorMax=(1, 1), anchoredPosition=(0, 0),
                                                     sizeDelta=(0, 0)), **kw)


def _surface_px():
    return (BG_H / 2 - SURFACE_Y * 100)


# Pictures -------------------------------------------------------------------------------------

def sky_layer():
    c = draw.Canvas(BG_W, BG_H)
    top = _surface_px() + 8
    c.gradient(c.rect(0, 0, BG_W, top), palette.SKY_TOP, palette.SKY_BOTTOM)
    scenery.sun(c, BG_W * 0.64, 100, 60)
    for x, y, s in ((260, 120, 90), (760, 70, 70), (1300, 150, 80)):
        scenery.cloud(c, x, y, s)
    return c.finish()


def sea_layer():
    c = draw.Canvas(BG_W, BG_H)
    top = _surface_px()
    c.gradient(c.rect(0, top, BG_W, BG_H), palette.WATER_TOP, palette.WATER_BOTTOM)
    # Light shafts from the surface.
    for i, x in enumerate((250, 700, 1150, 1600)):
        c.fill(c.polygon([(x, top), (x + 110, top), (x + 260 + i * 20, BG_H), (x + 60 + i * 20, BG_H)]),
               palette.WHITE, alpha=28)
    # The wavy surface line.
    points = [(x, top + 10 * math.sin(x / 55.0)) for x in range(0, BG_W + 40, 40)]
    c.paint(c.stroke(points, 10, smooth=True), palette.lighten(palette.WATER_TOP, 0.5), line=2.5, shade=0)
    return c.finish()


def seabed_layer():
    c = draw.Canvas(BG_W, BG_H)
    base = BG_H - 150
    pts = [(0, BG_H)] + [(x, base + 30 * math.sin(x / 170.0) + 12 * math.sin(x / 47.0)) for x in range(0, BG_W + 50, 50)]
    pts.append((BG_W, BG_H))
    c.paint(c.blob(pts), palette.SAND, line=3, shade=0.15)
    for x, s, col in ((180, 1.0, palette.GREEN), (520, 0.8, palette.LIME), (1420, 1.1, palette.GREEN),
                      (1800, 0.9, palette.TEAL)):
        weed = [(x, base + 20), (x - 30 * s, base - 80 * s), (x + 10 * s, base - 160 * s), (x - 20 * s, base - 240 * s)]
        c.paint(c.stroke(weed, 26 * s, smooth=True), col, line=3, shade=0.2)
    for x, r, col in ((900, 60, palette.CORAL), (1000, 42, palette.PINK), (1230, 50, palette.PURPLE)):
        c.paint(c.blob([(x - r, base + 25), (x - r * 0.6, base - r), (x, base - r * 1.6), (x + r * 0.7, base - r),
                        (x + r, base + 25)]), col, line=3, shade=0.2)
    for x, y, r in ((640, 700, 14), (670, 650, 9), (1560, 600, 12), (1580, 560, 7), (320, 520, 10)):
        scenery.bubble(c, x, y, r)
    # Rocks.
    for x, rx in ((360, 70), (1650, 90)):
        c.paint(c.ellipse(x, base + 20, rx, rx * 0.55), palette.GREY, line=3, shade=0.25)
    return c.finish()


def highscore_background():
    c = draw.Canvas(BG_W, BG_H)
    c.gradient(c.rect(0, 0, BG_W, BG_H * 0.55), palette.SKY_TOP, palette.SKY_BOTTOM)
    scenery.sun(c, BG_W * 0.5, BG_H * 0.2, 110)
    c.gradient(c.rect(0, BG_H * 0.55, BG_W, BG_H), palette.WATER_TOP, palette.WATER_BOTTOM)
    c.paint(c.blob([(0, BG_H), (0, BG_H * 0.82), (BG_W * 0.3, BG_H * 0.76), (BG_W * 0.6, BG_H * 0.84),
                    (BG_W, BG_H * 0.78), (BG_W, BG_H)]), palette.SAND, line=3, shade=0.12)
    for x, y, s in ((300, 160, 100), (1600, 120, 90)):
        scenery.cloud(c, x, y, s)
    for i in range(14):
        a = i / 14 * math.tau
        scenery.star_shape(c, BG_W * 0.5 + math.cos(a) * 720, BG_H * 0.45 + math.sin(a) * 330, 26,
                           colour=palette.BRIGHTS[i % len(palette.BRIGHTS)])
    return c.finish()


def submarine():
    w, h = 280, 180
    c = draw.Canvas(w, h)
    body = c.ellipse(140, 110, 115, 55)
    c.paint(c.rect(118, 20, 170, 70, radius=14), palette.ORANGE, line=3)
    c.paint(c.stroke([(150, 22), (150, 6), (176, 6)], 9), palette.GREY, line=2.5, shade=0)
    c.paint(body, palette.YELLOW, line=3.5, gloss=0.3)
    for x in (95, 145, 195):
        c.paint(c.circle(x, 108, 17), palette.lighten(palette.SKY, 0.4), line=3, gloss=0.5)
    # Propeller at the back (left), fins.
    c.paint(c.polygon([(28, 110), (8, 80), (8, 140)]), palette.RED, line=3)
    c.paint(c.ellipse(246, 124, 16, 9, rotation=-20), palette.ORANGE, line=2.5)
    return c.finish()


def boat():
    w, h = 400, 260
    c = draw.Canvas(w, h)
    # The heap of trash it carries.
    for x, y, r, col in ((150, 120, 40, palette.GREEN), (205, 105, 46, palette.GREY), (255, 125, 36, palette.BROWN),
                         (120, 140, 28, palette.PINK)):
        c.paint(c.circle(x, y, r), col, line=3)
    c.paint(c.rect(290, 60, 360, 160, radius=12), palette.WHITE, line=3)
    c.paint(c.rect(303, 76, 347, 108, radius=8), palette.lighten(palette.SKY, 0.4), line=2.5, gloss=0.4)
    c.paint(c.rect(316, 20, 336, 62), palette.RED, line=2.5)
    hull = c.polygon([(20, 150), (385, 150), (340, 235), (70, 235)])
    c.paint(hull, palette.BLUE, line=3.5, shade=0.2)
    c.fill(c.rect(45, 175, 365, 190), palette.WHITE, alpha=230)
    return c.finish()


def _trash(kind, size=120):
    c = draw.Canvas(size, size)
    s = size / 120
    if kind == "bottle":
        c.paint(c.rect(40 * s, 38 * s, 80 * s, 110 * s, radius=14 * s), palette.lighten(palette.TEAL, 0.3), line=3, gloss=0.4)
        c.paint(c.rect(50 * s, 14 * s, 70 * s, 40 * s, radius=5 * s), palette.lighten(palette.TEAL, 0.3), line=3)
        c.paint(c.rect(47 * s, 6 * s, 73 * s, 18 * s, radius=4 * s), palette.BLUE, line=3)
        c.fill(c.rect(40 * s, 62 * s, 80 * s, 82 * s), palette.WHITE, alpha=200)
    elif kind == "can":
        c.paint(c.rect(32 * s, 20 * s, 88 * s, 104 * s, radius=10 * s), palette.RED, line=3, gloss=0.4)
        c.paint(c.ellipse(60 * s, 22 * s, 28 * s, 8 * s), palette.GREY, line=3)
        c.fill(c.rect(32 * s, 52 * s, 88 * s, 70 * s), palette.WHITE, alpha=230)
    elif kind == "bag":
        c.paint(c.blob([(26 * s, 40 * s), (40 * s, 10 * s), (52 * s, 34 * s), (68 * s, 34 * s), (80 * s, 10 * s),
                        (94 * s, 40 * s), (100 * s, 108 * s), (20 * s, 108 * s)]),
                palette.lighten(palette.PURPLE, 0.45), line=3, gloss=0.3)
    elif kind == "tyre":
        c.paint(c.circle(60 * s, 60 * s, 48 * s), palette.OUTLINE, line=3, shade=0.1)
        c.paint(c.circle(60 * s, 60 * s, 22 * s), palette.WATER_TOP, line=3, shade=0)
        for i in range(8):
            a = i / 8 * math.tau
            c.fill(c.circle(60 * s + math.cos(a) * 36 * s, 60 * s + math.sin(a) * 36 * s, 5 * s), palette.GREY)
    elif kind == "boot":
        c.paint(c.polygon([(38 * s, 12 * s), (72 * s, 12 * s), (72 * s, 72 * s), (108 * s, 84 * s), (108 * s, 108 * s),
                           (34 * s, 108 * s)]), palette.GREEN, line=3, shade=0.2)
        c.fill(c.rect(34 * s, 98 * s, 108 * s, 108 * s), palette.darken(palette.GREEN, 0.35))
    elif kind == "cup":
        c.paint(c.polygon([(28 * s, 24 * s), (92 * s, 24 * s), (80 * s, 110 * s), (40 * s, 110 * s)]),
                palette.WHITE, line=3, shade=0.15)
        c.paint(c.rect(24 * s, 14 * s, 96 * s, 28 * s, radius=5 * s), palette.ORANGE, line=3)
        c.paint(c.stroke([(70 * s, 14 * s), (84 * s, 2 * s)], 6 * s), palette.PINK, line=2)
    elif kind == "carton":
        c.paint(c.polygon([(30 * s, 40 * s), (60 * s, 14 * s), (90 * s, 40 * s), (90 * s, 110 * s), (30 * s, 110 * s)]),
                palette.YELLOW, line=3, shade=0.2)
        c.fill(c.circle(60 * s, 76 * s, 14 * s), palette.SKY)
    else:  # a tangle of net
        c.paint(c.blob([(18 * s, 60 * s), (40 * s, 20 * s), (86 * s, 24 * s), (104 * s, 64 * s), (78 * s, 104 * s),
                        (30 * s, 98 * s)]), palette.lighten(palette.ORANGE, 0.3), line=3, shade=0.1)
        for k in range(4):
            c.paint(c.stroke([(26 * s + k * 20 * s, 28 * s), (20 * s + k * 22 * s, 100 * s)], 3 * s),
                    palette.darken(palette.ORANGE, 0.3), line=0, shade=0)
            c.paint(c.stroke([(20 * s, 36 * s + k * 20 * s), (100 * s, 34 * s + k * 20 * s)], 3 * s),
                    palette.darken(palette.ORANGE, 0.3), line=0, shade=0)
    return c.finish()


def waves():
    c = draw.Canvas(BG_W, 80)
    pts = [(0, 80)] + [(x, 30 + 12 * math.sin(x / 40.0)) for x in range(0, BG_W + 20, 20)] + [(BG_W, 80)]
    c.paint(c.blob(pts), palette.WATER_TOP, line=3, shade=0.1, alpha=200)
    for x in range(40, BG_W, 160):
        c.paint(c.stroke([(x, 36), (x + 30, 26), (x + 60, 36)], 6, smooth=True), palette.WHITE, line=0, shade=0)
    return c.finish()


def tap_prompt():
    c = draw.Canvas(220, 220)
    c.paint(c.circle(110, 110, 92), palette.WHITE, line=4, shade=0.1, alpha=200)
    c.paint(c.circle(110, 110, 60), palette.YELLOW, line=4, gloss=0.3)
    # A pointing finger.
    c.paint(c.rect(96, 40, 124, 120, radius=14), palette.CREAM, line=3)
    c.paint(c.rect(80, 100, 146, 170, radius=24), palette.CREAM, line=3)
    return c.finish()


def difficulty_card(level, colour):
    w, h = 420, 320
    c = draw.Canvas(w, h)
    c.shadow(c.rect(14, 20, w - 14, h - 6, radius=48), blur=10, alpha=80)
    c.paint(c.rect(10, 10, w - 10, h - 16, radius=48), colour, line=5, shade=0.2, gloss=0.2)
    for i in range(3):
        x = w / 2 + (i - 1) * 110
        filled = i <= level
        scenery.star_shape(c, x, 120, 46, colour=palette.YELLOW if filled else palette.lighten(colour, 0.5),
                           line=4)
    # As many fish as the level: how busy the sea will be.
    for i in range(level + 1):
        x = w / 2 + (i - level / 2) * 80
        c.paint(c.ellipse(x, 230, 30, 18), palette.ORANGE, line=3)
        c.paint(c.polygon([(x - 26, 230), (x - 48, 214), (x - 48, 246)]), palette.ORANGE, line=3)
        c.fill(c.circle(x + 14, 226, 4), palette.OUTLINE)
    return c.finish()


def icon(kind, size=120):
    c = draw.Canvas(size, size)
    s = size / 120
    if kind == "clock":
        c.paint(c.circle(60 * s, 64 * s, 46 * s), palette.WHITE, line=5, shade=0.1)
        c.paint(c.stroke([(60 * s, 64 * s), (60 * s, 34 * s)], 7 * s), palette.OUTLINE, line=0, shade=0)
        c.paint(c.stroke([(60 * s, 64 * s), (82 * s, 64 * s)], 7 * s), palette.OUTLINE, line=0, shade=0)
        c.paint(c.circle(30 * s, 20 * s, 12 * s), palette.RED, line=3)
        c.paint(c.circle(90 * s, 20 * s, 12 * s), palette.RED, line=3)
    elif kind == "trophy":
        c.paint(c.polygon([(26 * s, 16 * s), (94 * s, 16 * s), (84 * s, 64 * s), (36 * s, 64 * s)]), palette.YELLOW,
                line=4, gloss=0.4)
        c.paint(c.rect(52 * s, 62 * s, 68 * s, 90 * s), palette.YELLOW, line=4)
        c.paint(c.rect(32 * s, 88 * s, 88 * s, 106 * s, radius=5 * s), palette.ORANGE, line=4)
    else:  # the net bag of collected trash
        c.paint(c.blob([(20 * s, 40 * s), (100 * s, 40 * s), (92 * s, 108 * s), (28 * s, 108 * s)]), palette.GREEN,
                line=4, shade=0.2)
        c.paint(c.stroke([(36 * s, 40 * s), (60 * s, 10 * s), (84 * s, 40 * s)], 7 * s), palette.darken(palette.GREEN, 0.3),
                line=3)
        c.paint(c.circle(60 * s, 74 * s, 16 * s), palette.RED, line=3)
    return c.finish()


def time_up():
    c = draw.Canvas(420, 420)
    for i in range(12):
        a = i / 12 * math.tau
        scenery.star_shape(c, 210 + math.cos(a) * 170, 210 + math.sin(a) * 170, 22,
                           colour=palette.BRIGHTS[i % len(palette.BRIGHTS)])
    c.paint(c.circle(150, 90, 34), palette.RED, line=5)
    c.paint(c.circle(270, 90, 34), palette.RED, line=5)
    c.paint(c.circle(210, 220, 130), palette.WHITE, line=7, shade=0.1)
    c.paint(c.stroke([(210, 220), (210, 130)], 16), palette.OUTLINE, line=0, shade=0)
    c.paint(c.stroke([(210, 220), (150, 260)], 16), palette.OUTLINE, line=0, shade=0)
    return c.finish()


def end_panel():
    return art.panel(900, 620, palette.SKY)


def white():
    c = draw.Canvas(8, 8)
    c.fill(c.rect(0, 0, 8, 8), palette.WHITE)
    return c.finish()


def wake_dot():
    c = draw.Canvas(32, 32)
    c.fill(c.circle(16, 16, 14), palette.WHITE, alpha=220)
    return c.finish()


# Sounds ---------------------------------------------------------------------------------------

def collect_sound():
    return sound.mix(effects.pop(True, 700.0, 0.14), effects.sparkle(0.35, 6, 2000.0, 3800.0, seed=7))


def drop_sound():
    return effects.water(0.45, seed=11, amp=0.5)


def select_sound():
    return effects.chime((72, 79, 84), 0.08, "GLOCKENSPIEL", 0.5)


# Templates ------------------------------------------------------------------------------------

def submarine_template():
    sub = doc.GameObject("Submarine", tag="Player", position=(0, -2, 0))
    sub.add("engine::Rigidbody2D", m_bodyType="Kinematic")
    box = sub.add("engine::BoxCollider2D", m_size=[2.3, 1.1], m_offset=[0, -0.2])
    sub.add("engine::CircleCollider2D", m_radius=0.75, m_offset=[0.1, -0.2], m_isTrigger=True)
    body = sub.child("Body")
    renderer = body.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("submarine")), m_sortingOrder=5)
    body.add("engine::Animator", m_controller=doc.asset(f"{ROOT}/anim/submarine.controller.json"))
    bubbles = sub.child("Bubbles", position=(0.2, -0.2, 0))
    particles = bubbles.add("engine::ParticleSystem", m_duration=0.6, m_looping=False, m_playOnAwake=False,
                            m_startLifetime=0.8, m_startSpeed=2.5, m_startSize=0.25, m_startColor="#FFFFFFFF",
                            m_gravityModifier=-0.3, m_simulationSpace="World", m_maxParticles=60, m_rateOverTime=0,
                            m_bursts=[{"time": 0, "count": 14}], m_shape="Circle", m_shapeRadius=0.4,
                            m_texture=doc.asset(sprite("bubble")), m_sortingOrder=6)
    audio = sub.add("engine::AudioSource", m_clip=doc.asset(f"{ROOT}/sounds/collect.ogg"), m_playOnEnable=False)
    sub.add("Pemlo::OceanCleanup::SubmarineController", m_submarineParticleSystem=doc.ref(particles),
            m_submarineAudioSource=doc.ref(audio), m_objSpriteRenderer=doc.ref(renderer), m_boxCollider=doc.ref(box))
    return sub


def trash_template():
    trash = doc.GameObject("Trash", tag="Trash")
    trash.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("trash_bottle")), m_sortingOrder=4)
    trash.add("engine::Rigidbody2D", m_bodyType="Dynamic", m_gravityScale=1.0, m_linearDrag=3.0, m_freezeRotation=True)
    trash.add("engine::CircleCollider2D", m_radius=0.45, m_isTrigger=True)
    trash.add("engine::Animator", m_controller=doc.asset(f"{ROOT}/anim/trash.controller.json"))
    trash.add("Pemlo::OceanCleanup::TrashObject")
    return trash


def spawner_template():
    spawner = doc.GameObject("TrashSpawner", position=(0, 0, 0))
    boat_go = spawner.child("TrashBoat", position=(0, 2.5, 0), scale=(0.7, 0.7, 1))
    boat_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("boat")), m_sortingOrder=6)
    drop = boat_go.add("engine::AudioSource", m_clip=doc.asset(f"{ROOT}/sounds/drop.ogg"), m_playOnEnable=False)
    wake_go = boat_go.child("Wake", position=(-1.6, -0.9, 0))
    wake = wake_go.add("engine::ParticleSystem", m_duration=1.0, m_looping=True, m_playOnAwake=False,
                       m_startLifetime=1.0, m_startSpeed=0.6, m_startSize=0.22, m_startColor="#FFFFFFD0",
                       m_gravityModifier=0.0, m_simulationSpace="World", m_maxParticles=80, m_rateOverTime=24,
                       m_shape="Circle", m_shapeRadius=0.3, m_texture=doc.asset(sprite("wake")), m_sortingOrder=7)
    spawner.child("BoundaryL", position=(-6, 2.5, 0))
    spawner.child("BoundaryR", position=(6, 2.5, 0))
    front = spawner.child("Waves", position=(0, SURFACE_Y - 0.25, 0))
    front.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("waves")), m_sortingOrder=8)
    prompt = spawner.child("TouchOnce", position=(0, -0.4, 0))
    prompt.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("tap")), m_sortingOrder=9)
    prompt.add("engine::Animator", m_controller=doc.asset(f"{ROOT}/anim/prompt.controller.json"))
    spawner.add("Pemlo::OceanCleanup::TrashObjectPool",
                trashSprites=[doc.asset(sprite(f"trash_{k}")) for k in TRASH_KINDS])
    spawner.add("Pemlo::OceanCleanup::TrashSpawner", m_boundaryL=doc.ref(spawner.children[1]),
                m_boundaryR=doc.ref(spawner.children[2]), m_trashBoat=doc.ref(boat_go),
                m_trashBoatParticleSystem=doc.ref(wake), m_touchOnceUI=doc.ref(prompt),
                m_trashBoatAudioSource=doc.ref(drop))
    return spawner


def animations(pack):
    idle = doc.Clip(1.0, loop=True)
    idle.curve("localScale", [(0, [1, 1, 1]), (1.0, [1, 1, 1])])
    pack.clip(f"{ROOT}/anim/trash_idle.clip.json", idle.build())
    collect = doc.Clip(0.2)
    collect.curve("localScale", [(0, [1, 1, 1]), (0.08, [1.25, 1.25, 1]), (0.2, [0.05, 0.05, 1])])
    pack.clip(f"{ROOT}/anim/trash_collect.clip.json", collect.build())
    trash = doc.Controller("Idle").parameter("TrashCollect", "trigger").parameter("ResetCollect", "trigger")
    trash.state("Idle", f"{ROOT}/anim/trash_idle.clip.json").transition("Collect", [("TrashCollect",)])
    trash.state("Collect", f"{ROOT}/anim/trash_collect.clip.json").transition("Idle", [("ResetCollect",)])
    pack.controller(f"{ROOT}/anim/trash.controller.json", trash.build())

    bob = doc.Clip(2.0, loop=True)
    bob.curve("localPosition", [(0, [0, 0, 0]), (1.0, [0, 0.08, 0]), (2.0, [0, 0, 0])], interpolation="smooth")
    pack.clip(f"{ROOT}/anim/submarine_bob.clip.json", bob.build())
    sub = doc.Controller("Bob")
    sub.state("Bob", f"{ROOT}/anim/submarine_bob.clip.json")
    pack.controller(f"{ROOT}/anim/submarine.controller.json", sub.build())

    pulse = doc.Clip(1.0, loop=True)
    pulse.curve("localScale", [(0, [1, 1, 1]), (0.5, [1.15, 1.15, 1]), (1.0, [1, 1, 1])], interpolation="smooth")
    pack.clip(f"{ROOT}/anim/prompt_pulse.clip.json", pulse.build())
    prompt = doc.Controller("Pulse")
    prompt.state("Pulse", f"{ROOT}/anim/prompt_pulse.clip.json")
    pack.controller(f"{ROOT}/anim/prompt.controller.json", prompt.build())

    fade = doc.Clip(0.3)
    fade.curve("color.a", [(0, 1.0), (0.3, 0.0)], component="engine::Image")
    pack.clip(f"{ROOT}/anim/cover_fade.clip.json", fade.build())
    hold = doc.Clip(0.1)
    hold.curve("color.a", [(0, 1.0), (0.1, 1.0)], component="engine::Image")
    pack.clip(f"{ROOT}/anim/cover_hold.clip.json", hold.build())
    cover = doc.Controller("White").parameter("FadeOut")
    cover.state("White", f"{ROOT}/anim/cover_hold.clip.json").transition("Fade", [("FadeOut", "true")])
    cover.state("Fade", f"{ROOT}/anim/cover_fade.clip.json")
    pack.controller(f"{ROOT}/anim/cover.controller.json", cover.build())


def _text(parent, name, x, y, w, h, size=72, anchor=(0.5, 0.5), colour="#FFFFFFFF"):
    go = parent.adopt(_ui(name, x, y, w, h, anchor=anchor)).children[-1]
    text = go.add("engine::Text", m_text="", m_fontSize=size, m_color=colour, m_alignment="MiddleLeft",
                  m_raycastTarget=False)
    return go, text


def _image(parent, name, picture, x, y, w, h, anchor=(0.5, 0.5), raycast=False, **kw):
    go = parent.adopt(_ui(name, x, y, w, h, anchor=anchor, **kw)).children[-1]
    image = go.add("engine::Image", m_sprite=doc.asset(picture), m_preserveAspect=True, m_raycastTarget=raycast)
    return go, image


def build(pack):
    for name, picture in (("sky", sky_layer()), ("sea", sea_layer()), ("seabed", seabed_layer()),
                          ("highscore_background", highscore_background())):
        pack.png(sprite(name), _half(picture))
    pack.png(sprite("submarine"), submarine())
    pack.png(sprite("boat"), boat())
    for kind in TRASH_KINDS:
        pack.png(sprite(f"trash_{kind}"), _trash(kind))
    pack.png(sprite("waves"), waves())
    pack.png(sprite("tap"), tap_prompt())
    pack.png(sprite("bubble"), scenery_bubble(), kind="texture")
    pack.png(sprite("wake"), wake_dot(), kind="texture")
    for level, colour in enumerate((palette.GREEN, palette.ORANGE, palette.RED)):
        pack.png(sprite(f"difficulty_{level}"), difficulty_card(level, colour))
    for kind in ("clock", "trophy", "bag"):
        pack.png(sprite(f"icon_{kind}"), icon(kind))
    pack.png(sprite("time_up"), time_up())
    pack.png(sprite("end_panel"), end_panel())
    pack.png(sprite("white"), white())
    pack.png(sprite("button_return"), art.round_button(160, "back", palette.ORANGE))
    pack.png(sprite("button_left"), art.round_button(200, "prev", palette.SKY))
    pack.png(sprite("button_right"), art.round_button(200, "next", palette.SKY))
    pack.png(sprite("button_menu"), art.round_button(200, "replay", palette.GREEN))
    pack.png(sprite("button_clear"), art.round_button(120, "trash", palette.GREY))
    pack.audio(f"{ROOT}/sounds/collect.ogg", sound.level(sound.fade(collect_sound(), 0.002, 0.02), sound.LEVELS["effect"], limit_db=3.0))
    pack.audio(f"{ROOT}/sounds/drop.ogg", sound.level(sound.fade(drop_sound(), 0.002, 0.02), sound.LEVELS["effect"], limit_db=3.0))
    pack.audio(f"{ROOT}/sounds/select.ogg", sound.level(sound.fade(select_sound(), 0.002, 0.02), sound.LEVELS["effect"], limit_db=3.0))
    animations(pack)
    pack.template(SUBMARINE, doc.template(submarine_template()))
    pack.template(TRASH, doc.template(trash_template()))
    pack.template(SPAWNER, doc.template(spawner_template()))

    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera.add("engine::Camera", m_orthographicSize=5, m_backgroundColor="#5FB8F2")
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")

    play_bg = doc.GameObject("PlayBackground", position=(0, 0, 5))
    for order, name in enumerate(("sky", "sea", "seabed")):
        layer = play_bg.child(name.capitalize(), position=(0, 0, 0))
        layer.add("engine::SpriteRenderer", m_sprite=background_sprite(name), m_sortingOrder=order - 10)
    high_bg = doc.GameObject("HighScoreBackground", position=(0, 0, 5), active=False)
    high_bg.add("engine::SpriteRenderer", m_sprite=background_sprite("highscore_background"), m_sortingOrder=-10)

    cleaner = doc.GameObject("TrashCleaner", position=(0, -4.9, 0))
    cleaner.add("engine::BoxCollider2D", m_size=[24, 0.6], m_isTrigger=True)
    cleaner.add("Pemlo::OceanCleanup::TrashCleaner")

    win_spot = doc.GameObject("WinAnimSpawnPosition", position=(0, 0, 0))

    sfx_source = doc.GameObject("OceanSfx")
    sfx_source.add("engine::AudioSource", m_clip=doc.asset(f"{ROOT}/sounds/select.ogg"), m_playOnEnable=False)
    sfx = sfx_source.add("Pemlo::OceanCleanup::OceanCleanupSfx")

    canvas = _stretch("Canvas")
    canvas.add("engine::Canvas", m_renderMode="ScreenSpaceOverlay")
    canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
               m_matchWidthOrHeight=1)
    canvas.add("engine::GraphicRaycaster")

    # The difficulty menu: three big cards, each with its best score under it.
    menu = canvas.adopt(_stretch("DifficultyMenu")).children[-1]
    buttons, best_texts = [], []
    for level in range(3):
        x = (level - 1) * 520
        card, card_image = _image(menu, f"Difficulty{level}", sprite(f"difficulty_{level}"), x, 60, 440, 340,
                                  raycast=True)
        buttons.append((card, card.add("engine::Button", m_targetGraphic=doc.ref(card_image))))
        _image(menu, f"Trophy{level}", sprite("icon_trophy"), x - 70, -190, 110, 110)
        _, text = _text(menu, f"Best{level}", x + 60, -190, 200, 110)
        best_texts.append(text)
    clear, clear_image = _image(menu, "ClearHighscores", sprite("button_clear"), -90, 90, 120, 120, anchor=(1, 0),
                                raycast=True)
    clear_button = clear.add("engine::Button", m_targetGraphic=doc.ref(clear_image))

    game_ui = canvas.adopt(_stretch("GameUI", active=False)).children[-1]
    _image(game_ui, "ClockIcon", sprite("icon_clock"), -150, -80, 110, 110, anchor=(0.5, 1))
    timer_go, timer_text = _text(game_ui, "Timer", 50, -80, 280, 110, anchor=(0.5, 1))
    _image(game_ui, "ScoreIcon", sprite("icon_bag"), -330, -80, 110, 110, anchor=(1, 1))
    score_go, score_text = _text(game_ui, "Score", -160, -80, 220, 110, anchor=(1, 1))
    score = score_go.add("Pemlo::OceanCleanup::ScoreScript")
    for name, picture, x, anchor in (("IG_ButtonLeft", "button_left", 170, (0, 0)),
                                     ("IG_ButtonRight", "button_right", -170, (1, 0))):
        arrow, arrow_image = _image(game_ui, name, sprite(picture), x, 170, 240, 240, anchor=anchor, raycast=True)
        arrow.add("engine::Button", m_targetGraphic=doc.ref(arrow_image), m_transition="None")
        arrow.add("Pemlo::OceanCleanup::OceanCleanupButtons")
    time_up_go, _ = _image(game_ui, "TimeUp", sprite("time_up"), 0, 0, 460, 460, active=False)

    end = canvas.adopt(_stretch("EndScreen", active=False)).children[-1]
    _image(end, "Panel", sprite("end_panel"), 0, 20, 900, 620)
    _image(end, "ScoreIcon", sprite("icon_bag"), -120, 150, 140, 140)
    _, end_score = _text(end, "RoundScore", 60, 150, 260, 140, size=96, colour="#3A2F55FF")
    _image(end, "TrophyIcon", sprite("icon_trophy"), -120, -30, 140, 140)
    _, end_best = _text(end, "BestScore", 60, -30, 260, 140, size=96, colour="#3A2F55FF")
    back_menu, back_image = _image(end, "ButtonMenu", sprite("button_menu"), 0, -220, 220, 220, raycast=True)
    back_button = back_menu.add("engine::Button", m_targetGraphic=doc.ref(back_image))
    end.add("Pemlo::OceanCleanup::HighscoreScript", m_scoreScript=doc.ref(score), m_scoreText=doc.ref(end_score),
            m_highscoreText=doc.ref(end_best))
    timer_go.add("Pemlo::OceanCleanup::TimerScript", m_timeSet=ROUND_SECONDS, m_endScreenUI=doc.ref(end),
                         m_timeUpUIGO=doc.ref(time_up_go))

    back = canvas.adopt(_ui("ButtonReturn", 130, -130, 180, 180, anchor=(0, 1))).children[-1]
    back.add("engine::Image", m_sprite=doc.asset(sprite("button_return")), m_preserveAspect=True)
    back.add("engine::Button")
    back.add("Pemlo::ButtonReturnMainMenu")

    covers = canvas.adopt(_stretch("Covers")).children[-1]
    covers.add("engine::Canvas", m_overrideSorting=True, m_sortingOrder=30)
    covers.add("engine::GraphicRaycaster")
    white_screen = covers.adopt(_stretch("WhiteScreen", active=False)).children[-1]
    white_screen.add("engine::Image", m_sprite=doc.asset(sprite("white")))
    white_screen.add("engine::Animator", m_controller=doc.asset(f"{ROOT}/anim/cover.controller.json"))

    manager_go = doc.GameObject("OceanCleanupGameManager")
    manager = manager_go.add(
        "Pemlo::OceanCleanup::OceanCleanupGameManager",
        m_oceanCleanupAssets=[doc.content(SUBMARINE), doc.content(TRASH), doc.content(SPAWNER)],
        m_difficultyMenuUI=doc.ref(menu), m_difficultyButtons=[doc.ref(b) for _, b in buttons],
        m_backgroundUIRef=[doc.ref(play_bg), doc.ref(high_bg)], m_levelHighscoreTexts=[doc.ref(t) for t in best_texts],
        m_timeGO=doc.ref(timer_go), m_scoreScript=doc.ref(score), oceanCleanupGameUI=doc.ref(game_ui),
        m_whiteScreenReloadGO=doc.ref(white_screen), m_victoryAnimationSpawnPosition=doc.ref(win_spot),
        m_restartTimer=3.0)
    for (card, button), method in zip(buttons, ("EasyLevelSelection", "MediumLevelSelection", "HardLevelSelection")):
        button.set(m_onClick=[doc.call(manager, method), doc.call(sfx, "SelectDifficultyAudio")])
    clear_button.set(m_onClick=[doc.call(manager, "ClearAllHighscores"), doc.call(sfx, "InteractablePressed")])
    back_button.set(m_onClick=[doc.call(manager, "StopLevel"), doc.call(sfx, "InteractablePressed")])

    pack.scene(SCENE, doc.scene(camera, events, play_bg, high_bg, cleaner, win_spot, sfx_source, canvas, manager_go),
               SCENE_NAME)


def scenery_bubble():
    c = draw.Canvas(48, 48)
    scenery.bubble(c, 24, 24, 18)
    return c.finish()


def packs():
    return [packing.PackSpec(LABEL, build)]
