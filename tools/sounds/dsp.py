"""Small sample-level building blocks for the game's sound generator.

Everything works on plain Python lists of floats at one sample rate, so the
generator needs nothing beyond the standard library. Randomness comes from a
seeded xorshift generator, never from the random module, so that the output is
the same on every machine and Python version.
"""

import math
import struct
import wave

SR = 44100
TWO_PI = 2.0 * math.pi


class Rng:
    """xorshift32: tiny, fast enough and identical everywhere."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 0x9E3779B9

    def next_u32(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, lo=0.0, hi=1.0):
        return lo + (hi - lo) * (self.next_u32() / 4294967296.0)

    def noise(self):
        return self.uniform(-1.0, 1.0)


def samples(seconds):
    return int(round(seconds * SR))


def zeros(n):
    return [0.0] * n


def noise(n, rng):
    return [rng.noise() for _ in range(n)]


def add_into(dst, src, start, gain=1.0, wrap=False):
    """Mix src into dst from sample `start`; with wrap the overflow continues at 0."""
    n = len(dst)
    if wrap:
        start %= n
    for i, s in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        if j >= 0:
            dst[j] += s * gain


def scale(x, gain):
    return [s * gain for s in x]


def mix(*parts):
    """Sum lists of different lengths, padding the short ones with silence."""
    n = max(len(p) for p in parts)
    out = zeros(n)
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


# --- envelopes -------------------------------------------------------------


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Raised-cosine fades so a one-shot never starts or stops with a jump."""
    n = len(x)
    a = min(samples(fade_in), n // 2)
    b = min(samples(fade_out), n // 2)
    for i in range(a):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return x


def ar_env(n, attack, release, hold=None):
    """Attack, optional flat hold, then a cosine release, spread over n samples."""
    a = max(1, samples(attack))
    r = max(1, samples(release))
    h = n - a - r if hold is None else samples(hold)
    env = zeros(n)
    for i in range(n):
        if i < a:
            env[i] = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < a + h:
            env[i] = 1.0
        elif i < a + h + r:
            env[i] = 0.5 + 0.5 * math.cos(math.pi * (i - a - h) / r)
    return env


def apply_env(x, env):
    return [s * e for s, e in zip(x, env)]


# --- oscillators -----------------------------------------------------------


def damped_sine(freq, tau, dur, amp=1.0, attack=0.001, phase=0.0):
    """One vibrating mode: a sine that dies away with time constant tau."""
    n = samples(dur)
    a = max(1, samples(attack))
    w = TWO_PI * freq / SR
    k = math.exp(-1.0 / (tau * SR))
    out = zeros(n)
    g = amp
    for i in range(n):
        e = g if i >= a else g * i / a
        out[i] = e * math.sin(w * i + phase)
        g *= k
    return out


def modes(partials, dur, attack=0.001):
    """Sum of damped sines from (freq, tau, amp) triples: knocks, taps, clinks."""
    out = zeros(samples(dur))
    for f, tau, amp in partials:
        if f < SR * 0.45:
            add_into(out, damped_sine(f, tau, dur, amp, attack), 0)
    return out


def chirp(f0, f1, dur, curve="exp"):
    """Sine gliding from f0 to f1 over dur seconds."""
    n = samples(dur)
    out = zeros(n)
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        phase += TWO_PI * f / SR
        out[i] = math.sin(phase)
    return out


# --- filters ---------------------------------------------------------------


def _biquad_coeffs(kind, f0, q, gain_db=0.0):
    w0 = TWO_PI * f0 / SR
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "hp":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "bp":  # constant 0 dB peak gain
        b = (alpha, 0.0, -alpha)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "shelf_hi":
        big_a = 10 ** (gain_db / 40)
        sa = 2 * math.sqrt(big_a) * alpha
        b = (
            big_a * ((big_a + 1) + (big_a - 1) * cw + sa),
            -2 * big_a * ((big_a - 1) + (big_a + 1) * cw),
            big_a * ((big_a + 1) + (big_a - 1) * cw - sa),
        )
        a = (
            (big_a + 1) - (big_a - 1) * cw + sa,
            2 * ((big_a - 1) - (big_a + 1) * cw),
            (big_a + 1) - (big_a - 1) * cw - sa,
        )
    else:
        raise ValueError(kind)
    return [c / a[0] for c in b], [a[1] / a[0], a[2] / a[0]]


def biquad(x, kind, f0, q=0.707, gain_db=0.0, circular=False):
    """RBJ biquad. With circular the filter sees the signal as endlessly
    repeated, so a filtered loop still joins its own start without a seam."""
    (b0, b1, b2), (a1, a2) = _biquad_coeffs(kind, f0, q, gain_db)
    src = x + x if circular else x
    out = zeros(len(src))
    x1 = x2 = y1 = y2 = 0.0
    for i, s in enumerate(src):
        y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, s, y1, y
        out[i] = y
    return out[len(x):] if circular else out


def lowpass1(x, fc, circular=False):
    """One-pole low-pass: gentle roll-off, never rings."""
    k = 1.0 - math.exp(-TWO_PI * fc / SR)
    src = x + x if circular else x
    out = zeros(len(src))
    y = 0.0
    for i, s in enumerate(src):
        y += k * (s - y)
        out[i] = y
    return out[len(x):] if circular else out


def highpass1(x, fc, circular=False):
    low = lowpass1(x, fc, circular)
    return [s - l for s, l in zip(x, low)]


# --- measuring and levels --------------------------------------------------


def peak(x):
    return max((abs(s) for s in x), default=0.0)


def db(v):
    return 20.0 * math.log10(v) if v > 1e-12 else -240.0


def loudness_max(x, window=0.4):
    """Highest loudness of any window, in LUFS-like units: an approximation of
    the K-weighting (high shelf near 1.7 kHz, low cut near 38 Hz) followed by a
    sliding mean square. Short sounds count their window's silence, as the ear
    does, so a tick measures quieter than a held note of the same peak."""
    w = biquad(biquad(x, "shelf_hi", 1681.97, 0.7072, 4.0), "hp", 38.135, 0.5003)
    n = max(1, samples(window))
    sq = [s * s for s in w] + [0.0] * n
    acc = sum(sq[:n])
    best = acc
    for i in range(n, len(sq)):
        acc += sq[i] - sq[i - n]
        if acc > best:
            best = acc
    ms = best / n
    return -0.691 + 10.0 * math.log10(ms) if ms > 1e-20 else -240.0


def level(x, target_lufs, ceiling_db):
    """Scale to the target loudness, but never let the peak pass the ceiling."""
    pk = peak(x)
    if pk == 0.0:
        return x
    gain = 10 ** ((target_lufs - loudness_max(x)) / 20.0)
    gain = min(gain, 10 ** (ceiling_db / 20.0) / pk)
    return scale(x, gain)


# --- files -----------------------------------------------------------------


def write_wav(path, channels, sr=SR):
    """16-bit PCM WAV from one list per channel (all the same length)."""
    n = len(channels[0])
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for i in range(n):
        for ch in channels:
            v = int(round(max(-1.0, min(1.0, ch[i])) * 32767.0))
            frames += pack(v)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))


# --- loops -----------------------------------------------------------------


def quiet_start(channels, window=None):
    """Index where a loop can start most quietly: the sample pair (i - 1, i)
    closest to silence in every channel. The search covers the whole loop, or
    only `window` samples either side of 0 where the timing must stay put."""
    n = len(channels[0])
    span = range(n) if window is None else range(-window, window + 1)
    best, best_i = None, 0
    for i in span:
        i %= n
        v = max(abs(c[i]) + abs(c[i - 1]) for c in channels)
        if best is None or v < best:
            best, best_i = v, i
    return best_i


def rotate(x, start):
    """The same loop, starting at sample `start`."""
    return x[start:] + x[:start]
