"""Text in the app's pictures: DejaVu fonts (they cover every letter of the four languages),
big rounded lettering with a thick outline, fitted to the room it has."""

import functools
import os

from PIL import ImageFont

from pemlo_content import palette
from pemlo_content.tools import FONT_DIR

FACES = {
    "regular": "DejaVuSans.ttf",
    "bold": "DejaVuSans-Bold.ttf",
    "condensed": "DejaVuSansCondensed-Bold.ttf",
}


@functools.lru_cache(maxsize=256)
def font(size, face="bold"):
    return ImageFont.truetype(os.path.join(FONT_DIR, FACES[face]), max(1, int(round(size))))


def measure(text, size, face="bold", outline=0.0):
    box = font(size, face).getbbox(text, stroke_width=int(round(outline)))
    return box[2] - box[0], box[3] - box[1]


def fit_size(text, max_width, max_size, face="bold", min_size=6.0, outline_ratio=0.0):
    """The largest size up to max_size at which the text fits max_width."""
    size = max_size
    while size > min_size:
        width, _ = measure(text, size, face, size * outline_ratio)
        if width <= max_width:
            return size
        size *= 0.94
    return min_size


def wrap(text, max_width, size, face="bold"):
    """Splits text into lines that fit max_width, breaking at spaces."""
    lines, current = [], ""
    for word in text.split():
        trial = word if not current else current + " " + word
        if current and measure(trial, size, face)[0] > max_width:
            lines.append(current)
            current = word
        else:
            current = trial
    if current:
        lines.append(current)
    return lines


def draw(canvas, text, x, y, size, colour=palette.WHITE, outline=palette.OUTLINE, outline_width=None,
         face="bold", max_width=None, shadow=True, anchor="mm"):
    """Writes text centred on (x, y) in canvas units; shrinks it to max_width when given.

    The outline is drawn as a stroke of the glyphs; a soft drop shadow sits under it.
    Answers the size used.
    """
    if max_width:
        size = fit_size(text, max_width, size, face, outline_ratio=0.0)
    px_size = canvas.length(size)
    stroke = canvas.length(outline_width if outline_width is not None else size * 0.12) if outline else 0
    typeface = font(px_size, face)
    px, py = canvas.px(x, y)
    from PIL import Image, ImageDraw, ImageFilter

    layer = Image.new("RGBA", canvas.image.size, (0, 0, 0, 0))
    drawing = ImageDraw.Draw(layer)
    kwargs = {"font": typeface, "anchor": anchor}
    if shadow and outline:
        shade = Image.new("RGBA", canvas.image.size, (0, 0, 0, 0))
        ImageDraw.Draw(shade).text((px, py + stroke * 0.7), text, fill=tuple(outline[:3]) + (110,),
                                   stroke_width=int(stroke), stroke_fill=tuple(outline[:3]) + (110,), **kwargs)
        canvas.image.alpha_composite(shade.filter(ImageFilter.GaussianBlur(max(1, stroke * 0.5))))
    if outline:
        drawing.text((px, py), text, fill=tuple(colour[:3]) + (255,), stroke_width=int(round(stroke)),
                     stroke_fill=tuple(outline[:3]) + (255,), **kwargs)
    else:
        drawing.text((px, py), text, fill=tuple(colour[:3]) + (255,), **kwargs)
    canvas.image.alpha_composite(layer)
    return size


def draw_lines(canvas, text, x, y, size, max_width, line_gap=1.15, max_lines=3, **kw):
    """Writes text wrapped to max_width, centred as a block on (x, y); shrinks until it fits max_lines."""
    face = kw.get("face", "bold")
    while True:
        lines = wrap(text, canvas.length(max_width), canvas.length(size), face)
        if len(lines) <= max_lines or size < 6:
            break
        size *= 0.9
    top = y - (len(lines) - 1) * size * line_gap / 2
    for i, line in enumerate(lines):
        draw(canvas, line, x, top + i * size * line_gap, size, max_width=max_width, **kw)
    return size
