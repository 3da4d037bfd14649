"""ui/lists/: pictures of the task and achievement lists: a round badge per kind of task or
achievement, the grey coin of a reward not yet claimable, and the done mark of a claimed one.
No text: the game writes its own words over these."""
import math

import fx
from svg import circle, ellipse, line, linear, path, poly, rect, shade, write

WHITE = "#ffffff"
INK = "#2d3436"


def badge(name, colour, body):
    # A glossy round badge with a pictogram in white, 128 square.
    defs = [linear("b", [(0, shade(colour, 0.3)), (1, shade(colour, -0.12))])]
    el = [circle(66, 70, 58, "#000", fill_opacity=0.18),
          circle(64, 64, 58, "url(#b)", stroke=shade(colour, -0.3), stroke_width=4),
          ellipse(64, 34, 36, 14, WHITE, fill_opacity=0.22)]
    write(f"ui/lists/kind_{name}.svg", 128, 128, el + body, defs)


def star(cx, cy, r1, r2, fill, **kw):
    return poly(fx.burst(cx, cy, r1, r2, 5, -math.pi / 2), fill, **kw)


def kinds():
    # Tasks: passing levels (a chequered flag), the lucky draw (a gift), videos (a play screen).
    flag = [line(40, 28, 40, 104, WHITE, 8)]
    for r in range(3):
        for c in range(4):
            if (r + c) % 2 == 0:
                flag.append(rect(44 + c * 12, 30 + r * 12, 12, 12, WHITE))
    flag.append(rect(44, 30, 48, 36, "none", stroke=WHITE, stroke_width=3))
    badge("pass", "#3ccf6e", flag)
    badge("draw", "#f0524a",
          [rect(32, 60, 64, 42, WHITE, rx=5), rect(28, 46, 72, 16, WHITE, rx=5),
           rect(58, 46, 12, 56, "#ffd23a"),
           path("M64 46 Q46 22 38 34 Q36 46 64 46 Q82 22 90 34 Q92 46 64 46 Z", "#ffd23a")])
    badge("video", "#3d8bfd",
          [rect(28, 38, 72, 52, WHITE, rx=10), poly([(56, 50), (78, 64), (56, 78)], "#3d8bfd")])
    # Achievements: stars, levels and streaks (a star), vehicles and effects (a car), fire
    # service (a flame), medical (a cross), transport (a parcel), passengers (a person),
    # police (a shield).
    badge("star", "#ffb62e", [star(64, 66, 38, 16, WHITE)])
    badge("car", "#9b5cf6",
          [path("M26 74 L36 50 Q40 42 50 42 L78 42 Q88 42 92 50 L102 74 L102 90 L26 90 Z", WHITE),
           path("M44 52 L84 52 L90 68 L38 68 Z", "#9b5cf6"),
           circle(44, 92, 9, INK), circle(84, 92, 9, INK)])
    badge("fire", "#ff6b3d",
          [path("M64 24 Q92 54 86 80 Q80 104 64 104 Q44 104 40 82 Q36 62 54 46 Q54 64 64 68 "
                "Q70 48 64 24 Z", WHITE),
           path("M64 72 Q76 84 72 94 Q68 100 64 100 Q56 100 56 92 Q56 82 64 72 Z", "#ff6b3d")])
    badge("medical", "#ff5e7e", [rect(54, 30, 20, 68, WHITE, rx=4), rect(30, 54, 68, 20, WHITE, rx=4)])
    badge("transport", "#a0703c",
          [poly([(64, 26), (100, 44), (64, 62), (28, 44)], WHITE),
           poly([(28, 50), (60, 66), (60, 104), (28, 88)], WHITE, fill_opacity=0.85),
           poly([(100, 50), (68, 66), (68, 104), (100, 88)], WHITE, fill_opacity=0.7)])
    badge("passenger", "#26b5a0",
          [circle(64, 46, 16, WHITE), path("M34 100 Q36 68 64 68 Q92 68 94 100 Z", WHITE)])
    badge("police", "#2f5bd3",
          [path("M64 24 L98 36 Q98 82 64 104 Q30 82 30 36 Z", WHITE),
           star(64, 62, 18, 8, "#2f5bd3")])


def coin_grey():
    el = [circle(50, 52, 46, "#6b7480"), circle(48, 48, 46, "url(#c)", stroke="#7d8792",
                                                stroke_width=3),
          circle(48, 48, 34, "none", stroke="#a7b0b9", stroke_width=3),
          path("M60 34 Q48 26 38 32 Q30 38 38 46 Q44 50 54 52 Q64 56 58 64 Q48 72 34 62",
               "none", stroke="#7d8792", stroke_width=7, stroke_linecap="round"),
          line(48, 22, 48, 74, "#7d8792", 5)]
    write("ui/lists/coin_grey.svg", 100, 100, el,
          [linear("c", [(0, "#eef1f4"), (1, "#aab3bc")], x1=0, y1=0, x2=1, y2=1)])


def done_mark():
    # A green seal with a check: the reward was claimed.
    pts = fx.burst(80, 80, 74, 64, 16, -math.pi / 2)
    el = [poly([(x + 3, y + 5) for x, y in pts], "#000", fill_opacity=0.18),
          poly(pts, "url(#g)", stroke="#1f9a4d", stroke_width=4, stroke_linejoin="round"),
          circle(80, 80, 50, "none", stroke=WHITE, stroke_width=5, stroke_opacity=0.8),
          path("M54 82 L72 100 L108 62", "none", stroke=WHITE, stroke_width=14,
               stroke_linecap="round", stroke_linejoin="round")]
    write("ui/lists/done.svg", 160, 160, el, [linear("g", [(0, "#7ef0a0"), (1, "#2fbf62")])])


def level_cell():
    # A level's tile in light greys: the list tints it (blue while open, slate while locked).
    write("ui/lists/level_cell.svg", 200, 200,
          [rect(6, 12, 188, 184, "#000", rx=30, fill_opacity=0.2),
           rect(0, 0, 188, 184, "url(#g)", rx=30, stroke="#8f99a6", stroke_width=5),
           rect(16, 12, 156, 40, WHITE, rx=18, fill_opacity=0.35)],
          [linear("g", [(0, "#ffffff"), (1, "#c9d1da")])])


def make():
    level_cell()
    kinds()
    coin_grey()
    done_mark()
