"""The pictures of the mixing levels, drawn with a Pen so that one drawing serves every size:
the ingredients (on the table, on a shelf, on the request panel), the eggs, the bowl, the cake
figure, the hand, the kitchen and the cupboards. Each function draws around (0, 0)."""
import math

from artgen import COCOA, SHADOW, lin, rad

WHITE_HL = "#FFFFFFA8"


def drop(P, cx, top, h, fill, st=("s", 3.5, COCOA)):
    """A rounded drop whose tip is at (cx, top) and whose height is h."""
    k = h / 44.0
    P.path(f"M {cx} {top} C {cx + 9 * k} {top + 12 * k} {cx + 17 * k} {top + 20 * k} {cx + 17 * k} {top + 29 * k} "
           f"C {cx + 17 * k} {top + 38 * k} {cx + 10 * k} {top + 44 * k} {cx} {top + 44 * k} "
           f"C {cx - 10 * k} {top + 44 * k} {cx - 17 * k} {top + 38 * k} {cx - 17 * k} {top + 29 * k} "
           f"C {cx - 17 * k} {top + 20 * k} {cx - 9 * k} {top + 12 * k} {cx} {top} Z", fill, st)


def strawberry(P, cx, cy, k):
    P.path(f"M {cx} {cy + 16 * k} C {cx - 14 * k} {cy + 10 * k} {cx - 18 * k} {cy - 4 * k} {cx - 14 * k} {cy - 10 * k} "
           f"C {cx - 10 * k} {cy - 16 * k} {cx + 10 * k} {cy - 16 * k} {cx + 14 * k} {cy - 10 * k} "
           f"C {cx + 18 * k} {cy - 4 * k} {cx + 14 * k} {cy + 10 * k} {cx} {cy + 16 * k} Z",
           rad(cx - 4 * k, cy - 6 * k, 20 * k, (0, "#FF8FA3"), (1, "#E8344E")), ("s", 3.5, COCOA))
    for dx, dy in ((-6, -4), (5, -5), (-1, 3), (7, 4), (-7, 6)):
        P.ell(cx + dx * k, cy + dy * k, 1.6 * k, 2.2 * k, "#FFF3A0")
    P.ell(cx - 6 * k, cy - 15 * k, 7 * k, 4 * k, "#86BE52", ("s", 2.5, COCOA))
    P.ell(cx + 6 * k, cy - 15 * k, 7 * k, 4 * k, "#86BE52", ("s", 2.5, COCOA))


def heart(P, cx, cy, k, fill):
    P.path(f"M {cx} {cy + 12 * k} C {cx - 16 * k} {cy + 2 * k} {cx - 16 * k} {cy - 12 * k} {cx - 7 * k} {cy - 12 * k} "
           f"C {cx - 3 * k} {cy - 12 * k} {cx} {cy - 9 * k} {cx} {cy - 6 * k} "
           f"C {cx} {cy - 9 * k} {cx + 3 * k} {cy - 12 * k} {cx + 7 * k} {cy - 12 * k} "
           f"C {cx + 16 * k} {cy - 12 * k} {cx + 16 * k} {cy + 2 * k} {cx} {cy + 12 * k} Z", fill, ("s", 3, COCOA))


def sparkle(P, cx, cy, r, fill="#FFF3A0", edge="#E8B830"):
    q = r * 0.18
    P.path(f"M {cx} {cy - r} Q {cx + q} {cy - q} {cx + r} {cy} Q {cx + q} {cy + q} {cx} {cy + r} "
           f"Q {cx - q} {cy + q} {cx - r} {cy} Q {cx - q} {cy - q} {cx} {cy - r} Z", fill, ("s", 2.5, edge))


# ---- Ingredients (about place size at scale 1) ----

def flour(P, used=False):
    if not used:
        P.path("M -40 -40 C -50 -4 -52 34 -46 50 Q -42 60 -30 60 L 30 60 Q 42 60 46 50 C 52 34 50 -4 40 -40 Z",
               lin(-46, -40, 46, 60, (0, "#FFFFFF"), (1, "#E6D9BE")), "o")
        P.rect(-36, -62, 72, 26, 10, lin(0, -62, 0, -36, (0, "#FFFFFF"), (1, "#EEE2CB")), "o")
        for x in (-18, 0, 18):
            P.line([x, -57, x, -42], ("s", 4, "#D3C2A4"))
        P.rect(-44, -46, 88, 14, 7, "#6EC6FF", "o")
        P.path("M -36 -24 C -40 -4 -40 16 -36 34", None, ("s", 9, WHITE_HL))
        cy = 14
    else:
        P.path("M -40 -12 C -48 12 -50 34 -46 50 Q -42 60 -30 60 L 30 60 Q 42 60 46 50 C 50 34 48 12 40 -12 "
               "C 30 -24 16 -6 0 -16 C -16 -26 -30 -6 -40 -12 Z",
               lin(-46, -20, 46, 60, (0, "#F8F3EA"), (1, "#D9CAAE")), "o")
        P.ell(0, -10, 26, 6, "#C4AE8A")
        for x, y in ((-22, -28), (8, -32), (24, -24), (-6, -36)):
            P.circ(x, y, 3.5, "#FFFFFF", ("s", 2, "#C8A890"))
        P.path("M -36 4 C -40 18 -40 30 -37 42", None, ("s", 8, "#FFFFFF90"))
        cy = 26
    P.path("M 40 10 C 43 26 41 40 35 50", None, ("s", 7, "#B9A78A70"))
    P.circ(0, cy, 25, "#FFE9A8", ("s", 3.5, COCOA))
    P.line([0, cy + 17, 0, cy - 10], ("s", 4, "#B8782A"))
    for gx, gy in ((-7, cy + 8), (7, cy + 8), (-7, cy - 1), (7, cy - 1), (0, cy - 12)):
        P.ell(gx, gy, 5, 7.5, "#F2B441", ("s", 2, "#A86A1E"))


def sugar(P, used=False):
    P.path("M 30 -34 L 50 -50 L 50 38 L 30 56 Z", "#3E9AD6", "o")
    P.rect(-50, -34, 80, 90, 10, lin(-50, -34, 30, 56, (0, "#C4E9FF"), (1, "#5DB8F0")), "o")
    if not used:
        P.path("M -50 -34 L -32 -50 L 50 -50 L 30 -34 Z", "#FFFFFF", "o")
        P.rect(-32, -64, 24, 22, 5, "#FFFFFF", ("s", 3.5, COCOA))
        P.rect(18, -60, 22, 20, 5, "#FFFFFF", ("s", 3.5, COCOA))
        P.rect(-6, -70, 24, 22, 5, "#FFFFFF", ("s", 3.5, COCOA))
    else:
        P.path("M -32 -50 L -40 -72 L 42 -72 L 50 -50 Z", "#A6DCFF", "o")
        P.path("M -50 -34 L -32 -50 L 50 -50 L 30 -34 Z", "#1F5E8C", "o")
    for cx, cy in ((-38, 16), (-8, 16), (-23, -12)):
        P.rect(cx, cy, 26, 26, 6, "#FFFFFF", ("s", 3.5, COCOA))
        P.path(f"M {cx + 6} {cy + 20} L {cx + 20} {cy + 20} L {cx + 20} {cy + 6}", None, ("s", 3, "#BFE3FA"))
    P.path("M -42 -20 L -42 42", None, ("s", 7, "#FFFFFF90"))


def milk(P, used=False, pink=False, pour=False):
    band = "#FF8FB0" if pink else "#6EC6FF"
    band_d = "#E8507A" if pink else "#3E9AD6"
    side = "#FBE1E9" if pink else "#D6EAF6"
    P.path("M 24 -26 L 44 -38 L 44 58 L 24 70 Z", side, "o")
    P.path("M 24 8 L 44 -4 L 44 34 L 24 46 Z", band_d)
    P.path("M 24 -26 L -8 -58 L 12 -70 L 44 -38 Z", "#EEF5FA" if not pink else "#FDEEF2", "o")
    P.path("M 24 -26 L 44 -38 L 44 58 L 24 70 Z", None, "o")
    P.rect(-42, -26, 66, 96, 8, lin(-42, -26, 24, 70, (0, "#FFFFFF"), (1, "#EEF4F8")))
    P.rect(-42, 8, 66, 38, 0, band)
    P.rect(-42, -26, 66, 96, 8, None, "o")
    P.path("M -42 -26 L -8 -58 L 24 -26 Z", "#FFFFFF", "o")
    P.path("M -10 -58 L 10 -70 L 10 -80 L -10 -68 Z", "#FFFFFF", "o")
    drop(P, -9, -4, 46, "#FFE3EA" if pink else "#FFFFFF")
    if pink:
        strawberry(P, -9, -34, 0.62)
    if used or pour:
        P.path("M -42 -26 L -56 -40 L -30 -46 Z", "#FFFFFF", "o")
        P.ell(-46, -40, 6, 4, "#5A3A2E90")
    P.path("M 16 -16 L 16 62", None, ("s", 6, "#C9DCEA" if not pink else "#F6CBD7"))


def cocoa(P, used=False, pour=False):
    P.path("M -42 -36 L -42 44 C -42 60 42 60 42 44 L 42 -36 Z",
           lin(-42, 0, 42, 0, (0, "#B57A52"), (0.5, "#9A5E3C"), (1, "#6E3F27")), "o")
    P.rect(-34, -14, 68, 46, 12, "#FFF1D6", ("s", 3.5, COCOA))
    P.rect(-18, -2, 28, 24, 7, "#FF8FB0", ("s", 3, COCOA))
    P.ell(-4, -1, 14, 4, "#8E5637", ("s", 2.5, COCOA))
    P.path("M 10 4 C 20 4 20 18 10 18", None, ("s", 4, COCOA))
    P.path("M -10 -6 C -14 -10 -6 -12 -10 -17", None, ("s", 3, "#C9A58A"))
    P.path("M 2 -6 C -2 -10 6 -12 2 -17", None, ("s", 3, "#C9A58A"))
    if pour:
        P.ell(0, -36, 42, 12, "#3E2418", "o")
        P.ell(0, -37, 36, 9, rad(-6, -40, 36, (0, "#B57A52"), (1, "#7E4A2E")))
    elif not used:
        P.path("M -44 -40 L -44 -30 C -44 -18 44 -18 44 -30 L 44 -40 Z", "#8E5637", "o")
        P.ell(0, -40, 44, 13, lin(0, -53, 0, -27, (0, "#E0AC80"), (1, "#B57A52")), "o")
        P.ell(-12, -44, 16, 4, "#FFFFFF60")
    else:
        P.ell(0, -36, 42, 12, "#3E2418", "o")
        P.ell(0, -33, 32, 7, "#8E5637")
        for x, y in ((-30, -52), (-18, -58), (24, -54)):
            P.circ(x, y, 3.5, "#8E5637", ("s", 2, COCOA))
    P.path("M -32 -22 L -32 40", None, ("s", 8, "#FFFFFF55"))


def oil(P, used=False, pour=False):
    body = ("M -14 -46 C -14 -34 -48 -30 -48 -6 L -48 52 Q -48 70 -30 70 L 30 70 Q 48 70 48 52 L 48 -6 "
            "C 48 -30 14 -34 14 -46 Z")
    if not used:
        P.path(body, lin(-48, 0, 48, 0, (0, "#FFF3A6"), (0.5, "#FFD23C"), (1, "#E8A92A")), "o")
        P.rect(-14, -68, 28, 24, 6, "#FFE27A", "o")
    if pour:
        P.ell(0, -68, 12, 4, "#E8A92A", ("s", 3, COCOA))
    elif not used:
        P.rect(-18, -86, 36, 20, 7, "#86BE52", "o")
        P.line([-8, -82, -8, -70], ("s", 3, "#5E9A34"))
        P.line([8, -82, 8, -70], ("s", 3, "#5E9A34"))
    if used:
        P.path(body, lin(-48, 0, 48, 0, (0, "#FFFDF0"), (1, "#F2E6C2")))
        P.path("M -48 46 L 48 46 L 48 52 Q 48 70 30 70 L -30 70 Q -48 70 -48 52 Z", "#FFD23C")
        P.path(body, None, "o")
        P.rect(-14, -68, 28, 24, 6, "#FFF6D8", "o")
        P.ell(0, -68, 12, 4, "#C9A24A", ("s", 3, COCOA))
    P.rect(-32, 2, 64, 40, 12, "#FFFCF2", ("s", 3.5, COCOA))
    drop(P, -2, 6, 32, "#FFD23C")
    P.ell(16, 12, 8, 5, "#86BE52", ("s", 2.5, COCOA))
    P.path("M -38 -4 C -40 14 -40 34 -36 52", None, ("s", 8, WHITE_HL))


def cream(P, used=False):
    P.path("M -46 -8 L -38 46 Q -36 54 -26 54 L 26 54 Q 36 54 38 46 L 46 -8 Z",
           lin(-46, 0, 46, 0, (0, "#FFF6B8"), (1, "#F5C84C")), "o")
    P.path("M -44 6 L 44 6 L 42 20 L -42 20 Z", "#FFFFFF")
    heart(P, 0, 36, 0.8, "#FF8FB0")
    P.path("M -36 4 L -30 44", None, ("s", 7, WHITE_HL))
    P.ell(0, -8, 48, 11, "#FFF8E4", "o")
    if not used:
        P.ell(0, -18, 40, 14, "#FFFFFF", "o")
        P.ell(-2, -32, 30, 11, "#FFFFFF", "o")
        P.ell(2, -44, 18, 9, "#FFFFFF", "o")
        P.path("M 2 -53 C 6 -60 14 -60 16 -54", None, "o")
        P.path("M -28 -16 C -16 -10 12 -10 28 -18", None, ("s", 3, "#E3D8C6"))
        P.path("M -20 -30 C -10 -25 8 -25 20 -31", None, ("s", 3, "#E3D8C6"))
    else:
        P.ell(0, -8, 40, 7, "#E8D6AE")
        P.ell(-14, -9, 12, 3, "#FFFFFF")


def caramel(P, used=False, pour=False):
    if not used:
        P.rect(-42, -36, 84, 92, 22, lin(0, -36, 0, 56, (0, "#FFCB7E"), (1, "#C9742A")), "o")
    else:
        P.rect(-42, -36, 84, 92, 22, lin(0, -36, 0, 56, (0, "#FFF8EC"), (1, "#F3DDBA")))
        P.path("M -42 28 L 42 28 L 42 34 Q 42 56 20 56 L -20 56 Q -42 56 -42 34 Z", "#D88A3A")
        P.rect(-42, -36, 84, 92, 22, None, "o")
    P.path("M -30 -22 C -34 -2 -34 20 -30 38", None, ("s", 8, WHITE_HL))
    P.rect(-26, -8, 52, 36, 10, "#FFF8E7", ("s", 3.5, COCOA))
    P.path("M -11 10 L -22 2 L -22 18 Z", "#E8A050", ("s", 3, COCOA))
    P.path("M 11 10 L 22 2 L 22 18 Z", "#E8A050", ("s", 3, COCOA))
    P.ell(0, 10, 12, 9, "#E8A050", ("s", 3, COCOA))
    P.ell(-3, 7, 5, 3, "#FFFFFF90")
    if pour:
        P.ell(0, -36, 34, 8, "#C9742A", "o")
        P.path("M 18 -34 C 18 -22 27 -20 27 -10 C 27 -2 15 -2 15 -10 C 15 -16 9 -22 9 -34 Z",
               "#C9742A", ("s", 3, COCOA))
    elif not used:
        P.rect(-36, -56, 72, 24, 9, "#8E5637", "o")
        P.rect(-28, -51, 56, 6, 3, "#B57A52")
        P.path("M 18 -34 C 18 -22 27 -20 27 -10 C 27 -2 15 -2 15 -10 C 15 -16 9 -22 9 -34 Z",
               "#C9742A", ("s", 3, COCOA))
    else:
        P.ell(0, -36, 34, 8, "#EAD2AA", "o")


def mixer(P, used=False, batter="#FFB3C8", beaters=True, shafts=True):
    if shafts:
        for sx in (-20, 20):
            P.line([sx, -12, sx, 38], ("s", 13, COCOA))
            P.line([sx, -12, sx, 38], ("s", 6, "#DDE5EA"))
    if beaters:
        for sx in (-20, 20):
            P.ell(sx, 60, 17, 30, None, ("s", 12, COCOA))
            P.ell(sx, 60, 17, 30, None, ("s", 6, "#E4EBF0"))
            P.ell(sx, 60, 6, 30, None, ("s", 10, COCOA))
            P.ell(sx, 60, 6, 30, None, ("s", 4, "#C9D3DA"))
        if used:
            P.ell(-20, 76, 15, 12, batter, ("s", 3, COCOA))
            P.ell(20, 72, 14, 11, batter, ("s", 3, COCOA))
            P.ell(-24, 73, 5, 3, "#FFFFFF80")
            P.ell(16, 69, 4, 3, "#FFFFFF80")
    if shafts:
        # The beaters' holder under the body; it also keeps the picture's middle solid, so a
        # pointer dragging the mixer by its middle is always over it.
        P.rect(-30, -16, 60, 26, 10, lin(0, -16, 0, 10, (0, "#EEF3F6"), (1, "#B9C6CF")), "o")
    P.rect(-42, -100, 84, 34, 15, "#A8D672", "o")
    P.rect(-26, -92, 52, 14, 7, "#6E9E3E")
    P.rect(-60, -74, 120, 66, 28, lin(-60, -74, 60, -8, (0, "#D4F0A8"), (1, "#86BE52")), "o")
    P.circ(32, -42, 10, "#FF6F91", "o")
    P.circ(29, -45, 3, "#FFFFFFC0")
    P.rect(-38, -36, 34, 8, 4, "#6E9E3E")
    P.path("M -44 -60 C -36 -68 -22 -70 -8 -70", None, ("s", 8, WHITE_HL))


def egg(P, cracked=False):
    P.path("M 0 -40 C 20 -40 32 -10 32 10 C 32 28 18 40 0 40 C -18 40 -32 28 -32 10 C -32 -10 -20 -40 0 -40 Z",
           rad(0, 0, 46, (0, "#FFFFFF"), (1, "#F1DFC4"), focus=(-10, -16)), "o")
    P.ell(-12, -16, 6, 10, "#FFFFFFE0")
    if cracked:
        P.path("M -31 6 L -20 -2 L -10 8 L 0 -2 L 10 8 L 20 -2 L 31 6", None, ("o", COCOA))


def egg_cap(P):
    # The top of a cracked egg, its broken edge at y 6.
    P.path("M -31 6 C -30 -12 -20 -40 0 -40 C 20 -40 30 -12 31 6 L 20 -2 L 10 8 L 0 -2 L -10 8 L -20 -2 Z",
           rad(0, 0, 46, (0, "#FFFFFF"), (1, "#F1DFC4"), focus=(-10, -16)), "o")
    P.ell(-12, -16, 6, 10, "#FFFFFFE0")


def egg_cup(P):
    P.path("M -31 6 L -20 -2 L -10 8 L 0 -2 L 10 8 L 20 -2 L 31 6 C 32 26 18 40 0 40 C -18 40 -32 26 -31 6 Z",
           rad(0, 10, 40, (0, "#FFFFFF"), (1, "#EBD5B5")), "o")
    P.path("M -24 8 L -20 4 L -10 12 L 0 4 L 10 12 L 20 4 L 24 8", None, ("s", 4, "#FFE08A"))


def yolk(P):
    P.path("M -26 0 C -26 -12 -12 -18 0 -16 C 14 -18 28 -10 26 2 C 26 14 12 18 0 16 C -14 18 -26 12 -26 0 Z",
           "#FFFDF5", ("s", 3.5, "#D9C8A8"))
    P.circ(0, -1, 11, rad(-3, -5, 14, (0, "#FFE27A"), (1, "#FFB11F"), focus=(-4, -5)), ("s", 3.5, "#D98A12"))
    P.circ(-4, -5, 3, "#FFFFFFC0")


def carton_back(P, used=False):
    P.rect(-118, -58, 236, 48, 16, lin(0, -58, 0, -10, (0, "#E0B57C"), (1, "#F1CF9A")), "o")
    P.rect(-104, -50, 208, 30, 12, "#E8C38A")
    if used:
        egg_icon = (0, -36)
        P.ell(egg_icon[0], egg_icon[1], 9, 11, "#FFFFFF", ("s", 3, COCOA))
    P.rect(-120, -18, 240, 30, 12, "#F4D6A6", "o")
    for cx in (-72, 0, 72):
        P.ell(cx, -4, 30, 10, "#D6AC72")


def carton_front(P):
    for cx in (-72, 0, 72):
        P.ell(cx, 40, 33, 15, lin(0, 26, 0, 56, (0, "#F1CF9A"), (1, "#D9A866")), "o")
    P.rect(-120, 2, 240, 40, 14, lin(0, 2, 0, 42, (0, "#F8DDB2"), (1, "#E6BC80")), "o")
    P.path("M -104 14 L 104 14", None, ("s", 6, "#FFFFFF70"))
    P.ell(-72, 44, 18, 5, "#FFFFFF40")


def carton_closed(P):
    for cx in (-38, 0, 38):
        P.ell(cx, -22, 20, 13, lin(0, -36, 0, -10, (0, "#F8DDB2"), (1, "#E6BC80")), "o")
    P.rect(-58, -22, 116, 50, 12, lin(0, -22, 0, 28, (0, "#F8DDB2"), (1, "#E0B274")), "o")
    P.ell(0, 2, 12, 15, "#FFFFFF", ("s", 3.5, COCOA))
    P.ell(-4, -4, 3, 5, "#FFFFFFE0")
    P.path("M -48 -10 L -48 18", None, ("s", 6, "#FFFFFF70"))


def spoon(P, used=False):
    P.rect(-10, -4, 20, 94, 10, lin(-10, 0, 10, 0, (0, "#F2C48E"), (1, "#D7995E")), "o")
    P.ell(0, -40, 30, 40, lin(-30, -80, 30, 0, (0, "#F8D6A8"), (1, "#D7995E")), "o")
    P.ell(2, -38, 20, 29, "#E2A96E")
    if used:
        P.ell(2, -34, 17, 21, rad(0, -40, 24, (0, "#B57A52"), (1, "#7E4A2E")))
        for x, y in ((-4, -44), (8, -30), (0, -22)):
            P.circ(x, y, 2.5, "#D9A074")
    P.path("M -18 -62 C -23 -50 -23 -34 -19 -22", None, ("s", 6, WHITE_HL))
    P.ell(0, 80, 5, 5, "#B57A52")


# ---- The bowl (origin: the centre of its rim, 280 wide) ----

BOWL_OPEN = lin(-140, 0, 140, 160, (0, "#A6DCFF"), (0.55, "#6EC6FF"), (1, "#3E9AD6"))


def bowl_shadow(P):
    P.ell(0, 172, 168, 20, SHADOW)


def bowl_inside(P):
    P.ell(0, 0, 140, 40, rad(0, 12, 150, (0, "#8FD0F5"), (1, "#2F7FB8"), focus=(-30, -6)), "o")


def bowl_front(P):
    P.rect(-58, 146, 116, 26, 12, "#4FAEEA", "o")
    P.path("M -140 0 C -140 96 -80 152 0 152 C 80 152 140 96 140 0 C 140 22 77 40 0 40 C -77 40 -140 22 -140 0 Z",
           BOWL_OPEN, "o")
    for x, y in ((-96, 74), (-48, 100), (6, 110), (60, 100), (104, 70)):
        P.circ(x, y, 8, "#FFFFFF70")
    P.path("M -118 44 C -110 80 -90 108 -62 124", None, ("s", 12, "#FFFFFF8C"))
    P.path("M 72 134 C 104 116 126 88 134 56", None, ("s", 10, "#2F7FB855"))


def bowl_whole(P):
    bowl_inside(P)
    bowl_front(P)


# ---- The pointing hand (fingertip at the origin, pointing down) ----

def hand(P):
    P.rect(-46, -150, 92, 36, 15, "#FF6F91", "o")
    P.rect(-40, -124, 80, 74, 32, lin(-40, -124, 40, -50, (0, "#FFE6D2"), (1, "#F6C39E")), "o")
    P.rect(-14, -76, 28, 76, 14, lin(-14, -76, 14, 0, (0, "#FFE6D2"), (1, "#F6C39E")), "o")
    P.ell(0, -13, 7, 6, "#FFF4EA")
    P.path("M 16 -56 C 24 -56 31 -61 34 -70", None, ("s", 4, COCOA))
    P.path("M 16 -74 C 24 -75 31 -80 35 -89", None, ("s", 4, COCOA))
    P.ell(-20, -102, 12, 7, "#FFFFFFA0")


# ---- The cake figure (origin: between its feet on the table) ----

CAKE = {
    "cremolo": dict(sponge=("#FFF3D2", "#F0D29A"), filling="#FF8FB0", frost=("#FFC7D6", "#FF9DBA"),
                    shoe="#FF6F91", arm="#FFF0C8"),
    "glazo": dict(sponge=("#D49A6A", "#9A5E3C"), filling="#F6C177", frost=("#F6BE6E", "#E0913E"),
                  shoe="#8E5637", arm="#C48A5E"),
}


def cake_body(P, kind):
    c = CAKE[kind]
    P.ell(0, -4, 78, 12, SHADOW)
    P.ell(-30, -12, 22, 11, c["shoe"], "o")
    P.ell(30, -12, 22, 11, c["shoe"], "o")
    P.ell(-36, -16, 7, 3, "#FFFFFF70")
    P.path("M -62 -98 L -62 -32 C -62 -16 62 -16 62 -32 L 62 -98 Z",
           lin(-62, 0, 62, 0, (0, c["sponge"][0]), (1, c["sponge"][1])), "o")
    P.path("M -62 -78 C -62 -64 62 -64 62 -78 L 62 -66 C 62 -52 -62 -52 -62 -66 Z", c["filling"], ("s", 3, COCOA))
    P.path("M -64 -100 L -64 -88 Q -58 -76 -52 -86 Q -46 -70 -36 -82 Q -26 -74 -16 -84 Q -4 -66 8 -82 "
           "Q 18 -74 28 -84 Q 40 -70 50 -82 Q 58 -76 64 -88 L 64 -100 Z", c["frost"][1], "o")
    P.ell(0, -100, 64, 17, lin(0, -117, 0, -83, (0, c["frost"][0]), (1, c["frost"][1])), "o")
    P.ell(-26, -106, 18, 5, "#FFFFFF70")
    if kind == "cremolo":
        strawberry(P, 2, -124, 1.15)
    else:
        P.path("M 2 -126 C 4 -138 10 -146 18 -150", None, ("s", 4, "#6E9E3E"))
        P.circ(0, -120, 13, rad(-4, -124, 16, (0, "#FF8FA3"), (1, "#C8203C")), "o")
        P.circ(-4, -124, 3.5, "#FFFFFFC0")
        for x, y in ((-30, -104), (26, -96), (-8, -94), (40, -108)):
            P.rect(x, y, 10, 4, 2, "#8E5637")
    P.path("M -52 -42 C -50 -30 -46 -26 -40 -22", None, ("s", 7, "#FFFFFF60"))


def cake_face(P, blink=False):
    for ex in (-22, 22):
        if not blink:
            P.circ(ex, -44, 11, "#FFFFFF", ("s", 3.5, COCOA))
            P.circ(ex + 1, -42, 7, COCOA)
            P.circ(ex - 2, -45, 2.6, "#FFFFFF")
        else:
            P.path(f"M {ex - 9} -43 Q {ex} -35 {ex + 9} -43", None, ("s", 4.5, COCOA))
    P.ell(-42, -30, 9, 6, "#FF6F9188")
    P.ell(42, -30, 9, 6, "#FF6F9188")
    P.path("M -12 -32 Q 0 -18 12 -32 Z", COCOA, ("s", 3.5, COCOA))
    P.ell(0, -27, 5, 3, "#FF8FA3")


def cake_arm(P, kind, x0, y0, x1, y1):
    c = CAKE[kind]
    P.line([x0, y0, x1, y1], ("s", 22, COCOA))
    P.line([x0, y0, x1, y1], ("s", 13, c["arm"]))
    P.circ(x1, y1, 12, "#FFFFFF", "o")


def panel(P, kind, w=220, h=170):
    border = "#FF8FB0" if kind == "cremolo" else "#E8A050"
    P.rect(-w / 2 + 6, -h / 2 + 8, w, h, 30, SHADOW)
    P.rect(-w / 2, -h / 2, w, h, 30, lin(0, -h / 2, 0, h / 2, (0, "#FFFCF2"), (1, "#FFF0D4")), ("o", COCOA))
    P.rect(-w / 2 + 11, -h / 2 + 11, w - 22, h - 22, 22, None, ("s", 5, border))


# ---- The kitchen (stage coordinates; the table's top edge at y 512) ----

def kitchen(P):
    P.rect(0, 0, 1280, 512, None, lin(0, 0, 0, 512, (0, "#FFF4CE"), (1, "#FFE6A8")))
    for row, y in enumerate(range(40, 360, 80)):
        for x in range(40 + (row % 2) * 40, 1280, 80):
            P.circ(x, y, 6, "#FFFFFF66")
    P.rect(0, 372, 1280, 140, None, "#D8F2E6")
    for y in (380, 446):
        for x in range(-4, 1280, 64):
            P.rect(x, y, 58, 58, 12, "#BDEBD6", (2, "#A2D9C0"))
    P.rect(0, 372, 1280, 6, None, "#A2D9C0")
    P.rect(0, 512, 1280, 256, None, lin(0, 512, 0, 768, (0, "#FFD9B8"), (1, "#F7C196")))
    P.rect(0, 610, 1280, 3, None, "#EDB58C")
    P.rect(0, 690, 1280, 3, None, "#EDB58C")
    P.rect(0, 726, 1280, 42, None, "#F0B184")
    P.rect(-20, 500, 1320, 28, 14, "#FFC8A0", (4, "#C8866A"))
    P.rect(0, 506, 1280, 5, None, "#FFE2CC")


# ---- Cupboards (level coordinates) ----

WOOD = dict(frame=("#F2B56A", "#D98E44"), inside=("#FFE7C2", "#F6D09C"), board=("#F6C27C", "#D98E44"),
            door=("#F8CB86", "#E39A4C"), door_in="#F9DAAA", knob="#8E5637", trim="#C97B2C")
SHELF_PINK = dict(frame=("#FFF1DA", "#F2D6AE"), inside=("#FFF8EA", "#FBE7C8"), board=("#FFD1DE", "#FF8FB0"),
                  trim="#FF8FB0")


def cabinet(P, x0, y0, x1, y1, boards, c=WOOD):
    w, h = x1 - x0, y1 - y0
    P.rect(x0 + 6, y0 + 8, w, h, 16, "#5A3A2E22")
    P.rect(x0, y0, w, h, 16, lin(x0, y0, x1, y1, (0, c["frame"][0]), (1, c["frame"][1])), "o")
    P.rect(x0 + 12, y0 + 12, w - 24, h - 24, 8, lin(0, y0, 0, y1, (0, c["inside"][0]), (1, c["inside"][1])),
           ("s", 3, c["trim"]))
    P.rect(x0 + 12, y0 + 12, w - 24, 10, 4, "#5A3A2E18")
    for b in boards:
        P.rect(x0 + 12, b, w - 24, 8, None, c["board"][0])
        P.rect(x0 + 12, b + 6, w - 24, 7, 2, c["board"][1], ("s", 2.5, COCOA))


def door(P, x0, y0, x1, y1, hinge):
    w, h = x1 - x0, y1 - y0
    P.rect(x0 + 4, y0 + 4, w - 8, h - 8, 13, lin(x0, y0, x1, y1, (0, WOOD["door"][0]), (1, WOOD["door"][1])), "o")
    P.rect(x0 + 18, y0 + 18, w - 36, h - 36, 10, None, ("s", 4, WOOD["trim"]))
    P.path(f"M {x0 + 24} {y0 + 40} C {x0 + 24} {y0 + 30} {x0 + 28} {y0 + 26} {x0 + 38} {y0 + 26}",
           None, ("s", 6, "#FFFFFFA0"))
    my = (y0 + y1) / 2
    if hinge in ("L", "R"):
        hx = x0 + 2 if hinge == "L" else x1 - 14
        for hy in (y0 + 22, y1 - 40):
            P.rect(hx, hy, 12, 18, 4, "#DDE5EA", ("s", 3, COCOA))
        kx = x1 - 26 if hinge == "L" else x0 + 26
        P.circ(kx, my, 13, rad(kx - 4, my - 4, 16, (0, "#C48A5E"), (1, WOOD["knob"])), "o")
        P.circ(kx - 4, my - 4, 3.5, "#FFFFFFB0")
    else:
        mx = (x0 + x1) / 2
        for hx in (x0 + 22, x1 - 40):
            P.rect(hx, y1 - 14, 18, 12, 4, "#DDE5EA", ("s", 3, COCOA))
        P.rect(mx - 26, y0 + 18, 52, 18, 9, rad(mx - 8, y0 + 22, 30, (0, "#C48A5E"), (1, WOOD["knob"])), "o")
        P.ell(mx - 12, y0 + 23, 8, 3, "#FFFFFFB0")


def open_door(P, x0, y0, x1, y1, hinge, depth=66):
    """The door swung open about its hinge side, showing its inner face."""
    if hinge == "L":
        pts = [x0 + 4, y0 + 2, x0 - depth, y0 + 22, x0 - depth, y1 - 22, x0 + 4, y1 - 2]
        inner = [x0 - 6, y0 + 22, x0 - depth + 12, y0 + 36, x0 - depth + 12, y1 - 36, x0 - 6, y1 - 22]
        kx = x0 - depth + 8
    elif hinge == "R":
        pts = [x1 - 4, y0 + 2, x1 + depth, y0 + 22, x1 + depth, y1 - 22, x1 - 4, y1 - 2]
        inner = [x1 + 6, y0 + 22, x1 + depth - 12, y0 + 36, x1 + depth - 12, y1 - 36, x1 + 6, y1 - 22]
        kx = x1 + depth - 8
    else:
        pts = [x0 + 2, y1 - 4, x1 - 2, y1 - 4, x1 - 22, y1 + depth, x0 + 22, y1 + depth]
        inner = [x0 + 22, y1 + 6, x1 - 22, y1 + 6, x1 - 34, y1 + depth - 10, x0 + 34, y1 + depth - 10]
        kx = None
    P.poly(pts, lin(pts[0], pts[1], pts[4], pts[5], (0, WOOD["door_in"]), (1, "#EAB36E")), "o")
    P.poly(inner, None, ("s", 4, WOOD["trim"]))
    if kx is not None:
        my = (y0 + y1) / 2
        P.rect(kx - 4 if hinge == "L" else kx - 4, my - 14, 8, 28, 4, WOOD["knob"], ("s", 3, COCOA))


# ---- Batter (a surface of 136 x 38 at scale 1, masked by the rim) ----

def batter(P, base, rim, blobs=(), dots=None, swirl=None):
    P.ell(0, 0, 136, 38, rad(-24, -10, 150, (0, base[0]), (1, base[1]), focus=(-40, -12)), ("s", 4, rim))
    for b in blobs:
        cx, cy, rx, ry, fill = b[:5]
        st = b[5] if len(b) > 5 else None
        P.ell(cx, cy, rx, ry, fill, st)
    if dots:
        for x, y in ((-40, 2), (-10, -10), (22, 6), (48, -6), (-58, -8), (8, 14)):
            P.circ(x, y, 3.5, dots)
    if swirl:
        P.path("M -70 2 C -60 -18 40 -20 60 -4 C 74 8 30 20 -10 14 C -40 10 -30 -6 0 -6 C 20 -6 24 4 8 6",
               None, ("s", 7, swirl))
    P.ell(-52, -14, 32, 7, "#FFFFFF66")


def spiral(P, phase, color, width=7):
    pts = []
    t = 0.0
    while t <= 3.3 * math.pi:
        r = 8 + 36 * t / math.pi
        a = t + phase
        pts += [round(r * math.cos(a), 1), round(r * math.sin(a) * 0.28, 1)]
        t += 0.22
    P.line(pts, ("s", width, color))
