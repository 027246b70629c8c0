"""The jigsaw's pack (label "Puzzle"): six pictures, the pieces and slots templates of the three
layouts (2x2, 3x2, 3x3), the boards with their shake, the tray and the difficulty window.

The layouts are cut in the pictures' own pixels: every picture is PICTURE_W x PICTURE_H, the
templates' roots are as big and anchored at the board's centre, so an element's left corner
offset plus X_START (half the width) is its region's x in the picture, and its region's y is the
height of the elements below it in its column. Edges are whole pixels."""

from pemlo_content import art, draw, palette, scenery
from pemlo_content import documents as doc
from pemlo_content import packing

LABEL = "Puzzle"
ROOT = "jigsaw"
SCENE = f"{ROOT}/scenes/Scene_Puzzle.json"
SCENE_NAME = "Scene_Puzzle"
PICTURE_W, PICTURE_H = 1970, 950
X_START = PICTURE_W / 2
PICTURES = (("lion", "savanna"), ("red_panda", "forest"), ("dolphin", "ocean"), ("zebra", "savanna"),
            ("owl", "night"), ("toucan", "jungle"))
# name -> (columns, rows, difficulty)
LAYOUTS = {"easy": (2, 2, "EASY"), "medium": (3, 2, "MEDIUM"), "hard": (3, 3, "HARD")}
BOARD_SCALE = 0.64
ENLARGED_SCALE = 0.68
COLOURS = (palette.GREEN, palette.ORANGE, palette.PURPLE)


def edges(total, count):
    return [round(i * total / count) for i in range(count + 1)]


def cells(columns, rows):
    """(k, x, y, w, h) of each element in list order, row 0 at the picture's bottom edge."""
    xs, ys = edges(PICTURE_W, columns), edges(PICTURE_H, rows)
    out = []
    for r in range(rows):
        for c in range(columns):
            out.append((r * columns + c, xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]))
    return out


def _centred(name, x, y, w, h, **kw):
    return doc.GameObject(name, layer="UI", rect=dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
                                                     anchoredPosition=(x, y), sizeDelta=(w, h)), **kw)


def _stretch(name, **kw):
    return doc.GameObject(name, layer="UI", rect=dict(anchorMin=(0, 0), anchorMax=(1, 1), anchoredPosition=(0, 0),
                                                     sizeDelta=(0, 0)), **kw)


def _cell_rect(name, x, y, w, h):
    # Centre-anchored in a root as big as the picture: offsetMin.x = x - X_START.
    return _centred(name, x + w / 2 - X_START, y + h / 2 - PICTURE_H / 2, w, h)


def pieces_template(key):
    columns, rows, _ = LAYOUTS[key]
    root = _centred(f"Pieces_{key}", 0, 0, PICTURE_W, PICTURE_H)
    pieces = []
    for k, x, y, w, h in cells(columns, rows):
        piece = root.adopt(_cell_rect(f"Piece_{k + 1}", x, y, w, h)).children[-1]
        image = piece.add("engine::Image", m_preserveAspect=False)
        pieces.append(piece.add("Pemlo::PuzzleGame::PuzzlePieceScript", m_puzzlePieceImage=doc.ref(image),
                                m_defaultScale=(BOARD_SCALE, BOARD_SCALE, 1), m_enlargedScale=(ENLARGED_SCALE,
                                                                                               ENLARGED_SCALE, 1)))
    root.add("Pemlo::PuzzleGame::PuzzlePiecesManager", m_puzzlePiecesList=[doc.ref(p) for p in pieces],
             m_xStartingPoint=X_START, m_horizontalCount=columns, m_verticalCount=rows)
    return root


def slots_template(key):
    columns, rows, _ = LAYOUTS[key]
    root = _centred(f"Slots_{key}", 0, 0, PICTURE_W, PICTURE_H)
    slots = []
    for k, x, y, w, h in cells(columns, rows):
        slot = root.adopt(_cell_rect(f"Slot_{k + 1}", x, y, w, h)).children[-1]
        # A ghost of its region: the child sees where each piece goes.
        image = slot.add("engine::Image", m_color="#FFFFFF50")
        outline = slot.adopt(_stretch("Outline")).children[-1]
        outline.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/slot_frame.png"), m_type="Sliced",
                    m_border=(24, 24, 24, 24), m_raycastTarget=False)
        slots.append(slot.add("Pemlo::PuzzleGame::PuzzleSlotScript", m_puzzleSlotImage=doc.ref(image)))
    root.add("Pemlo::PuzzleGame::PuzzleSlotsManager", m_puzzleSlotsList=[doc.ref(s) for s in slots],
             m_xStartingPoint=X_START, m_horizontalCount=columns, m_verticalCount=rows)
    return root


def picture_template(i):
    obj = _centred(f"Picture_{i + 1}", 0, 0, PICTURE_W, PICTURE_H)
    obj.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/pictures/picture_{i + 1}.png"), m_raycastTarget=False)
    return obj


def _frame(width, height):
    """The board: a white, rounded frame with a soft shadow."""
    c = draw.Canvas(width, height)
    r = height * 0.05
    c.shadow(c.rect(width * 0.01, height * 0.02, width * 0.99, height * 0.99, radius=r), blur=height * 0.012, alpha=80)
    c.paint(c.rect(width * 0.005, height * 0.01, width * 0.995, height * 0.985, radius=r), palette.WHITE,
            line=height * 0.008, shade=0.05)
    return c.finish()


def _slot_frame(size=96):
    c = draw.Canvas(size, size)
    c.fill(c.stroke([(size * 0.04, size * 0.04), (size * 0.96, size * 0.04), (size * 0.96, size * 0.96),
                     (size * 0.04, size * 0.96), (size * 0.04, size * 0.04)], size * 0.05), palette.WHITE)
    return c.finish()


def _tray(width, height):
    c = draw.Canvas(width, height)
    r = width * 0.12
    c.shadow(c.rect(width * 0.03, height * 0.01, width * 0.97, height * 0.99, radius=r), blur=width * 0.02, alpha=70)
    c.paint(c.rect(width * 0.02, height * 0.005, width * 0.98, height * 0.99, radius=r), palette.lighten(palette.SKY, 0.6),
            line=width * 0.012, shade=0.06)
    return c.finish()


def _difficulty_icon(columns, rows, colour, stars):
    """A difficulty button: a rounded tile with the picture's grid and one to three stars."""
    size = 380
    c = draw.Canvas(size, size)
    r = size * 0.14
    c.shadow(c.rect(size * 0.05, size * 0.06, size * 0.95, size * 0.98, radius=r), blur=size * 0.03, alpha=80)
    face = c.rect(size * 0.04, size * 0.03, size * 0.96, size * 0.93, radius=r)
    c.gradient(face, palette.lighten(colour, 0.3), colour)
    c.paint(face, colour, line=size * 0.025, shade=0.12, alpha=0)
    x0, y0, x1, y1 = size * 0.18, size * 0.14, size * 0.82, size * 0.62
    c.paint(c.rect(x0, y0, x1, y1, radius=size * 0.03), palette.WHITE, line=size * 0.015, shade=0)
    for i in range(1, columns):
        x = x0 + (x1 - x0) * i / columns
        c.fill(c.stroke([(x, y0), (x, y1)], size * 0.012), palette.OUTLINE)
    for j in range(1, rows):
        y = y0 + (y1 - y0) * j / rows
        c.fill(c.stroke([(x0, y), (x1, y)], size * 0.012), palette.OUTLINE)
    for s in range(stars):
        cx = size * (0.5 + (s - (stars - 1) / 2) * 0.2)
        art.symbol(c, "star", cx, size * 0.76, size * 0.08, colour=palette.YELLOW, line=size * 0.012)
    return c.finish()


def _white(size=8):
    c = draw.Canvas(size, size)
    c.fill(c.rect(0, 0, size, size), palette.WHITE)
    return c.finish()


def build(pack):
    for i, (animal, habitat) in enumerate(PICTURES):
        pack.png(f"{ROOT}/pictures/picture_{i + 1}.png", art.thumbnail(animal, habitat, PICTURE_W, PICTURE_H, seed=i + 1))
        pack.template(f"{ROOT}/templates/Picture_{i + 1}.json", doc.template(picture_template(i)))
    for key in LAYOUTS:
        pack.template(f"{ROOT}/templates/Pieces_{key}.json", doc.template(pieces_template(key)))
        pack.template(f"{ROOT}/templates/Slots_{key}.json", doc.template(slots_template(key)))
    pack.png(f"{ROOT}/sprites/board.png", _frame(1035, 515))
    pack.png(f"{ROOT}/sprites/slot_frame.png", _slot_frame())
    pack.png(f"{ROOT}/sprites/tray.png", _tray(270, 500))
    pack.png(f"{ROOT}/sprites/white.png", _white())
    pack.png(f"{ROOT}/sprites/button_return.png", art.round_button(160, "back", palette.ORANGE))
    pack.png(f"{ROOT}/sprites/button_levels.png", art.round_button(160, "home", palette.PURPLE))
    pack.png(f"{ROOT}/sprites/background.png", scenery.background(1280, 720, "meadow"))
    for n, (key, (columns, rows, _)) in enumerate(LAYOUTS.items()):
        pack.png(f"{ROOT}/sprites/difficulty_{key}.png", _difficulty_icon(columns, rows, COLOURS[n], n + 1))

    still = doc.Clip(0.1)
    still.curve("localEulerAngles.z", [(0, 0), (0.1, 0)])
    pack.clip(f"{ROOT}/anim/board_still.clip.json", still.build())
    shake = doc.Clip(0.25, loop=True)
    shake.curve("localEulerAngles.z", [(0, 0), (0.0625, 1.2), (0.1875, -1.2), (0.25, 0)], interpolation="smooth")
    pack.clip(f"{ROOT}/anim/board_shake.clip.json", shake.build())
    board_controller = doc.Controller("Still").parameter("Shake")
    board_controller.state("Still", f"{ROOT}/anim/board_still.clip.json").transition("Shake", [("Shake", "true")])
    board_controller.state("Shake", f"{ROOT}/anim/board_shake.clip.json").transition("Still", [("Shake", "false")])
    pack.controller(f"{ROOT}/anim/board.controller.json", board_controller.build())

    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera_component = camera.add("engine::Camera", m_orthographicSize=5, m_backgroundColor="#9ED8F0")
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")

    canvas = _stretch("Canvas")
    canvas.add("engine::Canvas", m_renderMode="ScreenSpaceCamera", m_worldCamera=doc.ref(camera_component),
               m_planeDistance=5)
    canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
               m_screenMatchMode="Expand")
    canvas.add("engine::GraphicRaycaster")
    background = canvas.adopt(_stretch("Background")).children[-1]
    background.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/background.png"), m_raycastTarget=False)

    window = canvas.adopt(_stretch("DifficultyWindow")).children[-1]
    for n, key in enumerate(LAYOUTS):
        button = window.adopt(_centred(f"Difficulty_{key}", (n - 1) * 460, -20, 380, 380)).children[-1]
        image = button.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/difficulty_{key}.png"))
        select = button.add("Pemlo::PuzzleGame::ButtonSelectPuzzleDifficulty", m_gameDifficulty=LAYOUTS[key][2])
        button.add("engine::Button", m_targetGraphic=doc.ref(image),
                   m_onClick=[doc.call(select, "OnClickSelectDifficulty")])

    play = canvas.adopt(_stretch("PlayArea", active=False)).children[-1]
    boards = []
    for name, x, scale, active in (("DefaultBoard", -300, BOARD_SCALE, True), ("EnlargedBoard", -270, ENLARGED_SCALE,
                                                                                False)):
        board = play.adopt(doc.GameObject(name, layer="UI", active=active,
                                          rect=dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
                                                    anchoredPosition=(x, -30), sizeDelta=(PICTURE_W, PICTURE_H),
                                                    scale=(scale, scale, 1)))).children[-1]
        frame = board.adopt(_centred("Frame", 0, 0, PICTURE_W + 70, PICTURE_H + 70)).children[-1]
        frame.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/board.png"), m_raycastTarget=False)
        board.add("engine::Animator", m_controller=doc.asset(f"{ROOT}/anim/board.controller.json"))
        boards.append(board)

    tray = play.adopt(doc.GameObject("Tray", layer="UI", rect=dict(anchorMin=(1, 0.5), anchorMax=(1, 0.5),
                                                                  anchoredPosition=(-290, -30),
                                                                  sizeDelta=(540, 1000)))).children[-1]
    tray.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/tray.png"))
    viewport = tray.adopt(doc.GameObject("Viewport", layer="UI", rect=dict(anchorMin=(0, 0), anchorMax=(1, 1),
                                                                          anchoredPosition=(0, 0),
                                                                          sizeDelta=(-20, -20)))).children[-1]
    viewport.add("engine::RectMask2D")
    content = viewport.adopt(doc.GameObject("Content", layer="UI", rect=dict(anchorMin=(0, 1), anchorMax=(1, 1),
                                                                            pivot=(0.5, 1), anchoredPosition=(0, 0),
                                                                            sizeDelta=(0, 0)))).children[-1]
    tray.add("engine::ScrollRect", m_content=doc.ref(content), m_viewport=doc.ref(viewport), m_horizontal=False,
             m_vertical=True, m_movementType="Clamped")

    back = canvas.adopt(doc.GameObject("ButtonReturn", layer="UI", rect=dict(anchorMin=(0, 1), anchorMax=(0, 1),
                                                                            anchoredPosition=(130, -130),
                                                                            sizeDelta=(180, 180)))).children[-1]
    back.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/button_return.png"), m_preserveAspect=True)
    back.add("engine::Button")
    back.add("Pemlo::ButtonReturnMainMenu")
    levels = canvas.adopt(doc.GameObject("ButtonDifficulties", layer="UI", active=False,
                                         rect=dict(anchorMin=(0, 1), anchorMax=(0, 1), anchoredPosition=(130, -130),
                                                   sizeDelta=(180, 180)))).children[-1]
    levels.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/button_levels.png"), m_preserveAspect=True)
    levels_button = levels.add("engine::Button")

    covers = canvas.adopt(_stretch("Covers")).children[-1]
    covers.add("engine::Canvas", m_overrideSorting=True, m_sortingOrder=30)
    covers.add("engine::GraphicRaycaster")
    white = covers.adopt(_stretch("WhiteScreenReload", active=False)).children[-1]
    white.add("engine::Image", m_sprite=doc.asset(f"{ROOT}/sprites/white.png"))

    win_spot = doc.GameObject("VictorySpawnPosition", position=(0, 0, 0))
    manager = doc.GameObject("PuzzleGameManager")
    game = manager.add(
        "Pemlo::PuzzleGame::PuzzleGameManager",
        m_puzzleSelectionArray=[doc.content(f"{ROOT}/templates/Picture_{i + 1}.json") for i in range(len(PICTURES))],
        m_puzzlePieces=[{"gameDifficulty": LAYOUTS[key][2],
                         "puzzlePiece": doc.content(f"{ROOT}/templates/Pieces_{key}.json"),
                         "puzzleSlot": doc.content(f"{ROOT}/templates/Slots_{key}.json")} for key in LAYOUTS],
        m_difficultyPanelsGO=doc.ref(window), m_puzzleCanvasGO=doc.ref(play), m_defaultPuzzleBoardGO=doc.ref(boards[0]),
        m_enlargedPuzzleBoardGO=doc.ref(boards[1]), m_whiteScreenReloadGO=doc.ref(white),
        m_returnToMainMenuBtnGO=doc.ref(back), m_returnToDifficultyBtnGO=doc.ref(levels),
        m_victoryAnimationSpawnPosition=doc.ref(win_spot), m_scrollContentRect=doc.ref(content),
        m_showCompletePuzzleDuration=3, m_spaceBetweenPieces=20, puzzleCanvas=doc.ref(canvas))
    levels_button.set(m_onClick=[doc.call(game, "OnClickReturnToDifficultyMenu")])

    pack.scene(SCENE, doc.scene(camera, events, canvas, win_spot, manager), SCENE_NAME)


def packs():
    return [packing.PackSpec(LABEL, build)]
