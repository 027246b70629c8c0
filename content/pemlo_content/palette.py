"""The one palette every picture of the app is drawn from: saturated, warm, with a dark plum outline."""


def rgb(hex_colour):
    value = hex_colour.lstrip("#")
    return tuple(int(value[i : i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Colour a moved a fraction t towards b."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighten(colour, t=0.35):
    return mix(colour, (255, 255, 255), t)


def darken(colour, t=0.3):
    return mix(colour, OUTLINE, t)


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


OUTLINE = rgb("#2b2340")
WHITE = rgb("#ffffff")
CREAM = rgb("#fff4dc")
INK = rgb("#3a2f55")

SKY_TOP = rgb("#5fb8f2")
SKY_BOTTOM = rgb("#d9f3ff")
NIGHT_TOP = rgb("#27306b")
NIGHT_BOTTOM = rgb("#6a5fb5")
SUN = rgb("#ffd23f")
CLOUD = rgb("#ffffff")

GRASS_LIGHT = rgb("#a8e063")
GRASS = rgb("#7ccb5b")
GRASS_DARK = rgb("#4fae4a")
LEAF = rgb("#3f9d56")
TRUNK = rgb("#a9714b")
SAND = rgb("#f6d68b")
SAND_DARK = rgb("#e7b865")
WATER_TOP = rgb("#5fd0e8")
WATER_BOTTOM = rgb("#1f6fb8")
SNOW = rgb("#f4fbff")
ICE = rgb("#bfe6fb")

RED = rgb("#ff5a5f")
CORAL = rgb("#ff7f6e")
ORANGE = rgb("#ff9f43")
YELLOW = rgb("#ffd23f")
LIME = rgb("#b5e550")
GREEN = rgb("#5cc75f")
TEAL = rgb("#2ec4b6")
SKY = rgb("#4dabf7")
BLUE = rgb("#4d7cff")
PURPLE = rgb("#9b6bff")
PINK = rgb("#ff8fb1")
BROWN = rgb("#b07a4f")
GREY = rgb("#a4a9c2")

# Bright colours in the order pickers, badges and confetti cycle through them.
BRIGHTS = (RED, ORANGE, YELLOW, LIME, GREEN, TEAL, SKY, BLUE, PURPLE, PINK)

BLUSH = (255, 120, 150)
