"""Scene pieces that the later mixing levels put together in their own ways: the request
panel's indicator, the travelling ingredient, the cake figure's timeline with extra frames,
and a nested drawing at another scale."""
import common
from artgen import Layer, Pen


def nested(P, s, ox, oy):
    """A pen that draws at scale s around (ox, oy) of P's own drawing, into P."""
    Q = Pen(P.s * s, P.X(ox), P.Y(oy), ow=P.ow)
    Q.items = P.items
    return Q


def indicator(art, pre, pictures):
    """`caketoy.toy.item`: frame K is the K-th picture; one more frame for "all fetched"."""
    wanted = Layer("picture")
    for k, sym in enumerate(pictures, start=1):
        wanted.key(k, symbol=sym)
    n = len(pictures)
    wanted.key(n + 1, symbol="Lvl.WantedDone")
    art.animated(f"{pre}.Wanted", n + 1, [wanted], stops=list(range(1, n + 2)),
                 comment="`caketoy.toy.item`, the next-ingredient indicator: frame K pictures cupboard ingredient K;\n"
                         f"frame {n + 1} comes after the last one.")
    return f"{pre}.Wanted"


def travel(art, pre, flights):
    """`itemr`: flights is a list of (symbol, start y, start scale, start rotation) by cupboard
    ingredient; each grows from its shelf size and settles at its table size."""
    layer = Layer("picture")
    for k, (sym, y0, s0, r) in enumerate(flights, start=1):
        fly = f"{pre}.Fly{k}"
        art.animated(fly, 30, [Layer("picture").run(sym, [
            (1, {"y": y0, "scale": s0, "rotation": r, "ease": "out"}),
            (24, {"y": 0, "scale": 1.08, "rotation": 0, "ease": "inOut"}),
            (30, {"scale": 1})])], stops=[30],
            comment="Cupboard ingredient N on its way to the table: it grows and settles." if k == 1 else None)
        layer.key(k, symbol=fly)
    art.animated(f"{pre}.Travel", len(flights), [layer], stops=list(range(1, len(flights) + 1)),
                 comment="`itemr`, the travelling ingredient: frame N is cupboard ingredient N.")
    return f"{pre}.Travel"


def cake_toy(art, pre, kind, wanted, extra_frames=()):
    """`caketoy` with its `toy`: 1 the figure waves, 2 it holds up the panel with `item`;
    extra_frames: (symbol on the panel, comment) for frames 3, 4 ..."""
    ax, ay = common.PANEL_AT
    panel, picture, figure = Layer("panel"), Layer("picture"), Layer("figure")
    panel.empty(1).key(2, symbol=f"Lvl.Panel.{kind}", x=ax, y=ay)
    picture.key(2, symbol=wanted, name="item", x=ax, y=ay)
    figure.key(1, symbol=f"Lvl.CakeWave.{kind}").key(2, symbol=f"Lvl.CakeHold.{kind}")
    frames = 2
    notes = ""
    for sym, note in extra_frames:
        frames += 1
        picture.key(frames, symbol=sym, x=ax, y=ay)
        notes += f"; {frames} {note}"
    art.animated(f"{pre}.Toy", frames, [panel, picture, figure], stops=list(range(1, frames + 1)),
                 comment="`caketoy.toy`: 1 the figure waves (no request); 2 it holds up the request panel with the\n"
                         "indicator `item`" + notes + ".")
    art.sprite(f"{pre}.CakeToy", [{"symbol": f"{pre}.Toy", "name": "toy"}],
               comment="`caketoy`; origin between the figure's feet.")
    return f"{pre}.CakeToy"


def shelf_items(art, pre, items):
    """Cupboard ingredients standing on open shelves: items is a list of (picture symbol, slot,
    rotation[, the picture's drop below the slot]) by number; later ones stand behind earlier ones."""
    children = []
    for n in reversed(range(len(items))):
        sym, slot, r, *dy = items[n]
        shelf = f"{pre}.Shelf{n + 1}"
        art.sprite(shelf, [{"symbol": sym, **({"rotation": r} if r else {}), **({"y": dy[0]} if dy and dy[0] else {})}],
                   comment="The cupboard ingredients `it1` ... on the shelves; origin at the slot." if n == len(items) - 1 else None)
        children.append({"symbol": shelf, "name": f"it{n + 1}", "x": slot[0], "y": slot[1]})
    return children


def hint_and_blocker(hand, shown=True):
    """`hand_mc` where the editor leaves it (hidden until the first hint when not `shown`) and `stop_mc`."""
    hx, hy = hand
    return [{"symbol": "Lvl.HandHint", "name": "hand_mc", "x": hx, "y": hy, "mouseEnabled": False,
             **({} if shown else {"visible": False})},
            {"symbol": "Lvl.Blocker", "name": "stop_mc", "alpha": 0}]
