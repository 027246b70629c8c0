"""The animal journal's pack (label "AnimalDiary"): six habitat categories of animals from
`tables/journal.csv`, each animal with its button picture, its page picture, its start-button
portrait and a short clip; the four templates (a category row of the selection, an animal
button, a category of info pages, an info page) and the scene with its two screens and levers.
The journal's texts in the four languages come from the same table (`journal_terms`)."""

import csv
import json
import os

from PIL import Image, ImageDraw

from pemlo_content import animals, art, calls, packing, palette, scenery
from pemlo_content import documents as doc
from pemlo_content import video

from packs import _puzzles as kit

LABEL = "AnimalDiary"
FOLDER = "journal"
SCENE = f"{FOLDER}/scenes/Scene_AnimalDiary.json"
TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tables", "journal.csv")
CATEGORIES = ("Rainforest", "Sea", "Savannah", "Desert", "Mangrove", "Alpine")
LANGUAGES = ("English", "Spanish", "Indonesian", "Portuguese")
FIELDS = {"name": "Animal", "info": "Info", "habitat": "Habitat", "category": "Category"}
SCENERY = {"Rainforest": "jungle", "Sea": "ocean", "Savannah": "savanna", "Desert": "desert", "Mangrove": "pond",
           "Alpine": "snow"}
CLIP_SECONDS, CLIP_SIZE, CLIP_FPS = 3.0, (192, 108), 10
BUTTON = 200  # an animal button, reference units: a child's fingertip is about 80
PITCH_GAP = 0.15  # gap between animal buttons as a fraction of a button
INK = "#3A2F55FF"


def read_table(path=TABLE):
    """The table's rows: {"categories": [(category, [(key, term, sound)])], "terms": {term: {lang: text}}}.
    Refuses a row of the wrong width, an unknown category or field, a missing translation or a
    duplicate term, naming the line."""
    order, animals_of, terms, seen = [], {}, {}, set()
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    if header != ["category", "animal", "term", "sound", "field"] + list(LANGUAGES):
        raise ValueError(f"{path}: unexpected header {header}")
    for line, row in enumerate(rows[1:], start=2):
        if not row:
            continue
        if len(row) != len(header):
            raise ValueError(f"{path}:{line}: {len(row)} columns, want {len(header)} (a comma in a text?)")
        category, key, term, sound, field = row[:5]
        if category not in CATEGORIES or field not in FIELDS:
            raise ValueError(f"{path}:{line}: unknown category '{category}' or field '{field}'")
        texts = dict(zip(LANGUAGES, row[5:]))
        if any(not t.strip() for t in texts.values()):
            raise ValueError(f"{path}:{line}: a translation is missing")
        full = f"AnimalDiary/{FIELDS[field]}/{term}"
        if full in seen:
            raise ValueError(f"{path}:{line}: '{full}' twice")
        seen.add(full)
        terms[full] = texts
        if field == "name":
            if key not in animals.LOOKS:
                raise ValueError(f"{path}:{line}: no drawing for animal '{key}'")
            animals_of.setdefault(category, []).append((key, term, sound))
    for category in CATEGORIES:
        order.append((category, animals_of.get(category, [])))
    return {"categories": order, "terms": terms}


def journal_terms(ctx):
    """The journal's localisation table, built into the app's data."""
    table = read_table(os.path.join(ctx.source_dir, "tables", "journal.csv"))
    body = json.dumps({"terms": table["terms"]}, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
    ctx.write("data/localization/journal.json", body.encode("utf-8"))
    return {"terms": len(table["terms"])}


def extra_steps(steps):
    return [steps.Step("data/journal_terms", journal_terms, outputs=("data/localization/journal.json",),
                       inputs=(TABLE,), code=(__name__,))]


def lever(size_w, size_h, colour):
    """A lever handle: a rounded grip with arrows."""
    ss = 4
    im = Image.new("RGBA", (size_w * ss, size_h * ss), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    w, h = size_w * ss, size_h * ss
    d.rounded_rectangle((w * 0.12, h * 0.04, w * 0.88, h * 0.96), radius=w * 0.35, fill=colour + (255,),
                        outline=palette.OUTLINE + (255,), width=int(w * 0.06))
    for k in range(3):
        y = h * (0.35 + 0.15 * k)
        d.line([(w * 0.3, y), (w * 0.7, y)], fill=(255, 255, 255, 230), width=int(w * 0.07))
    d.ellipse((w * 0.25, h * 0.08, w * 0.55, h * 0.2), fill=(255, 255, 255, 110))
    return im.resize((size_w, size_h), Image.LANCZOS)


def ring(size, colour):
    ss = 4
    im = Image.new("RGBA", (size * ss, size * ss), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    s = size * ss
    d.ellipse((s * 0.04, s * 0.04, s * 0.96, s * 0.96), outline=colour + (255,), width=int(s * 0.07))
    d.ellipse((s * 0.1, s * 0.1, s * 0.9, s * 0.9), fill=(255, 255, 255, 90))
    return im.resize((size, size), Image.LANCZOS)


def clear_png(pack):
    png = f"{FOLDER}/sprites/clear.png"
    pack.png(png, Image.new("RGBA", (8, 8), (255, 255, 255, 1)))
    return png


def animal_assets(pack, key, category):
    """The four entries of one animal: button picture, page picture, start-button portrait, clip."""
    habitat = SCENERY[category]
    image = f"{FOLDER}/sprites/{key}.png"
    photo = f"{FOLDER}/sprites/{key}_photo.png"
    portrait = f"{FOLDER}/sprites/{key}_portrait.png"
    clip = f"{FOLDER}/videos/{key}.webm"
    pack.png(image, art.sticker(key, 240))
    pack.png(photo, art.thumbnail(key, habitat, 640, 360, seed=len(key)))
    pack.png(portrait, art.thumbnail(key, habitat, 360, 360, seed=len(key) + 1))
    try:
        call = calls.animal_call(key)
    except KeyError:
        call = None
    frames = video.animal_frames(key, habitat, None, seconds=CLIP_SECONDS, size=CLIP_SIZE, fps=CLIP_FPS)
    sound = video.soundtrack(CLIP_SECONDS, call=call, call_at=0.8) if call is not None else None
    pack.video(clip, video.clip(frames, CLIP_SIZE, CLIP_FPS, sound, bitrate="200k", title=key))
    return image, photo, portrait, clip


def selection_templates(pack, clear):
    """The row of one category on the selection screen, and an animal button."""
    row = kit.ui("SelectionContainer", kit.centred(0, 0, 1920, 300))
    row.add("engine::Image", m_sprite=doc.asset(clear))
    title = row.child("CategoryTitle", layer="UI", rect=kit.centred(0, 250, 1000, 110))
    title.add("engine::Text", m_text="", m_fontSize=76, m_color=INK, m_alignment="MiddleCenter",
              m_raycastTarget=False)
    title.add("engine::LocalizedText", m_term="AnimalDiary/Category/Rainforest")
    buttons = row.child("Buttons", layer="UI", rect=kit.centred(0, 0, 1920, 300))
    row.add("Pemlo::AnimalJournal::AnimalJournalSelectionCarousel", m_container=doc.ref(buttons),
            m_gapPerPage=PITCH_GAP, m_isEnabled=True, m_playAtEnd=True, m_affectBaseUI=True,
            m_speedFactor=10.0)
    pack.template(f"{FOLDER}/templates/SelectionContainer.json", doc.template(row))

    button = kit.ui("AnimalButton", kit.centred(0, 0, BUTTON, BUTTON))
    image = button.add("engine::Image", m_preserveAspect=True)
    button.add("engine::Button", m_targetGraphic=doc.ref(image))
    pack.template(f"{FOLDER}/templates/AnimalButton.json", doc.template(button))


def info_templates(pack, clear):
    """One category of info pages (an inner carousel) and one animal's page."""
    container = kit.ui("InfoContainer", kit.centred(0, 0, 1920, 1080))
    container.add("Pemlo::AnimalJournal::AnimalJournalCarousel", m_gapPerPage=0.25, m_isEnabled=True,
                  m_connectedToButtons=True, m_InteractionAudioClip="SFX_DIARY_PAGENEXT")
    pack.template(f"{FOLDER}/templates/InfoContainer.json", doc.template(container))

    page_png = f"{FOLDER}/sprites/page.png"
    pack.png(page_png, art.panel(1640, 900, palette.TEAL))
    replay_png = f"{FOLDER}/sprites/button_replay.png"
    pack.png(replay_png, art.round_button(160, "play", palette.ORANGE))
    speaker_png = f"{FOLDER}/sprites/speaker.png"
    pack.png(speaker_png, art.round_button(96, "sound", palette.PURPLE))

    page = kit.ui("InfoPage", kit.centred(0, -20, 1640, 900))
    page.add("engine::Image", m_sprite=doc.asset(page_png))
    frame = page.child("VideoFrame", layer="UI", rect=kit.centred(-380, 90, 768, 432))
    raw = frame.add("engine::RawImage")
    info = page.add("Pemlo::AnimalJournal::AnimalJournalInfoTable", m_shakeIntensity=12.0, m_shakeIntensitySpeed=0.25)
    frame.add("engine::Button", m_targetGraphic=doc.ref(raw), m_onClick=[doc.call(info, "PlayVideo")])
    picture = frame.child("Picture", layer="UI", rect=kit.full())
    picture_image = picture.add("engine::Image", m_raycastTarget=False)
    replay = frame.child("Replay", layer="UI", rect=kit.centred(0, 0, 170, 170))
    replay_image = replay.add("engine::Image", m_sprite=doc.asset(replay_png), m_preserveAspect=True)
    replay_button = replay.add("engine::Button", m_targetGraphic=doc.ref(replay_image),
                               m_onClick=[doc.call(info, "PlayVideo")])
    sound = page.child("SoundButton", layer="UI", rect=kit.centred(-380, -270, 230, 230))
    sound_image = sound.add("engine::Image", m_preserveAspect=True)
    sound_button = sound.add("engine::Button", m_targetGraphic=doc.ref(sound_image),
                             m_onClick=[doc.call(info, "PlaySound")])
    badge = sound.child("Speaker", layer="UI", rect=kit.centred(85, -85, 96, 96))
    badge.add("engine::Image", m_sprite=doc.asset(speaker_png), m_raycastTarget=False)

    def text(name, y, h, size, best=True):
        t = page.child(name, layer="UI", rect=kit.centred(400, y, 720, h))
        component = t.add("engine::Text", m_text="", m_fontSize=size, m_color=INK, m_alignment="MiddleCenter",
                          m_raycastTarget=False, m_horizontalOverflow="Wrap", m_bestFit=best,
                          m_minSize=20, m_maxSize=size)
        return component, t.add("engine::LocalizedText")

    name, name_term = text("Name", 330, 130, 84)
    facts, facts_term = text("Facts", 70, 340, 44)
    habitat, habitat_term = text("Habitat", -250, 160, 40)
    info.set(m_NameLocalization=doc.ref(name_term), m_InfoLocalization=doc.ref(facts_term),
             m_HabitatLocalization=doc.ref(habitat_term), m_animalImage=doc.ref(picture_image),
             m_videoImage=doc.ref(raw), m_animalName=doc.ref(name), m_infoText=doc.ref(facts),
             m_habitatText=doc.ref(habitat), m_playSFXButton=doc.ref(sound_button),
             m_replayButton=doc.ref(replay_button))
    pack.template(f"{FOLDER}/templates/InfoPage.json", doc.template(page))


def build(pack):
    table = read_table()
    clear = clear_png(pack)
    entries = []
    for category, members in table["categories"]:
        animal_list = []
        for key, term, sound in members:
            image, photo, portrait, clip = animal_assets(pack, key, category)
            animal_list.append({"AnimalName": term, "AnimalImage": doc.content(image), "AnimalSound": sound,
                                "AnimalSoundDelay": 0.0, "AnimalInfo": f"AnimalDiary/Info/{term}",
                                "AnimalHabitat": f"AnimalDiary/Habitat/{term}", "AnimalClip": doc.content(clip),
                                "AnimalClipThumbnail": doc.content(photo),
                                "AnimalSelectionThumbnail": doc.content(portrait)})
        entries.append({"Category": category, "AnimalList": animal_list})
    data = f"{FOLDER}/data/SO_AnimalJournal.json"
    pack.data(data, doc.data_asset("Pemlo::AnimalJournal::SO_AnimalJournal", "SO_AnimalJournal",
                                   m_segregatedList=entries))
    selection_templates(pack, clear)
    info_templates(pack, clear)

    background_png = f"{FOLDER}/sprites/background.png"
    pack.png(background_png, scenery.background(1920, 1080, "meadow", 3), kind="sprite")
    camera = kit.camera("#BDE7F7")
    background = doc.GameObject("Background", position=(0, 0, 5))
    background.add("engine::SpriteRenderer", m_sprite=doc.asset(background_png), m_sortingOrder=-10)

    # The selection screen: a row of animals per category, turned sideways; the centred animal
    # sits in the highlight ring above the start button.
    selection = kit.canvas("SelectionCanvas")
    selection.components[0].set(m_sortingOrder=10)
    selection_group = selection.add("engine::CanvasGroup")
    parent = selection.child("SelectionParent", layer="UI", rect=kit.full())
    ui = parent.child("SelectionUI", layer="UI", rect=kit.full())
    highlight_png = f"{FOLDER}/sprites/highlight.png"
    pack.png(highlight_png, ring(260, palette.YELLOW))
    highlight = ui.child("FrameBG", layer="UI", rect=kit.centred(0, 120, 260, 260))
    highlight.add("engine::Image", m_sprite=doc.asset(highlight_png), m_raycastTarget=False)
    outer = ui.child("OuterSelection", layer="UI", rect=kit.full())
    outer.add("engine::Image", m_sprite=doc.asset(clear))
    pages = outer.child("Pages", layer="UI", rect=kit.full())
    prev_png, next_png = f"{FOLDER}/sprites/button_prev.png", f"{FOLDER}/sprites/button_next.png"
    pack.png(prev_png, art.round_button(160, "prev", palette.TEAL))
    pack.png(next_png, art.round_button(160, "next", palette.TEAL))
    prev = ui.child("ButtonPrevCategory", layer="UI", rect=kit.centred(-820, 370, 160, 160))
    prev_image = prev.add("engine::Image", m_sprite=doc.asset(prev_png), m_preserveAspect=True)
    nxt = ui.child("ButtonNextCategory", layer="UI", rect=kit.centred(820, 370, 160, 160))
    next_image = nxt.add("engine::Image", m_sprite=doc.asset(next_png), m_preserveAspect=True)
    outer_carousel = outer.add("Pemlo::AnimalJournal::AnimalJournalSelectionCarousel", m_container=doc.ref(pages),
                               m_gapPerPage=0.25, m_isEnabled=True, m_isInteractable=True, m_Offset=(0, 120),
                               m_InteractionAudioClip="SFX_DIARY_PAGENEXT")
    prev_button = prev.add("engine::Button", m_targetGraphic=doc.ref(prev_image),
                           m_onClick=[doc.call(outer_carousel, "ShiftPrevious")])
    next_button = nxt.add("engine::Button", m_targetGraphic=doc.ref(next_image),
                          m_onClick=[doc.call(outer_carousel, "ShiftNext")])
    outer_carousel.set(m_PrevButton=doc.ref(prev_button), m_NextButton=doc.ref(next_button))

    frame = parent.child("StartFrame", layer="UI", rect=kit.centred(0, -330, 980, 330))
    frame_group = frame.add("engine::CanvasGroup")
    frame_png = f"{FOLDER}/sprites/start_frame.png"
    pack.png(frame_png, art.panel(980, 330, palette.ORANGE))
    frame.add("engine::Image", m_sprite=doc.asset(frame_png), m_raycastTarget=False)
    mask = frame.child("VideoPreview", layer="UI", rect=kit.centred(-210, 0, 480, 270))
    mask.add("engine::RawImage", m_raycastTarget=False)
    start = frame.child("StartButton", layer="UI", rect=kit.centred(300, 10, 280, 280))
    start_image = start.add("engine::Image", m_preserveAspect=True)
    start_button = start.add("engine::Button", m_targetGraphic=doc.ref(start_image))
    play_png = f"{FOLDER}/sprites/button_play.png"
    pack.png(play_png, art.round_button(120, "play", palette.GREEN))
    play = start.child("Play", layer="UI", rect=kit.centred(95, -95, 120, 120))
    play.add("engine::Image", m_sprite=doc.asset(play_png), m_raycastTarget=False)
    name = parent.child("AnimalName", layer="UI", rect=kit.centred(0, -110, 900, 100))
    name.add("engine::Text", m_text="", m_fontSize=70, m_color=INK, m_alignment="MiddleCenter",
             m_raycastTarget=False)
    name_term = name.add("engine::LocalizedText")

    # The info screen, under the selection until the selection fades out and goes.
    info = kit.canvas("InfoCanvas")
    info.components[0].set(m_sortingOrder=5)
    info_group = info.add("engine::CanvasGroup", m_alpha=0)
    info_parent = info.child("InfoParent", layer="UI", rect=kit.full())
    info_ui = info_parent.child("InfoUI", layer="UI", rect=kit.full())
    outer_info = info_ui.child("OuterInfo", layer="UI", rect=kit.full())
    outer_info_carousel = outer_info.add("Pemlo::AnimalJournal::AnimalJournalCarousel", m_forViewOnly=True,
                                         m_gapPerPage=0.25)
    lever_png = f"{FOLDER}/sprites/lever.png"
    pack.png(lever_png, lever(140, 280, palette.YELLOW))
    sliders = []
    for side, x, direction, previous in (("Left", -860, "Right", True), ("Right", 860, "Left", False)):
        handle = info_ui.child(f"Lever{side}", layer="UI", rect=kit.centred(x, -250, 140, 280))
        handle.add("engine::Image", m_sprite=doc.asset(lever_png))
        sliders.append(handle.add("Pemlo::AnimalJournal::AnimalJournalSlider", m_triggerDirection=direction,
                                  m_moveCarouselLeft=previous, m_maxDist=240.0, m_enterDetectionPercent=0.3,
                                  m_exitDetectionPercent=0.7, m_InteractionAudioClip="SFX_DIARY_PAGENEXT",
                                  m_ReturnAudioClip="SFX_DIARY_PAGEPREV"))

    nav = kit.canvas("NavCanvas")
    nav.components[0].set(m_sortingOrder=30)
    back = kit.return_button(pack, FOLDER, nav)
    to_selection = kit.return_button(pack, FOLDER, nav, name="ButtonToSelection", symbol="home", colour=palette.TEAL,
                                     component=None)
    to_selection.active = False

    player = doc.GameObject("VideoPlayer")
    vp = player.add("engine::VideoPlayer", m_renderMode="RenderTexture", m_audioOutput="Direct")
    cover = kit.white_cover(pack, FOLDER, fade=True)

    managers = doc.GameObject("AnimalJournalManager")
    manager = managers.add(
        "Pemlo::AnimalJournal::AnimalJournalManager", m_FrameBG=doc.ref(highlight), m_animalSOList=doc.asset(data),
        m_selectionCanvas=doc.ref(selection.components[0]), m_selectionParent=doc.ref(parent),
        m_selectionUI=doc.ref(ui), m_selectionCarousel=doc.ref(outer_carousel),
        m_selectionContainerPrefab=doc.asset(f"{FOLDER}/templates/SelectionContainer.json"),
        m_selectionPrefab=doc.asset(f"{FOLDER}/templates/AnimalButton.json"), m_startButton=doc.ref(start_button),
        m_maskButton=doc.ref(mask), m_selectionCanvasGroup=doc.ref(selection_group),
        m_baseUIFrame=doc.ref(frame_group), m_baseUIText=doc.ref(name_term), m_fadeSpeed=4.0,
        m_infoTableParent=doc.ref(info_parent), m_infoTableUI=doc.ref(info_ui),
        m_infoTableCarousel=doc.ref(outer_info_carousel),
        m_infoTableContainerPrefab=doc.asset(f"{FOLDER}/templates/InfoContainer.json"),
        m_infoTablePrefab=doc.asset(f"{FOLDER}/templates/InfoPage.json"), m_infoCanvasGroup=doc.ref(info_group),
        m_leftSlider=doc.ref(sliders[0]), m_rightSlider=doc.ref(sliders[1]),
        m_returnToSelection=doc.ref(to_selection), m_returnToMainMenu=doc.ref(back), m_transitionSpeed=2.0,
        m_whiteOutDelay=1.0, m_whiteLoadingScreen=doc.ref(cover.components[-1]),
        m_selectionAudio="SFX_DIARY_PAGENEXT", m_zoomedSize=3.2, m_vp=doc.ref(vp))
    to_selection.add("engine::Button", m_onClick=[doc.call(manager, "GoToSelection")])
    managers.add("Pemlo::AnimalJournal::AnimalJournalClickManager",
                 m_SelectionCanvasComponent=doc.ref(selection.components[0]),
                 m_InfoCanvasComponent=doc.ref(info.components[0]))
    pack.scene(SCENE, doc.scene(camera, kit.event_system(), background, selection, info, nav, player, cover,
                                managers), "Scene_AnimalDiary")


def packs():
    return [packing.PackSpec(LABEL, build, inputs=[kit.PATH, TABLE])]
