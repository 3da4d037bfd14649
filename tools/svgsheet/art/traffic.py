"""traffic/: cross-traffic cars, trucks, buses with their night lights; trains, barrier, signal
lamps, stop line, street lamp, crossing sign."""
import math

import vehicles as V
from svg import circle, ellipse, line, linear, path, poly, radial, rect, shade, write

# Traffic car models: (kind, width, length, colour, roof, extras). Sizes in px at 100 px a unit.
CARS = [
    ("sedan", 76, 170, "#c0392b", None, []),
    ("hatch", 72, 150, "#2980b9", None, []),
    ("suv", 80, 176, "#27ae60", None, [V.roof_rack()]),
    ("sedan", 76, 170, "#ecf0f1", None, []),
    ("mini", 66, 130, "#f39c12", "#ffffff", []),
    ("van", 80, 190, "#bdc3c7", None, []),
    ("coupe", 74, 164, "#8e44ad", None, []),
    ("sedan", 76, 172, "#34495e", None, [V.sunroof()]),
    ("hatch", 72, 150, "#e67e22", None, []),
    ("pickup", 80, 180, "#7f8c8d", None, []),
    ("sedan", 76, 170, "#16a085", None, []),
    ("sports", 74, 160, "#e74c3c", None, [V.stripes("#ffffff", 3, 3)]),
    ("suv", 80, 176, "#2c3e50", None, []),
    ("mini", 66, 130, "#1abc9c", "#ffffff", []),
    ("van", 80, 190, "#f1c40f", None, [V.side_stripe("#2c3e50", 0.3, 0.9, 3)]),
    ("coupe", 74, 164, "#d35400", None, []),
    ("sedan", 76, 170, "#95a5a6", None, []),
    ("hatch", 72, 150, "#9b59b6", None, []),
    ("pickup", 80, 180, "#a04000", None, []),
    ("sedan", 76, 172, "#1f618d", None, [V.sunroof()]),
    ("sports", 74, 160, "#f7dc6f", "#222222", [V.stripes("#222222", 3, 3)]),
    ("suv", 80, 176, "#922b21", None, [V.roof_rack()]),
]


def lights(name, w, l, inset=11):
    W, H, el, defs = V.head_beams(w, lamp_inset=inset)
    write(f"traffic/{name}_head.svg", W, H, el, defs)
    W, H, el, defs = V.tail_glow(w, lamp_inset=inset)
    write(f"traffic/{name}_tail.svg", W, H, el, defs)


def make_cars():
    for i, (kind, w, l, color, roof, extras) in enumerate(CARS, start=1):
        el, defs = V.car(w, l, color, kind, roof=roof, extras=extras)
        name = f"car{i:02d}"
        write(f"traffic/{name}.svg", w, l, el, defs)
        lights(name, w, l)


def make_trucks():
    specs = [
        ("truck01", 90, 260, "#2e86c1", 52, "#eaeded", "box"),
        ("truck02", 90, 280, "#c0392b", 52, "#b3b6b7", "tank"),
        ("truck03", 90, 250, "#27ae60", 50, "#a0522d", "flat"),
        ("truck04", 86, 230, "#f39c12", 48, "#fdfefe", "box"),
    ]
    for name, w, l, color, cab, box_color, box in specs:
        el, defs = V.cab_over(w, l, color, cab, box_color, box=box)
        write(f"traffic/{name}.svg", w, l, el, defs)
        lights(name, w, l, inset=10)
    buses = [("bus01", 94, 320, "#e74c3c", "#ffffff", False),
             ("bus02", 94, 340, "#2471a3", "#f7dc6f", True),
             ("bus03", 94, 300, "#f1c40f", "#2c3e50", False)]
    for name, w, l, color, stripe, double in buses:
        el, defs = V.bus(w, l, color, stripe=stripe, double=double)
        write(f"traffic/{name}.svg", w, l, el, defs)
        lights(name, w, l, inset=10)


def locomotive(color, trim):
    w, l = 110, 420
    defs = [V.body_gradient("body", color),
            linear("roof", [(0, shade(color, -0.2)), (0.5, shade(color, 0.25)),
                            (1, shade(color, -0.2))], x2=1, y2=0),
            V.glass_gradient("glass")]
    el = [rect(4, 4, w - 8, l - 8, "url(#body)", rx=18, stroke=shade(color, -0.6),
               stroke_width=2),
          path(f"M12 24 Q{w / 2} 2 {w - 12} 24 L{w - 16} 52 L16 52 Z", "url(#glass)"),
          rect(14, 60, w - 28, l - 80, "url(#roof)", rx=8),
          rect(14, 70, w - 28, 10, trim), rect(14, l - 40, w - 28, 10, trim)]
    for y in range(110, l - 60, 46):
        el.append(rect(w / 2 - 22, y, 44, 30, shade(color, -0.3), rx=4))
        for k in range(4):
            el.append(line(w / 2 - 18, y + 5 + k * 6.5, w / 2 + 18, y + 5 + k * 6.5,
                           shade(color, -0.5), 1.5))
    el.append(circle(w / 2, 90, 9, "#555c66", stroke="#2d3238", stroke_width=1.5))
    el += V.lamps(w, l, 4, False, size=(16, 7), inset=10)
    return w, l, el, defs


def wagon(color, kind):
    w, l = 110, 400
    defs = [V.body_gradient("body", color)]
    el = [rect(6, 4, w - 12, l - 8, "url(#body)", rx=6, stroke=shade(color, -0.6),
               stroke_width=2)]
    if kind == "cargo":
        for y in range(14, l - 14, 36):
            el.append(rect(14, y, w - 28, 30, shade(color, -0.12), rx=2,
                           stroke=shade(color, -0.4), stroke_width=1))
    else:
        el.append(rect(16, 14, w - 32, l - 28, shade(color, 0.2), rx=4))
        for y in range(24, l - 30, 52):
            el.append(rect(22, y, w - 44, 40, shade(color, 0.35), rx=3,
                           stroke=shade(color, -0.2), stroke_width=1))
            el.append(circle(w / 2, y + 20, 6, shade(color, -0.15)))
    el.append(rect(w / 2 - 10, 0, 20, 6, "#3a3f46"))
    el.append(rect(w / 2 - 10, l - 6, 20, 6, "#3a3f46"))
    return w, l, el, defs


def train_look(color, trim, wagon_color, wagon_kind, wagons=2):
    """A whole train pointing up: the locomotive leads, wagons behind."""
    lw, ll, lel, ldefs = locomotive(color, trim)
    ww, wl, wel, wdefs = wagon(wagon_color, wagon_kind)
    total = ll + wagons * (wl + 8)
    el = list(lel)
    defs = list(ldefs)
    # Wagon gradients need their own id.
    wdefs = [d.replace('id="body"', 'id="wbody"') for d in wdefs]
    wel = [e.replace("url(#body)", "url(#wbody)") for e in wel]
    for k in range(wagons):
        y = ll + 8 + k * (wl + 8)
        el.append(f'<g transform="translate(0 {y})">' + "".join(wel) + "</g>")
    return lw, total, el, defs + wdefs


def make_trains():
    w, l, el, defs = locomotive("#c0392b", "#f4d03f")
    write("traffic/train_locomotive.svg", w, l, el, defs)
    w, l, el, defs = wagon("#5d6d7e", "cargo")
    write("traffic/train_wagon.svg", w, l, el, defs)
    w, l, el, defs = train_look("#c0392b", "#f4d03f", "#5d6d7e", "cargo")
    write("traffic/train_look1.svg", w, l, el, defs)
    w, l, el, defs = train_look("#1f618d", "#ecf0f1", "#d5dbdb", "passenger")
    write("traffic/train_look2.svg", w, l, el, defs)


def make_signals():
    # Crossing barrier arm, pivot at its left end (the post).
    arm = [rect(14, 8, 386, 14, "#f4f6f7", rx=7, stroke="#7b7d7d", stroke_width=1.5)]
    for x in range(30, 390, 48):
        arm.append(rect(x, 8, 22, 14, "#e74c3c"))
    arm.append(circle(20, 15, 14, "#566573", stroke="#2c3e50", stroke_width=2))
    arm.append(circle(20, 15, 5, "#abb2b9"))
    arm.append(circle(392, 15, 5, "#e74c3c", stroke="#922b21", stroke_width=1))
    write("traffic/barrier.svg", 410, 30, arm)
    # Warning post with two lamps (the crossing's sign).
    sign = [circle(40, 40, 38, "#000", fill_opacity=0.2),
            poly([(40, 6), (76, 68), (4, 68)], "#ffffff", stroke="#d62f2f", stroke_width=7,
                 stroke_linejoin="round"),
            path("M40 26 L40 48", "none", stroke="#1b1b1b", stroke_width=7,
                 stroke_linecap="round"),
            circle(40, 58, 4, "#1b1b1b")]
    write("traffic/crossing_sign.svg", 80, 80, sign)
    # Signal head seen from above and the three lamps that sit in it.
    housing = [rect(4, 4, 44, 124, "#000", rx=12, fill_opacity=0.25),
               rect(2, 0, 44, 124, "#2d3436", rx=12, stroke="#111", stroke_width=2)]
    for cy in (22, 62, 102):
        housing.append(circle(24, cy, 15, "#161a1c"))
    write("traffic/signal_housing.svg", 50, 130, housing)
    for name, c, hi in (("red", "#ff3b30", "#ffb3ad"), ("amber", "#ffb000", "#ffe39a"),
                        ("green", "#2ee66b", "#b8ffd0")):
        el = [circle(30, 30, 29, "url(#halo)"), circle(30, 30, 14, c),
              circle(26, 26, 6, hi, fill_opacity=0.9)]
        write(f"traffic/lamp_{name}.svg", 60, 60, el,
              [radial("halo", [(0, c, 0.7), (0.5, c, 0.3), (1, c, 0)])])
    # Stop line across one lane, with a short dashed edge.
    stop = [rect(0, 0, 200, 16, "#f8f9f9"), rect(0, 16, 200, 4, "#000", fill_opacity=0.1)]
    write("traffic/stop_line.svg", 200, 20, stop)
    # Zebra stripes across a road two units wide.
    zebra = [rect(0, y, 200, 12, "#f2f3f4", fill_opacity=0.95) for y in range(0, 80, 20)]
    write("traffic/zebra.svg", 200, 72, zebra)


def make_street_lamp():
    # Seen from above: the base on the pavement, the arm reaching over the road, the lamp head.
    el = [ellipse(26, 106, 16, 8, "#000", fill_opacity=0.2),
          circle(20, 100, 11, "#4d5656", stroke="#2c3333", stroke_width=2),
          line(20, 100, 96, 28, "#5d6d7e", 6),
          rect(82, 10, 34, 24, "#7f8c8d", rx=10, transform="rotate(-43 99 22)"),
          rect(88, 15, 22, 14, "#fdfefe", rx=6, transform="rotate(-43 99 22)")]
    write("traffic/street_lamp.svg", 130, 120, el)
    write("traffic/street_lamp_glow.svg", 200, 200, [circle(100, 100, 98, "url(#g)")],
          [radial("g", [(0, "#fff2c2", 0.75), (0.4, "#ffe08a", 0.35), (1, "#ffd54a", 0)])])


def make():
    make_cars()
    make_trucks()
    make_trains()
    make_signals()
    make_street_lamp()
