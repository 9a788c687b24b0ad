"""The serving levels (Cremolo level 8, Glazo level 6): the finished dessert on its plate, the
panels of decorations, the done button, the eating hint and the end screen. Writes serving.art
(pieces both levels share), cremolo8.art and glazo6.art; make_levels.py runs it.

`plate` shows the dish of category C on its frame C; its child `s` shows option O of that
category on its frame O + 1 (frame 1: no decoration). The dessert is the one decorated in the
level before, from its art (Cremolo.L7.Spread2, Glazo.L5.Spread2)."""
import math
import os

import pictures as pic
from artgen import COCOA, SHADOW, ArtFile, Layer, Pen, lin, rad

HERE = os.path.dirname(os.path.abspath(__file__))

DISHES = [  # rim, inner, pattern
    ("#FFB3C8", "#FFF4F7", "#FF8FB0"),
    ("#A8E6CF", "#F2FFF8", "#6CC9A0"),
    ("#CDB4F0", "#F8F2FF", "#A98AE0"),
    ("#FFE28A", "#FFFBEA", "#F2BE3C"),
]
DESSERT_DY = 96  # the dessert's art stands this much lower, so that its middle is the plate's origin


def shape(art, name, fn, *args, comment=None, **kw):
    P = Pen(1.0)
    fn(P, *args, **kw)
    art.shape(name, P.items, comment)
    return name


def star_points(cx, cy, r, inner=0.46, n=5, turn=0.0):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + turn + i * math.pi / n
        pts += [round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)]
    return pts


# ---- Dishes (origin: the dessert's middle) ----

def dish(P, rim, inner, pattern):
    P.ell(6, 92, 250, 44, SHADOW)
    P.ell(0, 78, 240, 48, lin(0, 30, 0, 126, (0, "#FFFFFF"), (1, rim)), "o")
    P.ell(0, 72, 196, 34, inner, ("s", 3, rim))
    for i in range(12):
        a = i * math.pi / 6
        P.circ(round(218 * math.cos(a), 1), round(78 + 40 * math.sin(a), 1), 6, pattern)


# ---- Decorations (on the dessert, whose top is at y -82) ----

def cherry(P, x, y, k=1.0):
    P.path(f"M {x} {y - 10 * k} C {x + 4 * k} {y - 26 * k} {x + 12 * k} {y - 34 * k} {x + 20 * k} {y - 38 * k}",
           None, ("s", 4, "#6E8E3A"))
    P.circ(x, y, 14 * k, rad(x - 5 * k, y - 5 * k, 18 * k, (0, "#FF7A8A"), (1, "#C8102E")), ("s", 3.5, COCOA))
    P.ell(x - 5 * k, y - 5 * k, 4 * k, 3 * k, "#FFFFFFB0")


def blueberry(P, x, y, k=1.0):
    P.circ(x, y, 11 * k, rad(x - 4 * k, y - 4 * k, 14 * k, (0, "#8FA8F0"), (1, "#3A4FA8")), ("s", 3, COCOA))
    P.path(f"M {x - 3 * k} {y - 8 * k} L {x} {y - 4 * k} L {x + 3 * k} {y - 8 * k}", None, ("s", 2, "#2A3A80"))


def kiwi(P, x, y, k=1.0):
    P.ell(x, y, 24 * k, 12 * k, "#9CCB4A", ("s", 3.5, COCOA))
    P.ell(x, y, 18 * k, 8 * k, "#C8E878")
    for i in range(8):
        a = i * math.pi / 4
        P.circ(round(x + 11 * k * math.cos(a), 1), round(y + 5 * k * math.sin(a), 1), 1.6 * k, COCOA)
    P.ell(x, y, 5 * k, 2.5 * k, "#F4FAE0")


def candy_heart(P, x, y, fill, k=1.0):
    pic.heart(P, x, y, k * 1.2, fill)


def star_candy(P, x, y, fill, k=1.0):
    P.poly(star_points(x, y, 16 * k), fill, ("s", 3, COCOA))
    P.circ(x - 3 * k, y - 3 * k, 3 * k, "#FFFFFFB0")


def button_candy(P, x, y, fill, k=1.0):
    P.ell(x, y, 13 * k, 9 * k, fill, ("s", 3, COCOA))
    P.ell(x - 3 * k, y - 3 * k, 5 * k, 2.5 * k, "#FFFFFFA0")


def lollipop(P, x, y, k=1.0):
    P.rect(x - 3 * k, y, 6 * k, 54 * k, 3 * k, "#FFFFFF", ("s", 2.5, COCOA))
    P.circ(x, y, 26 * k, "#FFF4F7", ("s", 3.5, COCOA))
    P.path(f"M {x} {y} C {x + 14 * k} {y - 4 * k} {x + 14 * k} {y + 16 * k} {x} {y + 16 * k} "
           f"C {x - 20 * k} {y + 16 * k} {x - 22 * k} {y - 14 * k} {x} {y - 20 * k}", None, ("s", 6 * k, "#FF6F91"))


def candle(P, x, y, fill, k=1.0):
    P.rect(x - 7 * k, y - 46 * k, 14 * k, 46 * k, 4 * k, fill, ("s", 3, COCOA))
    for j in range(3):
        P.line([x - 7 * k, y - (12 + 14 * j) * k, x + 7 * k, y - (18 + 14 * j) * k], ("s", 3, "#FFFFFF"))
    P.line([x, y - 46 * k, x, y - 52 * k], ("s", 2.5, COCOA))
    pic.drop(P, x, y - 74 * k, 22 * k, rad(x, y - 60 * k, 14 * k, (0, "#FFF6B0"), (1, "#FF9A3C")), ("s", 2.5, "#E8782A"))


def flag(P, x, y, k=1.0):
    P.line([x, y, x, y - 70 * k], ("s", 4, COCOA))
    P.path(f"M {x} {y - 70 * k} L {x + 44 * k} {y - 58 * k} L {x} {y - 44 * k} Z", "#6EC6FF", ("s", 3, COCOA))
    P.circ(x + 14 * k, y - 57 * k, 5 * k, "#FFFFFF")


def sparkler(P, x, y, k=1.0):
    P.line([x, y, x + 10 * k, y - 60 * k], ("s", 4, "#8E8E8E"))
    for i in range(8):
        a = i * math.pi / 4
        P.line([x + 10 * k, y - 60 * k, round(x + 10 * k + 20 * k * math.cos(a), 1),
                round(y - 60 * k + 20 * k * math.sin(a), 1)], ("s", 3, "#FFD23C"))
    pic.sparkle(P, x + 10 * k, y - 60 * k, 12 * k)


def rosette(P, x, y, fill, edge, k=1.0):
    P.circ(x, y, 17 * k, fill, ("s", 3, edge))
    P.path(f"M {x - 10 * k} {y + 2 * k} C {x - 8 * k} {y - 12 * k} {x + 10 * k} {y - 12 * k} {x + 8 * k} {y}",
           None, ("s", 3, edge))
    P.circ(x, y - 4 * k, 4 * k, edge)


def curl(P, x, y, k=1.0):
    P.rect(x - 7 * k, y - 24 * k, 14 * k, 40 * k, 7 * k, lin(x - 7 * k, 0, x + 7 * k, 0, (0, "#A8683F"), (1, "#5A3A2E")),
           ("s", 3, COCOA))
    P.path(f"M {x - 7 * k} {y - 14 * k} L {x + 7 * k} {y - 6 * k} M {x - 7 * k} {y} L {x + 7 * k} {y + 8 * k}",
           None, ("s", 2, "#C48A5E"))


def mint(P, x, y, turn, k=1.0):
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))

    def at(u, v):
        return round(x + (u * c - v * s) * k, 1), round(y + (u * s + v * c) * k, 1)

    a, b, m1, m2 = at(0, 0), at(40, 0), at(20, -16), at(20, 16)
    P.path(f"M {a[0]} {a[1]} Q {m1[0]} {m1[1]} {b[0]} {b[1]} Q {m2[0]} {m2[1]} {a[0]} {a[1]} Z", "#7CCB6A",
           ("s", 3, COCOA))
    P.line([a[0], a[1], b[0], b[1]], ("s", 2, "#4E9A3E"))


def wafer(P, x, y, turn, k=1.0):
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    x1, y1 = round(x + 70 * k * s, 1), round(y - 70 * k * c, 1)
    P.line([x, y, x1, y1], ("s", 16 * k, COCOA))
    P.line([x, y, x1, y1], ("s", 10 * k, "#F2C27C"))
    P.line([x, y, x1, y1], ("s", 3 * k, "#D9A05A"))


TOP = -70  # where decorations sit on the dessert


def decor(P, c, o, icon=False):
    """Category c (1-4), option o (1-4); icon: drawn small for a panel button."""
    k = 1.0
    spots3 = [(-60, TOP + 14), (0, TOP - 4), (60, TOP + 14)]
    spots5 = [(-90, TOP + 34), (-46, TOP + 10), (0, TOP), (46, TOP + 10), (90, TOP + 34)]
    if icon:
        spots3 = [(-22, 8), (0, -4), (22, 8)]
        spots5 = [(-24, 14), (-12, 0), (0, -8), (12, 0), (24, 14)]
        k = 0.55
    if c == 1:
        if o == 1:
            for x, y in spots3:
                pic.strawberry(P, x, y, 1.5 * k)
        elif o == 2:
            for x, y in spots3:
                cherry(P, x, y, k * 1.2)
        elif o == 3:
            for x, y in spots5:
                blueberry(P, x, y, k * 1.2)
        else:
            for x, y in spots3:
                kiwi(P, x, y, k * 1.1)
    elif c == 2:
        cols = ["#FF6F91", "#6EC6FF", "#FFD23C", "#86BE52", "#B98AE8"]
        if o == 1:
            for i, (x, y) in enumerate(spots5):
                candy_heart(P, x, y, cols[i % 5], k)
        elif o == 2:
            for i, (x, y) in enumerate(spots5):
                star_candy(P, x, y, cols[(i + 2) % 5], k)
        elif o == 3:
            for i, (x, y) in enumerate(spots5):
                button_candy(P, x, y, cols[(i + 1) % 5], k * 1.2)
        else:
            lollipop(P, 0, (TOP - 30) if not icon else -14, k * (1 if not icon else 0.8))
    elif c == 3:
        if o == 1:
            candle(P, 0, (TOP + 6) if not icon else 26, "#FF8FB0", k * (1 if not icon else 0.8))
        elif o == 2:
            for i, (x, y) in enumerate(spots3):
                candle(P, x, y + (6 if not icon else 22), ["#6EC6FF", "#FFD23C", "#86BE52"][i], k * (1 if not icon else 0.7))
        elif o == 3:
            flag(P, 0 if not icon else -8, (TOP + 8) if not icon else 30, k * (1 if not icon else 0.8))
        else:
            sparkler(P, 0 if not icon else -8, (TOP + 8) if not icon else 34, k * (1 if not icon else 0.8))
    else:
        if o == 1:
            for x, y in spots5:
                rosette(P, x, y, "#FFFFFF", "#E6DCCB", k)
        elif o == 2:
            for x, y in spots3:
                curl(P, x, y - 6, k)
        elif o == 3:
            for i, (x, y) in enumerate(spots3):
                mint(P, x - 20 * k, y, (-20, 10, 40)[i], k)
        else:
            for i, (x, y) in enumerate(spots3):
                wafer(P, x, y + 10 * k, (-20, 0, 20)[i], k)


# ---- Buttons ----

def round_button(P, edge, r=52):
    P.circ(4, 6, r, SHADOW)
    P.circ(0, 0, r, lin(0, -r, 0, r, (0, "#FFFFFF"), (1, "#FFF0D4")), "o")
    P.circ(0, 0, r - 8, None, ("s", 5, edge))


def check(P):
    P.circ(4, 6, 62, SHADOW)
    P.circ(0, 0, 62, rad(-16, -20, 80, (0, "#B8F08A"), (1, "#5DB83A")), "o")
    P.path("M -28 2 L -8 22 L 30 -20", None, ("s", 18, COCOA))
    P.path("M -28 2 L -8 22 L 30 -20", None, ("s", 10, "#FFFFFF"))


def replay(P):
    for i in range(8):
        a = i * math.pi / 4
        P.poly(star_points(round(100 * math.cos(a), 1), round(100 * math.sin(a), 1), 14), "#FFD23C", ("s", 3, COCOA))
    P.circ(5, 8, 84, SHADOW)
    P.circ(0, 0, 84, rad(-20, -26, 110, (0, "#FFF6B0"), (1, "#FFC23C")), "o")
    P.circ(0, 0, 70, None, ("s", 6, "#FFFFFF90"))
    arc = []
    for i in range(23):
        a = math.radians(-40 - i * 12)
        arc += [round(40 * math.cos(a), 1), round(40 * math.sin(a), 1)]
    P.line(arc, ("s", 20, COCOA))
    P.line(arc, ("s", 11, "#FFFFFF"))
    P.poly([14, -46, 50, -36, 30, -8], "#FFFFFF", ("s", 4, COCOA))


def more_games(P):
    P.rect(-64, -64, 136, 136, 34, SHADOW)
    P.rect(-68, -68, 136, 136, 34, lin(0, -68, 0, 68, (0, "#B8E4FF"), (1, "#6EC6FF")), "o")
    for i, (x, y) in enumerate(((-26, -26), (26, -26), (-26, 26), (26, 26))):
        P.rect(x - 20, y - 20, 40, 40, 12, ["#FF8FB0", "#FFD23C", "#86BE52", "#B98AE8"][i], ("s", 3.5, COCOA))
        P.circ(x - 6, y - 6, 5, "#FFFFFFB0")


def banner_slot(P):
    # A stand-in for the cross-promotion banner: the frame where it will show.
    P.rect(6, 8, 300, 250, 28, SHADOW)
    P.rect(0, 0, 300, 250, 28, "#FFFFFFE0", ("o", COCOA))
    for i in range(14):
        x = 24 + i * 19
        P.line([x, 14, x + 10, 14], ("s", 4, "#B8E4FF"))
        P.line([x, 236, x + 10, 236], ("s", 4, "#B8E4FF"))
    P.rect(96, 76, 108, 80, 24, "#6EC6FF", "o")
    P.rect(112, 104, 32, 10, 5, "#FFFFFF")
    P.rect(123, 93, 10, 32, 5, "#FFFFFF")
    P.circ(168, 104, 8, "#FFD23C", ("s", 2.5, COCOA))
    P.circ(184, 122, 8, "#FF8FB0", ("s", 2.5, COCOA))
    for x, y in ((62, 186), (150, 196), (238, 186)):
        pic.sparkle(P, x, y, 14)


def hint_ring(P):
    P.circ(0, 0, 44, None, ("s", 8, "#FFFFFFC0"))
    P.circ(0, 0, 44, None, ("s", 4, "#FF8FB0"))


def napkin(P, kind):
    edge = "#FF8FB0" if kind == "cremolo" else "#E8A050"
    P.rect(-66, -70, 132, 150, 14, "#FFFFFF", "o")
    for x in range(-52, 60, 24):
        P.line([x, -62, x, 72], ("s", 6, edge + "70"))
    P.path("M -26 -56 L -26 -20 M -34 -56 L -34 -24 Q -26 -10 -18 -24 L -18 -56 M -26 -16 L -26 66",
           None, ("s", 6, "#A9B6C0"))
    P.ell(26, -36, 12, 20, "#DDE5EA", ("s", 3, COCOA))
    P.line([26, -16, 26, 66], ("s", 7, "#A9B6C0"))


def tablecloth(P, kind):
    a, b = ("#FFD1DE", "#FFB3C8") if kind == "cremolo" else ("#F8DDBA", "#EFC48E")
    P.rect(0, 520, 1280, 248, None, "#FFFFFF")
    for x in range(0, 1280, 64):
        P.rect(x, 520, 32, 248, None, a + "A0")
    for y in range(536, 768, 64):
        P.rect(0, y, 1280, 32, None, a + "A0")
    P.rect(0, 514, 1280, 12, None, b)
    P.path("M 0 526 " + " ".join(f"Q {x + 16} 540 {x + 32} 526" for x in range(0, 1280, 32)), None, ("s", 4, b))


def confetti(P, seed):
    cols = ["#FF6F91", "#6EC6FF", "#FFD23C", "#86BE52", "#B98AE8", "#FF9A3C"]
    for i in range(36):
        x = (i * 211 + seed * 97) % 1240 + 20
        y = (i * 137 + seed * 53) % 300
        c = cols[i % len(cols)]
        if i % 3 == 0:
            P.circ(x, y, 7, c, ("s", 2, COCOA))
        elif i % 3 == 1:
            P.rect(x - 4, y - 9, 8, 18, 3, c, ("s", 2, COCOA))
        else:
            P.poly(star_points(x, y, 10), c, ("s", 2, COCOA))


def rosette_medal(P, kind):
    ribbon = "#FF8FB0" if kind == "cremolo" else "#E8A050"
    P.path("M -40 20 L -70 120 L -40 104 L -20 130 L 0 40 Z", ribbon, "o")
    P.path("M 40 20 L 70 120 L 40 104 L 20 130 L 0 40 Z", ribbon, "o")
    pts = star_points(0, 0, 84, 0.82, 12)
    P.poly(pts, rad(0, 0, 90, (0, "#FFF6B0"), (1, "#FFC23C")), "o")
    P.circ(0, 0, 56, "#FFFFFF", "o")
    P.poly(star_points(0, 0, 40), rad(-8, -10, 44, (0, "#FFF6B0"), (1, "#FFD23C")), ("s", 4, COCOA))
    P.circ(-12, -4, 4, COCOA)
    P.circ(12, -4, 4, COCOA)
    P.path("M -10 10 Q 0 18 10 10", None, ("s", 3.5, COCOA))


def build_shared(art):
    art.sprite("Serve.Mc", [], comment="`mc`: the plate's container for eating, at the level's origin.")
    for i, (rim, inner, pattern) in enumerate(DISHES, start=1):
        shape(art, f"Serve.Dish{i}", dish, rim, inner, pattern,
              comment="The four dishes, one per category; origin at the dessert's middle." if i == 1 else None)
    for c in range(1, 5):
        for o in range(1, 5):
            shape(art, f"Serve.Decor{c}{o}", decor, c, o,
                  comment="Decoration O of category C (Serve.DecorCO), on the dessert." if c == o == 1 else None)
            shape(art, f"Serve.Icon{c}{o}", decor, c, o, icon=True)
        art.animated(f"Serve.S{c}", 5, [Layer("decoration").empty(1).key(2, symbol=f"Serve.Decor{c}1")
                                        .key(3, symbol=f"Serve.Decor{c}2").key(4, symbol=f"Serve.Decor{c}3")
                                        .key(5, symbol=f"Serve.Decor{c}4")], stops=list(range(1, 6)),
                     comment="`plate.s` of category C: 1 nothing, 2 ... 5 its four decorations." if c == 1 else None)
    shape(art, "Serve.ButtonBack", round_button, "#FFB3C8", comment="A round panel button, 104 across.")
    shape(art, "Serve.ButtonBackGlazo", round_button, "#F6C177")
    shape(art, "Serve.Check", check, comment="`done_bt`: a big green tick.")
    art.sprite("Serve.Done", [{"symbol": "Serve.Check"}])
    shape(art, "Serve.Replay", replay, comment="`again_btn`: a golden button with a round arrow and stars: play again.")
    art.sprite("Serve.Again", [{"symbol": "Serve.Replay"}])
    shape(art, "Serve.MoreGames", more_games, comment="The level's `more_btn`: four coloured tiles, more games.")
    art.sprite("Serve.More", [{"symbol": "Serve.MoreGames"}])
    shape(art, "Serve.BannerFrame", banner_slot,
          comment="The frame where the cross-promotion banner shows (its picture shows while there is none).")
    # The publisher's placeholder, 288 x 238 inside the frame: it places the banner in itself.
    art.sprite("Serve.BannerSlot", [
        {"symbol": "Serve.BannerFrame"},
        {"symbol": "LumaroBannerSlot", "x": 6, "y": 6, "scaleX": round(288 / 780, 6), "scaleY": round(238 / 300, 6)},
    ], comment="`lumaroMc`: the frame of the cross-promotion banner; origin top left.")
    shape(art, "Serve.HintRing", hint_ring)
    art.animated("Serve.EatHint", 30, [
        Layer("ring").empty(1).run("Serve.HintRing", [(12, {"scale": 0.3, "alpha": 1, "ease": "out"}),
                                                      (24, {"scale": 1.3, "alpha": 0})], end=25),
        Layer("hand").empty(1).run("Lvl.Hand", [(2, {"x": 30, "y": -60, "ease": "inOut"}),
                                                (12, {"x": 0, "y": 0, "ease": "inOut"}),
                                                (18, {"y": -20, "ease": "inOut"}), (30, {"x": 30, "y": -60})]),
    ], comment="`hint_ani`: 1 at rest (nothing); from 2 the finger taps the dessert, a ring where it bites.")


def build_recipe(kind, art):
    pre = "Cremolo.L8" if kind == "cremolo" else "Glazo.L6"
    dessert = "Cremolo.L7.Spread2" if kind == "cremolo" else "Glazo.L5.Spread2"
    layers = [Layer("dish"), Layer("dessert"), Layer("decoration")]
    for cat in range(1, 5):
        layers[0].key(cat, symbol=f"Serve.Dish{cat}")
        layers[2].key(cat, symbol=f"Serve.S{cat}", name="s")
    layers[1].key(1, symbol=dessert, y=DESSERT_DY)
    art.animated(f"{pre}.Plate", 4, layers, stops=[1, 2, 3, 4],
                 comment="`plate`: frame C the dish of category C with its decorations `s`; origin at the\n"
                         "dessert's middle.")
    back = "Serve.ButtonBack" if kind == "cremolo" else "Serve.ButtonBackGlazo"
    for cat in range(1, 5):
        art.sprite(f"{pre}.Cat{cat}", [{"symbol": back}, {"symbol": f"Serve.Icon{cat}{1 if cat != 3 else 2}", "scale": 1.1}],
                   comment="The category buttons `panel.c1` ... `c4`." if cat == 1 else None)
        for o in range(1, 5):
            art.sprite(f"{pre}.Opt{cat}{o}", [{"symbol": back}, {"symbol": f"Serve.Icon{cat}{o}", "scale": 1.1}],
                       comment="The option buttons `panel1.c1` ... `c4` of each category." if cat == o == 1 else None)
    edge = "#FF8FB0" if kind == "cremolo" else "#E8A050"

    def board(P):
        P.rect(-70, -262, 150, 530, 40, SHADOW)
        P.rect(-75, -265, 150, 530, 40, lin(0, -265, 0, 265, (0, "#FFFCF2"), (1, "#FFF0D4")), "o")
        P.rect(-64, -254, 128, 508, 32, None, ("s", 5, edge))

    shape(art, f"{pre}.Board", board, comment="The side panels' board, 150 x 530; origin at its middle.")
    ys = (-186, -62, 62, 186)
    art.sprite(f"{pre}.Panel", [{"symbol": f"{pre}.Board"}] +
               [{"symbol": f"{pre}.Cat{c}", "name": f"c{c}", "y": ys[c - 1]} for c in range(1, 5)],
               comment="`panel`: the four categories.")
    opt_layers = [Layer("board").key(1, symbol=f"{pre}.Board")]
    for o in range(1, 5):
        ly = Layer(f"c{o}")
        for cat in range(1, 5):
            ly.key(cat, symbol=f"{pre}.Opt{cat}{o}", name=f"c{o}", y=ys[o - 1])
        opt_layers.append(ly)
    art.animated(f"{pre}.Panel1", 4, opt_layers, stops=[1, 2, 3, 4],
                 comment="`panel1`: frame C offers the four options of category C as `c1` ... `c4`.")

    shape(art, f"{pre}.Tablecloth", tablecloth, kind, comment="A checked tablecloth over the kitchen table.")
    shape(art, f"{pre}.Napkin", napkin, kind, comment="`eat_mc`: a napkin with a fork and a spoon.")
    shape(art, f"{pre}.Medal", rosette_medal, kind, comment="The end screen's rosette.")
    for n in range(1, 4):
        shape(art, f"{pre}.Confetti{n}", confetti, n)
    art.animated(f"{pre}.Cheer", 60, [
        Layer("confetti").empty(1).key(2, symbol=f"{pre}.Confetti1", y=-40).key(20, symbol=f"{pre}.Confetti2", y=-20)
        .key(40, symbol=f"{pre}.Confetti3", y=0),
        Layer("medal").empty(1).run(f"{pre}.Medal", [(2, {"x": 640, "y": 170, "scale": 0.2, "rotation": -30, "ease": "out"}),
                                                     (14, {"scale": 1.1, "rotation": 6, "ease": "inOut"}),
                                                     (22, {"scale": 1, "rotation": 0, "hold": True}),
                                                     (40, {"scale": 1.04, "rotation": 3, "ease": "inOut"}),
                                                     (60, {"scale": 1, "rotation": 0})]),
    ], comment="The end screen's celebration (shown with it; takes no pointer): a rosette pops in under\n"
               "falling confetti. Frame 1 is empty; it plays from 2.")
    return pre


def level_scene(kind, art, pre):
    cremolo = kind == "cremolo"
    plate_x = 600 if cremolo else 625
    children = [
        {"symbol": "Lvl.Kitchen"},
        {"symbol": f"{pre}.Tablecloth"},
        {"symbol": f"{pre}.Napkin", "name": "eat_mc", "x": 262, "y": 648},
        {"symbol": "Serve.Mc", "name": "mc"},
        {"symbol": f"{pre}.Plate", "name": "plate", "x": plate_x, "y": 500},
        {"symbol": f"{pre}.Panel", "name": "panel", "x": -380, "y": 383},
        {"symbol": f"{pre}.Panel1", "name": "panel1", "x": 1783, "y": 383.1},
        {"symbol": "Serve.Done", "name": "done_bt", "x": 1700, "y": 226},
        {"symbol": "Serve.EatHint", "name": "hint_ani", "x": plate_x, "y": 470, "mouseEnabled": False},
        {"symbol": f"{pre}.Cheer", "name": "cheer_mc", "visible": False, "mouseEnabled": False},
        {"symbol": "Serve.BannerSlot", "name": "lumaroMc", "x": -400, "y": 230},
        {"symbol": "Serve.More", "name": "more_btn", "x": 1500, "y": 330},
        {"symbol": "Serve.Again", "name": "again_btn", "x": 1500, "y": 560},
        {"symbol": "Lvl.HandHint", "name": "hand_mc", "x": -200, "y": -200, "visible": False, "mouseEnabled": False},
        {"symbol": "Lvl.Blocker", "name": "stop_mc", "alpha": 0, "visible": False},
    ]
    level = "Cremolo.level8" if cremolo else "Glazo.level6"
    art.add(level, {"kind": "animated", "frames": 1, "children": children},
            "The level's scene in its own coordinates: the plate in the middle of the table, the panels,\n"
            "the done button and the end screen's buttons waiting out of view.")


def make(out=HERE):
    shared = ArtFile("""
Pieces both serving levels share (written by serving_levels.py; edit that script, not this
file): the dishes, the decorations, the buttons, the eating hint and the banner slot.""")
    build_shared(shared)
    shared.write(os.path.join(out, "serving.art"))
    for kind, fname, title in (("cremolo", "cremolo8.art", "Cremolo level 8"), ("glazo", "glazo6.art", "Glazo level 6")):
        art = ArtFile(f"""
{title}: the dessert decorated, eaten in three bites, and the end screen (written by
serving_levels.py; edit that script, not this file).""")
        pre = build_recipe(kind, art)
        level_scene(kind, art, pre)
        art.write(os.path.join(out, fname))


if __name__ == "__main__":
    make()
