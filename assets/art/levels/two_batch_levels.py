"""The two-batch level, Cremolo level 5: three eggs are cracked into the bowl, the scoop carries
their yolks one by one into the box, and each batch is whipped on its own: the whites into white
foam in the bowl, the yolks into pale cream in the box. Written into cremolo5.art by the level
generator (make_levels.py)."""
import os

import pictures as pic
from artgen import COCOA, SHADOW, ArtFile, Layer, Pen, lin, rad
import bowls
import common
import scene_parts as sp

PRE = "Cremolo.L5"

WHITES = ("#FFFDF5", "#F1E9D6")
YOLK = rad(-4, -4, 16, (0, "#FFE27A"), (1, "#FFB11F"), focus=(-4, -5))
# Where each yolk floats in the bowl (stage units from the rim's centre), in cracking order.
YOLK_X = (-48, 6, 58)


def yolk_blobs(xs, scale):
    blobs = []
    for x in xs:
        blobs.append((x / scale, 2, 34 / scale, 13 / scale, "#FFFDF5", ("s", 3, "#E6DCCB")))
        blobs.append((x / scale, 0, 18 / scale, 10 / scale, "#FFC22E", ("s", 3, "#D98A12")))
        blobs.append(((x - 6) / scale, -4, 6 / scale, 3 / scale, "#FFFFFFC0"))
    return blobs


def whites_look(xs, scale):
    return dict(base=WHITES, rim="#DCCFB4", blobs=yolk_blobs(xs, scale))


# ---- The scoop (origin: the middle of its picture) ----

def scoop(P, full=False):
    P.line([4, -2, 62, -40], ("s", 24, COCOA))
    P.line([4, -2, 62, -40], ("s", 14, "#FF8FB0"))
    P.line([14, -12, 50, -36], ("s", 4, "#FFFFFF90"))
    P.circ(66, -42, 13, rad(62, -46, 16, (0, "#FFC2D3"), (1, "#FF6F91")), "o")
    P.path("M -66 6 C -66 36 -50 46 -30 46 C -10 46 6 36 6 6 Z",
           lin(-66, 6, 6, 46, (0, "#F4F7F9"), (1, "#AEBBC6")), "o")
    P.ell(-30, 6, 36, 12, "#C9D3DA" if not full else "#FFFDF5", "o")
    if full:
        P.ell(-30, 2, 28, 11, "#FFFDF5", ("s", 3, "#E6DCCB"))
        P.circ(-30, -2, 14, YOLK, ("s", 3.5, "#D98A12"))
        P.circ(-35, -7, 4, "#FFFFFFC0")
    P.path("M -58 18 C -54 30 -46 38 -34 40", None, ("s", 6, "#FFFFFFB0"))


SCOOP_MID = (0, -2)


# ---- The box (origin: the middle of its opening; 280 wide) ----

BOX_HALF, BOX_TOP, BOX_BOTTOM = 140, -44, 152
PINK = lin(-140, 0, 140, 150, (0, "#FFD1DE"), (0.6, "#FF9DBA"), (1, "#F07A9C"))


def box_back(P):
    P.rect(-140, -44, 280, 88, 36, lin(0, -44, 0, 44, (0, "#FFE3EA"), (1, "#FFC2D3")), "o")
    P.rect(-128, -34, 256, 68, 28, lin(0, -34, 0, 34, (0, "#F49AB4"), (1, "#FFE8EE")), ("s", 3, "#E8819E"))


def box_front(P):
    P.path("M -140 0 L -128 136 Q -126 152 -108 152 L 108 152 Q 126 152 128 136 L 140 0 "
           "L 128 0 L 128 6 Q 128 34 100 34 L -100 34 Q -128 34 -128 6 L -128 0 Z", PINK, "o")
    P.path("M -140 8 Q -140 44 -104 44 L 104 44 Q 140 44 140 8", None, ("s", 4, "#E8819E"))
    P.path("M -124 56 C -120 86 -118 108 -114 128", None, ("s", 10, "#FFFFFF90"))
    # A round label with a snowflake: what goes in here is frozen later.
    P.circ(0, 96, 34, "#FFFFFF", "o")
    import math
    for i in range(6):
        a = math.radians(i * 60)
        x1, y1 = 22 * math.sin(a), -22 * math.cos(a)
        P.line([0, 96, round(x1, 1), round(96 + y1, 1)], ("s", 6, "#6EC6FF"))
        bx, by = 14 * math.sin(a), -14 * math.cos(a)
        for s in (-1, 1):
            b = a + s * math.radians(40)
            P.line([round(bx, 1), round(96 + by, 1), round(bx + 8 * math.sin(b), 1), round(96 + by - 8 * math.cos(b), 1)],
                   ("s", 4, "#6EC6FF"))
    P.circ(0, 96, 5, "#3E9AD6")


def box_whole(P):
    P.ell(0, BOX_BOTTOM + 6, 160, 14, SHADOW)
    box_back(P)
    box_front(P)


def box_fill(P, yolks, mixed=False):
    """What the box holds, a surface as wide as its opening."""
    if mixed:
        P.rect(-128, -32, 256, 64, 28, rad(-30, -10, 170, (0, "#FFF6C8"), (1, "#FFD86E"), focus=(-50, -14)),
               ("s", 4, "#E8B64A"))
        P.ell(-60, -14, 34, 7, "#FFFFFF70")
        return
    P.rect(-128, -32, 256, 64, 28, lin(0, -32, 0, 32, (0, "#FFF3CF"), (1, "#FFE6A8")), ("s", 4, "#E8C88A"))
    for x in yolks:
        P.ell(x, 0, 34, 13, "#FFFDF5", ("s", 3, "#E6DCCB"))
        P.circ(x, -2, 16, YOLK, ("s", 3.5, "#D98A12"))
        P.circ(x - 5, -7, 4.5, "#FFFFFFC0")


BOX_YOLK_X = (-60, 4, 64)
BOX_LEVEL = (30, 20, 10)   # the surface's y after each yolk; 4 when whipped


def box_clip(art):
    """The box clip: 1 rest; three yolks received (2 -> 26, 27 -> 52, 53 -> 78); the mixer
    comes in at 79 and is held at 80; whipped from 80 to 118."""
    common.pen_shape(art, f"{PRE}.BoxBack", box_back, comment="The box, 280 wide; origin at the middle of its opening.")
    common.pen_shape(art, f"{PRE}.BoxFront", box_front)
    art.shape(f"{PRE}.BoxMask", [{"roundRect": [-128, -34, 256, 68, 28], "fill": "#000000"}],
              comment="Not drawn: it clips what the box holds to its opening.")
    fills = []
    for k in range(1, 4):
        fills.append(common.pen_shape(art, f"{PRE}.BoxFill{k}", box_fill, BOX_YOLK_X[:k]))
    whipped = common.pen_shape(art, f"{PRE}.BoxWhipped", box_fill, (), mixed=True)
    full, empty = f"{PRE}.ScoopFull", f"{PRE}.ScoopEmpty"
    L = {n: Layer(n) for n in ("shadow", "back", "mask", "shade", "fill 1", "fill 2", "fill 3", "whipped", "swirl", "beater left",
                               "beater right", "yolk", "front", "mixer", "scoop full", "scoop empty", "hit")}
    L["shadow"].key(1, shape=[{"ellipse": [0, BOX_BOTTOM + 6, 160, 14], "fill": SHADOW}])
    L["back"].key(1, symbol=f"{PRE}.BoxBack")
    L["mask"].key(1, symbol=f"{PRE}.BoxMask", name="boxMask")
    L["front"].key(1, symbol=f"{PRE}.BoxFront")
    # Always masked, so the mask itself is never drawn.
    L["shade"].key(1, shape=[{"roundRect": [-140, -44, 280, 30, 14], "fill": "#E8819E40"}], mask="boxMask")
    L["hit"].key(1, shape=[{"rect": [-150, -120, 300, 280], "fill": "#FFFFFF"}], name="hit", alpha=0)
    starts = (2, 27, 53)
    for k, a in enumerate(starts):
        b = a + 24 if k < 2 else 78
        # The full scoop comes over the box, tips the yolk out and goes away empty.
        L["scoop full"].run(full, [
            (a, {"x": 70, "y": -190, "alpha": 0, "ease": "out"}),
            (a + 5, {"x": 30, "y": -120, "alpha": 1, "ease": "inOut"}),
            (a + 9, {"rotation": -80})], end=a + 10)
        L["scoop empty"].run(empty, [
            (a + 10, {"x": 30, "y": -120, "rotation": -80, "ease": "inOut"}),
            (a + 16, {"x": 50, "y": -160, "rotation": 0, "ease": "in"}),
            (b - 2, {"x": 70, "y": -190, "alpha": 0})], end=b - 1)
        xk, y1 = BOX_YOLK_X[k], BOX_LEVEL[k]
        L["yolk"].run("Lvl.EggYolk", [
            (a + 10, {"x": 30, "y": -84, "scale": 1.1, "ease": "in"}),
            (a + 15, {"x": xk, "y": y1 - 2, "scaleX": 1.2, "scaleY": 1.1, "ease": "out"}),
            (a + 17, {"scaleX": 1.2, "scaleY": 0.6, "ease": "inOut"}),
            (a + 20, {"scaleX": 1.1, "scaleY": 0.65, "alpha": 1}),
            (a + 22, {"alpha": 0})], end=a + 23, mask="boxMask")
        # Each fill fades in over the one before, which then goes.
        y0 = BOX_LEVEL[k - 1] if k else 46
        L[f"fill {k + 1}"].run(fills[k], [(a + 15, {"y": y0, "alpha": 0, "ease": "out"}), (a + 21, {"y": y1, "alpha": 1})],
                               mask="boxMask")
        if k:
            L[f"fill {k}"].empty(a + 22)
    # The mixer: in at 79, whipping from 80 to 118.
    m0, m1 = 80, 118
    P = Pen(1.0)
    for sx in (-20, 20):
        P.line([sx, -66, sx, -16], ("s", 13, COCOA))
        P.line([sx, -66, sx, -16], ("s", 6, "#DDE5EA"))
    art.shape(f"{PRE}.BoxMixer.Shafts", P.items, "The mixer in the box while it whips.")
    art.sprite(f"{PRE}.BoxMixer", [{"symbol": f"{PRE}.BoxMixer.Shafts"}, {"symbol": "Lvl.MixerTop", "y": -56}])
    jig = [(f, {"x": (0, 1.5, -1.5)[i % 3], "y": -4 if f == 79 else 0}) for i, f in enumerate([79] + list(range(m0, m1 - 1, 3)))]
    L["mixer"].run(f"{PRE}.BoxMixer", jig, end=m1)
    for side, sx, ph in (("beater left", -20, 0), ("beater right", 20, 1)):
        keys = [(f, {"x": sx, "y": 12, "scaleX": 1.15 if (i + ph) % 2 == 0 else -1.15, "scaleY": 1.15})
                for i, f in enumerate([79] + list(range(m0, m1 - 1, 3)))]
        L[side].run("Lvl.Beater", keys, end=m1)
    names = common.swirl_phases(art, f"{PRE}.Box", "#FFFFFF")
    for i, f in enumerate(range(m0, m1, 2)):
        t = (f - m0) / (m1 - m0)
        L["swirl"].key(f, symbol=names[i % 6], y=BOX_LEVEL[2] + (4 - BOX_LEVEL[2]) * t, scale=1.1, alpha=0.85,
                       mask="boxMask")
    L["swirl"].empty(m1)
    # The yolks whip into pale cream: the third fill fades out under the whipped one.
    L["whipped"].run(whipped, [(m0 + 2, {"y": BOX_LEVEL[2], "alpha": 0, "ease": "out"}), (m1 - 4, {"y": 4, "alpha": 1})],
                     mask="boxMask")
    L["fill 3"].empty(m1 - 3)
    order = ("shadow", "back", "mask", "shade", "fill 1", "fill 2", "fill 3", "whipped", "swirl", "yolk", "beater left", "beater right", "front",
             "mixer", "scoop full", "scoop empty", "hit")
    art.add("Cremolo.Box5", {"kind": "animated", "frames": 118, "stops": [1, 26, 52, 78, 80, 118],
                             "layers": [L[n] for n in order if L[n].keys]},
            """`box`: rest on 1; the yolks tipped in from the scoop 2 -> 26, 27 -> 52, 53 -> 78; the mixer in
at 80; whipped to pale cream at 118. Origin: the middle of the opening.""")


# ---- The bowl: three eggs, three yolks scooped out, the whites whipped ----

class Bowl5:
    """The kit's bowl with the scoop trips between the eggs and the mix."""

    @staticmethod
    def make(art, cfg):
        class B(bowls.Bowl):
            def egg_at(self, x, *args):
                self.egg(*args)
                cr = args[5]
                for k in self.L["yolk"].keys:
                    if k["at"] == cr:
                        k["x"] = x + 6
                    elif k["at"] == cr + 8:
                        k["x"] = x

            def scoop(self, a, b, x, level, look):
                y = self.surface()
                self.L["pouring"].run(f"{PRE}.ScoopEmpty", [
                    (a + 1, {"x": x + 90, "y": -170, "rotation": 20, "alpha": 0, "ease": "out"}),
                    (a + 5, {"x": x + 40, "y": y - 40, "rotation": 10, "alpha": 1, "ease": "inOut"}),
                    (a + 8, {"x": x + 34, "y": y - 16, "rotation": 0})], end=a + 9)
                self.L["mixer"].run(f"{PRE}.ScoopFull", [
                    (a + 9, {"x": x + 34, "y": y - 16, "ease": "inOut"}),
                    (a + 12, {"y": y - 22, "ease": "inOut"}),
                    (b - 5, {"x": x + 90, "y": -170, "rotation": 16, "ease": "in"}),
                    (b - 1, {"y": -180, "alpha": 0})], end=b)
                self.state(look, a + 8, a + 12, level)

        return B(art, cfg)


CREMOLO5 = dict(
    prefix=PRE, bowl="Cremolo.Bowl5", frames=251,
    stops=[1, 8, 22, 49, 56, 70, 97, 104, 118, 145, 167, 189, 211, 213, 251],
    bowl_comment="""`bowl`: eggs 1 -> 8 -> 22 -> 49, 49 -> 56 -> 70 -> 97 and 97 -> 104 -> 118 -> 145; the yolks scooped
out 145 -> 167 -> 189 -> 211; the mixer in at 213; the whites whipped to foam at 251. Origin: the
rim's centre.""",
)
LEVELS = (0.2, 0.3, 0.4)
FOAM = dict(base=("#FFFFFF", "#EAF0F5"), rim="#C9D3DA",
            blobs=[(-44, -4, 30, 11, "#FFFFFF", ("s", 3, "#DDE5EA")), (8, -8, 34, 12, "#FFFFFF", ("s", 3, "#DDE5EA")),
                   (52, 0, 24, 9, "#FFFFFF", ("s", 3, "#DDE5EA"))])


def bowl_clip(art):
    bowl = Bowl5.make(art, CREMOLO5)
    eggs = [(1, 4, 8, 11, 22, 28, 49), (49, 52, 56, 59, 70, 77, 97), (97, 101, 104, 107, 118, 126, 145)]
    for k, frames in enumerate(eggs):
        level = LEVELS[k]
        scale = bowls.geom(level)[1]
        bowl.egg_at(YOLK_X[k], *frames, level, whites_look(YOLK_X[:k + 1], scale))
    # The last yolk in is the first out.
    for k, (a, b) in enumerate(((145, 167), (167, 189), (189, 211))):
        left = YOLK_X[:2 - k]
        level = LEVELS[2] - 0.03 * (k + 1)
        bowl.scoop(a, b, YOLK_X[2 - k], level, whites_look(left, bowls.geom(level)[1]))
    bowl.mix(213, 251, 0.5, FOAM, "#FFFFFF", "#FFFFFF")
    bowl.finish()


# ---- loader_mc: one star per batch ----

def star(P, lit):
    import math
    pts = []
    for i in range(10):
        r = 26 if i % 2 == 0 else 12
        a = -math.pi / 2 + i * math.pi / 5
        pts += [round(r * math.cos(a), 1), round(r * math.sin(a), 1)]
    P.poly(pts, COCOA, (10, COCOA))
    P.poly(pts, "#FFD23C" if lit else "#F4E6D8", (5, "#FFD23C" if lit else "#F4E6D8"))
    if lit:
        P.circ(-5, -4, 4, "#FFFFFFB0")


def loader(art):
    common.pen_shape(art, f"{PRE}.LoaderPill", lambda P: P.rect(-84, -34, 168, 68, 34, "#FFFCF2", "o"),
                 comment="`loader_mc`: a star for each batch whipped.")
    common.pen_shape(art, f"{PRE}.StarDim", star, False)
    common.pen_shape(art, f"{PRE}.StarLit", star, True)
    pop = lambda a: [(a, {"scale": 0.3, "ease": "out"}), (a + 10, {"scale": 1.25, "ease": "inOut"}), (a + 18, {"scale": 1})]
    layers = [Layer("pill").key(1, symbol=f"{PRE}.LoaderPill")]
    for i, (x, a) in enumerate(((-40, 2), (40, 21))):
        layers.append(Layer(f"star {i + 1}").key(1, symbol=f"{PRE}.StarDim", x=x).run(f"{PRE}.StarLit", pop(a), x=x))
    art.animated(f"{PRE}.Loader", 40, layers, stops=[1, 20, 40],
                 comment="`loader_mc`: 1 two dim stars; the first lights 2 -> 20 (the bowl's batch), the second 21 -> 40.")


# ---- The scene ----

# cupboard ingredient N: (picture, slot, shelf scale)
# cupboard ingredient N: (picture, slot, shelf scale, the picture's drop below its slot). The
# pictures stand low enough for the hand above them to clear the more-games button and the stage's top.
SHELF = [("Bowl", (78, 344), 0.33, 32), ("Carton", (110, 268), 1.0, 34), ("Box", (102, 274), 0.34, 26),
         ("Mixer", (826, 130), 0.55, 62)]


def cremolo5(out):
    art = ArtFile("""
Cremolo level 5 (written by two_batch_levels.py through make_levels.py; edit the script, not
this file): three eggs cracked into the bowl, their yolks carried into the box with the scoop,
the whites whipped in the bowl and the yolks in the box.""")
    common.pen_shape(art, f"{PRE}.ScoopEmpty", scoop, comment="The scoop, 142 x 98; origin at its middle.", ox=-7, oy=3)
    common.pen_shape(art, f"{PRE}.ScoopFull", scoop, full=True, ox=-7, oy=3)
    box_clip(art)
    bowl_clip(art)
    loader(art)
    box_icon = common.pen_shape(art, f"{PRE}.BoxIcon", lambda P: box_whole(sp.nested(P, 1, 0, -54)), s=0.34,
                            comment="The box on the shelf and on the request panel, origin at its middle.")
    box_wanted = common.pen_shape(art, f"{PRE}.BoxWanted", lambda P: box_whole(sp.nested(P, 1, 0, -54)), s=0.6)
    box_fly = common.pen_shape(art, f"{PRE}.BoxWhole", box_whole, comment="The box in one piece, origin at its opening.")

    # Places: the carton, the scoop, the mixer.
    common.carton_place(art, f"{PRE}.Place1", 1, "`item1`, the egg carton: frame 1 with its eggs `egg1` to `egg3`, frame 2 empty.")
    art.animated(f"{PRE}.Place2", 2, [
        Layer("shadow").key(1, shape=[{"ellipse": [-20, 50, 50, 9], "fill": SHADOW}], name="shadow2"),
        Layer("picture").key(1, symbol=f"{PRE}.ScoopEmpty").key(2, symbol=f"{PRE}.ScoopFull"),
    ], stops=[1, 2], comment="`item2`, the scoop: frame 1 empty, frame 2 holding a yolk.")
    common.place_symbol(art, f"{PRE}.Place3", "Mixer", common.picture("Mixer", used=True, batter="#FFFFFF"), 3,
                    "`item3`, the mixer: frame 2 with foam on its beaters.")

    pictures, flights = [], []
    for ing, slot, s, dy in SHELF:
        if ing == "Box":
            pictures.append(box_wanted)
            flights.append((box_fly, -54 * s + dy, s, 0))
        elif ing == "Bowl":
            pictures.append(common.wanted_picture(ing))
            flights.append(("Lvl.BowlWhole", -66 * s + dy, s, 0))
        elif ing == "Carton":
            pictures.append(common.wanted_picture(ing))
            if "Lvl.CartonClosedBig" not in common.common.symbols:
                common.pen_shape(common.common, "Lvl.CartonClosedBig", pic.carton_closed, s=1.9, oy=4 * 1.9)
            flights.append(("Lvl.CartonClosedBig", dy, s / 1.9, 0))
        else:
            pictures.append(common.wanted_picture(ing))
            flights.append((common.picture(ing), dy, s, 0))
    wanted = sp.indicator(art, PRE, pictures)
    travel = sp.travel(art, PRE, flights)
    toy = sp.cake_toy(art, PRE, "cremolo", wanted)

    def shelves(P):
        pic.cabinet(P, 22, 222, 196, 434, [332, 411], pic.SHELF_PINK)
        P.rect(16, 216, 186, 14, 7, "#FF8FB0", "o")
        # The little wall shelf on the right, on two brackets.
        P.path("M 786 251 L 786 277 Q 786 285 796 281 L 810 269", None, ("s", 6, "#E39A4C"))
        P.path("M 866 251 L 866 277 Q 866 285 856 281 L 842 269", None, ("s", 6, "#E39A4C"))
        P.rect(760, 245, 132, 12, 6, pic.SHELF_PINK["board"][1], "o")

    common.pen_shape(art, f"{PRE}.Shelves", shelves, comment="The open shelves on the left wall and the little shelf on the right.")
    children = [{"symbol": "Lvl.Kitchen"}, {"symbol": f"{PRE}.Shelves"}]
    shelf_syms = []
    for ing, slot, s, dy in SHELF:
        shelf_syms.append((box_icon if ing == "Box" else common.shelf_picture(ing, s), slot, 0, dy))
    children += sp.shelf_items(art, PRE, shelf_syms)
    children += [
        {"symbol": toy, "name": "caketoy", "x": 1150, "y": 505},
        {"symbol": "Cremolo.Box5", "name": "box", "x": 280, "y": 583.4},
        {"symbol": "Cremolo.Bowl5", "name": "bowl", "x": 430, "y": 581.75},
        {"symbol": f"{PRE}.Place1", "name": "item1", "x": 960, "y": 612},
        {"symbol": f"{PRE}.Place2", "name": "item2", "x": 1480, "y": 621.3},
        {"symbol": f"{PRE}.Place3", "name": "item3", "x": 1010, "y": 598},
        {"symbol": travel, "name": "itemr", "x": 78, "y": 344, "visible": False, "mouseEnabled": False},
        {"symbol": "Lvl.Egg", "name": "egg", "x": 580, "y": 480, "visible": False, "mouseEnabled": False},
        {"symbol": f"{PRE}.Loader", "name": "loader_mc", "x": 640, "y": 60, "mouseEnabled": False},
    ]
    children += sp.hint_and_blocker((78, 376))
    art.add("Cremolo.level5", {"kind": "animated", "frames": 1, "children": children},
            """The level's scene: the shelves with `it1` (the bowl), `it2` (the carton), `it3` (the box, behind the
carton) and `it4` (the mixer); the bowl, the box, the carton `item1`, the scoop `item2` (off the
right edge until it slides in) and the mixer `item3` on the table; `loader_mc` at the top.""")
    art.write(os.path.join(out, "cremolo5.art"))


def make(out):
    """Writes the family's .art files into the folder `out`."""
    cremolo5(out)
