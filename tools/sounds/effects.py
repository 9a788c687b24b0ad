"""The game's effect sounds, each a function returning mono samples.

Every effect is built from a few physical ideas kept deliberately gentle for
small children: knocks and taps are sums of damped modes, pours are clouds of
tiny rising bubbles or sand grains, creaks are slow stick-slip pulse trains
through wooden resonances. The two looping effects are exactly periodic (every
frequency a whole multiple of 1/length, filters run circularly), so they join
their own start without a click.
"""

import math

from dsp import (
    SR,
    TWO_PI,
    Rng,
    add_into,
    apply_env,
    ar_env,
    biquad,
    fade_edges,
    lowpass1,
    mix,
    modes,
    noise,
    samples,
    scale,
    zeros,
)

# --- shared pieces ---------------------------------------------------------


def sweep_tone(freq_at, amp_at, dur):
    """Sine whose frequency and amplitude follow functions of time."""
    n = samples(dur)
    out = zeros(n)
    phase = 0.0
    for i in range(n):
        t = i / SR
        phase += TWO_PI * freq_at(t) / SR
        out[i] = amp_at(t) * math.sin(phase)
    return out


def burst(dur, rng, cutoff):
    """A short soft noise puff, used to excite knocks and taps."""
    n = max(2, samples(dur))
    x = noise(n, rng)
    for i in range(n):
        x[i] *= 0.5 - 0.5 * math.cos(TWO_PI * i / (n - 1))
    return lowpass1(lowpass1(x, cutoff), cutoff)


def struck(partials, dur, rng, exciter=0.002, cutoff=5000.0):
    """Modes rung by a short noise puff: the puff gives the contact texture."""
    body = modes(partials, dur)
    puff = burst(exciter, rng, cutoff)
    return mix(body, scale(puff, 0.4))


def bubble(f0, rise, tau, amp):
    """A liquid bubble: a sine whose pitch climbs as it dies away."""
    dur = tau * 4.5

    def freq(t):
        return f0 * (1.0 + (rise - 1.0) * min(1.0, t / dur))

    def env(t):
        return amp * min(1.0, t / 0.0015) * math.exp(-t / tau)

    return sweep_tone(freq, env, dur)


def creak(dur, rate0, rate1, resonances, rng):
    """Stick-slip: irregular clicks at a gliding rate through resonances."""
    n = samples(dur)
    pulses = zeros(n)
    t = 0.0
    while t < dur:
        frac = t / dur
        i = int(t * SR)
        if i < n:
            pulses[i] += rng.uniform(0.5, 1.0)
        rate = rate0 + (rate1 - rate0) * frac
        t += (1.0 / rate) * rng.uniform(0.85, 1.15)
    out = zeros(n)
    for f, q, g in resonances:
        add_into(out, biquad(pulses, "bp", f, q), 0, g)
    env = [math.sin(math.pi * i / n) ** 0.7 for i in range(n)]
    return apply_env(out, env)


def grains(dur, density, length, rng, seed_amp=1.0):
    """Dense short noise grains: sand, sugar, crumbs."""
    n = samples(dur)
    out = zeros(n)
    count = int(density * dur)
    for _ in range(count):
        start = int(rng.uniform(0, n))
        g_len = max(4, samples(rng.uniform(*length)))
        amp = seed_amp * rng.uniform(0.1, 1.0) ** 2
        for k in range(g_len):
            j = start + k
            if j >= n:
                break
            w = 0.5 - 0.5 * math.cos(TWO_PI * k / (g_len - 1))
            out[j] += amp * w * rng.noise()
    return out


def wobble(n, rng, rate, depth):
    """Slow random gain changes so long textures do not sound frozen."""
    raw = noise(n, rng)
    smooth = lowpass1(lowpass1(raw, rate), rate)
    pk = max(1e-9, max(abs(s) for s in smooth))
    return [1.0 + depth * s / pk for s in smooth]


def shape_pour(x, attack, release):
    env = ar_env(len(x), attack, release)
    return fade_edges(apply_env(x, env), 0.003, 0.02)


# --- one-shot effects ------------------------------------------------------


def click():
    """Soft bubbly pop for buttons and ingredient presses."""
    rng = Rng(11)
    dur = 0.13

    def freq(t):
        return 380.0 + 620.0 * math.exp(-t / 0.012)

    def env(t):
        return min(1.0, t / 0.0008) * math.exp(-t / 0.028)

    pop = sweep_tone(freq, env, dur)
    overtone = scale(sweep_tone(lambda t: 2.0 * freq(t), env, dur), 0.15)
    tick = biquad(burst(0.0015, rng, 9000.0), "bp", 3200.0, 1.5)
    return fade_edges(mix(pop, overtone, scale(tick, 0.5)), 0.0005, 0.03)


def press():
    """The shell's own buttons: a rounder, lower pop than the levels' click."""
    rng = Rng(13)
    dur = 0.16

    def freq(t):
        return 300.0 + 420.0 * math.exp(-t / 0.016)

    def env(t):
        return min(1.0, t / 0.001) * math.exp(-t / 0.035)

    pop = sweep_tone(freq, env, dur)
    tick = biquad(burst(0.0015, rng, 7000.0), "bp", 2400.0, 1.5)
    return fade_edges(mix(pop, scale(tick, 0.4)), 0.0005, 0.03)


def cupopen():
    """Cupboard door: a small wooden creak, then a soft knock as it swings."""
    rng = Rng(21)
    squeak = creak(0.22, 45.0, 115.0, [(620, 6, 1.0), (1250, 8, 0.6), (2100, 10, 0.3)], rng)
    knock = struck(
        [(190, 0.05, 1.0), (430, 0.035, 0.6), (980, 0.02, 0.35), (1750, 0.01, 0.2)],
        0.26,
        rng,
        exciter=0.003,
        cutoff=3000.0,
    )
    out = zeros(samples(0.5))
    add_into(out, squeak, 0, 2.5)
    add_into(out, knock, samples(0.22), 1.0)
    return fade_edges(out, 0.002, 0.04)


def milk():
    """Milk pouring into the bowl: a soft stream full of little bubbles."""
    rng = Rng(31)
    dur = 1.15
    n = samples(dur)
    stream = lowpass1(biquad(noise(n, rng), "bp", 900.0, 0.8), 2500.0)
    stream = [s * w for s, w in zip(stream, wobble(n, rng, 8.0, 0.4))]
    out = scale(stream, 0.5)
    t = 0.02
    while t < dur - 0.05:
        b = bubble(rng.uniform(500, 1300), rng.uniform(1.3, 1.7), rng.uniform(0.008, 0.02),
                   rng.uniform(0.25, 0.9))
        add_into(out, b, samples(t), 0.35)
        t += rng.uniform(0.008, 0.04)
    return shape_pour(out, 0.06, 0.3)


def oil_pouring():
    """Thick oil: a smooth low stream with slow, round glugs."""
    rng = Rng(41)
    dur = 1.15
    n = samples(dur)
    stream = lowpass1(lowpass1(noise(n, rng), 600.0), 900.0)
    stream = [s * w for s, w in zip(stream, wobble(n, rng, 5.0, 0.3))]
    out = scale(stream, 1.2)
    t = 0.04
    while t < dur - 0.1:
        g = bubble(rng.uniform(180, 380), rng.uniform(1.15, 1.35), rng.uniform(0.025, 0.045),
                   rng.uniform(0.6, 1.0))
        add_into(out, g, samples(t), 0.5)
        if rng.uniform() < 0.6:
            small = bubble(rng.uniform(600, 900), 1.4, 0.01, 0.3)
            add_into(out, small, samples(t + rng.uniform(0.02, 0.05)), 0.4)
        t += rng.uniform(0.07, 0.13)
    return shape_pour(out, 0.08, 0.3)


def powder2():
    """Flour or sugar pouring: a fine, soft sandy hiss with a muffled landing."""
    rng = Rng(51)
    dur = 1.15
    n = samples(dur)
    sand = grains(dur, 900.0, (0.0015, 0.004), rng)
    sand = biquad(biquad(sand, "bp", 3000.0, 0.7), "lp", 5000.0, 0.6)
    body = lowpass1(lowpass1(noise(n, rng), 700.0), 700.0)
    out = mix(sand, scale(body, 0.6))
    out = [s * w for s, w in zip(out, wobble(n, rng, 6.0, 0.35))]
    return shape_pour(out, 0.1, 0.35)


def eggt():
    """An egg tapped on the rim of the bowl: a small hollow tock."""
    rng = Rng(61)
    tap = struck(
        [(1350, 0.016, 1.0), (2450, 0.008, 0.45), (820, 0.03, 0.7), (3900, 0.003, 0.2),
         (300, 0.025, 0.35)],
        0.2,
        rng,
        exciter=0.0015,
    )
    ring = modes([(2150, 0.09, 0.06)], 0.2)
    return fade_edges(mix(tap, ring), 0.0005, 0.03)


def eggc():
    """The shell cracks open and the egg drops softly into the bowl."""
    rng = Rng(71)
    out = zeros(samples(0.55))
    t = 0.0
    amp = 1.0
    for _ in range(9):
        c = biquad(burst(rng.uniform(0.001, 0.0025), rng, 12000.0), "bp",
                   rng.uniform(2000, 4500), 2.0)
        add_into(out, c, samples(t), amp * 2.0)
        add_into(out, modes([(rng.uniform(1600, 2100), 0.006, 0.15 * amp)], 0.03), samples(t))
        t += rng.uniform(0.005, 0.014)
        amp *= 0.85

    def freq(u):
        return 170.0 + 250.0 * math.exp(-u / 0.02)

    def env(u):
        return min(1.0, u / 0.003) * math.exp(-u / 0.05)

    splop = mix(sweep_tone(freq, env, 0.25), scale(lowpass1(burst(0.03, rng, 600.0), 900.0), 0.8))
    add_into(out, splop, samples(0.13), 0.8)
    add_into(out, bubble(700, 1.5, 0.012, 0.3), samples(0.26), 1.0)
    return fade_edges(out, 0.0005, 0.05)


def object_put():
    """A bowl set down on the table: a soft thud with a light ceramic clink."""
    rng = Rng(81)
    thud = struck([(120, 0.05, 1.0), (250, 0.035, 0.7), (520, 0.02, 0.4)], 0.35, rng,
                  exciter=0.008, cutoff=800.0)
    clink = modes([(1850, 0.06, 0.18), (3050, 0.04, 0.1), (4700, 0.02, 0.05)], 0.3)
    out = zeros(samples(0.42))
    add_into(out, thud, 0)
    add_into(out, clink, samples(0.003))
    add_into(out, thud, samples(0.06), 0.25)
    add_into(out, clink, samples(0.062), 0.3)
    return fade_edges(out, 0.001, 0.05)


def oven_open():
    """Oven door opening: a short hinge squeak, warm air and a gentle clunk."""
    rng = Rng(91)
    n = samples(0.75)
    out = zeros(n)
    hinge = creak(0.3, 120.0, 220.0, [(900, 10, 1.0), (1800, 12, 0.5), (2700, 14, 0.25)], rng)
    add_into(out, hinge, 0, 1.2)
    air = biquad(biquad(noise(samples(0.5), rng), "lp", 600.0, 0.6), "bp", 300.0, 0.7)
    air_env = [math.sin(math.pi * i / len(air)) ** 2 for i in range(len(air))]
    add_into(out, apply_env(air, air_env), samples(0.05), 2.5)
    clunk = struck([(150, 0.06, 0.8), (340, 0.05, 0.5), (820, 0.05, 0.25), (1560, 0.08, 0.12)],
                   0.4, rng, exciter=0.004, cutoff=2000.0)
    add_into(out, clunk, samples(0.32), 0.9)
    return fade_edges(out, 0.002, 0.06)


def oven_close():
    """Oven door closing: a quick swoosh, a round clunk and the latch."""
    rng = Rng(101)
    out = zeros(samples(0.6))
    sw = biquad(noise(samples(0.13), rng), "bp", 700.0, 0.7)
    sw_env = [(i / len(sw)) ** 2 for i in range(len(sw))]
    add_into(out, apply_env(sw, sw_env), 0, 0.6)
    clunk = struck(
        [(110, 0.07, 1.0), (260, 0.06, 0.6), (640, 0.05, 0.35), (1320, 0.09, 0.15),
         (2450, 0.05, 0.07)],
        0.45,
        rng,
        exciter=0.006,
        cutoff=1500.0,
    )
    add_into(out, clunk, samples(0.12))
    latch = modes([(3100, 0.004, 0.2), (1900, 0.006, 0.2)], 0.04)
    add_into(out, latch, samples(0.165))
    return fade_edges(out, 0.002, 0.06)


def eatsound():
    """A crunchy bite: three quick crunches getting smaller."""
    rng = Rng(111)
    out = zeros(samples(0.42))
    for start, size, length in ((0.0, 1.0, 0.09), (0.14, 0.7, 0.08), (0.27, 0.5, 0.065)):
        c = grains(length, 1500.0, (0.0005, 0.002), rng)
        c = biquad(c, "bp", 1500.0, 0.6)
        pk = max(1e-9, max(abs(v) for v in c))
        c = [math.tanh(2.5 * v / pk) for v in c]  # crumbs, not spikes
        c = biquad(c, "lp", 4500.0, 0.6)
        env = [math.exp(-i / samples(length * 0.45)) for i in range(len(c))]
        jaw = modes([(140, 0.03, 0.5), (310, 0.02, 0.2)], 0.1)
        add_into(out, apply_env(c, env), samples(start), size)
        add_into(out, jaw, samples(start), size * 0.5)
    return fade_edges(out, 0.0005, 0.04)


def _chime(freq, dur, amp):
    """A soft glockenspiel note: a bell's inharmonic partials, quickly rung."""
    partials = [(freq, 0.35, amp), (freq * 2.76, 0.12, amp * 0.25), (freq * 5.4, 0.05, amp * 0.08)]
    return modes(partials, dur, attack=0.002)


def _arpeggio(notes, step, tail, rng):
    """Chimes one after another, with a few quiet sparkle ticks above them."""
    dur = step * len(notes) + tail
    out = zeros(samples(dur))
    for k, (freq, amp) in enumerate(notes):
        add_into(out, _chime(freq, tail + step, amp), samples(k * step))
    for k in range(2 * len(notes)):
        tick = biquad(burst(0.002, rng, 12000.0), "bp", 5200.0 + 600.0 * (k % 3), 4.0)
        add_into(out, tick, samples(k * step / 2 + 0.01), 0.25)
    return fade_edges(out, 0.0005, 0.08)


def cheer():
    """A level done: three rising chimes, C E G, with a sparkle."""
    return _arpeggio([(523.25, 1.0), (659.25, 0.9), (783.99, 0.9)], 0.09, 0.45, Rng(131))


def cheer_big():
    """A recipe done: a longer run up to the high C, the last note held."""
    notes = [(523.25, 1.0), (659.25, 0.9), (783.99, 0.9), (1046.5, 0.85)]
    notes += [(783.99, 0.6), (1046.5, 0.9)]
    return _arpeggio(notes, 0.11, 0.6, Rng(137))


# --- looping effects -------------------------------------------------------

LOOP_SECONDS = 2.0  # every periodic part below repeats a whole number of times in this


def _periodic_tone(n, freq, amp, vib_rate=0.0, vib_depth=0.0):
    """Sine with optional vibrato that repeats exactly every n samples
    (freq and vib_rate must be whole multiples of 1 / LOOP_SECONDS)."""
    out = zeros(n)
    beta = vib_depth / vib_rate if vib_rate else 0.0
    for i in range(n):
        t = i / SR
        ph = TWO_PI * freq * t
        if beta:
            ph -= beta * math.cos(TWO_PI * vib_rate * t) * (freq / 220.0)
        out[i] = amp * math.sin(ph)
    return out


def mixer():
    """Hand mixer: a friendly motor whir with the swish of the beaters."""
    rng = Rng(121)
    n = samples(LOOP_SECONDS)
    motor = zeros(n)
    for k in range(1, 11):
        add_into(motor, _periodic_tone(n, 220.0 * k, 1.0 / k ** 1.5, 3.0, 2.5), 0)
    add_into(motor, _periodic_tone(n, 440.5, 0.35), 0)  # slow beat: the whir
    motor = lowpass1(motor, 2500.0, circular=True)
    swish = biquad(noise(n, rng), "bp", 1200.0, 0.9, circular=True)
    for i in range(n):
        t = i / SR
        swish[i] *= 0.55 + 0.45 * math.sin(TWO_PI * 12.0 * t) ** 2
    out = mix(scale(motor, 0.6), scale(swish, 0.5))
    for i in range(n):
        out[i] *= 1.0 + 0.08 * math.sin(TWO_PI * 0.5 * i / SR)
    return out


def ovanrun():
    """Oven at work: a warm hum, a soft fan and a kitchen timer's tick-tock."""
    rng = Rng(131)
    n = samples(LOOP_SECONDS)
    hum = mix(_periodic_tone(n, 100.0, 0.4), _periodic_tone(n, 200.0, 0.35),
              _periodic_tone(n, 300.0, 0.15), _periodic_tone(n, 400.0, 0.1))
    fan = lowpass1(noise(n, rng), 700.0, circular=True)
    fan = biquad(fan, "bp", 350.0, 1.0, circular=True)
    for i in range(n):
        fan[i] *= 1.0 + 0.25 * math.sin(TWO_PI * 0.5 * i / SR)
    out = mix(scale(hum, 0.5), scale(fan, 3.0))
    tick = modes([(2500, 0.004, 1.0), (1700, 0.006, 0.6), (4100, 0.002, 0.3)], 0.05)
    tock = modes([(2000, 0.004, 1.0), (1360, 0.006, 0.6), (3280, 0.002, 0.3)], 0.05)
    for k in range(4):
        add_into(out, tick if k % 2 == 0 else tock, samples(0.25 + 0.5 * k), 0.6, wrap=True)
    return out


# name -> (builder, loops, target loudness, peak ceiling in dBFS)
EFFECTS = {
    "click": (click, False, -19.0, -2.0),
    "cupopen": (cupopen, False, -19.0, -2.0),
    "Milk": (milk, False, -20.0, -2.0),
    "powder2": (powder2, False, -21.0, -2.0),
    "eggt": (eggt, False, -20.0, -2.0),
    "eggc": (eggc, False, -19.0, -2.0),
    "objectPut": (object_put, False, -19.0, -2.0),
    "oilPouring": (oil_pouring, False, -20.0, -2.0),
    "OvenOpen": (oven_open, False, -20.5, -2.0),
    "OvenClose": (oven_close, False, -20.5, -2.0),
    "eatsound": (eatsound, False, -18.0, -2.0),
    "press": (press, False, -22.0, -2.0),
    "cheer": (cheer, False, -22.0, -2.0),
    "cheerBig": (cheer_big, False, -22.0, -2.0),
    "mixer": (mixer, True, -22.0, -2.0),
    "ovanrun": (ovanrun, True, -23.0, -2.0),
}
