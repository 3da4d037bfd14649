"""places/monuments/: the last destination of each city's final level (one per theme and the first
city's alternate), drawn standing on a plaza so they read at a glance; and the ordinary
destinations seen from above."""
import math

from svg import circle, ellipse, line, linear, path, poly, radial, rect, shade, write

W, H = 300, 360


def plaza(c="#d9d2c3", edge="#a59c8a"):
    return [ellipse(154, 318, 140, 38, "#000", fill_opacity=0.2),
            ellipse(150, 312, 140, 38, c, stroke=edge, stroke_width=3),
            ellipse(150, 306, 112, 26, shade(c, 0.12))]


def lit(gid, c, k=0.3):
    return linear(gid, [(0, shade(c, k)), (0.55, c), (1, shade(c, -k))], x1=0, y1=0, x2=1, y2=0)


def liberty():
    c = "#5fb3a1"
    defs = [lit("m", c), lit("s", "#b9a98a", 0.2)]
    el = plaza()
    el += [poly([(112, 310), (188, 310), (176, 246), (124, 246)], "url(#s)",
                stroke="#7d6f55", stroke_width=2),
           rect(120, 236, 60, 12, "#a89878"),
           path("M128 236 Q124 170 138 130 L162 130 Q176 170 172 236 Z", "url(#m)",
                stroke="#2f6e60", stroke_width=2),
           path("M138 130 Q150 120 162 130", "none", stroke="#2f6e60", stroke_width=2),
           circle(150, 114, 14, "url(#m)", stroke="#2f6e60", stroke_width=2)]
    for k in range(7):
        a = -math.pi / 2 + (k - 3) * 0.32
        el.append(line(150 + math.cos(a) * 13, 108 + math.sin(a) * 13,
                       150 + math.cos(a) * 26, 108 + math.sin(a) * 26, c, 5))
    el += [line(160, 136, 180, 62, c, 10), path("M172 62 L188 62 L184 44 Q180 30 176 44 Z", c),
           path("M176 46 Q180 20 184 40 Q186 26 180 18", "#ffb300", stroke="#e65100",
                stroke_width=2),
           rect(126, 160, 18, 26, shade(c, -0.2), rx=3, transform="rotate(-12 135 173)")]
    return el, defs


def empire():
    c = "#b7b09c"
    defs = [lit("m", c)]
    el = plaza()
    steps = [(96, 310, 108, 40), (108, 270, 84, 70), (120, 200, 60, 70), (128, 150, 44, 50),
             (136, 116, 28, 34)]
    for x, y, w, h in steps:
        el.append(rect(x, y - h, w, h, "url(#m)", stroke="#6e6857", stroke_width=2))
        for wx in range(int(x) + 6, int(x + w) - 4, 8):
            el.append(line(wx, y - h + 4, wx, y - 4, "#8a846f", 2))
    el += [rect(142, 66, 16, 16, "url(#m)", stroke="#6e6857", stroke_width=2),
           line(150, 66, 150, 20, "#8a846f", 4), circle(150, 20, 3, "#e74c3c")]
    return el, defs


def big_ben():
    c = "#d2b46c"
    defs = [lit("m", c, 0.25), lit("r", "#4d6b58", 0.25)]
    el = plaza()
    el += [rect(120, 120, 60, 190, "url(#m)", stroke="#7d6530", stroke_width=2)]
    for y in range(200, 306, 20):
        el.append(line(124, y, 176, y, "#a88b45", 1.5))
    for x in (132, 150, 168):
        el.append(line(x, 200, x, 306, "#a88b45", 2))
    el += [rect(114, 100, 72, 66, "url(#m)", stroke="#7d6530", stroke_width=2),
           circle(150, 133, 24, "#f7f2e0", stroke="#3a2f1a", stroke_width=4),
           line(150, 133, 150, 116, "#1b1b1b", 3), line(150, 133, 162, 138, "#1b1b1b", 3),
           rect(118, 84, 64, 16, "url(#m)", stroke="#7d6530", stroke_width=2),
           poly([(118, 84), (182, 84), (150, 28)], "url(#r)", stroke="#2d4436", stroke_width=2),
           line(150, 28, 150, 8, "#2d4436", 3)]
    return el, defs


def pyramids():
    defs = [linear("p", [(0, "#f3d9a0"), (0.5, "#e0b66a"), (1, "#b98a3e")], x2=1, y2=0)]
    el = plaza("#ead7ad", "#b89a5f")
    el += [poly([(20, 300), (110, 150), (200, 300)], "#d9ab5c", stroke="#9c7333", stroke_width=2),
           poly([(110, 150), (200, 300), (150, 300)], "#b98a3e"),
           poly([(120, 305), (205, 90), (290, 305)], "#e6bb6c", stroke="#9c7333", stroke_width=2),
           poly([(205, 90), (290, 305), (235, 305)], "#c2924a")]
    for k in range(1, 7):
        y = 90 + k * 30
        half = (y - 90) * 85 / 215
        el.append(line(205 - half, y, 205 + half, y, "#b58a45", 1.2))
    # The sphinx lying in front.
    el += [rect(40, 282, 70, 22, "#d9b070", rx=8, stroke="#9c7333", stroke_width=2),
           rect(96, 266, 24, 30, "#d9b070", rx=6, stroke="#9c7333", stroke_width=2),
           poly([(94, 270), (122, 270), (118, 258), (98, 258)], "#4a78b5"),
           rect(100, 296, 34, 8, "#d9b070", rx=3)]
    return el, defs


def colosseum():
    c = "#d9c29a"
    defs = [lit("m", c, 0.25)]
    el = plaza()
    el += [path("M40 300 L40 140 Q150 110 260 140 L260 300 Z", "url(#m)", stroke="#8a7550",
                stroke_width=2),
           path("M170 124 L260 140 L260 200 Q220 180 180 184 Z", shade(c, -0.15))]
    for row, (y0, h) in enumerate(((258, 38), (212, 36), (168, 34))):
        for k in range(9):
            x = 48 + k * 24
            el.append(path(f"M{x} {y0 + h} L{x} {y0 + 10} Q{x + 8} {y0} {x + 16} {y0 + 10} "
                           f"L{x + 16} {y0 + h} Z", "#5a4630" if row < 2 or k < 5 else "#6d5a40"))
        el.append(line(40, y0 - 4, 260, y0 - 4, "#a48b60", 3))
    return el, defs


def eiffel():
    c = "#8a6a4a"
    el = plaza()
    el += [path("M70 310 Q120 250 134 170 L166 170 Q180 250 230 310 L200 310 Q170 260 150 258 "
                "Q130 260 100 310 Z", c, stroke="#4e3a27", stroke_width=2),
           rect(110, 214, 80, 10, shade(c, -0.2)),
           path("M134 170 L140 80 L160 80 L166 170 Z", c, stroke="#4e3a27", stroke_width=2),
           rect(126, 164, 48, 10, shade(c, -0.2)),
           path("M140 80 L147 24 L153 24 L160 80 Z", c, stroke="#4e3a27", stroke_width=2),
           rect(136, 76, 28, 7, shade(c, -0.2)), line(150, 24, 150, 6, "#4e3a27", 3)]
    for y in range(180, 300, 14):
        el.append(line(110 + (y - 180) * 0.2, y, 190 - (y - 180) * 0.2, y, "#6a4f36", 1))
    for y in range(90, 166, 12):
        el.append(line(140, y, 160, y, "#6a4f36", 1))
        el.append(line(140, y, 160, y + 12, "#6a4f36", 0.8))
    return el, []


def opera():
    defs = [linear("s", [(0, "#ffffff"), (1, "#d6dde3")], x2=1, y2=1)]
    el = [ellipse(154, 318, 140, 38, "#000", fill_opacity=0.2),
          ellipse(150, 312, 142, 38, "#3d8fc7"),
          rect(30, 262, 240, 40, "#c9a27a", stroke="#8a6a4a", stroke_width=2)]
    for x0, x1, top in ((40, 150, 120), (90, 190, 160), (150, 250, 140), (200, 270, 200)):
        el.append(path(f"M{x0} 262 Q{x0 + 10} {top} {x1} {top - 10} Q{x1 - 20} {top + 60} "
                       f"{x1 - 10} 262 Z", "url(#s)", stroke="#9aa5ae", stroke_width=2))
        for k in range(1, 4):
            el.append(path(f"M{x0 + (x1 - x0) * k / 4} 262 Q{x0 + (x1 - x0) * k / 4 + 10} "
                           f"{top + 30} {x1 - 6} {top - 4}", "none", stroke="#c3ccd3",
                           stroke_width=1.2))
    return el, defs


def st_basil():
    el = plaza("#e8e2d6")

    def onion(cx, base, r, c, c2):
        return [rect(cx - r * 0.7, base - 10, r * 1.4, 70, "#c45a45", stroke="#7a3022",
                     stroke_width=2),
                path(f"M{cx - r} {base} Q{cx - r * 1.2} {base - r * 1.3} {cx} {base - r * 2.2} "
                     f"Q{cx + r * 1.2} {base - r * 1.3} {cx + r} {base} Z", c,
                     stroke=shade(c, -0.4), stroke_width=2),
                path(f"M{cx - r * 0.6} {base - 4} Q{cx - r * 0.4} {base - r * 1.4} "
                     f"{cx} {base - r * 2.1}", "none", stroke=c2, stroke_width=5),
                path(f"M{cx + r * 0.6} {base - 4} Q{cx + r * 0.4} {base - r * 1.4} "
                     f"{cx} {base - r * 2.1}", "none", stroke=c2, stroke_width=5),
                line(cx, base - r * 2.2, cx, base - r * 2.2 - 14, "#d4af37", 3)]
    el += [rect(50, 230, 200, 76, "#c45a45", stroke="#7a3022", stroke_width=2)]
    for x in range(62, 246, 22):
        el.append(path(f"M{x} 300 L{x} 270 Q{x + 7} 262 {x + 14} 270 L{x + 14} 300 Z",
                       "#f2e8d8"))
    el += onion(150, 150, 30, "#d4af37", "#f7e08a")
    el += [rect(144, 150, 12, 80, "#c45a45")]
    el += onion(84, 210, 22, "#2e8b57", "#f5f5f5")
    el += onion(216, 210, 22, "#2b6cb0", "#f4d03f")
    el += onion(118, 196, 18, "#e74c3c", "#ffffff")
    el += onion(184, 196, 18, "#f39c12", "#27ae60")
    return el, []


def taj():
    c = "#f4f1ea"
    defs = [lit("m", c, 0.15), radial("d", [(0, "#ffffff"), (1, "#d9d3c5")], cx=0.4, cy=0.35,
                                             r=0.7)]
    el = plaza("#e0d6c6")
    el += [rect(20, 296, 260, 14, "#e8e1d3"),
           rect(80, 200, 140, 96, "url(#m)", stroke="#b0a58f", stroke_width=2),
           path("M134 296 L134 240 Q150 218 166 240 L166 296 Z", "#cfc4ad"),
           path("M96 246 Q108 228 120 246 L120 290 L96 290 Z", "#d9cfba"),
           path("M180 246 Q192 228 204 246 L204 290 L180 290 Z", "#d9cfba"),
           path("M104 200 Q104 120 150 104 Q196 120 196 200 Z", "url(#d)", stroke="#b0a58f",
                stroke_width=2),
           line(150, 104, 150, 78, "#c9a227", 3)]
    for x in (30, 270):
        el += [rect(x - 7, 150, 14, 146, "url(#m)", stroke="#b0a58f", stroke_width=1.5),
               circle(x, 146, 10, "url(#d)", stroke="#b0a58f", stroke_width=1.5),
               line(x, 136, x, 124, "#c9a227", 2)]
    for x in (96, 204):
        el.append(circle(x, 196, 12, "url(#d)", stroke="#b0a58f", stroke_width=1.5))
    return el, defs


def golden_gate():
    c = "#c0392b"
    el = [ellipse(154, 318, 140, 38, "#000", fill_opacity=0.2),
          ellipse(150, 312, 144, 38, "#4a90b8"),
          rect(0, 236, 300, 14, shade(c, -0.1), stroke="#7b241c", stroke_width=2)]
    for x in (80, 220):
        el += [rect(x - 12, 60, 8, 250, c, stroke="#7b241c", stroke_width=1.5),
               rect(x + 4, 60, 8, 250, c, stroke="#7b241c", stroke_width=1.5)]
        for y in (80, 130, 180):
            el.append(rect(x - 12, y, 24, 8, shade(c, -0.15)))
    el += [path("M0 120 Q40 236 80 64 Q150 230 220 64 Q260 236 300 120", "none",
                stroke=c, stroke_width=4)]
    for x in range(10, 300, 14):
        if abs(x - 80) < 8 or abs(x - 220) < 8:
            continue
        el.append(line(x, 236, x, 150 + abs(((x - 80) % 140) - 70) * -1.1 + 20, c, 1.2))
    return el, []


def redeemer():
    c = "#e9e6df"
    defs = [lit("m", c, 0.2)]
    el = [ellipse(154, 318, 140, 38, "#000", fill_opacity=0.2),
          path("M10 320 Q60 220 150 200 Q240 220 290 320 Z", "#3f8f4f", stroke="#2b6b33",
               stroke_width=2),
          path("M60 320 Q110 250 150 236 Q200 250 240 320 Z", "#58a55c"),
          rect(132, 200, 36, 40, "url(#m)", stroke="#9a968c", stroke_width=2),
          path("M136 200 L132 110 L168 110 L164 200 Z", "url(#m)", stroke="#9a968c",
               stroke_width=2),
          rect(40, 100, 220, 18, "url(#m)", stroke="#9a968c", stroke_width=2, rx=6),
          circle(150, 84, 15, "url(#m)", stroke="#9a968c", stroke_width=2),
          line(150, 118, 150, 196, "#cfcac0", 2)]
    return el, defs


def pisa():
    c = "#f2ede2"
    defs = [lit("m", c, 0.2)]
    el = plaza()
    tower = [rect(122, 60, 56, 250, "url(#m)", stroke="#a39b87", stroke_width=2)]
    for y in range(80, 300, 28):
        tower.append(line(122, y, 178, y, "#c5bda8", 3))
        for x in range(128, 176, 12):
            tower.append(path(f"M{x} {y + 24} L{x} {y + 10} Q{x + 4} {y + 5} {x + 8} {y + 10} "
                              f"L{x + 8} {y + 24} Z", "#b8ae96"))
    tower.append(rect(128, 44, 44, 18, "url(#m)", stroke="#a39b87", stroke_width=2))
    el.append(f'<g transform="rotate(5 150 310)">' + "".join(tower) + "</g>")
    return el, defs


def make_monuments():
    cities = [("newyork", liberty), ("london", big_ben), ("egypt", pyramids),
              ("italy", colosseum), ("paris", eiffel), ("sydney", opera),
              ("moscow", st_basil), ("india", taj), ("sanfrancisco", golden_gate),
              ("brazil", redeemer), ("newyork_alt", empire)]
    for i, (name, fn) in enumerate(cities):
        el, defs = fn()
        write(f"places/monuments/monument{i:02d}_{name}.svg", W, H, el, defs)
    el, defs = pisa()
    write("places/monuments/extra_italy_tower.svg", W, H, el, defs)


# --- ordinary destinations, from above ----------------------------------------------------

def lawn(w, h):
    return [rect(0, 0, w, h, "#7cb85c", rx=14), rect(6, 6, w - 12, h - 12, "#8cc96a", rx=10)]


def house():
    w, h = 300, 300
    el = lawn(w, h)
    el += [rect(70, 60, 170, 140, "#000", fill_opacity=0.18, rx=3),
           poly([(60, 50), (230, 50), (180, 125), (110, 125)], "#d35f3a"),
           poly([(230, 50), (230, 190), (180, 125)], "#b84c2c"),
           poly([(230, 190), (60, 190), (110, 125), (180, 125)], "#a3401f"),
           poly([(60, 190), (60, 50), (110, 125)], "#c9562f"),
           line(110, 125, 180, 125, "#7a2e16", 3),
           rect(120, 200, 50, 90, "#e0d6c0"), rect(20, 230, 60, 50, "#5dade2", rx=8,
                                                  stroke="#fff", stroke_width=4),
           circle(260, 240, 22, "#3f8f4f"), circle(250, 40, 18, "#3f8f4f")]
    return w, h, el


def office():
    w, h = 300, 300
    el = [rect(0, 0, w, h, "#c9ced3", rx=10)]
    el += [rect(52, 52, 210, 210, "#000", fill_opacity=0.2, rx=4),
           rect(40, 40, 210, 210, "#5d7b99", stroke="#34495e", stroke_width=3, rx=4)]
    for x in range(52, 240, 24):
        el.append(line(x, 50, x, 240, "#7f9bb7", 2))
    el += [rect(110, 110, 70, 70, "#445b72", stroke="#34495e", stroke_width=2),
           circle(145, 145, 18, "#d5d8dc"), circle(20, 280, 14, "#3f8f4f"),
           circle(280, 20, 14, "#3f8f4f")]
    return w, h, el


def shop():
    w, h = 300, 240
    el = [rect(0, 0, w, h, "#d8d2c4", rx=10)]
    el += [rect(40, 30, 230, 130, "#000", fill_opacity=0.18), rect(30, 20, 230, 130, "#e8dcc0",
                                                                  stroke="#8a7a5a",
                                                                  stroke_width=3)]
    for i in range(10):
        el.append(rect(30 + i * 23, 150, 23, 40, "#e74c3c" if i % 2 == 0 else "#ffffff"))
    el += [rect(60, 50, 40, 30, "#c9d6df"), rect(190, 50, 40, 30, "#c9d6df"),
           rect(30, 196, 230, 30, "#bfb6a3", rx=4)]
    for x in (60, 120, 180, 240):
        el.append(circle(x, 212, 9, "#f4d03f", stroke="#b7950b", stroke_width=2))
    return w, h, el


def warehouse():
    w, h = 320, 260
    el = [rect(0, 0, w, h, "#b8bcc0", rx=10)]
    el += [rect(34, 34, 260, 170, "#000", fill_opacity=0.2),
           rect(24, 24, 260, 170, "#9aa5b1", stroke="#5d6d7e", stroke_width=3)]
    for x in range(34, 284, 16):
        el.append(line(x, 26, x, 192, "#86929f", 3))
    el += [rect(40, 200, 50, 46, "#d35400", rx=3), rect(110, 200, 50, 46, "#2980b9", rx=3),
           rect(200, 206, 80, 40, "#e5e7e9", rx=3, stroke="#7f8c8d", stroke_width=2)]
    return w, h, el


def apartments():
    w, h = 300, 300
    el = lawn(w, h)
    for x, y in ((30, 30), (160, 30), (30, 160), (160, 160)):
        el += [rect(x + 8, y + 8, 110, 110, "#000", fill_opacity=0.2, rx=3),
               rect(x, y, 110, 110, "#e6b17e", stroke="#8a5a33", stroke_width=3, rx=3),
               rect(x + 10, y + 10, 90, 90, "#f0c493"),
               rect(x + 20, y + 20, 22, 16, "#d5d8dc", stroke="#808b96", stroke_width=1),
               circle(x + 78, y + 75, 12, "#5d6d7e")]
    return w, h, el


def villa():
    w, h = 320, 300
    el = lawn(w, h)
    el += [rect(40, 40, 180, 110, "#000", fill_opacity=0.18), rect(30, 30, 180, 110, "#f4f1ea",
                                                                   stroke="#a39b87",
                                                                   stroke_width=3),
           rect(45, 45, 70, 80, "#e9e3d6"), rect(140, 45, 56, 80, "#e9e3d6"),
           rect(60, 170, 150, 80, "#48c9e0", rx=10, stroke="#ffffff", stroke_width=6),
           line(80, 195, 190, 195, "#a9eaf5", 3), line(80, 220, 170, 220, "#a9eaf5", 3)]
    for x, y in ((260, 60), (270, 160), (250, 250)):
        el += [circle(x, y, 24, "#3f9a4a"), circle(x, y, 6, "#8d6e43")]
    return w, h, el


def make_destinations():
    for i, fn in enumerate((house, office, shop, warehouse, apartments, villa)):
        w, h, el = fn()
        write(f"places/destinations/destination{i:02d}_{fn.__name__}.svg", w, h, el)


def make():
    make_monuments()
    make_destinations()
