"""The pour-and-mix level, Cremolo level 6: the pink cream for the topping. A packet of
vanilla sugar that is snipped open first, milk, cream, strawberry milk and strawberry syrup,
then the mixer. Written into cremolo6.art by make_levels.py."""
import os

import pictures as pic
from artgen import COCOA, SHADOW, ArtFile, Layer, Pen, lin, rad
import bowls
import common
import scene_parts as sp

WHITE_HL = pic.WHITE_HL


def vanilla_flower(P, cx, cy, k):
    for i in range(5):
        import math
        a = -math.pi / 2 + i * 2 * math.pi / 5
        P.ell(cx + 9 * k * math.cos(a), cy + 9 * k * math.sin(a), 7 * k, 7 * k, "#FFFBEA", ("s", 2.5, COCOA))
    P.circ(cx, cy, 5 * k, "#FFD23C", ("s", 2.5, COCOA))


def sachet(P, used=False, pour=False, snip=False):
    """A packet of vanilla sugar, 88 x 122; pour/used: its top left corner snipped off."""
    cut = used or pour
    paper = lin(-44, -58, 44, 64, (0, "#EFE6FF"), (1, "#B9A6EE"))
    if used:
        paper = lin(-44, -58, 44, 64, (0, "#F8F4FF"), (1, "#D9CFF6"))
    if cut:
        P.path("M -44 -30 L -16 -58 L 34 -58 Q 44 -58 44 -48 L 44 54 Q 44 64 34 64 L -34 64 Q -44 64 -44 54 Z", paper, "o")
        P.path("M -44 -30 L -16 -58", None, ("s", 4, "#FFFFFF"))
        P.ell(-30, -44, 9, 4, "#5A3A2E90")
    else:
        P.rect(-44, -58, 88, 122, 10, paper, "o")
        for x in range(-34, 40, 10):
            P.line([x, -56, x, -46], ("s", 3, "#A08CDB"))
    P.line([-40, -42, 40, -42], ("s", 4, "#A08CDB"))
    P.rect(-32, -26, 64, 66, 14, "#FFFCF2", ("s", 3.5, COCOA))
    vanilla_flower(P, -6, -2, 1.1)
    P.path("M 8 10 C 14 20 18 28 22 34", None, ("s", 7, COCOA))
    P.path("M 8 10 C 14 20 18 28 22 34", None, ("s", 3, "#8E5637"))
    if not used:
        for x, y in ((-20, 26), (-8, 32), (4, 28)):
            P.circ(x, y, 2.5, "#E6DCCB")
    P.path("M -36 -20 L -36 50", None, ("s", 7, WHITE_HL))
    if snip:
        P.path("M -44 -30 L -16 -58", None, ("s", 3, COCOA))
        for i in range(4):
            t0, t1 = i / 4 + 0.04, i / 4 + 0.16
            P.line([-44 + 28 * t0, -30 - 28 * t0, -44 + 28 * t1, -30 - 28 * t1], ("s", 3, "#FFFFFF"))


def syrup(P, used=False, pour=False):
    """A bottle of strawberry syrup, 100 x 148."""
    body = ("M -16 -40 C -16 -30 -50 -24 -50 10 C -50 48 -30 66 0 66 C 30 66 50 48 50 10 "
            "C 50 -24 16 -30 16 -40 Z")
    if not used:
        P.path(body, lin(-50, 0, 50, 0, (0, "#FF9DB0"), (0.5, "#F25A73"), (1, "#C8203C")), "o")
    else:
        P.path(body, lin(-50, 0, 50, 0, (0, "#FFF4F6"), (1, "#F6D2DA")))
        P.path("M -44 40 C -30 48 30 48 44 40 C 38 58 22 66 0 66 C -22 66 -38 58 -44 40 Z", "#F25A73")
        P.path(body, None, "o")
    P.rect(-14, -64, 28, 26, 6, "#FFD1DE", "o")
    if pour:
        P.ell(0, -64, 12, 4, "#C8203C", ("s", 3, COCOA))
    elif not used:
        P.rect(-18, -82, 36, 20, 7, "#FFFFFF", "o")
        for x in (-8, 0, 8):
            P.line([x, -78, x, -66], ("s", 3, "#FF8FB0"))
    else:
        P.ell(0, -64, 12, 4, "#F6D2DA", ("s", 3, COCOA))
    P.ell(0, 18, 30, 24, "#FFFCF2", ("s", 3.5, COCOA))
    pic.strawberry(P, 0, 18, 0.9)
    P.path("M -38 -6 C -42 10 -40 30 -32 44", None, ("s", 8, WHITE_HL))


def blade(P, flip):
    s = -1 if flip else 1
    P.path(f"M 0 0 L {-86} {s * -8} Q {-94} {s * -2} {-86} {s * 2} L 0 {s * 10} Z",
           lin(-90, 0, 0, 0, (0, "#F4F7F9"), (1, "#B9C6CF")), "o")
    P.ell(22 * 1, s * 14, 15, 12, None, ("s", 12, COCOA))
    P.ell(22, s * 14, 15, 12, None, ("s", 7, "#FF6F91"))


def pivot(P):
    P.circ(0, 0, 6, "#DDE5EA", ("s", 3, COCOA))


def register():
    """Adds the two new ingredients to the shared ingredient pictures."""
    common.ING["Sachet"] = (sachet, 3, 46, 64, (-30, -46))
    common.ING["Syrup"] = (syrup, -8, 50, 66, (0, -66))
    common.STREAM["Sachet"] = ("powder", "#FFFBEA", "#D9C8A8")
    common.STREAM["Syrup"] = ("liquid", "#F25A73", None)
    common.POURS_OPEN = common.POURS_OPEN + ("Sachet", "Syrup")
    if "Lvl.Puff.Sachet" not in common.common.symbols:
        common.pen_shape(common.common, "Lvl.Puff.Sachet", common.puff, "#FFFBEA", "#D9C8A8")


CREMOLO6_BATTER = "#FF9DBA"

CREMOLO6 = dict(
    prefix="Cremolo.L6", bowl="Cremolo.Bowl6", frames=229,
    stops=[1, 40, 80, 120, 149, 189, 191, 229],
    bowl_comment="""`bowl`: vanilla sugar 1 -> 40, milk -> 80, cream -> 120, strawberry milk -> 149, syrup -> 189, the
mixer shown at 191, mixed at 229. Origin: the rim's centre.""",
    events=[
        ("pour", "Sachet", 1, 40, 0.2, dict(base=("#FFFFFF", "#EFE8F6"), rim="#D9CFF6",
                                            blobs=[(-6, -2, 58, 15, "#FFFBEA", ("s", 3, "#E6DCCB"))], dots="#FFE38A")),
        ("pour", "Milk", 40, 80, 0.36, dict(base=("#FFFFFF", "#E2ECF2"), rim="#BFD3DE",
                                            blobs=[(-6, -2, 62, 16, "#FFFFFF")], dots="#FFF3C0")),
        ("pour", "Cream", 80, 120, 0.5, dict(base=("#FFFBF0", "#EFE3C6"), rim="#D9C8A8",
                                             blobs=[(-8, -2, 48, 14, "#FFFFFF", ("s", 3, "#E6DCCB"))])),
        ("pour", "MilkPink", 120, 149, 0.62, dict(base=("#FFF2EE", "#F6D6D2"), rim="#E8B4BC",
                                                  blobs=[(-4, 2, 78, 20, "#FFC2D3", ("s", 3, "#FF9DBA"))])),
        ("pour", "Syrup", 149, 189, 0.74, dict(base=("#FFE0E8", "#FFB8C8"), rim="#E8819E",
                                               blobs=[(-2, 2, 70, 18, "#F25A73", ("s", 3, "#C8203C")),
                                                      (-20, -2, 22, 6, "#FF9DB0")])),
        ("mix", 191, 229, 0.84, dict(base=("#FFE4EC", "#FF9DBA"), rim="#E8819E", swirl="#FFFFFF"),
         "#FFFFFF", CREMOLO6_BATTER),
    ],
)

# (ingredient, home or first place) of item1 ... item6
PLACES = [("Sachet", (700, 540)), ("Milk", (1480, 559.35)), ("Cream", (1480, 586.25)), ("MilkPink", (1480, 586.15)),
          ("Syrup", (760, 590)), ("Mixer", (1000, 588))]
# Cupboard ingredients by number (3, 4 and 5 are not on the shelves): picture, slot, shelf scale.
# The slide-ins 3 ... 5 get their pictures too, though the panel never shows them.
# (picture, slot, shelf scale, rotation, the picture's drop below its slot). The packet lies on
# its side behind the bowl; the pictures stand low enough for the hand above them to stay on the stage.
SHELF = {1: ("Bowl", (848, 194), 0.33, 0, 0), 2: ("Sachet", (816, 131), 0.73, 90, 69),
         6: ("Syrup", (856, 271), 0.66, 0, 32), 7: ("Mixer", (696, 271), 0.55, 0, 28)}


def cremolo6(out):
    register()
    pre, kind = "Cremolo.L6", "cremolo"
    art = ArtFile("""
Cremolo level 6 (written by pour_mix_levels.py through make_levels.py; edit the script, not this
file): the pink cream for the topping. Vanilla sugar snipped open, milk, cream, strawberry milk
and strawberry syrup are poured into the bowl and mixed.""")

    # The bowl: five pours and the mix.
    bowl = bowls.Bowl(art, CREMOLO6)
    for ev in CREMOLO6["events"]:
        getattr(bowl, ev[0])(*ev[1:])
    bowl.finish()

    # The scissors that snip the packet open.
    for flip in (False, True):
        common.pen_shape(art, f"{pre}.Blade{'B' if flip else 'A'}", blade, flip,
                     comment="The scissors: two blades about their pivot at the origin." if not flip else None)
    common.pen_shape(art, f"{pre}.Pivot", pivot)
    def snip(r):
        return [(1, {"rotation": r, "ease": "inOut"}), (8, {"rotation": -r / 7, "ease": "inOut"}), (16, {"rotation": r})]

    art.animated(f"{pre}.Scissors", 16, [
        Layer("blade a").run(f"{pre}.BladeA", snip(14)),
        Layer("blade b").run(f"{pre}.BladeB", snip(-14)),
        Layer("pivot").key(1, symbol=f"{pre}.Pivot"),
    ], comment="The scissors snipping, a loop of 16 frames.")
    art.sprite(f"{pre}.Snip", [{"symbol": common.picture("Sachet", 0.9)},
                               {"symbol": f"{pre}.Scissors", "x": -52, "y": -12, "rotation": 135, "scale": 0.72}],
               comment="`caketoy.toy` frame 3: the packet being snipped open.")

    # The places.
    snipped = f"{pre}.SachetSnip"
    art.sprite(snipped, [{"symbol": common.pen_shape(art, f"{pre}.SachetSnipShape", lambda P: sachet(P, snip=True), oy=-3)},
                         {"symbol": f"{pre}.Scissors", "x": -58, "y": -16, "rotation": 135, "scale": 0.8}])
    for n, (ing, pos) in enumerate(PLACES, start=1):
        name = f"{pre}.Place{n}"
        if n == 1:
            _, cy, hw, bottom, _ = common.ING[ing]
            art.animated(name, 2, [
                Layer("shadow").key(1, shape=[{"ellipse": [0, bottom - cy - 2, hw * 0.95, 10], "fill": SHADOW}],
                                    name="shadow1"),
                Layer("picture").key(1, symbol=common.picture(ing)).key(2, symbol=snipped),
            ], stops=[1, 2], comment="`item1`, the packet of vanilla sugar: 1 as it stands, 2 snipped open by the scissors.")
        elif ing == "Mixer":
            used = common.picture("Mixer", used=True, batter=CREMOLO6_BATTER)
            common.place_symbol(art, name, ing, used, n, "The mixer: frame 2 with cream on its beaters.")
        else:
            common.place_symbol(art, name, ing, common.picture(ing, used=True), n,
                            "The places on the table: frame 1 full, frame 2 used; `shadowN` under each." if n == 2 else None)

    # The request panel and the travelling ingredient, by cupboard ingredient 1 ... 7.
    pictures, flights = [], []
    for k in range(1, 8):
        ing, slot, s, r, dy = SHELF.get(k, (PLACES[k - 2][0], None, 1.0, 0, 0))
        pictures.append(common.wanted_picture(ing))
        if ing == "Bowl":
            flights.append(("Lvl.BowlWhole", -66 * s + dy, s, r))
        else:
            flights.append((common.picture(ing), dy, s, r))
    wanted = sp.indicator(art, pre, pictures)
    travel = sp.travel(art, pre, flights)
    toy = sp.cake_toy(art, pre, kind, wanted, [(f"{pre}.Snip", "it holds up the packet being snipped open")])

    def shelves(P):
        pic.cabinet(P, 636, 100, 920, 368, [226, 348], pic.SHELF_PINK)
        P.rect(630, 94, 296, 14, 7, "#FF8FB0", "o")

    common.pen_shape(art, f"{pre}.Shelves", shelves, comment="The open shelves on the wall; background art.")

    children = [{"symbol": "Lvl.Kitchen"}, {"symbol": f"{pre}.Shelves"}]
    for k in sorted(SHELF, reverse=True):
        ing, slot, s, r, dy = SHELF[k]
        sym = f"{pre}.Shelf{k}"
        art.sprite(sym, [{"symbol": common.shelf_picture(ing, s), **({"rotation": r} if r else {}), **({"y": dy} if dy else {})}],
                   comment="The cupboard ingredients `it1`, `it2`, `it6` and `it7` on the shelves; origin at the slot."
                   if k == 7 else None)
        children.append({"symbol": sym, "name": f"it{k}", "x": slot[0], "y": slot[1]})
    children.append({"symbol": toy, "name": "caketoy", "x": 330, "y": 505})
    children.append({"symbol": "Cremolo.Bowl6", "name": "bowl", "x": 450, "y": 562})
    for n, (ing, pos) in enumerate(PLACES, start=1):
        children.append({"symbol": f"{pre}.Place{n}", "name": f"item{n}", "x": pos[0], "y": pos[1]})
    children.append({"symbol": travel, "name": "itemr", "x": 848, "y": 194, "visible": False, "mouseEnabled": False})
    children += sp.hint_and_blocker((848, 194))
    art.add("Cremolo.level6", {"kind": "animated", "frames": 1, "children": children},
            """The level's scene: the shelves with `it1` (the bowl), `it2` (the packet), `it6` (the syrup) and `it7`
(the mixer); the places `item1` ... `item6` on the table, `item2` ... `item4` waiting off the right
edge to slide in.""")
    art.write(os.path.join(out, "cremolo6.art"))


def make(out):
    """Writes the family's .art files into the folder `out`."""
    cremolo6(out)
