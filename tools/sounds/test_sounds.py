#!/usr/bin/env python3
"""Tests for the sound generator: the building blocks that make loops seamless
and levels even, the effects themselves, and that check_sounds.py catches each
kind of fault in an encoded file.

Run: python3 tools/sounds/test_sounds.py   (needs sox for the file checks)
"""

import contextlib
import io
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_sounds  # noqa: E402
import dsp  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402
import render  # noqa: E402

SOUND_DIR = os.path.join(HERE, "..", "..", "assets", "sounds")


def seam_jump(x):
    """Jump across the loop point relative to the largest step inside."""
    inner = max(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    return abs(x[0] - x[-1]) / inner


class Blocks(unittest.TestCase):
    def test_rng_is_repeatable_and_in_range(self):
        a, b = dsp.Rng(5), dsp.Rng(5)
        xs = [a.noise() for _ in range(1000)]
        self.assertEqual(xs, [b.noise() for _ in range(1000)])
        self.assertTrue(all(-1.0 <= v < 1.0 for v in xs))
        self.assertNotEqual(xs, [dsp.Rng(6).noise() for _ in range(1000)])
        self.assertAlmostEqual(sum(xs) / len(xs), 0.0, delta=0.08)

    def test_quiet_start_and_rotate(self):
        cases = [
            # (what, channels, window, expected start)
            ("silent pair inside", [[0.5, 0.4, 0.0, 0.0, 0.3]], None, 3),
            ("pair across the wrap", [[0.0, 0.6, 0.5, 0.4, 0.0]], None, 0),
            ("every channel must be quiet", [[0.0, 0.0, 0.9, 0.0, 0.0], [0.9, 0.9, 0.0, 0.0, 0.0]],
             None, 4),
            ("window keeps the start near 0", [[0.3, 0.2, 0.5, 0.0, 0.0, 0.6]], 1, 1),
        ]
        for what, chans, window, want in cases:
            with self.subTest(what):
                self.assertEqual(dsp.quiet_start(chans, window), want)
        self.assertEqual(dsp.rotate([1, 2, 3, 4], 1), [2, 3, 4, 1])

    def test_circular_filters_give_the_endless_loop_steady_state(self):
        n = dsp.samples(0.1)
        x = dsp.noise(n, dsp.Rng(3))
        cases = [
            ("band-pass", lambda v, c: dsp.biquad(v, "bp", 900.0, 0.8, circular=c)),
            ("one-pole", lambda v, c: dsp.lowpass1(v, 300.0, circular=c)),
        ]
        for what, f in cases:
            with self.subTest(what):
                looped = f(x, True)
                steady = f(x + x + x, False)[2 * n:]
                self.assertLess(max(abs(a - b) for a, b in zip(looped, steady)), 1e-9)
                self.assertLess(seam_jump(looped), 1.0)

    def test_level_reaches_target_unless_the_peak_would_pass_the_ceiling(self):
        tone = [0.1 * math.sin(dsp.TWO_PI * 1000 * i / dsp.SR) for i in range(dsp.SR)]
        spike = dsp.zeros(dsp.SR)
        spike[100] = 0.1
        levelled = dsp.level(tone, -20.0, -1.0)
        self.assertAlmostEqual(dsp.loudness_max(levelled), -20.0, delta=0.05)
        limited = dsp.level(spike, -20.0, -3.0)
        self.assertAlmostEqual(dsp.db(dsp.peak(limited)), -3.0, delta=0.01)
        self.assertLess(dsp.loudness_max(limited), -20.0)

    def test_loudness_counts_a_short_sound_quieter_than_a_long_one(self):
        def tone(seconds):
            return [0.3 * math.sin(dsp.TWO_PI * 500 * i / dsp.SR)
                    for i in range(dsp.samples(seconds))]

        self.assertLess(dsp.loudness_max(tone(0.05)), dsp.loudness_max(tone(1.0)) - 6.0)


class Effects(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rendered = {name: entry[0]() for name, entry in effects.EFFECTS.items()}

    def test_every_game_name_has_a_builder_of_the_right_kind(self):
        built = {render.MUSIC_NAME: "music"}
        built.update({n: ("loop" if s[1] else "once") for n, s in effects.EFFECTS.items()})
        self.assertEqual(built, check_sounds.REQUIRED)

    def test_builders_are_repeatable(self):
        for name in ("powder2", "mixer"):
            with self.subTest(name):
                self.assertEqual(effects.EFFECTS[name][0](), self.rendered[name])

    def test_loops_repeat_without_a_seam(self):
        for name, (_, loops, _, _) in effects.EFFECTS.items():
            if loops:
                with self.subTest(name):
                    x = self.rendered[name]
                    self.assertEqual(len(x), dsp.samples(effects.LOOP_SECONDS))
                    self.assertLess(seam_jump(x), 0.5)

    def test_one_shots_start_and_end_in_silence_and_are_short(self):
        for name, (_, loops, _, _) in effects.EFFECTS.items():
            if not loops:
                with self.subTest(name):
                    x = self.rendered[name]
                    self.assertLess(abs(x[0]) + abs(x[-1]), 1e-3 * dsp.peak(x))
                    self.assertLess(len(x), dsp.samples(1.5))


class Music(unittest.TestCase):
    def test_score_fills_whole_bars(self):
        self.assertEqual(len(music.MELODY), len(music.PROGRESSION))
        for bar, notes in enumerate(music.MELODY):
            with self.subTest(bar=bar + 1):
                self.assertEqual(sum(d for _, d in notes), 8)
        for bar, name in enumerate(music.PROGRESSION):
            for _, at, length in music.bass_line(bar, name):
                self.assertLessEqual(at + length, 8)
        self.assertGreaterEqual(music.BAR * len(music.MELODY) / dsp.SR, 20.0)

    def test_track_wraps_a_ringing_note_to_the_start(self):
        t = music.Track(10)
        t.add([1.0, 2.0, 3.0, 4.0], 8, 0.5)
        self.assertEqual(t.buf, [1.5, 2.0, 0, 0, 0, 0, 0, 0, 0.5, 1.0])
        t.add([1.0], 13, 1.0)  # a start past the end lands inside the loop
        self.assertEqual(t.buf[3], 1.0)


@unittest.skipUnless(shutil.which("sox"), "sox is needed to decode the files")
class Checker(unittest.TestCase):
    @contextlib.contextmanager
    def shipped_copy(self):
        folder = tempfile.mkdtemp()
        try:
            for name in check_sounds.REQUIRED:
                shutil.copy(os.path.join(SOUND_DIR, name + ".ogg"), folder)
            yield folder
        finally:
            shutil.rmtree(folder)

    @staticmethod
    def run_check(folder):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_sounds.main(["check_sounds", folder])
        return status, out.getvalue()

    def test_shipped_sounds_pass(self):
        with self.shipped_copy() as folder:
            status, out = self.run_check(folder)
        self.assertEqual(status, 0, out)

    def test_each_fault_is_caught(self):
        cases = [
            # (what, sound, sox synth arguments or None to delete, expected message)
            ("missing file", "eggc", None, "eggc.ogg: missing"),
            ("clipping", "click",
             ["synth", "0.2", "sine", "300", "gain", "-0.1", "fade", "0.01", "0.2", "0.05"],
             "click: peak"),
            ("loop with a seam", "mixer", ["synth", "2.0", "sine", "441.37", "gain", "-12"],
             "mixer: loop seam"),
            ("one-shot cut off while sounding", "eggt",
             ["synth", "0.2", "sine", "600", "gain", "-15"], "eggt: starts or ends"),
            ("effect far louder than the rest", "OvenOpen",
             ["synth", "0.6", "pinknoise", "fade", "0.01", "0.6", "0.05", "gain", "-3"],
             "OvenOpen: loudness"),
            ("music too short", "bgSound",
             ["synth", "5", "sine", "440", "gain", "-20", "fade", "0.01", "5", "0.01"],
             "bgSound: only"),
        ]
        for what, name, synth, message in cases:
            with self.subTest(what), self.shipped_copy() as folder:
                path = os.path.join(folder, name + ".ogg")
                if synth is None:
                    os.remove(path)
                else:
                    subprocess.run(["sox", "-R", "-V1", "-n", "-r", "44100", "-c", "1", path]
                                   + synth, check=True)
                status, out = self.run_check(folder)
                self.assertEqual(status, 1, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
