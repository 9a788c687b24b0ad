"""Checks the encoded sounds: every name the game asks for exists, and each
file is small, unclipped, levelled like its neighbours and, for loops, joins
its own start without a jump. Decodes with sox, so it tests what ships.

Usage: check_sounds.py SOUND_DIR      exit status 1 on any failure
"""

import array
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402

# Every sound name the game looks up, with its kind.
REQUIRED = {
    "bgSound": "music",
    "click": "once",
    "cupopen": "once",
    "Milk": "once",
    "powder2": "once",
    "eggt": "once",
    "eggc": "once",
    "objectPut": "once",
    "oilPouring": "once",
    "OvenOpen": "once",
    "OvenClose": "once",
    "eatsound": "once",
    "press": "once",
    "cheer": "once",
    "cheerBig": "once",
    "mixer": "loop",
    "ovanrun": "loop",
}

MAX_EFFECT_BYTES = 60 * 1024
MAX_MUSIC_BYTES = 600 * 1024
MIN_MUSIC_SECONDS = 20.0
MAX_PEAK_DB = -0.5
MAX_EFFECT_SPREAD_LU = 4.0  # one-shot effects stay within this of their median
RATES = (44100, 22050)


def decode(path):
    """(channels, rate, interleaved float samples) as sox decodes the file."""
    def soxi(flag):
        return int(subprocess.run(["soxi", flag, path], capture_output=True, text=True,
                                  check=True).stdout)

    channels, rate = soxi("-c"), soxi("-r")
    raw = subprocess.run(["sox", "-V1", path, "-t", "f32", "-L", "-"],
                         capture_output=True, check=True).stdout
    data = array.array("f")
    data.frombytes(raw)
    if sys.byteorder != "little":
        data.byteswap()
    return channels, rate, list(data)


def seam_ratio(chan):
    """Jump from the last sample to the first, relative to the 99th percentile
    of the jumps between neighbouring samples inside the file."""
    steps = sorted(abs(chan[i + 1] - chan[i]) for i in range(0, len(chan) - 1))
    p99 = steps[int(0.99 * (len(steps) - 1))] or 1e-9
    return abs(chan[0] - chan[-1]) / p99


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    failures = []
    once_loudness = {}
    print("%-11s %-5s %4s %6s %8s %8s %8s %6s" % (
        "name", "kind", "ch", "rate", "seconds", "bytes", "peak dB", "LUFS~"))
    for name, kind in REQUIRED.items():
        path = os.path.join(folder, name + ".ogg")
        if not os.path.isfile(path):
            failures.append("%s: missing" % path)
            continue
        size = os.path.getsize(path)
        channels, rate, data = decode(path)
        chans = [data[c::channels] for c in range(channels)]
        seconds = len(chans[0]) / rate
        pk = max(dsp.peak(c) for c in chans)
        mono = [sum(f) / channels for f in zip(*chans)]
        loud = dsp.loudness_max(mono) if rate == dsp.SR else float("nan")
        print("%-11s %-5s %4d %6d %8.3f %8d %8.2f %6.1f" % (
            name, kind, channels, rate, seconds, size, dsp.db(pk), loud))
        if rate not in RATES:
            failures.append("%s: sample rate %d" % (name, rate))
        if dsp.db(pk) > MAX_PEAK_DB:
            failures.append("%s: peak %.2f dBFS is too hot" % (name, dsp.db(pk)))
        limit = MAX_MUSIC_BYTES if kind == "music" else MAX_EFFECT_BYTES
        if size > limit:
            failures.append("%s: %d bytes, limit %d" % (name, size, limit))
        if kind == "music" and seconds < MIN_MUSIC_SECONDS:
            failures.append("%s: only %.1f s long" % (name, seconds))
        if kind in ("music", "loop"):
            for c, chan in enumerate(chans):
                r = seam_ratio(chan)
                if r > 1.0:
                    failures.append("%s: loop seam jump %.2f x p99 on channel %d" % (name, r, c))
                if abs(chan[0]) > 0.05:
                    failures.append("%s: loop starts loud (%.3f) on channel %d" % (
                        name, abs(chan[0]), c))
        else:
            once_loudness[name] = loud
            edge = max(abs(chans[0][0]), abs(chans[0][-1]))
            if edge > 0.01:
                failures.append("%s: starts or ends with a jump (%.3f)" % (name, edge))
    if once_loudness:
        med = statistics.median(once_loudness.values())
        for name, loud in once_loudness.items():
            if abs(loud - med) > MAX_EFFECT_SPREAD_LU:
                failures.append("%s: loudness %.1f is %.1f LU from the median %.1f" % (
                    name, loud, loud - med, med))
    for f in failures:
        print("check_sounds: FAIL " + f)
    print("check_sounds: %s" % ("ok" if not failures else "%d failure(s)" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
