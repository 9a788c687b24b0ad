#!/usr/bin/env python3
"""Writes sprinkles.png, the demo's bitmap: a baked cookie surface with chocolate chips and
sugar sprinkles, 240 x 240. Plain Python (zlib) so it runs anywhere; the output is committed,
this is how it was made. Run: python3 make_sprinkles.py"""
import math
import os
import random
import struct
import zlib

W = H = 240
SS = 3  # samples per pixel side, for smooth edges

rng = random.Random(7)

DOUGH = (233, 184, 114)
CHIP = (110, 62, 42)
SPRINKLE_COLOURS = [(255, 111, 145), (110, 198, 255), (255, 228, 92), (168, 214, 114), (255, 250, 240)]


def capsule(cx, cy, length, radius, angle, colour):
    dx, dy = math.cos(angle), math.sin(angle)
    half = length / 2 - radius
    return ("capsule", cx, cy, dx, dy, half, radius, colour)


def disc(cx, cy, r, colour):
    return ("disc", cx, cy, r, colour)


shapes = []
for _ in range(14):
    shapes.append(disc(rng.uniform(10, 230), rng.uniform(10, 230), rng.uniform(6, 10), CHIP))
for _ in range(60):
    shapes.append(capsule(rng.uniform(8, 232), rng.uniform(8, 232), rng.uniform(14, 20), 3.2,
                          rng.uniform(0, math.pi), rng.choice(SPRINKLE_COLOURS)))


def inside(shape, x, y):
    if shape[0] == "disc":
        _, cx, cy, r, _c = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    _, cx, cy, dx, dy, half, radius, _c = shape
    t = max(-half, min(half, (x - cx) * dx + (y - cy) * dy))
    px, py = cx + dx * t, cy + dy * t
    return (x - px) ** 2 + (y - py) ** 2 <= radius * radius


def bbox(shape):
    if shape[0] == "disc":
        _, cx, cy, r, _c = shape
        return cx - r, cy - r, cx + r, cy + r
    _, cx, cy, dx, dy, half, radius, _c = shape
    ex, ey = abs(dx) * half + radius, abs(dy) * half + radius
    return cx - ex, cy - ey, cx + ex, cy + ey


def dough(x, y):
    # Baked unevenly: darker towards the lower right, with a soft mottle.
    shade = 1.0 - 0.12 * ((x + y) / (W + H)) + 0.05 * math.sin(x * 0.11) * math.cos(y * 0.13)
    return tuple(max(0, min(255, c * shade)) for c in DOUGH)


pixels = [[dough(x + 0.5, y + 0.5) for x in range(W)] for y in range(H)]
for s in shapes:
    x0, y0, x1, y1 = bbox(s)
    colour = s[-1]
    for py in range(max(0, int(y0)), min(H, int(y1) + 1)):
        for px in range(max(0, int(x0)), min(W, int(x1) + 1)):
            hits = sum(inside(s, px + (i + 0.5) / SS, py + (j + 0.5) / SS) for i in range(SS) for j in range(SS))
            if not hits:
                continue
            a = hits / (SS * SS)
            base = pixels[py][px]
            # A little highlight towards the upper left of each piece.
            lit = 1.08 if (px - (x0 + x1) / 2) + (py - (y0 + y1) / 2) < 0 else 0.94
            top = tuple(min(255, c * lit) for c in colour)
            pixels[py][px] = tuple(base[k] * (1 - a) + top[k] * a for k in range(3))

raw = b"".join(b"\x00" + bytes(int(round(c)) for p in row for c in (*p, 255)) for row in pixels)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sprinkles.png")
with open(out, "wb") as f:
    f.write(png)
print(out, len(png), "bytes")
