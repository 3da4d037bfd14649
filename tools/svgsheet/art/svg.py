"""Small helpers to write clean SVG that nanosvg draws: shapes, gradients, soft shadows."""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "sprites"))

_written = []


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


def rect(x, y, w, h, fill, rx=None, **kw):
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, **kw)}/>"


def circle(cx, cy, r, fill, **kw):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)}/>"


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>"


def path(d, fill, **kw):
    return f"<path {attrs(d=d, fill=fill, **kw)}/>"


def line(x1, y1, x2, y2, stroke, width, **kw):
    cap = kw.pop("cap", "round")
    a = attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, stroke_linecap=cap,
              **kw)
    return f"<line {a}/>"


def poly(points, fill, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f"<polygon {attrs(points=pts, fill=fill, **kw)}/>"


def polyline(points, stroke, width, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    a = attrs(points=pts, fill="none", stroke=stroke, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round", **kw)
    return f"<polyline {a}/>"


def group(items, transform=None, **kw):
    return f"<g {attrs(transform=transform, **kw)}>" + "".join(items) + "</g>"


def pct(v):
    # nanosvg reads bare numbers as user units even in bounding-box space; percentages scale.
    return f"{fmt(float(v) * 100)}%"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}"'
                + (f' stop-opacity="{fmt(float(a))}"' if a is not None else "") + "/>"
                for o, c, a in _stops(stops))
    return (f'<linearGradient id="{gid}" {attrs(x1=pct(x1), y1=pct(y1), x2=pct(x2), y2=pct(y2))}>' + s
            + "</linearGradient>")


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}"'
                + (f' stop-opacity="{fmt(float(a))}"' if a is not None else "") + "/>"
                for o, c, a in _stops(stops))
    return f'<radialGradient id="{gid}" {attrs(cx=pct(cx), cy=pct(cy), r=pct(r))}>' + s + "</radialGradient>"


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], None
        else:
            yield st


def soft(shape_fn, steps=4, spread=3.0, color="#000", alpha=0.28):
    """A soft edge without filters: the same shape grown in a few faint layers."""
    out = []
    for i in range(steps, 0, -1):
        out.append(shape_fn(spread * i / steps, color, alpha / steps))
    return out


def svg(w, h, body, defs=()):
    d = ("<defs>" + "".join(defs) + "</defs>") if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {fmt(w)} {fmt(h)}" '
            f'width="{fmt(w)}" height="{fmt(h)}">' + d + "".join(body) + "</svg>\n")


def write(rel, w, h, body, defs=()):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(svg(w, h, body, defs))
    _written.append(rel)


def written():
    return list(_written)


def shade(hex_color, k):
    """Darken (k < 0) or lighten (k > 0) a colour by a fraction."""
    h = hex_color.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if k < 0:
        r, g, b = (int(c * (1 + k)) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"
