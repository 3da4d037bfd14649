"""Top-down vehicles pointing up: body, glass, lamps; the drawing shared by the player's car,
the garage's cars and the traffic."""
from svg import circle, ellipse, group, line, linear, path, poly, radial, rect, shade

GLASS = "#26323f"
GLASS_HI = "#5d7389"

# Where hood, windscreen, roof and rear window end, as fractions of the length.
LAYOUT = {
    "sedan": (0.28, 0.42, 0.68, 0.79),
    "hatch": (0.27, 0.41, 0.75, 0.86),
    "suv": (0.22, 0.34, 0.80, 0.89),
    "van": (0.13, 0.23, 0.90, 0.95),
    "sports": (0.37, 0.51, 0.67, 0.76),
    "coupe": (0.31, 0.46, 0.66, 0.77),
    "pickup": (0.22, 0.34, 0.52, 0.55),
    "limo": (0.20, 0.29, 0.82, 0.89),
    "mini": (0.22, 0.38, 0.78, 0.88),
}


def body_path(w, l, m, r_front, r_back, taper=3.0):
    """Rounded body, the nose and tail a little narrower than the doors."""
    x0, x1, y0, y1 = m, w - m, m, l - m
    t = taper
    return (f"M{x0 + r_front} {y0} L{x1 - r_front} {y0} "
            f"Q{x1 - t * 0.3} {y0} {x1 - t * 0.1} {y0 + r_front} "
            f"Q{x1} {y0 + r_front * 2.2} {x1} {y0 + r_front * 3} "
            f"L{x1} {y1 - r_back * 2.5} Q{x1} {y1 - r_back * 1.6} {x1 - t * 0.1} {y1 - r_back} "
            f"Q{x1 - t * 0.3} {y1} {x1 - r_back} {y1} "
            f"L{x0 + r_back} {y1} Q{x0 + t * 0.3} {y1} {x0 + t * 0.1} {y1 - r_back} "
            f"Q{x0} {y1 - r_back * 1.6} {x0} {y1 - r_back * 2.5} "
            f"L{x0} {y0 + r_front * 3} Q{x0} {y0 + r_front * 2.2} {x0 + t * 0.1} {y0 + r_front} "
            f"Q{x0 + t * 0.3} {y0} {x0 + r_front} {y0} Z")


def body_gradient(gid, color):
    return linear(gid, [(0, shade(color, -0.32)), (0.16, color), (0.5, shade(color, 0.18)),
                        (0.84, color), (1, shade(color, -0.32))], x1=0, y1=0, x2=1, y2=0)


def glass_gradient(gid):
    return linear(gid, [(0, GLASS_HI), (0.45, GLASS), (1, "#1a222c")], x1=0, y1=0, x2=1, y2=1)


def lamps(w, l, m, lit, head=True, tail=True, tail_color="#b3121b", inset=5, size=(13, 6)):
    out = []
    hw, hh = size
    if head:
        for x in (m + inset, w - m - inset - hw):
            out.append(rect(x, m + 1.5, hw, hh, "#fff6c8", rx=2.5, stroke="#c9b66a",
                            stroke_width=0.8))
    if tail:
        on = "#ff3b3b" if lit else tail_color
        for x in (m + inset - 1, w - m - inset - hw + 1):
            out.append(rect(x, l - m - hh - 1, hw, hh, on, rx=2.5,
                            stroke=shade(tail_color, -0.4), stroke_width=0.8))
            if lit:
                out.append(rect(x + 2, l - m - hh + 0.5, hw - 4, hh - 3, "#ffd0c8", rx=1.5))
    return out


def brake_glow(w, l, m, inset=5, hw=13):
    out = []
    for cx in (m + inset - 1 + hw / 2, w - m - inset - hw / 2 + 1):
        out.append(ellipse(cx, l - m - 3, hw * 0.95, 7.5, "url(#brake)"))
    return out


def brake_defs():
    return [radial("brake", [(0, "#ff4030", 0.75), (0.6, "#ff2010", 0.25), (1, "#ff0000", 0)])]


def car(w, l, color, kind="sedan", roof=None, lit=False, outline=None, extras=(), m=4,
        r_front=None, r_back=None):
    """Elements and gradient definitions of one car seen from above, nose at the top."""
    hood, ws, rf, rw = LAYOUT[kind]
    roof = roof or shade(color, 0.08)
    outline = outline or shade(color, -0.55)
    boxy = kind in ("van", "suv", "limo")
    rfnt = r_front if r_front is not None else (7 if boxy else 10)
    rbk = r_back if r_back is not None else (6 if boxy else 9)
    if kind == "sports":
        rfnt, rbk = 12, 10
    defs = [body_gradient("body", color), glass_gradient("glass"),
            body_gradient("roof", roof)]
    if lit:
        defs += brake_defs()
    el = []
    el.append(path(body_path(w, l, m, rfnt, rbk), "url(#body)", stroke=outline,
                   stroke_width=1.6))
    # Mirrors.
    my = l * (ws - 0.02)
    el.append(ellipse(m - 1.5, my, 3.6, 2.6, shade(color, -0.25), stroke=outline,
                      stroke_width=0.8))
    el.append(ellipse(w - m + 1.5, my, 3.6, 2.6, shade(color, -0.25), stroke=outline,
                      stroke_width=0.8))
    # Bonnet crease lines.
    el.append(line(w * 0.36, m + 8, w * 0.33, l * hood - 2, shade(color, -0.12), 1.0))
    el.append(line(w * 0.64, m + 8, w * 0.67, l * hood - 2, shade(color, -0.12), 1.0))
    side = 7 if kind != "sports" else 9
    yh, yw, yr, yb = l * hood, l * ws, l * rf, l * rw
    # Windscreen.
    el.append(path(f"M{m + side - 1} {yh + 2} Q{w / 2} {yh - 4} {w - m - side + 1} {yh + 2} "
                   f"L{w - m - side - 4} {yw} L{m + side + 4} {yw} Z", "url(#glass)"))
    el.append(line(m + side + 6, yh + 5, m + side + 13, yw - 3, "#8fa5ba", 1.4,
                   stroke_opacity=0.6))
    if kind == "pickup":
        # Cab roof, then the open bed.
        el.append(rect(m + side + 4, yw, w - 2 * (m + side + 4), yr - yw, "url(#roof)", rx=4))
        el.append(rect(m + side, yr, w - 2 * (m + side), l * 0.035, "url(#glass)", rx=1.5))
        bed_y = l * 0.57
        el.append(rect(m + 4, bed_y, w - 2 * m - 8, l - m - 6 - bed_y, shade(color, -0.42),
                       rx=3, stroke=shade(color, -0.15), stroke_width=2))
        for i in range(1, 4):
            x = m + 4 + (w - 2 * m - 8) * i / 4
            el.append(line(x, bed_y + 4, x, l - m - 10, shade(color, -0.55), 1.2))
    else:
        # Side windows along the roof.
        el.append(poly([(m + 3.2, yh + 8), (m + side + 3, yw + 1), (m + side + 3, yr - 1),
                        (m + 3.6, yb - 4)], GLASS))
        el.append(poly([(w - m - 3.2, yh + 8), (w - m - side - 3, yw + 1),
                        (w - m - side - 3, yr - 1), (w - m - 3.6, yb - 4)], GLASS))
        if kind == "limo":
            for f in (0.45, 0.62):
                el.append(line(m + 3.4, l * f, m + side + 3, l * f, shade(color, -0.3), 1.6,
                               cap="butt"))
                el.append(line(w - m - 3.4, l * f, w - m - side - 3, l * f, shade(color, -0.3),
                               1.6, cap="butt"))
        el.append(rect(m + side + 4, yw, w - 2 * (m + side + 4), yr - yw, "url(#roof)", rx=5))
        # Rear window.
        el.append(path(f"M{m + side + 4} {yr} L{w - m - side - 4} {yr} L{w - m - side + 1} {yb} "
                       f"Q{w / 2} {yb + 3} {m + side - 1} {yb} Z", "url(#glass)"))
        if kind in ("sedan", "coupe", "limo"):
            el.append(line(w * 0.3, yb + 6, w * 0.7, yb + 6, shade(color, -0.15), 1.0))
    el += lamps(w, l, m, lit)
    if lit:
        el += brake_glow(w, l, m)
    for ex in extras:
        e, d = ex(w, l, m, color, lit, (yh, yw, yr, yb))
        el += e
        defs += d
    return el, defs


# --- extras, each returns (elements, defs) --------------------------------------------------

def taxi_sign(w, l, m, color, lit, ys):
    yh, yw, yr, yb = ys
    cy = (yw + yr) / 2
    sw, sh = w * 0.42, 10
    x = (w - sw) / 2
    el = [rect(x - 1, cy - sh / 2 + 1.5, sw + 2, sh, "#000", rx=2, fill_opacity=0.25),
          rect(x, cy - sh / 2, sw, sh, "#ffe45c", rx=2.5, stroke="#8a6d00", stroke_width=1)]
    n = 6
    for i in range(n):
        if i % 2 == 0:
            el.append(rect(x + 2 + (sw - 4) * i / n, cy - 2.5, (sw - 4) / n, 2.5, "#222"))
        else:
            el.append(rect(x + 2 + (sw - 4) * i / n, cy, (sw - 4) / n, 2.5, "#222"))
    return el, []


def checker_band(w, l, m, color, lit, ys):
    yh, yw, yr, yb = ys
    el = []
    n = 5
    for side_x in (m + 0.5, w - m - 3.5):
        for i in range(n):
            y = l * 0.46 + i * 6
            el.append(rect(side_x, y, 3, 3, "#1d1d1d"))
            el.append(rect(side_x, y + 3, 3, 3, "#f5f5f5"))
    return el, []


def light_bar(c1="#e8202a", c2="#2f6cf0"):
    def f(w, l, m, color, lit, ys):
        yh, yw, yr, yb = ys
        cy = yw + (yr - yw) * 0.32
        bw, bh = w * 0.56, 8
        x = (w - bw) / 2
        el = [rect(x, cy - bh / 2 + 1.5, bw, bh, "#000", rx=3, fill_opacity=0.25),
              rect(x, cy - bh / 2, bw, bh, "#333a44", rx=3),
              rect(x + 1.5, cy - bh / 2 + 1.5, bw / 2 - 2.5, bh - 3, c1, rx=2),
              rect(w / 2 + 1, cy - bh / 2 + 1.5, bw / 2 - 2.5, bh - 3, c2, rx=2),
              rect(x + 3, cy - bh / 2 + 2.2, bw / 2 - 7, 1.6, "#fff", rx=0.8, fill_opacity=0.6),
              rect(w / 2 + 3, cy - bh / 2 + 2.2, bw / 2 - 7, 1.6, "#fff", rx=0.8,
                   fill_opacity=0.6)]
        return el, []
    return f


def roof_mark(kind):
    """A mark painted on the roof: a cross, a star, a number, a stripe."""
    def f(w, l, m, color, lit, ys):
        yh, yw, yr, yb = ys
        cx, cy = w / 2, yw + (yr - yw) * 0.66
        if kind == "cross":
            s, t = 9, 3.4
            el = [rect(cx - s, cy - t, 2 * s, 2 * t, "#e3262e", rx=1),
                  rect(cx - t, cy - s, 2 * t, 2 * s, "#e3262e", rx=1)]
        elif kind == "star":
            pts = []
            import math
            for i in range(10):
                r = 8.5 if i % 2 == 0 else 3.6
                a = -math.pi / 2 + i * math.pi / 5
                pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
            el = [poly(pts, "#ffd23a", stroke="#8a6a00", stroke_width=0.8)]
        elif kind == "police":
            el = [rect(cx - 11, cy - 6, 22, 12, "#fff", rx=2),
                  rect(cx - 11, cy - 6, 22, 4, "#1d3c8f", rx=1.5)]
        else:
            el = []
        return el, []
    return f


def stripes(c, width=5, gap=4):
    def f(w, l, m, color, lit, ys):
        x = w / 2
        return [rect(x - gap / 2 - width, m + 1, width, l - 2 * m - 2, c, fill_opacity=0.95),
                rect(x + gap / 2, m + 1, width, l - 2 * m - 2, c, fill_opacity=0.95)], []
    return f


def side_stripe(c, y0=0.3, y1=0.92, width=3.5):
    def f(w, l, m, color, lit, ys):
        return [rect(m + 0.6, l * y0, width, l * (y1 - y0), c),
                rect(w - m - 0.6 - width, l * y0, width, l * (y1 - y0), c)], []
    return f


def spoiler(c):
    def f(w, l, m, color, lit, ys):
        return [rect(m + 2, l - m - 12, w - 2 * m - 4, 4.5, c, rx=2, stroke=shade(c, -0.5),
                     stroke_width=0.8)], []
    return f


def sunroof():
    def f(w, l, m, color, lit, ys):
        yh, yw, yr, yb = ys
        return [rect(w * 0.32, yw + 6, w * 0.36, (yr - yw) * 0.42, GLASS, rx=3,
                     stroke=shade(color, -0.3), stroke_width=1)], []
    return f


def roof_rack():
    def f(w, l, m, color, lit, ys):
        yh, yw, yr, yb = ys
        el = []
        for x in (w * 0.3, w * 0.7):
            el.append(line(x, yw + 4, x, yr - 4, "#2b2b2b", 2.4))
        for f_ in (0.25, 0.55, 0.85):
            y = yw + (yr - yw) * f_
            el.append(line(w * 0.3, y, w * 0.7, y, "#3a3a3a", 1.6))
        return el, []
    return f


def surfboard(c="#ff8a3d"):
    def f(w, l, m, color, lit, ys):
        yh, yw, yr, yb = ys
        cx = w / 2
        return [ellipse(cx + 1.5, (yw + yr) / 2 + 1.5, 7, (yr - yw) * 0.62, "#000",
                        fill_opacity=0.25),
                ellipse(cx, (yw + yr) / 2, 7, (yr - yw) * 0.62, c, stroke=shade(c, -0.45),
                        stroke_width=1),
                line(cx, yw + 2, cx, yr - 2, shade(c, 0.5), 1.2)], []
    return f


def ladder(w, l, m, color, lit, ys):
    yh, yw, yr, yb = ys
    x0, x1 = w * 0.3, w * 0.7
    y0, y1 = yw + 6, l - m - 8
    el = [rect(x0 - 2 + 1.5, y0 + 1.5, x1 - x0 + 4, y1 - y0, "#000", fill_opacity=0.25, rx=2),
          line(x0, y0, x0, y1, "#c9ccd1", 3.2), line(x1, y0, x1, y1, "#c9ccd1", 3.2)]
    y = y0 + 5
    while y < y1 - 2:
        el.append(line(x0, y, x1, y, "#aeb2b8", 2))
        y += 9
    el.append(circle(w / 2, y0 + 2, 5, "#7a7f87", stroke="#4a4e55", stroke_width=1))
    return el, []


# --- larger vehicles -----------------------------------------------------------------------

def cab_over(w, l, color, cab_len, box_color, lit=False, box="box", box_detail=None):
    """A truck: a short cab at the nose and a load behind it."""
    m = 4
    defs = [body_gradient("body", color), glass_gradient("glass"),
            body_gradient("box", box_color)]
    if lit:
        defs += brake_defs()
    el = []
    outline = shade(color, -0.55)
    # Load first so the cab's front overlaps it.
    by = m + cab_len + 2
    if box == "tank":
        defs.append(linear("tank", [(0, shade(box_color, -0.45)), (0.5, shade(box_color, 0.45)),
                                    (1, shade(box_color, -0.45))], x2=1, y2=0))
        el.append(rect(m + 1, by, w - 2 * m - 2, l - m - by, "url(#tank)", rx=(w - 2 * m) / 2.6,
                       stroke=shade(box_color, -0.6), stroke_width=1.4))
        for f in (0.33, 0.66):
            y = by + (l - m - by) * f
            el.append(line(m + 3, y, w - m - 3, y, shade(box_color, -0.35), 1.4))
        el.append(circle(w / 2, by + 14, 5, shade(box_color, -0.2), stroke=shade(box_color, -0.6),
                         stroke_width=1))
    elif box == "flat":
        el.append(rect(m, by, w - 2 * m, l - m - by, shade(box_color, -0.3), rx=2,
                       stroke=shade(box_color, -0.6), stroke_width=1.4))
        # Crates.
        import itertools
        cw, ch = (w - 2 * m - 8) / 2, 22
        for i, j in itertools.product(range(2), range(int((l - m - by - 8) // (ch + 3)))):
            x, y = m + 4 + i * (cw + 0), by + 4 + j * (ch + 3)
            el.append(rect(x + 0.5, y, cw - 1, ch, "#c58b4c", rx=1.5, stroke="#7a5226",
                           stroke_width=1))
            el.append(line(x + 2, y + 2, x + cw - 3, y + ch - 2, "#9a6a36", 1))
    else:
        el.append(rect(m, by, w - 2 * m, l - m - by, "url(#box)", rx=3,
                       stroke=shade(box_color, -0.55), stroke_width=1.6))
        y = by + 10
        while y < l - m - 6:
            el.append(line(m + 3, y, w - m - 3, y, shade(box_color, -0.12), 1.2))
            y += 12
    if box_detail:
        el += box_detail(w, l, m, by)
    # Cab.
    el.append(path(body_path(w, m + cab_len + 6, m, 7, 3, taper=2), "url(#body)", stroke=outline,
                   stroke_width=1.6))
    el.append(path(f"M{m + 5} {m + cab_len * 0.3} L{w - m - 5} {m + cab_len * 0.3} "
                   f"L{w - m - 8} {m + cab_len * 0.55} L{m + 8} {m + cab_len * 0.55} Z",
                   "url(#glass)"))
    el.append(rect(m + 7, m + cab_len * 0.58, w - 2 * m - 14, cab_len * 0.38, shade(color, 0.12),
                   rx=3))
    el.append(ellipse(m - 2, m + cab_len * 0.35, 3.4, 5, "#2b2f36"))
    el.append(ellipse(w - m + 2, m + cab_len * 0.35, 3.4, 5, "#2b2f36"))
    el += lamps(w, l, m, lit, tail=True, size=(12, 6))
    if lit:
        el += brake_glow(w, l, m, hw=12)
    return el, defs


def bus(w, l, color, lit=False, stripe="#ffffff", roof="#e9ecef", double=False):
    m = 4
    defs = [body_gradient("body", color), glass_gradient("glass"),
            linear("roof", [(0, shade(roof, -0.15)), (0.5, roof), (1, shade(roof, -0.15))],
                   x2=1, y2=0)]
    if lit:
        defs += brake_defs()
    el = [path(body_path(w, l, m, 8, 6, taper=1.5), "url(#body)", stroke=shade(color, -0.55),
               stroke_width=1.6)]
    # Windscreen wraps the nose; windows run along the sides.
    el.append(path(f"M{m + 3} {m + 10} Q{w / 2} {m + 2} {w - m - 3} {m + 10} L{w - m - 4} {m + 22} "
                   f"L{m + 4} {m + 22} Z", "url(#glass)"))
    y = m + 26
    while y < l - m - 24:
        el.append(rect(m + 0.8, y, 3.4, 16, GLASS))
        el.append(rect(w - m - 4.2, y, 3.4, 16, GLASS))
        y += 19
    el.append(rect(m + 6, m + 24, w - 2 * m - 12, l - 2 * m - 34, "url(#roof)", rx=4))
    el.append(rect(m + 6, m + 24 + (l - 2 * m - 34) * 0.42, w - 2 * m - 12, 6, stripe))
    for f in (0.18, 0.68):
        yy = m + 24 + (l - 2 * m - 34) * f
        el.append(rect(w / 2 - 12, yy, 24, 16, shade(roof, -0.2), rx=2, stroke=shade(roof, -0.4),
                       stroke_width=1))
        el.append(line(w / 2 - 9, yy + 5, w / 2 + 9, yy + 5, shade(roof, -0.35), 1))
        el.append(line(w / 2 - 9, yy + 10, w / 2 + 9, yy + 10, shade(roof, -0.35), 1))
    if double:
        el.append(rect(m + 6, m + 30, w - 2 * m - 12, 10, GLASS, rx=2))
    el += lamps(w, l, m, lit, size=(12, 5), inset=4)
    if lit:
        el += brake_glow(w, l, m, inset=4, hw=12)
    return el, defs


# --- night lights --------------------------------------------------------------------------

def head_beams(w, lamp_inset=11, beam_len=160, spread=22, alpha=0.55):
    """Two beams starting at the nose (bottom edge of this picture) and fanning forward."""
    W = w + 2 * spread
    defs = [linear("beam", [(0, "#fff7d6", 0), (0.55, "#fff3c4", alpha * 0.45),
                            (1, "#fffbe8", alpha)], x1=0, y1=0, x2=0, y2=1)]
    el = []
    for cx in (spread + lamp_inset, W - spread - lamp_inset):
        el.append(path(f"M{cx - 4} {beam_len} L{cx + 4} {beam_len} L{cx + spread} 0 "
                       f"Q{cx} -6 {cx - spread} 0 Z", "url(#beam)"))
    return W, beam_len, el, defs


def tail_glow(w, lamp_inset=11):
    W, H = w + 24, 36
    defs = [radial("tail", [(0, "#ff3020", 0.85), (0.45, "#ff2010", 0.35), (1, "#ff0000", 0)])]
    el = []
    for cx in (12 + lamp_inset, W - 12 - lamp_inset):
        el.append(ellipse(cx, H / 2, 15, 14, "url(#tail)"))
    return W, H, el, defs
