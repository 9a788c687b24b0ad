"""The mixing bowl clip, built from its events: pours, eggs and the mix, with the batter
rising a step with each ingredient."""
import math

import pictures as pic
from artgen import Layer, Pen
from common import ING, STREAM, picture, stream, swirl_phases


def geom(level):
    """The batter's surface for a fill level from 0 (empty) to 1 (at the rim)."""
    return 34 - 32 * level, 0.38 + 0.6 * level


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
