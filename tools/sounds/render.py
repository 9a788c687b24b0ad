"""Writes every sound of the game as a WAV file plus a manifest for the encoder.

Usage: render.py OUT_DIR [NAME ...]
Manifest lines (OUT_DIR/manifest.txt): NAME KIND SAMPLES, where KIND is
"music", "loop" or "once" and SAMPLES is the length of one loop.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402

MUSIC_NAME = "bgSound"
MUSIC_DRY_PEAK_DB = -10.0  # headroom for the reverb the encoder step adds
# Silence before each one-shot: the codec smears an attack on the very first
# sample into a jump, a few milliseconds of lead-in keep the start clean.
LEAD_IN_SECONDS = 0.004


def render_music(out_dir):
    left, right = music.render()
    pk = max(dsp.peak(left), dsp.peak(right))
    g = 10 ** (MUSIC_DRY_PEAK_DB / 20.0) / pk
    left, right = dsp.scale(left, g), dsp.scale(right, g)
    dsp.write_wav(os.path.join(out_dir, MUSIC_NAME + ".wav"), [left, right])
    return "music", len(left)


def render_effect(out_dir, name):
    build, loops, target, ceiling = effects.EFFECTS[name]
    x = dsp.level(build(), target, ceiling)
    if loops:
        x = dsp.rotate(x, dsp.quiet_start([x]))
    else:
        x = dsp.zeros(dsp.samples(LEAD_IN_SECONDS)) + x
    dsp.write_wav(os.path.join(out_dir, name + ".wav"), [x])
    return ("loop" if loops else "once"), len(x)


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    out_dir = argv[1]
    names = argv[2:] or [MUSIC_NAME] + list(effects.EFFECTS)
    os.makedirs(out_dir, exist_ok=True)
    lines = []
    for name in names:
        if name == MUSIC_NAME:
            kind, n = render_music(out_dir)
        elif name in effects.EFFECTS:
            kind, n = render_effect(out_dir, name)
        else:
            sys.stderr.write("render: unknown sound %r\n" % name)
            return 2
        lines.append("%s %s %d\n" % (name, kind, n))
        print("render: %-11s %-5s %7.3f s" % (name, kind, n / dsp.SR), flush=True)
    with open(os.path.join(out_dir, "manifest.txt"), "w") as f:
        f.writelines(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
