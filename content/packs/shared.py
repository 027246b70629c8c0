"""The shared pack (label "default"): pictures every game's win and menus use: confetti,
party poppers, stars, hearts, the return button."""

from pemlo_content import art, packing, palette

LABEL = "default"
CONFETTI_KINDS = ("rect", "circle", "star", "ribbon")
CONFETTI_COLOURS = (("red", palette.RED), ("yellow", palette.YELLOW), ("green", palette.GREEN), ("blue", palette.BLUE),
                    ("pink", palette.PINK), ("purple", palette.PURPLE))


def build(pack):
    for kind in CONFETTI_KINDS:
        for name, colour in CONFETTI_COLOURS:
            pack.png(f"default/sprites/confetti_{kind}_{name}.png", art.confetti(48, colour, kind))
    for name, colour in (("purple", palette.PURPLE), ("orange", palette.ORANGE)):
        pack.png(f"default/sprites/party_popper_{name}.png", art.party_popper(192, colour))
    for key in ("star", "heart", "sun", "flower"):
        pack.png(f"default/sprites/sticker_{key}.png", art.sticker(key, 128))
    pack.png("default/sprites/button_return.png", art.round_button(160, "back", palette.ORANGE))
    pack.png("default/sprites/button_replay.png", art.round_button(160, "replay", palette.GREEN))


def packs():
    return [packing.PackSpec(LABEL, build)]
