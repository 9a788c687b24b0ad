#!/usr/bin/env python3
"""Writes flags.art: the language picker's flags, one frame per language's icon label, plus
"gg" for a language without a flag of its own. Each flag is 30 x 20 units from its top-left
corner, simplified so that it stays recognisable at picker size. Edit this file, not the
.art it writes: python3 make_flags.py > flags.art"""
import math

W, H = 30, 20
RED, WHITE, BLUE = "#D52B1E", "#FFFFFF", "#0039A6"


def rect(x, y, w, h, fill):
    return f'{{rect: [{x:g}, {y:g}, {w:g}, {h:g}], fill: "{fill}"}}'


def poly(points, fill):
    flat = ", ".join(f"{v:.2f}".rstrip("0").rstrip(".") for p in points for v in p)
    return f'{{polygon: [{flat}], fill: "{fill}"}}'


def circle(cx, cy, r, fill):
    return f'{{circle: [{cx:g}, {cy:g}, {r:g}], fill: "{fill}"}}'


def star(cx, cy, r, fill, rot=-90, points=5):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * 0.42
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill)


def hstripes(*colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, []
    for c, w in zip(colours, weights):
        h = H * w / total
        out.append(rect(0, round(y, 2), W, round(h + 0.3, 2), c))
        y += h
    return out


def vstripes(*colours):
    w = W / len(colours)
    return [rect(round(i * w, 2), 0, round(w + 0.3, 2), H, c) for i, c in enumerate(colours)]


def nordic(bg, cross, inner=None):
    out = [rect(0, 0, W, H, bg), rect(8, 0, 5, H, cross), rect(0, 7.5, W, 5, cross)]
    if inner:
        out += [rect(9.25, 0, 2.5, H, inner), rect(0, 8.75, W, 2.5, inner)]
    return out


def band(x0, y0, x1, y1, width, fill):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return poly([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], fill)


def usa():
    out = [rect(0, 0, W, H, WHITE)]
    sh = H / 13
    for i in range(0, 13, 2):
        out.append(rect(0, round(i * sh, 2), W, round(sh + 0.05, 2), "#B22234"))
    out.append(rect(0, 0, 12, round(7 * sh, 2), "#3C3B6E"))
    for r in range(4):
        for c in range(5):
            out.append(circle(1.3 + c * 2.35 + (r % 2) * 0.9, 1.3 + r * 2.5, 0.5, WHITE))
    return out


def uk():
    blue, red = "#012169", "#C8102E"
    return [rect(0, 0, W, H, blue),
            band(0, 0, W, H, 4, WHITE), band(0, H, W, 0, 4, WHITE),
            band(0, 0, W, H, 1.4, red), band(0, H, W, 0, 1.4, red),
            rect(12, 0, 6, H, WHITE), rect(0, 7, W, 6, WHITE),
            rect(13.3, 0, 3.4, H, red), rect(0, 8.3, W, 3.4, red)]


def korea():
    out = [rect(0, 0, W, H, WHITE), circle(15, 10, 5, "#CD2E3A"),
           f'{{path: "M 10 10 A 0 0 0 0 0 10 10", fill: "#0047A0"}}']
    out.pop()
    # The lower blue half of the circle with its S-shaped line: a half disc and two small discs.
    out.append('{path: "M 10 10 C 10 16.7 20 16.7 20 10 Z", fill: "#0047A0"}')
    out.append(circle(12.5, 10, 2.5, "#CD2E3A"))
    out.append(circle(17.5, 10, 2.5, "#0047A0"))
    for (x, y, a) in ((5, 4.5, 33.7), (25, 15.5, 33.7), (25, 4.5, -33.7), (5, 15.5, -33.7)):
        for k in (-1.1, 0, 1.1):
            ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
            cx, cy = x + k * ca, y + k * sa
            out.append(band(cx - 1.7 * sa, cy + 1.7 * ca, cx + 1.7 * sa, cy - 1.7 * ca, 0.7, "#000000"))
    return out


def crescent(cx, cy, r, fg, bg, shift):
    return [circle(cx, cy, r, fg), circle(cx + shift, cy, r * 0.8, bg)]


FLAGS = {
    "en_us": usa(),
    "en_uk": uk(),
    "ru": hstripes(WHITE, "#0039A6", "#D52B1E"),
    "fr": vstripes("#002395", WHITE, "#ED2939"),
    "es_ar": hstripes("#74ACDF", WHITE, "#74ACDF") + [circle(15, 10, 2.4, "#F6B40E")],
    "es_mx": vstripes("#006847", WHITE, "#CE1126") + [circle(15, 10, 2.6, "#8C5A2B"), circle(15, 11.2, 1.2, "#5E8C31")],
    "br": [rect(0, 0, W, H, "#009C3B"), poly([(15, 2), (28, 10), (15, 18), (2, 10)], "#FFDF00"),
           circle(15, 10, 4.6, "#002776"), band(10.6, 9, 19.4, 11.2, 1, WHITE)],
    "pt": [rect(0, 0, W, H, "#DA291C"), rect(0, 0, 12, H, "#046A38"), circle(12, 10, 4.2, "#FFE900"),
           f'{{roundRect: [9.6, 7, 4.8, 6, 1.6], fill: "{WHITE}", stroke: {{width: 1, color: "#DA291C"}}}}'],
    "nl": hstripes("#AE1C28", WHITE, "#21468B"),
    "zh": [rect(0, 0, W, H, "#DE2910"), star(5, 5, 3, "#FFDE00"),
           star(10, 2, 1, "#FFDE00", rot=-60), star(12, 4, 1, "#FFDE00", rot=-80),
           star(12, 7, 1, "#FFDE00", rot=-100), star(10, 9, 1, "#FFDE00", rot=-120)],
    "de": hstripes("#000000", "#DD0000", "#FFCE00"),
    "es": hstripes("#AA151B", "#F1BF00", "#AA151B", weights=[1, 2, 1]) +
          [f'{{roundRect: [7, 7.5, 3.6, 5, 1], fill: "#AA151B", stroke: {{width: 0.6, color: "#F1BF00"}}}}'],
    "it": vstripes("#009246", WHITE, "#CE2B37"),
    "ja": [rect(0, 0, W, H, WHITE), circle(15, 10, 6, "#BC002D")],
    "pl": hstripes(WHITE, "#DC143C"),
    "sv": nordic("#006AA7", "#FECC00"),
    "tr": [rect(0, 0, W, H, "#E30A17")] + crescent(11, 10, 5, WHITE, "#E30A17", 1.3) +
          [star(17.5, 10, 2.2, WHITE, rot=180)],
    "ko": korea(),
    # Arabic: the flag most often shown for the language, green with the white script line
    # and the sword beneath it.
    "ar": [rect(0, 0, W, H, "#006C35"),
           '{path: "M 7 9 C 9 5 11 11 13 7 C 15 4 17 10 19 6 C 20 5 22 8 23 6", stroke: {width: 1.4, color: "#FFFFFF"}}',
           band(8, 13.5, 22, 13.5, 1.2, WHITE), rect(7, 12.5, 1.2, 2.2, WHITE)],
    "ms": [rect(0, 0, W, H, WHITE)] +
          [rect(0, round(i * H / 14, 2), W, round(H / 14 + 0.05, 2), "#CC0001") for i in range(0, 14, 2)] +
          [rect(0, 0, 15, round(8 * H / 14, 2), "#010066")] +
          crescent(5.2, 5.7, 3.6, "#FFCC00", "#010066", 1.2) + [star(10.6, 5.7, 2.4, "#FFCC00", points=7)],
    "th": hstripes("#A51931", WHITE, "#2D2A4A", WHITE, "#A51931", weights=[1, 1, 2, 1, 1]),
    "da": nordic("#C8102E", WHITE),
    "fi": nordic(WHITE, "#002F6C"),
    "hu": hstripes("#CE2939", WHITE, "#477050"),
    "nb": nordic("#BA0C2F", WHITE, "#00205B"),
    "hi": hstripes("#FF9933", WHITE, "#138808") +
          ['{circle: [15, 10, 2.6], stroke: {width: 0.8, color: "#000080"}}', circle(15, 10, 0.7, "#000080")],
    "cs": hstripes(WHITE, "#D7141A") + [poly([(0, 0), (15, 10), (0, 20)], "#11457E")],
    "gg": [rect(0, 0, W, H, "#E8E2DC"),
           '{path: "M 11.5 7 C 11.5 3.5 18.5 3.5 18.5 7 C 18.5 9.5 15 9.5 15 12.5", stroke: {width: 2.4, color: "#8A7A6E"}}',
           circle(15, 16, 1.4, "#8A7A6E")],
}

OUTLINE = '{rect: [0, 0, 30, 20], stroke: {width: 1, color: "#5A3A2E80"}}'

print("// Written by make_flags.py: the language picker's flags (30 x 20, origin top left).")
print("{")
labels = list(FLAGS)
print("  LocFlag: {kind: \"animated\", frames: %d, stops: [%s]," % (len(labels), ", ".join(str(i + 1) for i in range(len(labels)))))
print("    labels: {%s}," % ", ".join(f"{l}: {i + 1}" for i, l in enumerate(labels)))
print("    layers: [{keys: [")
for i, l in enumerate(labels):
    print(f'      {{at: {i + 1}, symbol: "LocFlag_{l}"}},')
print("    ]}],")
print("  },")
for l, shapes in FLAGS.items():
    print(f"  LocFlag_{l}: {{kind: \"shape\", draw: [")
    for s in shapes + [OUTLINE]:
        print(f"    {s},")
    print("  ]},")
print("}")
