"""The app's built-in sounds: one audio file per clip id, and the clip index clips.json."""

import json

from pemlo_content import calls, effects, encode, instruments, music, speech, steps, tables
from pemlo_content import sound as s

AUDIO_DIR = "data/media/audio"
INDEX = f"{AUDIO_DIR}/clips.json"
WORK_DIR = "content/.work/audio"
ENCODE_GROUP = 16
# Looping clips are cut to exact lengths, so they repeat without a seam.
LOOP_SECONDS = {"MEMORY_SUFFLE": 1.2, "CLEAN_LORRY": 2.0, "CLEAN_VACUUM_LOOP": 1.0, "SFX_CLEANUP_JEEP_LOOP": 1.6,
                "SFX_SPOTDIFFERENCE_TIMER": 1.0, "SFX_SPOTDIFFERENCE_TIMER_FAST": 0.5, "SFX_CLINIC_HOSE_LOOP": 1.0,
                "SFX_CLINIC_DENTALDRILL_LOOP": 1.0, "SFX_CLINIC_TRAP_WARNING": 0.8}


def _ticks(seconds, per_second, seed):
    """A clock: alternating tick and tock."""
    parts = [(effects.tick(seed + k, 2600 if k % 2 == 0 else 1900), k / per_second) for k in range(int(seconds * per_second))]
    return s.pad_to(s.mix(*parts), seconds)


def _shuffle(seed):
    swishes = [(effects.whoosh(0.16, 1200, 3000, seed + k, 0.5), k * 0.2) for k in range(6)]
    taps = [(effects.click(1500, 0.03, seed + k), k * 0.2 + 0.12, 0.6) for k in range(6)]
    return s.fold_loop(s.mix(*swishes, *taps), LOOP_SECONDS["MEMORY_SUFFLE"])


def _maze_item(pitch, instrument="XYLOPHONE"):
    return effects.chime((pitch, pitch + 7, pitch + 12), 0.07, instrument, 0.5)


def _jingle(seed):
    notes = effects.chime((67, 72, 76, 79, 84), 0.12, "MARIMBA", 1.0)
    return s.mix(notes, (effects.sparkle(1.0, 12, seed=seed), 0.5, 0.7), (effects.ding(2093, 1.2), 0.6, 0.5))


def _loop(name, make, seed):
    seconds = LOOP_SECONDS[name]
    return s.crossfade_loop(make(seconds + 0.2, seed), seconds, 0.08)


# Recipes of the sound effects by clip name; each gets the clip's seed.
EFFECTS = {
    "BUTTON_MENU_PLAY": lambda k: effects.chime((72, 79, 84), 0.07, "MARIMBA", 0.5),
    "BUTTON_POP_OPEN": lambda k: effects.pop(True, 520),
    "BUTTON_POP_CLOSE": lambda k: effects.pop(False, 900),
    "SCROLL": lambda k: effects.whoosh(0.25, 600, 1800, k, 0.5),
    "BUTTON_BACK": lambda k: effects.boop(True, 620),
    "BUTTON_SELECT": lambda k: effects.blip(988, 0.1),
    "PUZZLE_DROP": lambda k: s.mix(effects.knock(420, 0.2, k), (effects.blip(1318, 0.08), 0.05, 0.5)),
    "PUZZLE_RETURN": lambda k: effects.whoosh(0.3, 2500, 500, k, 0.6),
    "GAME_COMPLETE": lambda k: effects.fanfare(60, k),
    "COLOR_TOOL_SELECT": lambda k: effects.blip(1175, 0.08, "sine"),
    "BUTTON_CAMERA": lambda k: s.concat(effects.click(3000, 0.04, k), s.silence(0.05), effects.click(1800, 0.06, k + 1)),
    "COLOR_SELECT": lambda k: effects.pop(True, 700, 0.1),
    "SPOT_DIFF_SPOTTED": lambda k: s.mix(effects.ding(1568, 0.8), (effects.sparkle(0.6, 8, seed=k), 0.05, 0.6)),
    "GAME_OVER": lambda k: effects.sad_trombone(55),
    "MATCH_POSITIVE": lambda k: effects.chime((76, 84), 0.1, "GLOCKENSPIEL", 0.7),
    "MATCH_NEGATIVE": lambda k: s.concat(effects.boop(True, 300, 0.14), s.silence(0.04), effects.boop(True, 240, 0.2)),
    "MEMORY_CARD_OPEN": lambda k: effects.whoosh(0.18, 900, 3200, k, 0.6),
    "MEMORY_CARD_CLOSE": lambda k: effects.whoosh(0.18, 3200, 900, k, 0.6),
    "MEMORY_SUFFLE": _shuffle,
    "MEMORY_MATCHED": lambda k: effects.chime((72, 76, 79, 84), 0.07, "GLOCKENSPIEL", 0.8),
    "PLANTING_SEED": lambda k: s.mix(effects.pop(False, 500, 0.1), (effects.thud(140, 0.15, k), 0.05, 0.5)),
    "PLANTING_WATER": lambda k: effects.water(1.0, k),
    "PLANTING_TREE_GROW": lambda k: s.mix(s.envelope(s.tone(300, 1.2, "triangle", 0.4, glide_to=1200), 0.1, release=0.4),
                                          (effects.sparkle(1.0, 16, seed=k), 0.3, 0.7)),
    "PLANTING_EAT": lambda k: effects.munch(3, k),
    "CLEAN_LORRY": lambda k: _loop("CLEAN_LORRY", lambda d, k: effects.rumble(d, 55, k), k),
    "CLEAN_GARBAGE": lambda k: s.concat(*[effects.clang(300 + 90 * j, 0.12, 0.6) for j in range(3)]),
    "CLEAN_SUCK": lambda k: s.mix(effects.whoosh(0.5, 300, 3000, k, 0.7), (effects.pop(True, 400), 0.45, 0.6)),
    "MAZE_ITEM_01": lambda k: _maze_item(72),
    "MAZE_ITEM_02": lambda k: _maze_item(76),
    "CLEAN_VACUUM_ON": lambda k: s.envelope(effects.whine(0.6, 120, 420, 0.5, k), 0.05, release=0.05),
    "CLEAN_VACUUM_LOOP": lambda k: _loop("CLEAN_VACUUM_LOOP", lambda d, k: effects.whine(d, 420, 420, 0.5, k), k),
    "CLEAN_VACUUM_OFF": lambda k: s.envelope(effects.whine(0.7, 420, 90, 0.5, k), 0.01, release=0.3),
    "MAZE_BONE": lambda k: _maze_item(67, "MARIMBA"),
    "MAZE_BOTTLE": lambda k: _maze_item(69),
    "MAZE_FISH": lambda k: _maze_item(71, "MARIMBA"),
    "MAZE_FLOWER": lambda k: _maze_item(72, "GLOCKENSPIEL"),
    "MAZE_GRASS": lambda k: _maze_item(74, "MARIMBA"),
    "MAZE_HEART": lambda k: _maze_item(76, "GLOCKENSPIEL"),
    "MAZE_LEAVES": lambda k: _maze_item(77, "MARIMBA"),
    "MAZE_MEAT": lambda k: _maze_item(65, "MARIMBA"),
    "MAZE_MILK": lambda k: _maze_item(79, "XYLOPHONE"),
    "MAZE_MUSIC": lambda k: effects.chime((72, 76, 79, 83, 84), 0.06, "GLOCKENSPIEL", 0.6),
    "MAZE_PACIFIER": lambda k: _maze_item(81, "XYLOPHONE"),
    "MAZE_TREES": lambda k: _maze_item(62, "MARIMBA"),
    "MAZE_WORM": lambda k: s.concat(effects.boing(330, 0.3), effects.blip(880, 0.06)),
    "MAZE_YARN": lambda k: _maze_item(84, "HARP"),
    "LOGO_SCREEN": _jingle,
    "SFX_COLORING_BRUSH": lambda k: effects.scratch(0.35, 1500, 6, k),
    "SFX_COLORING_CRAYON": lambda k: effects.scratch(0.35, 3500, 16, k),
    "SFX_COLORING_ERASER": lambda k: effects.scratch(0.4, 900, 10, k),
    "SFX_COLORING_GLITTER": lambda k: effects.sparkle(0.7, 18, 2500, 6000, k),
    "SFX_COLORING_HIGHLIGHTER": lambda k: s.mix(effects.scratch(0.3, 2200, 8, k),
                                                s.envelope(s.tone(1800, 0.3, "sine", 0.15, vibrato=(20, 0.03)), 0.02,
                                                           release=0.1)),
    "SFX_COLORING_PALETTE": lambda k: effects.pop(True, 650, 0.1),
    "SFX_SPOTDIFFERENCE_TIMER": lambda k: _ticks(LOOP_SECONDS["SFX_SPOTDIFFERENCE_TIMER"], 2, k),
    "SFX_SPOTDIFFERENCE_TIMER_FAST": lambda k: _ticks(LOOP_SECONDS["SFX_SPOTDIFFERENCE_TIMER_FAST"], 8, k),
    "SFX_CLEANUP_JEEP_IN": lambda k: s.envelope(s.mix(effects.rumble(1.0, 60, k), effects.whine(1.0, 150, 320, 0.3, k)),
                                                0.1, release=0.2),
    "SFX_CLEANUP_JEEP_LOOP": lambda k: _loop("SFX_CLEANUP_JEEP_LOOP",
                                             lambda d, k: s.mix(effects.rumble(d, 70, k), effects.whine(d, 320, 320, 0.25, k)),
                                             k),
    "SFX_CLEANUP_JEEP_OUT": lambda k: s.envelope(s.mix(effects.rumble(1.0, 70, k), effects.whine(1.0, 320, 120, 0.3, k)),
                                                 0.02, release=0.5),
    "SFX_VICTORY_CONFETTI": lambda k: s.mix(effects.pop(True, 300, 0.15), (effects.sparkle(1.0, 20, seed=k), 0.08)),
    "SFX_NEGATIVE": lambda k: s.concat(effects.boop(True, 420, 0.12), effects.boop(True, 300, 0.18)),
    "SFX_MATCHUP_SHIMMERING": lambda k: effects.chime(tuple(range(72, 97, 2)), 0.04, "GLOCKENSPIEL", 0.6),
    "SFX_DRESSUP_CLOTH_PICKUP": lambda k: effects.whoosh(0.22, 1500, 4000, k, 0.5),
    "SFX_DRESSUP_CLOTH_EQUIP": lambda k: s.mix(effects.whoosh(0.2, 3000, 1200, k, 0.5), (effects.pop(True, 600), 0.15)),
    "SFX_DRESSUP_CLOTH_DISCARD": lambda k: effects.whoosh(0.35, 3000, 400, k, 0.6),
    "SFX_DRESSUP_ACCESSORY_EQUIP_DISCARD": lambda k: effects.chime((84, 88), 0.05, "GLOCKENSPIEL", 0.4),
    "SFX_DRESSUP_ACCESSORY_PICKUP": lambda k: effects.sparkle(0.4, 6, seed=k),
    "SFX_DRESSUP_DRONE_PICKUP": lambda k: s.concat(effects.blip(1200, 0.06, "square"), effects.blip(1600, 0.06, "square")),
    "SFX_DRESSUP_DRONE_EQUIP": lambda k: s.concat(*[effects.blip(f, 0.05, "square") for f in (800, 1200, 1600, 2000)]),
    "SFX_DRESSUP_DRONE_DISCARD": lambda k: s.concat(*[effects.blip(f, 0.05, "square") for f in (2000, 1400, 900)]),
    "SFX_DRESSUP_HELMET_PICKUP": lambda k: effects.knock(700, 0.15, k),
    "SFX_DRESSUP_HELMET_EQUIP_DISCARD": lambda k: effects.clang(600, 0.4, 0.5),
    "SFX_BALANCE_WOOD": lambda k: effects.knock(480, 0.25, k),
    "SFX_BALANCE_ROCK": lambda k: effects.thud(80, 0.3, k),
    "SFX_BALANCE_METAL": lambda k: effects.clang(380, 0.8, 1.0),
    "SFX_BALANCE_GOLD": lambda k: s.mix(effects.clang(880, 0.9, 0.6), (effects.sparkle(0.6, 8, seed=k), 0.05, 0.5)),
    "SFX_CLINIC_BANDAGE": lambda k: effects.scratch(0.3, 3000, 40, k),
    "SFX_CLINIC_BRUSHTEETH": lambda k: effects.scratch(0.8, 4000, 9, k),
    "SFX_CLINIC_BUBBLE": lambda k: effects.pop(True, 400, 0.15),
    "SFX_CLINIC_DENTALDRILL_END": lambda k: s.envelope(effects.whine(0.5, 900, 200, 0.4, k), 0.01, release=0.3),
    "SFX_CLINIC_MINIGAME_COMPLETE": lambda k: effects.chime((72, 76, 79, 84, 88), 0.08, "GLOCKENSPIEL", 1.0),
    "SFX_CLINIC_MINIGAME_SLOTIN": lambda k: s.mix(effects.click(1200, 0.05, k), (effects.knock(600, 0.12, k), 0.03)),
    "SFX_CLINIC_ROLLERBANDAGE": lambda k: effects.scratch(0.6, 1200, 25, k),
    "SFX_CLINIC_TOWEL_PICKUP": lambda k: effects.whoosh(0.2, 800, 2000, k, 0.5),
    "SFX_CLINIC_TOWEL_WIPE": lambda k: effects.scratch(0.5, 800, 5, k),
    "SFX_CLINIC_TRAP1": lambda k: effects.clang(900, 0.2, 0.4),
    "SFX_CLINIC_TRAP2": lambda k: effects.clang(1000, 0.2, 0.4),
    "SFX_CLINIC_TRAP3": lambda k: effects.clang(1100, 0.25, 0.5),
    "SFX_CLINIC_TRAP_DISARM": lambda k: s.concat(effects.clang(700, 0.15, 0.5), effects.boing(260, 0.5)),
    "SFX_CLINIC_HOSE_LOOP": lambda k: _loop("SFX_CLINIC_HOSE_LOOP", lambda d, k: effects.water(d, k), k),
    "SFX_CLINIC_DENTALDRILL_START": lambda k: s.envelope(effects.whine(0.5, 200, 900, 0.4, k), 0.05, release=0.02),
    "SFX_CLINIC_DENTALDRILL_LOOP": lambda k: _loop("SFX_CLINIC_DENTALDRILL_LOOP",
                                                   lambda d, k: effects.whine(d, 900, 900, 0.4, k), k),
    "SFX_CLINIC_SPLINTER_PICKUP": lambda k: effects.blip(1400, 0.08, "sine"),
    "SFX_CLINIC_SPLINTER_RELEASE": lambda k: effects.pop(True, 800, 0.12),
    "SFX_CLINIC_ICEPACK_INTERACT": lambda k: effects.munch(2, k),
    "SFX_CLINIC_INJECTION": lambda k: s.envelope(s.highpass(s.noise(0.4, 0.6, seed=k), 2500), 0.02, release=0.25),
    "SFX_CLINIC_TRAP_WARNING": lambda k: _loop("SFX_CLINIC_TRAP_WARNING", lambda d, k: effects.rattle(d, 16, k), k),
    "SFX_CLINIC_XRAY_PICKUP": lambda k: s.concat(effects.blip(1000, 0.05, "square"), effects.blip(1500, 0.08, "square")),
    "SFX_CLINIC_XRAY_DROP": lambda k: effects.knock(350, 0.2, k),
    "SFX_CLINIC_ICEPACK_PICKUP": lambda k: effects.munch(1, k),
    "SFX_CLINIC_ICEPACK_DROP": lambda k: effects.thud(150, 0.2, k),
    "SFX_DIARY_PAGENEXT": lambda k: effects.page_flip(True, k),
    "SFX_DIARY_PAGEPREV": lambda k: effects.page_flip(False, k),
}

MUSIC = {"THEMESONG": "theme", "BGM_START_SCREEN": "welcome"}


def recipe_kind(name):
    """How a clip id is made: music, voice, note, call or effect."""
    if name in MUSIC:
        return "music"
    if name.startswith("VO_"):
        return "voice"
    if name.startswith("SFX_MATCHUP_") and name[-1].isdigit():
        return "note"
    if name.startswith("SFX_SOUND_"):
        return "call"
    if name in EFFECTS:
        return "effect"
    raise KeyError(f"no recipe for clip {name}")


def _note_of(name):
    """Instrument and pitch of SFX_MATCHUP_<instrument>_<n> (a few ids have a double underscore)."""
    body = name[len("SFX_MATCHUP_"):].lstrip("_")
    instrument, pitch = body.rsplit("_", 1)
    return instrument, int(pitch)


def render(name, seed, words=None, language=None):
    kind = recipe_kind(name)
    if kind == "music":
        return music.render(MUSIC[name])
    if kind == "voice":
        return speech.say(words, language)
    if kind == "note":
        instrument, pitch = _note_of(name)
        return instruments.instrument_note(instrument, pitch, seed)
    if kind == "call":
        return calls.animal_call(name[len("SFX_SOUND_"):].lower(), seed)
    return EFFECTS[name](seed)


def level_kind(name):
    """Which loudness a clip is levelled to (sound.LEVELS): notes and calls count as effects."""
    if name in MUSIC:
        return "music"
    if name in LOOP_SECONDS:
        return "loop"
    return "voice" if name.startswith("VO_") else "effect"


# How far peaks may be limited to reach the level (dB): none on loops, whose seam it would break.
_LIMIT_DB = {"voice": 6.0, "effect": 3.0, "loop": 0.0, "music": 0.0}


def _work_wav(name):
    return f"{WORK_DIR}/{name}.wav"


def render_clip(ctx, clip_id, name, channel, words=None, language=None):
    """Makes one clip's sound into the work folder; the encode step turns it into Ogg."""
    sound = render(name, clip_id + 1, words, language)
    if name not in LOOP_SECONDS and name not in MUSIC:
        sound = s.fade(sound, 0.002, 0.01)
    kind = level_kind(name)
    sound = s.level(sound, s.LEVELS[kind], limit_db=_LIMIT_DB[kind])
    ctx.write(_work_wav(name), s.wav_bytes(sound))
    tags = {"TITLE": name}
    if language:
        tags["LANGUAGE"] = speech.LANGUAGE_CODES[language]
    # To the sample: the engine and the checks take a loop's length from it.
    return {"seconds": round(s.duration(sound), 6), "language": language, "tags": tags}


def encode_clips(ctx, gathered, names):
    """Encodes a group of rendered clips in one ffmpeg run."""
    items = []
    for name in names:
        tags = gathered[f"audio/render/{name}"]["tags"]
        items.append((ctx.out(_work_wav(name)), ctx.out(f"{AUDIO_DIR}/{name}.ogg"), tags))
    encode.ogg_files(items, 4)
    return {name: {k: v for k, v in gathered[f"audio/render/{name}"].items() if k != "tags"} for name in names}


def write_index(ctx, gathered):
    """clips.json: every clip id in order with its file, channel, language and length."""
    results = {}
    for group in gathered.values():
        results.update(group)
    rows = []
    for clip in tables.clips():
        result = results[clip["name"]]
        row = {"id": clip["id"], "name": clip["name"], "file": f"{clip['name']}.ogg", "channel": clip["channel"],
               "loop": clip["name"] in LOOP_SECONDS or clip["name"] in MUSIC, "seconds": result["seconds"]}
        if result.get("language"):
            row["language"] = result["language"]
        rows.append(row)
    channels = [{"name": name, "value": value, "type": tables.CHANNEL_TYPES[name]}
                for name, value in sorted(tables.CHANNELS.items(), key=lambda kv: kv[1])]
    doc = {"format": 1, "channels": channels, "clips": rows}
    ctx.write(INDEX, (json.dumps(doc, indent=1, ensure_ascii=False) + "\n").encode("utf-8"))
    return {"clips": len(rows)}


def steps_for(ctx):
    lines = tables.voice_lines()
    renders, encodes = [], []
    for clip in tables.clips():
        name = clip["name"]
        language, words = lines.get(name, (None, None))
        args = (clip["id"], name, clip["channel"], words, language)
        renders.append(steps.Step(f"audio/render/{name}", render_clip, args, outputs=(_work_wav(name),)))
    names = [c["name"] for c in tables.clips()]
    for start in range(0, len(names), ENCODE_GROUP):
        group = names[start:start + ENCODE_GROUP]
        encodes.append(steps.Step(f"audio/encode/{start // ENCODE_GROUP:02d}", encode_clips, (group,),
                                  outputs=tuple(f"{AUDIO_DIR}/{n}.ogg" for n in group),
                                  inputs=tuple(ctx.out(_work_wav(n)) for n in group),
                                  after=tuple(f"audio/render/{n}" for n in group), gather=True))
    index = steps.Step("audio/index", write_index, outputs=(INDEX,), after=tuple(st.key for st in encodes), gather=True,
                       inputs=(tables.path("clips.csv"),))
    return renders + encodes + [index]
