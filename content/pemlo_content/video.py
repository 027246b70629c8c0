"""Short video clips from generated frames: an animal in its place with drifting clouds, a hop,
blinks, floating hearts and a title ribbon, encoded with its sound track."""

import math

from PIL import Image

from pemlo_content import animals, art, encode, palette, scenery
from pemlo_content import sound as s


def ease_out_back(t):
    c1, c3 = 1.70158, 2.70158
    return 1 + c3 * (t - 1) ** 3 + c1 * (t - 1) ** 2


def clip(frames, size, fps, sound=None, bitrate="400k", title=None):
    """Encodes frames (an iterable of Pillow images) with an optional sound track: WebM bytes.
    title names the clip in the file's metadata."""
    return encode.webm(frames, size, fps, sound, bitrate, title=title)


def _sprite(key, height, mood):
    picture = animals.animal_image(key, int(height * 1.25), mood=mood, margin=0.02)
    return picture.crop(picture.getchannel("A").getbbox())


def animal_frames(animal, habitat, title, seconds=4.0, size=(320, 180), fps=15, seed=1):
    """The frames of an animal's clip; title may be None."""
    width, height = size
    sky, clouds, ground = scenery.Background(width, height, habitat, seed).layers()
    x0, y0, x1, y1 = animals.extent(animal)
    fig_h = min(height * 0.62, width * 0.6 * (y1 - y0) / (x1 - x0))
    open_eyes = _sprite(animal, fig_h, "open")
    closed = _sprite(animal, fig_h, "closed")
    heart = art.sticker("heart", max(12, int(height * 0.09)), white=1.5)
    ribbon = art.banner(title, int(width * 0.7), int(height * 0.22), palette.ORANGE) if title else None
    floor = height * (0.93 if habitat != "ocean" else 0.82)
    count = int(round(seconds * fps))
    for i in range(count):
        t = i / fps
        frame = scenery.flatten(sky, clouds, ground, [t * width * 0.02 * (1 + k * 0.4) for k in range(len(clouds))])
        # The animal pops in, then breathes and hops now and then.
        intro = min(1.0, t / 0.6)
        scale = max(0.05, ease_out_back(intro))
        hop = abs(math.sin(max(0.0, t - 1.2) * math.pi * 1.25)) * height * 0.05 if 1.2 < t < 2.8 else 0.0
        breathe = 1.0 + 0.02 * math.sin(t * math.tau * 0.8)
        blink = (t % 1.7) > 1.55
        sprite = closed if blink else open_eyes
        w = max(1, int(sprite.width * scale))
        h = max(1, int(sprite.height * scale * breathe))
        sprite = sprite.resize((w, h), Image.Resampling.BILINEAR)
        x = int(width * 0.5 - w / 2)
        y = int(floor - h - hop)
        frame.alpha_composite(sprite, dest=(max(0, x), max(0, y)))
        for k in range(3):
            phase = (t * 0.5 + k / 3) % 1.0
            hx = int(width * (0.5 + (k - 1) * 0.28) + math.sin(phase * math.tau) * width * 0.02)
            hy = int(floor - fig_h - phase * height * 0.35)
            if t > 0.8 and 0 <= hy < height - heart.height:
                faded = heart.copy()
                faded.putalpha(faded.getchannel("A").point(lambda v, a=1.0 - phase: int(v * a)))
                frame.alpha_composite(faded, dest=(max(0, hx), hy))
        if ribbon is not None:
            slide = min(1.0, max(0.0, (t - 0.3) / 0.5))
            ry = int(-ribbon.height + (ribbon.height + height * 0.03) * ease_out_back(slide)) if slide < 1 else int(
                height * 0.03)
            if ry > -ribbon.height:
                _paste(frame, ribbon, int(width / 2 - ribbon.width / 2), ry)
        yield frame.convert("RGB")


def _paste(frame, image, x, y):
    top = max(0, -y)
    if top >= image.height:
        return
    frame.alpha_composite(image.crop((0, top, image.width, image.height)), dest=(max(0, x), max(0, y)))


def soundtrack(seconds, music=None, call=None, call_at=1.2, voice=None, voice_at=0.4):
    """A clip's track: music under an animal's call and a spoken line."""
    parts = [s.silence(seconds)]
    if music is not None:
        bed = (music * (int(seconds / max(0.1, s.duration(music))) + 1))[: s.samples(seconds)]
        parts.append((s.fade(bed, 0.2, 0.6), 0.0, 0.35))
    if voice is not None:
        parts.append((voice, voice_at, 0.9))
    if call is not None:
        parts.append((call, call_at, 0.8))
    # The spoken line leads the track, so the whole track sits at a voice line's loudness. Its
    # ceiling leaves room for the video's coarser encoding, which overshoots more than a clip's.
    track = s.fade(s.pad_to(s.mix(*parts), seconds), 0.002, 0.05)
    return s.level(track, s.LEVELS["voice"], ceiling=0.7, limit_db=6.0)
