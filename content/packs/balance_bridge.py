"""The balance bridge's pack (label "BalanceBridge"): a beam on a fulcrum with a container hanging
from each end, four kinds of weights (wood 2 kg, rock 4 kg, metal 6 kg, gold 8 kg), the big weight
whose value each generated level sets, five baby-and-parent animal pairs and their crossing, the
white cover and the scene."""

from PIL import Image

from pemlo_content import animals, palette, scenery, text
from pemlo_content import documents as doc
from pemlo_content.draw import Canvas

from packs import _puzzles as kit

LABEL = "BalanceBridge"
FOLDER = "balance_bridge"
SCENE = f"{FOLDER}/scenes/Scene_BalanceBridge.json"
# The joint-less bridge: the same weights and baskets moved by code; a button in each scene
# opens the other.
CLASSIC = f"{FOLDER}/scenes/Scene_BalanceBridgeClassic.json"
NS = "Pemlo::Balancing::"
PAIRS = ("hippo", "elephant", "lion", "zebra", "dog")
# name, value (kg), drop sound, colour
WEIGHTS = (("wood", 2, "SFX_BALANCE_WOOD", palette.BROWN), ("rock", 4, "SFX_BALANCE_ROCK", palette.GREY),
           ("metal", 6, "SFX_BALANCE_METAL", palette.TEAL), ("gold", 8, "SFX_BALANCE_GOLD", palette.YELLOW))
PIVOT_Y = 1.8          # the beam's pin; the cliffs' tops are level with the beam's top
ARM = 4.0              # beam end to pin: the lever ratio 4 of both sides
BEAM_HALF = 5.8
ROPE = 1.5
BASKET_W, BASKET_H = 2.6, 1.9
CONTAINER_Y = PIVOT_Y - ROPE - BASKET_H / 2
SPAWNER_Y = -4.0
SPAWNER_X = (-4.5, -1.5, 1.5, 4.5)
SLOTS = ((-0.62, 0.42), (0.62, 0.42), (-0.62, -0.48), (0.62, -0.48))
WEIGHT_PX = 96
ADJUSTABLE_PX = 150    # the big weight at scale 1; its pivot is its top, so it grows downwards
ANIMAL_STAND = 0.2     # the beam's top above the pin


def _weight_picture(name, value, colour):
    s = WEIGHT_PX
    c = Canvas(s, s)
    if name == "wood":
        crate = c.rect(s * 0.08, s * 0.18, s * 0.92, s * 0.92, radius=s * 0.06)
        c.paint(crate, colour, line=3.2)
        c.paint(c.rect(s * 0.14, s * 0.5, s * 0.86, s * 0.58), palette.darken(colour, 0.25), line=1.6)
    elif name == "rock":
        c.paint(c.blob([(s * 0.1, s * 0.85), (s * 0.16, s * 0.38), (s * 0.45, s * 0.16), (s * 0.8, s * 0.28),
                        (s * 0.92, s * 0.7), (s * 0.7, s * 0.92), (s * 0.35, s * 0.93)]), colour, line=3.2)
    elif name == "metal":
        c.paint(c.arc_stroke(s * 0.5, s * 0.36, s * 0.22, s * 0.2, 180, 360, s * 0.09), palette.darken(colour, 0.3),
                line=2.4)
        c.paint(c.ellipse(s * 0.5, s * 0.64, s * 0.4, s * 0.3), colour, line=3.2, gloss=0.4)
    else:
        c.paint(c.polygon([(s * 0.06, s * 0.88), (s * 0.24, s * 0.3), (s * 0.76, s * 0.3), (s * 0.94, s * 0.88)]),
                colour, line=3.2, gloss=0.5)
    text.draw(c, f"{value}", s * 0.5, s * 0.64, s * 0.36)
    return c.finish()


def _adjustable_picture():
    s = ADJUSTABLE_PX
    c = Canvas(s, s)
    c.paint(c.arc_stroke(s * 0.5, s * 0.2, s * 0.16, s * 0.14, 180, 360, s * 0.06), palette.GREY, line=2.4)
    c.paint(c.rect(s * 0.08, s * 0.2, s * 0.92, s * 0.97, radius=s * 0.16), palette.PURPLE, line=3.6, gloss=0.3)
    text.draw(c, "kg", s * 0.5, s * 0.62, s * 0.3)
    return c.finish()


def _basket_picture():
    w, h = int(BASKET_W * 100), int(BASKET_H * 100)
    c = Canvas(w, h)
    c.paint(c.rect(w * 0.03, h * 0.06, w * 0.97, h * 0.96, radius=h * 0.12), palette.ORANGE, line=4, shade=0.18)
    c.paint(c.rect(w * 0.08, h * 0.14, w * 0.92, h * 0.88, radius=h * 0.08), palette.CREAM, line=2.4, shade=0.08)
    return c.finish()


def _beam_picture():
    w, h = int(BEAM_HALF * 200), 44
    c = Canvas(w, h)
    c.paint(c.rect(4, 4, w - 4, h - 4, radius=12), palette.BROWN, line=4, shade=0.2)
    for k in range(1, 12):
        c.paint(c.rect(w * k / 12 - 2, 10, w * k / 12 + 2, h - 10), palette.darken(palette.BROWN, 0.3), line=0)
    return c.finish()


def _fulcrum_picture():
    w, h = 130, 170
    c = Canvas(w, h)
    c.paint(c.polygon([(w * 0.5, h * 0.06), (w * 0.94, h * 0.96), (w * 0.06, h * 0.96)]), palette.RED, line=4)
    c.paint(c.circle(w * 0.5, h * 0.1, w * 0.09), palette.YELLOW, line=3)
    return c.finish()


def _cliff_picture(mirror):
    w, h = 420, 760
    c = Canvas(w, h)
    edge = [(0, 0), (w - 12, 0), (w - 2, h * 0.3), (w - 26, h * 0.6), (w - 8, h), (0, h)]
    if mirror:
        edge = [(w - x, y) for x, y in edge]
    c.paint(c.polygon(edge), palette.SAND_DARK, line=4, shade=0.25)
    top = c.rect(0, 0, w, 36, radius=10)
    c.paint(top, palette.GRASS, line=3)
    return c.finish()


def _pedestal_picture():
    w, h = 150, 40
    c = Canvas(w, h)
    c.paint(c.rect(4, 6, w - 4, h - 4, radius=14), palette.LIME, line=3)
    return c.finish()


def _sprite(pack, address, image, pivot):
    pack.png(address, image)
    return doc.sprite(address, rect=(0, 0, image.width, image.height), pivot=pivot)


def _weights(pack):
    types = []
    for name, value, sound, colour in WEIGHTS:
        png = f"{FOLDER}/sprites/weight_{name}.png"
        pack.png(png, _weight_picture(name, value, colour))
        weight = doc.GameObject(f"Weight_{name}", layer="Interactable")
        weight.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=6)
        collider = weight.add("engine::BoxCollider2D", m_size=(1.05, 0.95), m_isTrigger=True)
        weight.add(NS + "WeightScript", m_weightValue=float(value), m_collider=doc.ref(collider),
                   m_pickupDropSFX=sound)
        address = f"{FOLDER}/templates/Weight_{name}.json"
        pack.template(address, doc.template(weight))
        types.append(address)

    big = doc.GameObject("Weight_adjustable", layer="Interactable")
    big.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"{FOLDER}/sprites/weight_adjustable.png",
                                                        _adjustable_picture(), (0.5, 1.0)), m_sortingOrder=6)
    collider = big.add("engine::BoxCollider2D", m_size=(1.4, 1.2), m_offset=(0, -0.8), m_isTrigger=True)
    big.add(NS + "WeightScript", m_weightValue=1.0, m_collider=doc.ref(collider))
    for x in (-0.5, 0.0, 0.5):
        big.child(f"RopeEnd_{x:+.1f}", position=(x, -0.3, 0))
    adjustable = f"{FOLDER}/templates/Weight_adjustable.json"
    pack.template(adjustable, doc.template(big))
    return types, adjustable


def _animals(pack):
    walk = f"{FOLDER}/anim/baby_walk.clip.json"
    pack.clip(walk, doc.Clip(0.4, loop=True).curve("localPosition", [(0, (0, 0, 0)), (0.2, (0, 0.14, 0)),
                                                                       (0.4, (0, 0, 0))], path="Body",
                                                     interpolation="smooth").build())
    still = f"{FOLDER}/anim/baby_still.clip.json"
    pack.clip(still, doc.Clip(0.1).curve("localPosition", [(0, (0, 0, 0)), (0.1, (0, 0, 0))], path="Body").build())
    baby_controller = doc.Controller("Still").parameter("IsWalking")
    baby_controller.state("Still", still).transition("Walk", [("IsWalking", "true")])
    baby_controller.state("Walk", walk).transition("Still", [("IsWalking", "false")])
    controller = f"{FOLDER}/anim/baby.controller.json"
    pack.controller(controller, baby_controller.build())

    babies, adults = [], []
    for key in PAIRS:
        baby = doc.GameObject(f"Baby_{key}")
        baby.add("engine::Animator", m_controller=doc.asset(controller))
        body = baby.child("Body")
        body.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"{FOLDER}/sprites/baby_{key}.png",
                                                             animals.animal_image(key, 130, mood="happy"),
                                                             (0.5, 0.0)), m_sortingOrder=7)
        adult = doc.GameObject(f"Adult_{key}")
        adult.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"{FOLDER}/sprites/adult_{key}.png",
                                                              animals.animal_image(key, 230, mirror=True),
                                                              (0.5, 0.0)), m_sortingOrder=7)
        for obj, kind, out in ((baby, "baby", babies), (adult, "adult", adults)):
            address = f"{FOLDER}/templates/{kind}_{key}.json"
            pack.template(address, doc.template(obj))
            out.append(doc.content(address))
    return babies, adults


def _stage(pack):
    start, end = (-7.6, ANIMAL_STAND, 0), (5.9, ANIMAL_STAND, 0)
    wait = f"{FOLDER}/anim/stage_wait.clip.json"
    pack.clip(wait, doc.Clip(0.1).curve("localPosition", [(0, start), (0.1, start)], path="BabyAnimalParent").build())
    cross = f"{FOLDER}/anim/stage_cross.clip.json"
    pack.clip(cross, doc.Clip(3.8).curve("localPosition", [(0, start), (3.4, end)], path="BabyAnimalParent")
              .event(0.05, "StartWalkCycle").event(3.4, "EndWalkCycle").event(3.6, "CallWinEvent").build())
    crossed = f"{FOLDER}/anim/stage_crossed.clip.json"
    pack.clip(crossed, doc.Clip(0.1).curve("localPosition", [(0, end), (0.1, end)], path="BabyAnimalParent").build())
    c = doc.Controller("Waiting").parameter("GameStart", "trigger").parameter("BridgeCrossed", "trigger") \
        .parameter("ResetAnim", "trigger")
    c.state("Waiting", wait).transition("Cross", [("BridgeCrossed",)])
    c.state("Cross", cross).transition("Crossed", exit_time=1)
    c.state("Crossed", crossed)
    c.any_transition("Waiting", [("ResetAnim",)], can_transition_to_self=True)
    c.any_transition("Waiting", [("GameStart",)], can_transition_to_self=True)
    address = f"{FOLDER}/anim/stage.controller.json"
    pack.controller(address, c.build())

    stage = doc.GameObject("AnimalStage", position=(0, PIVOT_Y, 0))
    stage.add("engine::Animator", m_controller=doc.asset(address))
    animator = stage.add(NS + "BalancingGameAnimalAnimator")
    baby_parent = stage.child("BabyAnimalParent", position=start)
    adult_parent = stage.child("AnimalParent", position=(7.7, ANIMAL_STAND, 0))
    animator.set(m_movementAnimator=doc.ref(stage.components[0]))
    return stage, animator, baby_parent, adult_parent


def _container(pack, side, pivot_body, basket_png, rope):
    x = -ARM if side == "Left" else ARM
    container = doc.GameObject(f"{side}Container", position=(x, CONTAINER_Y, 0))
    body = container.add("engine::Rigidbody2D", m_mass=0.0, m_freezeRotation=True, m_linearDrag=1.5)
    joint = container.add("engine::DistanceJoint2D", m_connectedBody=doc.ref(pivot_body),
                          m_anchor=(0, BASKET_H / 2), m_connectedAnchor=(x, 0),
                          m_autoConfigureConnectedAnchor=False, m_autoConfigureDistance=False, m_distance=ROPE)
    basket = container.child("Basket")
    basket_renderer = basket.add("engine::SpriteRenderer", m_sprite=doc.asset(basket_png), m_sortingOrder=4)
    ends = basket.child("RopeEnds")
    for ex in (-BASKET_W / 2 + 0.12, 0.0, BASKET_W / 2 - 0.12):
        ends.child(f"RopeEnd_{ex:+.2f}", position=(ex, BASKET_H / 2 - 0.05, 0))
    holder = container.child("ContainerTransform", position=(0, BASKET_H / 2, 0))
    slots = []
    for k, (sx, sy) in enumerate(SLOTS):
        slot = container.child(f"Slot{k}", layer="Interactable", position=(sx, sy, 0))
        slots.append(slot.add("engine::BoxCollider2D", m_size=(1.2, 0.9), m_isTrigger=True))
    script = container.add(NS + "WeightContainerScript", m_containerSpriteRenderer=doc.ref(basket_renderer),
                           m_stackOffset=0.5, m_containerTransform=doc.ref(holder),
                           m_fixedContainerTransform=doc.ref(basket), m_rigidbody=doc.ref(body),
                           m_hinges=doc.ref(rope), m_hingeParent=doc.ref(ends),
                           m_slots=[doc.ref(s) for s in slots])
    return container, script, joint


def _rope(parent):
    rope = parent.child("Rope")
    lines = []
    for k in range(3):
        line = rope.child(f"Line{k}").add("engine::LineRenderer", m_useWorldSpace=True, m_widthMultiplier=0.05,
                                          m_startColor="#6B4A2BFF", m_endColor="#8A6238FF", m_sortingOrder=3)
        lines.append(line)
    return rope.add(NS + "BalancingGameRope", m_lineRendererList=[doc.ref(line) for line in lines])


def _label(canvas, name, x, y, size=64):
    label = canvas.child(name, layer="UI", rect=kit.centred(x * 100, y * 100, 360, 110))
    return label.add("engine::Text", m_text="0kg", m_fontSize=size, m_color="#3B2F55FF", m_alignment="MiddleCenter",
                     m_raycastTarget=False)


def _level(types, fulcrum, left=(), right=(), offered=()):
    entry = lambda pairs: [{"weightType": doc.asset(types[t]), "weightAmount": n} for t, n in pairs]
    return {"fulcrumSetup": fulcrum, "LeftWeightList": entry(left), "RightWeightList": entry(right),
            "WeightList": entry(offered)}


def build(pack):
    types, adjustable = _weights(pack)
    babies, adults = _animals(pack)

    background = doc.GameObject("Background", position=(0, 0, 5))
    background.add("engine::SpriteRenderer", m_sprite=doc.asset(
        pack.png(f"{FOLDER}/sprites/background.png", scenery.background(1920, 1080, "savanna", seed=11))),
        m_sortingOrder=-10)
    cliffs = []
    for side, mirror, x in (("Left", False, -9.6), ("Right", True, 9.6)):
        cliff = doc.GameObject(f"Cliff{side}", position=(x, PIVOT_Y + ANIMAL_STAND, 1))
        cliff.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"{FOLDER}/sprites/cliff_{side.lower()}.png",
                                                              _cliff_picture(mirror), (1.0 if mirror else 0.0, 1.0)),
                  m_sortingOrder=2)
        cliffs.append(cliff)

    pivot = doc.GameObject("BridgePivot", position=(0, PIVOT_Y, 0))
    pivot_body = pivot.add("engine::Rigidbody2D", m_mass=1.0, m_angularDrag=4.0)
    hinge = pivot.add("engine::HingeJoint2D", m_anchor=(0, 0), m_connectedAnchor=(0, PIVOT_Y),
                      m_autoConfigureConnectedAnchor=False, m_useLimits=True, m_lowerAngle=-12, m_upperAngle=12)
    beam = pivot.child("Beam")
    beam.add("engine::SpriteRenderer", m_sprite=doc.asset(pack.png(f"{FOLDER}/sprites/beam.png", _beam_picture())),
             m_sortingOrder=5)
    left_end = pivot.child("LeftEnd", position=(-ARM, 0, 0))
    right_end = pivot.child("RightEnd", position=(ARM, 0, 0))
    left_rope, right_rope = _rope(left_end), _rope(right_end)

    fulcrum = doc.GameObject("Fulcrum", position=(0, PIVOT_Y + 0.1, 0.5))
    fulcrum.add("engine::SpriteRenderer", m_sprite=_sprite(pack, f"{FOLDER}/sprites/fulcrum.png", _fulcrum_picture(),
                                                            (0.5, 1.0)), m_sortingOrder=3)

    basket_png = pack.png(f"{FOLDER}/sprites/basket.png", _basket_picture())
    left, left_script, left_joint = _container(pack, "Left", pivot_body, basket_png, left_rope)
    right, right_script, right_joint = _container(pack, "Right", pivot_body, basket_png, right_rope)

    spawners = doc.GameObject("WeightSpawners", position=(0, SPAWNER_Y, 0))
    pedestal_png = pack.png(f"{FOLDER}/sprites/pedestal.png", _pedestal_picture())
    spawner_list = []
    for k, x in enumerate(SPAWNER_X):
        stand = spawners.child(f"Pedestal{k}", position=(x, -0.62, 0.2))
        stand.add("engine::SpriteRenderer", m_sprite=doc.asset(pedestal_png), m_sortingOrder=3)
        spawner_list.append(spawners.child(f"Spawner_{WEIGHTS[k][0]}", position=(x, 0, 0)))

    stage, stage_animator, baby_parent, adult_parent = _stage(pack)
    victory_at = doc.GameObject("VictoryAnimationSpawnPosition")
    cover = kit.white_cover(pack, FOLDER, fade=True)
    canvas = kit.canvas()
    kit.return_button(pack, FOLDER, canvas)
    _switch_button(pack, canvas, CLASSIC)
    left_text = _label(canvas, "LeftLabel", -ARM, CONTAINER_Y - BASKET_H / 2 - 0.45)
    right_text = _label(canvas, "RightLabel", ARM, CONTAINER_Y - BASKET_H / 2 - 0.45)
    ratio_text = _label(canvas, "FulcrumLabel", 0, PIVOT_Y - 1.05, size=48)
    ratio_text.set(m_text="4:4", m_color="#FFFFFFFF")

    levels = [_level(types, 0, left=[(1, 1)], offered=[(0, 2)]),
              _level(types, 0, left=[(2, 1)], offered=[(1, 1), (0, 1)]),
              _level(types, 1, left=[(2, 1)], offered=[(1, 1), (2, 1)])]
    manager = doc.GameObject("BalancingGameManager")
    manager.add(NS + "BalancingGameManagerPhysics", m_babyAnimalAssetList=babies, m_adultAnimalAssetList=adults,
                m_testAssetReference=doc.content(types[0]), m_babyAnimalParent=doc.ref(baby_parent),
                m_animalParent=doc.ref(adult_parent), m_animalAnimator=doc.ref(stage_animator),
                m_fixedLevelList=levels, m_weightTypeList=[doc.asset(t) for t in types],
                m_weightSpawnerList=[doc.ref(s) for s in spawner_list], m_adjustableWeightPrefab=doc.asset(adjustable),
                m_weightVariety=2, m_randomFulcrumPosition=True, m_adjustableLabelTop=round(BASKET_H / 2 - 0.26 * ADJUSTABLE_PX / 100 - 0.4, 3),
                m_adjustableLabelDrop=round(0.14 * ADJUSTABLE_PX / 100, 3), m_leftTextDefaultPos=(0, -BASKET_H / 2 - 0.45, 0),
                m_rightTextDefaultPos=(0, -BASKET_H / 2 - 0.45, 0), m_fulcrumTextOffset=(0, -1.15, 0), m_leftWeightTransform=doc.ref(left_end),
                m_rightWeightTransform=doc.ref(right_end), m_leftWeightContainer=doc.ref(left_script),
                m_rightWeightContainer=doc.ref(right_script), m_leftText=doc.ref(left_text),
                m_rightText=doc.ref(right_text), m_bridge=doc.ref(beam), m_bridgePivot=doc.ref(pivot),
                m_bridgeFulcrumImage=doc.ref(fulcrum), m_bridgeFulcrumText=doc.ref(ratio_text),
                m_fulcrumJoint=doc.ref(hinge), m_leftContainerJoint=doc.ref(left_joint),
                m_rightContainerJoint=doc.ref(right_joint), m_winAnimSpawnPosition=doc.ref(victory_at),
                m_whiteLoadingScreen=doc.ref(cover.components[-1]))
    camera = kit.camera()
    clicks = doc.GameObject("BalancingClickManager")
    clicks.add(NS + "BalancingClickManagerPhysics", m_mainCam=doc.ref(camera.components[0]))
    scaler = doc.GameObject("BalancingGameScaler")
    scaler.add(NS + "BalancingGameScaler", m_weightContainer=doc.ref(spawners), m_animalCrossing=doc.ref(stage),
               m_bridge=doc.ref(beam), m_leftContainer=doc.ref(left), m_leftJoint=doc.ref(left_joint),
               m_rightContainer=doc.ref(right), m_rightJoint=doc.ref(right_joint))
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), background, *cliffs, fulcrum, pivot, left, right, spawners,
                                stage, victory_at, cover, canvas, manager, clicks, scaler), "Scene_BalanceBridge")
    _classic(pack, types, cliffs, basket_png, pedestal_png)


def _switch_button(pack, canvas, scene):
    button = kit.return_button(pack, FOLDER, canvas, name="ButtonOtherBridge", x=-130, symbol="next",
                               colour=palette.PURPLE, component=None)
    button.rect["anchorMin"], button.rect["anchorMax"] = (1, 1), (1, 1)
    button.add(NS + "BalancingSceneButton", m_scene=doc.content(scene))
    return button


class _Shared:
    """The pack, for a second scene that reuses the first one's pictures and clips: a piece the
    first scene already added is not added again."""

    def __init__(self, pack):
        self._pack = pack

    def __getattr__(self, name):
        attribute = getattr(self._pack, name)
        if name not in ("png", "clip", "controller"):
            return attribute

        def once(address, *args, **kw):
            return address if address in self._pack.entries else attribute(address, *args, **kw)
        return once


def _classic(pack, types, cliffs, basket_png, pedestal_png):
    """The joint-less bridge: containers hang at the beam's ends and are moved by the balancer."""
    pack = _Shared(pack)
    hang = ROPE + BASKET_H / 2
    background = doc.GameObject("Background", position=(0, 0, 5))
    background.add("engine::SpriteRenderer", m_sprite=doc.asset(f"{FOLDER}/sprites/background.png"),
                   m_sortingOrder=-10)
    pivot = doc.GameObject("BridgePivot", position=(0, PIVOT_Y, 0))
    beam = pivot.child("Beam")
    beam.add("engine::SpriteRenderer", m_sprite=doc.asset(f"{FOLDER}/sprites/beam.png"), m_sortingOrder=5)
    fulcrum = doc.GameObject("Fulcrum", position=(0, PIVOT_Y + 0.1, 0.5))
    fulcrum.add("engine::SpriteRenderer", m_sprite=doc.sprite(f"{FOLDER}/sprites/fulcrum.png", rect=(0, 0, 130, 170),
                                                               pivot=(0.5, 1.0)), m_sortingOrder=3)
    containers = []
    for side, x in (("Left", -ARM), ("Right", ARM)):
        container = doc.GameObject(f"{side}Container", position=(x, PIVOT_Y, 0))
        body = container.add("engine::Rigidbody2D", m_bodyType="Kinematic", m_mass=0.0)
        basket = container.child("Basket", position=(0, -hang, 0))
        renderer = basket.add("engine::SpriteRenderer", m_sprite=doc.asset(basket_png), m_sortingOrder=4)
        ends = basket.child("RopeEnds")
        for ex in (-BASKET_W / 2 + 0.12, 0.0, BASKET_W / 2 - 0.12):
            ends.child(f"RopeEnd_{ex:+.2f}", position=(ex, BASKET_H / 2 - 0.05, 0))
        rope = _rope(container)
        holder = container.child("ContainerTransform", position=(0, -ROPE, 0))
        slots = []
        for k, (sx, sy) in enumerate(SLOTS):
            slot = container.child(f"Slot{k}", layer="Interactable", position=(sx, sy - hang, 0))
            slots.append(slot.add("engine::BoxCollider2D", m_size=(1.2, 0.9), m_isTrigger=True))
        script = container.add(NS + "WeightContainerScript", m_containerSpriteRenderer=doc.ref(renderer),
                               m_stackOffset=0.5, m_containerTransform=doc.ref(holder),
                               m_fixedContainerTransform=doc.ref(basket), m_rigidbody=doc.ref(body),
                               m_hinges=doc.ref(rope), m_hingeParent=doc.ref(ends), m_slots=[doc.ref(s) for s in slots])
        containers.append((container, script))
    spawners = doc.GameObject("WeightSpawners", position=(0, SPAWNER_Y, 0))
    spawner_list = []
    for k, x in enumerate(SPAWNER_X):
        stand = spawners.child(f"Pedestal{k}", position=(x, -0.62, 0.2))
        stand.add("engine::SpriteRenderer", m_sprite=doc.asset(pedestal_png), m_sortingOrder=3)
        spawner_list.append(spawners.child(f"Spawner_{WEIGHTS[k][0]}", position=(x, 0, 0)))

    # The hero walks across once the beam is level.
    start, end = (-7.6, ANIMAL_STAND, 0), (7.4, ANIMAL_STAND, 0)
    clips = {}
    for name, keys, length in (("wait", [(0, start), (0.1, start)], 0.1), ("cross", [(0, start), (3.2, end)], 3.4),
                               ("crossed", [(0, end), (0.1, end)], 0.1)):
        clips[name] = f"{FOLDER}/anim/hero_{name}.clip.json"
        clip = doc.Clip(length).curve("localPosition", keys, path="Walker")
        if name == "cross":
            clip.curve("localPosition", [(0, (0, 0, 0)), (0.2, (0, 0.14, 0)), (0.4, (0, 0, 0)), (0.6, (0, 0.14, 0)),
                                         (0.8, (0, 0, 0)), (1.0, (0, 0.14, 0)), (1.2, (0, 0, 0)), (1.4, (0, 0.14, 0)),
                                         (1.6, (0, 0, 0)), (1.8, (0, 0.14, 0)), (2.0, (0, 0, 0)), (2.2, (0, 0.14, 0)),
                                         (2.4, (0, 0, 0)), (2.6, (0, 0.14, 0)), (2.8, (0, 0, 0)), (3.0, (0, 0.14, 0)),
                                         (3.2, (0, 0, 0))], path="Walker/Body", interpolation="smooth")
        pack.clip(clips[name], clip.build())
    c = doc.Controller("Waiting").parameter("BridgeCrossed", "trigger").parameter("ResetAnim", "trigger")
    c.state("Waiting", clips["wait"]).transition("Cross", [("BridgeCrossed",)])
    c.state("Cross", clips["cross"]).transition("Crossed", exit_time=1)
    c.state("Crossed", clips["crossed"])
    c.any_transition("Waiting", [("ResetAnim",)], can_transition_to_self=True)
    controller = f"{FOLDER}/anim/hero.controller.json"
    pack.controller(controller, c.build())
    hero = doc.GameObject("Hero", position=(0, PIVOT_Y, 0))
    hero_animator = hero.add("engine::Animator", m_controller=doc.asset(controller))
    walker = hero.child("Walker", position=start)
    walker.child("Body").add("engine::SpriteRenderer", m_sprite=doc.sprite(
        pack.png(f"{FOLDER}/sprites/hero.png", animals.animal_image("dog", 160, mood="happy")),
        rect=(0, 0, 160, 160), pivot=(0.5, 0.0)), m_sortingOrder=7)

    victory_at = doc.GameObject("VictoryAnimationSpawnPosition")
    cover = kit.white_cover(pack, FOLDER, fade=True)
    canvas = kit.canvas()
    kit.return_button(pack, FOLDER, canvas)
    _switch_button(pack, canvas, SCENE)
    left_text = _label(canvas, "LeftLabel", -ARM, PIVOT_Y - hang - BASKET_H / 2 - 0.45)
    right_text = _label(canvas, "RightLabel", ARM, PIVOT_Y - hang - BASKET_H / 2 - 0.45)
    ratio_text = _label(canvas, "FulcrumLabel", 0, PIVOT_Y - 1.05, size=48)
    ratio_text.set(m_text="0:0", m_color="#FFFFFFFF")

    (left, left_script), (right, right_script) = containers
    balancer_object = doc.GameObject("BridgeBalancer")
    balancer = balancer_object.add(NS + "BridgeBalancer", m_bridge=doc.ref(beam), m_bridgePivot=doc.ref(pivot),
                                   m_bridgeFulcrumImage=doc.ref(fulcrum), m_bridgeFulcrumText=doc.ref(ratio_text),
                                   m_weightRatio=6.0, m_balanceSpeed=0.04, m_rebalanceSpeed=0.02, m_clampDistance=3.2,
                                   m_scaleBounceOffset=0.15, m_leftWeightContainer=doc.ref(left_script),
                                   m_leftText=doc.ref(left_text), m_rightWeightContainer=doc.ref(right_script),
                                   m_rightText=doc.ref(right_text), m_labelOffset=(0, -hang - BASKET_H / 2 - 0.45, 0))
    entry = lambda pairs: [{"weightType": doc.asset(types[t]), "weightAmount": n} for t, n in pairs]
    levels = [{"fulcrumSetup": 0, "LeftWeightList": entry([(1, 1)]), "RightWeightList": [],
               "WeightList": entry([(0, 2)])},
              {"fulcrumSetup": 0, "LeftWeightList": entry([(3, 1)]), "RightWeightList": entry([(0, 1)]),
               "WeightList": entry([(2, 1), (1, 1)])}]
    manager = doc.GameObject("BalancingGameManager")
    manager.add(NS + "BalancingGameManager", m_fixedLevels=levels, m_weightTypes=[doc.asset(t) for t in types],
                m_weightContainers=[doc.ref(sp) for sp in spawner_list], m_weightVariety=2,
                m_leftWeightContainer=doc.ref(left_script), m_leftText=doc.ref(left_text),
                m_rightWeightContainer=doc.ref(right_script), m_rightText=doc.ref(right_text),
                m_choiceContainer=doc.ref(spawners), m_bridgeComponent=doc.ref(balancer), m_bridge=doc.ref(beam),
                m_bridgePivot=doc.ref(pivot), m_bridgeFulcrumImage=doc.ref(fulcrum),
                m_bridgeFulcrumText=doc.ref(ratio_text), m_winAnimSpawnPosition=doc.ref(victory_at),
                m_whiteLoadingScreen=doc.ref(cover.components[-1]), m_PemloCharacter=doc.ref(hero_animator))
    camera = kit.camera()
    clicks = doc.GameObject("BalancingClickManager")
    clicks.add(NS + "BalancingClickManager", m_mainCam=doc.ref(camera.components[0]))
    pack.scene(CLASSIC, doc.scene(camera, kit.event_system(), background, *cliffs, fulcrum, pivot, left, right,
                                  spawners, hero, victory_at, cover, canvas, balancer_object, manager, clicks),
               "Scene_BalanceBridgeClassic")


def packs():
    from pemlo_content import packing
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
