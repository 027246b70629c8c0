"""Scene pieces the puzzle games' packs share (memory, match the outline, spot the difference):
the camera, the event system, a canvas with the big return button, and the white cover that hides
a new round being built."""

import os

from PIL import Image

from pemlo_content import art, palette
from pemlo_content import documents as doc

PATH = os.path.abspath(__file__)
CAMERA_SIZE = 5.4  # half the view height in world units: 1080 pixels at 100 pixels a unit


def ui(name, rect, **kw):
    return doc.GameObject(name, layer="UI", rect=rect, **kw)


def centred(x, y, w, h):
    return dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5), anchoredPosition=(x, y), sizeDelta=(w, h))


def full():
    return dict(anchorMin=(0, 0), anchorMax=(1, 1), anchoredPosition=(0, 0), sizeDelta=(0, 0))


def camera(colour="#9ED8F0"):
    cam = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    cam.add("engine::Camera", m_orthographicSize=CAMERA_SIZE, m_backgroundColor=colour)
    return cam


def event_system():
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")
    return events


def canvas(name="Canvas"):
    c = ui(name, full())
    c.add("engine::Canvas", m_renderMode="ScreenSpaceCamera")
    c.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
          m_matchWidthOrHeight=1)
    c.add("engine::GraphicRaycaster")
    return c


def return_button(pack, folder, parent, name="ButtonReturn", x=130, y=-130, symbol="back", colour=palette.ORANGE,
                  component="Pemlo::ButtonReturnMainMenu"):
    """A round button in the top left corner, 180 reference units across: a small finger's size."""
    png = f"{folder}/sprites/button_{symbol}_{name.lower()}.png"
    pack.png(png, art.round_button(160, symbol, colour))
    back = parent.child(name, layer="UI", rect=dict(anchorMin=(0, 1), anchorMax=(0, 1), anchoredPosition=(x, y),
                                                     sizeDelta=(180, 180)))
    back.add("engine::Image", m_sprite=doc.asset(png), m_preserveAspect=True)
    back.add("engine::Button")
    if component:
        back.add(component)
    return back


def white_png(pack, folder):
    png = f"{folder}/sprites/white.png"
    pack.png(png, Image.new("RGBA", (64, 64), (255, 255, 255, 255)))
    return png


def white_cover(pack, folder, fade=False):
    """A white world sprite over the whole view, inactive until a round is rebuilt. With `fade`
    its animator fades it out when its bool "FadeOut" is set."""
    png = white_png(pack, folder)
    cover = doc.GameObject("WhiteScreenReload", active=False, position=(0, 0, -1), scale=(40, 25, 1))
    cover.add("engine::SpriteRenderer", m_sprite=doc.asset(png), m_sortingOrder=90)
    if fade:
        shown, gone = f"{folder}/anim/cover_shown.clip.json", f"{folder}/anim/cover_fade.clip.json"
        pack.clip(shown, doc.Clip(0.1).curve("color.a", [(0, 1), (0.1, 1)]).build())
        pack.clip(gone, doc.Clip(0.3).curve("color.a", [(0, 1), (0.3, 0)]).build())
        controller = doc.Controller("Shown").parameter("FadeOut")
        controller.state("Shown", shown).transition("FadeOut", [("FadeOut", "true")])
        controller.state("FadeOut", gone)
        address = f"{folder}/anim/cover.controller.json"
        pack.controller(address, controller.build())
        cover.add("engine::Animator", m_controller=doc.asset(address))
    return cover


def silhouette(image, colour=(70, 78, 120), alpha=215):
    """The shape of a picture filled with one colour: what an outline slot shows."""
    mask = image.getchannel("A").point(lambda a: alpha if a > 40 else 0)
    out = Image.new("RGBA", image.size, colour + (0,))
    out.putalpha(mask)
    return out
