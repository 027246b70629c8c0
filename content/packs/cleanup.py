"""The clean-up game's pack (label "Cleanup"): the park scene with the wombat and the sloth, the
garbage truck, the hover jeep with its vacuum head, tube and hint, seven kinds of trash, and the
three prototype scenes of the tube, the rope and the random spawn."""

import math

from PIL import Image

from pemlo_content import animals, art, draw, palette, scenery
from pemlo_content import documents as doc
from pemlo_content import packing

LABEL = "Cleanup"
ROOT = "cleanup"
SCENE = f"{ROOT}/scenes/Scene_CleanUp.json"
SCENE_NAME = "Scene_CleanUp"
TRASH = ("banana", "apple_core", "paper", "can", "bottle", "juice_box", "fish_bone")
VACUUM, TRASH_LAYER = 14, 15
LAYER_NAMES = {VACUUM: "Vacuum", TRASH_LAYER: "Trash"}
X_SPAWN_POINTS = [-4.2, -2.8, -1.4, 0.0, 1.4, 2.8, 4.2]
JEEP_HOME = (0.0, 3.3)
HEAD_HOME = (0.0, -2.0)
ANCHOR = (0.0, -0.9)
TUBE_COLOUR = "#FF9F43FF"
# The tube, rope and spawn test pieces, each a scene of its own.
PROTOTYPES = ("Scene_TubePrototype", "Scene_BulgePrototype", "Scene_RopePrototype", "Scene_SpawnPrototype")


def sprite(name):
    return f"{ROOT}/sprites/{name}.png"


def template(name):
    return f"{ROOT}/templates/{name}.json"


def anim(name):
    return f"{ROOT}/anim/{name}"


# Pictures -------------------------------------------------------------------------------------

def park():
    picture = scenery.background(2000, 1080, "meadow", seed=11)
    return picture.resize((1000, 540), Image.LANCZOS)


def truck():
    c = draw.Canvas(540, 300)
    # Container, cab, bumper, wheels; it drives to the right.
    c.paint(c.rect(20, 40, 360, 230, radius=22), palette.GREEN, line=4, shade=0.2)
    for x in (80, 160, 240, 320):
        c.paint(c.rect(x - 18, 70, x + 18, 200, radius=8), palette.darken(palette.GREEN, 0.15), line=2.5, shade=0)
    c.paint(c.blob([(360, 90), (450, 90), (515, 160), (520, 235), (360, 235)]), palette.YELLOW, line=4, shade=0.2)
    c.paint(c.blob([(380, 105), (440, 105), (490, 160), (380, 160)]), palette.SKY, line=3, gloss=0.5)
    c.paint(c.rect(10, 225, 530, 250, radius=10), palette.GREY, line=3.5, shade=0.1)
    for x in (100, 260, 440):
        c.paint(c.circle(x, 250, 42), palette.OUTLINE, line=3, shade=0.1)
        c.paint(c.circle(x, 250, 18), palette.GREY, line=3, gloss=0.3)
    c.paint(c.rect(40, 10, 120, 44, radius=8), palette.ORANGE, line=3)
    return c.finish()


def jeep():
    c = draw.Canvas(460, 300)
    # A hover jeep: body, window, the vacuum tank on top, the hover pads below.
    c.paint(c.ellipse(130, 255, 90, 26), palette.lighten(palette.SKY, 0.4), line=3, shade=0, alpha=200)
    c.paint(c.ellipse(330, 255, 90, 26), palette.lighten(palette.SKY, 0.4), line=3, shade=0, alpha=200)
    c.paint(c.blob([(30, 150), (90, 80), (330, 80), (430, 150), (440, 230), (20, 230)]), palette.RED, line=4,
            shade=0.2)
    c.paint(c.blob([(110, 95), (200, 95), (200, 150), (70, 150)]), palette.SKY, line=3, gloss=0.5)
    c.paint(c.rect(230, 20, 380, 120, radius=40), palette.BLUE, line=4, gloss=0.35)
    c.paint(c.rect(290, 110, 320, 170, radius=8), palette.GREY, line=3)
    c.fill(c.circle(60, 190, 14), palette.YELLOW)
    c.fill(c.circle(400, 190, 14), palette.YELLOW)
    return c.finish()


def head():
    c = draw.Canvas(170, 190)
    # The nozzle: a collar at the top (where the tube joins), a wide mouth at the bottom.
    c.paint(c.rect(60, 8, 110, 60, radius=10), palette.GREY, line=4, shade=0.2)
    c.paint(c.polygon([(50, 56), (120, 56), (160, 150), (10, 150)]), palette.YELLOW, line=4, shade=0.2)
    c.paint(c.rect(4, 140, 166, 182, radius=16), palette.ORANGE, line=4, gloss=0.3)
    c.fill(c.rect(24, 166, 146, 176, radius=4), palette.OUTLINE)
    return c.finish()


def hint():
    c = draw.Canvas(160, 160)
    c.paint(c.circle(80, 80, 70), palette.WHITE, line=4, shade=0, alpha=220)
    art.symbol(c, "play", 80, 80, 40, colour=palette.ORANGE)
    return c.finish()


def trash_piece(kind, size=120):
    c = draw.Canvas(size, size)
    s = size / 120
    if kind == "banana":
        c.paint(c.stroke([(18 * s, 40 * s), (40 * s, 92 * s), (82 * s, 100 * s), (104 * s, 70 * s)], 20 * s,
                         smooth=True), palette.YELLOW, line=3, gloss=0.3)
        c.paint(c.stroke([(40 * s, 92 * s), (20 * s, 100 * s)], 14 * s), palette.YELLOW, line=3)
        c.fill(c.circle(104 * s, 70 * s, 5 * s), palette.BROWN)
    elif kind == "apple_core":
        c.paint(c.blob([(38 * s, 20 * s), (82 * s, 20 * s), (66 * s, 60 * s), (84 * s, 102 * s), (36 * s, 102 * s),
                        (54 * s, 60 * s)]), palette.CREAM, line=3, shade=0.15)
        c.paint(c.ellipse(60 * s, 24 * s, 24 * s, 10 * s), palette.RED, line=3)
        c.paint(c.ellipse(60 * s, 100 * s, 26 * s, 10 * s), palette.RED, line=3)
        c.paint(c.stroke([(60 * s, 16 * s), (66 * s, 2 * s)], 5 * s), palette.TRUNK, line=2)
    elif kind == "paper":
        c.paint(c.blob([(22 * s, 50 * s), (40 * s, 18 * s), (76 * s, 14 * s), (104 * s, 42 * s), (98 * s, 86 * s),
                        (62 * s, 106 * s), (24 * s, 88 * s)]), palette.WHITE, line=3, shade=0.2)
        for a, b in (((40, 40), (70, 58)), ((52, 78), (86, 64)), ((36, 62), (50, 88))):
            c.paint(c.stroke([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], 2.5 * s), palette.GREY, line=0, shade=0)
    elif kind == "can":
        c.paint(c.rect(30 * s, 26 * s, 90 * s, 108 * s, radius=10 * s), palette.PURPLE, line=3, gloss=0.4)
        c.paint(c.ellipse(60 * s, 28 * s, 30 * s, 9 * s), palette.GREY, line=3)
        c.fill(c.star(60 * s, 70 * s, 18 * s), palette.YELLOW)
    elif kind == "bottle":
        c.paint(c.rect(40 * s, 40 * s, 80 * s, 112 * s, radius=14 * s), palette.lighten(palette.GREEN, 0.3), line=3,
                gloss=0.4)
        c.paint(c.rect(50 * s, 14 * s, 70 * s, 42 * s, radius=5 * s), palette.lighten(palette.GREEN, 0.3), line=3)
        c.paint(c.rect(47 * s, 6 * s, 73 * s, 18 * s, radius=4 * s), palette.RED, line=3)
    elif kind == "juice_box":
        c.paint(c.rect(30 * s, 30 * s, 90 * s, 110 * s, radius=6 * s), palette.ORANGE, line=3, shade=0.2)
        _fruit = c.circle(60 * s, 74 * s, 16 * s)
        c.paint(_fruit, palette.YELLOW, line=2.5, gloss=0.3)
        c.paint(c.stroke([(74 * s, 30 * s), (84 * s, 6 * s)], 6 * s), palette.PINK, line=2)
    else:  # fish_bone
        c.paint(c.stroke([(20 * s, 60 * s), (92 * s, 60 * s)], 7 * s), palette.WHITE, line=3)
        for k in range(4):
            x = (34 + k * 14) * s
            c.paint(c.stroke([(x, 40 * s), (x + 6 * s, 60 * s), (x, 80 * s)], 5 * s), palette.WHITE, line=2.5)
        c.paint(c.polygon([(92 * s, 60 * s), (112 * s, 38 * s), (112 * s, 82 * s)]), palette.WHITE, line=3)
        c.paint(c.circle(22 * s, 60 * s, 14 * s), palette.WHITE, line=3)
        c.fill(c.circle(18 * s, 56 * s, 3.5 * s), palette.OUTLINE)
    return c.finish()


def sad(key, size=300):
    """The animal with closed, droopy eyes and a tear."""
    picture = animals.animal_image(key, size, mood="closed")
    c = draw.Canvas(size, size)
    c.paint(c.blob([(size * 0.62, size * 0.33), (size * 0.66, size * 0.42), (size * 0.62, size * 0.46),
                    (size * 0.58, size * 0.42)]), palette.WATER_TOP, line=2.5, gloss=0.5)
    tear = c.finish()
    picture.alpha_composite(tear)
    return picture


def node():
    c = draw.Canvas(40, 40)
    c.paint(c.circle(20, 20, 14), palette.ORANGE, line=3, gloss=0.3)
    return c.finish()


def button_return():
    return art.round_button(160, "back", palette.ORANGE)


# Templates and scene --------------------------------------------------------------------------

def trash_template(kind):
    t = doc.GameObject(f"Trash_{kind}", layer=LAYER_NAMES[TRASH_LAYER])
    t.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite(f"trash_{kind}")), m_sortingOrder=4)
    t.add("engine::CircleCollider2D", m_radius=0.5, m_isTrigger=True)
    t.add("Pemlo::CleanUp::TrashInteractableScript", m_suckDuration=0.25)
    return t


def animations(pack):
    for key in ("wombat", "sloth"):
        happy = doc.Clip(2.0, loop=True)
        happy.curve("active", [(0, True)], path="Body/Happy")
        happy.curve("active", [(0, False)], path="Body/Sad")
        happy.curve("localPosition", [(0, [0, 0, 0]), (1.0, [0, 0.08, 0]), (2.0, [0, 0, 0])], path="Body",
                    interpolation="smooth")
        pack.clip(anim(f"{key}_happy.clip.json"), happy.build())
        down = doc.Clip(1.6, loop=True)
        down.curve("active", [(0, False)], path="Body/Happy")
        down.curve("active", [(0, True)], path="Body/Sad")
        down.curve("localScale", [(0, [1, 1, 1]), (0.8, [1.03, 0.95, 1]), (1.6, [1, 1, 1])], path="Body",
                   interpolation="smooth")
        pack.clip(anim(f"{key}_sad.clip.json"), down.build())
        mood = doc.Controller("Happy").parameter("Sad")
        mood.state("Happy", anim(f"{key}_happy.clip.json")).transition("Sad", [("Sad", "true")])
        mood.state("Sad", anim(f"{key}_sad.clip.json")).transition("Happy", [("Sad", "false")])
        pack.controller(anim(f"{key}.controller.json"), mood.build())

    x, y = JEEP_HOME
    arrive = doc.Clip(1.5)
    arrive.curve("localPosition", [(0, [13, y + 1.5, 0]), (0.9, [x + 1.2, y + 0.2, 0]), (1.5, [x, y, 0])],
                  interpolation="smooth")
    arrive.event(1.45, "EnableVacuumHeadInteraction")
    pack.clip(anim("jeep_arrive.clip.json"), arrive.build())
    hover = doc.Clip(2.0, loop=True)
    hover.curve("localPosition", [(0, [x, y, 0]), (1.0, [x, y + 0.12, 0]), (2.0, [x, y, 0])], interpolation="smooth")
    pack.clip(anim("jeep_hover.clip.json"), hover.build())
    leave = doc.Clip(1.5)
    leave.curve("localPosition", [(0, [x, y, 0]), (0.6, [x - 1.2, y + 0.2, 0]), (1.5, [-13, y + 1.5, 0])],
                 interpolation="smooth")
    leave.event(0.0, "PlayJeepHoverOutSFX")
    leave.event(1.45, "SetObjectInactive")
    pack.clip(anim("jeep_leave.clip.json"), leave.build())
    jeep_controller = doc.Controller("Arrive").parameter("Hide")
    jeep_controller.state("Arrive", anim("jeep_arrive.clip.json")).transition("Hover", exit_time=1.0)
    jeep_controller.state("Hover", anim("jeep_hover.clip.json"))
    jeep_controller.state("Leave", anim("jeep_leave.clip.json"))
    jeep_controller.any_transition("Leave", [("Hide", "true")], can_transition_to_self=False)
    pack.controller(anim("jeep.controller.json"), jeep_controller.build())

    still = doc.Clip(1.0, loop=True)
    still.curve("color", [(0, "#FFFFFFFF")], component="engine::SpriteRenderer")
    pack.clip(anim("head_idle.clip.json"), still.build())
    flash = doc.Clip(0.8, loop=True)
    flash.curve("color", [(0, "#FFFFFFFF"), (0.4, "#FFF2A0FF"), (0.8, "#FFFFFFFF")], component="engine::SpriteRenderer")
    flash.curve("localScale", [(0, [1, 1, 1]), (0.4, [1.12, 1.12, 1]), (0.8, [1, 1, 1])])
    pack.clip(anim("head_flash.clip.json"), flash.build())
    head_controller = doc.Controller("Idle").parameter("Flashing")
    head_controller.state("Idle", anim("head_idle.clip.json")).transition("Flash", [("Flashing", "true")])
    head_controller.state("Flash", anim("head_flash.clip.json")).transition("Idle", [("Flashing", "false")])
    pack.controller(anim("head.controller.json"), head_controller.build())

    bob = doc.Clip(1.0, loop=True)
    bob.curve("localScale", [(0, [1, 1, 1]), (0.5, [1.15, 1.15, 1]), (1.0, [1, 1, 1])], interpolation="smooth")
    pack.clip(anim("hint.clip.json"), bob.build())
    hint_controller = doc.Controller("Bob")
    hint_controller.state("Bob", anim("hint.clip.json"))
    pack.controller(anim("hint.controller.json"), hint_controller.build())


def camera_and_events():
    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera.add("engine::Camera", m_orthographicSize=5, m_backgroundColor="#9ED8F0")
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")
    return camera, events


def return_canvas():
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
    return canvas


def tube_line(parent, name):
    tube = parent.child(name)
    line = tube.add("engine::LineRenderer", m_useWorldSpace=True, m_widthMultiplier=1.0,
                    m_widthCurve=doc.curve([(0, 0.6)]), m_startColor=TUBE_COLOUR, m_endColor=TUBE_COLOUR,
                    m_sortingOrder=6)
    return tube, line


def bulge_points():
    return [{"position": 0.03, "value": 0.85}, {"position": 0.05, "value": 1.0}, {"position": 0.07, "value": 0.85}]


def game_scene():
    camera, events = camera_and_events()
    background = doc.GameObject("Park", position=(0, 0, 5))
    background.add("engine::SpriteRenderer",
                   m_sprite=doc.sprite(sprite("park"), rect=(0, 0, 1000, 540), pixels_per_unit=50),
                   m_sortingOrder=-10)

    animals_go = {}
    for key, position in (("wombat", (-6.6, -2.5, 0)), ("sloth", (6.6, -2.0, 0))):
        a = doc.GameObject(key.capitalize(), position=position)
        body = a.child("Body")
        for face in ("happy", "sad"):
            body.child(face.capitalize(), active=face == "happy").add(
                "engine::SpriteRenderer", m_sprite=doc.asset(sprite(f"{key}_{face}")), m_sortingOrder=3,
                m_flipX=key == "sloth")
        animator = a.add("engine::Animator", m_controller=doc.asset(anim(f"{key}.controller.json")))
        animals_go[key] = (a, animator)

    trash_parent = doc.GameObject("Trash")
    victory_spawn = doc.GameObject("VictorySpawn")

    truck_go = doc.GameObject("GarbageTruck", position=(-16, -3.2, 0))
    truck_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("truck")), m_sortingOrder=8)
    truck_go.add("Pemlo::CleanUp::GarbageTruckScript", m_destinationXPos=16, m_defaultYPos=-3.2, m_loweredYPos=-3.5,
                 m_moveDuration=5)

    jx, jy = JEEP_HOME
    jeep_go = doc.GameObject("DrimmelCar", position=(13, jy + 1.5, 0), active=False)
    jeep_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("jeep")), m_sortingOrder=5)
    jeep_go.add("engine::Animator", m_controller=doc.asset(anim("jeep.controller.json")))
    anchor = jeep_go.child("TubeAnchor", position=(ANCHOR[0], ANCHOR[1], 0))
    head_go = jeep_go.child("VacuumHead", layer=LAYER_NAMES[VACUUM], position=(HEAD_HOME[0], HEAD_HOME[1], 0))
    head_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("head")), m_sortingOrder=7)
    head_go.add("engine::Rigidbody2D", m_bodyType="Kinematic", m_gravityScale=0.15, m_linearDrag=2.0,
                m_freezeRotation=True)
    head_go.add("engine::CircleCollider2D", m_radius=0.9)
    head_go.add("engine::Animator", m_controller=doc.asset(anim("head.controller.json")))
    zone = head_go.child("SuckZone", position=(0, -0.4, 0), active=False)
    zone.add("engine::CircleCollider2D", m_radius=1.0, m_isTrigger=True)
    zone.add("Pemlo::CleanUp::VacuumSuckScript", m_trashInteractableLayer=1 << TRASH_LAYER,
             m_vacuumHeadTransform=doc.ref(head_go))
    tooltip = jeep_go.child("Tooltip", position=(HEAD_HOME[0] + 1.4, HEAD_HOME[1] - 0.6, 0), active=False)
    tooltip.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("hint")), m_sortingOrder=9)
    tooltip.add("engine::Animator", m_controller=doc.asset(anim("hint.controller.json")))
    head = head_go.add("Pemlo::CleanUp::VacuumHeadScript", m_vacuumSuckGO=doc.ref(zone), m_tooltip=doc.ref(tooltip),
                       m_moveSpeed=5, m_knockbackFactor=0.2, m_flashingTimer=5)
    tube, line = tube_line(jeep_go, "Tube")
    tube.add("Pemlo::CleanUp::LineRendererBending", m_startPoint=doc.ref(head_go), m_endPoint=doc.ref(anchor),
             m_lineRenderer=doc.ref(line), m_posYOffset=1.5, m_vertexCount=12, m_rotationSpeed=240)
    tube.add("Pemlo::CleanUp::LineRendererBulgeScript", m_maxWidth=1, m_regularWidth=0.6, m_moveSpeed=3,
             m_defaultDistance=4.5, m_pointsCount=12, m_posPoints=bulge_points(), m_lineRenderer=doc.ref(line))
    jeep_go.add("Pemlo::CleanUp::DrimmelAnimationEvents", m_vacuumHeadScript=doc.ref(head))

    manager = doc.GameObject("CleanUpManager")
    manager.add("Pemlo::CleanUp::CleanUpManager",
                m_trashAssets=[doc.content(template(f"Trash_{kind}")) for kind in TRASH],
                m_xSpawnPoints=X_SPAWN_POINTS, m_drimmelCarGO=doc.ref(jeep_go), m_garbageTruckGO=doc.ref(truck_go),
                m_victoryAnimationSpawnPosition=doc.ref(victory_spawn), m_trashParent=doc.ref(trash_parent),
                m_wombatTransform=doc.ref(animals_go["wombat"][0]), m_slothTransform=doc.ref(animals_go["sloth"][0]),
                m_wombatAnimator=doc.ref(animals_go["wombat"][1]), m_slothAnimator=doc.ref(animals_go["sloth"][1]),
                m_durationBeforeSpawn=1.8, m_minTrashPosY=-3, m_maxTrashPosY=-0.75, m_trashSpawnInterval=0.5,
                m_defaultScreenWidth=1920, m_defaultScreenHeight=1080, m_backgroundOffsetY=0.7,
                m_spawnTrashAmount=7, m_VoiceOverRoundsDelay=5)
    click = doc.GameObject("CleanUpClickManager")
    click.add("Pemlo::CleanUp::CleanUpClickManager", m_vaccuumLayer=1 << VACUUM, m_tubeAnchorTransform=doc.ref(anchor),
              m_maxDistance=7)

    # The manager comes first: the truck starts its round as soon as it is enabled.
    return doc.scene(manager, camera, events, background, animals_go["wombat"][0], animals_go["sloth"][0],
                     trash_parent, victory_spawn, jeep_go, truck_go, return_canvas(), click)


# Prototype scenes -----------------------------------------------------------------------------

def tube_prototype():
    camera, events = camera_and_events()
    start = doc.GameObject("StartPoint", position=(-3, 1, 0))
    start.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("head")), m_sortingOrder=7)
    end = doc.GameObject("EndPoint", position=(3, 1, 0))
    bulge = doc.GameObject("TubeBulge", position=(-3, 1, 0), active=False)
    bulge.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("node")), m_sortingOrder=8)
    holder = doc.GameObject("BendingTube")
    tube, line = tube_line(holder, "Line")
    holder.add("BendingTubeTest", m_startPoint=doc.ref(start), m_endPoint=doc.ref(end), m_tubeBulgeGO=doc.ref(bulge),
               m_lineRenderer=doc.ref(line), m_posYOffset=1.5, m_vertexCount=12, m_rotationSpeed=240,
               m_bulgeMoveSpeed=5)
    return doc.scene(camera, events, start, end, bulge, holder, return_canvas())


def bulge_prototype():
    camera, events = camera_and_events()
    start = doc.GameObject("StartPoint", position=(-3, 0, 0))
    holder = doc.GameObject("CurveTest", position=(-3, 0, 0))
    line = holder.add("engine::LineRenderer", m_useWorldSpace=False, m_widthMultiplier=1.0,
                      m_widthCurve=doc.curve([(0, 0.6)]), m_startColor=TUBE_COLOUR, m_endColor=TUBE_COLOUR,
                      m_sortingOrder=6)
    holder.add("LineRendererCurveTest", m_maxWidth=1, m_regularWidth=0.6, m_moveSpeed=3, m_defaultDistance=4.5,
               m_pointsCount=12, m_posPoints=bulge_points(), m_StartPoint=doc.ref(start), m_lineRenderer=doc.ref(line))
    return doc.scene(camera, events, start, holder, return_canvas())


def rope_prototype(pack):
    n = doc.GameObject("RopeNode")
    n.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("node")), m_sortingOrder=6)
    n.add("engine::Rigidbody2D", m_bodyType="Dynamic", m_gravityScale=1.0, m_linearDrag=1.0)
    n.add("engine::CircleCollider2D", m_radius=0.15)
    n.add("engine::HingeJoint2D")
    pack.template(template("RopeNode"), doc.template(n))

    camera, events = camera_and_events()
    anchor = doc.GameObject("Anchor", position=(0, 3.5, 0))
    anchor.add("engine::Rigidbody2D", m_bodyType="Static")
    head_go = doc.GameObject("VacuumHead", position=(2, -1.5, 0))
    head_go.add("engine::SpriteRenderer", m_sprite=doc.asset(sprite("head")), m_sortingOrder=7)
    head_go.add("engine::Rigidbody2D", m_bodyType="Kinematic")
    rope = doc.GameObject("Rope", position=(0, -1.5, 0))
    rope.add("engine::Rigidbody2D", m_bodyType="Kinematic")
    rope.add("engine::HingeJoint2D")
    line = rope.add("engine::LineRenderer", m_useWorldSpace=True, m_widthMultiplier=0.3,
                    m_startColor=TUBE_COLOUR, m_endColor=TUBE_COLOUR, m_sortingOrder=5)
    rope.add("RopeScript", m_nodePrefab=doc.asset(template("RopeNode")), m_anchorTransform=doc.ref(anchor),
             m_vacuumHeadTransform=doc.ref(head_go), m_lineRenderer=doc.ref(line), m_distanceBetweenNodes=1,
             m_moveSpeed=20)
    return doc.scene(camera, events, anchor, head_go, rope, return_canvas())


def spawn_prototype():
    camera, events = camera_and_events()
    spawner = doc.GameObject("RandomSpawn")
    spawner.add("RandomSpawnScript", m_spawnObjectsGO=[doc.asset(template(f"Trash_{kind}")) for kind in TRASH[:4]],
                m_startingSpawnPos=[0, -4], m_minPosX=-6, m_maxPosX=6, m_spawnScale=0.8)
    return doc.scene(camera, events, spawner, return_canvas())


def build(pack):
    pack.png(sprite("park"), park())
    pack.png(sprite("truck"), truck())
    pack.png(sprite("jeep"), jeep())
    pack.png(sprite("head"), head())
    pack.png(sprite("hint"), hint())
    pack.png(sprite("node"), node())
    pack.png(sprite("button_return"), button_return())
    for kind in TRASH:
        pack.png(sprite(f"trash_{kind}"), trash_piece(kind))
    for key in ("wombat", "sloth"):
        pack.png(sprite(f"{key}_happy"), animals.animal_image(key, 300, mood="happy"))
        pack.png(sprite(f"{key}_sad"), sad(key))
    animations(pack)
    for kind in TRASH:
        pack.template(template(f"Trash_{kind}"), doc.template(trash_template(kind)))
    pack.scene(SCENE, game_scene(), SCENE_NAME)
    pack.scene(f"{ROOT}/scenes/Scene_TubePrototype.json", tube_prototype(), "Scene_TubePrototype")
    pack.scene(f"{ROOT}/scenes/Scene_BulgePrototype.json", bulge_prototype(), "Scene_BulgePrototype")
    pack.scene(f"{ROOT}/scenes/Scene_RopePrototype.json", rope_prototype(pack), "Scene_RopePrototype")
    pack.scene(f"{ROOT}/scenes/Scene_SpawnPrototype.json", spawn_prototype(), "Scene_SpawnPrototype")


def packs():
    return [packing.PackSpec(LABEL, build)]
