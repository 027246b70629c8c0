"""The planting game's pack (label "Planting"): the garden scene with its soil, the hose and the
plant, three kinds of plant (tomato, apple, orange) with their growth stages and fruit, three seed
bags, the seed and the water drop, and the hero and animal characters with their animations."""

import math

from PIL import Image

from pemlo_content import animals, art, draw, palette, scenery
from pemlo_content import documents as doc
from pemlo_content import packing

LABEL = "Planting"
ROOT = "planting"
SCENE = f"{ROOT}/scenes/Scene_Planting.json"
SCENE_NAME = "Scene_Planting"
PLANTS = (("tomato", palette.RED), ("apple", palette.LIME), ("orange", palette.ORANGE))
BAGS = (("bag_red", palette.RED), ("bag_blue", palette.BLUE), ("bag_yellow", palette.YELLOW))
HEROES = ("red_panda", "rabbit")
ANIMALS = ("dog", "cat", "elephant")
INTERACTABLE, ZONE, CHARACTER = 9, 12, 13
LAYER_NAMES = {9: "Interactable", 12: "PlantingZone", 13: "Character"}
SOIL_Y = -2.6


def sprite(name):
    return f"{ROOT}/sprites/{name}.png"


def template(name):
    return f"{ROOT}/templates/{name}.json"


def anim(name):
    return f"{ROOT}/anim/{name}"


# Pictures -------------------------------------------------------------------------------------

def garden():
    picture = scenery.background(2000, 1080, "meadow", seed=5)
    return picture.resize((1000, 540), Image.LANCZOS)


def soil():
    c = draw.Canvas(560, 170)
    c.paint(c.blob([(10, 150), (60, 50), (200, 20), (360, 20), (500, 50), (550, 150)]), palette.BROWN, line=4,
            shade=0.25)
    for x, y in ((120, 90), (230, 60), (330, 100), (440, 70), (280, 130)):
        c.fill(c.ellipse(x, y, 16, 7), palette.darken(palette.BROWN, 0.3))
    return c.finish()


def zone_marker():
    c = draw.Canvas(420, 140)
    c.paint(c.ellipse(210, 70, 200, 60), palette.SKY, line=4, shade=0, alpha=110)
    for i in range(6):
        a = i / 6 * math.tau
        scenery.star_shape(c, 210 + math.cos(a) * 170, 70 + math.sin(a) * 45, 12, colour=palette.WHITE)
    return c.finish()


def _fruit(c, kind, x, y, r):
    colour = dict(PLANTS)[kind]
    if kind == "apple":
        c.paint(c.blob([(x - r, y), (x - r * 0.7, y - r * 0.8), (x, y - r * 0.6), (x + r * 0.7, y - r * 0.8),
                        (x + r, y), (x + r * 0.5, y + r), (x - r * 0.5, y + r)]), colour, line=3, gloss=0.4)
        c.paint(c.stroke([(x, y - r * 0.6), (x + r * 0.2, y - r * 1.1)], r * 0.16), palette.TRUNK, line=2)
    else:
        c.paint(c.circle(x, y, r), colour, line=3, gloss=0.4)
    c.paint(c.ellipse(x + r * 0.35, y - r * 0.95, r * 0.35, r * 0.16, rotation=-25), palette.GREEN, line=2)


def fruit(kind, size=130):
    c = draw.Canvas(size, size)
    _fruit(c, kind, size / 2, size / 2 + 6, size * 0.36)
    return c.finish()


def plant_stage(kind, stage, w=320, h=420):
    c = draw.Canvas(w, h)
    base = h - 10
    if kind == "apple":
        trunk_h = (60, 160, 230)[stage]
        c.paint(c.rect(w / 2 - 6 - stage * 6, base - trunk_h, w / 2 + 6 + stage * 6, base), palette.TRUNK, line=3)
        crown = (34, 90, 135)[stage]
        c.paint(c.circle(w / 2, base - trunk_h - crown * 0.5, crown), palette.LEAF, line=3.5, shade=0.2)
        if stage == 2:
            c.paint(c.circle(w / 2 - 70, base - trunk_h - 40, 60), palette.GRASS_DARK, line=3, shade=0.2)
            c.paint(c.circle(w / 2 + 75, base - trunk_h - 30, 62), palette.GRASS_DARK, line=3, shade=0.2)
            c.paint(c.circle(w / 2, base - trunk_h - 110, 80), palette.LEAF, line=3, shade=0.2)
    else:
        height = (80, 220, 380)[stage]
        stem = [(w / 2, base), (w / 2 - 12, base - height * 0.4), (w / 2 + 10, base - height * 0.75),
                (w / 2, base - height)]
        c.paint(c.stroke(stem, 8 + stage * 3, smooth=True), palette.GRASS_DARK, line=3)
        leaves = (2, 4, 7)[stage]
        for i in range(leaves):
            t = (i + 1) / (leaves + 1)
            side = -1 if i % 2 else 1
            y = base - height * t
            size = 26 + stage * 10
            leaf_colour = palette.LEAF if kind == "tomato" else palette.GREEN
            c.paint(c.ellipse(w / 2 + side * size * 0.9, y, size, size * 0.45, rotation=side * -25), leaf_colour,
                    line=3, shade=0.2)
        if kind == "orange" and stage == 2:
            c.paint(c.circle(w / 2, base - height + 30, 95), palette.LEAF, line=3.5, shade=0.2)
    return c.finish()


def seed():
    c = draw.Canvas(60, 60)
    c.paint(c.ellipse(30, 30, 16, 11, rotation=-30), palette.SAND_DARK, line=3, gloss=0.3)
    return c.finish()


def droplet():
    c = draw.Canvas(50, 70)
    c.paint(c.blob([(25, 4), (42, 40), (36, 62), (14, 62), (8, 40)]), palette.WATER_TOP, line=3, gloss=0.5)
    return c.finish()


def seed_bag(colour, kind):
    c = draw.Canvas(220, 260)
    c.paint(c.polygon([(30, 60), (190, 60), (205, 245), (15, 245)]), palette.CREAM, line=4, shade=0.2)
    c.paint(c.polygon([(30, 60), (60, 22), (90, 60), (120, 22), (150, 60), (180, 22), (190, 60)]),
            palette.CREAM, line=4)
    c.paint(c.rect(40, 110, 180, 220, radius=16), colour, line=3, shade=0.15)
    _fruit(c, kind, 110, 168, 36)
    return c.finish()


def hose():
    c = draw.Canvas(200, 360)
    c.paint(c.stroke([(100, 0), (96, 120), (104, 220)], 34, smooth=True), palette.GREEN, line=4, shade=0.2)
    c.paint(c.rect(70, 210, 130, 290, radius=12), palette.YELLOW, line=4, gloss=0.3)
    c.paint(c.polygon([(60, 286), (140, 286), (160, 350), (40, 350)]), palette.ORANGE, line=4, shade=0.2)
    for x in (70, 100, 130):
        c.fill(c.circle(x, 334, 6), palette.OUTLINE)
    return c.finish()


def white():
    c = draw.Canvas(8, 8)
    c.fill(c.rect(0, 0, 8, 8), palette.WHITE)
    return c.finish()


# Templates and scene --------------------------------------------------------------------------

def character_template(key, x_scale=1.0):
    go = doc.GameObject(key.capitalize(), layer=LAYER_NAMES[CHARACTER])
    go.add("engine::BoxCollider2D", m_size=[3.0, 3.2])
    body = go.child("Body", layer=LAYER_NAMES[CHARACTER])
    body.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite(f"character_{key}")), m_sortingOrder=3,
             m_flipX=x_scale < 0)
    go.add("engine::Animator", m_controller=doc.asset(anim("character.controller.json")))
    go.add("Pemlo::PlantingGame::PlantingCharacter")
    return go


def animations(pack):
    idle = doc.Clip(2.0, loop=True)
    idle.curve("localPosition", [(0, [0, 0, 0]), (1.0, [0, 0.06, 0]), (2.0, [0, 0, 0])], path="Body",
               interpolation="smooth")
    pack.clip(anim("character_idle.clip.json"), idle.build())
    eat = doc.Clip(1.2)
    eat.curve("localScale", [(0, [1, 1, 1]), (0.2, [1.1, 0.9, 1]), (0.4, [0.95, 1.05, 1]), (0.6, [1.1, 0.9, 1]),
                             (0.8, [0.95, 1.05, 1]), (1.2, [1, 1, 1])], path="Body")
    eat.event(1.15, "ReturnToIdleAnim")
    pack.clip(anim("character_eat.clip.json"), eat.build())
    ch = doc.Controller("Idle").parameter("Eating")
    ch.state("Idle", anim("character_idle.clip.json")).transition("Eat", [("Eating", "true")])
    ch.state("Eat", anim("character_eat.clip.json")).transition("Idle", [("Eating", "false")])
    pack.controller(anim("character.controller.json"), ch.build())

    grow = doc.Clip(3.0)
    grow.curve("localScale", [(0, [0.4, 0.4, 1]), (1.0, [0.7, 0.7, 1]), (2.0, [0.9, 0.9, 1]), (3.0, [1, 1, 1])])
    grow.event(0.0, "StageSprout")
    grow.event(1.0, "StageYoung")
    grow.event(2.0, "StageGrown")
    grow.event(2.95, "SpawnFruits")
    pack.clip(anim("plant_grow.clip.json"), grow.build())
    collapse = doc.Clip(1.0)
    collapse.curve("localScale", [(0, [1, 1, 1]), (0.3, [1.1, 0.9, 1]), (1.0, [1.3, 0.05, 1])])
    collapse.event(0.95, "DisablePlantGO")
    pack.clip(anim("plant_collapse.clip.json"), collapse.build())
    plant = doc.Controller("Grow").parameter("FruitsEaten")
    plant.state("Grow", anim("plant_grow.clip.json")).transition("Collapse", [("FruitsEaten", "true")])
    plant.state("Collapse", anim("plant_collapse.clip.json"))
    pack.controller(anim("plant.controller.json"), plant.build())

    enter = doc.Clip(1.0)
    enter.curve("localPosition", [(0, [0, 7.5, 0]), (1.0, [0, 3.5, 0])], interpolation="smooth")
    enter.event(0.98, "DisableAnimator")
    pack.clip(anim("hose_enter.clip.json"), enter.build())
    hose_controller = doc.Controller("Enter")
    hose_controller.state("Enter", anim("hose_enter.clip.json"))
    pack.controller(anim("hose.controller.json"), hose_controller.build())


def build(pack):
    pack.png(sprite("garden"), garden())
    pack.png(sprite("soil"), soil())
    pack.png(sprite("zone"), zone_marker())
    for kind, _ in PLANTS:
        pack.png(sprite(f"fruit_{kind}"), fruit(kind))
        for stage in range(3):
            pack.png(sprite(f"plant_{kind}_{stage}"), plant_stage(kind, stage))
    for (name, colour), (kind, _) in zip(BAGS, PLANTS):
        pack.png(sprite(name), seed_bag(colour, kind))
    pack.png(sprite("seed"), seed())
    pack.png(sprite("droplet"), droplet())
    pack.png(sprite("hose"), hose())
    pack.png(sprite("white"), white())
    pack.png(sprite("button_return"), art.round_button(160, "back", palette.ORANGE))
    for key in HEROES + ANIMALS:
        pack.png(sprite(f"character_{key}"), animals.animal_image(key, 300, mood="happy"))
    animations(pack)

    for kind, _ in PLANTS:
        f = doc.GameObject(f"Fruit_{kind}", layer=LAYER_NAMES[INTERACTABLE])
        f.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite(f"fruit_{kind}")), m_sortingOrder=6)
        f.add("engine::CircleCollider2D", m_radius=0.6)
        f.add("Pemlo::PlantingGame::PlantingFruitScript")
        pack.template(template(f"Fruit_{kind}"), doc.template(f))
    for name, _ in BAGS:
        b = doc.GameObject(name, layer=LAYER_NAMES[INTERACTABLE])
        b.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite(name)), m_sortingOrder=7)
        b.add("engine::BoxCollider2D", m_size=[2.0, 2.4])
        b.add("Pemlo::PlantingGame::SeedsBagScript")
        pack.template(template(name), doc.template(b))
    s = doc.GameObject("Seed")
    s.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("seed")), m_sortingOrder=5)
    pack.template(template("Seed"), doc.template(s))
    d = doc.GameObject("Droplet")
    d.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("droplet")), m_sortingOrder=8)
    d.add("Pemlo::PlantingGame::WaterDropletScript", m_targetPosY=SOIL_Y + 0.2, m_dropSpeed=4)
    pack.template(template("Droplet"), doc.template(d))
    for key in HEROES:
        pack.template(template(f"Hero_{key}"), doc.template(character_template(key)))
    for key in ANIMALS:
        pack.template(template(f"Animal_{key}"), doc.template(character_template(key, -1)))

    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera.add("engine::Camera", m_orthographicSize=5, m_backgroundColor="#9ED8F0")
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")
    background = doc.GameObject("Garden", position=(0, 0, 5))
    background.add("engine::SpriteRenderer",
                   m_sprite=doc.sprite(sprite("garden"), rect=(0, 0, 1000, 540), pixels_per_unit=50),
                   m_sortingOrder=-10)
    soil_go = doc.GameObject("PlantingZone", layer=LAYER_NAMES[ZONE], position=(0, SOIL_Y, 0))
    soil_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("soil")), m_sortingOrder=1)
    soil_go.add("engine::BoxCollider2D", m_size=[5.6, 3.2], m_offset=[0, 0.6])
    watering = doc.GameObject("WateringZone", layer=LAYER_NAMES[ZONE], position=(0, SOIL_Y + 0.1, 0), active=False)
    watering.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("zone")), m_sortingOrder=2)
    watering.add("engine::BoxCollider2D", m_size=[6.0, 7.0], m_offset=[0, 3.0])

    plant = doc.GameObject("Plant", position=(0, SOIL_Y + 2.0, 0), active=False)
    plant_renderer = plant.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("plant_tomato_0")),
                               m_sortingOrder=4)
    plant.add("engine::Animator", m_controller=doc.asset(anim("plant.controller.json")))
    plant.add("Pemlo::PlantingGame::PlantGrowthScript", m_renderer=doc.ref(plant_renderer),
              m_kinds=[{"stages": [doc.asset(sprite(f"plant_{kind}_{s}")) for s in range(3)]} for kind, _ in PLANTS])

    droplets = doc.GameObject("Droplets")
    hose_go = doc.GameObject("Hose", layer=LAYER_NAMES[INTERACTABLE], position=(0, 3.5, 0), active=False)
    hose_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("hose")), m_sortingOrder=9)
    hose_go.add("engine::BoxCollider2D", m_size=[1.6, 2.2], m_offset=[0, -0.6])
    hose_go.add("engine::Animator", m_controller=doc.asset(anim("hose.controller.json")))
    hose_go.add("Pemlo::PlantingGame::PlantingHoseScript", m_dropletParent=doc.ref(droplets),
                m_minPosBounds=[-6.0, -0.5], m_maxPosBounds=[6.0, 3.5], m_hoseDefaultYPos=3.5, m_hoseTopYPos=7.5,
                m_wateringDuration=3.0)

    canvas = doc.GameObject("Canvas", layer="UI", rect=dict(anchorMin=(0, 0), anchorMax=(1, 1),
                                                            anchoredPosition=(0, 0), sizeDelta=(0, 0)))
    canvas.add("engine::Canvas", m_renderMode="ScreenSpaceOverlay")
    canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
               m_matchWidthOrHeight=1)
    canvas.add("engine::GraphicRaycaster")
    back = canvas.child("ButtonReturn", layer="UI", rect=dict(anchorMin=(0, 1), anchorMax=(0, 1),
                                                               anchoredPosition=(130, -130), sizeDelta=(180, 180)))
    back.add("engine::Image", m_sprite=doc.asset(sprite("button_return")), m_preserveAspect=True)
    back.add("engine::Button")
    back.add("Pemlo::ButtonReturnMainMenu")

    click = doc.GameObject("PlantingClickManager")
    click.add("Pemlo::PlantingGame::PlantingClickManager", m_interactableLayer=1 << INTERACTABLE,
              wateringZoneLayer=1 << ZONE, characterLayer=1 << CHARACTER)
    manager = doc.GameObject("PlantingGameManager")
    manager.add("Pemlo::PlantingGame::PlantingGameManager",
                m_sorvelSpriteAssets=[doc.content(template(f"Hero_{k}")) for k in HEROES],
                m_animalSpriteAssets=[doc.content(template(f"Animal_{k}")) for k in ANIMALS],
                m_bagOfSeedsAssets=[doc.content(template(name)) for name, _ in BAGS],
                m_fruitsAssets=[doc.content(template(f"Fruit_{kind}")) for kind, _ in PLANTS],
                m_seedAsset=doc.content(template("Seed")), m_waterDropletAsset=doc.content(template("Droplet")),
                m_hoseGO=doc.ref(hose_go), m_wateringZoneGO=doc.ref(watering), m_fruitPlantGO=doc.ref(plant),
                m_seedsAmount=2, m_spawnFruitAmount=3,
                m_plantSeedsPos=[
                    {"bagSpawnPos": [-2.6, 2.6, 0], "bagFixedPos": [-1.7, -0.4, 0],
                     "plantedSeedsPos": [-0.8, SOIL_Y + 0.3, 0]},
                    {"bagSpawnPos": [2.6, 2.6, 0], "bagFixedPos": [1.7, -0.4, 0],
                     "plantedSeedsPos": [0.8, SOIL_Y + 0.3, 0]}],
                m_fruitsSpawnPos=[[-0.8, 0.2, -0.1], [0.8, 0.5, -0.1], [0.0, 1.2, -0.1]],
                m_sorvelSpawnPos=[-5.8, -2.2, 0], m_animalSpawnPos=[5.8, -2.2, 0])

    pack.scene(SCENE, doc.scene(camera, events, background, soil_go, watering, plant, droplets, hose_go, canvas,
                                click, manager), SCENE_NAME)


def packs():
    return [packing.PackSpec(LABEL, build)]
