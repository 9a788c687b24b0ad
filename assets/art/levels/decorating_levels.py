"""The decorating levels (Cremolo level 7, Glazo level 5): the dessert in its bowl, two toppings
that pour in their colour, the spatula in its jar, the meter with its stars. Writes
decorating.art (pieces both levels share), cremolo7.art and glazo5.art; make_levels.py runs it.

The bowl clip's children that code reads: `ercake` (the cover the spatula wipes away: the
dessert with the poured topping lying in a heap) and `h1` ... `h6` (the zones the spatula's tip
must touch). Under the cover lies the topping spread smooth, so wiping shows it."""
import math
import os

import pictures as pic
from artgen import COCOA, SHADOW, ArtFile, Layer, Pen, lin, rad

HERE = os.path.dirname(os.path.abspath(__file__))

# The bowl clip's geometry: origin at the bowl's middle, the rim's centre above it.
RIM_Y = -60
BOWL_S = 1.15
RIM_RX, RIM_RY = 140 * BOWL_S, 40 * BOWL_S
DOME_TOP = -178
# The six zones (centre x, centre y, half width, half height), in bowl coordinates.
ZONES = [(-95, -140), (0, -150), (95, -140), (-110, -94), (0, -100), (110, -94)]
ZONE_HALF = (38, 22)
# Where the shelf's bowl is drawn from its slot (151, 206).
SHELF_DX, SHELF_DY = 70, 40
# The spatula's tip, from its registration point: the level holds it at the pointer + (100, 30).
TIP = (-100, -30)

RECIPES = {
    "cremolo": dict(
        dessert=("#FFF6DC", "#F2D7A0"), dessert_edge="#D9B77A",
        first=dict(name="Strawberry", body=("#FF8FA3", "#E8344E"), sauce=("#FF7A92", "#E23A5A"),
                   gloss="#FFC2CE", label="#FFF3F5", cap="#FFFFFF"),
        second=dict(name="Vanilla", body=("#FFFFFF", "#F1E6CF"), sauce=("#FFFDF5", "#EFE2C4"),
                    gloss="#FFFFFF", label="#FFD1DE", cap="#FF8FB0"),
        sprinkles=["#FF6F91", "#6EC6FF", "#FFD23C", "#86BE52", "#B98AE8"],
        tool=("#FF8FB0", "#E8668E"), jar=("#FFF1DA", "#F2D6AE"), jar_band="#FF8FB0",
        meter="#FF8FB0", meter_dark="#E8668E"),
    "glazo": dict(
        dessert=("#F2D8B4", "#D9AE7C"), dessert_edge="#B57A52",
        first=dict(name="Chocolate", body=("#A8683F", "#6E3F27"), sauce=("#8E5637", "#5A3A2E"),
                   gloss="#C48A5E", label="#FFE7C2", cap="#F6C177"),
        second=dict(name="Caramel", body=("#F6C177", "#D88A3A"), sauce=("#F2B45E", "#C9742A"),
                    gloss="#FFE2A8", label="#FFF4DE", cap="#8E5637"),
        sprinkles=["#FFF4DE", "#FFD23C", "#F6C177", "#FFFFFF", "#E8A050"],
        tool=("#F6C177", "#D88A3A"), jar=("#FFE7C2", "#F6D09C"), jar_band="#A8683F",
        meter="#F6C177", meter_dark="#C9742A"),
}


def shape(art, name, fn, *args, comment=None, **kw):
    P = Pen(1.0)
    fn(P, *args, **kw)
    art.shape(name, P.items, comment)
    return name


# ---- The dessert (bowl coordinates) ----

def dome_path(top=DOME_TOP):
    """The dessert's dome over the rim, closed along the rim's front."""
    rx, y = RIM_RX - 3, RIM_Y
    return (f"M {-rx} {y} C {-rx} {top + 40} {-rx * 0.55} {top} 0 {top} "
            f"C {rx * 0.55} {top} {rx} {top + 40} {rx} {y} "
            f"C {rx * 0.6} {y + RIM_RY} {-rx * 0.6} {y + RIM_RY} {-rx} {y} Z")


def dome(P, c):
    P.path(dome_path(), rad(-40, -150, 200, (0, c["dessert"][0]), (1, c["dessert"][1]), focus=(-60, -160)), "o")
    # Soft crumbs on the sponge.
    for x, y in ((-90, -110), (-40, -150), (30, -130), (84, -104), (-10, -96), (110, -130), (-120, -86)):
        P.circ(x, y, 4, c["dessert_edge"] + "88")
    P.path("M -120 -100 C -110 -136 -70 -164 -30 -170", None, ("s", 10, "#FFFFFF88"))


def glaze(P, t):
    """A topping spread over the dome, running down its sides in rounded drips."""
    top = DOME_TOP + 3
    rx = RIM_RX - 7

    def edge(x):
        # Just above the rim's front curve, which the bowl's front hides below.
        return RIM_Y + RIM_RY * 0.92 * math.sqrt(max(0.0, 1 - (x / RIM_RX) ** 2)) - 26

    d = (f"M {-rx} {edge(-rx) - 8} C {-rx} {top + 40} {-rx * 0.55} {top} 0 {top} "
         f"C {rx * 0.55} {top} {rx} {top + 40} {rx} {edge(rx) - 8} ")
    drips = [(0.78, 14), (0.5, 22), (0.2, 12), (-0.12, 22), (-0.45, 16), (-0.74, 20)]
    x_prev = rx
    for f, depth in drips:
        x = f * rx
        w = 13
        e0, e1 = edge(x + w), edge(x - w)
        d += f"Q {(x_prev + x + w) / 2} {edge((x_prev + x + w) / 2) - 6} {x + w} {e0} "
        d += f"C {x + w} {e0 + depth} {x - w} {e1 + depth} {x - w} {e1} "
        x_prev = x - w
    d += f"Q {(x_prev - rx) / 2} {edge((x_prev - rx) / 2) - 6} {-rx} {edge(-rx) - 8} Z"
    P.path(d, rad(-40, -150, 210, (0, t["sauce"][0]), (1, t["sauce"][1]), focus=(-60, -165)), "o")
    P.path("M -110 -110 C -96 -144 -60 -166 -20 -172", None, ("s", 12, t["gloss"] + "B0"))
    P.ell(60, -150, 16, 6, t["gloss"] + "90")


def cream_swirls(P, t, sprinkles):
    for x, y, r in ((-80, -128, 26), (0, -150, 30), (80, -128, 26), (-40, -96, 22), (44, -96, 22)):
        P.circ(x, y, r, rad(x - 6, y - 8, r * 1.4, (0, t["sauce"][0]), (1, t["sauce"][1])), "o")
        P.path(f"M {x - r * 0.6} {y} C {x - r * 0.3} {y - r * 0.8} {x + r * 0.5} {y - r * 0.6} {x + r * 0.4} {y}",
               None, ("s", 4, t["gloss"]))
    for i in range(22):
        a = i * 2.39996
        rr = 30 + (i * 37) % 110
        x = round(rr * math.cos(a) * 1.05, 1)
        y = round(-124 + rr * math.sin(a) * 0.34, 1)
        ang = (i * 47) % 180
        dx, dy = 6 * math.cos(math.radians(ang)), 6 * math.sin(math.radians(ang))
        P.line([round(x - dx, 1), round(y - dy, 1), round(x + dx, 1), round(y + dy, 1)],
               ("s", 5, sprinkles[i % len(sprinkles)]))


def heap(P, t, k=1.0):
    """The poured topping lying in a heap on top of the dessert."""
    P.ell(0, -160, 70 * k, 24 * k, rad(-14, -168, 80 * k, (0, t["sauce"][0]), (1, t["sauce"][1])), "o")
    P.ell(-10, -170, 40 * k, 12 * k, t["sauce"][0], None)
    P.ell(-22, -172, 16 * k, 5 * k, t["gloss"] + "C0")


# ---- Toppings on the table (origin: their middle; 110 x 160) ----

def bottle(P, t, used=False, shadow=True):
    if shadow:
        P.ell(0, 78, 52, 9, SHADOW)
    P.rect(-40, -40, 80, 118, 26, lin(-40, 0, 40, 0, (0, t["body"][0]), (1, t["body"][1])), "o")
    P.path("M -26 -40 L -16 -66 L 16 -66 L 26 -40 Z", t["cap"], "o")
    P.path("M -6 -66 L -3 -88 L 3 -88 L 6 -66 Z", t["cap"], "o")
    P.rect(-32, -6, 64, 50, 14, t["label"], ("s", 3, COCOA))
    if t["name"] == "Strawberry":
        pic.strawberry(P, 0, 20, 1.1)
    elif t["name"] == "Chocolate":
        P.rect(-18, 6, 36, 28, 6, "#8E5637", ("s", 3, COCOA))
        P.line([-18, 20, 18, 20], ("s", 2.5, "#5A3A2E"))
        P.line([0, 6, 0, 34], ("s", 2.5, "#5A3A2E"))
    elif t["name"] == "Caramel":
        pic.drop(P, 0, -2, 40, "#E8A050")
    else:
        for i, (x, y) in enumerate(((-14, 8), (10, 6), (-4, 22), (14, 28), (-16, 32))):
            P.line([x - 4, y, x + 4, y + 3], ("s", 5, ["#FF6F91", "#6EC6FF", "#FFD23C", "#86BE52", "#B98AE8"][i]))
    P.path("M -28 -26 C -32 0 -32 40 -28 64", None, ("s", 8, "#FFFFFF80"))
    if used:
        # Squeezed flat in the middle, a last drop at the nozzle.
        P.path("M -40 30 C -28 22 28 22 40 30", None, ("s", 5, COCOA))
        pic.drop(P, 0, -98, 14, t["sauce"][1])


def bottle_pouring(P, t):
    """Held upside down over the bowl, squeezed."""
    bottle(P, t, shadow=False)
    P.path("M -44 20 C -34 12 -30 4 -40 -6", None, ("s", 5, COCOA))
    P.path("M 44 20 C 34 12 30 4 40 -6", None, ("s", 5, COCOA))


def stream(P, t, length):
    P.rect(-9, 0, 18, length, 9, t["sauce"][0], "o")
    P.line([-3, 10, -3, length - 10], ("s", 4, "#FFFFFF90"))


# ---- The spatula (origin: its registration point; the blade's tip at TIP) ----

def spatula(P, c, loaded=True, t=None):
    tx, ty = TIP
    ang = math.atan2(30, 100)
    ca, sa = math.cos(ang), math.sin(ang)

    def at(u, v):
        # u along the spatula from its tip, v across it.
        return round(tx + u * ca - v * sa, 1), round(ty + u * sa + v * ca, 1)

    blade = [at(-8, -20), at(60, -16), at(72, -6), at(72, 6), at(60, 16), at(-8, 20)]
    d = f"M {blade[0][0]} {blade[0][1]} "
    tipc = at(-24, 0)
    d += f"Q {tipc[0]} {tipc[1]} {blade[5][0]} {blade[5][1]} "
    for x, y in (blade[4], blade[3], blade[2], blade[1]):
        d += f"L {x} {y} "
    d += "Z"
    P.path(d, lin(tx, ty - 20, tx + 60, ty + 20, (0, "#FFFFFF"), (1, "#C9D3DA")), "o")
    if t is not None:
        smear = [at(-10, -16), at(34, -14), at(40, 0), at(30, 15), at(-10, 16)]
        sd = f"M {smear[0][0]} {smear[0][1]} " + " ".join(f"L {x} {y}" for x, y in smear[1:]) + " Z"
        P.path(sd, t["sauce"][0] if loaded else t["sauce"][0] + "90", ("s", 2.5, t["sauce"][1]))
    h0, h1 = at(72, 0), at(186, 0)
    P.line([h0[0], h0[1], h1[0], h1[1]], ("s", 30, COCOA))
    P.line([h0[0], h0[1], h1[0], h1[1]], ("s", 21, c["tool"][0]))
    m0, m1 = at(84, -5), at(176, -5)
    P.line([m0[0], m0[1], m1[0], m1[1]], ("s", 5, "#FFFFFF90"))
    hole = at(170, 0)
    P.circ(hole[0], hole[1], 5, c["tool"][1], ("s", 3, COCOA))
    f0, f1 = at(68, 0), at(80, 0)
    P.line([f0[0], f0[1], f1[0], f1[1]], ("s", 34, COCOA))
    P.line([f0[0], f0[1], f1[0], f1[1]], ("s", 25, "#DDE5EA"))


def jar_back(P, c):
    P.ell(0, 70, 70, 10, SHADOW)
    P.ell(0, -54, 56, 14, c["jar"][1], "o")


def jar_front(P, c):
    P.path("M -58 -54 C -60 10 -56 60 -40 68 L 40 68 C 56 60 60 10 58 -54 C 40 -44 -40 -44 -58 -54 Z",
           lin(-58, 0, 58, 0, (0, c["jar"][0]), (1, c["jar"][1])), "o")
    P.rect(-58, -8, 116, 20, None, c["jar_band"])
    P.path("M -58 -8 L 58 -8 M -58 12 L 58 12", None, ("s", 3, COCOA))
    P.path("M -40 -36 C -44 0 -42 34 -34 56", None, ("s", 8, "#FFFFFF90"))


# ---- The meter (origin: its middle; 12 steps to a star) ----

def star_points(cx, cy, r, inner=0.46):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + i * math.pi / 5
        pts += [round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)]
    return pts


def meter_track(P, c):
    P.rect(-176, -26, 352, 52, 26, "#FFFFFF", "o")
    P.rect(-166, -16, 332, 32, 16, "#F4E6D8")


def meter_fill(P, c):
    P.rect(0, -16, 332, 32, 16, lin(0, -16, 0, 16, (0, "#FFFFFF"), (0.3, c["meter"]), (1, c["meter_dark"])))
    P.rect(14, -10, 300, 7, 3.5, "#FFFFFF80")


def meter_star(P, c, lit, x, r):
    pts = star_points(x, 0, r)
    P.poly(pts, COCOA, (10, COCOA))
    P.poly(pts, rad(x - 6, -6, r, (0, "#FFF6B0"), (1, "#FFD23C")) if lit else "#F4E6D8",
           (5, "#FFD23C" if lit else "#F4E6D8"))
    if lit:
        P.circ(x - r * 0.2, -2, 3, COCOA)
        P.circ(x + r * 0.2, -2, 3, COCOA)


def build_shared(art):
    """Pieces of both levels, named Decor.*."""
    shape(art, "Decor.ZoneBox", lambda P: P.rect(-ZONE_HALF[0], -ZONE_HALF[1], 2 * ZONE_HALF[0], 2 * ZONE_HALF[1],
                                                   None, "#FFFFFF"),
          comment="A zone of the dessert that the spatula's tip must touch; never drawn (alpha 0).")
    shape(art, "Decor.TipBox", lambda P: P.rect(TIP[0] - 12, TIP[1] - 12, 24, 24, None, "#FFFFFF"),
          comment="`item1.hit`: the spatula's tip, where the pointer is while it spreads; never drawn.")
    art.sprite("Decor.Cont", [], comment="`cont_mc1`: the container of the erasing layer, at the stage origin.")


def build_recipe(kind, art):
    c = RECIPES[kind]
    pre = "Cremolo.L7" if kind == "cremolo" else "Glazo.L5"
    t1, t2 = c["first"], c["second"]

    shape(art, f"{pre}.Dome", dome, c, comment="The dessert before it is topped, its dome over the bowl's rim.")
    shape(art, f"{pre}.Spread1", lambda P: (dome(P, c), glaze(P, t1)),
          comment="Under the cover: the first topping spread smooth over the dessert.")
    shape(art, f"{pre}.Spread2", lambda P: (dome(P, c), glaze(P, t1), cream_swirls(P, t2, c["sprinkles"])),
          comment="Under the second cover: the second topping spread on the first, with sprinkles.")
    shape(art, f"{pre}.Heap1", heap, t1)
    shape(art, f"{pre}.Heap2", heap, t2)
    shape(art, f"{pre}.Cover1", lambda P: (dome(P, c), heap(P, t1)),
          comment="`ercake` of the first spreading: the dessert with the topping lying in a heap.")
    shape(art, f"{pre}.Cover2", lambda P: (dome(P, c), glaze(P, t1), heap(P, t2)),
          comment="`ercake` of the second spreading: a fresh, opaque cover over the first topping.")
    for n, t in ((2, t1), (3, t2)):
        shape(art, f"{pre}.Topping{n}", bottle, t, comment="The toppings on the table: 1 full, 2 squeezed empty." if n == 2 else None)
        shape(art, f"{pre}.Topping{n}Used", bottle, t, used=True)
        shape(art, f"{pre}.Topping{n}Pour", bottle_pouring, t)
        art.animated(f"{pre}.Item{n}", 2, [Layer("picture").key(1, symbol=f"{pre}.Topping{n}")
                                           .key(2, symbol=f"{pre}.Topping{n}Used")], stops=[1, 2],
                     comment=f"`item{n}`: the {'first' if n == 2 else 'second'} topping; origin at its middle.")
        length = 150
        shape(art, f"{pre}.Stream{n}", stream, t, length)

    # The spatula, loaded and used, and its jar.
    shape(art, f"{pre}.Spatula", spatula, c, True, t1, comment="The spatula; its registration point on the handle, the blade's tip at (-100, -30).")
    shape(art, f"{pre}.SpatulaUsed", spatula, c, False, t2)
    shape(art, f"{pre}.SpatulaClean", spatula, c, True, None)
    art.animated(f"{pre}.Tool", 2, [
        Layer("picture").key(1, symbol=f"{pre}.Spatula").key(2, symbol=f"{pre}.SpatulaUsed"),
        Layer("tip").key(1, symbol="Decor.TipBox", name="hit", alpha=0),
    ], stops=[1, 2], comment="`item1`: the spatula carried by the pointer: 1 loaded, 2 used; `hit` is its tip.")
    shape(art, f"{pre}.JarBack", jar_back, c)
    shape(art, f"{pre}.JarFront", jar_front, c)
    art.animated(f"{pre}.Holder", 2, [
        Layer("back").key(1, symbol=f"{pre}.JarBack"),
        Layer("spatula").key(1, symbol=f"{pre}.SpatulaClean", x=-16, y=-100, rotation=75).empty(2),
        Layer("front").key(1, symbol=f"{pre}.JarFront"),
        Layer("press").key(1, shape=[{"rect": [-70, -210, 140, 290], "fill": "#FFFFFF"}], name="cccc1", alpha=0),
    ], stops=[1, 2], comment="`chase`: the spatula standing in its jar (1) or the empty jar (2); `cccc1` is\n"
                             "the press area. Origin: the jar's middle.")

    # The meter: 13 frames, one more segment per zone, a star at the middle and at the end.
    fill = Layer("fill")
    for k in range(1, 14):
        if k == 1:
            fill.key(1, symbol=f"{pre}.MeterFill", x=-166, scaleX=0)
        else:
            fill.key(k, scaleX=round((k - 1) / 12, 3))
    shape(art, f"{pre}.MeterTrack", meter_track, c, comment="`loader_mc1`'s parts.")
    shape(art, f"{pre}.MeterFill", meter_fill, c)
    shape(art, f"{pre}.MeterFrame", lambda P: P.rect(-176, -26, 352, 52, 26, None, "o"))
    shape(art, f"{pre}.StarHalf", meter_star, c, False, 0, 22)
    shape(art, f"{pre}.StarHalfLit", meter_star, c, True, 0, 24)
    shape(art, f"{pre}.StarEnd", meter_star, c, False, 180, 36)
    shape(art, f"{pre}.StarEndLit", meter_star, c, True, 180, 40)
    art.animated(f"{pre}.Meter", 13, [
        Layer("track").key(1, symbol=f"{pre}.MeterTrack"),
        fill,
        Layer("frame").key(1, symbol=f"{pre}.MeterFrame"),
        Layer("half star").key(1, symbol=f"{pre}.StarHalf").key(7, symbol=f"{pre}.StarHalfLit"),
        Layer("star").key(1, symbol=f"{pre}.StarEnd").key(13, symbol=f"{pre}.StarEndLit"),
    ], stops=list(range(1, 14)),
        comment="`loader_mc1`: frame 1 empty; one segment more per zone touched; the middle star lights\n"
                "after the first spreading (7), the big star after the second (13).")

    # The bowl clip.
    L = {n: Layer(n) for n in ("shadow", "inside", "dessert", "spread", "cover", "heap", "front",
                               "stream", "topping", "zones")}
    L["shadow"].key(1, symbol="Lvl.BowlShadow", y=RIM_Y, scale=BOWL_S)
    L["inside"].key(1, symbol="Lvl.BowlInside", y=RIM_Y, scale=BOWL_S)
    L["dessert"].key(1, symbol=f"{pre}.Dome").empty(37)
    L["spread"].key(37, symbol=f"{pre}.Spread1").key(74, symbol=f"{pre}.Spread2")
    L["cover"].key(37, symbol=f"{pre}.Cover1", name="ercake").empty(39).key(74, symbol=f"{pre}.Cover2", name="ercake")
    # The heap grows while the topping pours (2 -> 36, 39 -> 73).
    for n, (a, b) in ((1, (2, 37)), (2, (39, 74))):
        L["heap"].run(f"{pre}.Heap{n}", [
            (a + 6, {"y": -16, "scale": 0.2, "ease": "out"}),
            (b - 6, {"y": 0, "scale": 1})], end=b)
        L["topping"].run(f"{pre}.Topping{n + 1}Pour", [
            (a, {"x": 70, "y": -300, "rotation": 160, "alpha": 0, "ease": "out"}),
            (a + 5, {"x": 0, "y": -340, "rotation": 180, "alpha": 1, "ease": "inOut"}),
            (b - 8, {"x": -4, "y": -342, "rotation": 176, "ease": "in"}),
            (b - 2, {"x": 60, "y": -370, "rotation": 150, "alpha": 0})], end=b - 1)
        L["stream"].run(f"{pre}.Stream{n + 1}", [
            (a + 5, {"x": 0, "y": -254, "scaleY": 0, "ease": "out"}),
            (a + 9, {"scaleY": 0.6, "hold": True}),
            (b - 10, {"scaleY": 0.6, "ease": "in"}),
            (b - 7, {"y": -166, "scaleY": 0})], end=b - 6)
    L["front"].key(1, symbol="Lvl.BowlFront", y=RIM_Y, scale=BOWL_S)
    zones = []
    for i, (x, y) in enumerate(ZONES, start=1):
        zl = Layer(f"zone {i}").key(1, symbol="Decor.ZoneBox", name=f"h{i}", x=x, y=y, alpha=0)
        zones.append(zl)
    layers = [L[n] for n in ("shadow", "inside", "dessert", "spread", "cover", "heap", "front", "stream", "topping")]
    art.add(f"{pre}.DecorBowl", {"kind": "animated", "frames": 74, "stops": [1, 37, 74], "layers": layers + zones},
            "`bowl`, a DecorBowlClip: rests on 1; the first topping pours 2 -> 37 (stop), the second\n"
            "39 -> 74 (stop). `ercake` on 37 and 74 is the cover the spatula wipes away; `h1` ... `h6` the\n"
            "zones. Origin: the bowl's middle (its rim is 60 above).")
    return pre


def shelf(P, x, y):
    P.path(f"M {x - 44} {y + 6} L {x - 44} {y + 30} Q {x - 44} {y + 38} {x - 34} {y + 34} L {x - 22} {y + 24}",
           None, ("s", 6, "#E39A4C"))
    P.path(f"M {x + 44} {y + 6} L {x + 44} {y + 30} Q {x + 44} {y + 38} {x + 34} {y + 34} L {x + 22} {y + 24}",
           None, ("s", 6, "#E39A4C"))
    P.rect(x - 72, y, 144, 12, 6, pic.SHELF_PINK["board"][1], "o")


def level_scene(kind, art, pre):
    cremolo = kind == "cremolo"
    children = [{"symbol": "Lvl.Kitchen"}]
    bowl_at = (381.95, 605)
    if cremolo:
        P = Pen(1.0)
        shelf(P, 151 + SHELF_DX, 236 + SHELF_DY)
        art.shape(f"{pre}.Shelf", P.items, "The little wall shelf where the bowl waits.")
        children.append({"symbol": f"{pre}.Shelf"})
        # The bowl on the shelf, its travel to the table, the request panel.
        art.sprite(f"{pre}.ShelfBowl", [{"symbol": f"{pre}.DecorBowl", "scale": 0.3, "x": SHELF_DX, "y": SHELF_DY}],
                   comment="`it1`: the bowl waiting on the shelf, drawn right of and below its origin (where\n"
                           "`itemr` starts), so that the hand pointing at it stays clear of the more-games button.")
        children.append({"symbol": f"{pre}.ShelfBowl", "name": "it1", "x": 151, "y": 206})
        art.animated(f"{pre}.Fly1", 30, [Layer("picture").run(f"{pre}.DecorBowl", [
            (1, {"x": SHELF_DX, "y": SHELF_DY, "scale": 0.3, "ease": "out"}),
            (24, {"x": 0, "y": 0, "scale": 1.06, "ease": "inOut"}), (30, {"scale": 1})])],
            stops=[30], comment="The bowl on its way from the shelf to the table: it grows and settles.")
        art.animated(f"{pre}.Travel", 1, [Layer("picture").key(1, symbol=f"{pre}.Fly1")], stops=[1],
                     comment="`itemr`, the travelling ingredient: frame 1 is the bowl.")
        bowl_icon = f"{pre}.WantedBowl"
        art.sprite(bowl_icon, [{"symbol": f"{pre}.DecorBowl", "scale": 0.42, "y": 10}])
        art.animated(f"{pre}.Wanted", 2, [Layer("picture").key(1, symbol=bowl_icon).key(2, symbol="Lvl.WantedDone")],
                     stops=[1, 2], comment="`caketoy.toy.item`: 1 the bowl is wanted; 2 it has come.")
        art.animated(f"{pre}.Toy", 2, [
            Layer("panel").empty(1).key(2, symbol="Lvl.Panel.cremolo", x=-215, y=-95),
            Layer("picture").key(2, symbol=f"{pre}.Wanted", name="item", x=-215, y=-95),
            Layer("figure").key(1, symbol="Lvl.CakeWave.cremolo").key(2, symbol="Lvl.CakeHold.cremolo"),
        ], stops=[1, 2], comment="`caketoy.toy`: 1 the figure waves; 2 it holds up the request panel.")
        art.sprite(f"{pre}.CakeToy", [{"symbol": f"{pre}.Toy", "name": "toy"}],
                   comment="`caketoy`; origin between the figure's feet.")
        children.append({"symbol": f"{pre}.CakeToy", "name": "caketoy", "x": 1130, "y": 505})
        children.append({"symbol": f"{pre}.DecorBowl", "name": "bowl", "x": bowl_at[0], "y": bowl_at[1]})
    else:
        # The bowl slides in from the left.
        children.append({"symbol": f"{pre}.DecorBowl", "name": "bowl", "x": -300, "y": bowl_at[1]})
    children.append({"symbol": f"{pre}.Holder", "name": "chase", "x": 811, "y": 995})
    children.append({"symbol": f"{pre}.Item2", "name": "item2", "x": 1480, "y": 604})
    children.append({"symbol": f"{pre}.Item3", "name": "item3", "x": 1480, "y": 604})
    children.append({"symbol": "Decor.Cont", "name": "cont_mc1"})
    children.append({"symbol": f"{pre}.Tool", "name": "item1", "x": 811, "y": 520, "visible": False})
    if cremolo:
        children.append({"symbol": f"{pre}.Travel", "name": "itemr", "x": 151, "y": 206, "visible": False,
                         "mouseEnabled": False})
    children.append({"symbol": f"{pre}.Meter", "name": "loader_mc1", "x": 640, "y": 64, "visible": False,
                     "mouseEnabled": False})
    children.append({"symbol": "Lvl.HandHint", "name": "hand_mc", "x": 640, "y": 300, "visible": False,
                     "mouseEnabled": False})
    children.append({"symbol": "Lvl.Blocker", "name": "stop_mc", "alpha": 0})
    level = "Cremolo.level7" if cremolo else "Glazo.level5"
    art.add(level, {"kind": "animated", "frames": 1, "children": children},
            "The level's scene in its own coordinates: the bowl on the table's left, the toppings and the\n"
            "spatula's jar coming in on the right, the meter at the top." +
            (" The bowl first waits on the shelf (`it1`)." if cremolo else " The bowl slides in from the left."))


def make(out=HERE):
    shared = ArtFile("""
Pieces both decorating levels share (written by decorating_levels.py; edit that script, not
this file).""")
    build_shared(shared)
    shared.write(os.path.join(out, "decorating.art"))
    for kind, fname, title in (("cremolo", "cremolo7.art", "Cremolo level 7: strawberry sauce, then vanilla icing with sprinkles"),
                               ("glazo", "glazo5.art", "Glazo level 5: chocolate glaze, then caramel cream with sugar pearls")):
        art = ArtFile(f"""
{title}, spread with the spatula over the dessert (written by decorating_levels.py; edit that
script, not this file).""")
        pre = build_recipe(kind, art)
        level_scene(kind, art, pre)
        art.write(os.path.join(out, fname))


if __name__ == "__main__":
    make()
