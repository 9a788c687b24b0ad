"""Small helpers for writing art files from Python: a pen that scales geometry but keeps the
cocoa outline at its stage width, timeline layers, and a writer for the relaxed JSON syntax."""
import json
import re

COCOA = "#5A3A2E"
SHADOW = "#5A3A2E30"

_NUM = re.compile(r"[MLHVQCZmlhvqcz]|-?\d*\.?\d+(?:e-?\d+)?")
_KEY = re.compile(r"^[A-Za-z_$][A-Za-z0-9_$.]*$")


def num(v):
    """Coordinates to a tenth of a unit; small values (scales, alphas) to a thousandth."""
    v = float(v)
    v = round(v, 3) if abs(v) < 4 else round(v, 1)
    if v == 0:
        return "0"
    if v == int(v):
        return str(int(v))
    return f"{v:.3f}".rstrip("0")


class Pen:
    """Draws shape items at scale s around (ox, oy). Outlines ("o") keep their width; "s"
    strokes (highlights, details) scale with the drawing."""

    def __init__(self, s=1.0, ox=0.0, oy=0.0, ow=None):
        self.s, self.ox, self.oy = s, ox, oy
        self.ow = ow if ow is not None else (5 if s >= 0.8 else 4)
        self.items = []

    def X(self, v):
        return v * self.s + self.ox

    def Y(self, v):
        return v * self.s + self.oy

    def L(self, v):
        return v * self.s

    def _fill(self, f):
        if f is None or isinstance(f, str):
            return f
        if "linear" in f:
            x0, y0, x1, y1 = f["linear"]
            return {"linear": [self.X(x0), self.Y(y0), self.X(x1), self.Y(y1)], "stops": f["stops"]}
        cx, cy, r = f["radial"]
        d = {"radial": [self.X(cx), self.Y(cy), self.L(r)]}
        if "focus" in f:
            d["focus"] = [self.X(f["focus"][0]), self.Y(f["focus"][1])]
        d["stops"] = f["stops"]
        return d

    def _stroke(self, st):
        if st is None:
            return None
        if st == "o":
            return {"width": self.ow, "color": COCOA}
        if isinstance(st, tuple) and st[0] == "o":
            return {"width": self.ow, "color": st[1]}
        if isinstance(st, tuple) and st[0] == "s":
            return {"width": max(1.5, st[1] * self.s), "color": st[2]}
        w, c = st
        return {"width": w, "color": c}

    def _add(self, kind, geom, fill, st):
        it = {kind: geom}
        if fill is not None:
            it["fill"] = self._fill(fill)
        s = self._stroke(st)
        if s:
            it["stroke"] = s
        self.items.append(it)
        return self

    def rect(self, x, y, w, h, r=None, fill=None, st=None):
        if r is None:
            return self._add("rect", [self.X(x), self.Y(y), self.L(w), self.L(h)], fill, st)
        return self._add("roundRect", [self.X(x), self.Y(y), self.L(w), self.L(h), self.L(r)], fill, st)

    def ell(self, cx, cy, rx, ry, fill=None, st=None):
        return self._add("ellipse", [self.X(cx), self.Y(cy), self.L(rx), self.L(ry)], fill, st)

    def circ(self, cx, cy, r, fill=None, st=None):
        return self._add("circle", [self.X(cx), self.Y(cy), self.L(r)], fill, st)

    def poly(self, pts, fill=None, st=None):
        out = []
        for i, v in enumerate(pts):
            out.append(self.X(v) if i % 2 == 0 else self.Y(v))
        return self._add("polygon", out, fill, st)

    def path(self, d, fill=None, st=None):
        toks = _NUM.findall(d)
        out, cmd, idx = [], "M", 0
        for t in toks:
            if t.isalpha():
                cmd, idx = t, 0
                out.append(t)
                continue
            v = float(t)
            if cmd == "H":
                out.append(num(self.X(v)))
            elif cmd == "V":
                out.append(num(self.Y(v)))
            else:
                out.append(num(self.X(v) if idx % 2 == 0 else self.Y(v)))
                idx += 1
        return self._add("path", " ".join(out), fill, st)

    def line(self, pts, st):
        d = "M " + " L ".join(f"{pts[i]} {pts[i + 1]}" for i in range(0, len(pts), 2))
        return self.path(d, None, st)


def lin(x0, y0, x1, y1, *stops):
    return {"linear": [x0, y0, x1, y1], "stops": [[o, c] for o, c in stops]}


def rad(cx, cy, r, *stops, focus=None):
    d = {"radial": [cx, cy, r], "stops": [[o, c] for o, c in stops]}
    if focus:
        d["focus"] = list(focus)
    return d


class Layer:
    def __init__(self, name):
        self.name, self.keys = name, []

    def key(self, at, **kw):
        assert not self.keys or at > self.keys[-1]["at"], (self.name, at, self.keys[-1]["at"])
        k = {"at": at}
        k.update(kw)
        self.keys.append(k)
        return self

    def empty(self, at):
        return self.key(at, empty=True)

    def run(self, symbol, keys, end=None, **first):
        """keys: list of (frame, props); the first key places `symbol` with `first` flags. Each
        key but the last tweens to the next (props may hold ease)."""
        for i, (at, props) in enumerate(keys):
            kw = {}
            if i == 0:
                kw["symbol"] = symbol
                kw.update(first)
            p = dict(props)
            ease = p.pop("ease", None)
            hold = p.pop("hold", False)
            kw.update(p)
            if i < len(keys) - 1 and not hold:
                kw["tween"] = True
                if ease:
                    kw["ease"] = ease
            self.key(at, **kw)
        if end is not None:
            self.empty(end)
        return self


# ---- Writing ----

def key(k):
    return k if _KEY.match(k) else json.dumps(k)


def val(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return num(v)
    if isinstance(v, str):
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, list):
        return "[" + ", ".join(val(x) for x in v) + "]"
    if isinstance(v, dict):
        return "{" + ", ".join(f"{key(k)}: {val(x)}" for k, x in v.items()) + "}"
    raise TypeError(v)


ORDER = ["at", "symbol", "shape", "text", "image", "name", "x", "y", "scale", "scaleX", "scaleY",
         "rotation", "alpha", "visible", "tween", "ease", "empty", "mask", "mouseEnabled"]


def ordered(d):
    return {k: d[k] for k in sorted(d, key=lambda k: ORDER.index(k) if k in ORDER else 99)}


class ArtFile:
    def __init__(self, header):
        self.header = header
        self.symbols = {}
        self.comments = {}

    def add(self, name, sym, comment=None):
        assert name not in self.symbols, name
        self.symbols[name] = sym
        if comment:
            self.comments[name] = comment
        return name

    def shape(self, name, items, comment=None):
        return self.add(name, {"kind": "shape", "draw": items}, comment)

    def sprite(self, name, children, comment=None):
        return self.add(name, {"kind": "sprite", "children": children}, comment)

    def animated(self, name, frames, layers, stops=None, comment=None):
        sym = {"kind": "animated", "frames": frames}
        if stops is not None:
            sym["stops"] = stops
        sym["layers"] = layers
        return self.add(name, sym, comment)

    def write(self, path):
        out = []
        for line in self.header.strip("\n").split("\n"):
            out.append("// " + line if line else "//")
        out.append("{")
        for name, sym in self.symbols.items():
            if name in self.comments:
                out.append("")
                for line in self.comments[name].strip("\n").split("\n"):
                    out.append("  // " + line)
            head = ", ".join(f"{key(k)}: {val(v)}" for k, v in sym.items()
                             if k not in ("draw", "layers", "children"))
            if "draw" in sym:
                out.append(f"  {key(name)}: {{{head}, draw: [")
                for it in sym["draw"]:
                    out.append(f"    {val(it)},")
                out.append("  ]},")
            elif "children" in sym:
                if not sym["children"]:
                    out.append(f"  {key(name)}: {{{head}}},")
                    continue
                out.append(f"  {key(name)}: {{{head}, children: [")
                for c in sym["children"]:
                    out.append(f"    {val(ordered(c))},")
                out.append("  ]},")
            else:
                out.append(f"  {key(name)}: {{{head}, layers: [")
                for layer in sym["layers"]:
                    if len(layer.keys) == 1:
                        out.append(f"    {{name: {val(layer.name)}, keys: [{val(ordered(layer.keys[0]))}]}},")
                        continue
                    out.append(f"    {{name: {val(layer.name)}, keys: [")
                    for k in layer.keys:
                        out.append(f"      {val(ordered(k))},")
                    out.append("    ]},")
                out.append("  ]},")
        out.append("}")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")
