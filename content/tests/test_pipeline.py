"""Tests of the pipeline's helpers: the checks must catch broken output, packs must be
reproducible, steps must rerun exactly when their inputs change."""

import io
import json
import os
import shutil
import sys
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import check  # noqa: E402
from tests import scratch_dir  # noqa: E402
from pemlo_content import animals, documents as doc, encode, packing, sound, steps, tables, tools, validate  # noqa: E402


def small_pack(label="sample"):
    pack = packing.Pack(label)
    pack.add("s/sprites/a.png", b"\x89PNG\r\n\x1a\nfake", "sprite")
    hero = doc.GameObject("Hero")
    hero.add("engine::SpriteRenderer", m_sprite=doc.asset("s/sprites/a.png"))
    pack.template("s/templates/hero.json", doc.template(hero))
    return pack


class AddressAndManifestTest(unittest.TestCase):
    def test_unsafe_addresses_are_refused(self):
        for address in ("/abs/a.png", "a/../b.png", "a\\b.png", "a//b.png", "", ".", "a/./b", "../a", "a/", "c:/a.png",
                        "a\nb.png", "a" * 513):
            with self.subTest(address=address):
                self.assertFalse(validate.safe_address(address))
        self.assertTrue(validate.safe_address("memory/cards/cat.png"))

    def test_manifest_must_list_exactly_the_zip_files(self):
        manifest = {"format": 1, "label": "x", "entries": [{"address": "a.png", "type": "sprite"},
                                                            {"address": "b.ogg", "type": "audio"}]}
        self.assertEqual(validate.manifest(manifest, ["a.png", "b.ogg"]), [])
        missing = validate.manifest(manifest, ["a.png"])
        extra = validate.manifest(manifest, ["a.png", "b.ogg", "c.json"])
        self.assertTrue(any("'b.ogg' is listed but not in the zip" in e for e in missing))
        self.assertTrue(any("'c.json' is in the zip but not listed" in e for e in extra))

    def test_manifest_entry_faults(self):
        cases = [
            ({"address": "s.json", "type": "scene"}, "names its scene"),
            ({"address": "a.png", "type": "picture"}, "must be one of"),
            ({"address": "a.png", "type": "sprite", "size": 3}, "unknown key"),
            ({"address": "manifest.json", "type": "data"}, "does not list itself"),
        ]
        for entry, message in cases:
            with self.subTest(entry=entry):
                errors = validate.manifest({"format": 1, "label": "x", "entries": [entry]})
                self.assertTrue(any(message in e for e in errors), errors)
        twice = validate.manifest({"format": 1, "label": "x", "entries": [{"address": "a", "type": "binary"}] * 2})
        self.assertTrue(any("listed twice" in e for e in twice))

    def test_catalogue_faults(self):
        good = {"label": "a", "file": "a.zip", "size": 10, "sha256": "0" * 64}
        self.assertEqual(validate.catalogue({"format": 1, "packs": [good]}), [])
        cases = [(dict(good, file="../a.zip"), "plain .zip"), (dict(good, sha256="XYZ"), "64 lower-case"),
                 (dict(good, size=0), "positive"), (dict(good, size=True), "positive")]
        for pack, message in cases:
            with self.subTest(pack=pack):
                self.assertTrue(any(message in e for e in validate.catalogue({"format": 1, "packs": [pack]})))
        self.assertTrue(any("twice" in e for e in validate.catalogue({"format": 1, "packs": [good, good]})))
        same_hash = dict(good, label="b", file="b.zip")
        self.assertTrue(any("same hash" in e for e in validate.catalogue({"format": 1, "packs": [good, same_hash]})))
        self.assertTrue(any("/label" in e for e in validate.catalogue({"format": 1, "packs": [dict(good, label=".x")]})))


class DocumentTest(unittest.TestCase):
    def test_references_get_unique_ids_and_resolve(self):
        a = doc.GameObject("Card")
        b = doc.GameObject("Card")
        manager = doc.GameObject("Manager")
        comp = b.add("engine::SpriteRenderer")
        manager.add("Pemlo::MemoryGame::MemoryGameManager", m_cards=[doc.ref(a), doc.ref(b)], m_renderer=doc.ref(comp),
                    m_none=doc.ref(None))
        scene = doc.scene(a, b, manager)
        self.assertEqual(validate.scene(scene), [])
        fields = scene["objects"][2]["components"][0]["fields"]
        self.assertEqual(fields["m_cards"], ["#card", "#card_2"])
        self.assertEqual(scene["objects"][0]["id"], "card")
        self.assertIsNone(fields["m_none"])
        self.assertEqual(fields["m_renderer"], "#" + scene["objects"][1]["components"][0]["id"])

    def test_scene_faults_name_their_path(self):
        cases = [
            ({"objects": [{"name": "A", "components": [{"class": "X", "fields": {"m_t": "#nobody"}}]}]},
             "/objects/0/components/0/fields/m_t", "names no object"),
            ({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]}, "/objects/1/id", "also used"),
            ({"objects": [{"name": "A", "transform": {"position": [1]}}]}, "/objects/0/transform/position", "numbers"),
            ({"objects": [{"name": "A", "speed": 3}]}, "/objects/0/speed", "unknown key"),
            ({"objects": [{"id": "a"}]}, "/objects/0/name", "needs a name"),
            ({"objects": [{"name": "A", "components": [{"class": "X", "fields": {"m_s": "p/missing.png"}}]}]},
             "/objects/0/components/0/fields/m_s", "not in the same source"),
        ]
        for document, path, message in cases:
            with self.subTest(path=path):
                errors = validate.scene(document, known=set())
                self.assertTrue(any(e.startswith(path) and message in e for e in errors), errors)

    def test_colour_strings_are_not_references(self):
        scene = {"objects": [{"name": "A", "components": [{"class": "X", "fields": {"m_c": "#ff8800"}}]}]}
        self.assertEqual(validate.scene(scene), [])

    def test_clip_builder_writes_the_documented_form(self):
        clip = doc.Clip(1.0, loop=True)
        clip.curve("localPosition", [(0, (0, 0, 0)), (0.5, (0, 1, 0))], path="Body")
        clip.curve("localEulerAngles.y", [(0, 0), (1, 180)], interpolation="smooth")
        clip.curve("color", [(0, "#FFFFFF"), (1, (1, 1, 1, 0))], path="Face", component="engine::SpriteRenderer")
        clip.curve("sprite", [(0, "a/back.png"), (0.5, "a/cat.png")], path="Face")
        clip.curve("active", [(0, False), (0.5, True)], path="Sparkle")
        clip.event(0.5, "OnFlipHalf").event(1.0, "SetIndex", 3)
        self.assertEqual(validate.clip(clip.build(), known={"a/back.png", "a/cat.png"}), [])
        self.assertTrue(any("/curves/3/keys/1/1" in e for e in validate.clip(clip.build(), known={"a/back.png"})))

    def test_clip_faults(self):
        cases = [
            ({"curves": [{"property": "localScale", "keys": [[0, 1]]}]}, "/curves/0/keys/0/1"),
            ({"curves": [{"property": "alpha", "keys": [[0.5, 1], [0.5, 0]]}]}, "/curves/0/keys/1/0"),
            ({"curves": [{"property": "wobble", "keys": [[0, 1]]}]}, "/curves/0/keys/0/1"),
            ({"curves": [{"property": "active", "component": "engine::Camera", "keys": [[0, True]]}]},
             "/curves/0/component"),
            ({"length": 1.0, "events": [{"time": 2.0, "method": "Late"}]}, "/events/0/time"),
            ({"length": 1.0, "speed": 2}, "/speed"),
        ]
        for document, path in cases:
            with self.subTest(path=path):
                errors = validate.clip(document, known=set())
                self.assertTrue(any(e.startswith(path) for e in errors), errors)

    def test_controller_builder_and_faults(self):
        ctrl = doc.Controller("Hidden").parameter("Show").parameter("Unite", "trigger").parameter("Level", "int", 0)
        ctrl.state("Hidden", "a/hidden.clip.json").transition("Shown", [("Show", "true")])
        ctrl.state("Shown", "a/show.clip.json", 1.5).transition("Hidden", [("Show", "false")]).transition("Idle", exit_time=1)
        ctrl.state("Idle").transition("Hidden", [("Level", "greater", 2)])
        ctrl.any_transition("Shown", [("Unite",)], can_transition_to_self=False)
        known = {"a/hidden.clip.json", "a/show.clip.json"}
        self.assertEqual(validate.controller(ctrl.build(), known=known), [])
        cases = [
            (lambda d: d["states"][0]["transitions"][0].pop("conditions"), "/states/0/transitions/0"),
            (lambda d: d["states"][2]["transitions"][0]["conditions"][0].update(value=2.5),
             "/states/2/transitions/0/conditions/0/value"),
            (lambda d: d["anyStateTransitions"][0].update(exitTime=1), "/anyStateTransitions/0"),
            (lambda d: d["states"][1].update(speed=500), "/states/1/speed"),
            (lambda d: d.update(defaultState="Nowhere"), "/defaultState"),
            (lambda d: d["anyStateTransitions"][0]["conditions"][0].update(mode="false"),
             "/anyStateTransitions/0/conditions/0/mode"),
        ]
        for change, path in cases:
            with self.subTest(path=path):
                broken = ctrl.build()
                broken = json.loads(json.dumps(broken))
                change(broken)
                errors = validate.controller(broken, known=known)
                self.assertTrue(any(e.startswith(path) for e in errors), errors)


class PackTest(unittest.TestCase):
    def test_zip_is_reproducible_and_manifest_matches(self):
        first, second = small_pack().zip_bytes(), small_pack().zip_bytes()
        self.assertEqual(first, second)
        manifest, files = packing.read_manifest(first)
        self.assertEqual(validate.manifest(manifest, files), [])
        self.assertEqual(sorted(files), ["s/sprites/a.png", "s/templates/hero.json"])

    def test_dangling_asset_reference_refuses_the_pack(self):
        pack = packing.Pack("bad")
        ghost = doc.GameObject("Ghost")
        ghost.add("engine::SpriteRenderer", m_sprite=doc.asset("bad/sprites/missing.png"))
        pack.template("bad/templates/ghost.json", doc.template(ghost))
        with self.assertRaises(packing.PackError):
            pack.zip_bytes()

    def test_addresses_are_refused_early(self):
        pack = packing.Pack("p")
        for address in ("../x.png", "manifest.json"):
            with self.subTest(address=address), self.assertRaises(packing.PackError):
                pack.add(address, b"x", "binary")
        pack.add("p/x.bin", b"x", "binary")
        with self.assertRaises(packing.PackError):
            pack.add("p/x.bin", b"y", "binary")


class CheckTest(unittest.TestCase):
    """The output checks against deliberately broken packs and sounds."""

    def setUp(self):
        self.build = scratch_dir("content-check")
        os.makedirs(os.path.join(self.build, "content"))

    def tearDown(self):
        shutil.rmtree(self.build, ignore_errors=True)

    def _write_zip(self, name, entries, manifest):
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w") as archive:
            archive.writestr("manifest.json", json.dumps(manifest))
            for address, data in entries.items():
                archive.writestr(address, data)
        data = buffer.getvalue()
        with open(os.path.join(self.build, "content", name), "wb") as f:
            f.write(data)
        return data

    def test_unlisted_file_and_bad_document_are_reported(self):
        manifest = {"format": 1, "label": "x", "entries": [{"address": "x/t.json", "type": "template"}]}
        data = self._write_zip("x.zip", {"x/t.json": '{"object": {"name": "T", "bogus": 1}}', "x/extra.png": "p"},
                               manifest)
        checks = check.Checks(self.build)
        checks.pack("x.zip", "x", data)
        text = "\n".join(checks.problems)
        self.assertIn("'x/extra.png' is in the zip but not listed", text)
        self.assertIn("x/t.json/object/bogus: unknown key", text)

    def test_catalogue_size_and_hash_mismatches_are_reported(self):
        data = small_pack("sample").zip_bytes()
        with open(os.path.join(self.build, "content", "sample.zip"), "wb") as f:
            f.write(data)
        with open(os.path.join(self.build, "content", "stray.zip"), "wb") as f:
            f.write(data)
        catalogue = {"format": 1, "packs": [{"label": "sample", "file": "sample.zip", "size": len(data) + 1,
                                             "sha256": "0" * 64}]}
        with open(os.path.join(self.build, "content", "catalog.json"), "w") as f:
            json.dump(catalogue, f)
        checks = check.Checks(self.build)
        checks.packs()
        text = "\n".join(checks.problems)
        self.assertIn("sample.zip: catalog.json says", text)
        self.assertIn("sample.zip: SHA-256 differs", text)
        self.assertIn("content/stray.zip is not in catalog.json", text)
        self.assertIn("no pack labelled default", text)

    def test_ogg_reader_reads_language_and_refuses_corruption(self):
        data = encode.ogg(sound.tone(440, 0.5), tags={"LANGUAGE": "es"})
        rate, seconds, tags = check.read_ogg_vorbis(data)
        self.assertEqual((rate, tags["LANGUAGE"]), (sound.RATE, "es"))
        self.assertAlmostEqual(seconds, 0.5, delta=0.05)
        broken = bytearray(data)
        broken[len(broken) // 2] ^= 0xFF
        with self.assertRaises(ValueError):
            check.read_ogg_vorbis(bytes(broken))
        with self.assertRaises(ValueError):
            check.read_ogg_vorbis(data[: len(data) // 2])


def write_marker(ctx, relative, text):
    ctx.write(relative, text.encode())
    with open(ctx.out("runs.log"), "a", encoding="utf-8") as f:
        f.write(relative + "\n")
    return {"text": text}


def copy_input(ctx, source, relative):
    with open(source, "rb") as f:
        ctx.write(relative, f.read())
    with open(ctx.out("runs.log"), "a", encoding="utf-8") as f:
        f.write(relative + "\n")
    return {}


def copy_in_build(ctx, source, relative):
    with open(ctx.out(source), "rb") as f:
        ctx.write(relative, f.read())
    with open(ctx.out("runs.log"), "a", encoding="utf-8") as f:
        f.write(relative + "\n")
    return {}


def fail_always(ctx):
    raise tools.PipelineError("broken on purpose")


class StepRunnerTest(unittest.TestCase):
    def setUp(self):
        self.build = scratch_dir("content-steps")
        self.ctx = steps.Context(self.build, HERE)
        self.source = os.path.join(self.build, "input.txt")
        with open(self.source, "w") as f:
            f.write("one")

    def tearDown(self):
        shutil.rmtree(self.build, ignore_errors=True)

    def runs(self):
        path = os.path.join(self.build, "runs.log")
        if not os.path.exists(path):
            return []
        with open(path) as f:
            lines = f.read().split()
        os.remove(path)
        return sorted(lines)

    def plan(self, text="a"):
        return [steps.Step("a", write_marker, ("out/a.txt", text), outputs=("out/a.txt",)),
                steps.Step("b", copy_input, (self.source, "out/b.txt"), outputs=("out/b.txt",), inputs=(self.source,))]

    def run_plan(self, plan):
        return steps.Runner(self.ctx, 2, log=lambda m: None).run(plan)

    def test_steps_rerun_only_when_their_inputs_change(self):
        self.run_plan(self.plan())
        self.assertEqual(self.runs(), ["out/a.txt", "out/b.txt"])
        self.run_plan(self.plan())
        self.assertEqual(self.runs(), [])
        with open(self.source, "w") as f:
            f.write("two")
        self.run_plan(self.plan())
        self.assertEqual(self.runs(), ["out/b.txt"])
        self.run_plan(self.plan("changed"))
        self.assertEqual(self.runs(), ["out/a.txt"])
        os.remove(os.path.join(self.build, "out/a.txt"))
        self.run_plan(self.plan("changed"))
        self.assertEqual(self.runs(), ["out/a.txt"])

    def test_a_moved_build_folder_reruns_nothing(self):
        def plan(ctx):
            return [steps.Step("c", copy_in_build, ("input.txt", "out/c.txt"), outputs=("out/c.txt",),
                               inputs=(ctx.out("input.txt"),))]

        steps.Runner(self.ctx, 2, log=lambda m: None).run(plan(self.ctx))
        self.assertEqual(self.runs(), ["out/c.txt"])
        moved = self.build + "-moved"
        shutil.rmtree(moved, ignore_errors=True)
        shutil.move(self.build, moved)
        try:
            ctx = steps.Context(moved, HERE)
            steps.Runner(ctx, 2, log=lambda m: None).run(plan(ctx))
            self.assertFalse(os.path.exists(os.path.join(moved, "runs.log")))
            with open(os.path.join(moved, "input.txt"), "w") as f:
                f.write("changed")
            steps.Runner(ctx, 2, log=lambda m: None).run(plan(ctx))
            self.assertTrue(os.path.exists(os.path.join(moved, "runs.log")))
        finally:
            shutil.rmtree(moved, ignore_errors=True)

    def test_outputs_of_dropped_steps_are_removed_and_others_kept(self):
        self.run_plan(self.plan())
        keep = os.path.join(self.build, "out", "not-ours.txt")
        with open(keep, "w") as f:
            f.write("someone else's")
        self.run_plan(self.plan()[:1])
        self.assertFalse(os.path.exists(os.path.join(self.build, "out/b.txt")))
        self.assertTrue(os.path.exists(keep))

    def test_a_run_of_part_of_the_plan_keeps_the_rest(self):
        self.run_plan(self.plan())
        self.runs()
        steps.Runner(self.ctx, 2, log=lambda m: None).run(self.plan("changed")[:1], prune=False)
        self.assertEqual(self.runs(), ["out/a.txt"])
        self.assertTrue(os.path.exists(os.path.join(self.build, "out/b.txt")))
        self.run_plan(self.plan("changed"))
        self.assertEqual(self.runs(), [])

    def test_a_failing_step_fails_the_run_and_blocks_what_needs_it(self):
        plan = [steps.Step("bad", fail_always), steps.Step("after", write_marker, ("out/c.txt", "c"), outputs=("out/c.txt",),
                                                          after=("bad",))]
        with self.assertRaises(tools.PipelineError):
            self.run_plan(plan)
        self.assertFalse(os.path.exists(os.path.join(self.build, "out/c.txt")))


class TableTest(unittest.TestCase):
    def test_clip_ids_keep_their_numbers(self):
        clips = tables.clips()
        self.assertEqual(len(clips), 428)
        by_id = {c["id"]: c["name"] for c in clips}
        for clip_id, name in ((0, "THEMESONG"), (76, "SFX_MATCHUP_BASS_SLAP_1"), (92, "SFX_MATCHUP__BASS_UPRIGHT_2"),
                              (96, "SFX_MATCHUP_BASS_UPRIGHT_6"), (255, "SFX_MATCHUP_XYLOPHONE_15"),
                              (256, "VO_TITLE_MATCHUP"), (337, "SFX_CLINIC_BANDAGE"), (427, "SFX_SOUND_TANUKI")):
            with self.subTest(clip_id=clip_id):
                self.assertEqual(by_id[clip_id], name)

    def test_language_of_a_voice_line_comes_from_its_name(self):
        for name, language in (("VO_TRY_AGAIN", "English"), ("VO_TRY_AGAIN_SPA", "Spanish"),
                               ("VO_TITLE_SPOT_INDO", "Indonesian"), ("VO_TITLE_BTB_POR", "Portuguese")):
            with self.subTest(name=name):
                self.assertEqual(tables.language_of_clip(name), language)

    def test_videos_keep_their_numbers(self):
        videos = {v["name"]: v["value"] for v in tables.videos()}
        self.assertEqual(len(videos), 87)
        self.assertEqual(videos["VIDEO_PQT_KIWI_POR"], 200)
        self.assertEqual(videos["VIDEO_PQT_RED_BELLIED_PIRANHA_INDO"], 319)
        self.assertEqual(videos["VIDEO_PQT_VAMPIRE_BAT"], 29)


class ArtAndSoundTest(unittest.TestCase):
    def test_every_animal_draws_on_a_transparent_square(self):
        for key in sorted(animals.LOOKS):
            with self.subTest(animal=key):
                image = animals.animal_image(key, 64)
                self.assertEqual((image.size, image.mode), ((64, 64), "RGBA"))
                self.assertEqual(image.getpixel((0, 0))[3], 0)
                self.assertGreater(image.getchannel("A").getextrema()[1], 200)

    def test_loops_have_their_exact_length(self):
        # The WAV files themselves are checked with the wave module in test_sound.
        tone = sound.tone(440, 1.3)
        self.assertEqual(len(sound.fold_loop(tone, 1.0)), sound.samples(1.0))
        self.assertEqual(len(sound.crossfade_loop(tone, 1.0)), sound.samples(1.0))


class PictureTest(unittest.TestCase):
    def test_ribbons_keep_their_tails_inside_the_picture(self):
        from PIL import Image

        from pemlo_content import art, palette

        folder = scratch_dir("content-ribbon")
        try:
            cases = [("title", art.banner("Match the Shadows", 640, 160, palette.ORANGE), None),
                     ("logo", art.logo(256), None),
                     ("cut", art.banner("Match the Shadows", 700, 160, palette.ORANGE).crop((30, 0, 670, 160)), "cut off")]
            for what, image, fault in cases:
                with self.subTest(what):
                    path = os.path.join(folder, f"{what}.png")
                    image.save(path)
                    problems = "\n".join(check.edge_problems(what, path))
                    if fault:
                        self.assertIn(fault, problems)
                    else:
                        self.assertEqual(problems, "")
                        # The forked tail is there: opaque a little way in from each edge.
                        alpha = Image.open(path).getchannel("A")
                        for x in (12, alpha.width - 13):
                            self.assertEqual(alpha.crop((x, 0, x + 1, alpha.height)).getextrema()[1], 255)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_hanging_decorations_keep_off_the_sun_and_moon(self):
        from pemlo_content import scenery

        for habitat, count, size in (("cny", 4, 57.6), ("eid", 3, 50.4), ("meadow", 5, 40)):
            with self.subTest(habitat):
                light = scenery.sky_light(habitat, 1280, 720)
                places = scenery._hanging_places(1280, count, size, light)
                self.assertEqual(len(places), count)
                for x in places:
                    self.assertGreater(abs(x - light[1]), light[3] * 1.8 + size - 1e-6)
                    self.assertTrue(size <= x <= 1280 - size)


if __name__ == "__main__":
    unittest.main()
