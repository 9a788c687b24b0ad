"""The background music: a cheerful 16-bar tune in G major for small children.

Mallet and music-box voices carry the melody over an oom-pah of a soft plucked
bass and marimba off-beat chords, with a quiet pad and shaker. The piece is
rendered into a buffer of exactly its loop length and every note that rings
past the end is wrapped round to the start, so the file loops seamlessly: the
last bar's dominant chord leads straight back into the first bar.
"""

import math

from dsp import SR, TWO_PI, Rng, zeros

BPM = 120
EIGHTH = SR * 60 // BPM // 2  # whole number of samples, so bars fall on exact samples
BAR = 8 * EIGHTH

# Melody, one list per bar of (MIDI note or None for a rest, length in eighths).
MELODY = [
    [(74, 2), (71, 1), (74, 1), (79, 2), (74, 2)],  # G
    [(76, 2), (79, 1), (76, 1), (71, 4)],  # Em
    [(72, 2), (76, 1), (79, 1), (81, 2), (79, 2)],  # C
    [(78, 2), (76, 2), (74, 4)],  # D
    [(74, 2), (71, 1), (74, 1), (79, 2), (81, 2)],  # G
    [(79, 2), (76, 2), (72, 2), (76, 2)],  # C
    [(74, 1), (76, 1), (78, 2), (81, 2), (78, 2)],  # D
    [(79, 4), (None, 2), (74, 2)],  # G
    [(76, 2), (76, 1), (78, 1), (79, 2), (76, 2)],  # C
    [(78, 2), (78, 1), (79, 1), (81, 2), (78, 2)],  # D
    [(74, 2), (78, 1), (74, 1), (71, 2), (74, 2)],  # Bm
    [(76, 2), (79, 1), (78, 1), (76, 4)],  # Em
    [(72, 2), (76, 1), (81, 1), (79, 2), (76, 2)],  # Am
    [(74, 2), (81, 2), (78, 2), (74, 2)],  # D
    [(79, 2), (74, 1), (71, 1), (67, 2), (71, 2)],  # G
    [(72, 2), (69, 2), (66, 2), (69, 2)],  # D7
]

# Chord of each bar: the notes of the off-beat marimba and of the pad.
CHORDS = {
    "G": (59, 62, 67),
    "Em": (59, 64, 67),
    "C": (60, 64, 67),
    "D": (62, 66, 69),
    "Bm": (59, 62, 66),
    "Am": (60, 64, 69),
    "D7": (60, 66, 69),
}
PROGRESSION = ["G", "Em", "C", "D", "G", "C", "D", "G",
               "C", "D", "Bm", "Em", "Am", "D", "G", "D7"]

# Bass per bar as (MIDI note, start in eighths, length in eighths).
ROOT = {"G": 43, "Em": 40, "C": 48, "D": 50, "Bm": 47, "Am": 45, "D7": 50}


def bass_line(bar, chord):
    root = ROOT[chord]
    fifth = root + 7 if root + 7 <= 52 else root - 5
    if bar == 7:  # walk up into the second half
        return [(43, 0, 4), (50, 4, 2), (47, 6, 2)]
    if bar == 15:  # walk down, back to the top of the loop
        return [(50, 0, 2), (48, 2, 2), (47, 4, 2), (45, 6, 2)]
    return [(root, 0, 3), (fifth, 4, 3)]


# A rising sparkle at the end of each half.
TWINKLES = [(7, [(79, 4), (83, 5), (86, 6), (91, 7)]),
            (15, [(74, 6), (78, 6.5), (81, 7), (86, 7.5)])]


def freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# --- voices ----------------------------------------------------------------


def _partials_note(f, parts, dur, attack):
    """Sum of decaying sine partials, (ratio, amplitude, decay time) each."""
    n = int(dur * SR)
    a = max(1, int(attack * SR))
    out = zeros(n)
    for ratio, amp, tau in parts:
        fp = f * ratio
        if fp >= SR * 0.45:
            continue
        w = TWO_PI * fp / SR
        k = math.exp(-1.0 / (tau * SR))
        g = amp
        for i in range(n):
            out[i] += g * math.sin(w * i)
            g *= k
    for i in range(a):
        out[i] *= i / a
    fade = int(0.05 * SR)
    for i in range(min(fade, n)):
        out[n - 1 - i] *= i / fade
    return out


def mallet(f):
    """Warm wooden mallet, the marimba-like lead and chord voice."""
    return _partials_note(f, [(1.0, 1.0, 0.45), (3.93, 0.3, 0.07), (9.2, 0.06, 0.02)], 1.4, 0.002)


def music_box(f):
    """Bright tine with a bell-like overtone, an octave above the melody."""
    return _partials_note(f, [(1.0, 1.0, 0.7), (2.0, 0.2, 0.3), (3.0, 0.08, 0.15),
                              (5.1, 0.06, 0.05)], 2.2, 0.0015)


def pluck_bass(f, length):
    """Round, felt-like bass pluck cut off at its written length."""
    note = _partials_note(f, [(1.0, 1.0, 0.6), (2.0, 0.5, 0.25), (3.0, 0.22, 0.15),
                              (4.0, 0.1, 0.1)], length + 0.08, 0.006)
    rel = int(0.08 * SR)
    n = len(note)
    for i in range(rel):
        note[n - 1 - i] *= i / rel
    return note


def pad(f, length):
    """Very soft sustained chord note, two slightly detuned sines."""
    n = int((length + 0.5) * SR)
    att, rel = int(0.35 * SR), int(0.5 * SR)
    out = zeros(n)
    w1, w2 = TWO_PI * (f - 0.7) / SR, TWO_PI * (f + 0.7) / SR
    for i in range(n):
        e = min(1.0, i / att, (n - i) / rel)
        out[i] = e * 0.5 * (math.sin(w1 * i) + math.sin(w2 * i + 1.0))
    return out


def shaker(rng):
    """A tiny puff of bright noise."""
    n = int(0.06 * SR)
    out = zeros(n)
    lp = 0.0
    k = math.exp(-1.0 / (0.012 * SR))
    g = 1.0
    for i in range(n):
        s = rng.noise()
        lp += 0.35 * (s - lp)
        out[i] = (s - lp) * g * min(1.0, i / 40.0)
        g *= k
    return out


# --- arrangement -----------------------------------------------------------


class Track:
    """A mono voice buffer of the loop's length; notes wrap round at the end."""

    def __init__(self, n):
        self.buf = zeros(n)

    def add(self, note, start, gain):
        n = len(self.buf)
        buf = self.buf
        start %= n
        first = min(len(note), n - start)
        for i in range(first):
            buf[start + i] += note[i] * gain
        for i in range(first, len(note)):
            buf[(start + i) % n] += note[i] * gain


def render():
    """Returns (left, right) sample lists of one loop of the music."""
    assert all(sum(d for _, d in bar) == 8 for bar in MELODY)
    n = BAR * len(MELODY)
    cache = {}

    def note(kind, midi, *extra):
        key = (kind, midi) + extra
        if key not in cache:
            f = freq(midi)
            cache[key] = {
                "mallet": lambda: mallet(f),
                "box": lambda: music_box(f),
                "bass": lambda: pluck_bass(f, *extra),
                "pad": lambda: pad(f, *extra),
            }[kind]()
        return cache[key]

    lead, box, chords, bass, pads, shake = (Track(n) for _ in range(6))

    for bar, notes in enumerate(MELODY):
        pos = bar * BAR
        second_half = bar >= 8
        for midi, length in notes:
            if midi is not None:
                accent = 1.0 if (pos % (2 * EIGHTH)) == 0 else 0.85
                lead.add(note("mallet", midi), pos, 0.9 * accent)
                box.add(note("box", midi + 12), pos, (0.42 if second_half else 0.3) * accent)
            pos += length * EIGHTH

    for bar, twinkle in TWINKLES:
        for midi, at in twinkle:
            box.add(note("box", midi), bar * BAR + int(at * EIGHTH), 0.22)

    for bar, name in enumerate(PROGRESSION):
        start = bar * BAR
        for eighth in (1, 3, 5, 7):
            for j, midi in enumerate(CHORDS[name]):
                gain = 0.16 if j else 0.12
                chords.add(note("mallet", midi), start + eighth * EIGHTH + j * 40, gain)
        for midi, at, length in bass_line(bar, name):
            bass.add(note("bass", midi, length * EIGHTH / SR), start + at * EIGHTH, 0.75)
        for midi in CHORDS[name]:
            pads.add(note("pad", midi, BAR / SR), start, 0.045 if bar < 8 else 0.065)

    rng = Rng(7)
    puffs = [shaker(rng) for _ in range(8)]
    for e in range(4 * 8, 16 * 8):  # the shaker joins from bar 5
        gain = 0.09 if e % 2 else 0.05
        shake.add(puffs[e % len(puffs)], e * EIGHTH, gain)

    # (track, left gain, right gain): a small, friendly stereo picture.
    layout = [(lead, 0.95, 0.85), (box, 0.7, 1.0), (chords, 1.0, 0.65), (bass, 1.0, 1.0),
              (pads, 0.9, 0.9), (shake, 0.6, 1.0)]
    left, right = zeros(n), zeros(n)
    for track, gl, gr in layout:
        buf = track.buf
        for i in range(n):
            s = buf[i]
            left[i] += s * gl
            right[i] += s * gr
    return left, right
