"""people/: passengers of the five vehicle kinds and pedestrians, seen from above and facing up,
with a standing frame and four walk frames; portraits for the pick-up panel; the talk bubble."""
import math

from svg import circle, ellipse, line, linear, path, poly, radial, rect, shade, write

S = 60  # canvas: 0.6 world units square; the figure's centre is the pivot

SKINS = ["#f1c7a5", "#d9a074", "#a8704a", "#7a4a2c", "#f6d7bf"]


def figure(frame, shirt, pants, skin, hair, hair_style="short", extra=None, shoes="#2b2b2b",
           hat=None):
    """frame -1: standing; 0..3: walk cycle (left forward, pass, right forward, pass)."""
    cx, cy = S / 2, S / 2
    swing = {-1: 0, 0: 1, 1: 0, 2: -1, 3: 0}[frame]
    stride = 7 * swing
    el = [ellipse(cx + 2, cy + 3, 15, 12, "#000", fill_opacity=0.22)]
    # Feet and legs: one forward (up), one back.
    for side, s in ((-1, stride), (1, -stride)):
        fx = cx + side * 5
        el.append(line(fx, cy, fx, cy - s, pants, 6.5))
        el.append(ellipse(fx, cy - s - (3 if s > 0 else -1 if s < 0 else 1), 3.3, 4.2, shoes))
    # Arms swing opposite to legs.
    for side, s in ((-1, -stride * 0.8), (1, stride * 0.8)):
        ax = cx + side * 12.5
        el.append(ellipse(ax, cy - s * 0.6, 3.6, 6.5, shade(shirt, -0.12),
                          stroke=shade(shirt, -0.4), stroke_width=0.8))
        el.append(circle(ax, cy - s * 0.6 - 6, 2.8, skin))
    # Torso: shoulders wider than deep.
    el.append(ellipse(cx, cy + 1, 12, 8, shirt, stroke=shade(shirt, -0.45), stroke_width=1))
    if extra:
        el += extra(cx, cy, swing)
    # Head: hair covers the back; a little face shows at the front.
    el.append(circle(cx, cy - 1, 7.2, skin, stroke=shade(skin, -0.35), stroke_width=0.8))
    if hat:
        el += hat(cx, cy)
    elif hair_style == "long":
        el.append(path(f"M{cx - 7.6} {cy - 2} Q{cx} {cy - 10} {cx + 7.6} {cy - 2} "
                       f"L{cx + 7} {cy + 8} Q{cx} {cy + 10} {cx - 7} {cy + 8} Z", hair))
    elif hair_style == "bun":
        el.append(path(f"M{cx - 7.4} {cy} Q{cx} {cy - 10} {cx + 7.4} {cy} "
                       f"Q{cx} {cy + 8} {cx - 7.4} {cy} Z", hair))
        el.append(circle(cx, cy + 5.5, 3.6, shade(hair, -0.15)))
    elif hair_style == "bald":
        el.append(circle(cx - 2, cy - 3, 2, "#fff", fill_opacity=0.35))
    else:
        el.append(path(f"M{cx - 7.4} {cy} Q{cx} {cy - 10.5} {cx + 7.4} {cy} "
                       f"Q{cx} {cy + 9} {cx - 7.4} {cy} Z", hair))
    return el


# --- accessories -------------------------------------------------------------------------

def briefcase(cx, cy, swing):
    x, y = cx + 15, cy - swing * 4 + 4
    return [rect(x - 3, y - 5, 6, 10, "#6e4b2a", rx=1.2, stroke="#3e2914", stroke_width=0.8)]


def stripes_shirt(cx, cy, swing):
    out = []
    for dy in (-4, 0, 4):
        out.append(line(cx - 10, cy + 1 + dy, cx + 10, cy + 1 + dy, "#111111", 1.8))
    return out


def carried_box(cx, cy, swing):
    return [rect(cx - 10, cy - 18, 20, 14, "#c8904f", rx=1.5, stroke="#7a5226", stroke_width=1),
            line(cx - 10, cy - 11, cx + 10, cy - 11, "#a8743c", 2),
            rect(cx - 3, cy - 18, 6, 14, "#e6c48e", fill_opacity=0.7)]


def bandage_sling(cx, cy, swing):
    return [path(f"M{cx - 9} {cy - 5} L{cx + 11} {cy + 6}", "none", stroke="#ffffff",
                 stroke_width=3, stroke_linecap="round"),
            ellipse(cx + 8, cy - 2, 4, 3, "#ffffff", stroke="#cfd8dc", stroke_width=0.6)]


def extinguisher(cx, cy, swing):
    x, y = cx - 15, cy - swing * 4 + 2
    return [rect(x - 3.2, y - 6, 6.4, 12, "#e53935", rx=3, stroke="#8e1c1a", stroke_width=0.8),
            rect(x - 1.5, y - 8, 3, 3, "#333333")]


def head_bandage(cx, cy):
    return [path(f"M{cx - 7.4} {cy} Q{cx} {cy - 10.5} {cx + 7.4} {cy} "
                 f"Q{cx} {cy + 9} {cx - 7.4} {cy} Z", "#5d4037"),
            path(f"M{cx - 7.5} {cy - 2} Q{cx} {cy - 6} {cx + 7.5} {cy - 2}", "none",
                 stroke="#fafafa", stroke_width=3.2)]


def cap(color):
    def f(cx, cy):
        return [circle(cx, cy, 7.6, color, stroke=shade(color, -0.4), stroke_width=0.8),
                ellipse(cx, cy - 7.5, 6, 3.6, shade(color, -0.2))]
    return f


def beanie(color):
    def f(cx, cy):
        return [circle(cx, cy, 7.6, color, stroke=shade(color, -0.4), stroke_width=0.8),
                circle(cx, cy + 1, 2.4, shade(color, 0.4))]
    return f


def umbrella(color):
    def f(cx, cy):
        pts = [(cx + 16 * math.cos(a * math.pi / 4), cy - 1 + 16 * math.sin(a * math.pi / 4))
               for a in range(8)]
        out = [poly(pts, color, stroke=shade(color, -0.35), stroke_width=1, fill_opacity=0.95)]
        for x, y in pts:
            out.append(line(cx, cy - 1, x, y, shade(color, -0.25), 0.8))
        out.append(circle(cx, cy - 1, 1.8, "#333333"))
        return out
    return f


PASSENGERS = {
    # name: shirt, pants, skin, hair, style, extra, hat
    "taxi_rider": ("#34495e", "#2c3e50", SKINS[0], "#3b2a1e", "short", briefcase, None),
    "police_case": ("#f5f5f5", "#37474f", SKINS[1], "#1b1b1b", "short", stripes_shirt,
                    beanie("#212121")),
    "cargo_client": ("#ef8f2f", "#3e5a7a", SKINS[2], "#222222", "short", carried_box,
                     cap("#1565c0")),
    "patient": ("#9fd3e6", "#9fd3e6", SKINS[4], "#5d4037", "short", bandage_sling,
                head_bandage),
    "resident": ("#f48fb1", "#7e57c2", SKINS[3], "#111111", "bun", extinguisher, None),
}

PEDESTRIANS = [
    ("#e74c3c", "#2c3e50", SKINS[0], "#6d4c41", "long", None, None),
    ("#27ae60", "#34495e", SKINS[2], "#111111", "short", None, cap("#f1c40f")),
    ("#f1c40f", "#5d6d7e", SKINS[1], "#3e2723", "bun", None, None),
    ("#3498db", "#1b2631", SKINS[3], "#111111", "bald", None, None),
    ("#9b59b6", "#4a235a", SKINS[4], "#d4ac0d", "long", None, None),
    ("#1abc9c", "#17202a", SKINS[0], "#222222", "short", None, umbrella("#e91e63")),
    ("#ecf0f1", "#7f8c8d", SKINS[2], "#5d4037", "short", None, beanie("#c0392b")),
    ("#e67e22", "#283747", SKINS[1], "#111111", "long", None, umbrella("#2e86c1")),
]


def write_frames(base, look):
    shirt, pants, skin, hair, style, extra, hat = look
    write(f"people/{base}_stand.svg", S, S,
          grown(figure(-1, shirt, pants, skin, hair, style, extra, hat=hat)))
    for f in range(4):
        write(f"people/{base}_walk{f}.svg", S, S,
              grown(figure(f, shirt, pants, skin, hair, style, extra, hat=hat)))


def grown(el, k=1.3):
    # A little larger than life so a figure reads next to the cars on a phone.
    c = S / 2
    return [f'<g transform="translate({c} {c}) scale({k}) translate({-c} {-c})">' + "".join(el)
            + "</g>"]


# --- portraits ------------------------------------------------------------------------------

def portrait(kind):
    P = 200
    shirt, pants, skin, hair, style, extra, hat = PASSENGERS[kind]
    bg = {"taxi_rider": "#ffe082", "police_case": "#90caf9", "cargo_client": "#c5e1a5",
          "patient": "#ffcdd2", "resident": "#ffcc80"}[kind]
    defs = [radial("bg", [(0, shade(bg, 0.5)), (1, bg)])]
    el = [circle(100, 100, 98, "url(#bg)", stroke=shade(bg, -0.35), stroke_width=4)]
    # Shoulders.
    el.append(path("M28 200 Q30 140 100 132 Q170 140 172 200 Z", shirt,
                   stroke=shade(shirt, -0.4), stroke_width=2))
    if kind == "taxi_rider":
        el += [poly([(100, 134), (86, 146), (100, 196), (114, 146)], "#ffffff"),
               poly([(100, 142), (94, 150), (100, 186), (106, 150)], "#c0392b")]
    elif kind == "police_case":
        for y in (150, 166, 182):
            el.append(path(f"M34 {y} Q100 {y - 12} 166 {y}", "none", stroke="#222222",
                           stroke_width=7))
    elif kind == "cargo_client":
        el.append(rect(60, 150, 80, 50, "#c8904f", rx=4, stroke="#7a5226", stroke_width=3))
        el.append(rect(92, 150, 16, 50, "#e6c48e"))
    elif kind == "patient":
        el.append(path("M60 150 L150 200", "none", stroke="#ffffff", stroke_width=12,
                       stroke_linecap="round"))
    else:
        el.append(path("M100 134 L76 200 M100 134 L124 200", "none", stroke=shade(shirt, -0.3),
                       stroke_width=6))
    # Neck, head, ears.
    el.append(rect(88, 112, 24, 28, shade(skin, -0.1)))
    el.append(ellipse(62, 88, 9, 12, shade(skin, -0.05)))
    el.append(ellipse(138, 88, 9, 12, shade(skin, -0.05)))
    el.append(ellipse(100, 82, 38, 44, skin, stroke=shade(skin, -0.3), stroke_width=2))
    # Hair or headwear.
    if kind == "police_case":
        el.append(path("M60 80 Q62 32 100 32 Q138 32 140 80 L140 70 Q100 60 60 70 Z", "#212121"))
        el.append(rect(62, 70, 76, 22, "#111111", rx=10))
        el.append(ellipse(84, 80, 9, 6, "#f5f5f5"))
        el.append(ellipse(116, 80, 9, 6, "#f5f5f5"))
    elif kind == "cargo_client":
        el.append(path("M60 66 Q62 34 100 34 Q138 34 140 66 Z", "#1565c0"))
        el.append(path("M56 66 L144 66 L150 74 L60 72 Z", "#0d47a1"))
    elif kind == "patient":
        el.append(path("M62 70 Q64 36 100 36 Q136 36 138 70 Q100 58 62 70 Z", hair))
        el.append(path("M60 64 Q100 46 140 64", "none", stroke="#fafafa", stroke_width=12))
        el.append(rect(112, 96, 18, 10, "#fafafa", rx=2, transform="rotate(-20 121 101)"))
    elif kind == "resident":
        el.append(path("M60 78 Q60 36 100 36 Q140 36 140 78 Q126 52 100 54 Q74 52 60 78 Z", hair))
        el.append(circle(100, 34, 14, hair))
        el.append(ellipse(82, 104, 7, 4, "#5d5d5d", fill_opacity=0.35))
    else:
        el.append(path("M62 76 Q58 36 100 36 Q142 36 138 76 Q128 56 100 56 Q76 56 62 76 Z",
                       hair))
    if kind != "police_case":
        for x in (84, 116):
            el.append(ellipse(x, 84, 5, 6, "#2b2b2b"))
            el.append(circle(x + 1.5, 82, 1.6, "#ffffff"))
        el.append(path("M76 70 Q84 66 92 70 M108 70 Q116 66 124 70", "none", stroke="#3b2a1e",
                       stroke_width=3, stroke_linecap="round"))
    mouth = {"taxi_rider": "M86 104 Q100 114 114 104", "police_case": "M88 108 Q100 102 112 108",
             "cargo_client": "M86 104 Q100 116 114 104", "patient": "M90 108 Q100 104 110 108",
             "resident": "M90 106 Q100 118 110 106"}[kind]
    el.append(path(mouth, "none", stroke="#7b3f2a", stroke_width=4, stroke_linecap="round"))
    el.append(ellipse(74, 98, 7, 4, "#ff8a80", fill_opacity=0.35))
    el.append(ellipse(126, 98, 7, 4, "#ff8a80", fill_opacity=0.35))
    write(f"people/portrait_{kind}.svg", P, P, el, defs)


def bubble():
    # The talk balloon in pieces, so that its body grows with the text and slides along the
    # tail: caps and a middle 328 px wide (the outline at x 4 and 324), the middle stretched
    # to the height wanted, and the tail, drawn over the body's lower edge.
    w = 328
    ink = dict(stroke="#2d3436", stroke_width=4, stroke_linejoin="round")
    top = f"M4 24 L4 20 Q4 4 20 4 L{w - 20} 4 Q{w - 4} 4 {w - 4} 20 L{w - 4} 24"
    write("people/talk_top.svg", w, 24, [path(top + " Z", "#ffffff"), path(top, "none", **ink)])
    write("people/talk_middle.svg", w, 8,
          [rect(4, 0, w - 8, 8, "#ffffff"), rect(2, 0, 4, 8, "#2d3436"),
           rect(w - 6, 0, 4, 8, "#2d3436")])
    bottom = f"M4 0 L4 4 Q4 20 20 20 L{w - 20} 20 Q{w - 4} 20 {w - 4} 4 L{w - 4} 0"
    write("people/talk_bottom.svg", w, 30,
          [path(bottom + " Z", "#000", fill_opacity=0.18, transform="translate(3 5)"),
           path(bottom + " Z", "#ffffff"), path(bottom, "none", **ink)])
    write("people/talk_tail.svg", 46, 36,
          [path("M13 0 L39 0 L39 6 L18 32 L13 6 Z", "#ffffff"), rect(14, 0, 22, 9, "#ffffff"),
           path("M39 6 L18 32 L13 6", "none", stroke_linecap="round", **ink)])


def make():
    for name, look in PASSENGERS.items():
        write_frames(name, look)
        portrait(name)
    for i, look in enumerate(PEDESTRIANS, start=1):
        write_frames(f"pedestrian{i}", look)
    bubble()
