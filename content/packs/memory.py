"""The memory game's pack (label "Memory"): twelve animal cards in the four languages (each
picture named card_<Name>_<language>, its caption drawn in), the card back, three backgrounds,
the card and stars templates, the three even layouts and the scene with its difficulty window."""

import json

from pemlo_content import art, draw, packing, palette, scenery
from pemlo_content import documents as doc

from packs import _puzzles as kit

LABEL = "Memory"
FOLDER = "memory"
SCENE = f"{FOLDER}/scenes/Scene_MemoryGame.json"
LANGUAGES = (("English", "en"), ("Spanish", "es"), ("Indonesian", "id"), ("Portuguese", "pt"))
# animal, Name (the term's key), captions in English, Spanish, Indonesian, Portuguese
CARDS = (
    ("cat", "Cat", ("Cat", "Gato", "Kucing", "Gato")),
    ("dog", "Dog", ("Dog", "Perro", "Anjing", "Cachorro")),
    ("lion", "Lion", ("Lion", "León", "Singa", "Leão")),
    ("zebra", "Zebra", ("Zebra", "Cebra", "Zebra", "Zebra")),
    ("owl", "Owl", ("Owl", "Búho", "Burung Hantu", "Coruja")),
    ("elephant", "Elephant", ("Elephant", "Elefante", "Gajah", "Elefante")),
    ("rabbit", "Rabbit", ("Rabbit", "Conejo", "Kelinci", "Coelho")),
    ("hippo", "Hippo", ("Hippo", "Hipopótamo", "Kuda Nil", "Hipopótamo")),
    ("toucan", "Toucan", ("Toucan", "Tucán", "Tukan", "Tucano")),
    ("tortoise", "Tortoise", ("Tortoise", "Tortuga", "Kura-kura", "Tartaruga")),
    ("kangaroo", "Kangaroo", ("Kangaroo", "Canguro", "Kanguru", "Canguru")),
    ("red_panda", "RedPanda", ("Red Panda", "Panda Rojo", "Panda Merah", "Panda-vermelho")),
)
CARD_PX = 256  # 2.56 x 3.33 world units at scale 1
BACKGROUNDS = ("meadow", "forest", "beach")


def grid(columns, rows, dx, dy):
    """Card places, centred, top row first."""
    return [((c - (columns - 1) / 2) * dx, ((rows - 1) / 2 - r) * dy - 0.3, 0) for r in range(rows)
            for c in range(columns)]


LAYOUTS = (("EASY", grid(3, 2, 3.1, 3.8)), ("MEDIUM", grid(5, 2, 2.6, 3.3)), ("HARD", grid(6, 3, 2.1, 2.6)))


def difficulty_button(stars, colour):
    size = 300
    c = draw.Canvas(size, size)
    c.shadow(c.rect(16, 20, size - 8, size - 4, radius=60), blur=8, alpha=70)
    c.paint(c.rect(10, 10, size - 14, size - 14, radius=60), colour, line=7, gloss=0.25)
    r = 52 if stars < 3 else 44
    gap = 2.3 * r
    for i in range(stars):
        x = size / 2 + (i - (stars - 1) / 2) * gap
        c.paint(c.star(x, size / 2, r, r * 0.48), palette.YELLOW, line=5, gloss=0.3)
    return c.finish()


def stars_effect(pack):
    star = f"{FOLDER}/sprites/star.png"
    pack.png(star, art.sticker("star", 64, white=2), kind="texture")
    burst = doc.GameObject("StarsOnMatch", position=(0, 0, -0.1))
    burst.add("engine::ParticleSystem", m_duration=0.6, m_looping=False, m_playOnAwake=True, m_startLifetime=0.8,
              m_startSpeed=3.0, m_startSize=0.4, m_startColor="#FFF0A0FF", m_gravityModifier=0.0,
              m_simulationSpace="World", m_maxParticles=40, m_rateOverTime=0, m_bursts=[{"time": 0, "count": 16}],
              m_shape="Circle", m_shapeRadius=0.8, m_texture=doc.asset(star), m_sortingOrder=30)
    address = f"{FOLDER}/templates/StarsOnMatch.json"
    pack.template(address, doc.template(burst))
    return address


def card_template(pack):
    back_png = f"{FOLDER}/cards/back.png"
    pack.png(back_png, art.card_back(CARD_PX))
    pulse = f"{FOLDER}/anim/card_matched.clip.json"
    pack.clip(pulse, doc.Clip(0.6).curve("localScale", [(0, (1, 1, 1)), (0.25, (1.12, 1.12, 1)), (0.6, (1, 1, 1))],
                                          path="Front", interpolation="smooth")
              .event(0.05, "SpawnStarsMatchedParticles").build())
    controller = doc.Controller("Idle").parameter("Matched")
    controller.state("Idle").transition("Matched", [("Matched", "true")])
    controller.state("Matched", pulse)
    controller_address = f"{FOLDER}/anim/card.controller.json"
    pack.controller(controller_address, controller.build())

    card = doc.GameObject("MemoryCard")
    card.add("engine::BoxCollider2D", m_size=(2.5, 3.25))
    card.add("engine::Animator", m_controller=doc.asset(controller_address))
    script = card.add("Pemlo::MemoryGame::MemoryCardsScript")
    back = card.child("Back", active=False)
    back.add("engine::SpriteRenderer", m_sprite=doc.asset(back_png), m_sortingOrder=10)
    # Turned half round so that it reads the right way when the card lies face up.
    front = card.child("Front", rotation=(0, 180, 0))
    picture = front.add("engine::SpriteRenderer", m_sortingOrder=10)
    script.set(m_cardBackGO=doc.ref(back), m_cardFrontGO=doc.ref(front), m_pictureRenderer=doc.ref(picture),
               m_facingBackRotation=(0, 0, 0), m_facingFrontRotation=(0, 180, 0))
    address = f"{FOLDER}/templates/MemoryCard.json"
    pack.template(address, doc.template(card))
    return address


def build(pack):
    records, terms = [], {}
    for i, (animal, name, captions) in enumerate(CARDS):
        record = {}
        for (language, code), caption in zip(LANGUAGES, captions):
            address = f"{FOLDER}/cards/card_{name}_{code}.png"
            pack.png(address, art.card(CARD_PX, animal, palette.BRIGHTS[i % len(palette.BRIGHTS)], name=caption))
            field = {"English": "cardImageAsset", "Spanish": "cardImageAssetMex", "Indonesian": "cardImageAssetIndo",
                     "Portuguese": "cardImageAssetPor"}[language]
            record[field] = doc.content(address)
        records.append(record)
        terms[f"Memory/Card/{name}"] = {language: caption for (language, _), caption in zip(LANGUAGES, captions)}
    terms_address = f"{FOLDER}/localization/cards.json"
    pack.text(terms_address, json.dumps({"terms": terms}, ensure_ascii=False, indent=1))
    maps = []
    for habitat in BACKGROUNDS:
        address = f"{FOLDER}/sprites/map_{habitat}.png"
        pack.png(address, scenery.background(1920, 1080, habitat, seed=7))
        maps.append(doc.content(address))
    card = card_template(pack)
    stars = stars_effect(pack)

    camera = kit.camera()
    background = doc.GameObject("MapImage", active=False, position=(0, 0, 5))
    background.add("engine::SpriteRenderer", m_sortingOrder=-10)
    cards = doc.GameObject("Cards")
    victory = doc.GameObject("VictoryAnimationParent")
    cover = kit.white_cover(pack, FOLDER)

    canvas = kit.canvas()
    window = canvas.child("DifficultyWindow", layer="UI", rect=kit.centred(0, -20, 1380, 620))
    panel_png = f"{FOLDER}/sprites/difficulty_panel.png"
    pack.png(panel_png, art.panel(1380, 620, palette.SKY))
    window.add("engine::Image", m_sprite=doc.asset(panel_png), m_raycastTarget=False)
    for i, (difficulty, colour) in enumerate((("EASY", palette.GREEN), ("MEDIUM", palette.ORANGE),
                                              ("HARD", palette.RED))):
        png = f"{FOLDER}/sprites/difficulty_{difficulty.lower()}.png"
        pack.png(png, difficulty_button(i + 1, colour))
        button = window.child(f"Button_{difficulty}", layer="UI", rect=kit.centred((i - 1) * 400, 0, 330, 330))
        button.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True)
        button.add("engine::Button")
        button.add("Pemlo::MemoryGame::ButtonSelectDifficulty", m_gameDifficulty=difficulty)
    back_to_menu = kit.return_button(pack, FOLDER, canvas)

    manager = doc.GameObject("MemoryGameManager")
    shuffler = doc.GameObject("ShuffledCardsManager")
    shuffler.add("Pemlo::MemoryGame::ShuffledCardsManager")
    clicks = doc.GameObject("ClickMemoryCardManager")
    clicks.add("Pemlo::MemoryGame::ClickMemoryCardManager", m_mainCam=doc.ref(camera.components[0]))
    game = manager.add("Pemlo::MemoryGame::MemoryGameManager",
                       m_cardsSpawnPoints=[{"gameDifficulty": d, "spawnPoints": points} for d, points in LAYOUTS],
                       m_assetReferenceArray=records, m_mapAssetReferences=maps, m_memoryCardAsset=doc.content(card),
                       m_starsOnMatchAsset=doc.content(stars), m_cardTermsAsset=doc.content(terms_address),
                       m_cardsGroupTransform=doc.ref(cards), m_mapImageGO=doc.ref(background),
                       m_gameDifficultyWindowGO=doc.ref(window), m_whiteScreenReloadGO=doc.ref(cover),
                       m_returnToMainMenuBtnGO=doc.ref(back_to_menu), m_victoryAnimationSpawnParent=doc.ref(victory))
    to_difficulty = kit.return_button(pack, FOLDER, canvas, name="ButtonReturnToDifficulty", symbol="back",
                                      colour=palette.PURPLE, component=None)
    to_difficulty.active = False
    to_difficulty.components[1].set(m_onClick=[doc.call(game, "OnClickReturnToDifficultyMenu")])
    game.set(m_returnToDifficultyBtnGO=doc.ref(to_difficulty))
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), background, cards, victory, cover, canvas, manager,
                                shuffler, clicks), "Scene_MemoryGame")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
