"""Pieces every level shares, written to common.art: the ingredient pictures at their sizes,
the kitchen, the hand hint, the input blocker, the eggs, the bowl's parts, the cake figure and
its request panel; and the helpers that level families build their scenes with (places,
cupboards, shelves). Family modules import it; make_levels.py writes common.art after them."""
import math
import os
import sys

sys.dont_write_bytecode = True

import pictures as pic  # noqa: E402
from artgen import SHADOW, ArtFile, Layer, Pen  # noqa: E402

common = ArtFile("""
Pieces that every level shares (written by make_levels.py from common.py; edit that, not this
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
common.animated("Lvl.HandBob", 30, [Layer("hand").run("Lvl.Hand", [
    (1, {"ease": "inOut"}), (15, {"y": -22, "ease": "inOut"}), (30, {"y": 0})])],
    comment="The hand bobbing gently above its fingertip, which rests at the origin.")
common.sprite("Lvl.HandHint", [{"symbol": "Lvl.HandBob", "name": "finger"}],
              comment="`hand_mc`: its position is the hint's registration point; the kit hangs `finger`, the drawn\n"
                      "hand, from it so that the fingertip rests on the thing to touch.")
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
RUB_AT = (175, -160)     # the rub target's middle, from the figure's feet (Glazo level 2)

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
