"""The pictures of the oven levels, drawn with a Pen: the three dishes (raw and baked), the
oven's body, door, cavity, glow and switch, and the steam over a fresh bake. Dishes are drawn
around their middle; oven parts in stage coordinates of a layout (the Pen shifts them)."""
import math

from artgen import COCOA, SHADOW, lin, rad
from pictures import drop, sparkle

STEAM = "#FFFFFFB0"


# ---- Rounded rectangles as paths (for the door's window hole) ----

def round_rect_path(x0, y0, x1, y1, r, reverse=False):
    """A closed rounded rectangle; reverse=True winds it the other way, so that inside a
    path of the other winding it cuts a hole."""
    if not reverse:
        return (f"M {x0 + r} {y0} L {x1 - r} {y0} Q {x1} {y0} {x1} {y0 + r} L {x1} {y1 - r} "
                f"Q {x1} {y1} {x1 - r} {y1} L {x0 + r} {y1} Q {x0} {y1} {x0} {y1 - r} L {x0} {y0 + r} "
                f"Q {x0} {y0} {x0 + r} {y0} Z")
    return (f"M {x0 + r} {y0} Q {x0} {y0} {x0} {y0 + r} L {x0} {y1 - r} Q {x0} {y1} {x0 + r} {y1} "
            f"L {x1 - r} {y1} Q {x1} {y1} {x1} {y1 - r} L {x1} {y0 + r} Q {x1} {y0} {x1 - r} {y0} "
            f"L {x0 + r} {y0} Z")


# ---- Steam over a fresh bake ----

def steam(P, top, spread=60):
    for i, x in enumerate((-spread, 0, spread)):
        y0 = top - (8 if i == 1 else 0)
        P.path(f"M {x} {y0} C {x - 14} {y0 - 14} {x + 14} {y0 - 26} {x} {y0 - 40} "
               f"C {x - 14} {y0 - 54} {x + 10} {y0 - 62} {x + 2} {y0 - 72}", None, ("s", 9, STEAM))


# ---- Cremolo level 3: a round cake tin, pink batter -> a golden sponge ----

TIN_METAL = lin(-110, 0, 110, 0, (0, "#F4F7F9"), (0.55, "#D3DCE3"), (1, "#A9B6C0"))


def cake_tin(P, baked=False, with_steam=True):
    P.path("M -112 -16 L -104 34 C -100 50 100 50 104 34 L 112 -16 Z", TIN_METAL, "o")
    P.path("M -107 8 C -100 20 100 20 107 8 L 105 20 C 98 32 -98 32 -105 20 Z", "#FF8FB0", ("s", 3, COCOA))
    P.path("M -96 -4 L -92 26", None, ("s", 8, "#FFFFFFB0"))
    P.ell(0, -16, 112, 24, "#F4F7F9", "o")
    if not baked:
        P.ell(0, -14, 98, 17, rad(-20, -20, 110, (0, "#FFE1EA"), (1, "#FF9DBA"), focus=(-40, -22)),
              ("s", 3, "#E8819E"))
        P.ell(-36, -19, 26, 5, "#FFFFFF88")
        P.ell(30, -10, 14, 3, "#FFFFFF55")
        return
    P.path("M -102 -16 C -104 -70 -50 -86 0 -86 C 50 -86 104 -70 102 -16 C 60 -4 -60 -4 -102 -16 Z",
           lin(0, -86, 0, -10, (0, "#FFE9B0"), (0.6, "#F6C173"), (1, "#E39A4C")), "o")
    P.path("M -70 -48 C -56 -68 -26 -76 2 -76", None, ("s", 10, "#FFFFFF90"))
    for x, y in ((-40, -36), (-8, -48), (26, -40), (56, -30), (10, -26), (-60, -24)):
        P.circ(x, y, 3.5, "#D98E44")
    # A pink heart baked into the top: the recipe's colour.
    P.path("M 40 -50 C 28 -58 28 -70 36 -70 C 40 -70 42 -67 42 -64 C 42 -67 44 -70 48 -70 "
           "C 56 -70 56 -58 44 -50 Z", "#FF8FB0", ("s", 3, COCOA))
    if with_steam:
        steam(P, -96)


# ---- Cremolo level 4: a baking tray, dough balls -> golden cookies ----

def cookie_tray(P, baked=False, with_steam=True):
    P.path("M -118 -22 L 118 -22 L 132 24 L -132 24 Z",
           lin(0, -22, 0, 24, (0, "#C4E9FF"), (1, "#6EC6FF")), "o")
    P.rect(-134, 20, 268, 18, 9, "#3E9AD6", "o")
    P.rect(-124, 24, 100, 6, 3, "#FFFFFF70")
    for sx in (-1, 1):
        P.path(f"M {sx * 132} 22 C {sx * 152} 20 {sx * 156} 32 {sx * 134} 34", None, ("s", 11, COCOA))
        P.path(f"M {sx * 132} 22 C {sx * 152} 20 {sx * 156} 32 {sx * 134} 34", None, ("s", 5, "#3E9AD6"))
    spots = [(x, -8) for x in (-76, 0, 76)] + [(x, 8) for x in (-100, -34, 34, 100)]
    for x, y in spots:
        if not baked:
            P.circ(x, y - 8, 19, rad(x - 6, y - 14, 24, (0, "#FFFBF0"), (1, "#F2DFAE"), focus=(x - 8, y - 16)), "o")
            P.circ(x - 6, y - 14, 4, "#FFFFFFB0")
            P.circ(x + 6, y - 6, 2.6, "#FF8FB0")
            P.circ(x - 2, y - 2, 2.6, "#6EC6FF")
        else:
            P.ell(x, y - 2, 31, 15, rad(x - 8, y - 8, 34, (0, "#FFE3A0"), (0.7, "#F2B45C"), (1, "#D98E44"),
                                         focus=(x - 10, y - 8)), "o")
            P.ell(x - 8, y - 7, 10, 3, "#FFFFFF90")
            P.circ(x + 10, y - 2, 3.2, "#FF6F91")
            P.circ(x - 4, y + 4, 3.2, "#6EC6FF")
            P.circ(x + 2, y - 8, 3.2, "#FFD23C")
    if with_steam and baked:
        steam(P, -34, 70)


# ---- Glazo level 4: a loaf tin, chocolate batter -> a risen chocolate loaf ----

LOAF_METAL = lin(-112, 0, 112, 0, (0, "#FFD89A"), (0.55, "#E8A050"), (1, "#B86A2A"))


def loaf_tin(P, baked=False, with_steam=True):
    P.path("M -114 -18 L -98 36 Q -96 44 -86 44 L 86 44 Q 96 44 98 36 L 114 -18 Z", LOAF_METAL, "o")
    P.path("M -100 -6 L -90 30", None, ("s", 8, "#FFFFFFA0"))
    P.path("M -108 4 L 108 4", None, ("s", 3, "#A8683F80"))
    if not baked:
        P.rect(-108, -30, 216, 22, 11, lin(0, -30, 0, -8, (0, "#A8683F"), (1, "#6E3F27")), "o")
        P.path("M -80 -20 C -60 -28 -40 -12 -20 -20 C 0 -28 20 -12 40 -20 C 60 -28 76 -16 84 -20",
               None, ("s", 5, "#F6C177"))
        P.ell(-56, -25, 22, 3, "#FFFFFF55")
        P.rect(-120, -34, 240, 14, 7, "#FFD89A", "o")
        return
    P.path("M -106 -22 C -106 -84 -48 -100 0 -100 C 48 -100 106 -84 106 -22 Z",
           lin(0, -100, 0, -20, (0, "#A8683F"), (0.6, "#7E4A2E"), (1, "#5E3521")), "o")
    # The crack along the top, lighter inside, and a caramel drizzle.
    P.path("M -62 -70 C -40 -82 -20 -70 0 -84 C 20 -72 40 -84 62 -70 C 40 -74 20 -62 0 -72 "
           "C -20 -60 -40 -72 -62 -70 Z", "#D9A074", ("s", 3, COCOA))
    P.path("M -90 -40 C -70 -56 -56 -30 -36 -46 C -16 -60 0 -34 22 -48 C 44 -62 60 -36 88 -46",
           None, ("s", 7, "#F6C177"))
    P.path("M -78 -60 C -66 -80 -40 -90 -18 -92", None, ("s", 8, "#FFFFFF60"))
    P.rect(-120, -30, 240, 14, 7, "#FFD89A", "o")
    if with_steam:
        steam(P, -108)


DISHES = {
    "tin": cake_tin,
    "tray": cookie_tray,
    "loaf": loaf_tin,
}

# The shadow under each dish on the table: (y of its middle, half width).
DISH_SHADOW = {"tin": (46, 116), "tray": (38, 138), "loaf": (46, 112)}


# ---- The oven (stage coordinates of one layout) ----

OVEN_COLOURS = {
    "cremolo": dict(body=("#FFF8EC", "#F4D9BC"), trim="#FF8FB0", trim_dark="#E8608A", door=("#FFFFFF", "#F2E4D2"),
                    knob=("#FF8FA3", "#E8344E"), panel=("#FFFCF4", "#FBE9D2"), feet="#FF6F91"),
    "glazo": dict(body=("#FFE7C2", "#EBBB7E"), trim="#A8683F", trim_dark="#6E3F27", door=("#FFF4E0", "#EFD2A6"),
                  knob=("#FFC46E", "#E07A1E"), panel=("#FFF6E6", "#F6DDB4"), feet="#8E5637"),
}


def oven_body(P, L, kind):
    c = OVEN_COLOURS[kind]
    x0, y0, x1, y1 = L["body"]
    P.ell((x0 + x1) / 2, y1 + 20, (x1 - x0) / 2 + 20, 20, SHADOW)
    for fx in (x0 + 50, x1 - 110):
        P.rect(fx, y1 - 10, 60, 30, 12, c["feet"], "o")
    P.rect(x0, y0, x1 - x0, y1 - y0, 44, lin(x0, y0, x1, y1, (0, c["body"][0]), (1, c["body"][1])), "o")
    P.path(f"M {x0 + 22} {y0 + 90} C {x0 + 22} {y0 + 50} {x0 + 40} {y0 + 24} {x0 + 90} {y0 + 22}",
           None, ("s", 12, "#FFFFFFB0"))
    P.rect(x0 + 30, y1 - 22, x1 - x0 - 60, 8, 4, "#5A3A2E18")
    # The top: a rounded cap in the recipe's colour.
    P.rect(x0 - 12, y0 - 16, x1 - x0 + 24, 36, 18, lin(0, y0 - 16, 0, y0 + 20, (0, c["trim"]), (1, c["trim_dark"])), "o")
    P.rect(x0 + 10, y0 - 9, x1 - x0 - 200, 8, 4, "#FFFFFF70")
    # The control panel.
    px0, py0, px1, py1 = L["panel"]
    P.rect(px0, py0, px1 - px0, py1 - py0, 28, lin(0, py0, 0, py1, (0, c["panel"][0]), (1, c["panel"][1])),
           ("s", 4, "#C8A890"))
    # The countdown display: a dark screen the digits light up on.
    dx0, dy0, dx1, dy1 = L["display"]
    P.rect(dx0, dy0, dx1 - dx0, dy1 - dy0, 26, lin(0, dy0, 0, dy1, (0, "#4A3028"), (1, "#2E1D18")), "o")
    P.rect(dx0 + 12, dy0 + 10, dx1 - dx0 - 24, 12, 6, "#FFFFFF22")


def oven_cavity(P, L):
    x0, y0, x1, y1 = L["cavity"]
    P.rect(x0, y0, x1 - x0, y1 - y0, 30, lin(0, y0, 0, y1, (0, "#6E4A3A"), (1, "#3F2A22")), "o")
    P.rect(x0 + 30, y0 + 26, x1 - x0 - 60, y1 - y0 - 60, 20, "#FFFFFF10")
    # Heating coil along the top.
    coil(P, L, "#8E3B2E")
    # The rack the dish stands on.
    ry = L["rack_y"]
    P.line([x0 + 18, ry, x1 - 18, ry], ("s", 9, COCOA))
    P.line([x0 + 18, ry, x1 - 18, ry], ("s", 4, "#C9D3DA"))
    for k in range(1, 9):
        x = x0 + (x1 - x0) * k / 9
        P.line([x, ry - 2, x - 14, ry + 26], ("s", 4, "#A9B6C0"))


def coil(P, L, colour, width=7):
    x0, y0, x1, _ = L["cavity"]
    pts = []
    n = 14
    for k in range(n + 1):
        x = x0 + 40 + (x1 - x0 - 80) * k / n
        pts += [round(x, 1), y0 + (22 if k % 2 == 0 else 38)]
    P.line(pts, ("s", width + 5, COCOA))
    P.line(pts, ("s", width, colour))


def oven_glow(P, L):
    """The oven's light while it bakes: a warm orange glow over the inside and a glowing coil."""
    x0, y0, x1, y1 = L["cavity"]
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    P.rect(x0 + 4, y0 + 4, x1 - x0 - 8, y1 - y0 - 8, 28,
           rad(cx, cy, (x1 - x0) * 0.55, (0, "#FFD27AE0"), (0.55, "#FF9A3CB0"), (1, "#E8601E90")))
    coil(P, L, "#FF8A3C")
    x_l = x0 + 40
    P.line([x_l, y0 + 22, x1 - 40, y0 + 22], ("s", 3, "#FFE27A80"))


def oven_door(P, L, kind):
    """The closed door, origin at its hinge (the middle of its bottom edge): a frame around a
    window that shows the inside, and a handle bar across the top."""
    c = OVEN_COLOURS[kind]
    x0, y0, x1, y1 = L["door"]
    wx0, wy0, wx1, wy1 = L["window"]
    ring = round_rect_path(x0, y0, x1, y1, 30) + " " + round_rect_path(wx0, wy0, wx1, wy1, 34, reverse=True)
    P.path(ring, lin(x0, y0, x1, y1, (0, c["door"][0]), (1, c["door"][1])), "o")
    P.path(round_rect_path(wx0, wy0, wx1, wy1, 34), "#BFE8FF30", "o")
    P.path(f"M {wx0 + 40} {wy1 - 30} L {wx0 + 130} {wy0 + 24}", None, ("s", 16, "#FFFFFF50"))
    P.path(f"M {wx0 + 90} {wy1 - 24} L {wx0 + 160} {wy0 + 60}", None, ("s", 8, "#FFFFFF40"))
    hx0, hx1 = x0 + 80, x1 - 80
    for sx in (hx0 + 16, hx1 - 28):
        P.rect(sx, y0 + 8, 12, 22, 4, "#A9B6C0", ("s", 3, COCOA))
    P.rect(hx0, y0 - 6, hx1 - hx0, 24, 12, lin(0, y0 - 6, 0, y0 + 18, (0, "#F4F7F9"), (1, "#A9B6C0")), "o")
    P.rect(hx0 + 14, y0 - 1, (hx1 - hx0) * 0.4, 6, 3, "#FFFFFFC0")


def oven_door_open(P, L, kind):
    """The door swung down on its hinge: its inner face seen from above, the handle at the
    front edge."""
    c = OVEN_COLOURS[kind]
    x0, _, x1, y1 = L["door"]
    d = 44
    P.path(f"M {x0 + 4} {y1} L {x1 - 4} {y1} L {x1 + 18} {y1 + d} L {x0 - 18} {y1 + d} Z",
           lin(0, y1, 0, y1 + d, (0, "#D9C2A8"), (1, c["door"][1])), "o")
    P.path(f"M {x0 + 50} {y1 + 10} L {x1 - 50} {y1 + 10} L {x1 - 38} {y1 + d - 10} L {x0 + 38} {y1 + d - 10} Z",
           "#8FB9CF", ("s", 3, COCOA))
    P.rect(x0 + 70, y1 + d - 4, x1 - x0 - 140, 16, 8, lin(0, y1 + d - 4, 0, y1 + d + 12,
                                                            (0, "#F4F7F9"), (1, "#A9B6C0")), "o")


def flame(P, cx, cy, k=1.0):
    drop(P, cx, cy - 18 * k, 38 * k, rad(cx, cy + 8 * k, 22 * k, (0, "#FFE27A"), (1, "#FF6A2A")), ("s", 3.5, COCOA))
    drop(P, cx, cy - 2 * k, 18 * k, "#FFF3A0", None)


def oven_switch(P, kind, on):
    """The round switch, origin at its middle: a dial with an off dot (upper left) and a flame
    (upper right), the knob's pointer at one of them, and a lamp above that lights."""
    c = OVEN_COLOURS[kind]
    P.circ(4, 6, 80, "#5A3A2E22")
    P.circ(0, 0, 80, lin(-80, -80, 80, 80, (0, "#FFFFFF"), (1, "#E6DAC8")), "o")
    off_a, on_a = math.radians(-135), math.radians(-45)
    P.circ(64 * math.cos(off_a), 64 * math.sin(off_a), 10, "#A9B6C0", ("s", 3, COCOA))
    flame(P, 63 * math.cos(on_a), 63 * math.sin(on_a) + 3, 0.7)
    P.circ(3, 5, 50, "#5A3A2E30")
    P.circ(0, 0, 50, rad(-16, -18, 62, (0, c["knob"][0]), (1, c["knob"][1]), focus=(-20, -22)), "o")
    P.path("M -32 -20 C -26 -32 -16 -38 -4 -40", None, ("s", 7, "#FFFFFF80"))
    a = on_a if on else off_a
    ca, sa = math.cos(a), math.sin(a)
    # The pointer: a white notch from the middle to the rim, towards its mark.
    P.line([ca * 8, sa * 8, ca * 38, sa * 38], ("s", 20, COCOA))
    P.line([ca * 8, sa * 8, ca * 38, sa * 38], ("s", 11, "#FFFFFF"))
    P.circ(0, 0, 9, "#FFFFFF", ("s", 3.5, COCOA))
    # The lamp above the dial.
    if on:
        P.circ(0, -106, 24, "#FFB04050")
        P.circ(0, -106, 14, rad(-4, -110, 16, (0, "#FFF3A0"), (1, "#FF6A2A")), "o")
        P.circ(-4, -110, 4, "#FFFFFFD0")
    else:
        P.circ(0, -106, 14, rad(-4, -110, 16, (0, "#E4EBF0"), (1, "#A9B6C0")), "o")


def wall_shelf(P, x0, x1, y):
    P.path(f"M {x0 + 24} {y + 10} L {x0 + 24} {y + 34} Q {x0 + 24} {y + 42} {x0 + 34} {y + 38} L {x0 + 48} {y + 26}",
           None, ("s", 6, "#E39A4C"))
    P.path(f"M {x1 - 24} {y + 10} L {x1 - 24} {y + 34} Q {x1 - 24} {y + 42} {x1 - 34} {y + 38} L {x1 - 48} {y + 26}",
           None, ("s", 6, "#E39A4C"))
    P.rect(x0, y, x1 - x0, 12, 6, "#FFD1DE", "o")


def utensil_rail(P, x0, x1, y):
    """Background: a rail with a whisk, a ladle and a spatula hanging from it."""
    P.rect(x0, y, x1 - x0, 10, 5, "#E4B98A", (2.5, "#C8866A"))
    span = (x1 - x0) / 4
    for k, tool in enumerate(("whisk", "ladle", "spatula")):
        x = x0 + span * (k + 1)
        P.circ(x, y + 16, 7, None, (3, "#C8866A"))
        P.rect(x - 5, y + 22, 10, 70, 5, "#EAC8A2", (2.5, "#C8866A"))
        if tool == "whisk":
            for dx in (-14, -5, 5, 14):
                P.path(f"M {x} {y + 92} C {x + dx * 1.6} {y + 110} {x + dx * 1.4} {y + 140} {x} {y + 146}",
                       None, (3, "#C8866A"))
        elif tool == "ladle":
            P.path(f"M {x - 26} {y + 96} C {x - 26} {y + 130} {x + 26} {y + 130} {x + 26} {y + 96} Z", "#EAC8A2",
                   (2.5, "#C8866A"))
        else:
            P.rect(x - 20, y + 92, 40, 44, 10, "#EAC8A2", (2.5, "#C8866A"))
