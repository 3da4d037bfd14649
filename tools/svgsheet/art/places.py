"""places/: label pictures, shelters and platforms, road-side buildings per city theme (roofs seen
from above), trees, night lights, ordinary destinations and the finish line."""
import math
import random

from svg import circle, ellipse, group, line, linear, path, poly, radial, rect, shade, write

# City themes by city index: folder name and palette. `ground` is the open ground between the lots
# (the game paints the scene's background with it: keep RoadContent's city grounds the same),
# `pavement` the paved yard of a lot, `roofs` the buildings, `accent` the city's signature colour.
THEMES = [
    ("newyork", dict(roofs=["#4b4f57", "#8a4b38", "#5d7b9a", "#b5673c"], edge="#2c3036",
                     accent="#f5c518", detail="water_tower", ground="#8c939b",
                     pavement="#b4b8bd")),
    ("london", dict(roofs=["#47525f", "#a3452f", "#6b5a4e", "#8c2f24"], edge="#2a2f36",
                    accent="#d0211c", detail="chimneys", ground="#7d8f76",
                    pavement="#c9c3b5")),
    ("egypt", dict(roofs=["#d9b77a", "#f2eadb", "#c9995a", "#e8d2a2"], edge="#8f6b38",
                   accent="#2aa6a0", detail="dome", ground="#e3c98f",
                   pavement="#efe0bb")),
    ("italy", dict(roofs=["#c4573a", "#d77a4a", "#a8462c", "#e39a62"], edge="#6e2f1c",
                   accent="#2f5a3a", detail="courtyard", ground="#c2b27c",
                   pavement="#e7dcc6")),
    ("paris", dict(roofs=["#7f8a99", "#98a3b1", "#6a7585", "#f0e6d2"], edge="#3f4856",
                   accent="#2e6b4f", detail="mansard", ground="#c6cbb6",
                   pavement="#ece4d2")),
    ("sydney", dict(roofs=["#d76a3a", "#f5f5f0", "#e38b54", "#cfd8dc"], edge="#7d4a2c",
                    accent="#1e88e5", detail="pool", ground="#9fd3c7",
                    pavement="#f3e3b3")),
    ("moscow", dict(roofs=["#3f8f6b", "#b83a3a", "#f4f8fb", "#c9a227"], edge="#5b6875",
                    accent="#ffd54f", detail="onion", ground="#e6edf3",
                    pavement="#c9d3dc")),
    ("india", dict(roofs=["#e88aa8", "#f2a03d", "#39b5b0", "#f7efe0"], edge="#8a4a2c",
                   accent="#ff9f1c", detail="tanks", ground="#d6a27a",
                   pavement="#ecd1b5")),
    ("sanfrancisco", dict(roofs=["#f7c6a3", "#a8d5e2", "#f3e2a9", "#c9b6e4"], edge="#6b6470",
                          accent="#c0362c", detail="bay", ground="#b3b2c9",
                          pavement="#dcdbe6")),
    ("brazil", dict(roofs=["#f4d35e", "#3fb8af", "#ff6f59", "#7bc67b"], edge="#5b4a2a",
                    accent="#009c3b", detail="green_roof", ground="#7fb866",
                    pavement="#f2efe6")),
]


def drop_shadow(x, y, w, h, dx=9, dy=9, rx=4):
    return [rect(x + dx, y + dy, w, h, "#000", rx=rx, fill_opacity=0.16),
            rect(x + dx * 0.5, y + dy * 0.5, w, h, "#000", rx=rx, fill_opacity=0.14)]


def hip_roof(x, y, w, h, c, edge):
    """Four sloped faces meeting at a ridge: lit from the top left."""
    r = min(w, h) / 2
    if w >= h:
        a, b = (x + r, y + h / 2), (x + w - r, y + h / 2)
    else:
        a, b = (x + w / 2, y + r), (x + w / 2, y + h - r)
    tl, tr, br, bl = (x, y), (x + w, y), (x + w, y + h), (x, y + h)
    el = [poly([tl, tr, b, a], shade(c, 0.18)), poly([tr, br, b], shade(c, -0.12)),
          poly([br, bl, a, b], shade(c, -0.25)), poly([bl, tl, a], shade(c, 0.05)),
          line(a[0], a[1], b[0], b[1], shade(c, -0.35), 2),
          rect(x, y, w, h, "none", stroke=edge, stroke_width=2)]
    for corner in (tl, tr, br, bl):
        el.append(line(corner[0], corner[1], *(a if corner in (tl, bl) else b),
                       shade(c, -0.3), 1.2))
    return el


def flat_roof(x, y, w, h, c, edge, rnd, accent):
    el = [rect(x, y, w, h, shade(c, -0.1), rx=2, stroke=edge, stroke_width=2),
          rect(x + 5, y + 5, w - 10, h - 10, c, rx=1)]
    # Air conditioners, vents and a skylight.
    for _ in range(rnd.randint(2, 4)):
        bw, bh = rnd.randint(14, 24), rnd.randint(10, 18)
        bx = x + 10 + rnd.random() * (w - 20 - bw)
        by = y + 10 + rnd.random() * (h - 20 - bh)
        el += [rect(bx + 3, by + 3, bw, bh, "#000", fill_opacity=0.18, rx=1.5),
               rect(bx, by, bw, bh, "#d5d8dc", rx=1.5, stroke="#808b96", stroke_width=1),
               circle(bx + bw / 2, by + bh / 2, min(bw, bh) * 0.32, "#aab1b8")]
    sx, sy = x + w * 0.15, y + h * 0.62
    el.append(rect(sx, sy, w * 0.3, h * 0.2, "#7fb3d5", rx=2, stroke=accent, stroke_width=2))
    el.append(line(sx + w * 0.15, sy, sx + w * 0.15, sy + h * 0.2, accent, 1.5))
    return el


def tower_roof(x, y, w, h, c, edge, garden=False):
    el = []
    for i, k in enumerate((0, 14, 28)):
        el.append(rect(x + k, y + k, w - 2 * k, h - 2 * k, shade(c, 0.1 * i - 0.1), rx=3,
                       stroke=edge, stroke_width=1.6))
    cx, cy = x + w / 2, y + h / 2
    r = min(w, h) / 2 - 34
    if garden:
        el += [rect(cx - r, cy - r, 2 * r, 2 * r, "#7cb85c", rx=8, stroke=edge, stroke_width=2),
               circle(cx - r * 0.45, cy - r * 0.4, r * 0.32, "#3f8f4f"),
               circle(cx + r * 0.5, cy + r * 0.35, r * 0.36, "#58a55c"),
               rect(cx - r * 0.2, cy - r * 0.9, r * 0.4, r * 1.8, "#e9dcc0")]
    elif r > 10:
        el += [circle(cx, cy, r, "#4d5656", stroke="#f4d03f", stroke_width=3),
               rect(cx - r * 0.45, cy - r * 0.5, r * 0.2, r, "#fdfefe"),
               rect(cx + r * 0.25, cy - r * 0.5, r * 0.2, r, "#fdfefe"),
               rect(cx - r * 0.3, cy - r * 0.1, r * 0.6, r * 0.2, "#fdfefe")]
    return el


def detail(kind, x, y, w, h, pal, rnd):
    el = []
    cx, cy = x + w / 2, y + h / 2
    if kind == "water_tower":
        tx, ty = x + w * 0.72, y + h * 0.3
        el += [circle(tx + 5, ty + 5, 16, "#000", fill_opacity=0.2),
               circle(tx, ty, 16, "#8b5a2b", stroke="#5a3a1a", stroke_width=2),
               circle(tx, ty, 9, "#6f4520"), path(f"M{tx} {ty - 16} L{tx} {ty + 16}", "none",
                                                  stroke="#5a3a1a", stroke_width=1.5)]
    elif kind == "chimneys":
        for i in range(3):
            px = x + w * (0.25 + 0.22 * i)
            el += [rect(px + 3, y + h * 0.2 + 3, 12, 9, "#000", fill_opacity=0.2),
                   rect(px, y + h * 0.2, 12, 9, "#8e4b3b", stroke="#4a2a20", stroke_width=1),
                   circle(px + 3.5, y + h * 0.2 + 4.5, 2, "#3a2a25"),
                   circle(px + 8.5, y + h * 0.2 + 4.5, 2, "#3a2a25")]
    elif kind == "dome":
        r = min(w, h) * 0.22
        el += [circle(cx + 5, cy + 5, r, "#000", fill_opacity=0.2),
               circle(cx, cy, r, "url(#dome)", stroke=pal["edge"], stroke_width=1.5)]
    elif kind == "courtyard":
        el += [rect(x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.4, "#e9dcc0",
                    stroke=shade(pal["roofs"][0], -0.3), stroke_width=2),
               circle(cx, cy, min(w, h) * 0.08, "#5dade2", stroke="#f8f9f9", stroke_width=2),
               circle(x + w * 0.38, y + h * 0.38, 6, "#58a55c"),
               circle(x + w * 0.62, y + h * 0.62, 6, "#58a55c")]
    elif kind == "mansard":
        el.append(rect(x + 14, y + 14, w - 28, h - 28, shade(pal["roofs"][0], 0.15),
                       stroke=pal["edge"], stroke_width=1.5))
        for i in range(4):
            el.append(rect(x + 20 + i * (w - 40) / 4, y + 4, 10, 8, pal["accent"], rx=2))
            el.append(rect(x + 20 + i * (w - 40) / 4, y + h - 12, 10, 8, pal["accent"], rx=2))
    elif kind == "pool":
        el += [rect(x + w * 0.55, y + h * 0.55, w * 0.32, h * 0.25, "#48c9e0", rx=6,
                    stroke="#ffffff", stroke_width=3),
               line(x + w * 0.6, y + h * 0.62, x + w * 0.8, y + h * 0.62, "#a9eaf5", 1.5)]
    elif kind == "onion":
        r = min(w, h) * 0.16
        el += [circle(cx + 4, cy + 4, r, "#000", fill_opacity=0.2),
               circle(cx, cy, r, "url(#dome)", stroke="#2c5e46", stroke_width=1.5),
               circle(cx, cy, r * 0.3, pal["accent"])]
        for i in range(4):
            a = i * math.pi / 2 + math.pi / 4
            el.append(circle(cx + math.cos(a) * r * 1.9, cy + math.sin(a) * r * 1.9, r * 0.45,
                             pal["accent"], stroke="#b7950b", stroke_width=1))
    elif kind == "tanks":
        for i in range(2):
            tx, ty = x + w * (0.25 + 0.3 * i), y + h * 0.28
            el += [circle(tx + 3, ty + 3, 10, "#000", fill_opacity=0.2),
                   circle(tx, ty, 10, "#2e2e2e", stroke="#111111", stroke_width=1.5),
                   circle(tx, ty, 4, "#555555")]
        el.append(line(x + 12, y + h * 0.75, x + w - 12, y + h * 0.75, "#e74c3c", 2))
        for i in range(5):
            px = x + 16 + i * (w - 32) / 4
            el.append(rect(px, y + h * 0.75, 7, 10, ["#f1c40f", "#3498db", "#e74c3c"][i % 3]))
    elif kind == "bay":
        el += [poly([(x + w * 0.3, y), (x + w * 0.7, y), (x + w * 0.62, y - 12),
                     (x + w * 0.38, y - 12)], shade(pal["roofs"][0], -0.15),
                    stroke=pal["edge"], stroke_width=1.5)]
    elif kind == "green_roof":
        for _ in range(5):
            px, py = x + 14 + rnd.random() * (w - 28), y + 14 + rnd.random() * (h - 28)
            el.append(circle(px, py, rnd.randint(6, 11), rnd.choice(["#58a55c", "#3f8f4f",
                                                                    "#7cc576"])))
    return el


def building(theme, pal, i, rnd):
    """Four kinds per theme: flat block, hip-roof house, tower, theme house."""
    c = pal["roofs"][i % len(pal["roofs"])]
    edge = pal["edge"]
    if i == 0:
        W, H = 200, 200
        x, y, w, h = 14, 12, 166, 170
        el = drop_shadow(x, y, w, h) + flat_roof(x, y, w, h, c, edge, rnd, pal["accent"])
        el += detail(pal["detail"], x, y, w, h, pal, rnd)
    elif i == 1:
        W, H = 200, 160
        x, y, w, h = 12, 12, 170, 128
        el = drop_shadow(x, y, w, h) + hip_roof(x, y, w, h, c, edge)
        if pal["detail"] in ("chimneys", "bay"):
            el += detail(pal["detail"], x, y, w, h, pal, rnd)
    elif i == 2:
        W, H = 200, 200
        x, y, w, h = 16, 14, 162, 162
        garden = theme in ("egypt", "italy", "moscow", "india", "brazil")
        el = drop_shadow(x, y, w, h, 14, 14) + tower_roof(x, y, w, h, c, edge, garden)
    else:
        W, H = 160, 220
        x, y, w, h = 12, 14, 132, 190
        c2 = pal["roofs"][(i + 1) % len(pal["roofs"])]
        el = drop_shadow(x, y, w, h)
        el.append(rect(x, y, w, h, c, stroke=edge, stroke_width=2, rx=2))
        el += hip_roof(x + 10, y + 10, w - 20, h * 0.45, c2, edge)
        el += flat_roof(x + 10, y + h * 0.52, w - 20, h * 0.42, c, edge, rnd, pal["accent"])
        el += detail(pal["detail"], x + 10, y + h * 0.52, w - 20, h * 0.42, pal, rnd)
    defs = [radial("dome", [(0, "#ffffff"), (0.6, shade(pal["roofs"][2], 0.2)),
                            (1, shade(pal["roofs"][2], -0.3))], cx=0.38, cy=0.35, r=0.7)]
    write(f"places/buildings/{theme}/building{i + 1}.svg", W, H, el, defs)


def make_buildings():
    for idx, (theme, pal) in enumerate(THEMES):
        rnd = random.Random(idx * 31 + 7)
        for i in range(4):
            building(theme, pal, i, rnd)
        # A paved yard for every lot, in the city's pavement colour.
        g = pal["pavement"]
        el = [rect(0, 0, 200, 200, g, rx=8)]
        for k in range(18):
            el.append(circle(rnd.random() * 200, rnd.random() * 200, rnd.randint(4, 10),
                             shade(g, rnd.choice((-0.06, 0.06))), fill_opacity=0.8))
        write(f"places/buildings/{theme}/ground.svg", 200, 200, el)


# --- trees ---------------------------------------------------------------------------------

def tree_round(c, name, r=44):
    defs = [radial("leaf", [(0, shade(c, 0.35)), (0.7, c), (1, shade(c, -0.3))],
                   cx=0.38, cy=0.35, r=0.65)]
    el = [circle(58, 58, r, "#000", fill_opacity=0.22)]
    for a, rr in ((0, 0.62), (1.3, 0.55), (2.6, 0.6), (3.9, 0.52), (5.2, 0.58)):
        el.append(circle(50 + math.cos(a) * r * 0.42, 50 + math.sin(a) * r * 0.42, r * rr,
                         "url(#leaf)", stroke=shade(c, -0.35), stroke_width=1))
    el.append(circle(50, 50, r * 0.55, "url(#leaf)"))
    write(f"places/trees/{name}.svg", 100, 100, el, defs)


def tree_palm(name):
    el = [circle(56, 56, 36, "#000", fill_opacity=0.18)]
    for k in range(8):
        a = k * math.pi / 4 + 0.2
        tx, ty = 50 + math.cos(a) * 46, 50 + math.sin(a) * 46
        nx, ny = -math.sin(a) * 9, math.cos(a) * 9
        el.append(path(f"M50 50 Q{50 + math.cos(a) * 24 + nx} {50 + math.sin(a) * 24 + ny} "
                       f"{tx} {ty} Q{50 + math.cos(a) * 24 - nx} {50 + math.sin(a) * 24 - ny} "
                       f"50 50 Z", "#3f9a4a" if k % 2 else "#58b85c", stroke="#2b6b33",
                       stroke_width=1))
    el.append(circle(50, 50, 7, "#8d6e43", stroke="#5d4726", stroke_width=1))
    write(f"places/trees/{name}.svg", 100, 100, el)


def tree_pine(name, snow=False):
    el = [circle(56, 56, 40, "#000", fill_opacity=0.2)]
    for k, (r, c) in enumerate(((44, "#1e6b45"), (32, "#2b8a57"), (20, "#3aa86a"))):
        pts = []
        for i in range(16):
            rr = r if i % 2 == 0 else r * 0.72
            a = i * math.pi / 8 + k * 0.2
            pts.append((50 + math.cos(a) * rr, 50 + math.sin(a) * rr))
        el.append(poly(pts, "#f4f8fb" if snow and k == 2 else c,
                       stroke="#174f33" if not (snow and k == 2) else "#c5d3dd", stroke_width=1))
        if snow and k < 2:
            for i in range(0, 16, 2):
                a = i * math.pi / 8 + k * 0.2
                el.append(circle(50 + math.cos(a) * r * 0.8, 50 + math.sin(a) * r * 0.8, 4,
                                 "#f4f8fb"))
    write(f"places/trees/{name}.svg", 100, 100, el)


def bush(name, c, flowers=None):
    el = [ellipse(54, 34, 44, 22, "#000", fill_opacity=0.2)]
    for x, y, r in ((22, 30, 18), (44, 26, 21), (68, 30, 18), (34, 36, 16), (58, 36, 16)):
        el.append(circle(x, y, r, c, stroke=shade(c, -0.35), stroke_width=1))
        el.append(circle(x - r * 0.3, y - r * 0.3, r * 0.4, shade(c, 0.25), fill_opacity=0.7))
    if flowers:
        rnd = random.Random(3)
        for _ in range(9):
            el.append(circle(12 + rnd.random() * 70, 16 + rnd.random() * 26, 3.2, flowers,
                             stroke="#ffffff", stroke_width=1))
    write(f"places/trees/{name}.svg", 100, 60, el)


def make_trees():
    tree_round("#4caf50", "tree_round")
    tree_round("#2e7d32", "tree_dark")
    tree_round("#c0ca33", "tree_light", r=38)
    tree_round("#e57373", "tree_blossom", r=40)
    tree_round("#ef8f2f", "tree_autumn", r=40)
    tree_palm("tree_palm")
    tree_pine("tree_pine")
    tree_pine("tree_pine_snow", snow=True)
    bush("bush", "#43a047")
    bush("bush_flowers", "#388e3c", flowers="#ff5c8a")


# --- label pictures ------------------------------------------------------------------------

def sign(name, bg, glyph):
    """A round road-side sign with a white pictogram."""
    el = [circle(64, 66, 58, "#000", fill_opacity=0.25), circle(60, 60, 58, "#ffffff"),
          circle(60, 60, 52, bg)] + glyph
    write(f"places/locations/{name}.svg", 120, 126, el)


W_ = "#ffffff"


def glyphs():
    g = {}
    g["station"] = ("#2e86c1", [rect(36, 28, 48, 52, W_, rx=10), rect(42, 36, 36, 18, "#2e86c1",
                                                                      rx=3),
                                circle(46, 66, 5, "#2e86c1"), circle(74, 66, 5, "#2e86c1"),
                                line(40, 96, 50, 82, W_, 5), line(80, 96, 70, 82, W_, 5)])
    g["hospital"] = ("#e53935", [rect(50, 28, 20, 64, W_, rx=3), rect(28, 50, 64, 20, W_, rx=3)])
    g["school"] = ("#fb8c00", [poly([(60, 30), (96, 46), (60, 62), (24, 46)], W_),
                               path("M38 54 L38 74 Q60 88 82 74 L82 54 L60 64 Z", W_),
                               line(94, 48, 94, 72, W_, 4)])
    g["market"] = ("#43a047", [rect(30, 52, 60, 36, W_, rx=3),
                               path("M24 52 L34 30 L86 30 L96 52 Z", W_),
                               rect(34, 34, 10, 16, "#43a047"), rect(54, 34, 10, 16, "#43a047"),
                               rect(74, 34, 8, 16, "#43a047"),
                               rect(50, 64, 20, 24, "#43a047", rx=2)])
    g["bank"] = ("#5e35b1", [poly([(60, 24), (96, 44), (24, 44)], W_)] +
                 [rect(x, 50, 9, 30, W_) for x in (31, 47, 64, 80)] +
                 [rect(26, 84, 68, 8, W_, rx=1)])
    g["park"] = ("#2e7d32", [circle(60, 46, 22, W_), circle(44, 58, 14, W_),
                             circle(76, 58, 14, W_), rect(56, 60, 8, 32, W_)])
    g["mall"] = ("#d81b60", [path("M34 44 L86 44 L82 94 L38 94 Z", W_),
                             path("M46 46 Q46 24 60 24 Q74 24 74 46", "none", stroke=W_,
                                  stroke_width=6)])
    g["police"] = ("#1a237e", [path("M60 24 L90 36 Q90 78 60 96 Q30 78 30 36 Z", W_),
                               poly(star(60, 58, 17, 7), "#1a237e")])
    g["fire_station"] = ("#c62828", [path("M60 22 Q84 48 80 70 Q76 94 60 96 Q44 94 40 72 "
                                          "Q38 56 50 44 Q50 60 58 62 Q52 42 60 22 Z", W_)])
    g["hotel"] = ("#00838f", [rect(24, 58, 72, 20, W_, rx=3), rect(24, 40, 8, 52, W_, rx=2),
                              rect(88, 58, 8, 34, W_, rx=2), circle(44, 50, 8, W_),
                              rect(56, 44, 36, 12, W_, rx=5)])
    g["airport"] = ("#0277bd", [path("M60 20 Q66 20 66 30 L66 50 L96 66 L96 74 L66 64 L66 84 "
                                     "L76 92 L76 98 L60 94 L44 98 L44 92 L54 84 L54 64 L24 74 "
                                     "L24 66 L54 50 L54 30 Q54 20 60 20 Z", W_)])
    g["stadium"] = ("#6d4c41", [ellipse(60, 60, 38, 28, W_), ellipse(60, 60, 26, 17, "#6d4c41"),
                                line(60, 44, 60, 76, W_, 2), circle(60, 60, 6, "none",
                                                                     stroke=W_, stroke_width=2)])
    g["cafe"] = ("#8d6e63", [path("M32 48 L80 48 L76 84 Q74 92 66 92 L46 92 Q38 92 36 84 Z", W_),
                             path("M80 56 Q96 56 94 68 Q92 78 78 78", "none", stroke=W_,
                                  stroke_width=6),
                             path("M48 40 Q44 32 50 26 M62 40 Q58 32 64 26", "none", stroke=W_,
                                  stroke_width=4, stroke_linecap="round")])
    g["museum"] = ("#455a64", [rect(28, 28, 64, 64, "none", stroke=W_, stroke_width=7, rx=2),
                               poly([(36, 84), (54, 56), (66, 72), (74, 62), (86, 84)], W_),
                               circle(72, 44, 7, W_)])
    g["library"] = ("#795548", [path("M24 36 Q42 28 58 36 L58 90 Q42 82 24 90 Z", W_),
                                path("M96 36 Q78 28 62 36 L62 90 Q78 82 96 90 Z", W_)])
    g["cinema"] = ("#37474f", [rect(26, 42, 68, 48, W_, rx=4),
                               poly([(26, 40), (90, 22), (94, 34), (30, 52)], W_)] +
                   [rect(30 + k * 16, 32 - k * 4.2, 8, 8, "#37474f",
                         transform=f"rotate(-16 {34 + k * 16} {36 - k * 4.2})")
                    for k in range(4)])
    return g


def star(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def make_locations():
    for name, (bg, gl) in glyphs().items():
        sign(name, bg, gl)


# --- kerb furniture ------------------------------------------------------------------------

def make_stops():
    # The platform a passenger steps onto and the paved path to the building.
    el = [rect(4, 4, 132, 62, "#000", rx=6, fill_opacity=0.18),
          rect(0, 0, 132, 62, "#cfd3d6", rx=6, stroke="#8c9196", stroke_width=3)]
    for x in range(14, 132, 22):
        el.append(line(x, 4, x, 58, "#b3b8bd", 1.5))
    el.append(rect(0, 52, 132, 10, "#f4d03f", rx=3))
    write("places/platform.svg", 140, 70, el)
    el = [rect(0, 0, 60, 200, "#d5c7a9", rx=4)]
    for y in range(6, 200, 26):
        el.append(rect(6, y, 48, 20, "#e6dcc4", rx=4, stroke="#b9a983", stroke_width=1.5))
    write("places/joining_path.svg", 60, 200, el)
    # Four shades over the drop-off platform.
    stripes = [rect(6, 6, 148, 84, "#000", rx=4, fill_opacity=0.2)]
    for i in range(8):
        stripes.append(rect(i * 18.5, 0, 18.5, 84, "#e74c3c" if i % 2 == 0 else "#fdfefe"))
    stripes.append(rect(0, 0, 148, 84, "none", rx=3, stroke="#922b21", stroke_width=3))
    write("places/shade1.svg", 156, 92, stripes)
    glass = [rect(6, 6, 148, 84, "#000", rx=6, fill_opacity=0.2),
             rect(0, 0, 148, 84, "#aed6f1", rx=6, fill_opacity=0.85, stroke="#566573",
                  stroke_width=4),
             line(74, 4, 74, 80, "#566573", 3),
             line(12, 14, 60, 14, "#ffffff", 3, stroke_opacity=0.7)]
    write("places/shade2.svg", 156, 92, glass)
    umb = [circle(84, 84, 70, "#000", fill_opacity=0.2)]
    for k in range(8):
        a0, a1 = k * math.pi / 4, (k + 1) * math.pi / 4
        umb.append(poly([(78, 78), (78 + 70 * math.cos(a0), 78 + 70 * math.sin(a0)),
                         (78 + 70 * math.cos(a1), 78 + 70 * math.sin(a1))],
                        "#f4d03f" if k % 2 else "#27ae60"))
    umb.append(circle(78, 78, 5, "#ffffff"))
    write("places/shade3.svg", 160, 160, umb)
    leaf = [rect(6, 6, 148, 84, "#000", rx=30, fill_opacity=0.2),
            rect(0, 0, 148, 84, "#7d5a3c", rx=8, stroke="#4e3621", stroke_width=3)]
    for x in range(10, 148, 14):
        leaf.append(line(x, 4, x, 80, "#a0764f", 4))
    leaf.append(path("M0 0 Q74 -10 148 0 L148 10 Q74 0 0 10 Z", "#5c3f27"))
    write("places/shade4.svg", 156, 92, leaf)


def make_night():
    # Lit windows and skylights laid over a building at night.
    defs = [radial("w", [(0, "#fff3b0", 0.9), (0.5, "#ffd45c", 0.45), (1, "#ffb300", 0)])]
    el = []
    rnd = random.Random(11)
    for _ in range(7):
        x, y = 30 + rnd.random() * 140, 30 + rnd.random() * 140
        el.append(circle(x, y, 26, "url(#w)"))
        el.append(rect(x - 5, y - 4, 10, 8, "#fff8d0", rx=1.5))
    write("places/night_windows.svg", 200, 200, el, defs)
    write("places/night_glow.svg", 200, 200, [circle(100, 100, 98, "url(#g)")],
          [radial("g", [(0, "#ffe9a8", 0.7), (0.5, "#ffcf66", 0.3), (1, "#ffb300", 0)])])
    write("places/night_glow_cool.svg", 200, 200, [circle(100, 100, 98, "url(#g)")],
          [radial("g", [(0, "#d6f1ff", 0.7), (0.5, "#8fd3ff", 0.3), (1, "#4fb3ff", 0)])])
    el = [circle(100, 100, 98, "url(#g)")]
    write("places/day_light.svg", 200, 200, el,
          [radial("g", [(0, "#fffbe6", 0.35), (1, "#fffbe6", 0)])])


def make_finish():
    el = [rect(0, 0, 220, 44, "#ffffff")]
    for i in range(22):
        for j in range(4):
            if (i + j) % 2 == 0:
                el.append(rect(i * 10, j * 11, 10, 11, "#1b1b1b"))
    el += [rect(-2, -2, 224, 48, "none", stroke="#1b1b1b", stroke_width=2)]
    write("places/finish_line.svg", 220, 44, el)
    el = [rect(0, 0, 220, 14, "#ffffff", fill_opacity=0.95)]
    for i in range(0, 220, 30):
        el.append(rect(i + 18, 0, 12, 14, "#ffffff", fill_opacity=0))
    write("places/start_line.svg", 220, 14, el)
    post = [circle(22, 22, 20, "#000", fill_opacity=0.2), circle(20, 20, 18, "#e74c3c",
                                                                 stroke="#922b21",
                                                                 stroke_width=3),
            circle(20, 20, 7, "#ffffff")]
    write("places/finish_post.svg", 44, 44, post)


def make():
    make_buildings()
    make_trees()
    make_locations()
    make_stops()
    make_night()
    make_finish()
