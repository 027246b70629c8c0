"""The colouring game's pack (label "Coloring"): twelve line-art sheets (some with thin and some
with thick lines) with their line masks, the crayon grain and the pattern tile, twelve stickers,
the palette, the tool buttons and the scene with its sheet selection."""

import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from pemlo_content import art, packing, palette, scenery
from pemlo_content import documents as doc

from packs import _puzzles as kit

LABEL = "Coloring"
FOLDER = "colouring"
SCENE = f"{FOLDER}/scenes/Scene_Coloring.json"
SHEET_W, SHEET_H = 1100, 720  # 11 x 7.2 world units at 100 pixels a unit
# (animal, habitat, thick lines)
SHEETS = (("lion", "savanna", False), ("cat", "meadow", True), ("elephant", "savanna", False),
          ("owl", "night", True), ("rabbit", "meadow", False), ("zebra", "savanna", True),
          ("hippo", "pond", False), ("toucan", "jungle", True), ("dog", "meadow", False),
          ("tortoise", "beach", True), ("camel", "desert", False), ("kangaroo", "desert", True))
STICKERS = ("cat", "dog", "lion", "owl", "rabbit", "elephant", "zebra", "toucan", "hippo", "camel",
            "tortoise", "kangaroo")
PALETTE = (palette.RED, palette.ORANGE, palette.YELLOW, palette.LIME, palette.GREEN, palette.TEAL,
           palette.SKY, palette.BLUE, palette.PURPLE, palette.PINK, palette.BROWN, palette.OUTLINE)
TOOLS = ("BRUSH", "CRAYON", "HIGHLIGHTER", "PATTERN", "ERASER", "FLOODFILL", "STICKERS")
SHEET_LAYER, STICKER_LAYER = 9, 10
BOOK_POS = (1.3, -0.35, 0)


def hex_of(colour):
    return "#%02X%02X%02XFF" % tuple(colour[:3])


def line_art(animal, habitat, thick):
    """The sheet's picture (white paper under its lines) and its mask (the lines alone)."""
    drawing = art.colouring_sheet(animal, SHEET_W, SHEET_H, habitat).convert("L")
    if thick:
        drawing = drawing.filter(ImageFilter.MinFilter(5))
    # Dark pixels are line: their darkness is the mask's alpha.
    alpha = ImageChops.invert(drawing).point(lambda v: 0 if v < 40 else min(255, int(v * 1.3)))
    mask = Image.new("RGBA", drawing.size, palette.OUTLINE + (0,))
    mask.putalpha(alpha)
    picture = Image.new("RGBA", drawing.size, (255, 255, 255, 255))
    picture.alpha_composite(mask)
    return picture, mask


def crayon_grain(size=28, seed=7):
    rng = random.Random(seed)
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    px = im.load()
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            if (x - c) ** 2 + (y - c) ** 2 <= c * c and rng.random() < 0.7:
                px[x, y] = (255, 255, 255, 255)
    return im


def pattern_tile(size=32):
    """Polka dots: the tile's brightness scales the chosen colour."""
    im = Image.new("RGBA", (size, size), (255, 255, 255, 255))
    d = ImageDraw.Draw(im)
    d.ellipse((4, 4, 14, 14), fill=(110, 110, 110, 255))
    d.ellipse((20, 20, 30, 30), fill=(110, 110, 110, 255))
    return im


def swatch(colour, size=120):
    """A round blob of paint with the pipeline's outline."""
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.ellipse((8, 12, size - 8, size - 4), fill=(0, 0, 0, 60))
    d.ellipse((6, 6, size - 10, size - 10), fill=palette.OUTLINE + (255,))
    d.ellipse((12, 12, size - 16, size - 16), fill=tuple(colour[:3]) + (255,))
    d.ellipse((26, 22, 48, 36), fill=(255, 255, 255, 150))
    return im


def tool_icon(tool, size=150):
    """A round button with the tool drawn on it."""
    colours = {"BRUSH": palette.RED, "CRAYON": palette.ORANGE, "HIGHLIGHTER": palette.YELLOW,
               "PATTERN": palette.PURPLE, "ERASER": palette.PINK, "FLOODFILL": palette.SKY,
               "STICKERS": palette.GREEN}
    if tool == "STICKERS":
        return art.round_button(size, "star", colours[tool])
    base = art.round_button(size, "plus", colours[tool]).copy()
    # Cover the placeholder symbol with the button's face, then draw the tool.
    d = ImageDraw.Draw(base)
    cx = cy = size / 2
    face = tuple(colours[tool][:3]) + (255,)
    d.ellipse((cx - size * 0.3, cy - size * 0.31, cx + size * 0.3, cy + size * 0.29), fill=face)
    ink = palette.OUTLINE + (255,)
    white = (255, 255, 255, 255)
    s = size / 150
    if tool == "BRUSH":
        d.line((cx - 30 * s, cy + 30 * s, cx + 18 * s, cy - 18 * s), fill=ink, width=int(16 * s))
        d.line((cx - 28 * s, cy + 28 * s, cx + 16 * s, cy - 16 * s), fill=palette.BROWN + (255,), width=int(10 * s))
        d.ellipse((cx + 10 * s, cy - 36 * s, cx + 34 * s, cy - 12 * s), fill=white, outline=ink, width=int(4 * s))
    elif tool == "CRAYON":
        d.polygon([(cx - 30 * s, cy + 30 * s), (cx + 14 * s, cy - 14 * s), (cx + 28 * s, cy), (cx - 16 * s, cy + 44 * s)],
                  fill=white, outline=ink)
        d.polygon([(cx + 14 * s, cy - 14 * s), (cx + 34 * s, cy - 34 * s), (cx + 28 * s, cy)], fill=ink)
    elif tool == "HIGHLIGHTER":
        d.rounded_rectangle((cx - 14 * s, cy - 20 * s, cx + 14 * s, cy + 36 * s), radius=6 * s, fill=white, outline=ink,
                            width=int(4 * s))
        d.polygon([(cx - 10 * s, cy - 20 * s), (cx + 10 * s, cy - 20 * s), (cx + 4 * s, cy - 38 * s), (cx - 6 * s, cy - 34 * s)],
                  fill=ink)
    elif tool == "PATTERN":
        for gx in (-18, 0, 18):
            for gy in (-18, 0, 18):
                d.ellipse((cx + (gx - 6) * s, cy + (gy - 6) * s, cx + (gx + 6) * s, cy + (gy + 6) * s), fill=white,
                          outline=ink, width=int(3 * s))
    elif tool == "ERASER":
        d.polygon([(cx - 34 * s, cy + 10 * s), (cx + 4 * s, cy - 28 * s), (cx + 34 * s, cy + 2 * s), (cx - 4 * s, cy + 40 * s)],
                  fill=white, outline=ink)
        d.line((cx - 16 * s, cy - 8 * s, cx + 14 * s, cy + 22 * s), fill=ink, width=int(4 * s))
    elif tool == "FLOODFILL":
        d.polygon([(cx - 30 * s, cy - 6 * s), (cx, cy - 34 * s), (cx + 28 * s, cy - 6 * s), (cx, cy + 24 * s)], fill=white,
                  outline=ink)
        d.ellipse((cx + 14 * s, cy + 14 * s, cx + 34 * s, cy + 38 * s), fill=palette.BLUE + (255,), outline=ink,
                  width=int(3 * s))
    return base


def ui(parent, name, x, y, w, h, anchor=(0.5, 0.5), **kw):
    return parent.child(name, layer="UI", rect=dict(anchorMin=anchor, anchorMax=anchor, anchoredPosition=(x, y),
                                                    sizeDelta=(w, h)), **kw)


def image_button(pack, parent, name, png, x, y, size, anchor=(0.5, 0.5), picture=None):
    if picture is not None:
        pack.png(png, picture)
    button = ui(parent, name, x, y, size, size, anchor)
    button.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True)
    button.add("engine::Button")
    return button


def build(pack):
    crayon_png, pattern_png = f"{FOLDER}/textures/crayon.png", f"{FOLDER}/textures/pattern.png"
    pack.png(crayon_png, crayon_grain(), kind="texture")
    pack.png(pattern_png, pattern_tile(), kind="texture")

    sheet_refs, sheet_pngs = [], []
    for animal, habitat, thick in SHEETS:
        picture, mask = line_art(animal, habitat, thick)
        png, mask_png = f"{FOLDER}/sprites/sheet_{animal}.png", f"{FOLDER}/textures/sheet_{animal}_lines.png"
        pack.png(png, picture)
        pack.png(mask_png, mask, kind="texture")
        sheet = doc.GameObject(f"Sheet_{animal}", layer="Interactable")
        sheet.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=1)
        sheet.add("engine::BoxCollider2D", m_size=(SHEET_W / 100, SHEET_H / 100))
        sheet.add("Pemlo::ColoringGame::ColoringSheet", m_interactableLayer=1 << SHEET_LAYER,
                  m_stickersLayer=1 << STICKER_LAYER, m_maskTexture=doc.asset(mask_png),
                  m_crayonPaintTexture=doc.asset(crayon_png), m_patternTexture=doc.asset(pattern_png))
        address = f"{FOLDER}/templates/Sheet_{animal}.json"
        pack.template(address, doc.template(sheet))
        sheet_refs.append(doc.content(address))
        sheet_pngs.append(png)

    sticker_refs, sticker_pngs = [], []
    for key in STICKERS:
        png = f"{FOLDER}/sprites/sticker_{key}.png"
        pack.png(png, art.sticker(key, 170))
        sticker = doc.GameObject(f"Sticker_{key}", layer="Stickers")
        sticker.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=3)
        sticker.add("engine::BoxCollider2D", m_size=(1.5, 1.5))
        sticker.add("Pemlo::ColoringGame::ColoringStickersScript")
        address = f"{FOLDER}/templates/Sticker_{key}.json"
        pack.template(address, doc.template(sticker))
        sticker_refs.append(doc.content(address))
        sticker_pngs.append(png)

    background_png, book_png = f"{FOLDER}/sprites/background.png", f"{FOLDER}/sprites/book.png"
    pack.png(background_png, scenery.background(1920, 1080, "meadow", seed=11))
    pack.png(book_png, art.panel(SHEET_W + 120, SHEET_H + 110, palette.SKY))
    background = doc.GameObject("Background", position=(0, 0, 5))
    background.add("engine::SpriteRenderer", m_sprite=doc.asset(background_png), m_sortingOrder=-10)
    book = doc.GameObject("ColoringBook", position=BOOK_POS)
    book.add("engine::SpriteRenderer", m_sprite=doc.asset(book_png), m_sortingOrder=-1)
    sheet_parent = book.child("SheetParent", position=(0, 0, -0.1))
    logo_png = f"{FOLDER}/sprites/logo.png"
    pack.png(logo_png, art.logo(180))
    logo = book.child("Logo", active=False, position=(SHEET_W / 200 - 0.8, -SHEET_H / 200 + 0.8, -0.5))
    logo.add("engine::SpriteRenderer", m_sprite=doc.asset(logo_png), m_sortingOrder=20)
    bounds_png = kit.white_png(pack, FOLDER)
    shot_bounds = book.child("ScreenshotBounds", position=(0, 0, 0.2),
                             scale=((SHEET_W + 40) / 64, (SHEET_H + 40) / 64, 1))
    shot_bounds.add("engine::SpriteRenderer", m_sprite=doc.asset(bounds_png), m_sortingOrder=-2,
                    m_color="#FFFFFF00")
    sparkle_png = f"{FOLDER}/sprites/sparkle.png"
    pack.png(sparkle_png, art.sticker("star", 48, white=2), kind="texture")
    sparkles = doc.GameObject("FloodfillSparkles", active=False, position=(BOOK_POS[0], BOOK_POS[1], -0.5))
    sparkles.add("engine::ParticleSystem", m_duration=1.0, m_looping=True, m_playOnAwake=True, m_startLifetime=0.9,
                 m_startSpeed=0.6, m_startSize=0.25, m_startColor="#FFF3A0FF", m_gravityModifier=0.0,
                 m_simulationSpace="World", m_maxParticles=30, m_rateOverTime=10, m_shape="Circle",
                 m_shapeRadius=5.0, m_texture=doc.asset(sparkle_png), m_sortingOrder=15)

    canvas = kit.canvas()
    widgets = ui(canvas, "Widgets", 0, 0, 1920, 1080)
    widgets.rect = kit.full()
    widget_group = widgets.add("engine::CanvasGroup")

    back_png = f"{FOLDER}/sprites/button_sheets.png"
    to_menu = image_button(pack, widgets, "ButtonBackToSheets", back_png, 110, -100, 170, (0, 1),
                           art.round_button(160, "back", palette.ORANGE))

    palettes = []
    for i, colour in enumerate(PALETTE):
        png = f"{FOLDER}/sprites/swatch_{i}.png"
        col, row = i % 2, i // 2
        button = image_button(pack, widgets, f"Palette_{i}", png, 80 + col * 125, -265 - row * 130, 122, (0, 1),
                              swatch(colour))
        button.add("Pemlo::ColoringGame::ButtonSelectColorPalette", m_buttonColor=hex_of(colour))
        palettes.append(button)

    tools = []
    for i, tool in enumerate(TOOLS):
        png = f"{FOLDER}/sprites/tool_{tool.lower()}.png"
        button = image_button(pack, widgets, f"Tool_{tool}", png, -120, -90 - i * 140, 138, (1, 1), tool_icon(tool))
        audio = {"BRUSH": "SFX_COLORING_BRUSH", "CRAYON": "SFX_COLORING_CRAYON", "ERASER": "SFX_COLORING_ERASER",
                 "HIGHLIGHTER": "SFX_COLORING_HIGHLIGHTER", "FLOODFILL": "SFX_COLORING_GLITTER"}.get(tool, "BUTTON_SELECT")
        button.add("Pemlo::ColoringGame::ButtonSelectColoringTool", m_coloringTool=tool, m_colorToolSelectAudio=audio)
        if tool == "STICKERS":
            button.add("Pemlo::ColoringGame::ButtonOpenStickerSelectionMenu")
        tools.append(button)

    clear_png, camera_png = f"{FOLDER}/sprites/button_clear.png", f"{FOLDER}/sprites/button_camera.png"
    clear = image_button(pack, widgets, "ButtonClear", clear_png, 1150, -90, 150, (0, 1),
                         art.round_button(150, "trash", palette.CORAL))
    camera_button = image_button(pack, widgets, "ButtonScreenshot", camera_png, 1320, -90, 150, (0, 1),
                                 art.round_button(150, "camera", palette.TEAL))

    # The sticker tray along the bottom of the book.
    tray_png = f"{FOLDER}/sprites/tray.png"
    pack.png(tray_png, art.panel(1380, 190, palette.CREAM))
    tray = ui(widgets, "StickersTray", 90, 105, 1380, 190, (0.5, 0), active=False)
    tray.add("engine::Image", m_sprite=doc.asset(tray_png))
    for i, png in enumerate(sticker_pngs):
        button = ui(tray, f"Sticker_{i}", -627 + i * 114, 0, 108, 108)
        button.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True)
        button.add("engine::Button")
        button.add("Pemlo::ColoringGame::ButtonSelectColoringSticker", m_stickerIndex=i)

    # The clear window, the flash and the saved notice.
    window_png, yes_png, no_png = (f"{FOLDER}/sprites/clear_window.png", f"{FOLDER}/sprites/button_yes.png",
                                   f"{FOLDER}/sprites/button_no.png")
    pack.png(window_png, art.panel(720, 420, palette.CREAM))
    clear_window = ui(canvas, "ClearWindow", 0, 0, 720, 420, active=False)
    clear_window.add("engine::Image", m_sprite=doc.asset(window_png))
    trash_png = f"{FOLDER}/sprites/clear_symbol.png"
    symbol = ui(clear_window, "Symbol", 0, 95, 150, 150)
    pack.png(trash_png, art.round_button(150, "trash", palette.CORAL))
    symbol.add("engine::Image", m_sprite=doc.asset(trash_png), m_raycastTarget=False)
    yes = image_button(pack, clear_window, "ButtonYes", yes_png, -130, -90, 170, picture=art.round_button(170, "check", palette.GREEN))
    no = image_button(pack, clear_window, "ButtonNo", no_png, 130, -90, 170, picture=art.round_button(170, "close", palette.RED))

    white_png = bounds_png
    flash = ui(canvas, "CameraFlash", 0, 0, 1920, 1080, active=False)
    flash.rect = kit.full()
    flash.add("engine::Image", m_sprite=doc.asset(white_png), m_color="#FFFFFFC0", m_raycastTarget=False)
    notice_png = f"{FOLDER}/sprites/saved_notice.png"
    notice_picture = art.panel(360, 220, palette.GREEN).copy()
    notice_picture.alpha_composite(art.round_button(150, "check", palette.GREEN), (105, 35))
    pack.png(notice_png, notice_picture)
    notice = ui(canvas, "SavedNotice", 0, 380, 360, 220, active=False)
    notice.add("engine::Image", m_sprite=doc.asset(notice_png), m_raycastTarget=False)

    # The sheet selection, over everything.
    menu_png = f"{FOLDER}/sprites/menu_panel.png"
    pack.png(menu_png, art.panel(1860, 800, palette.SKY))
    menu = ui(canvas, "SheetsSelection", 0, 0, 1920, 1080)
    menu.rect = kit.full()
    menu_group = menu.add("engine::CanvasGroup")
    panel = ui(menu, "Panel", 0, -60, 1860, 800)
    panel.add("engine::Image", m_sprite=doc.asset(menu_png))
    badge_png = f"{FOLDER}/sprites/badge_new.png"
    pack.png(badge_png, art.round_button(80, "star", palette.YELLOW))
    for i, png in enumerate(sheet_pngs):
        col, row = i % 6, i // 6
        button = ui(panel, f"SheetButton_{i}", -750 + col * 300, 170 - row * 340, 275, 180)
        button.add("engine::Image", m_sprite=doc.asset(png))
        button.add("engine::Button")
        badge = ui(button, "New", 120, 75, 80, 80, active=False)
        badge.add("engine::Image", m_sprite=doc.asset(badge_png), m_raycastTarget=False)
        button.add("Pemlo::ColoringGame::ButtonSelectColoringSheet", m_sheetIndex=i, m_newImage=doc.ref(badge))
    kit.return_button(pack, FOLDER, menu)

    managers = doc.GameObject("ColoringGameManager")
    manager = managers.add("Pemlo::ColoringGame::ColoringGameManager", m_coloringSheetAssets=sheet_refs,
                           m_coloringStickerAssets=sticker_refs, m_loadTestAsset=sticker_refs[0],
                           m_widgetsCanvasGO=doc.ref(widgets), m_floodfillSparklingGO=doc.ref(sparkles),
                           m_clearCanvasGO=doc.ref(clear_window), m_pemloLogoGO=doc.ref(logo),
                           m_widgetCanvas=doc.ref(widget_group), m_uiCanvas=doc.ref(menu_group),
                           m_coloringBookTransform=doc.ref(book), m_coloringSheetParent=doc.ref(sheet_parent),
                           m_firstColorPalette=doc.ref(palettes[0].components[-1]),
                           m_firstColoringTool=doc.ref(tools[0].components[-1]), m_selectionMenuGO=doc.ref(menu),
                           stickersBG=doc.ref(tray), screenshotBoundsSprite=doc.ref(shot_bounds.components[0]))
    clicks = doc.GameObject("ColoringClickManager")
    clicks.add("Pemlo::ColoringGame::ColoringClickManager", m_stickersLayer=1 << STICKER_LAYER)
    to_menu.components[1].set(m_onClick=[doc.call(manager, "OnClickReturnToSelectionMenu")])
    clear.components[1].set(m_onClick=[doc.call(manager, "OnClickClearCanvas")])
    yes.components[1].set(m_onClick=[doc.call(manager, "OnConfirmClearCanvas")])
    no.components[1].set(m_onClick=[doc.call(manager, "OnCloseClearCanvasWindow")])
    camera_button.add("Pemlo::ColoringGame::ButtonSaveColoringSheet", m_cameraFlashImageGO=doc.ref(flash),
                      m_drawingSavedMessageGO=doc.ref(notice))

    camera = kit.camera("#BFE8F7")
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), background, book, sparkles, canvas, managers, clicks),
               "Scene_Coloring")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH])]
