"""The single-pour levels, Cremolo level 2 and Glazo level 3: the batter mixed in the level
before is poured from its bowl into the cake tin. Written into cremolo2.art and glazo3.art by
make_levels.py."""
import os

import pictures as pic
from artgen import COCOA, SHADOW, ArtFile, Layer, Pen, lin, rad
import bowls
import common
import scene_parts as sp


# Each recipe's tin and batter (its own accent: pink and vanilla, chocolate and caramel).
LOOK = {
    "cremolo": dict(
        tin=("#D2F4E4", "#8ED9B8", "#4FA883"), tin_in=("#E6FAF0", "#A8E2C6"), flute="#FFFFFF70",
        batter=("#FFD3DF", "#FF9DBA"), rim="#E8819E", swirl="#FFF4D6", stream="#FFB3C8", deco="heart"),
    "glazo": dict(
        tin=("#FFE6A8", "#F2B441", "#C98A1E"), tin_in=("#FFF0C8", "#E8B35A"), flute="#FFFFFF80",
        batter=("#C48A5E", "#7A4A2E"), rim="#5A3A2E", swirl="#F6C177", stream="#A8683F", deco="star"),
}

# The tin: 300 wide, origin at the centre of its rim; the batter rises inside it.
TIN_RX, TIN_RY, TIN_DEPTH = 150, 36, 96


def tin_back(P, kind):
    c = LOOK[kind]
    P.ell(0, 0, TIN_RX, TIN_RY, rad(-30, -8, 170, (0, c["tin_in"][0]), (1, c["tin_in"][1]), focus=(-40, -10)), "o")


def tin_shade(P):
    P.ell(0, -20, 160, 26, "#5A3A2E22")


def tin_front(P, kind):
    c = LOOK[kind]
    d = TIN_DEPTH
    P.path(f"M -150 0 L -136 {d} C -136 {d + 12} -75 {d + 22} 0 {d + 22} C 75 {d + 22} 136 {d + 12} 136 {d} "
           "L 150 0 C 150 20 83 36 0 36 C -83 36 -150 20 -150 0 Z",
           lin(-150, 0, 150, d, (0, c["tin"][0]), (0.55, c["tin"][1]), (1, c["tin"][2])), "o")
    # Flutes down the wall, following its curve.
    for x in (-112, -74, -37, 0, 37, 74, 112):
        top = 36 * (1 - (x / 150) ** 2) ** 0.5
        xb = x * 136 / 150
        bottom = d + 22 * (1 - (xb / 136) ** 2) ** 0.5
        P.path(f"M {x} {top + 6} L {xb} {bottom - 8}", None, ("s", 7, c["flute"]))
    P.path("M -136 26 C -130 56 -126 76 -122 92", None, ("s", 10, "#FFFFFFA0"))
    # The rim's lip.
    P.path("M -150 0 C -150 20 -83 36 0 36 C 83 36 150 20 150 0", None, ("s", 7, c["tin"][0]))
    P.path("M -150 0 C -150 20 -83 36 0 36 C 83 36 150 20 150 0", None, "o")
    for x, y in ((-64, 72), (0, 80), (64, 72)):
        if c["deco"] == "heart":
            pic.heart(P, x, y, 0.9, "#FFFFFF")
        else:
            pic.sparkle(P, x, y, 14, "#FFF6D8", COCOA)


def tin_whole(P, kind):
    P.ell(0, TIN_DEPTH + 14, 170, 16, SHADOW)
    tin_back(P, kind)
    P.ell(0, 4, 136, 28, "#5A3A2E18")
    tin_front(P, kind)


def batter_surface(P, kind):
    c = LOOK[kind]
    P.ell(0, 0, 140, 30, rad(-24, -8, 150, (0, c["batter"][0]), (1, c["batter"][1]), focus=(-40, -10)), ("s", 4, c["rim"]))
    P.path("M -70 2 C -56 -12 40 -14 58 -2 C 70 8 24 14 -12 10", None, ("s", 6, c["swirl"]))
    P.ell(-56, -10, 30, 6, "#FFFFFF55")


# The batter bowl that the previous level mixed: the mixing bowl at 0.62, its rim at (0, -44).
BB_SCALE, BB_RIM = 0.62, -44
BB_CY, BB_HALF, BB_BOTTOM, BB_OPENING = -3, 90, 63, (-84, -46)


def batter_bowl(P, kind, used=False, pour=False):
    c = LOOK[kind]
    Q = sp.nested(P, BB_SCALE, 0, BB_RIM)
    pic.bowl_inside(Q)
    if not used:
        P.ell(0, BB_RIM + 3, 80, 20, rad(-14, BB_RIM - 4, 90, (0, c["batter"][0]), (1, c["batter"][1]), focus=(-24, BB_RIM - 6)),
              ("s", 3, c["rim"]))
        P.path(f"M -44 {BB_RIM + 4} C -34 {BB_RIM - 6} 26 {BB_RIM - 8} 36 {BB_RIM} C 42 {BB_RIM + 6} 14 {BB_RIM + 10} -8 {BB_RIM + 8}",
               None, ("s", 5, c["swirl"]))
        P.ell(-34, BB_RIM - 4, 18, 4, "#FFFFFF60")
        if pour:
            # The batter heaps against the lip it pours from.
            P.ell(-72, BB_RIM + 2, 18, 13, c["batter"][1], ("s", 3, c["rim"]))
    else:
        for x, y, rx, ry in ((-40, 4, 22, 7), (32, -2, 16, 5), (4, 12, 12, 4)):
            P.ell(x, BB_RIM + y, rx, ry, c["batter"][1])
    pic.bowl_front(Q)


def draw(art, name, fn, *args, s=1.0, cy=0.0, comment=None, **kw):
    """A picture centred on its box's middle (cy: that middle in the drawing's coordinates)."""
    P = Pen(s, 0, -cy * s)
    fn(P, *args, **kw)
    art.shape(name, P.items, comment)
    return name


def place(art, name, n, full, used, half, bottom, comment=None):
    """A place on the table: frame 1 full, frame 2 used; its shadow `shadowN`."""
    art.animated(name, 2, [
        Layer("shadow").key(1, shape=[{"ellipse": [0, bottom - 2, half * 0.95, 10], "fill": SHADOW}], name=f"shadow{n}"),
        Layer("picture").key(1, symbol=full).key(2, symbol=used),
    ], stops=[1, 2], comment=comment)
    return name


def rot(x, y, deg):
    import math
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def tin_clip(art, name, kind, pre, held, comment):
    """The single-pour bowl: 1 rest, the pour from 2, full and resting at 40."""
    c = LOOK[kind]
    hx, hy = held
    pour_pic = draw(art, f"{pre}.BatterBowlPouring", batter_bowl, kind, pour=True, cy=BB_CY)
    common.pen_shape(art, f"{pre}.TinBack", tin_back, kind, comment="The cake tin, 300 wide; origin at the centre of its rim.")
    common.pen_shape(art, f"{pre}.TinShade", tin_shade)
    common.pen_shape(art, f"{pre}.TinFront", tin_front, kind)
    common.pen_shape(art, f"{pre}.TinBatter", batter_surface, kind, comment="The batter's surface, masked by the rim.")
    art.shape(f"{pre}.TinMask", [{"ellipse": [0, 2, 140, 30], "fill": "#000000"}],
              comment="Not drawn: it clips the batter to the tin's opening.")
    ox, oy = rot(BB_OPENING[0], BB_OPENING[1] - BB_CY, -60)
    sx, sy = hx + ox, hy + oy
    surface = 10
    P = Pen(1.0)
    common.stream(P, "thick", c["stream"], surface + 4 - sy)
    art.shape(f"{pre}.TinStream", P.items, "The batter's stream from the tilted bowl's lip down to the tin.")
    splash = common.pen_shape(art, f"{pre}.TinSplash", lambda P: [P.ell(0, 0, 30, 9, c["batter"][0], ("s", 3, c["rim"])),
                                                             P.ell(-6, -2, 12, 3, "#FFFFFF80")])
    layers = [
        Layer("shadow").key(1, shape=[{"ellipse": [0, TIN_DEPTH + 14, 170, 16], "fill": SHADOW}]),
        Layer("back").key(1, symbol=f"{pre}.TinBack"),
        Layer("rim mask").key(1, symbol=f"{pre}.TinMask", name="rimMask"),
        Layer("shade").key(1, symbol=f"{pre}.TinShade", mask="rimMask"),
        Layer("batter").empty(1).run(f"{pre}.TinBatter", [
            (7, {"y": 64, "scale": 0.96, "ease": "out"}), (36, {"y": surface, "scale": 1})], mask="rimMask"),
        Layer("splash").empty(1).run(splash, [
            (8, {"x": sx, "y": 60, "scale": 0.6, "alpha": 0.9}), (34, {"y": surface + 2, "scale": 1.1, "alpha": 0.9, "ease": "in"}),
            (37, {"scale": 1.4, "alpha": 0})], end=38, mask="rimMask"),
        Layer("stream").empty(1).run(f"{pre}.TinStream", [
            (4, {"x": sx, "y": sy, "scaleY": 0, "ease": "out"}),
            (8, {"scaleY": 1, "hold": True}),
            (32, {"scaleY": 1, "ease": "in"}),
            (36, {"y": surface, "scaleY": 0})], end=37),
        Layer("front").key(1, symbol=f"{pre}.TinFront"),
        Layer("pouring").empty(1).run(pour_pic, [
            (2, {"x": hx, "y": hy, "rotation": -60, "ease": "inOut"}),
            (18, {"y": hy - 4, "rotation": -70, "ease": "inOut"}),
            (34, {"y": hy, "rotation": -64, "ease": "in"}),
            (39, {"y": hy - 16, "rotation": -30, "alpha": 0})], end=40),
        Layer("drop target").key(1, shape=[{"rect": [-160, -120, 320, 260], "fill": "#FFFFFF"}], name="bowlhit", alpha=0),
    ]
    art.add(name, {"kind": "animated", "frames": 40, "stops": [1, 40], "layers": layers}, comment)
    return name


def batter_place(art, pre, kind, n):
    full = draw(art, f"{pre}.BatterBowl", batter_bowl, kind, cy=BB_CY)
    used = draw(art, f"{pre}.BatterBowlUsed", batter_bowl, kind, used=True, cy=BB_CY)
    return place(art, f"{pre}.Place{n}", n, full, used, BB_HALF, BB_BOTTOM - BB_CY,
                 "`item1`, the bowl of batter: frame 1 full, frame 2 poured out; `shadow1` under it.")


def cremolo2(out):
    pre, kind = "Cremolo.L2", "cremolo"
    art = ArtFile("""
Cremolo level 2 (written by single_pour_levels.py through make_levels.py; edit the script, not
this file): the pink batter of level 1 is poured from its bowl into the cake tin, which comes
from the shelf.""")
    tin_icon = common.pen_shape(art, f"{pre}.TinIcon", lambda P: tin_whole(sp.nested(P, 1, 0, -39), kind), s=0.45,
                            comment="The tin on the shelf, origin at its middle.")
    tin_fly = common.pen_shape(art, f"{pre}.TinWhole", tin_whole, kind, comment="The tin in one piece, origin at its rim's centre.")
    # it2 ... it6 are never armed; they keep the shelves full.
    shelf = [(tin_icon, (203, 274), 0), (common.picture("Flour", 0.67), (124, 149), 0),
             (common.picture("Sugar", 0.64), (284, 268), 0), (common.picture("Cocoa", 0.76), (200, 147), 0),
             (common.picture("Oil", 0.67), (276, 138), 0), (common.picture("Cream", 0.67), (118, 271), 0)]
    wanted = sp.indicator(art, pre, [common.pen_shape(art, f"{pre}.TinWanted", lambda P: tin_whole(sp.nested(P, 1, 0, -39), kind),
                                                      s=0.6)] + [common.picture(k, 0.98) for k in ("Flour", "Sugar", "Cocoa", "Oil", "Milk")])
    travel = sp.travel(art, pre, [(tin_fly, -39 * 0.45, 0.45, 0)] + [(s, 0, 1, 0) for s, _, _ in shelf[1:]])
    toy = sp.cake_toy(art, pre, kind, wanted)

    def shelves(P):
        pic.cabinet(P, 80, 62, 326, 334, [190, 308], pic.SHELF_PINK)
        P.rect(74, 56, 258, 14, 7, "#FF8FB0", "o")

    common.pen_shape(art, f"{pre}.Shelves", shelves, comment="The open shelves on the left wall; background art.")
    tin = tin_clip(art, "Cremolo.Bowl2", kind, pre, (50, -200),
                   "`bowl`, the cake tin: rest on 1, the batter poured from 2, full on 40. Origin: the rim's centre.")
    item1 = batter_place(art, pre, kind, 1)
    children = [{"symbol": "Lvl.Kitchen"}, {"symbol": f"{pre}.Shelves"}]
    children += sp.shelf_items(art, pre, shelf)
    children += [{"symbol": toy, "name": "caketoy", "x": 1160, "y": 505},
                 {"symbol": tin, "name": "bowl", "x": 540, "y": 596},
                 {"symbol": item1, "name": "item1", "x": 1480, "y": 571.65},
                 {"symbol": travel, "name": "itemr", "x": 203, "y": 274, "visible": False, "mouseEnabled": False}]
    children += sp.hint_and_blocker((203, 274), shown=False)
    art.add("Cremolo.level2", {"kind": "animated", "frames": 1, "children": children},
            """The level's scene: the shelves with `it1` (the tin) and `it2` ... `it6` (never armed), the
tin `bowl` on the table, the bowl of batter `item1` waiting off the right edge to slide in.""")
    art.write(os.path.join(out, "cremolo2.art"))


def glazo3(out):
    pre, kind = "Glazo.L3", "glazo"
    art = ArtFile("""
Glazo level 3 (written by single_pour_levels.py through make_levels.py; edit the script, not
this file): the chocolate batter of level 2 is poured into the golden cake tin. Both slide in;
no cupboards and no request panel.""")

    def cupboards(P):
        for box, hinge in (((70, 70, 230, 300), "L"), ((250, 70, 410, 300), "R"), ((880, 90, 1040, 300), "L"),
                           ((1060, 90, 1220, 300), "R")):
            pic.cabinet(P, *box, [])
            pic.door(P, *box, hinge)

    common.pen_shape(art, f"{pre}.Cupboards", cupboards, comment="Closed cupboards on the wall; background art.")
    tin = tin_clip(art, "Glazo.Bowl3", kind, pre, (50, -150),
                   "`bowl1`, the cake tin: rest on 1, the batter poured from 2, full on 40. Origin: the rim's centre.")
    item1 = batter_place(art, pre, kind, 1)
    children = [{"symbol": "Lvl.Kitchen"}, {"symbol": f"{pre}.Cupboards"},
                {"symbol": tin, "name": "bowl1", "x": -260, "y": 576.5},
                {"symbol": item1, "name": "item1", "x": 1480, "y": 581.45}]
    children += sp.hint_and_blocker((873.1, 581.45), shown=False)
    art.add("Glazo.level3", {"kind": "animated", "frames": 1, "children": children},
            """The level's scene: the tin `bowl1` waiting off the left edge and the bowl of batter `item1` off
the right edge; both slide in.""")
    art.write(os.path.join(out, "glazo3.art"))


def make(out):
    """Writes the family's .art files into the folder `out`."""
    cremolo2(out)
    glazo3(out)
