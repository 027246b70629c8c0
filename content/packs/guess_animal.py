"""Guess the animal's pack (label "AnimalSound"): the scene, the answer-button template, the
animal asset with its nine sound categories and 48 animals (pictures here, calls are the built-in
SFX_SOUND_* clips), the tick and cross, the hint, the waveform line and the white cover."""

from pemlo_content import animals, art, draw, palette, scenery
from pemlo_content import documents as doc
from pemlo_content import packing

LABEL = "AnimalSound"
ROOT = "guess_animal"
SCENE = f"{ROOT}/scenes/Scene_AnimalSound.json"
SCENE_NAME = "Scene_AnimalSound"
ASSET = f"{ROOT}/data/SO_GuessTheAnimal.json"
BUTTON = f"{ROOT}/templates/AnswerButton.json"

# category -> (AnimalName, clip suffix, picture key). AnimalName is the localisation key suffix.
CATEGORIES = {
    "Calling": [("AsianKoel", "ASIAN_KOEL", "asian_koel"), ("Crow", "CROW", "crow"), ("Sparrow", "SPARROW", "sparrow"),
                ("Seagull", "SEAGULL", "seagull"), ("Kea", "KEA", "kea"), ("Owl", "OWL", "owl"),
                ("GoldenPheasant", "GOLDEN_PHEASANT", "golden_pheasant"),
                ("PhilippineEagle", "PHILIPPINE_EAGLE", "philippine_eagle"), ("Hornbill", "HORNBILL", "hornbill"),
                ("Toucan", "TOUCAN", "toucan"), ("Elephant", "ELEPHANT", "elephant"), ("Dolphin", "DOLPHIN", "dolphin"),
                ("Whale", "WHALE", "humpback_whale")],
    "Squeak": [("Meerkat", "MEERKAT", "meerkat"), ("AsianShrew", "ASIAN_SHREW", "asian_shrew"),
               ("FruitBat", "DOG_FACED_FRUIT_BAT", "fruit_bat"), ("Otter", "SMOOTH_COATED_OTTER", "otter"),
               ("Chipmunk", "SIBERIAN_CHIPMUNK", "chipmunk")],
    "Buzz": [("HoneyBee", "HONEY_BEE", "honey_bee"), ("Cricket", "CRICKET", "cricket"),
             ("PoisonDartFrog", "POISON_DART_FROG", "poison_dart_frog")],
    "Grunt": [("Camel", "CAMEL", "camel"), ("Tortoise", "GALAPAGOS_TORTOISE", "tortoise"),
              ("Crocodile", "ESTAURINE_CROCODILE", "crocodile"), ("Hippo", "HIPPOPOTAMUS", "hippo"),
              ("PalmCivet", "PALM_CIVET", "palm_civet"), ("Rhino", "RHINOCEROS", "rhino"), ("Gorilla", "GORILLA", "gorilla")],
    "Meow": [("Cat", "CAT", "cat"), ("Caracal", "CARACAL", "caracal"), ("Lemur", "RINGTAILED_LEMUR", "lemur"),
             ("Tanuki", "TANUKI", "tanuki")],
    "Roar": [("Lion", "LION", "lion"), ("TasmanianDevil", "TASMANIAN_DEVIL", "tasmanian_devil"),
             ("MoonBear", "MOON_BEAR", "moon_bear")],
    "Bark": [("Dog", "DOG", "dog"), ("Seal", "SEAL", "seal"), ("FennecFox", "FENNEC_FOX", "fennec_fox"),
             ("Zebra", "ZEBRA", "zebra")],
    "Laugh": [("Hyena", "HYENA", "hyena"), ("Macaque", "LONG_TAILED_MACAQUE", "macaque")],
    "Other": [("KingCobra", "KING_COBRA", "king_cobra"), ("Shoebill", "SHOEBILL", "shoebill"),
              ("Porcupine", "MALAYAN_PORCUPINE", "porcupine"), ("Kakapo", "KAKAPO", "kakapo"), ("Llama", "LLAMA", "llama"),
              ("Cheetah", "CHEETAH", "cheetah"), ("ProboscisMonkey", "PROBOSCIS_MONKEY", "proboscis_monkey")],
}

# Canvas units (1920 x 1080 reference) to world units: the camera shows 10 units of height.
UNIT = 10.0 / 1080.0


def picture(key):
    return f"{ROOT}/sprites/animals/{key}.png"


def _ui(name, x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), **kw):
    return doc.GameObject(name, layer="UI", rect=dict(anchorMin=anchor, anchorMax=anchor, anchoredPosition=(x, y),
                                                     sizeDelta=(w, h)), **kw)


def _stretch(name, **kw):
    return doc.GameObject(name, layer="UI", rect=dict(anchorMin=(0, 0), anchorMax=(1, 1), anchoredPosition=(0, 0),
                                                     sizeDelta=(0, 0)), **kw)


def _rounded(width, height, colour, rim=palette.WHITE):
    """A soft rounded board with a white rim: the card of an answer, the replay pill."""
    c = draw.Canvas(width, height)
    r = min(width, height) * 0.16
    c.shadow(c.rect(width * 0.03, height * 0.05, width * 0.97, height * 0.98, radius=r), blur=height * 0.025, alpha=70)
    c.paint(c.rect(width * 0.02, height * 0.02, width * 0.98, height * 0.94, radius=r), rim, line=height * 0.02,
            shade=0.08)
    inner = c.rect(width * 0.06, height * 0.06, width * 0.94, height * 0.9, radius=r * 0.75)
    c.gradient(inner, palette.lighten(colour, 0.55), palette.lighten(colour, 0.15))
    c.paint(inner, colour, line=height * 0.015, alpha=0)
    return c.finish()


def _speaker_cover(width, height):
    """What the replay pill shows while no sound plays: a big speaker and a play arrow."""
    c = draw.Canvas(width, height)
    art.symbol(c, "sound", width * 0.38, height / 2, height * 0.36, colour=palette.WHITE, line=height * 0.03)
    art.symbol(c, "play", width * 0.64, height / 2, height * 0.3, colour=palette.YELLOW, line=height * 0.03)
    return c.finish()


def _hint_arrow(size):
    """A fat yellow arrow pointing up at the replay pill."""
    c = draw.Canvas(size, size)
    s = size
    shape = c.polygon([(s * 0.5, s * 0.08), (s * 0.88, s * 0.5), (s * 0.64, s * 0.5), (s * 0.64, s * 0.92),
                       (s * 0.36, s * 0.92), (s * 0.36, s * 0.5), (s * 0.12, s * 0.5)])
    c.paint(shape, palette.YELLOW, line=s * 0.04, shade=0.15)
    return c.finish()


def _instruction(width, height):
    """The question: an ear-shaped speech bubble with a speaker and a question mark."""
    c = draw.Canvas(width, height)
    bubble = c.rect(width * 0.04, height * 0.06, width * 0.96, height * 0.9, radius=height * 0.4)
    c.paint(bubble, palette.PURPLE, line=height * 0.05, shade=0.15)
    art.symbol(c, "sound", width * 0.36, height * 0.48, height * 0.3, colour=palette.WHITE, line=height * 0.03)
    art.symbol(c, "question", width * 0.66, height * 0.48, height * 0.3, colour=palette.YELLOW, line=height * 0.03)
    return c.finish()


def _white(size=8):
    c = draw.Canvas(size, size)
    c.fill(c.rect(0, 0, size, size), palette.WHITE)
    return c.finish()


def answer_button():
    """The answer-button template: a card with the animal, its name, the tick or cross and sparkles."""
    card = _ui("AnswerButton", w=380, h=480)
    frame = card.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/card.png"))
    button = card.add("engine::Button", m_targetGraphic=doc.ref(frame))
    pic = card.child("Picture", layer="UI", rect=dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
                                                      anchoredPosition=(0, 40), sizeDelta=(320, 320)))
    pic_image = pic.add("engine::Image", m_preserveAspect=True, m_raycastTarget=False)
    name = card.child("Name", layer="UI", rect=dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
                                                    anchoredPosition=(0, -175), sizeDelta=(340, 80)))
    name.add("engine::Text", m_text="", m_fontSize=34, m_color="#3B2F2FFF", m_alignment="MiddleCenter",
             m_raycastTarget=False, m_bestFit=True, m_minSize=20, m_maxSize=34)
    localize = name.add("engine::LocalizedText")
    answer = card.child("Answer", layer="UI", active=False, rect=dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
                                                                      anchoredPosition=(130, 180),
                                                                      sizeDelta=(150, 150)))
    answer_image = answer.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/tick.png"), m_preserveAspect=True,
                              m_raycastTarget=False)
    sparkles = card.child("Sparkles", layer="UI", rect=dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
                                                            anchoredPosition=(0, 0), sizeDelta=(10, 10)))
    particles = sparkles.add("engine::ParticleSystem", m_duration=1.0, m_looping=False, m_playOnAwake=False,
                             m_startLifetime=1.2, m_startSpeed=4.5, m_startSize=0.22, m_startColor="#FFD23FFF",
                             m_gravityModifier=0.3, m_simulationSpace="World", m_maxParticles=120, m_rateOverTime=0,
                             m_bursts=[{"time": 0, "count": 30}], m_shape="Circle", m_shapeRadius=0.5,
                             m_texture=doc.asset(f"{ROOT}/sprites/sparkle.png"), m_sortingOrder=6)
    card.add("Pemlo::GuessTheAnimal::GuessTheAnimalButton", m_localize=doc.ref(localize),
             m_buttonComponent=doc.ref(button), m_answerImage=doc.ref(answer_image), m_animalImage=doc.ref(pic_image),
             m_victoryParticleSystem=doc.ref(particles), m_maxAngle=12)
    return card


def animal_asset():
    entries = []
    for category, members in CATEGORIES.items():
        entries.append({"categoryName": category, "animalCategory": category,
                        "animalList": [{"AnimalName": name, "AnimalSFX": f"SFX_SOUND_{clip}",
                                        "AnimalSprite": picture(key)} for name, clip, key in members]})
    return doc.data_asset("Pemlo::GuessTheAnimal::SO_GuessTheAnimal", "SO_GuessTheAnimal",
                          m_animalCategoryList=entries)


def build(pack):
    for members in CATEGORIES.values():
        for _, _, key in members:
            pack.png(picture(key), animals.animal_image(key, 320))
    pack.png(f"{ROOT}/sprites/background.png", scenery.background(1280, 720, "meadow"))
    pack.png(f"{ROOT}/sprites/card.png", _rounded(380, 480, palette.SKY))
    pack.png(f"{ROOT}/sprites/replay_pill.png", _rounded(760, 240, palette.ORANGE))
    pack.png(f"{ROOT}/sprites/replay_cover.png", _speaker_cover(600, 200))
    pack.png(f"{ROOT}/sprites/instruction.png", _instruction(420, 150))
    pack.png(f"{ROOT}/sprites/tick.png", art.round_button(160, "check", palette.GREEN))
    pack.png(f"{ROOT}/sprites/cross.png", art.round_button(160, "close", palette.RED))
    pack.png(f"{ROOT}/sprites/hint.png", _hint_arrow(200))
    pack.png(f"{ROOT}/sprites/sparkle.png", art.confetti(48, palette.YELLOW, "star"), kind="texture")
    pack.png(f"{ROOT}/sprites/white.png", _white())
    pack.png(f"{ROOT}/sprites/button_return.png", art.round_button(160, "back", palette.ORANGE))
    pack.data(ASSET, animal_asset())
    pack.template(BUTTON, doc.template(answer_button()))

    fade = doc.Clip(0.3)
    fade.curve("color.a", [(0, 1.0), (0.3, 0.0)], component="engine::Image")
    pack.clip(f"{ROOT}/anim/cover_fade.clip.json", fade.build())
    hold = doc.Clip(0.1)
    hold.curve("color.a", [(0, 1.0), (0.1, 1.0)], component="engine::Image")
    pack.clip(f"{ROOT}/anim/cover_hold.clip.json", hold.build())
    cover_controller = doc.Controller("White").parameter("FadeOut")
    cover_controller.state("White", f"{ROOT}/anim/cover_hold.clip.json").transition("Fade", [("FadeOut", "true")])
    cover_controller.state("Fade", f"{ROOT}/anim/cover_fade.clip.json")
    pack.controller(f"{ROOT}/anim/cover.controller.json", cover_controller.build())

    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera_component = camera.add("engine::Camera", m_orthographicSize=5, m_backgroundColor="#9ED8F0")
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")

    canvas = _stretch("Canvas")
    canvas.add("engine::Canvas", m_renderMode="ScreenSpaceCamera", m_worldCamera=doc.ref(camera_component),
               m_planeDistance=5)
    canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
               m_matchWidthOrHeight=1)
    canvas.add("engine::GraphicRaycaster")
    background = canvas.adopt(_stretch("Background")).children[-1]
    background.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/background.png"), m_raycastTarget=False)

    section = canvas.adopt(_stretch("LevelSection")).children[-1]
    instruction = section.adopt(_ui("Instruction", 0, -90, 420, 150, anchor=(0.5, 1))).children[-1]
    instruction.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/instruction.png"), m_raycastTarget=False)

    replay = section.adopt(_ui("ReplayButton", 0, 250, 760, 240)).children[-1]
    replay_image = replay.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/replay_pill.png"))
    replay_button = replay.add("engine::Button", m_targetGraphic=doc.ref(replay_image))
    wave = replay.adopt(_ui("Waveform", 0, 0, 600, 150)).children[-1]
    line = wave.add("engine::LineRenderer", m_useWorldSpace=False, m_widthMultiplier=round(140 * UNIT, 4),
                    m_startColor="#6A3FB5FF", m_endColor="#E8408CFF", m_sortingOrder=5)
    waveform = wave.add("Pemlo::GuessTheAnimal::GuessTheAnimalWaveform", m_waveFormLineRenderer=doc.ref(line),
                        m_minWidthPercentage=0.8, m_waveformSizeFrequency=3, m_waveformAmplitude=3)
    cover = replay.adopt(_ui("ReplayCover", 0, 0, 600, 200)).children[-1]
    cover.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/replay_cover.png"), m_raycastTarget=False)

    hint = section.adopt(_ui("Hint", 470, 180, 160, 160, active=False)).children[-1]
    hint.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/hint.png"), m_raycastTarget=False,
             m_preserveAspect=True)

    grid = section.adopt(_ui("AnswerGrid", 0, -230, 1820, 500)).children[-1]
    grid_layout = grid.add("engine::GridLayoutGroup", m_cellSize=(380, 480), m_spacing=(40, 0),
                           m_constraint="FixedColumnCount", m_constraintCount=4, m_childAlignment="MiddleCenter")

    back = canvas.adopt(_ui("ButtonReturn", 130, -130, 180, 180, anchor=(0, 1))).children[-1]
    back.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/button_return.png"), m_preserveAspect=True)
    back.add("engine::Button")
    back.add("Pemlo::ButtonReturnMainMenu")

    # The covers sit on a canvas of their own, above the line and the win display.
    covers = canvas.adopt(_stretch("Covers")).children[-1]
    covers.add("engine::Canvas", m_overrideSorting=True, m_sortingOrder=30)
    covers.add("engine::GraphicRaycaster")
    white_screen = covers.adopt(_stretch("WhiteOutScreen", active=False)).children[-1]
    white_screen.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/white.png"))
    cover_animator = white_screen.add("engine::Animator",
                                      m_controller=doc.asset(f"{ROOT}/anim/cover.controller.json"))
    white_out = covers.adopt(_stretch("WhiteOut")).children[-1]
    white_out_image = white_out.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/white.png"))

    win_spot = doc.GameObject("WinAnimSpawnPosition", position=(0, 0, 0))

    manager = doc.GameObject("GuessTheAnimalGameManager")
    timer = manager.add("Pemlo::GuessTheAnimal::GuessTheAnimalIdleTimer", m_idleTime=6, m_hintDelay=3,
                        m_hintObject=doc.ref(hint))
    manager.add("Pemlo::GuessTheAnimal::GuessTheAnimalGameManager",
                m_animalSOList=doc.asset(ASSET), m_choiceCount=4, m_oneTry=False, m_bgmVolDuringGameplay=0.2,
                m_correctSFX="MATCH_POSITIVE", m_wrongSFX="MATCH_NEGATIVE",
                m_correctIcon=doc.asset(f"{ROOT}/sprites/tick.png"), m_wrongIcon=doc.asset(f"{ROOT}/sprites/cross.png"),
                m_gridParent=doc.ref(grid_layout), m_animalSoundLevelPrefab=doc.asset(BUTTON),
                m_levelSection=doc.ref(section), m_instructionSprite=doc.ref(instruction),
                m_replayButton=doc.ref(replay_button), m_replayButtonCover=doc.ref(cover),
                m_waveform=doc.ref(waveform), m_hintTimer=doc.ref(timer), m_whiteOutScreen=doc.ref(cover_animator),
                m_whiteOut=doc.ref(white_out_image), m_WinAnimSpawnPosition=doc.ref(win_spot))
    replay_button.set(m_onClick=[doc.call(manager.components[-1], "ReplayHintSound")])

    pack.scene(SCENE, doc.scene(camera, events, canvas, win_spot, manager), SCENE_NAME)


def packs():
    return [packing.PackSpec(LABEL, build)]
