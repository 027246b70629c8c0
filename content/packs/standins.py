"""A stand-in pack for each mini-game that has no pack module of its own yet: the scene the
catalogue names, showing the game's animal and title and a big return button, so the road from
the carousel into a game and back can be walked before the game exists. A game's own module
(packs/<game>.py) takes over by declaring its label; the stand-in for that label then steps aside."""

import glob
import importlib
import json
import os

from pemlo_content import animals, art, packing, palette, tables
from pemlo_content import documents as doc

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, "..", "..", "data", "assets", "SO_MiniGameData.json")


def _scene_addresses():
    """label -> scene address, as the built-in catalogue names them."""
    with open(CATALOGUE, encoding="utf-8") as f:
        records = json.load(f)["fields"]["m_miniGameDatas"]
    return {r["assetLabel"]["labelString"]: r["sceneAssetReference"]["address"]
            for r in records if r.get("assetLabel", {}).get("labelString") and r.get("sceneAssetReference")}


def _labels_of_other_modules():
    labels = set()
    for path in glob.glob(os.path.join(HERE, "*.py")):
        name = os.path.splitext(os.path.basename(path))[0]
        if name.startswith("_") or name == __name__.rsplit(".", 1)[-1]:
            continue
        module = importlib.import_module(f"packs.{name}")
        labels.update(spec.label for spec in module.packs())
    return labels


def _ui(name, rect, **kw):
    return doc.GameObject(name, layer="UI", rect=rect, **kw)


def _centred(x, y, w, h):
    return dict(anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5), anchoredPosition=(x, y), sizeDelta=(w, h))


def build(pack, label, address, title, animal):
    folder = address.split("/", 1)[0]
    animal_png, button_png = f"{folder}/sprites/{animal}.png", f"{folder}/sprites/button_return.png"
    pack.png(animal_png, animals.animal_image(animal, 384))
    pack.png(button_png, art.round_button(160, "back", palette.ORANGE))

    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera.add("engine::Camera", m_orthographicSize=5.4, m_backgroundColor="#9ED8F0")
    events = doc.GameObject("EventSystem")
    events.add("engine::EventSystem")

    canvas = _ui("Canvas", dict(anchorMin=(0, 0), anchorMax=(1, 1), anchoredPosition=(0, 0), sizeDelta=(0, 0)))
    canvas.add("engine::Canvas", m_renderMode="ScreenSpaceCamera")
    canvas.add("engine::CanvasScaler", m_uiScaleMode="ScaleWithScreenSize", m_referenceResolution=(1920, 1080),
               m_matchWidthOrHeight=1)
    canvas.add("engine::GraphicRaycaster")
    card = canvas.child("Card", layer="UI", rect=_centred(0, -20, 1100, 760))
    card.add("engine::Image", m_color="#FFF4D6FF", m_raycastTarget=False)
    picture = card.child("Animal", layer="UI", rect=_centred(0, 90, 384, 384))
    picture.add("engine::Image", m_sprite=doc.asset(animal_png), m_preserveAspect=True, m_raycastTarget=False)
    caption = card.child("Title", layer="UI", rect=_centred(0, -220, 1000, 120))
    caption.add("engine::Text", m_text=title, m_fontSize=72, m_color="#3B2F2FFF", m_alignment="MiddleCenter",
                m_raycastTarget=False)
    back = canvas.child("ButtonReturn", layer="UI",
                        rect=dict(anchorMin=(0, 1), anchorMax=(0, 1), anchoredPosition=(130, -130),
                                  sizeDelta=(180, 180)))
    back.add("engine::Image", m_sprite=doc.asset(button_png), m_preserveAspect=True)
    back.add("engine::Button")
    back.add("Pemlo::ButtonReturnMainMenu")

    scene_name = os.path.splitext(os.path.basename(address))[0]
    pack.scene(address, doc.scene(camera, events, canvas), scene_name)


def packs():
    addresses = _scene_addresses()
    taken = _labels_of_other_modules()
    out = []
    for game in tables.games():
        label = game["label"]
        if not label or label in taken or label not in addresses:
            continue
        out.append(packing.PackSpec(label, build, (label, addresses[label], game["titles"]["English"], game["animal"])))
    return out
