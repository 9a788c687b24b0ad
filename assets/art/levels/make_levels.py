#!/usr/bin/env python3
"""Writes the art of the first mixing levels: common.art (pieces every level shares),
cremolo1.art, glazo1.art and glazo2.art. Run it from this folder after changing a drawing
(pictures.py) or a layout below; the .art files are its output and are not edited by hand.

    python3 make_levels.py
"""
import math
import os
import sys

sys.dont_write_bytecode = True

import pictures as pic  # noqa: E402
from artgen import SHADOW, ArtFile, Layer, Pen  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

common = ArtFile("""
Pieces that the mixing levels share (written by make_levels.py; edit that script, not this
file): the kitchen, the hand hint, the input blocker, the eggs, the bowl, the ingredient
pictures at their sizes, the cake figure and its request panel. Every picture's origin is its
middle unless its comment says otherwise.""")

# ---- Ingredient pictures ----
# key: (draw function, middle of the drawing's box at scale 1, half width, bottom, opening)
ING = {
    "Flour": (pic.flour, -1, 48, 60, (0, -62)),
    "Sugar": (pic.sugar, -7, 50, 56, (8, -52)),
    "Milk": (pic.milk, -5, 44, 70, (-52, -42)),
    "MilkPink": (lambda P, used=False, pour=False: pic.milk(P, used, pink=True, pour=pour), -5, 44, 70, (-52, -42)),
    "Cocoa": (pic.cocoa, 1, 44, 58, (0, -38)),
    "Oil": (pic.oil, -8, 48, 70, (0, -68)),
    "Cream": (pic.cream, -3, 48, 54, (0, -40)),
    "Caramel": (pic.caramel, 0, 42, 56, (0, -36)),
    "Mixer": (pic.mixer, -3, 60, 92, None),
    "CartonClosed": (lambda P, used=False: pic.carton_closed(P), -4, 58, 28, None),
    "Spoon": (pic.spoon, 5, 30, 90, None),
}
_made = {}


POURS_OPEN = ("Milk", "MilkPink", "Cocoa", "Oil", "Caramel")


def picture(key, s=1.0, used=False, **extra):
    """The symbol of an ingredient picture at scale s, centred; made on first use. pour=True:
    the ingredient opened, as it pours."""
    if extra.get("pour") and key not in POURS_OPEN:
        extra = {}
    tag = "Used" if used else ""
    suffix = "" if s == 1.0 else f".s{int(round(s * 100))}"
    name = f"Lvl.{key}{tag}{suffix}"
    if extra.get("pour"):
        name += ".Pouring"
    elif extra:
        name += "." + "".join(str(v).strip("#") for v in extra.values())
    if name in _made:
        return name
    fn, cy = ING[key][0], ING[key][1]
    P = Pen(s, 0, -cy * s)
    fn(P, used=used, **extra) if extra else fn(P, used=used)
    common.shape(name, P.items)
    _made[name] = True
    return name


def pen_shape(art, name, fn, *args, s=1.0, ox=0.0, oy=0.0, comment=None, **kw):
    P = Pen(s, ox, oy)
    fn(P, *args, **kw)
    art.shape(name, P.items, comment)
    return name


# ---- Shared pieces ----

pen_shape(common, "Lvl.Kitchen", pic.kitchen, comment="The kitchen in stage coordinates: the wall with its mint tiles, the table's top edge at y 512.")
pen_shape(common, "Lvl.Hand", pic.hand, comment="The pointing hand; origin at the fingertip, pointing down.")
common.animated("Lvl.HandHint", 30, [Layer("hand").run("Lvl.Hand", [
    (1, {"ease": "inOut"}), (15, {"y": -22, "ease": "inOut"}), (30, {"y": 0})])],
    comment="`hand_mc`: the hand bobbing gently above what to touch next; the fingertip rests at the origin.")
common.sprite("Lvl.Blocker", [{"shape": [{"rect": [0, 0, 1280, 768], "fill": "#FFFFFF"}]}],
              comment="`stop_mc`: one rectangle over the whole stage; its instance has alpha 0 but takes presses.")

pen_shape(common, "Lvl.EggShape", pic.egg, comment="An egg, 64 x 80.")
pen_shape(common, "Lvl.EggCracked", pic.egg, cracked=True)
pen_shape(common, "Lvl.EggCap", pic.egg_cap)
pen_shape(common, "Lvl.EggCup", pic.egg_cup)
pen_shape(common, "Lvl.EggYolk", pic.yolk, s=1.5)
common.sprite("Lvl.Egg", [{"symbol": "Lvl.EggShape"}], comment="`egg`, `egg1` ... : an egg to carry; origin at its middle.")

pen_shape(common, "Lvl.BowlShadow", pic.bowl_shadow, comment="The bowl, 280 units wide; origin at the centre of its rim.")
pen_shape(common, "Lvl.BowlInside", pic.bowl_inside)
common.shape("Lvl.BowlRimMask", [{"ellipse": [0, 0, 137, 37], "fill": "#000000"}],
             comment="Not drawn: it clips the batter to the bowl's opening.")
common.shape("Lvl.BowlInsideShade", [
    {"ellipse": [0, -30, 150, 34], "fill": "#2F7FB855"},
    {"ellipse": [-40, 26, 60, 10], "fill": "#FFFFFF30"}],
    comment="The back wall's shade inside the bowl; always masked, so the rim mask is never drawn.")
pen_shape(common, "Lvl.BowlFront", pic.bowl_front)
common.sprite("Lvl.BowlWhole", [{"symbol": "Lvl.BowlShadow"}, {"symbol": "Lvl.BowlInside"}, {"symbol": "Lvl.BowlFront"}],
              comment="The empty bowl in one piece (it flies from the cupboard to the table).")


def bowl_icon(s):
    name = f"Lvl.BowlIcon.s{int(round(s * 100))}"
    if name not in _made:
        P = Pen(s, 0, -66 * s)
        pic.bowl_whole(P)
        common.shape(name, P.items)
        _made[name] = True
    return name


def beater(P):
    P.ell(0, 0, 17, 30, None, ("s", 12, pic.COCOA))
    P.ell(0, 0, 17, 30, None, ("s", 6, "#E4EBF0"))
    P.ell(0, 0, 6, 30, None, ("s", 10, pic.COCOA))
    P.ell(0, 0, 6, 30, None, ("s", 4, "#C9D3DA"))
    P.path("M -12 -16 C -15 -6 -15 6 -12 16", None, ("s", 4, "#FFFFFF"))


pen_shape(common, "Lvl.Beater", beater, comment="One loop of the mixer's beaters; it spins by swinging its width.")
pen_shape(common, "Lvl.MixerTop", pic.mixer, beaters=False, shafts=False,
          comment="The mixer's body without its beaters (the bowl draws them in the batter).")
pen_shape(common, "Lvl.CartonBack", pic.carton_back, comment="The egg carton, 240 wide: lid and tray behind the eggs.")
pen_shape(common, "Lvl.CartonBackEmpty", pic.carton_back, used=True)
pen_shape(common, "Lvl.CartonFront", pic.carton_front, comment="The front of the carton's cups, over the eggs' lower halves.")


def done_star(P):
    pts = []
    for i in range(10):
        r = 58 if i % 2 == 0 else 28
        a = -math.pi / 2 + i * math.pi / 5
        pts += [round(r * math.cos(a), 1), round(r * math.sin(a), 1)]
    P.poly(pts, pic.COCOA, (18, pic.COCOA))
    P.poly(pts, pic.rad(0, 0, 60, (0, "#FFF6B0"), (1, "#FFD23C"), focus=(-16, -18)), (10, "#FFD23C"))
    P.circ(-11, -4, 5, pic.COCOA)
    P.circ(11, -4, 5, pic.COCOA)
    P.path("M -9 9 Q 0 17 9 9", None, (4, pic.COCOA))


pen_shape(common, "Lvl.WantedDone", done_star, comment="The request panel's picture once everything is fetched: a happy star.")

# The cake figure: a body, a blinking face and arms, in each recipe's colours.
pen_shape(common, "Lvl.CakeFace", pic.cake_face)
pen_shape(common, "Lvl.CakeFaceShut", pic.cake_face, blink=True)
common.animated("Lvl.CakeFaceBlink", 96, [Layer("face").key(1, symbol="Lvl.CakeFace").key(88, symbol="Lvl.CakeFaceShut")
                                           .key(92, symbol="Lvl.CakeFace")],
                comment="The face blinks once every three seconds or so.")
for kind in ("cremolo", "glazo"):
    pen_shape(common, f"Lvl.CakeBody.{kind}", pic.cake_body, kind,
              comment=f"The cake figure of {kind.capitalize()}; origin between its feet on the table." if kind == "cremolo" else None)
    pen_shape(common, f"Lvl.CakeArmWave.{kind}", pic.cake_arm, kind, 0, 0, 22, -40,
              comment="An arm from its shoulder at the origin." if kind == "cremolo" else None)
    pen_shape(common, f"Lvl.CakeArmDownL.{kind}", pic.cake_arm, kind, -56, -62, -78, -34)
    pen_shape(common, f"Lvl.CakeArmDownR.{kind}", pic.cake_arm, kind, 56, -62, 78, -34)
    pen_shape(common, f"Lvl.CakeArmHold.{kind}", pic.cake_arm, kind, -56, -66, -104, -96)
    common.animated(f"Lvl.CakeWave.{kind}", 40, [
        Layer("left arm").key(1, symbol=f"Lvl.CakeArmDownL.{kind}"),
        Layer("body").key(1, symbol=f"Lvl.CakeBody.{kind}"),
        Layer("face").key(1, symbol="Lvl.CakeFaceBlink"),
        Layer("waving arm").run(f"Lvl.CakeArmWave.{kind}", [
            (1, {"x": 56, "y": -64, "rotation": -10, "ease": "inOut"}), (20, {"rotation": 28, "ease": "inOut"}),
            (40, {"rotation": -10})]),
    ], comment="Frame 1 of the request panel: no request, the figure waves." if kind == "cremolo" else None)
    common.sprite(f"Lvl.CakeHold.{kind}", [
        {"symbol": f"Lvl.CakeArmDownR.{kind}"},
        {"symbol": f"Lvl.CakeBody.{kind}"},
        {"symbol": "Lvl.CakeFaceBlink"},
        {"symbol": f"Lvl.CakeArmHold.{kind}"},
    ], comment="The figure holding up the panel on its left; its hand grips the panel's right edge." if kind == "cremolo" else None)
    pen_shape(common, f"Lvl.Panel.{kind}", pic.panel, kind,
              comment="The request panel, 220 x 170; origin at its middle." if kind == "cremolo" else None)
pen_shape(common, "Lvl.PanelTall.glazo", pic.panel, "glazo", 220, 190)

PANEL_AT = (-215, -95)   # the panel's middle, from the figure's feet
RUB_AT = (140, -205)     # the rub target's middle, from the figure's feet (Glazo level 2)

# ---- Streams, puffs and swirls ----

STREAM = {
    "Flour": ("powder", "#FFFDF5", "#D9C8A8"),
    "Sugar": ("powder", "#FFFFFF", "#C9D9E6"),
    "Cocoa": ("powder", "#8E5637", "#5A3A2E"),
    "Milk": ("liquid", "#FFFFFF", None),
    "MilkPink": ("liquid", "#FFC2D3", None),
    "Oil": ("liquid", "#FFD23C", None),
    "Cream": ("thick", "#FFFDF5", None),
    "Caramel": ("liquid", "#D88A3A", None),
}


def stream(P, kind, color, length):
    if kind == "powder":
        bumps = []
        y, i = 6, 0
        while y < length - 4:
            bumps.append((-10 if i % 2 == 0 else 10, y))
            y += 8
            i += 1
        for x, y in bumps:
            P.circ(x, y, 9, color, "o")
        P.rect(-12, 0, 24, length, 12, color)
        for x, y in bumps:
            P.circ(x * 0.9, y, 6.5, color)
        if color == "#FFFFFF":
            for x, y in bumps[2::5]:
                P.circ(-x * 0.3, y, 3, "#FFE27A")
        elif color == "#FFFDF5":
            P.line([-3, 12, -3, length - 12], ("s", 4, "#FFFFFF"))
    else:
        w = 26 if kind == "thick" else 18
        P.rect(-w / 2, 0, w, length, w / 2, color, "o")
        P.line([-w / 2 + 6, 14, -w / 2 + 6, length - 14], ("s", 4, "#FFFFFF90"))


def puff(P, color, edge):
    for x, y, r in ((-22, 2, 14), (0, -6, 18), (22, 2, 14)):
        P.circ(x, y, r, color, ("s", 3, edge))


for key_, (kind, color, edge) in STREAM.items():
    if kind == "powder":
        pen_shape(common, f"Lvl.Puff.{key_}", puff, color, edge)


def swirl_phases(art, prefix, color):
    names = []
    for p in range(6):
        n = f"{prefix}.Swirl{p + 1}"
        pen_shape(art, n, pic.spiral, p * math.pi / 3, color)
        names.append(n)
    return names


# ---- Level building ----

def geom(level):
    """The batter's surface for a fill level from 0 (empty) to 1 (at the rim)."""
    return 28 - 24 * level, 0.5 + 0.47 * level


def rot(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


class Bowl:
    """Builds a bowl clip from its events: pours, eggs and the mix."""

    def __init__(self, art, cfg):
        self.art, self.cfg, self.pre = art, cfg, cfg["prefix"]
        self.L = {n: Layer(n) for n in (
            "shadow", "inside", "rim mask", "inside shade", "batter a", "batter b", "swirl", "beater left", "beater right",
            "splash", "stream", "puff", "front", "mixer", "yolk", "shell cap", "shell cup", "egg", "pouring",
            "drop target", "crack target")}
        self.states = []
        self.level = 0.0
        self.nstate = 0

    def state(self, look, f, e, level):
        self.nstate += 1
        name = f"{self.pre}.Batter{self.nstate}"
        P = Pen(1.0)
        pic.batter(P, **look)
        self.art.shape(name, P.items, "The batter after each step; masked by the rim." if self.nstate == 1 else None)
        y0, s0 = geom(self.level)
        y1, s1 = geom(level)
        self.states.append(dict(symbol=name, f=f, e=e, y0=y0, s0=s0, y1=y1, s1=s1))
        self.level = level

    def surface(self):
        return geom(self.level)[0]

    def pour(self, ing, a, b, level, look):
        kind, color, edge = STREAM[ing]
        y_after = geom(level)[0]
        _, cy, _, _, opening = ING[ing]
        ox, oy = rot(opening[0], opening[1] - cy, -60)
        sx, sy = 50 + ox, -200 + oy
        length = y_after + 4 - sy
        sname = f"{self.pre}.Stream{a}"
        P = Pen(1.0)
        stream(P, kind, color, length)
        self.art.shape(sname, P.items, "The streams of the pours, from the tilted ingredient's opening down to the batter." if not any(
            k.startswith(f"{self.pre}.Stream") for k in self.art.symbols) else None)
        mid = (a + 1 + b - 4) // 2
        self.L["pouring"].run(picture(ing, pour=True), [
            (a + 1, {"x": 50, "y": -200, "rotation": -60, "ease": "inOut"}),
            (mid, {"y": -204, "rotation": -68, "ease": "inOut"}),
            (b - 4, {"y": -200, "rotation": -62, "ease": "in"}),
            (b - 1, {"y": -214, "rotation": -40, "alpha": 0})], end=b)
        self.L["stream"].run(sname, [
            (a + 3, {"x": sx, "y": sy, "scaleY": 0, "ease": "out"}),
            (a + 7, {"scaleY": 1, "hold": True}),
            (b - 8, {"scaleY": 1, "ease": "in"}),
            (b - 4, {"y": y_after, "scaleY": 0})], end=b - 3)
        if kind == "powder":
            keys = [(a + 6, {"x": sx, "y": y_after - 4, "scale": 0.5, "alpha": 0, "ease": "out"}),
                    (a + 11, {"scale": 1, "alpha": 0.9})]
            if b - 8 > a + 11:
                keys.append((b - 8, {"scale": 1.1, "alpha": 0.9}))
            keys.append((b - 3, {"scale": 1.3, "alpha": 0}))
            self.L["puff"].run(f"Lvl.Puff.{ing}", keys, end=b - 2)
        self.state(look, a + 5, b - 4, level)

    def egg(self, r, t1, s1, t2, s2, cr, c, level, look):
        self.L["egg"].run("Lvl.EggShape", [
            (r + 1, {"x": 84, "y": -176, "rotation": 16, "alpha": 0, "ease": "out"}),
            (t1 - 1, {"x": 40, "y": -92, "rotation": 0, "alpha": 1, "ease": "in"}),
            (t1, {"y": -77, "scaleX": 1.06, "scaleY": 0.9, "ease": "out"}),
            (t1 + 2, {"y": -98, "scaleX": 1, "scaleY": 1, "ease": "inOut"}),
            (s1, {"y": -86, "ease": "in"}),
            (t2 - 1, {"y": -82})])
        self.L["egg"].run("Lvl.EggCracked", [
            (t2, {"x": 40, "y": -77, "scaleX": 1.06, "scaleY": 0.9, "ease": "out"}),
            (t2 + 2, {"y": -98, "scaleX": 1, "scaleY": 1, "ease": "inOut"}),
            (s2, {"y": -86, "ease": "inOut"}),
            (cr - 1, {"x": 12, "y": -120, "rotation": -24})], end=cr)
        y_land = self.surface() - 2
        self.L["shell cap"].run("Lvl.EggCap", [
            (cr, {"x": 12, "y": -120, "rotation": -24, "ease": "out"}),
            (cr + 10, {"x": -56, "y": -150, "rotation": -84, "alpha": 0.9}),
            (cr + 16, {"x": -66, "y": -146, "rotation": -96, "alpha": 0})], end=cr + 17)
        self.L["shell cup"].run("Lvl.EggCup", [
            (cr, {"x": 12, "y": -120, "rotation": -24, "ease": "out"}),
            (cr + 10, {"x": 78, "y": -146, "rotation": 64, "alpha": 0.9}),
            (cr + 16, {"x": 88, "y": -140, "rotation": 80, "alpha": 0})], end=cr + 17)
        self.L["yolk"].run("Lvl.EggYolk", [
            (cr, {"x": 10, "y": -108, "scaleX": 0.9, "scaleY": 1.2, "ease": "in"}),
            (cr + 8, {"x": 4, "y": y_land, "scaleX": 1.0, "scaleY": 1.4, "ease": "out"}),
            (cr + 10, {"scaleX": 1.7, "scaleY": 0.7, "ease": "inOut"}),
            (cr + 14, {"scaleX": 1.4, "scaleY": 0.85}),
            (c - 3, {"scaleX": 1.6, "scaleY": 0.7, "alpha": 0})], end=c - 2)
        self.state(look, cr + 8, c - 3, level)

    def mix(self, m0, m1, level, look, swirl_color, splash_color):
        y_s, s_s = geom(self.level)
        y_end, s_end = geom(level)
        # The mixer itself: its body above the rim, shafts down to the beaters.
        mname = f"{self.pre}.BowlMixer"
        P = Pen(1.0)
        for sx in (-20, 20):
            P.line([sx, -66, sx, y_s - 44], ("s", 13, pic.COCOA))
            P.line([sx, -66, sx, y_s - 44], ("s", 6, "#DDE5EA"))
        self.art.shape(f"{mname}.Shafts", P.items, "The mixer in the bowl while it mixes.")
        self.art.sprite(mname, [{"symbol": f"{mname}.Shafts"}, {"symbol": "Lvl.MixerTop", "y": -56}])
        jig = [(f, {"x": (0, 1.5, -1.5)[i % 3]}) for i, f in enumerate(range(m0, m1 - 1, 3))]
        self.L["mixer"].run(mname, jig, end=m1)
        for side, sx, ph in (("beater left", -20, 0), ("beater right", 20, 1)):
            keys = [(f, {"x": sx, "y": y_s - 16, "scaleX": 1.15 if (i + ph) % 2 == 0 else -1.15, "scaleY": 1.15})
                    for i, f in enumerate(range(m0, m1 - 1, 3))]
            self.L[side].run("Lvl.Beater", keys, end=m1)
        sp = f"{self.pre}.MixSplash"
        P = Pen(1.0)
        for sx in (-20, 20):
            P.ell(sx, 0, 24, 8, splash_color, ("s", 3, "#FFFFFF60"))
        self.art.shape(sp, P.items)
        self.L["splash"].run(sp, [(m0, {"y": y_s + 10, "ease": "inOut"}), (m1 - 1, {"y": y_end + 10})],
                             end=m1, mask="rimMask")
        names = swirl_phases(self.art, self.pre, swirl_color)
        for i, f in enumerate(range(m0, m1, 2)):
            t = (f - m0) / (m1 - m0)
            self.L["swirl"].key(f, symbol=names[i % 6], y=y_s + (y_end - y_s) * t + 2,
                                scale=s_s + (s_end - s_s) * t, alpha=0.85, mask="rimMask")
        self.L["swirl"].empty(m1)
        self.state(look, m0 + 2, m1 - 4, level)

    def finish(self):
        frames = self.cfg["frames"]
        L = self.L
        L["shadow"].key(1, symbol="Lvl.BowlShadow")
        L["inside"].key(1, symbol="Lvl.BowlInside")
        L["rim mask"].key(1, symbol="Lvl.BowlRimMask", name="rimMask")
        L["inside shade"].key(1, symbol="Lvl.BowlInsideShade", mask="rimMask")
        L["front"].key(1, symbol="Lvl.BowlFront")
        L["drop target"].key(1, shape=[{"rect": [-150, -110, 300, 290], "fill": "#FFFFFF"}], name="bowlhit", alpha=0)
        L["crack target"].key(1, shape=[{"rect": [-120, -215, 240, 245], "fill": "#FFFFFF"}], name="htt", alpha=0)
        for i, st in enumerate(self.states):
            layer = L["batter a"] if i % 2 == 0 else L["batter b"]
            if layer.keys and not layer.keys[-1].get("empty"):
                prev_end = self.states[i - 1]["e"] + 1
                if prev_end < st["f"]:
                    layer.empty(prev_end)
            layer.run(st["symbol"], [
                (st["f"], {"y": st["y0"], "scale": st["s0"], "alpha": 0, "ease": "out"}),
                (st["e"], {"y": st["y1"], "scale": st["s1"], "alpha": 1})], mask="rimMask")
        order = ["shadow", "inside", "rim mask", "inside shade", "batter a", "batter b", "swirl", "beater left", "beater right",
                 "splash", "stream", "puff", "front", "mixer", "yolk", "shell cap", "shell cup", "egg", "pouring",
                 "drop target", "crack target"]
        layers = [L[n] for n in order if L[n].keys]
        self.art.add(self.cfg["bowl"], {"kind": "animated", "frames": frames, "stops": self.cfg["stops"],
                                        "layers": layers}, self.cfg["bowl_comment"])


def place_symbol(art, name, ing, used_pic, n, comment=None):
    _, cy, hw, bottom, _ = ING[ing]
    shadow = {"shape": [{"ellipse": [0, bottom - cy - 2, hw * 0.95, 10], "fill": SHADOW}], "name": f"shadow{n}"}
    art.animated(name, 2, [
        Layer("shadow").key(1, **shadow),
        Layer("picture").key(1, symbol=picture(ing)).key(2, symbol=used_pic),
    ], stops=[1, 2], comment=comment)


def carton_place(art, name, n, comment=None):
    art.animated(name, 2, [
        Layer("shadow").key(1, shape=[{"ellipse": [0, 52, 120, 11], "fill": SHADOW}], name=f"shadow{n}"),
        Layer("back").key(1, symbol="Lvl.CartonBack").key(2, symbol="Lvl.CartonBackEmpty"),
        Layer("egg 1").key(1, symbol="Lvl.Egg", name="egg1", x=-72, y=-24).empty(2),
        Layer("egg 2").key(1, symbol="Lvl.Egg", name="egg2", x=0, y=-24).empty(2),
        Layer("egg 3").key(1, symbol="Lvl.Egg", name="egg3", x=72, y=-24).empty(2),
        Layer("front").key(1, symbol="Lvl.CartonFront"),
    ], stops=[1, 2], comment=comment)


def shelf_picture(ing, s):
    if ing == "Bowl":
        return bowl_icon(s)
    if ing == "Carton":
        return picture("CartonClosed", s)
    return picture(ing, s)


def wanted_picture(ing):
    return {"Bowl": lambda: bowl_icon(0.5), "Carton": lambda: picture("CartonClosed", 1.15),
            "Mixer": lambda: picture("Mixer", 0.64), "Oil": lambda: picture("Oil", 0.8),
            "Milk": lambda: picture("Milk", 0.84), "MilkPink": lambda: picture("MilkPink", 0.84)}.get(
        ing, lambda: picture(ing, 0.98))()


def build(cfg):
    art = ArtFile(cfg["header"])
    pre, kind = cfg["prefix"], cfg["kind"]
    cup_ings = cfg["cupboard"]
    n_cup = len(cup_ings)

    # The request panel's indicator: frame K pictures cupboard ingredient K.
    wanted = Layer("picture")
    for k, (ing, *_rest) in enumerate(cup_ings, start=1):
        wanted.key(k, symbol=wanted_picture(ing))
    wanted.key(n_cup + 1, symbol="Lvl.WantedDone")
    art.animated(f"{pre}.Wanted", n_cup + 1, [wanted], stops=list(range(1, n_cup + 2)),
                 comment="`caketoy.toy.item`, the next-ingredient indicator: frame K pictures cupboard ingredient K\n"
                         f"(1 the bowl); frame {n_cup + 1} comes after the last one.")

    # The travelling ingredient: frame N flies ingredient N from its shelf size to its table size.
    travel = Layer("picture")
    for k, (ing, slot, s, r, *_rest) in enumerate(cup_ings, start=1):
        fly = f"{pre}.Fly{k}"
        if ing == "Bowl":
            sym, y0 = "Lvl.BowlWhole", -66 * s
            s0 = s
        elif ing == "Carton":
            sym, y0 = "Lvl.CartonClosedBig", 0
            if "Lvl.CartonClosedBig" not in _made:
                pen_shape(common, "Lvl.CartonClosedBig", pic.carton_closed, s=1.9, oy=4 * 1.9)
                _made["Lvl.CartonClosedBig"] = True
            s0 = s / 1.9
        else:
            sym, y0, s0 = picture(ing), 0, s
        art.animated(fly, 30, [Layer("picture").run(sym, [
            (1, {"y": y0, "scale": s0, "rotation": r, "ease": "out"}),
            (24, {"y": 0, "scale": 1.08, "rotation": 0, "ease": "inOut"}),
            (30, {"scale": 1})])], stops=[30],
            comment="Cupboard ingredient N on its way to the table: it grows and settles." if k == 1 else None)
        travel.key(k, symbol=fly)
    art.animated(f"{pre}.Travel", n_cup, [travel], stops=list(range(1, n_cup + 1)),
                 comment="`itemr`, the travelling ingredient: frame N is cupboard ingredient N.")

    # Places.
    for n, (ing, pos) in enumerate(cfg["places"], start=1):
        name = f"{pre}.Place{n}"
        if ing == "Carton":
            carton_place(art, name, n, "The egg carton: frame 1 with its eggs `egg1` to `egg3`, frame 2 empty.")
        elif ing == "Spoon":
            spoon_place(art, name, n)
        elif ing == "Mixer":
            used = picture("Mixer", used=True, batter=cfg["mixer_batter"])
            place_symbol(art, name, ing, used, n, "The mixer: frame 2 with batter on its beaters.")
        else:
            place_symbol(art, name, ing, picture(ing, used=True), n,
                         "The places on the table: frame 1 full, frame 2 used; `shadowN` under each." if n == 1 else None)

    # The cake figure and its panel.
    toy_layers = [Layer("panel"), Layer("picture"), Layer("figure")]
    toy_layers[0].empty(1).key(2, symbol=f"Lvl.Panel.{kind}", x=PANEL_AT[0], y=PANEL_AT[1])
    toy_layers[1].key(2, symbol=f"{pre}.Wanted", name="item", x=PANEL_AT[0], y=PANEL_AT[1])
    toy_layers[2].key(1, symbol=f"Lvl.CakeWave.{kind}").key(2, symbol=f"Lvl.CakeHold.{kind}")
    toy_frames = 2
    if cfg.get("rub"):
        toy_frames = 3
        # Held up high, under the hand's rub hint at (530, 181) of the stage.
        toy_layers[0].key(3, symbol="Lvl.PanelTall.glazo", x=RUB_AT[0], y=RUB_AT[1])
        toy_layers[1].empty(3)
        toy_layers.insert(2, Layer("rub target").key(3, symbol=f"{pre}.RubTarget", name="mm", x=RUB_AT[0], y=RUB_AT[1]))
        toy_layers[3].key(3, symbol=f"Lvl.CakeHold.{kind}")
        cfg["rub"](art)
    art.animated(f"{pre}.Toy", toy_frames, toy_layers, stops=list(range(1, toy_frames + 1)),
                 comment="`caketoy.toy`: 1 the figure waves (no request); 2 it holds up the request panel with the\n"
                         "indicator `item`" + ("; 3 it holds up the rub target `mm`." if cfg.get("rub") else "."))
    art.sprite(f"{pre}.CakeToy", [{"symbol": f"{pre}.Toy", "name": "toy"}],
               comment="`caketoy`; origin between the figure's feet.")

    # The bowl.
    bowl = Bowl(art, cfg)
    for ev in cfg["events"]:
        getattr(bowl, ev[0])(*ev[1:])
    bowl.finish()

    # Cupboards (Glazo) or shelves (Cremolo), then the scene.
    children = [{"symbol": "Lvl.Kitchen"}]
    children += cfg["background"](art)
    for i in reversed(range(n_cup)):
        ing, slot, s, r, *_rest = cup_ings[i]
        if cfg.get("direct"):
            sym = f"{pre}.Shelf{i + 1}"
            art.sprite(sym, [{"symbol": shelf_picture(ing, s), **({"rotation": r} if r else {})}],
                       comment="The cupboard ingredients `it1` ... on the shelves; origin at the slot." if i == n_cup - 1 else None)
            children.append({"symbol": sym, "name": f"it{i + 1}", "x": slot[0], "y": slot[1]})
    children += cfg.get("cupboards", lambda a: [])(art)
    cx, cy = cfg["caketoy"]
    children.append({"symbol": f"{pre}.CakeToy", "name": "caketoy", "x": cx, "y": cy})
    bx, by = cfg["bowl_pos"]
    children.append({"symbol": cfg["bowl"], "name": "bowl", "x": bx, "y": by})
    for n, (ing, pos) in enumerate(cfg["places"], start=1):
        children.append({"symbol": f"{pre}.Place{n}", "name": f"item{n}", "x": pos[0], "y": pos[1]})
    first_slot = cup_ings[0][1]
    children.append({"symbol": f"{pre}.Travel", "name": "itemr", "x": first_slot[0], "y": first_slot[1],
                     "visible": False, "mouseEnabled": False})
    if cfg.get("egg", True):
        children.append({"symbol": "Lvl.Egg", "name": "egg", "x": bx + 150, "y": by - 100, "visible": False,
                         "mouseEnabled": False})
    children += cfg.get("extra", lambda a: [])(art)
    hx, hy = cfg["hand"]
    children.append({"symbol": "Lvl.HandHint", "name": "hand_mc", "x": hx, "y": hy, "mouseEnabled": False})
    children.append({"symbol": "Lvl.Blocker", "name": "stop_mc", "alpha": 0})
    art.add(cfg["level"], {"kind": "animated", "frames": 1, "children": children}, cfg["level_comment"])
    art.write(os.path.join(HERE, cfg["file"]))


def cupboard_ingredient(art, pre, n, ing, s, r):
    sym = f"{pre}.Shelf{n}"
    art.sprite(sym, [{"symbol": shelf_picture(ing, s), **({"rotation": r} if r else {})}])
    return sym


def cupboard(art, name, box, boards, hinge, items, pre, cup_ings, decor=None):
    """A cupboard clip drawn in level coordinates (its instance stands at 0, 0)."""
    x0, y0, x1, y1 = box
    P = Pen(1.0)
    pic.cabinet(P, x0, y0, x1, y1, boards)
    if decor:
        decor(P)
    art.shape(f"{name}.Body", P.items)
    P = Pen(1.0)
    pic.door(P, x0, y0, x1, y1, hinge)
    art.shape(f"{name}.DoorShape", P.items)
    art.sprite(f"{name}.Door", [{"symbol": f"{name}.DoorShape"}])
    P = Pen(1.0)
    pic.open_door(P, x0, y0, x1, y1, hinge)
    art.shape(f"{name}.Swung", P.items)
    art.animated(f"{name}.Swing", 2, [Layer("door").key(1, symbol=f"{name}.Swung").key(2, symbol=f"{name}.DoorShape")],
                 stops=[1, 2])
    layers = [Layer("body").key(1, symbol=f"{name}.Body")]
    # Later ingredients stand behind earlier ones, so that the one in turn is never covered.
    for n in sorted(items, reverse=True):
        ing, slot, s, r, *_ = cup_ings[n - 1]
        sym = cupboard_ingredient(art, pre, n, ing, s, r)
        layers.append(Layer(f"it{n}").key(2, symbol=sym, name=f"it{n}", x=slot[0], y=slot[1]))
    layers.append(Layer("closed door").key(1, symbol=f"{name}.Door", name="cup1").empty(2))
    layers.append(Layer("open door").key(2, symbol=f"{name}.Swing", name="cc"))
    inside = ", ".join(f"`it{n}`" for n in sorted(items)) or "nothing"
    art.animated(name, 2, layers, stops=[1, 2],
                 comment=f"`{name}`: 1 closed (`cup1`, its door); 2 open, holding {inside}, with `cc`, the door\n"
                         "(1 swung open, 2 shut again). Drawn in level coordinates; the instance stands at (0, 0).")
    return {"symbol": name, "name": "cupboard" + name[-1]}


# ---- Cremolo level 1 ----

CREMOLO_BATTER = "#FFB3C8"


def cremolo_shelves(art):
    P = Pen(1.0)
    pic.cabinet(P, 668, 164, 900, 394, [229, 324], pic.SHELF_PINK)
    P.rect(680, 377, 208, 8, None, pic.SHELF_PINK["board"][0])
    # The little wall shelf on the left, on two brackets.
    P.path("M 60 308 L 60 334 Q 60 342 70 338 L 84 326", None, ("s", 6, "#E39A4C"))
    P.path("M 144 308 L 144 334 Q 144 342 134 338 L 120 326", None, ("s", 6, "#E39A4C"))
    P.rect(34, 302, 136, 12, 6, pic.SHELF_PINK["board"][1], "o")
    # A pink trim along the shelf unit's top.
    P.rect(662, 158, 244, 14, 7, "#FF8FB0", "o")
    art.shape(f"Cremolo.L1.Shelves", P.items,
              "The open shelves of the right wall and the little shelf on the left; background art.")
    return [{"symbol": "Cremolo.L1.Shelves"}]


CREMOLO1 = dict(
    file="cremolo1.art", prefix="Cremolo.L1", level="Cremolo.level1", bowl="Cremolo.Bowl1", kind="cremolo",
    header="""
Cremolo level 1 (written by make_levels.py; edit that script, not this file): the bowl, the
flour, the eggs, the sugar, the strawberry milk and the mixer, on open shelves. The batter is
vanilla and turns strawberry pink with the milk and the mixing (the recipe's pink and vanilla).""",
    level_comment="""The level's scene in its own coordinates. Cupboard ingredients `it1` ... `it6` stand at their
slots; places `item1` ... `item5` on the table; the bowl in the middle of the table.""",
    bowl_comment="""`bowl`: flour 1 -> 40, first egg 40 -> 48 -> 62 -> 91, second egg 91 -> 98 -> 112 -> 141, sugar
141 -> 181, strawberry milk 181 -> 221, the mixer from 223, mixed at 261. Origin: the rim's centre.""",
    frames=261, stops=[1, 40, 48, 62, 91, 98, 112, 141, 181, 221, 223, 261],
    # cupboard ingredient N: (picture, slot, shelf scale, shelf rotation)
    cupboard=[("Bowl", (842, 195), 0.33, 0), ("Flour", (814, 342), 0.64, 0), ("Carton", (102, 274), 0.84, 0),
              ("Sugar", (826, 130), 0.62, 0), ("MilkPink", (777, 276), 0.72, 0), ("Mixer", (712, 276), 0.5, 0)],
    direct=True,
    places=[("Flour", (100, 592)), ("Carton", (300, 612)), ("Sugar", (880, 594)), ("MilkPink", (1010, 590)),
            ("Mixer", (1150, 588))],
    mixer_batter=CREMOLO_BATTER,
    caketoy=(430, 505), bowl_pos=(640, 560), hand=(842, 166),
    background=cremolo_shelves,
    events=[
        ("pour", "Flour", 1, 40, 0.28, dict(base=("#FFFFFF", "#EEE4D2"), rim="#D9C8A8",
                                           blobs=[(-8, -4, 64, 16, "#FFFFFF", ("s", 3, "#E6DCCB"))])),
        ("egg", 40, 44, 48, 51, 62, 68, 91, 0.34, dict(base=("#FFF8E0", "#F2DFAE"), rim="#D9C08A",
                                                       blobs=[(2, 0, 40, 11, "#FFE38A")])),
        ("egg", 91, 95, 98, 101, 112, 119, 141, 0.4, dict(base=("#FFF3CC", "#EFD38E"), rim="#D4B070",
                                                          blobs=[(-20, 0, 34, 9, "#FFE07A"), (28, 4, 30, 8, "#FFE07A")])),
        ("pour", "Sugar", 141, 181, 0.54, dict(base=("#FFF4D0", "#EFD494"), rim="#D4B070",
                                              blobs=[(-6, -2, 56, 14, "#FFFFFF", ("s", 3, "#E6DCCB"))],
                                              dots="#FFFFFF")),
        ("pour", "MilkPink", 181, 221, 0.72, dict(base=("#FFF2D2", "#F2D29A"), rim="#D9A8A0",
                                                 blobs=[(-4, 2, 84, 22, "#FFC2D3", ("s", 3, "#FF9DBA"))])),
        ("mix", 223, 261, 0.82, dict(base=("#FFD3DF", "#FF9DBA"), rim="#E8819E", swirl="#FFF4D6"),
         "#FFF4D6", CREMOLO_BATTER),
    ],
)


# ---- Glazo levels ----

GLAZO1_BATTER = "#A8683F"
GLAZO2_BATTER = "#E8A050"


def glazo1_cupboards(art):
    cup, pre = GLAZO1["cupboard"], GLAZO1["prefix"]
    # (left, top, right, bottom), shelf boards, hinge side (B: a flap hinged at the bottom), contents
    return [
        cupboard(art, "Glazo.CupboardB", (66, 88, 200, 190), [164], "L", [3], pre, cup),
        cupboard(art, "Glazo.CupboardC", (220, 128, 352, 300), [276], "R", [2, 9], pre, cup),
        cupboard(art, "Glazo.CupboardD", (926, 84, 1068, 302), [182, 280], "L", [1, 5], pre, cup),
        cupboard(art, "Glazo.CupboardA", (1090, 62, 1266, 326), [175, 300], "B", [4, 6, 7, 8], pre, cup),
    ]


GLAZO1 = dict(
    file="glazo1.art", prefix="Glazo.L1", level="Glazo.level1", bowl="Glazo.Bowl1", kind="glazo",
    header="""
Glazo level 1 (written by make_levels.py; edit that script, not this file): the bowl, flour,
eggs, sugar, cocoa, oil, milk, cream and the mixer, fetched from cupboards A to D. The batter
turns chocolate with the cocoa and gets a caramel swirl when mixed (the recipe's chocolate and
caramel).""",
    level_comment="""The level's scene in its own coordinates. The cupboard clips stand at (0, 0) and hold the
cupboard ingredients `it1` ... `it9` at their slots; places `item1` ... `item8` on the table.""",
    bowl_comment="""`bowl`: flour 1 -> 22, eggs 22 -> 30 -> 44 -> 73 and 73 -> 81 -> 95 -> 124, sugar -> 164, cocoa
-> 204, oil -> 245, milk -> 285, cream -> 305, the mixer from 307, mixed at 345.""",
    frames=345, stops=[1, 22, 30, 44, 73, 81, 95, 124, 164, 204, 245, 285, 305, 307, 345],
    cupboard=[("Bowl", (1009, 250), 0.33, 0), ("Flour", (285, 211), 1.0, 0), ("Carton", (133, 135), 0.84, 0),
              ("Sugar", (1211, 255), 0.62, 0), ("Cocoa", (990, 142), 0.7, 0), ("Oil", (1137, 126), 0.66, 0),
              ("Milk", (1153, 266), 0.72, 0), ("Cream", (1189, 126), 0.66, 0), ("Mixer", (288, 250), 0.55, -90)],
    places=[("Flour", (70, 586)), ("Carton", (300, 703)), ("Sugar", (185, 576)), ("Cocoa", (850, 584)),
            ("Oil", (962, 572)), ("Milk", (1074, 578)), ("Cream", (300, 568)), ("Mixer", (1196, 596))],
    mixer_batter=GLAZO1_BATTER,
    caketoy=(430, 505), bowl_pos=(640, 560), hand=(1009, 214),
    background=lambda art: [],
    cupboards=glazo1_cupboards,
    events=[
        ("pour", "Flour", 1, 22, 0.22, dict(base=("#FFFFFF", "#EEE4D2"), rim="#D9C8A8",
                                           blobs=[(-8, -4, 64, 16, "#FFFFFF", ("s", 3, "#E6DCCB"))])),
        ("egg", 22, 27, 30, 33, 44, 51, 73, 0.28, dict(base=("#FFF8E0", "#F2DFAE"), rim="#D9C08A",
                                                       blobs=[(2, 0, 40, 11, "#FFE38A")])),
        ("egg", 73, 78, 81, 84, 95, 102, 124, 0.34, dict(base=("#FFF3CC", "#EFD38E"), rim="#D4B070",
                                                         blobs=[(-20, 0, 34, 9, "#FFE07A"), (28, 4, 30, 8, "#FFE07A")])),
        ("pour", "Sugar", 124, 164, 0.44, dict(base=("#FFF4D0", "#EFD494"), rim="#D4B070",
                                              blobs=[(-6, -2, 56, 14, "#FFFFFF", ("s", 3, "#E6DCCB"))], dots="#FFFFFF")),
        ("pour", "Cocoa", 164, 204, 0.54, dict(base=("#F2D8B4", "#D9AE7C"), rim="#B57A52",
                                              blobs=[(-6, -2, 58, 15, "#8E5637", ("s", 3, "#6E3F27"))])),
        ("pour", "Oil", 204, 245, 0.62, dict(base=("#D9A878", "#A8683F"), rim="#8E5637",
                                            blobs=[(-4, 2, 60, 15, "#FFD23CC0")])),
        ("pour", "Milk", 245, 285, 0.72, dict(base=("#CC9466", "#9A5E3C"), rim="#7E4A2E",
                                             blobs=[(-4, 2, 76, 20, "#FFFDF5", ("s", 3, "#E6DCCB"))])),
        ("pour", "Cream", 285, 305, 0.78, dict(base=("#C48A5E", "#8E5637"), rim="#6E3F27",
                                              blobs=[(-8, 0, 44, 14, "#FFFFFF", ("s", 3, "#E6DCCB")),
                                                     (-6, -6, 26, 8, "#FFFFFF", ("s", 3, "#E6DCCB"))])),
        ("mix", 307, 345, 0.86, dict(base=("#C48A5E", "#7A4A2E"), rim="#5A3A2E", swirl="#F6C177"),
         "#F6C177", GLAZO1_BATTER),
    ],
)


def glazo2_cupboards(art):
    cup = GLAZO2["cupboard"]
    pre = GLAZO2["prefix"]

    def plates(P):
        for i in range(3):
            P.ell(1185, 232 - i * 9, 38, 8, "#FFFFFF", (3, "#C9D3DA"))
        P.rect(1160, 268, 50, 26, 10, "#FFD1DE", (3, "#E8A0B4"))

    return [
        cupboard(art, "Glazo.CupboardE", (1120, 136, 1250, 318), [240], "B", [], pre, cup, decor=plates),
        cupboard(art, "Glazo.CupboardF", (956, 84, 1096, 312), [182, 294], "L", [3, 4], pre, cup),
        cupboard(art, "Glazo.CupboardG", (70, 196, 216, 310), [291], "L", [1], pre, cup),
        cupboard(art, "Glazo.CupboardH", (226, 50, 360, 320), [170, 305], "R", [2, 5], pre, cup),
    ]


def glazo2_rub(art):
    pre = GLAZO2["prefix"]

    def sieve_back(P):
        P.ell(0, -40, 60, 15, "#DDE5EA", "o")
        P.ell(0, -40, 52, 11, "#F4F7F9")

    def dusty_patch(P):
        P.path("M -50 -40 C -42 -64 42 -64 50 -40 C 40 -32 -40 -32 -50 -40 Z",
               pic.lin(0, -62, 0, -34, (0, "#C48A5E"), (1, "#8E5637")), ("s", 3.5, pic.COCOA))
        for x, y in ((-24, -48), (-6, -54), (14, -50), (30, -44), (-34, -42), (4, -42)):
            P.circ(x, y, 3, "#E8C09A")

    def sieve_front(P):
        P.path("M -60 -40 C -58 -6 -30 12 0 12 C 30 12 58 -6 60 -40 C 46 -28 -46 -28 -60 -40 Z",
               "#E4EBF0C0", "o")
        for x in (-36, -12, 12, 36):
            P.path(f"M {x} -30 C {x * 0.9} -14 {x * 0.7} -2 {x * 0.5} 8", None, ("s", 3, "#A9B6C0"))
        P.path("M -52 -20 C -30 -8 30 -8 52 -20", None, ("s", 3, "#A9B6C0"))
        P.path("M -60 -40 C -46 -26 46 -26 60 -40", None, ("s", 11, pic.COCOA))
        P.path("M -60 -40 C -46 -26 46 -26 60 -40", None, ("s", 6, "#DDE5EA"))
        P.rect(58, -46, 40, 14, 7, "#8E5637", "o")

    def plate(P):
        P.ell(0, 70, 74, 15, pic.lin(0, 55, 0, 85, (0, "#FFFFFF"), (1, "#D3EAF6")), "o")
        P.ell(0, 68, 54, 9, None, ("s", 3, "#BFDCEC"))

    def pile(P):
        P.path("M -58 0 C -50 -10 -30 -34 0 -36 C 30 -34 50 -10 58 0 C 30 6 -30 6 -58 0 Z",
               pic.lin(0, -36, 0, 4, (0, "#B57A52"), (1, "#7E4A2E")), ("s", 3.5, pic.COCOA))
        P.path("M -26 -22 C -14 -30 8 -32 20 -26", None, ("s", 5, "#D9A07488"))

    def specks(P, k):
        for i, (x, y) in enumerate(((-22, 0), (8, 10), (-6, 24), (20, 30), (-18, 38), (2, 44))):
            if (i + k) % 2 == 0:
                P.circ(x, y + (k % 3) * 3, 3.5, "#8E5637", ("s", 1.5, pic.COCOA))

    def sparkles(P, n):
        spots = ((-62, 34), (60, 30), (-40, 54), (48, 54), (0, 26))
        for x, y in spots[:n]:
            pic.sparkle(P, x, y, 10)

    for nm, fn in (("SieveBack", sieve_back), ("DustyPatch", dusty_patch), ("SieveFront", sieve_front),
                   ("Plate", plate), ("Pile", pile)):
        pen_shape(art, f"{pre}.{nm}", fn, comment="The rub target: cocoa in a sieve over a plate." if nm == "SieveBack" else None)
    art.sprite(f"{pre}.RubPatch", [{"symbol": f"{pre}.DustyPatch"}],
               comment="`mm.hit`: the rub area, the cocoa heaped in the sieve.")
    # dust: frame 1 nothing yet, frame 35 a full heap with sparkles; one frame per rub step.
    pile_l, speck_l, spark_l = Layer("pile"), Layer("specks"), Layer("sparkles")
    pile_l.empty(1)
    for k in range(2, 36):
        pile_l.key(k, symbol=f"{pre}.Pile", y=70, scale=round(0.12 + 0.88 * (k - 2) / 33, 3)) if k == 2 else \
            pile_l.key(k, y=70, scale=round(0.12 + 0.88 * (k - 2) / 33, 3))
        P = Pen(1.0)
        if k < 35:
            specks(P, k)
        n_sp = 0 if k < 28 else min(5, k - 27)
        sparkles(P, n_sp)
        if P.items:
            speck_l.key(k, shape=P.items)
        elif speck_l.keys and not speck_l.keys[-1].get("empty"):
            speck_l.empty(k)
    art.animated(f"{pre}.Dust", 35, [pile_l, speck_l], stops=list(range(1, 36)),
                 comment="`mm.dust`: the cocoa heap on the plate grows one frame per rub step (35 frames).")
    pop = [(1, {"hold": True}), (2, {"scale": 0.4, "ease": "out"}), (8, {"scale": 1.1, "ease": "inOut"}), (12, {"scale": 1})]
    layers = []
    for lname, sym, nm in (("plate", f"{pre}.Plate", None), ("dust", f"{pre}.Dust", "dust"),
                           ("sieve back", f"{pre}.SieveBack", None), ("hit", f"{pre}.RubPatch", "hit"),
                           ("sieve front", f"{pre}.SieveFront", None)):
        extra = {"name": nm} if nm else {}
        layers.append(Layer(lname).run(sym, pop, **extra))
    art.animated(f"{pre}.RubTarget", 12, layers, stops=[1, 12],
                 comment="`mm`: frame 1 at rest; from frame 2 it pops up and settles (stops at 12).")


def glazo2_extra(art):
    pre = GLAZO2["prefix"]

    def track(P):
        P.rect(-124, -24, 248, 48, 24, "#FFFFFF", None)
        P.rect(-118, -18, 236, 36, 18, "#F4E6D8")

    def fill(P):
        P.rect(0, -18, 236, 36, 18, pic.lin(0, -18, 0, 18, (0, "#F6C177"), (0.5, "#D88A3A"), (1, "#A8683F")))
        P.rect(14, -12, 206, 8, 4, "#FFFFFF70")

    def frame_(P):
        P.rect(-124, -24, 248, 48, 24, None, "o")

    def star(P, lit):
        pts = []
        for i in range(10):
            r = 26 if i % 2 == 0 else 12
            a = -math.pi / 2 + i * math.pi / 5
            pts += [round(150 + r * math.cos(a), 1), round(r * math.sin(a), 1)]
        P.poly(pts, pic.COCOA, (10, pic.COCOA))
        P.poly(pts, "#FFD23C" if lit else "#F4E6D8", (5, "#FFD23C" if lit else "#F4E6D8"))

    pen_shape(art, f"{pre}.LoaderTrack", track, comment="`loader_mc`'s parts: a caramel bar filling towards a star.")
    pen_shape(art, f"{pre}.LoaderFill", fill)
    pen_shape(art, f"{pre}.LoaderFrame", frame_)
    pen_shape(art, f"{pre}.LoaderStar", star, False)
    pen_shape(art, f"{pre}.LoaderStarLit", star, True)
    fill_l = Layer("fill")
    for k in range(1, 36):
        sx = round((k - 1) / 34, 3)
        if k == 1:
            fill_l.key(k, symbol=f"{pre}.LoaderFill", x=-118, scaleX=0)
        else:
            fill_l.key(k, scaleX=round(0.1 + 0.9 * sx, 3))
    art.animated(f"{pre}.Loader", 35, [
        Layer("track").key(1, symbol=f"{pre}.LoaderTrack"),
        fill_l,
        Layer("frame").key(1, symbol=f"{pre}.LoaderFrame"),
        Layer("star").key(1, symbol=f"{pre}.LoaderStar").key(35, symbol=f"{pre}.LoaderStarLit"),
    ], stops=list(range(1, 36)),
        comment="`loader_mc`: the rub's progress, frame 1 empty to frame 35 full; it stops on every frame.")
    return [{"symbol": f"{pre}.Loader", "name": "loader_mc", "x": 185, "y": 548, "visible": False,
             "mouseEnabled": False}]


GLAZO2 = dict(
    file="glazo2.art", prefix="Glazo.L2", level="Glazo.level2", bowl="Glazo.Bowl2", kind="glazo",
    header="""
Glazo level 2 (written by make_levels.py; edit that script, not this file): milk, cream and
caramel sauce mixed into a caramel batter from cupboards E to H, then cocoa rubbed through a
sieve with the wooden spoon while the bar fills.""",
    level_comment="""The level's scene in its own coordinates. The cupboard clips stand at (0, 0) and hold the
cupboard ingredients `it1` ... `it5` at their slots (E holds nothing); places `item1` ... `item4`
on the table, the wooden spoon `item5` at the table's right end until the rub.""",
    bowl_comment="""`bowl`: milk 1 -> 20, cream 20 -> 60, caramel 60 -> 100, the mixer from 102, mixed at 140.""",
    frames=140, stops=[1, 20, 60, 100, 102, 140],
    cupboard=[("Bowl", (143, 268), 0.33, 0), ("Milk", (290, 116), 0.72, 0), ("Cream", (1024, 256), 0.68, 0),
              ("Caramel", (1026, 140), 0.72, 0), ("Mixer", (293, 260), 0.5, 0)],
    places=[("Milk", (100, 590)), ("Cream", (235, 598)), ("Caramel", (880, 594)), ("Mixer", (1030, 590)),
            ("Spoon", (1172, 598))],
    mixer_batter=GLAZO2_BATTER,
    caketoy=(390, 505), bowl_pos=(600, 560), hand=(143, 238), egg=False,
    background=lambda art: [],
    cupboards=glazo2_cupboards,
    rub=glazo2_rub,
    extra=glazo2_extra,
    events=[
        ("pour", "Milk", 1, 20, 0.3, dict(base=("#FFFFFF", "#E2ECF2"), rim="#BFD3DE",
                                          blobs=[(-6, -2, 60, 15, "#FFFFFF")])),
        ("pour", "Cream", 20, 60, 0.5, dict(base=("#FFFBF0", "#EFE3C6"), rim="#D9C8A8",
                                            blobs=[(-8, -2, 46, 14, "#FFFFFF", ("s", 3, "#E6DCCB"))])),
        ("pour", "Caramel", 60, 100, 0.68, dict(base=("#FFF4DE", "#EBD7B0"), rim="#C9A070",
                                                blobs=[(-4, 2, 72, 19, "#E8A050", ("s", 3, "#C9742A"))])),
        ("mix", 102, 140, 0.78, dict(base=("#F6C177", "#C9742A"), rim="#A8683F", swirl="#8E5637"),
         "#8E5637", GLAZO2_BATTER),
    ],
)


def spoon_place(art, name, n):
    art.animated(name, 2, [
        Layer("shadow").key(1, shape=[{"ellipse": [0, 74, 58, 10], "fill": SHADOW}], name=f"shadow{n}"),
        Layer("picture").key(1, symbol=picture("Spoon"), rotation=-35)
                        .key(2, symbol=picture("Spoon", used=True), rotation=20),
    ], stops=[1, 2], comment="The wooden spoon that rubs the cocoa through the sieve: 1 idle, 2 in use.")


if __name__ == "__main__":
    build(CREMOLO1)
    build(GLAZO1)
    build(GLAZO2)
    common.write(os.path.join(HERE, "common.art"))
