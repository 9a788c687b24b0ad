"""Moves the start of a looped raw float recording to a quiet sample nearby,
so that starting and stopping the loop does not click.

Usage: loop_start.py IN.f32 OUT.f32 CHANNELS WINDOW_MS
IN and OUT hold interleaved 32-bit little-endian floats.
"""

import array
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    src, dst, channels, window_ms = argv[1], argv[2], int(argv[3]), float(argv[4])
    data = array.array("f")
    with open(src, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    chans = [list(data[c::channels]) for c in range(channels)]
    start = dsp.quiet_start(chans, dsp.samples(window_ms / 1000.0))
    chans = [dsp.rotate(c, start) for c in chans]
    out = array.array("f", [0.0] * len(data))
    for c in range(channels):
        out[c::channels] = array.array("f", chans[c])
    if sys.byteorder != "little":
        out.byteswap()
    with open(dst, "wb") as f:
        f.write(out.tobytes())
    shift = start if start <= len(chans[0]) // 2 else start - len(chans[0])
    print("loop_start: %s starts %+d samples from bar 1" % (os.path.basename(dst), shift))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
