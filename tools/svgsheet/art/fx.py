"""fx/: crash mark, crash emoji, firework sparks, cash coin, smoke, star sparkle, confetti."""
import math

from svg import circle, ellipse, line, linear, path, poly, radial, rect, shade, write


def burst(cx, cy, r1, r2, n, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def crash_mark():
    el = [poly(burst(100, 100, 96, 56, 11, 0.1), "#ff7a1a", stroke="#c0392b", stroke_width=4,
               stroke_linejoin="round"),
          poly(burst(100, 100, 70, 42, 9, 0.4), "#ffd23a"),
          poly(burst(100, 100, 40, 26, 7, 0.2), "#ffffff")]
    write("fx/crash_mark.svg", 200, 200, el)


def face(name, eyes, mouth, extra=()):
    defs = [radial("f", [(0, "#fff27a"), (0.7, "#ffd23a"), (1, "#f5a623")], cx=0.4, cy=0.35,
                   r=0.7)]
    el = [circle(64, 66, 58, "#000", fill_opacity=0.2),
          circle(60, 60, 56, "url(#f)", stroke="#c47f00", stroke_width=3)] + eyes + mouth
    el += list(extra)
    write(f"fx/emoji_{name}.svg", 124, 124, el, defs)


def make_emoji():
    dark = "#4a2c00"
    round_eyes = [ellipse(42, 50, 7, 10, dark), ellipse(78, 50, 7, 10, dark),
                  circle(44, 46, 2.5, "#ffffff"), circle(80, 46, 2.5, "#ffffff")]
    face("shocked", round_eyes, [ellipse(60, 88, 12, 15, dark), ellipse(60, 92, 7, 7, "#d9534f")],
         [path("M28 32 Q40 24 52 30 M68 30 Q80 24 92 32", "none", stroke=dark, stroke_width=4,
               stroke_linecap="round")])
    cross = []
    for cx in (42, 78):
        cross += [line(cx - 9, 41, cx + 9, 59, dark, 5), line(cx + 9, 41, cx - 9, 59, dark, 5)]
    face("dizzy", cross, [path("M40 92 Q50 80 60 92 Q70 104 80 92", "none", stroke=dark,
                               stroke_width=5, stroke_linecap="round")],
         [path("M20 18 Q30 6 40 18 Q30 30 20 18", "none", stroke="#f39c12", stroke_width=3),
          poly(burst(100, 18, 9, 4, 5), "#ffffff", stroke="#f39c12", stroke_width=1.5)])
    face("angry", [ellipse(42, 56, 7, 8, dark), ellipse(78, 56, 7, 8, dark)],
         [path("M40 96 Q60 80 80 96", "none", stroke=dark, stroke_width=5,
               stroke_linecap="round")],
         [line(28, 36, 54, 46, dark, 5), line(92, 36, 66, 46, dark, 5),
          circle(60, 60, 56, "#e74c3c", fill_opacity=0.25)])
    face("crying", [path("M32 52 Q42 44 52 52", "none", stroke=dark, stroke_width=5,
                         stroke_linecap="round"),
                    path("M68 52 Q78 44 88 52", "none", stroke=dark, stroke_width=5,
                         stroke_linecap="round")],
         [path("M42 96 Q60 80 78 96", "none", stroke=dark, stroke_width=5,
               stroke_linecap="round")],
         [path("M36 58 Q30 76 36 84 Q44 76 36 58 Z", "#5dade2"),
          path("M84 58 Q78 76 84 84 Q92 76 84 58 Z", "#5dade2")])
    face("nervous", round_eyes, [path("M38 90 L46 84 L54 90 L62 84 L70 90 L78 84 L84 90", "none",
                                      stroke=dark, stroke_width=4, stroke_linejoin="round")],
         [path("M96 22 Q88 38 96 46 Q104 38 96 22 Z", "#5dade2", stroke="#2e86c1",
               stroke_width=1.5)])
    face("grimace", [ellipse(42, 50, 6, 9, dark), ellipse(78, 50, 6, 9, dark)],
         [rect(34, 78, 52, 22, "#ffffff", rx=8, stroke=dark, stroke_width=4),
          line(34, 89, 86, 89, dark, 2), line(48, 78, 48, 100, dark, 2),
          line(60, 78, 60, 100, dark, 2), line(72, 78, 72, 100, dark, 2)])


def make_sparks():
    for name, c in (("white", "#ffffff"), ("gold", "#ffd23a"), ("red", "#ff4d4d"),
                    ("blue", "#4da6ff"), ("green", "#5dff8a"), ("pink", "#ff6bd6")):
        el = [circle(32, 32, 31, "url(#g)"), poly(burst(32, 32, 20, 5, 4), c),
              circle(32, 32, 5, "#ffffff")]
        write(f"fx/spark_{name}.svg", 64, 64, el,
              [radial("g", [(0, c, 0.8), (0.4, c, 0.3), (1, c, 0)])])
    write("fx/spark_dot.svg", 32, 32, [circle(16, 16, 15, "url(#g)")],
          [radial("g", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.8), (1, "#ffffff", 0)])])


def coin(size=96):
    defs = [linear("c", [(0, "#fff3a0"), (0.5, "#ffc928"), (1, "#d48f00")], x1=0, y1=0, x2=1,
                   y2=1)]
    el = [circle(50, 52, 46, "#9a6400"), circle(48, 48, 46, "url(#c)", stroke="#b07800",
                                               stroke_width=3),
          circle(48, 48, 34, "none", stroke="#e0a000", stroke_width=3),
          path("M60 34 Q48 26 38 32 Q30 38 38 46 Q44 50 54 52 Q64 56 58 64 Q48 72 34 62",
               "none", stroke="#a86a00", stroke_width=7, stroke_linecap="round"),
          line(48, 22, 48, 74, "#a86a00", 5),
          path("M22 40 Q26 24 40 18", "none", stroke="#ffffff", stroke_width=4,
               stroke_linecap="round", stroke_opacity=0.7)]
    return el, defs


def make_misc():
    el, defs = coin()
    write("fx/coin.svg", 100, 100, el, defs)
    smoke = [circle(50, 56, 30, "#9aa0a6", fill_opacity=0.5), circle(34, 44, 22, "#c3c8cc",
                                                                     fill_opacity=0.55),
             circle(66, 42, 20, "#b1b7bc", fill_opacity=0.55), circle(52, 32, 18, "#dde1e4",
                                                                      fill_opacity=0.6)]
    write("fx/smoke.svg", 100, 100, smoke)
    write("fx/star_sparkle.svg", 80, 80,
          [circle(40, 40, 38, "url(#g)"),
           path("M40 2 Q44 36 78 40 Q44 44 40 78 Q36 44 2 40 Q36 36 40 2 Z", "#ffffff")],
          [radial("g", [(0, "#fff6b0", 0.8), (0.5, "#ffe066", 0.25), (1, "#ffe066", 0)])])
    for i, c in enumerate(("#ff4d6d", "#ffd23a", "#4dd2ff", "#7dff6b")):
        write(f"fx/confetti{i + 1}.svg", 24, 36,
              [rect(2, 2, 20, 32, c, rx=3, stroke=shade(c, -0.35), stroke_width=1.5)])
    # A ring for bursts of cash and the tap ring of the guides.
    write("fx/ring.svg", 100, 100, [circle(50, 50, 44, "none", stroke="#ffffff",
                                           stroke_width=8)])


def make():
    crash_mark()
    make_emoji()
    make_sparks()
    make_misc()
