"""Match the outline's pack (label "MatchOutline"): a sticker and its outline (the sticker's
silhouette) for twelve animals, the board, the sparkles of a right drop, the white cover and the
scene that deals six of them a round."""

from pemlo_content import animals, art, packing, palette, scenery
from pemlo_content import documents as doc

from packs import _puzzles as kit

LABEL = "MatchOutline"
FOLDER = "match_outline"
SCENE = f"{FOLDER}/scenes/Scene_MatchOutline.json"
ANIMALS = ("cat", "dog", "lion", "zebra", "owl", "elephant", "rabbit", "hippo", "kangaroo", "toucan", "tortoise",
           "camel")
STICKER_PX = 260  # 2.6 world units: the outline's size; the tray shows stickers at 0.8 of it
SLOT_LAYER = 9  # "Interactable"
STICKER_POINTS = [(-7.5 + 3.0 * k, -3.2, 0) for k in range(6)]
SLOT_POINTS = [(-7.5 + 3.0 * k, 0, 0) for k in range(6)]
BOARD_Y = 1.7


def sparkles(pack):
    star = f"{FOLDER}/sprites/sparkle.png"
    pack.png(star, art.sticker("star", 64, white=2), kind="texture")
    burst = doc.GameObject("Sparkles", position=(0, 0, -0.1))
    burst.add("engine::ParticleSystem", m_duration=0.6, m_looping=False, m_playOnAwake=True, m_startLifetime=0.7,
              m_startSpeed=3.2, m_startSize=0.35, m_startColor="#FFF3A0FF", m_gravityModifier=0.0,
              m_simulationSpace="World", m_maxParticles=40, m_rateOverTime=0, m_bursts=[{"time": 0, "count": 18}],
              m_shape="Circle", m_shapeRadius=0.6, m_texture=doc.asset(star), m_sortingOrder=15)
    address = f"{FOLDER}/templates/Sparkles.json"
    pack.template(address, doc.template(burst))
    return address


def build(pack):
    sparkle = sparkles(pack)
    entries = []
    for i, key in enumerate(ANIMALS):
        picture = art.sticker(key, STICKER_PX)
        sticker_png, slot_png = f"{FOLDER}/sprites/{key}_sticker.png", f"{FOLDER}/sprites/{key}_outline.png"
        pack.png(sticker_png, picture)
        pack.png(slot_png, kit.silhouette(picture))

        sticker = doc.GameObject(f"Sticker_{key}")
        sticker.add("engine::SpriteRenderer", m_sprite=doc.asset(sticker_png), m_sortingOrder=13)
        sticker.add("engine::BoxCollider2D", m_size=(2.3, 2.3))
        sticker.add("Pemlo::MatchingOutline::StickerScript", index=i)
        slot = doc.GameObject(f"Outline_{key}", layer="Interactable")
        slot.add("engine::SpriteRenderer", m_sprite=doc.asset(slot_png), m_sortingOrder=5)
        slot.add("engine::BoxCollider2D", m_size=(2.4, 2.4))
        slot.add("Pemlo::MatchingOutline::SlotScript", index=i, m_sparkleParticlesPrefab=doc.asset(sparkle))
        sticker_address, slot_address = f"{FOLDER}/templates/Sticker_{key}.json", f"{FOLDER}/templates/Outline_{key}.json"
        pack.template(sticker_address, doc.template(sticker))
        pack.template(slot_address, doc.template(slot))
        entries.append({"stickerAsset": doc.content(sticker_address), "slotAsset": doc.content(slot_address)})

    background_png, board_png = f"{FOLDER}/sprites/background.png", f"{FOLDER}/sprites/board.png"
    pack.png(background_png, scenery.background(1920, 1080, "meadow", seed=4))
    pack.png(board_png, art.panel(1840, 340, palette.SKY))
    background = doc.GameObject("Background", position=(0, 0, 5))
    background.add("engine::SpriteRenderer", m_sprite=doc.asset(background_png), m_sortingOrder=-10)
    board = doc.GameObject("Board", position=(0, BOARD_Y, 1))
    board.add("engine::SpriteRenderer", m_sprite=doc.asset(board_png), m_sortingOrder=2)
    stickers = doc.GameObject("Stickers")
    victory_at = doc.GameObject("VictoryAnimationSpawnPosition")

    cover = kit.white_cover(pack, FOLDER, fade=True)
    canvas = kit.canvas()
    kit.return_button(pack, FOLDER, canvas)

    managers = doc.GameObject("MatchOutlineManager")
    managers.add("Pemlo::MatchingOutline::MatchOutlineManager", m_assetReferenceArray=entries,
                 m_loadTestAsset=doc.content(f"{FOLDER}/templates/Sparkles.json"),
                 m_stickerSpawnPoints=STICKER_POINTS, m_slotSpawnPointsList=SLOT_POINTS,
                 m_stickerParent=doc.ref(stickers), m_slotParent=doc.ref(board),
                 m_victoryAnimationSpawnPosition=doc.ref(victory_at), m_whiteScreenReloadGO=doc.ref(cover))
    clicks = doc.GameObject("ClickManager")
    clicks.add("Pemlo::MatchingOutline::ClickManager", m_slotParentTransform=doc.ref(board),
               m_slotLayer=1 << SLOT_LAYER)
    camera = kit.camera()
    clicks.components[0].set(m_mainCam=doc.ref(camera.components[0]))
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), background, board, stickers, victory_at, cover, canvas,
                                managers, clicks), "Scene_MatchOutline")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
