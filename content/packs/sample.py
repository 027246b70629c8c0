"""The sample pack (label "sample"): the smallest pack that shows the whole road, a sprite, a
sound, a template and a tiny scene that uses them. Its addresses are fixed: tests load them."""

from pemlo_content import animals, effects, packing
from pemlo_content import sound as s
from pemlo_content import documents as doc

LABEL = "sample"
SPRITE = "sample/sprites/red_panda.png"
SOUND = "sample/sounds/chime.ogg"
TEMPLATE = "sample/templates/RedPanda.json"
SCENE = "sample/scenes/Scene_Sample.json"
SCENE_NAME = "Scene_Sample"


def friend():
    """The red panda: a sprite that can chime."""
    panda = doc.GameObject("RedPanda", tag="Untagged", position=(0, -0.5, 0))
    panda.add("engine::SpriteRenderer", m_sprite=doc.asset(SPRITE), m_sortingOrder=1)
    panda.add("engine::AudioSource", m_clip=doc.asset(SOUND), m_playOnEnable=False)
    return panda


def build(pack):
    pack.png(SPRITE, animals.animal_image("red_panda", 256))
    chime = effects.chime((72, 76, 79, 84), 0.09, "GLOCKENSPIEL", 0.8)
    pack.audio(SOUND, s.level(s.fade(chime, 0.002, 0.01), s.LEVELS["effect"], limit_db=3.0))
    pack.template(TEMPLATE, doc.template(friend()))
    camera = doc.GameObject("Main Camera", tag="MainCamera", position=(0, 0, -10))
    camera.add("engine::Camera", m_orthographicSize=5)
    pack.scene(SCENE, doc.scene(camera, friend()), SCENE_NAME)


def packs():
    return [packing.PackSpec(LABEL, build)]
