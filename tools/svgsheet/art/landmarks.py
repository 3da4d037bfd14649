"""places/buildings/<theme>/landmark1, landmark2: the two signature pieces of each city, seen from
above on a 2 x 2 unit lot, that name the city at a glance."""
import math

from places import THEMES, drop_shadow, hip_roof
from svg import circle, ellipse, line, path, poly, rect, shade, write

S = 200  # the picture's side, px (2 world units)


def yard(pal, rx=10):
    return [rect(4, 4, S - 8, S - 8, pal["pavement"], rx=rx, stroke=shade(pal["pavement"], -0.12),
                 stroke_width=2)]


def shadowed_circle(cx, cy, r, fill, **kw):
    return [circle(cx + 6, cy + 6, r, "#000", fill_opacity=0.2), circle(cx, cy, r, fill, **kw)]


def car_top(x, y, w, h, body, turn=0, roof=None):
    """A small parked vehicle seen from above, centred on x, y, turned by `turn` degrees."""
    t = f"rotate({turn} {x} {y})"
    roof = roof or shade(body, -0.2)
    el = [rect(x - w / 2 + 3, y - h / 2 + 3, w, h, "#000", rx=w * 0.25, fill_opacity=0.22),
          rect(x - w / 2, y - h / 2, w, h, body, rx=w * 0.25, stroke=shade(body, -0.4),
               stroke_width=1.2),
          rect(x - w * 0.36, y - h * 0.22, w * 0.72, h * 0.4, roof, rx=w * 0.15),
          rect(x - w * 0.34, y - h * 0.34, w * 0.68, h * 0.1, "#9fc6e0", rx=2)]
    return [f'<g transform="{t}">' + "".join(el) + "</g>"]


# --- New York: a cab rank and a rooftop water tower ------------------------------------------

def newyork(pal):
    a = yard(pal)
    for i in range(4):
        a += [line(40 + i * 40, 20, 40 + i * 40, 120, "#ffffff", 3)]
    for i in range(3):
        a += car_top(60 + i * 40, 70, 28, 58, pal["accent"], roof="#e0b000")
        a += [rect(60 + i * 40 - 7, 64, 14, 6, "#222", rx=1)]
    # A hot-dog cart under its striped umbrella.
    a += shadowed_circle(140, 158, 26, "#f4f4f4", stroke="#c62828", stroke_width=3)
    for k in range(8):
        ang = k * math.pi / 4
        a.append(path(f"M140 158 L{140 + 26 * math.cos(ang)} {158 + 26 * math.sin(ang)} "
                      f"L{140 + 26 * math.cos(ang + math.pi / 8)} "
                      f"{158 + 26 * math.sin(ang + math.pi / 8)} Z", "#e53935"))
    a += [rect(30, 140, 60, 40, "#2f3640", rx=4), rect(36, 146, 48, 28, "#3d4652", rx=2)]
    write("places/buildings/newyork/landmark1.svg", S, S, a)

    x, y, w, h = 12, 12, 176, 176
    b = drop_shadow(x, y, w, h, 12, 12) + [
        rect(x, y, w, h, "#3d4148", rx=3, stroke=pal["edge"], stroke_width=2),
        rect(x + 8, y + 8, w - 16, h - 16, "#50555e", rx=2)]
    # Fire escapes down one side.
    for i in range(6):
        b.append(rect(x + 2, y + 16 + i * 26, 10, 14, "none", stroke="#1e2126", stroke_width=2))
    cx, cy = 118, 86
    b += [circle(cx + 14, cy + 14, 40, "#000", fill_opacity=0.28)]
    for k in range(4):  # the legs
        ang = k * math.pi / 2 + math.pi / 4
        b.append(line(cx, cy, cx + 44 * math.cos(ang), cy + 44 * math.sin(ang), "#2b2b2b", 4))
    b += [circle(cx, cy, 34, "#8b5a2b", stroke="#5a3a1a", stroke_width=3)]
    for k in range(12):
        ang = k * math.pi / 6
        b.append(line(cx, cy, cx + 34 * math.cos(ang), cy + 34 * math.sin(ang), "#6f4520", 1.5))
    b += [circle(cx, cy, 8, "#4a2f16"), rect(40, 140, 40, 26, "#d5d8dc", rx=2,
                                              stroke="#808b96", stroke_width=1)]
    write("places/buildings/newyork/landmark2.svg", S, S, b)


# --- London: red telephone boxes and a double-decker bus -------------------------------------

def london(pal):
    a = yard(pal)
    for i in range(5):  # York stone flags
        a.append(line(4, 40 * i + 20, S - 4, 40 * i + 20, shade(pal["pavement"], -0.1), 1.5))
    for i, x in enumerate((50, 86)):
        a += [rect(x + 6, 46, 30, 30, "#000", fill_opacity=0.25, rx=3),
              rect(x, 40, 30, 30, pal["accent"], rx=3, stroke="#7d0f0c", stroke_width=2),
              rect(x + 5, 45, 20, 20, shade(pal["accent"], 0.2), rx=6),
              circle(x + 15, 55, 4, "#ffd54f")]
    a += shadowed_circle(150, 60, 13, pal["accent"], stroke="#7d0f0c", stroke_width=2)
    a += [rect(143, 58, 14, 4, "#222", rx=1)]
    a += [circle(40, 150, 26, "#2e7d32", stroke="#1b5e20", stroke_width=2),
          circle(34, 144, 10, "#43a047"), rect(110, 120, 14, 64, "#5d4037", rx=3),
          rect(140, 120, 14, 64, "#5d4037", rx=3)]
    write("places/buildings/london/landmark1.svg", S, S, a)

    b = yard(pal)
    bx, by, bw, bh = 66, 14, 68, 172
    b += [rect(bx + 8, by + 8, bw, bh, "#000", fill_opacity=0.25, rx=10),
          rect(bx, by, bw, bh, pal["accent"], rx=10, stroke="#7d0f0c", stroke_width=2.5),
          rect(bx + 6, by + 6, bw - 12, bh - 12, shade(pal["accent"], 0.12), rx=7)]
    for i in range(6):
        b.append(rect(bx + 12, by + 22 + i * 24, bw - 24, 14, shade(pal["accent"], -0.2), rx=3))
    b += [rect(bx + 8, by + 4, bw - 16, 8, "#9fc6e0", rx=3), rect(24, 30, 24, 140, "#5d4037",
                                                                   rx=4)]
    write("places/buildings/london/landmark2.svg", S, S, b)


# --- Egypt: an obelisk on its square and a palm oasis ----------------------------------------

def egypt(pal):
    a = yard(pal, rx=2)
    a += [poly([(100, 100), (190, 190), (170, 196), (96, 108)], "#000", fill_opacity=0.22)]
    a += [rect(70, 70, 60, 60, shade(pal["roofs"][0], -0.1), stroke=pal["edge"], stroke_width=2),
          poly([(84, 84), (116, 84), (100, 100)], shade(pal["roofs"][0], 0.35)),
          poly([(116, 84), (116, 116), (100, 100)], shade(pal["roofs"][0], 0.05)),
          poly([(116, 116), (84, 116), (100, 100)], shade(pal["roofs"][0], -0.25)),
          poly([(84, 116), (84, 84), (100, 100)], shade(pal["roofs"][0], 0.15)),
          circle(100, 100, 4, "#ffd54f")]
    for k in range(4):
        ang = k * math.pi / 2
        a += shadowed_circle(100 + 70 * math.cos(ang), 100 + 70 * math.sin(ang), 8,
                             pal["accent"], stroke=shade(pal["accent"], -0.4), stroke_width=1.5)
    write("places/buildings/egypt/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, pal["ground"], rx=40)]
    b += [ellipse(104, 104, 58, 40, "#000", fill_opacity=0.15),
          ellipse(100, 100, 58, 40, "#2fb3c9", stroke="#f3e7c4", stroke_width=6),
          ellipse(88, 92, 22, 10, "#8be0ec", fill_opacity=0.7)]
    for (x, y) in ((36, 42), (160, 44), (40, 160), (158, 158), (100, 26)):
        b += palm(x, y, 26)
    write("places/buildings/egypt/landmark2.svg", S, S, b)


def palm(x, y, r):
    el = [circle(x + 5, y + 5, r * 0.8, "#000", fill_opacity=0.18)]
    for k in range(7):
        ang = k * 2 * math.pi / 7
        tx, ty = x + math.cos(ang) * r, y + math.sin(ang) * r
        nx, ny = -math.sin(ang) * r * 0.22, math.cos(ang) * r * 0.22
        mx, my = x + math.cos(ang) * r * 0.5, y + math.sin(ang) * r * 0.5
        el.append(path(f"M{x} {y} Q{mx + nx} {my + ny} {tx} {ty} Q{mx - nx} {my - ny} {x} {y} Z",
                       "#3f9a4a" if k % 2 else "#58b85c", stroke="#2b6b33", stroke_width=1))
    el.append(circle(x, y, r * 0.16, "#8d6e43"))
    return el


# --- Italy: a piazza fountain and a row of cypresses with a scooter --------------------------

def italy(pal):
    a = yard(pal, rx=4)
    for i in range(8):  # the piazza's fan of paving
        ang = i * math.pi / 4
        a.append(line(100, 100, 100 + 96 * math.cos(ang), 100 + 96 * math.sin(ang),
                      shade(pal["pavement"], -0.12), 2))
    a += shadowed_circle(100, 100, 52, "#e9dcc0", stroke="#a89270", stroke_width=3)
    a += [circle(100, 100, 44, "#4fb3d9"), circle(100, 100, 30, "#77c8e6", fill_opacity=0.6),
          circle(100, 100, 14, "#e9dcc0", stroke="#a89270", stroke_width=2),
          circle(100, 100, 5, "#ffffff")]
    for k in range(6):
        ang = k * math.pi / 3
        a.append(circle(100 + 22 * math.cos(ang), 100 + 22 * math.sin(ang), 3, "#ffffff",
                        fill_opacity=0.8))
    write("places/buildings/italy/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, shade(pal["ground"], 0.15), rx=6)]
    for i in range(5):
        y = 24 + i * 38
        b += [ellipse(42 + 6, y + 6, 15, 19, "#000", fill_opacity=0.22),
              ellipse(42, y, 15, 19, pal["accent"], stroke=shade(pal["accent"], -0.4),
                      stroke_width=1.5),
              ellipse(38, y - 4, 6, 9, shade(pal["accent"], 0.25))]
    b += [rect(84, 10, 30, 180, "#d9c7a7", rx=4)]
    b += car_top(150, 70, 22, 44, "#8fd3c1", roof="#f3e6cf")
    b += car_top(150, 140, 22, 44, "#e53935", roof="#f3e6cf")
    write("places/buildings/italy/landmark2.svg", S, S, b)


# --- Paris: a cafe terrace under a striped awning, and a formal garden -----------------------

def paris(pal):
    a = yard(pal)
    x, y, w, h = 10, 10, 180, 70
    a += [rect(x + 6, y + 6, w, h, "#000", fill_opacity=0.22, rx=3)]
    for i in range(9):
        a.append(rect(x + i * w / 9, y, w / 9, h, "#c62828" if i % 2 == 0 else "#fbf4e6"))
    a += [rect(x, y, w, h, "none", stroke="#7a1a1a", stroke_width=2, rx=3)]
    for (tx, ty) in ((40, 112), (100, 112), (160, 112), (70, 160), (130, 160)):
        a += shadowed_circle(tx, ty, 13, "#fbfbf7", stroke="#3e3e3e", stroke_width=2)
        for k in range(2):
            a.append(circle(tx - 18 + 36 * k, ty, 6, pal["accent"], stroke="#1e4433",
                            stroke_width=1))
    write("places/buildings/paris/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, "#e4dcc8", rx=4)]
    for (x, y) in ((16, 16), (112, 16), (16, 112), (112, 112)):
        b += [rect(x, y, 72, 72, "#4e8a4a", rx=6, stroke="#2e5e2d", stroke_width=2),
              path(f"M{x + 8} {y + 36} Q{x + 36} {y + 6} {x + 64} {y + 36} "
                   f"Q{x + 36} {y + 66} {x + 8} {y + 36} Z", "none", stroke="#8cc47f",
                   stroke_width=3)]
    b += [circle(100, 100, 24, "#e4dcc8"), circle(100, 100, 16, "#6fb6d8", stroke="#ffffff",
                                                   stroke_width=2)]
    for (x, y) in ((16, 16), (184, 16), (16, 184), (184, 184)):
        b.append(circle(x, y, 9, "#2e6b3f", stroke="#1e4433", stroke_width=1))
    write("places/buildings/paris/landmark2.svg", S, S, b)


# --- Sydney: a beach with umbrellas and surfboards, and a sail-roofed pavilion ---------------

def sydney(pal):
    a = [rect(4, 4, S - 8, S - 8, pal["pavement"], rx=10),
         path("M4 130 Q60 110 110 128 T196 120 L196 186 Q196 196 186 196 L14 196 Q4 196 4 186 Z",
              "#2aa7d9"),
         path("M4 130 Q60 110 110 128 T196 120", "none", stroke="#ffffff", stroke_width=4)]
    for (x, y, c) in ((46, 50, "#ff7043"), (120, 40, "#fdd835"), (160, 88, "#26c6da")):
        a += [circle(x + 6, y + 6, 22, "#000", fill_opacity=0.2)]
        for k in range(8):
            ang = k * math.pi / 4
            a.append(path(f"M{x} {y} L{x + 22 * math.cos(ang)} {y + 22 * math.sin(ang)} "
                          f"L{x + 22 * math.cos(ang + math.pi / 4)} "
                          f"{y + 22 * math.sin(ang + math.pi / 4)} Z",
                          c if k % 2 else "#ffffff"))
    for (x, y, c) in ((80, 92, "#e53935"), (100, 96, "#1e88e5")):
        a += [ellipse(x, y, 7, 24, c, stroke="#ffffff", stroke_width=2)]
    write("places/buildings/sydney/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, "#2aa7d9", rx=10), rect(4, 4, S - 8, 70, pal["pavement"], rx=10)]
    for i, (x, y, r) in enumerate(((60, 118, 44), (100, 108, 52), (142, 120, 42))):
        b += [path(f"M{x - r} {y + 30} Q{x} {y - r} {x + r * 0.7} {y + 30} Z", "#000",
                   fill_opacity=0.2, transform=f"translate(6 6)"),
              path(f"M{x - r} {y + 30} Q{x} {y - r} {x + r * 0.7} {y + 30} Z", "#f7f7f2",
                   stroke="#b0bec5", stroke_width=2),
              path(f"M{x - r * 0.6} {y + 26} Q{x} {y - r * 0.5} {x + r * 0.45} {y + 26}", "none",
                   stroke="#cfd8dc", stroke_width=2)]
    write("places/buildings/sydney/landmark2.svg", S, S, b)


# --- Moscow: a church of onion domes and a snowy square with a fir and a snowman -------------

def moscow(pal):
    a = [rect(4, 4, S - 8, S - 8, pal["ground"], rx=10)]
    a += drop_shadow(60, 20, 80, 160) + drop_shadow(20, 60, 160, 80)
    a += [rect(60, 20, 80, 160, "#f1e3c8", stroke="#8d7b5a", stroke_width=2),
          rect(20, 60, 160, 80, "#f1e3c8", stroke="#8d7b5a", stroke_width=2)]
    colours = [pal["roofs"][0], pal["roofs"][1], "#1f6fb2", pal["roofs"][3]]
    spots = [(100, 40), (40, 100), (160, 100), (100, 160)]
    for (x, y), c in zip(spots, colours):
        a += onion(x, y, 18, c)
    a += onion(100, 100, 28, pal["roofs"][3])
    write("places/buildings/moscow/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, pal["pavement"], rx=10)]
    b += [circle(68, 72, 46, "#000", fill_opacity=0.15)]
    for k, (r, c) in enumerate(((46, "#1e6b45"), (32, "#2b8a57"), (18, "#f4f8fb"))):
        pts = []
        for i in range(16):
            rr = r if i % 2 == 0 else r * 0.72
            ang = i * math.pi / 8 + k * 0.2
            pts.append((62 + math.cos(ang) * rr, 66 + math.sin(ang) * rr))
        b.append(poly(pts, c, stroke="#174f33", stroke_width=1))
    b += shadowed_circle(140, 146, 24, "#ffffff", stroke="#c5d3dd", stroke_width=2)
    b += [circle(140, 146, 15, "#f7fbff", stroke="#c5d3dd", stroke_width=1.5),
          poly([(140, 138), (152, 142), (140, 146)], "#ff8f00"),
          circle(136, 140, 2, "#263238"), circle(144, 140, 2, "#263238"),
          rect(120, 160, 40, 6, "#c62828", rx=3)]
    write("places/buildings/moscow/landmark2.svg", S, S, b)


def onion(x, y, r, c):
    el = [circle(x + 5, y + 5, r, "#000", fill_opacity=0.25), circle(x, y, r, c,
                                                                  stroke=shade(c, -0.45),
                                                                  stroke_width=2)]
    for k in range(6):
        ang = k * math.pi / 3
        el.append(path(f"M{x} {y} Q{x + r * 0.9 * math.cos(ang + 0.5)} "
                       f"{y + r * 0.9 * math.sin(ang + 0.5)} {x + r * math.cos(ang)} "
                       f"{y + r * math.sin(ang)}", "none", stroke=shade(c, -0.25), stroke_width=2))
    el += [circle(x - r * 0.3, y - r * 0.3, r * 0.3, shade(c, 0.4), fill_opacity=0.8),
           circle(x, y, r * 0.22, "#ffd54f", stroke="#b7950b", stroke_width=1)]
    return el


# --- India: a temple with its tiered tower, and a rank of auto-rickshaws ---------------------

def india(pal):
    a = [rect(4, 4, S - 8, S - 8, pal["pavement"], rx=6)]
    a += drop_shadow(24, 24, 152, 152, 12, 12)
    for i, c in enumerate(("#d84315", "#ef6c00", "#f57c00", "#fb8c00", "#ffa726", "#ffcc80")):
        k = 12 * i
        a.append(rect(24 + k, 24 + k, 152 - 2 * k, 152 - 2 * k, c, rx=4,
                      stroke=shade(c, -0.35), stroke_width=1.5))
    a += [circle(100, 100, 12, "#ffd54f", stroke="#b7950b", stroke_width=2)]
    for k in range(16):  # marigold garlands round the base
        ang = k * math.pi / 8
        a.append(circle(100 + 84 * math.cos(ang), 100 + 84 * math.sin(ang), 5, pal["accent"],
                        stroke="#e65100", stroke_width=1))
    write("places/buildings/india/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, pal["pavement"], rx=10)]
    for i in range(4):
        x = 36 + i * 42
        b += car_top(x, 70, 26, 40, "#2e7d32", roof="#fdd835")
        b += car_top(x, 146, 26, 40, "#2e7d32", roof="#fdd835")
    write("places/buildings/india/landmark2.svg", S, S, b)


# --- San Francisco: a cable car on its tracks, and a row of painted ladies -------------------

def sanfrancisco(pal):
    a = [rect(4, 4, S - 8, S - 8, pal["pavement"], rx=8),
         rect(80, 4, 40, S - 8, "#6d6a75")]
    for x in (88, 112):
        a.append(line(x, 4, x, S - 4, "#c9ccd1", 3))
    a.append(line(100, 4, 100, S - 4, "#3b3942", 2))
    a += [rect(74, 40, 64, 120, "#000", fill_opacity=0.25, rx=8),
          rect(68, 34, 64, 120, pal["accent"], rx=8, stroke="#6d1a14", stroke_width=2.5),
          rect(74, 44, 52, 100, "#f2e2b8", rx=5),
          rect(80, 52, 40, 84, "#8d6e43", rx=3)]
    for i in range(5):
        a.append(line(80, 60 + i * 17, 120, 60 + i * 17, "#6d5334", 2))
    write("places/buildings/sanfrancisco/landmark1.svg", S, S, a)

    b = yard(pal)
    for i, c in enumerate(pal["roofs"]):
        x = 10 + i * 46
        b += drop_shadow(x, 10, 42, 180, 6, 6)
        b += hip_roof(x, 10, 42, 130, c, pal["edge"])
        b += [rect(x, 140, 42, 50, shade(c, -0.1), stroke=pal["edge"], stroke_width=1.5),
              poly([(x + 8, 190), (x + 34, 190), (x + 30, 198), (x + 12, 198)], shade(c, 0.2),
                   stroke=pal["edge"], stroke_width=1.2)]
    write("places/buildings/sanfrancisco/landmark2.svg", S, S, b)


# --- Brazil: a promenade of wave mosaic, and a football pitch --------------------------------

def brazil(pal):
    a = [rect(4, 4, S - 8, S - 8, "#f2efe6", rx=8)]
    for i in range(6):
        y = 20 + i * 32
        a.append(path(f"M4 {y} Q29 {y - 16} 54 {y} T104 {y} T154 {y} T204 {y}", "none",
                      stroke="#1c1c1c", stroke_width=7))
    a += palm(150, 56, 34) + palm(48, 146, 30)
    write("places/buildings/brazil/landmark1.svg", S, S, a)

    b = [rect(4, 4, S - 8, S - 8, pal["accent"], rx=6)]
    for i in range(6):
        b.append(rect(16, 16 + i * 28, 168, 14, shade(pal["accent"], 0.12)))
    w = "#ffffff"
    b += [rect(16, 16, 168, 168, "none", stroke=w, stroke_width=3),
          line(16, 100, 184, 100, w, 3), circle(100, 100, 22, "none", stroke=w, stroke_width=3),
          rect(64, 16, 72, 26, "none", stroke=w, stroke_width=3),
          rect(64, 158, 72, 26, "none", stroke=w, stroke_width=3),
          rect(84, 8, 32, 8, "#ffffff", fill_opacity=0.8),
          rect(84, 184, 32, 8, "#ffffff", fill_opacity=0.8),
          circle(112, 86, 5, "#ffffff", stroke="#222", stroke_width=1.5)]
    write("places/buildings/brazil/landmark2.svg", S, S, b)


PIECES = dict(newyork=newyork, london=london, egypt=egypt, italy=italy, paris=paris,
              sydney=sydney, moscow=moscow, india=india, sanfrancisco=sanfrancisco, brazil=brazil)


def make():
    for theme, pal in THEMES:
        PIECES[theme](pal)
