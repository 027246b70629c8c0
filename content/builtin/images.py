"""The app's built-in pictures: game icons, carousel panels and title ribbons per language,
video thumbnails, the start page's seasonal worlds, the logo and the shell's buttons."""

import io
import json

from pemlo_content import animals, art, palette, scenery, steps, tables

IMAGE_DIR = "data/media/images"
INDEX = f"{IMAGE_DIR}/images.json"
LANGUAGE_CODES = {"English": "en", "Spanish": "es", "Indonesian": "id", "Portuguese": "pt"}
SEASONS = ("default", "winter", "cny", "easter", "eid", "halloween")
# The start page's worlds: a habitat and the friends who live there.
_WORLDS = {"default": ("meadow", ("lion", "elephant", "rabbit", "toucan")),
           "winter": ("winter", ("red_panda", "llama", "kea", "moon_bear")),
           "cny": ("cny", ("red_panda", "tanuki", "golden_pheasant", "rabbit")),
           "easter": ("easter", ("rabbit", "chipmunk", "sparrow", "kiwi")),
           "eid": ("eid", ("camel", "fennec_fox", "owl", "meerkat")),
           "halloween": ("halloween", ("owl", "vampire_bat", "cat", "crow"))}
BUTTONS = ("play", "pause", "back", "home", "close", "check", "settings", "lock", "download", "trash", "replay",
           "camera", "sound", "music", "next", "prev", "star", "question")


def _png(image):
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=False, compress_level=9)
    return buffer.getvalue()


def _colour(i):
    return palette.BRIGHTS[(i * 3 + 1) % len(palette.BRIGHTS)]


def make_icon(ctx, relative, game, animal, index):
    image = art.game_icon(game, animal, 256, _colour(index))
    ctx.write(relative, _png(image))
    return {"width": image.width, "height": image.height}


def make_panel(ctx, relative, game, animal):
    image = art.game_panel(game, animal, animals.habitat(animal), 512, 384)
    ctx.write(relative, _png(image))
    return {"width": image.width, "height": image.height}


def make_title(ctx, relative, title, index):
    image = art.banner(title, 640, 160, _colour(index))
    ctx.write(relative, _png(image))
    return {"width": image.width, "height": image.height}


def make_thumbnail(ctx, relative, animal, seed):
    image = art.thumbnail(animal, animals.habitat(animal), 320, 180, seed)
    ctx.write(relative, _png(image))
    return {"width": image.width, "height": image.height}


def make_world(ctx, relative, season):
    habitat, friends = _WORLDS[season]
    from pemlo_content.draw import Canvas

    width, height = 1280, 720
    c = Canvas(width, height)
    c.place(scenery.background(width, height, habitat, seed=3), width / 2, height / 2)
    for i, friend in enumerate(friends):
        x = width * (0.16 + 0.225 * i)
        animals.draw_animal(c, friend, x, height * (0.93 if i % 2 == 0 else 0.88), height * (0.3 if i % 2 else 0.34),
                            mirror=i >= 2)
    image = c.finish()
    ctx.write(relative, _png(image))
    return {"width": width, "height": height}


def make_menu_strip(ctx, relative, top):
    """The main menu's edges: clouds along the top, hills of grass along the bottom (transparent
    elsewhere, so the plain sky between shows through)."""
    from pemlo_content.draw import Canvas

    width, height = 1920, 300 if top else 320
    c = Canvas(width, height)
    if top:
        for i, (x, y, size) in enumerate(((150, 130, 150), (560, 90, 110), (930, 150, 130), (1330, 85, 120),
                                          (1760, 140, 150))):
            scenery.cloud(c, x, y, size)
    else:
        scenery._hill(c, width, height, height * 0.42, height * 0.16, ((2.0, 1.0), (5.0, 0.3)), 0.4,
                      palette.GRASS_LIGHT, 3.0)
        scenery._hill(c, width, height, height * 0.68, height * 0.12, ((3.0, 1.0), (7.0, 0.25)), 1.3,
                      palette.GRASS, 3.0)
        for i in range(14):
            x = 60 + i * 137
            scenery.grass_tuft(c, x, height * 0.92, 26 + (i % 3) * 6)
            if i % 3 == 1:
                scenery.flower(c, x + 50, height * 0.95, 34, palette.BRIGHTS[i % len(palette.BRIGHTS)])
    image = c.finish()
    ctx.write(relative, _png(image))
    return {"width": width, "height": height}


def make_logo(ctx, relative):
    image = art.logo(512)
    ctx.write(relative, _png(image))
    return {"width": image.width, "height": image.height}


def make_button(ctx, relative, symbol, index):
    image = art.round_button(160, symbol, _colour(index))
    ctx.write(relative, _png(image))
    return {"width": image.width, "height": image.height}


def write_index(ctx, gathered, entries):
    """images.json: every built-in picture with what it shows."""
    rows = []
    for key, meta in entries:
        row = dict(meta)
        row.update(gathered[key])
        rows.append(row)
    ctx.write(INDEX, (json.dumps({"format": 1, "images": rows}, indent=1, ensure_ascii=False) + "\n").encode("utf-8"))
    return {"images": len(rows)}


def steps_for(ctx):
    out, entries = [], []

    def add(key, fn, args, meta):
        relative = f"{IMAGE_DIR}/{meta['file']}"
        out.append(steps.Step(key, fn, (relative,) + tuple(args), outputs=(relative,)))
        entries.append((key, meta))

    for i, game in enumerate(tables.games()):
        kind = game["type"]
        add(f"images/icons/{kind}", make_icon, (kind, game["animal"], i),
            {"file": f"icons/{kind}.png", "kind": "icon", "game": kind})
        add(f"images/panels/{kind}", make_panel, (kind, game["animal"]),
            {"file": f"panels/{kind}.png", "kind": "panel", "game": kind})
        for language, title in game["titles"].items():
            code = LANGUAGE_CODES[language]
            add(f"images/titles/{kind}_{code}", make_title, (title, i),
                {"file": f"titles/{kind}_{code}.png", "kind": "title", "game": kind, "language": language,
                 "text": title})
    for video in tables.videos():
        add(f"images/videos/{video['name']}", make_thumbnail, (video["animal"], video["value"]),
            {"file": f"videos/{video['name']}.png", "kind": "thumbnail", "video": video["name"]})
    for season in SEASONS:
        add(f"images/start/{season}", make_world, (season,), {"file": f"start/{season}.png", "kind": "world",
                                                               "season": season})
    add("images/logo", make_logo, (), {"file": "logo.png", "kind": "logo"})
    for edge in ("top", "bottom"):
        add(f"images/menu/strip_{edge}", make_menu_strip, (edge == "top",),
            {"file": f"menu/strip_{edge}.png", "kind": "menu", "edge": edge})
    for i, symbol in enumerate(BUTTONS):
        add(f"images/ui/button_{symbol}", make_button, (symbol, i), {"file": f"ui/button_{symbol}.png", "kind": "button",
                                                                     "symbol": symbol})
    out.append(steps.Step("images/index", write_index, (entries,), outputs=(INDEX,), after=tuple(s.key for s in out),
                          gather=True))
    return out
