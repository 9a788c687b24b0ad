"""The oven family of the level art (make_levels.py runs it): oven.art (the dishes raw and
baked, the switch, the oven's light) and cremolo3.art, cremolo4.art and glazo4.art (each level's
oven and scene).

Each oven is laid out in stage coordinates of its level, a little below the registration points
of its level's hints: the kit hangs the drawn hand from there onto the thing to touch."""
import os

import oven_pictures as op
import pictures as pic
from artgen import SHADOW, ArtFile, Layer, Pen

# About how far below a hint's registration point its target lies.
HAND_DROP = 160

# The dish inside the oven looks smaller, far back behind the door; carried out, it grows by 0.5.
INSIDE_SCALE = 0.65

shared = ArtFile("""
Pieces that the oven levels share (written by oven_levels.py; edit that script, not this
file): the dishes raw and baked, the oven's light and the round switch.""")

# ---- Dishes ----

for dish, fn in op.DISHES.items():
    for baked in (False, True):
        state = "Baked" if baked else "Raw"
        P = Pen(1.0)
        fn(P, baked)
        shared.shape(f"Oven.{dish.capitalize()}{state}", P.items,
                     {"tin": "Cremolo level 3's round cake tin: pink batter, then a golden sponge with steam.",
                      "tray": "Cremolo level 4's baking tray: dough balls, then golden cookies.",
                      "loaf": "Glazo level 4's loaf tin: chocolate batter, then a risen chocolate loaf."}[dish]
                     if not baked else None)
        if baked:
            P = Pen(INSIDE_SCALE)
            fn(P, True, with_steam=False)
            shared.shape(f"Oven.{dish.capitalize()}Inside", P.items,
                         "The baked dish inside the oven, far back (no steam yet)." if dish == "tin" else None)
        else:
            P = Pen(INSIDE_SCALE)
            fn(P, False)
            shared.shape(f"Oven.{dish.capitalize()}RawInside", P.items)
    D = dish.capitalize()
    shared.animated(f"Oven.Bake.{D}", 180, [
        Layer("raw").run(f"Oven.{D}RawInside", [(1, {"ease": "inOut"}), (150, {"alpha": 0})], end=151),
        Layer("baked").run(f"Oven.{D}Inside", [(1, {"alpha": 0, "scaleY": 0.86, "ease": "inOut"}),
                                               (150, {"alpha": 1, "scaleY": 1})]),
    ], stops=[180], comment="The dish rising behind the oven's window during the 6-second bake (180 frames)."
        if dish == "tin" else None)

# ---- The switch and the oven's light ----

for kind in ("cremolo", "glazo"):
    for on in (False, True):
        P = Pen(0.88)
        op.oven_switch(P, kind, on)
        shared.shape(f"Oven.Switch{'On' if on else 'Off'}.{kind}", P.items,
                     "The round switch, origin at its middle: off (the bar points at the grey dot) and on\n"
                     "(at the flame; the lamp above lights)." if kind == "cremolo" and not on else None)
    shared.animated(f"Oven.Button.{kind}", 2, [
        Layer("switch").key(1, symbol=f"Oven.SwitchOff.{kind}").key(2, symbol=f"Oven.SwitchOn.{kind}")],
        stops=[1, 2], comment="`button1`: frame 1 off, frame 2 on." if kind == "cremolo" else None)

shared.sprite("Oven.Nothing", [], comment="An empty sprite (`loader_mc` has no picture in the oven levels).")


def pad(w, h, cy=0):
    """An invisible touch pad behind a small picture, so that a finger finds it (64 units at
    least both ways)."""
    return {"shape": [{"roundRect": [-w / 2, cy - h / 2, w, h, 14], "fill": "#FFFFFF00"}]}


# ---- Shelf pictures (Cremolo's open shelves) ----

# key: (draw function, middle of the drawing's box at scale 1)
SHELF_ING = {
    "Flour": (pic.flour, -1), "Sugar": (pic.sugar, -7), "MilkPink": (lambda P: pic.milk(P, pink=True), -5),
    "Cream": (pic.cream, -3), "Oil": (pic.oil, -8), "Carton": (pic.carton_closed, -4),
}


def shelf_picture(art, key, s):
    name = f"Oven.Shelf.{key}.s{int(round(s * 100))}"
    if name in art.symbols:
        return name
    fn, cy = SHELF_ING[key]
    P = Pen(s, 0, -cy * s)
    fn(P)
    art.shape(name, P.items)
    return name


# ---- The oven clip ----

def oven_clip(art, name, L, kind, dish, comment):
    """The oven clip: 56 frames. 1 closed; 2-10 the door swings down; 11 the raw dish inside;
    12-25 the door shuts; 26-45 the light comes on and the dish rises; 46-55 the door opens on
    the baked dish `item2`; 56 empty and open."""
    ox, oy = L["origin"]
    D = dish.capitalize()

    def local(x, y):
        return x - ox, y - oy

    def shape(nm, fn, *args):
        P = Pen(1.0, -ox, -oy)
        fn(P, L, *args)
        return art.shape(f"{name}.{nm}", P.items)

    body = shape("Body", op.oven_body, kind)
    cavity = shape("Cavity", op.oven_cavity)
    glow = shape("Glow", op.oven_glow)
    art.animated(f"{name}.Light", 60, [Layer("glow").run(glow, [
        (1, {"alpha": 0.7, "ease": "inOut"}), (30, {"alpha": 1, "ease": "inOut"}), (60, {"alpha": 0.7})])],
        comment="`light`: the warm glow inside while it bakes, breathing slowly.")
    # The door pictures, origin at the hinge.
    x0, _, x1, y1 = L["door"]
    hinge = ((x0 + x1) / 2, y1)
    P = Pen(1.0, -hinge[0], -hinge[1])
    op.oven_door(P, L, kind)
    door = art.shape(f"{name}.Door", P.items)
    P = Pen(1.0, -hinge[0], -hinge[1])
    op.oven_door_open(P, L, kind)
    flap = art.shape(f"{name}.DoorOpen", P.items)

    hx, hy = local(*hinge)
    still = {"mouseEnabled": False}
    door_l = Layer("door")
    door_l.run(door, [(1, {"x": hx, "y": hy, "hold": True}), (2, {"scaleY": 1, "ease": "in"}),
                      (8, {"scaleY": 0.06})], **still)
    door_l.run(flap, [(9, {"x": hx, "y": hy, "scaleY": 0.3, "ease": "out"}), (10, {"scaleY": 1, "hold": True}),
                      (12, {"scaleY": 1, "ease": "in"}), (14, {"scaleY": 0.2})], **still)
    door_l.run(door, [(15, {"x": hx, "y": hy, "scaleY": 0.06, "ease": "out"}), (22, {"scaleY": 1.03, "ease": "inOut"}),
                      (25, {"scaleY": 1, "hold": True}), (46, {"scaleY": 1, "ease": "in"}), (52, {"scaleY": 0.06})],
                  **still)
    door_l.run(flap, [(53, {"x": hx, "y": hy, "scaleY": 0.3, "ease": "out"}), (55, {"scaleY": 1})], **still)

    dx, dy = local(*L["dish_in"])
    inside = Layer("dish inside")
    inside.key(11, symbol=f"Oven.{D}RawInside", x=dx, y=dy, mouseEnabled=False)
    inside.key(26, symbol=f"Oven.Bake.{D}", x=dx, y=dy, mouseEnabled=False)
    inside.key(46, symbol=f"Oven.{D}Inside", x=dx, y=dy, mouseEnabled=False)
    inside.empty(53)
    light = Layer("light").key(26, symbol=f"{name}.Light", name="light", mouseEnabled=False).empty(46)

    def area(geom):
        return [{geom[0]: geom[1], "fill": "#FFFFFF"}]

    cx0, cy0, cx1, cy1 = L["door"]
    a0 = local(cx0, cy0)
    hit = Layer("hit").key(1, shape=area(("rect", [a0[0], a0[1], cx1 - cx0, cy1 - cy0 + 50])), name="hit",
                           alpha=0, mouseEnabled=False)
    item2 = art.sprite(f"{name}.Item2", [pad(150, 80), {"symbol": f"Oven.{D}Inside"}])
    item2_l = Layer("item2").key(53, symbol=item2, name="item2", x=dx, y=dy).empty(56)
    sx, sy = local(*L["switch"])
    button = Layer("switch").key(1, symbol=f"Oven.Button.{kind}", name="button1", x=sx, y=sy, mouseEnabled=False)
    r = 70
    hit1 = Layer("hit1").key(1, shape=area(("circle", [sx, sy, r])), name="hit1", alpha=0, mouseEnabled=False)
    hit121 = Layer("hit121").key(1, shape=area(("circle", [sx, sy, r])), name="hit121", alpha=0, mouseEnabled=False)
    bx0, by0, bx1, by1 = L["cavity"]
    b0 = local(bx0 + 20, by0 + 20)
    bowlhit = Layer("bowlhit").key(1, shape=area(("rect", [b0[0], b0[1], bx1 - bx0 - 40, by1 - by0 - 40])),
                                   name="bowlhit", alpha=0, mouseEnabled=False)
    px, py = local(*L["place"])
    place = Layer("place").key(1, shape=area(("rect", [px - 110, py - 80, 220, 160])), name="place", alpha=0,
                               mouseEnabled=False)
    layers = [Layer("body").key(1, symbol=body, mouseEnabled=False),
              Layer("cavity").key(1, symbol=cavity, mouseEnabled=False),
              inside, light, door_l, hit, item2_l, button, hit1, hit121, bowlhit, place]
    art.add(name, {"kind": "animated", "frames": 56, "layers": layers}, comment)


# ---- Levels ----

def raw_dish(art, pre, dish):
    """`item1`: the raw dish with its shadow `sh`; origin at its middle."""
    D = dish.capitalize()
    sy, hw = op.DISH_SHADOW[dish]
    return art.sprite(f"{pre}.Item1", [
        {"shape": [{"ellipse": [0, sy, hw, 12], "fill": SHADOW}], "name": "sh"},
        {"symbol": f"Oven.{D}Raw"},
    ], comment="`item1`, the raw dish, with its shadow `sh`.")


def baked_dish(art, pre, dish):
    D = dish.capitalize()
    sy, hw = op.DISH_SHADOW[dish]
    return art.sprite(f"{pre}.Item3", [
        {"shape": [{"ellipse": [0, sy, hw, 12], "fill": SHADOW}]},
        {"symbol": f"Oven.{D}Baked"},
    ], comment="`item3`, the baked dish at its place outside the oven.")


def countdown_text(L):
    x0, y0, x1, y1 = L["display"]
    return {"text": {"text": "", "width": x1 - x0, "height": y1 - y0 - 8, "size": 84, "bold": True,
                     "color": "#FFD23C", "align": "center"},
            "name": "time_txt", "x": x0, "y": y0 + 2, "visible": False, "mouseEnabled": False}


def cremolo_shelves(art, pre, items):
    """The open shelves on the left wall with the cupboard ingredients `it1` ... `it6`, and the
    little shelf the cake figure stands on."""
    P = Pen(1.0)
    pic.cabinet(P, 80, 96, 350, 380, [196, 278], pic.SHELF_PINK)
    P.rect(92, 362, 246, 8, None, pic.SHELF_PINK["board"][0])
    P.rect(74, 90, 282, 14, 7, "#FF8FB0", "o")
    op.wall_shelf(P, 600, 900, 292)
    art.shape(f"{pre}.Shelves", P.items, "The open shelves on the left wall and the little shelf of the cake figure.")
    out = [{"symbol": f"{pre}.Shelves"}]
    for n, (key, slot, s) in enumerate(items, start=1):
        sym = art.sprite(f"{pre}.It{n}", [pad(76, 76), {"symbol": shelf_picture(shared, key, s) if key != "Tray" else tray_small()}])
        out.append({"symbol": sym, "name": f"it{n}", "x": slot[0], "y": slot[1]})
    return out


def cake_toy(art, pre, wanted):
    """`caketoy` with its `toy`: frame 1 the figure waves, frame 2 it holds up the request panel
    with the indicator `item` (frame 1 the wanted dish, frame 2 a happy star)."""
    art.animated(f"{pre}.Wanted", 2, [Layer("picture").key(1, symbol=wanted).key(2, symbol="Lvl.WantedDone")],
                 stops=[1, 2], comment="`caketoy.toy.item`: 1 the dish wanted now, 2 done.")
    panel = (-215, -95)
    art.animated(f"{pre}.Toy", 2, [
        Layer("panel").empty(1).key(2, symbol="Lvl.Panel.cremolo", x=panel[0], y=panel[1]),
        Layer("picture").key(2, symbol=f"{pre}.Wanted", name="item", x=panel[0], y=panel[1]),
        Layer("figure").key(1, symbol="Lvl.CakeWave.cremolo").key(2, symbol="Lvl.CakeHold.cremolo"),
    ], stops=[1, 2], comment="`caketoy.toy`: 1 the figure waves (no request); 2 it holds up the request panel.")
    return art.sprite(f"{pre}.CakeToy", [{"symbol": f"{pre}.Toy", "name": "toy"}])


def level(cfg, out):
    art = ArtFile(cfg["header"])
    pre, L = cfg["prefix"], cfg["layout"]
    oven_clip(art, cfg["oven"], L, cfg["kind"], cfg["dish"], cfg["oven_comment"])
    children = [{"symbol": "Lvl.Kitchen"}]
    children += cfg["background"](art, pre)
    if cfg.get("toy"):
        toy = cake_toy(art, pre, cfg["toy"]["wanted"](art))
        children.append({"symbol": toy, "name": "caketoy", "x": cfg["toy"]["at"][0], "y": cfg["toy"]["at"][1]})
    ox, oy = L["origin"]
    children.append({"symbol": cfg["oven"], "name": "ovan", "x": ox, "y": oy})
    px, py = L["place"]
    children.append({"symbol": baked_dish(art, pre, cfg["dish"]), "name": "item3", "x": px, "y": py})
    ix, iy = L["item1"]
    children.append({"symbol": raw_dish(art, pre, cfg["dish"]), "name": "item1", "x": ix, "y": iy})
    if cfg.get("itemr"):
        children.append(cfg["itemr"](art, pre))
    children.append(countdown_text(L))
    children.append({"symbol": "Oven.Nothing", "name": "loader_mc", "visible": False})
    hx, hy = cfg["hand"]
    children.append({"symbol": "Lvl.HandHint", "name": "hand_mc", "x": hx, "y": hy, "visible": False,
                     "mouseEnabled": False})
    children.append({"symbol": "Lvl.Blocker", "name": "stop_mc", "alpha": 0})
    art.add(cfg["level"], {"kind": "animated", "frames": 1, "children": children}, cfg["level_comment"])
    art.write(os.path.join(out, cfg["file"]))


def target(x, y):
    """Where the fingertip lands for a hint at (x, y)."""
    return (x, y + HAND_DROP)


def cremolo_layout(place_hint):
    origin = (600, 509)
    return dict(
        origin=origin,
        body=(340, 330, 1250, 722), door=(365, 390, 965, 700), window=(418, 444, 912, 664),
        cavity=(380, 400, 950, 700), rack_y=612,
        panel=(992, 362, 1236, 708), display=(1024, 384, 1226, 498),
        switch=(1125.45, 632), dish_in=(origin[0] - 10, target(0, origin[1] - 100)[1] + 6),
        place=target(*place_hint), item1=(180, 666),
    )


CREMOLO_SHELF = [("Tray", (215, 338), 0.5), ("Flour", (128, 158), 0.6), ("Sugar", (218, 162), 0.6),
                 ("MilkPink", (302, 156), 0.6), ("Cream", (136, 248), 0.62), ("Oil", (298, 240), 0.62)]
CREMOLO3_SHELF = [("Carton", (215, 334), 0.62)] + CREMOLO_SHELF[1:]


def tray_small():
    if "Oven.TrayRawSmall" not in shared.symbols:
        P = Pen(0.5)
        op.cookie_tray(P, False)
        shared.shape("Oven.TrayRawSmall", P.items, "The baking tray on the shelf.")
    return "Oven.TrayRawSmall"


def tray_wanted(art):
    P = Pen(0.6)
    op.cookie_tray(P, False)
    return art.shape("Cremolo.L4.TrayWanted", P.items)


def cremolo4_itemr(art, pre):
    P = Pen(0.8)
    op.cookie_tray(P, False)
    pic_ = art.shape(f"{pre}.TrayFlying", P.items)
    sym = art.animated(f"{pre}.Travel", 1, [Layer("picture").key(1, symbol=pic_)], stops=[1],
                       comment="`itemr`, the travelling dish: frame 1 is the baking tray.")
    return {"symbol": sym, "name": "itemr", "x": 215, "y": 338, "visible": False, "mouseEnabled": False}


CREMOLO3 = dict(
    file="cremolo3.art", prefix="Cremolo.L3", level="Cremolo.level3", oven="Cremolo.Oven3", kind="cremolo",
    dish="tin",
    header="""
Cremolo level 3 (written by oven_levels.py; edit that script, not this file): the pink batter
in its round tin goes into the oven and comes out a golden sponge.""",
    oven_comment="""`ovan`, the oven: 56 frames, stopping where its class says. 1 closed; 2-10 the door swings down;
11 the raw dish inside; 12-25 the door shuts; 26-45 the light comes on and the dish rises; 46-55
the door opens on the baked dish `item2`; 56 open and empty. Its press areas `hit` (the door),
`hit1` and `hit121` (the switch) and its drop targets `bowlhit` (inside) and `place` (the spot on
the table) are invisible; `button1` is the switch. Drawn in level coordinates around its origin.""",
    level_comment="""The level's scene: the oven `ovan`, the raw dish `item1` on the table, its baked twin `item3`,
the countdown `time_txt` on the oven's display, the cake figure and the shelves (no behaviour here).""",
    layout=cremolo_layout((179, 460)),
    hand=(457, 409),
    background=lambda art, pre: cremolo_shelves(art, pre, CREMOLO3_SHELF),
    toy=dict(at=(760, 292), wanted=lambda art: "Lvl.WantedDone"),
)

CREMOLO4 = dict(CREMOLO3)
CREMOLO4.update(
    file="cremolo4.art", prefix="Cremolo.L4", level="Cremolo.level4", oven="Cremolo.Oven4", dish="tray",
    header="""
Cremolo level 4 (written by oven_levels.py; edit that script, not this file): the baking tray is
fetched from the shelf, and its dough balls come out of the oven as golden cookies.""",
    level_comment="""The level's scene: the oven `ovan`, the tray `it1` on the shelf (fetched by the travelling
`itemr` to `item1`'s place), its baked twin `item3`, the countdown `time_txt`, the cake figure
with its request panel.""",
    layout=cremolo_layout((172, 420)),
    background=lambda art, pre: cremolo_shelves(art, pre, CREMOLO_SHELF),
    toy=dict(at=(760, 292), wanted=tray_wanted),
    itemr=cremolo4_itemr,
)


def glazo_layout():
    origin = (690, 523)
    return dict(
        origin=origin,
        body=(420, 344, 1256, 734), door=(445, 404, 1035, 712), window=(498, 458, 982, 676),
        cavity=(460, 414, 1020, 712), rack_y=626,
        panel=(1088, 374, 1248, 720), display=(1102, 396, 1234, 504),
        switch=(1168, 640), dish_in=(origin[0] - 10, target(0, origin[1] - 100)[1] + 6),
        place=target(224.9, 413), item1=(225, 676),
    )


def glazo_background(art, pre):
    P = Pen(1.0)
    op.utensil_rail(P, 70, 360, 150)
    art.shape(f"{pre}.Rail", P.items, "Background: a rail of kitchen tools on the wall.")
    return [{"symbol": f"{pre}.Rail", "mouseEnabled": False}]


GLAZO4 = dict(
    file="glazo4.art", prefix="Glazo.L4", level="Glazo.level4", oven="Glazo.Oven4", kind="glazo", dish="loaf",
    header="""
Glazo level 4 (written by oven_levels.py; edit that script, not this file): the chocolate batter
in its loaf tin goes into the caramel oven and comes out a risen chocolate loaf.""",
    oven_comment=CREMOLO3["oven_comment"],
    level_comment="""The level's scene: the oven `ovan`, the raw dish `item1` on the table, its baked twin `item3`,
the countdown `time_txt` on the oven's display.""",
    layout=glazo_layout(),
    hand=(606.95, 423),
    background=glazo_background,
)


def make(out):
    for cfg in (CREMOLO3, CREMOLO4, GLAZO4):
        level(cfg, out)
    shared.write(os.path.join(out, "oven.art"))
