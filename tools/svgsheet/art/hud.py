"""hud/: pictures of the level's start: the chevrons painted on the road ahead of the car when
the level begins, and the start scene's title emblem."""
from svg import circle, group, linear, path, poly, radial, rect, write


def start_arrows():
    # Three chevrons pointing up, brightest at the top, as road paint (1.6 x 2.4 world units).
    W, H = 160, 240
    el = []
    for i, (y, a) in enumerate(((170, 0.55), (105, 0.75), (40, 0.95))):
        pts = [(12, y + 50), (80, y - 6), (148, y + 50), (148, y + 76), (80, y + 22), (12, y + 76)]
        el.append(poly([(x + 3, yy + 4) for x, yy in pts], "#000", fill_opacity=0.18))
        el.append(poly(pts, "#ffffff", fill_opacity=a))
    write("hud/start_arrows.svg", W, H, el)


def title_emblem():
    # A round emblem: a taxi seen from above on a road under a city skyline (no lettering).
    W = H = 520
    defs = [linear("sky", [(0, "#ffb347"), (1, "#ffe29a")]),
            radial("glow", [(0, "#ffffff", 0.5), (1, "#ffffff", 0)])]
    el = [circle(266, 270, 250, "#000", fill_opacity=0.22),
          circle(260, 260, 250, "#1f2a38"),
          circle(260, 260, 232, "url(#sky)")]
    skyline = [(40, 250, 60, 120), (100, 250, 50, 170), (150, 250, 70, 90), (220, 250, 44, 200),
               (264, 250, 70, 140), (334, 250, 54, 180), (388, 250, 60, 110), (448, 250, 40, 80)]
    for x, base, w, h in skyline:
        el.append(rect(x, base - h, w, h, "#2f3d52", fill_opacity=0.85))
        for wy in range(base - h + 14, base - 10, 26):
            el.append(rect(x + 10, wy, w - 20, 8, "#ffe9a8", fill_opacity=0.55, rx=2))
    # The road across the lower half, clipped to the disc by drawing it as a chord.
    el.append(path("M 36 300 L 484 300 A 232 232 0 0 1 36 300 Z", "#3b4350"))
    el.append(path("M 44 322 L 476 322", "none", stroke="#ffffff", stroke_width=6,
                   stroke_dasharray="26 20", stroke_opacity=0.8))
    # The taxi, facing right, on the road.
    car = [rect(-96, -44, 192, 88, "#000", rx=26, fill_opacity=0.25),
           rect(-92, -40, 184, 80, "#ffc928", rx=24),
           rect(-30, -34, 70, 68, "#2d3436", rx=12, fill_opacity=0.85),
           rect(-24, -28, 58, 56, "#74b9ff", rx=9, fill_opacity=0.7),
           rect(-84, -36, 14, 16, "#ff5e57", rx=4), rect(-84, 20, 14, 16, "#ff5e57", rx=4),
           rect(70, -36, 16, 16, "#fffbe6", rx=4), rect(70, 20, 16, 16, "#fffbe6", rx=4),
           rect(-8, -10, 28, 20, "#2d3436", rx=4)]
    el.append(group(car, transform="translate(250 372)"))
    el.append(circle(260, 150, 180, "url(#glow)"))
    el.append(circle(260, 260, 248, "none", stroke="#ffffff", stroke_width=10, stroke_opacity=0.9))
    write("hud/title_emblem.svg", W, H, el, defs)


def make():
    start_arrows()
    title_emblem()
