"""The splash video: the logo bounces in over a sunny sky, with sparkles.

It has no sound track of its own: the app plays the logo sound (LOGO_SCREEN) with it.
"""

import math

from PIL import Image

from pemlo_content import art, palette, steps, video
from pemlo_content.draw import Canvas

OUTPUT = "data/media/video/splash.webm"
SIZE = (640, 360)
FPS = 25
SECONDS = 3.0


def _backdrop():
    c = Canvas(*SIZE)
    c.gradient(None, palette.rgb("#8fd8ff"), palette.rgb("#fff6d8"))
    cx, cy = SIZE[0] / 2, SIZE[1] / 2
    for i in range(18):
        a = math.tau * i / 18
        c.fill(c.polygon([(cx, cy), (cx + math.cos(a) * 800, cy + math.sin(a) * 800),
                          (cx + math.cos(a + 0.17) * 800, cy + math.sin(a + 0.17) * 800)]), palette.WHITE, alpha=60)
    return c.finish()


def frames():
    backdrop = _backdrop()
    logo = art.logo(300)
    stars = [art.sticker("star", 28 + (i % 3) * 8, white=2) for i in range(8)]
    count = int(SECONDS * FPS)
    for i in range(count):
        t = i / FPS
        frame = backdrop.rotate(t * 8, resample=Image.Resampling.BILINEAR, fillcolor=(255, 246, 216, 255))
        grow = video.ease_out_back(min(1.0, t / 0.8))
        fade_out = max(0.0, min(1.0, (SECONDS - t) / 0.4))
        size = max(1, int(logo.width * grow))
        picture = logo.resize((size, size), Image.Resampling.BICUBIC)
        if fade_out < 1:
            picture.putalpha(picture.getchannel("A").point(lambda v: int(v * fade_out)))
        frame.alpha_composite(picture, dest=(SIZE[0] // 2 - size // 2, SIZE[1] // 2 - size // 2))
        if t > 0.7:
            for k, star in enumerate(stars):
                a = math.tau * k / len(stars) + t * 0.8
                r = 150 + 10 * math.sin(t * 4 + k)
                x, y = SIZE[0] / 2 + math.cos(a) * r * 1.5, SIZE[1] / 2 + math.sin(a) * r * 0.9
                left, top = int(x - star.width / 2), int(y - star.height / 2)
                if 0 <= left <= SIZE[0] - star.width and 0 <= top <= SIZE[1] - star.height:
                    frame.alpha_composite(star, dest=(left, top))
        yield frame.convert("RGB")


def make_splash(ctx):
    data = video.clip(frames(), SIZE, FPS, None, "700k")
    ctx.write(OUTPUT, data)
    return {"seconds": SECONDS, "width": SIZE[0], "height": SIZE[1]}


def steps_for(ctx):
    return [steps.Step("video/splash", make_splash, outputs=(OUTPUT,))]
