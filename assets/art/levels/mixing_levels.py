"""The mixing levels: Cremolo level 1, Glazo levels 1 and 2 (cremolo1.art, glazo1.art,
glazo2.art). make_levels.py runs make(); edit the layouts here and the drawings in
pictures.py, never the .art files."""
import math
import os

import pictures as pic
from artgen import SHADOW, ArtFile, Layer, Pen
from bowls import Bowl
from common import (PANEL_AT, RUB_AT, _made, bowl_icon, carton_place, common, cupboard, pen_shape, picture,
                    place_symbol, shelf_picture, wanted_picture)


def build(cfg, out):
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
        # Held up to the right of the sound toggles: the rub hint hangs the hand from (530, 181)
        # down onto it, clear of them.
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
    art.write(os.path.join(out, cfg["file"]))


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
Cremolo level 1 (written by mixing_levels.py; edit that script, not this file): the bowl, the
flour, the eggs, the sugar, the strawberry milk and the mixer, on open shelves. The batter is
vanilla and turns strawberry pink with the milk and the mixing (the recipe's pink and vanilla).""",
    level_comment="""The level's scene in its own coordinates. Cupboard ingredients `it1` ... `it6` stand at their
slots; places `item1` ... `item5` on the table; the bowl in the middle of the table.""",
    bowl_comment="""`bowl`: flour 1 -> 40, first egg 40 -> 48 -> 62 -> 91, second egg 91 -> 98 -> 112 -> 141, sugar
141 -> 181, strawberry milk 181 -> 221, the mixer from 223, mixed at 261. Origin: the rim's centre.""",
    frames=261, stops=[1, 40, 48, 62, 91, 98, 112, 141, 181, 221, 223, 261],
    # cupboard ingredient N: (picture, slot, shelf scale, shelf rotation)
    cupboard=[("Bowl", (842, 195), 0.33, 0), ("Flour", (814, 342), 0.64, 0), ("Carton", (102, 272), 0.95, 0),
              ("Sugar", (760, 186), 0.6, 0), ("MilkPink", (777, 276), 0.72, 0), ("Mixer", (712, 276), 0.5, 0)],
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
        cupboard(art, "Glazo.CupboardB", (74, 138, 208, 240), [214], "L", [3], pre, cup),
        cupboard(art, "Glazo.CupboardC", (220, 128, 352, 300), [276], "R", [2, 9], pre, cup),
        cupboard(art, "Glazo.CupboardD", (926, 124, 1068, 342), [222, 320], "L", [1, 5], pre, cup),
        cupboard(art, "Glazo.CupboardA", (1090, 102, 1266, 366), [215, 340], "B", [4, 6, 7, 8], pre, cup),
    ]


GLAZO1 = dict(
    file="glazo1.art", prefix="Glazo.L1", level="Glazo.level1", bowl="Glazo.Bowl1", kind="glazo",
    header="""
Glazo level 1 (written by mixing_levels.py; edit that script, not this file): the bowl, flour,
eggs, sugar, cocoa, oil, milk, cream and the mixer, fetched from cupboards A to D. The batter
turns chocolate with the cocoa and gets a caramel swirl when mixed (the recipe's chocolate and
caramel).""",
    level_comment="""The level's scene in its own coordinates. The cupboard clips stand at (0, 0) and hold the
cupboard ingredients `it1` ... `it9` at their slots; places `item1` ... `item8` on the table.""",
    bowl_comment="""`bowl`: flour 1 -> 22, eggs 22 -> 30 -> 44 -> 73 and 73 -> 81 -> 95 -> 124, sugar -> 164, cocoa
-> 204, oil -> 245, milk -> 285, cream -> 305, the mixer from 307, mixed at 345.""",
    frames=345, stops=[1, 22, 30, 44, 73, 81, 95, 124, 164, 204, 245, 285, 305, 307, 345],
    cupboard=[("Bowl", (1009, 290), 0.33, 0), ("Flour", (285, 211), 1.0, 0), ("Carton", (141, 183), 0.95, 0),
              ("Sugar", (1211, 295), 0.62, 0), ("Cocoa", (990, 182), 0.7, 0), ("Oil", (1137, 166), 0.66, 0),
              ("Milk", (1153, 306), 0.72, 0), ("Cream", (1189, 166), 0.66, 0), ("Mixer", (288, 250), 0.55, -90)],
    places=[("Flour", (70, 586)), ("Carton", (300, 690)), ("Sugar", (185, 576)), ("Cocoa", (850, 584)),
            ("Oil", (962, 572)), ("Milk", (1074, 578)), ("Cream", (300, 568)), ("Mixer", (1196, 596))],
    mixer_batter=GLAZO1_BATTER,
    caketoy=(430, 505), bowl_pos=(640, 560), hand=(1009, 254),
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
        cupboard(art, "Glazo.CupboardF", (956, 124, 1096, 352), [222, 334], "L", [3, 4], pre, cup),
        cupboard(art, "Glazo.CupboardG", (70, 196, 216, 310), [291], "L", [1], pre, cup),
        cupboard(art, "Glazo.CupboardH", (226, 90, 360, 360), [210, 345], "R", [2, 5], pre, cup),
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
Glazo level 2 (written by mixing_levels.py; edit that script, not this file): milk, cream and
caramel sauce mixed into a caramel batter from cupboards E to H, then cocoa rubbed through a
sieve with the wooden spoon while the bar fills.""",
    level_comment="""The level's scene in its own coordinates. The cupboard clips stand at (0, 0) and hold the
cupboard ingredients `it1` ... `it5` at their slots (E holds nothing); places `item1` ... `item4`
on the table, the wooden spoon `item5` at the table's right end until the rub.""",
    bowl_comment="""`bowl`: milk 1 -> 20, cream 20 -> 60, caramel 60 -> 100, the mixer from 102, mixed at 140.""",
    frames=140, stops=[1, 20, 60, 100, 102, 140],
    cupboard=[("Bowl", (143, 268), 0.33, 0), ("Milk", (290, 156), 0.72, 0), ("Cream", (1024, 296), 0.68, 0),
              ("Caramel", (1026, 180), 0.72, 0), ("Mixer", (293, 300), 0.5, 0)],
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


def make(out):
    """Writes the family's .art files into the folder `out`."""
    for cfg in (CREMOLO1, GLAZO1, GLAZO2):
        build(cfg, out)
