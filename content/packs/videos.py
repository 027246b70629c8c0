"""One pack per video of the playlist: a few seconds of the animal in its place, with music,
its call and its name spoken in the video's language."""

from pemlo_content import animals, calls, music, packing, speech, tables, video

SECONDS = 4.0
SIZE = (320, 180)
FPS = 15
# Which call an animal of the videos makes when it has none of its own.
_CALL_OF = {"weaver": "weaver", "rabbit": "rabbit", "redback_spider": "redback_spider"}


def build(pack, name, animal, title, language, address, seed):
    frames = video.animal_frames(animal, animals.habitat(animal), title, SECONDS, SIZE, FPS, seed)
    call = calls.animal_call(_CALL_OF.get(animal, animal), seed) if animal in calls.CALLS or animal in _CALL_OF else None
    track = video.soundtrack(SECONDS, music.render("welcome"), call, 1.4, speech.say(title, language), 0.5)
    pack.video(address, video.clip(frames, SIZE, FPS, track, "350k", title=name))


def packs():
    return [packing.PackSpec(v["label"], build, (v["name"], v["animal"], v["title"], v["language"], v["address"],
                                                 v["value"]))
            for v in tables.videos()]
