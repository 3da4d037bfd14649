"""ui/: city panels, buttons, panels, icons, progress bar pieces, garage frames, the traffic hint.
No text: the game writes its own words over these."""
import math

import fx
import monuments as M
from svg import circle, ellipse, line, linear, path, poly, radial, rect, shade, write

WHITE = "#ffffff"
INK = "#2d3436"

# City panel colours by city index: sky top, sky bottom, frame.
CITY_COLOURS = [
    ("newyork", "#4f86c6", "#bfe0ff", "#1e3a5f", M.liberty),
    ("london", "#6c7a89", "#d5dde4", "#7b1e1e", M.big_ben),
    ("egypt", "#f39c4a", "#ffe3a8", "#8a5a1c", M.pyramids),
    ("italy", "#58a6d8", "#ffe9c7", "#2e7d32", M.colosseum),
    ("paris", "#8e7cc3", "#ffd6e5", "#1a237e", M.eiffel),
    ("sydney", "#1ea7d6", "#b8f0ff", "#0b5c7a", M.opera),
    ("moscow", "#7fa7c9", "#f2f7fb", "#8b1e1e", M.st_basil),
    ("india", "#ff8a5b", "#ffe0b2", "#7b1fa2", M.taj),
    ("sanfrancisco", "#f6a26b", "#ffe8d1", "#b03a2e", M.golden_gate),
    ("brazil", "#26b5a0", "#d9fbe8", "#1b5e20", M.redeemer),
]


def city_panels():
    for i, (name, top, bottom, frame, fn) in enumerate(CITY_COLOURS):
        W, H = 640, 400
        defs = [linear("sky", [(0, top), (1, bottom)]),
                linear("gr", [(0, shade(frame, 0.25)), (1, frame)])]
        el = [rect(8, 12, 624, 384, "#000", rx=36, fill_opacity=0.25),
              rect(0, 0, 624, 384, "url(#gr)", rx=36),
              rect(16, 16, 592, 352, "url(#sky)", rx=26),
              circle(510, 92, 40, "#fff7d6", fill_opacity=0.85)]
        # A skyline behind the landmark.
        xs = [16, 60, 96, 150, 420, 470, 520, 566]
        for k, x in enumerate(xs):
            h = 60 + (k * 37) % 70
            el.append(rect(x, 368 - h, 44, h, shade(bottom, -0.25), fill_opacity=0.8))
        mel, mdefs = fn()
        defs += mdefs
        el.append(f'<g transform="translate(162 8) scale(1)">' + "".join(mel) + "</g>")
        el.append(rect(16, 330, 592, 38, shade(frame, -0.1), fill_opacity=0.55))
        write(f"ui/city/city{i:02d}_{name}.svg", W, H, el, defs)


def button(name, shape, c):
    defs = [linear("b", [(0, shade(c, 0.35)), (0.5, c), (1, shade(c, -0.15))])]
    if shape == "round":
        el = [circle(64, 70, 58, shade(c, -0.45)), circle(64, 64, 58, "url(#b)",
                                                          stroke=shade(c, -0.35),
                                                          stroke_width=3),
              ellipse(64, 36, 38, 16, WHITE, fill_opacity=0.25)]
        write(f"ui/buttons/round_{name}.svg", 128, 132, el, defs)
    else:
        el = [rect(4, 14, 352, 112, shade(c, -0.45), rx=56),
              rect(4, 4, 352, 112, "url(#b)", rx=56, stroke=shade(c, -0.35), stroke_width=3),
              rect(40, 14, 280, 34, WHITE, rx=17, fill_opacity=0.22)]
        write(f"ui/buttons/pill_{name}.svg", 360, 130, el, defs)


def buttons():
    for name, c in (("green", "#3ccf6e"), ("blue", "#3d8bfd"), ("orange", "#ff9f2e"),
                    ("red", "#f0524a"), ("purple", "#9b5cf6"), ("yellow", "#ffd23a"),
                    ("grey", "#9aa3ab"), ("white", "#f4f6f8")):
        button(name, "round", c)
        button(name, "pill", c)


def panels():
    write("ui/panels/panel.svg", 400, 400,
          [rect(6, 12, 388, 384, "#000", rx=40, fill_opacity=0.25),
           rect(0, 0, 388, 384, "#ffffff", rx=40, stroke="#d5dbe1", stroke_width=4),
           rect(14, 14, 360, 356, "#f4f7fa", rx=30)])
    write("ui/panels/panel_dark.svg", 400, 400,
          [rect(0, 0, 400, 400, "#141a22", rx=40, fill_opacity=0.78)])
    write("ui/panels/panel_header.svg", 600, 140,
          [poly([(0, 40), (60, 40), (60, 120), (0, 120), (26, 80)], "#c0392b"),
           poly([(600, 40), (540, 40), (540, 120), (600, 120), (574, 80)], "#c0392b"),
           rect(40, 14, 520, 100, "#000", rx=20, fill_opacity=0.2),
           rect(40, 6, 520, 100, "#f0524a", rx=20, stroke="#a93226", stroke_width=4),
           rect(60, 14, 480, 30, "#ffffff", rx=14, fill_opacity=0.2)])
    write("ui/panels/cell.svg", 900, 200,
          [rect(4, 10, 892, 186, "#000", rx=28, fill_opacity=0.15),
           rect(0, 0, 892, 186, "#ffffff", rx=28, stroke="#dfe6ec", stroke_width=4)])
    write("ui/panels/level_cell.svg", 200, 200,
          [rect(6, 12, 188, 184, "#000", rx=30, fill_opacity=0.2),
           rect(0, 0, 188, 184, "url(#g)", rx=30, stroke="#2e6fc0", stroke_width=5)],
          [linear("g", [(0, "#7cc0ff"), (1, "#3d8bfd")])])
    write("ui/panels/level_cell_locked.svg", 200, 200,
          [rect(6, 12, 188, 184, "#000", rx=30, fill_opacity=0.2),
           rect(0, 0, 188, 184, "url(#g)", rx=30, stroke="#6b7480", stroke_width=5)],
          [linear("g", [(0, "#c3cad2"), (1, "#8e98a3")])])
    for name, c in (("on", "#ff9f2e"), ("off", "#c3cad2")):
        write(f"ui/panels/tab_{name}.svg", 400, 120,
              [rect(0, 0, 400, 120, c, rx=30), rect(0, 80, 400, 40, c),
               rect(20, 10, 360, 30, "#ffffff", rx=15, fill_opacity=0.25)])
    write("ui/panels/overlay.svg", 16, 16, [rect(0, 0, 16, 16, "#ffffff")])
    write("ui/panels/top_bar.svg", 1080, 180,
          [rect(0, 0, 1080, 180, "url(#g)")],
          [linear("g", [(0, "#000000", 0.45), (1, "#000000", 0)])])
    write("ui/panels/badge.svg", 300, 110,
          [rect(0, 8, 300, 100, "#000", rx=50, fill_opacity=0.2),
           rect(0, 0, 300, 100, "#ffffff", rx=50)])
    write("ui/panels/pickup_panel.svg", 760, 260,
          [rect(8, 16, 744, 236, "#000", rx=50, fill_opacity=0.22),
           rect(0, 0, 744, 236, "#ffffff", rx=50, stroke="#ffd23a", stroke_width=8),
           circle(130, 118, 92, "#fff4c2")])


# --- icons: white pictograms on transparent, 128 square ------------------------------------

def star_pts(cx, cy, r1, r2, n=5):
    return fx.burst(cx, cy, r1, r2, n, -math.pi / 2)


def icons():
    I = {}
    I["cash"] = fx.coin()
    I["star_full"] = ([poly(star_pts(66, 70, 60, 26), "#000", fill_opacity=0.2),
                       poly(star_pts(64, 66, 60, 26), "url(#s)", stroke="#d48f00",
                            stroke_width=5, stroke_linejoin="round")],
                      [linear("s", [(0, "#fff27a"), (1, "#ffb300")])])
    I["star_empty"] = ([poly(star_pts(64, 66, 60, 26), "#5b6470", stroke="#3b424a",
                             stroke_width=5, stroke_linejoin="round")], [])
    I["pause"] = ([rect(34, 24, 22, 80, WHITE, rx=6), rect(72, 24, 22, 80, WHITE, rx=6)], [])
    I["play"] = ([path("M40 22 L104 64 L40 106 Z", WHITE, stroke=WHITE, stroke_width=8,
                       stroke_linejoin="round")], [])
    I["home"] = ([path("M64 18 L112 60 L98 60 L98 108 L74 108 L74 80 L54 80 L54 108 L30 108 "
                       "L30 60 L16 60 Z", WHITE, stroke=WHITE, stroke_width=4,
                       stroke_linejoin="round")], [])
    I["lock"] = ([path("M40 58 L40 42 Q40 16 64 16 Q88 16 88 42 L88 58", "none",
                       stroke="#c3cad2", stroke_width=12),
                  rect(26, 56, 76, 60, "#ffc928", rx=12, stroke="#b07800", stroke_width=4),
                  circle(64, 80, 9, "#8a5a00"), rect(60, 84, 8, 18, "#8a5a00", rx=3)], [])
    I["finger"] = ([path("M52 20 Q52 10 62 10 Q72 10 72 20 L72 58 Q80 50 88 56 Q94 50 100 58 "
                         "Q108 56 110 66 L110 92 Q110 118 84 120 L68 120 Q52 120 44 104 "
                         "L26 76 Q22 66 32 64 Q40 62 52 78 Z", "#ffe0c2", stroke="#8a5a3c",
                         stroke_width=5, stroke_linejoin="round")], [])
    I["tap_ring"] = ([circle(64, 64, 50, "none", stroke=WHITE, stroke_width=10),
                      circle(64, 64, 30, WHITE, fill_opacity=0.35)], [])
    I["video"] = ([rect(14, 32, 74, 64, WHITE, rx=12), poly([(88, 56), (116, 38), (116, 90),
                                                             (88, 72)], WHITE, stroke=WHITE,
                                                            stroke_width=4,
                                                            stroke_linejoin="round"),
                   poly([(40, 48), (64, 64), (40, 80)], "#3ccf6e")], [])
    I["gift"] = ([rect(18, 52, 92, 62, "#f0524a", rx=6, stroke="#a93226", stroke_width=4),
                  rect(12, 38, 104, 22, "#ff6f61", rx=6, stroke="#a93226", stroke_width=4),
                  rect(56, 38, 16, 76, "#ffd23a"),
                  path("M64 38 Q40 8 30 24 Q26 38 64 38 Q88 8 98 24 Q102 38 64 38 Z",
                       "#ffd23a", stroke="#d48f00", stroke_width=3)], [])
    gear = []
    for k in range(8):
        a = k * math.pi / 4
        gear.append(rect(56, 6, 16, 26, WHITE, rx=4,
                         transform=f"rotate({math.degrees(a):.1f} 64 64)"))
    gear += [circle(64, 64, 40, WHITE), circle(64, 64, 16, "#3d8bfd")]
    I["settings"] = (gear, [])
    speaker = [path("M18 48 L40 48 L68 22 L68 106 L40 80 L18 80 Z", WHITE, stroke=WHITE,
                    stroke_width=4, stroke_linejoin="round")]
    I["sound_on"] = (speaker + [path("M82 44 Q94 64 82 84", "none", stroke=WHITE,
                                     stroke_width=8, stroke_linecap="round"),
                                path("M94 30 Q116 64 94 98", "none", stroke=WHITE,
                                     stroke_width=8, stroke_linecap="round")], [])
    I["sound_off"] = (speaker + [line(82, 46, 114, 82, "#f0524a", 10),
                                 line(114, 46, 82, 82, "#f0524a", 10)], [])
    I["vibration"] = ([rect(42, 16, 44, 96, WHITE, rx=10), rect(50, 28, 28, 64, "#3d8bfd", rx=3),
                       path("M28 36 L18 48 L28 60 L18 72 L28 84", "none", stroke=WHITE,
                            stroke_width=6, stroke_linejoin="round", stroke_linecap="round"),
                       path("M100 36 L110 48 L100 60 L110 72 L100 84", "none", stroke=WHITE,
                            stroke_width=6, stroke_linejoin="round", stroke_linecap="round")],
                      [])
    I["back"] = ([path("M74 20 L30 64 L74 108", "none", stroke=WHITE, stroke_width=18,
                       stroke_linecap="round", stroke_linejoin="round"),
                  line(36, 64, 104, 64, WHITE, 18)], [])
    I["close"] = ([line(30, 30, 98, 98, WHITE, 18), line(98, 30, 30, 98, WHITE, 18)], [])
    I["garage"] = ([path("M10 52 L64 16 L118 52 L118 112 L100 112 L100 60 L28 60 L28 112 "
                         "L10 112 Z", WHITE),
                    rect(36, 68, 56, 10, WHITE, rx=2), rect(36, 84, 56, 10, WHITE, rx=2),
                    rect(36, 100, 56, 10, WHITE, rx=2)], [])
    I["list"] = ([circle(24, 32, 9, WHITE), circle(24, 64, 9, WHITE), circle(24, 96, 9, WHITE),
                  rect(44, 25, 66, 14, WHITE, rx=7), rect(44, 57, 66, 14, WHITE, rx=7),
                  rect(44, 89, 66, 14, WHITE, rx=7)], [])
    I["trophy"] = ([path("M34 16 L94 16 L94 48 Q94 82 64 86 Q34 82 34 48 Z", "#ffc928",
                         stroke="#b07800", stroke_width=4),
                    path("M34 28 Q12 28 14 46 Q18 62 38 64", "none", stroke="#ffc928",
                         stroke_width=8),
                    path("M94 28 Q116 28 114 46 Q110 62 90 64", "none", stroke="#ffc928",
                         stroke_width=8),
                    rect(56, 84, 16, 16, "#ffc928"), rect(36, 98, 56, 16, "#b07800", rx=4),
                    poly(star_pts(64, 46, 16, 7), "#fff3a0")], [])
    I["tasks"] = ([rect(24, 14, 80, 104, WHITE, rx=10), rect(46, 8, 36, 16, "#c3cad2", rx=6),
                   path("M38 46 L46 54 L60 38", "none", stroke="#3ccf6e", stroke_width=7,
                        stroke_linecap="round", stroke_linejoin="round"),
                   rect(66, 42, 28, 8, "#9aa3ab", rx=4),
                   path("M38 80 L46 88 L60 72", "none", stroke="#3ccf6e", stroke_width=7,
                        stroke_linecap="round", stroke_linejoin="round"),
                   rect(66, 76, 28, 8, "#9aa3ab", rx=4)], [])
    I["leaderboard"] = ([rect(14, 60, 30, 54, WHITE, rx=4), rect(49, 30, 30, 84, WHITE, rx=4),
                         rect(84, 76, 30, 38, WHITE, rx=4)], [])
    I["privacy"] = ([path("M64 12 L108 28 Q108 88 64 116 Q20 88 20 28 Z", WHITE),
                     path("M44 64 L58 78 L86 48", "none", stroke="#3d8bfd", stroke_width=10,
                          stroke_linecap="round", stroke_linejoin="round")], [])
    I["check"] = ([path("M22 66 L52 96 L106 34", "none", stroke=WHITE, stroke_width=18,
                        stroke_linecap="round", stroke_linejoin="round")], [])
    I["plus"] = ([line(64, 22, 64, 106, WHITE, 18), line(22, 64, 106, 64, WHITE, 18)], [])
    I["web"] = ([circle(64, 64, 48, "none", stroke=WHITE, stroke_width=8),
                 ellipse(64, 64, 20, 48, "none", stroke=WHITE, stroke_width=6),
                 line(16, 64, 112, 64, WHITE, 6), line(24, 40, 104, 40, WHITE, 5),
                 line(24, 88, 104, 88, WHITE, 5)], [])
    I["car"] = ([path("M20 70 L32 40 Q36 32 46 32 L82 32 Q92 32 96 40 L108 70 L108 96 L20 96 Z",
                      WHITE),
                 path("M38 44 L90 44 L98 66 L30 66 Z", "#3d8bfd"),
                 circle(38, 98, 12, INK), circle(90, 98, 12, INK)], [])
    for name, (el, defs) in I.items():
        write(f"ui/icons/{name}.svg", 128, 128, el, defs)
    # Big stars of the result panel, drawn empty and full so the game can fill one over the other.
    write("ui/icons/star_big_full.svg", 256, 256,
          [poly(star_pts(130, 138, 122, 54), "#000", fill_opacity=0.2),
           poly(star_pts(128, 132, 122, 54), "url(#s)", stroke="#d48f00", stroke_width=8,
                stroke_linejoin="round"),
           path("M96 96 Q112 70 128 60", "none", stroke="#ffffff", stroke_width=10,
                stroke_linecap="round", stroke_opacity=0.6)],
          [linear("s", [(0, "#fff27a"), (1, "#ffb300")])])
    write("ui/icons/star_big_empty.svg", 256, 256,
          [poly(star_pts(128, 132, 122, 54), "#4a525c", stroke="#30363d", stroke_width=8,
                stroke_linejoin="round")])


def progress():
    write("ui/progress/bar_bg.svg", 700, 90,
          [rect(0, 6, 700, 84, "#000", rx=42, fill_opacity=0.25),
           rect(0, 0, 700, 80, "#ffffff", rx=40, stroke="#d5dbe1", stroke_width=4)])
    write("ui/progress/bar_fill.svg", 700, 80,
          [rect(0, 0, 700, 80, "url(#g)", rx=40)],
          [linear("g", [(0, "#7ef0a0"), (1, "#2fbf62")])])
    write("ui/progress/slot_empty.svg", 100, 100,
          [circle(50, 50, 44, "#e3e8ed", stroke="#b8c2cc", stroke_width=6)])
    # Pick-up mark: a little person; drop-off mark: a check over it.
    write("ui/progress/slot_pickup.svg", 100, 100,
          [circle(50, 50, 44, "#ffb62e", stroke="#c47f00", stroke_width=6),
           circle(50, 36, 12, WHITE), path("M28 76 Q30 52 50 52 Q70 52 72 76 Z", WHITE)])
    write("ui/progress/slot_drop.svg", 100, 100,
          [circle(50, 50, 44, "#3ccf6e", stroke="#23984d", stroke_width=6),
           path("M28 52 L44 68 L74 36", "none", stroke=WHITE, stroke_width=11,
                stroke_linecap="round", stroke_linejoin="round")])
    write("ui/progress/number_panel.svg", 120, 120,
          [circle(62, 64, 54, "#000", fill_opacity=0.22),
           circle(60, 60, 54, "#3d8bfd", stroke="#ffffff", stroke_width=8)])
    write("ui/progress/fill_circle.svg", 200, 200,
          [circle(100, 100, 86, "none", stroke="#ffd23a", stroke_width=22)])
    write("ui/progress/fill_circle_bg.svg", 200, 200,
          [circle(100, 100, 86, "none", stroke="#000000", stroke_width=22,
                  stroke_opacity=0.25), circle(100, 100, 72, "#ffffff", fill_opacity=0.9)])


def garage():
    for name, top, bottom, edge in (("unlocked", "#ffffff", "#dbe9f7", "#7aa7d9"),
                                    ("locked", "#b9c1ca", "#8a949f", "#5d6670")):
        write(f"ui/garage/button_{name}.svg", 240, 300,
              [rect(6, 12, 228, 284, "#000", rx=28, fill_opacity=0.22),
               rect(0, 0, 228, 284, "url(#g)", rx=28, stroke=edge, stroke_width=5)],
              [linear("g", [(0, top), (1, bottom)])])
    write("ui/garage/selected.svg", 260, 320,
          [rect(4, 4, 252, 312, "none", rx=36, stroke="#ffd23a", stroke_width=10),
           rect(14, 14, 232, 292, "none", rx=28, stroke="#fff3a0", stroke_width=4)])
    write("ui/garage/scroll_dot.svg", 40, 40, [circle(20, 20, 16, WHITE)])
    rays = []
    for k in range(16):
        a0 = k * math.pi / 8
        a1 = a0 + math.pi / 16
        rays.append(poly([(200, 200), (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0)),
                          (200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1))], "url(#r)"))
    write("ui/garage/deco_rays.svg", 400, 400, rays,
          [radial("r", [(0, "#fff7c2", 0.8), (1, "#fff7c2", 0)], r=0.5)])
    ring = [circle(200 + 170 * math.cos(k * math.pi / 12), 200 + 170 * math.sin(k * math.pi / 12),
                   10 if k % 2 else 6, "#ffffff", fill_opacity=0.8) for k in range(24)]
    write("ui/garage/deco_ring.svg", 400, 400, ring)
    write("ui/garage/banner.svg", 700, 120,
          [rect(0, 8, 700, 110, "#000", rx=30, fill_opacity=0.2),
           rect(0, 0, 700, 108, "#ffffff", rx=30),
           rect(20, 10, 660, 30, "#ffffff", rx=15, fill_opacity=0.4)])
    write("ui/garage/floor.svg", 600, 200,
          [ellipse(300, 100, 290, 90, "url(#g)")],
          [radial("g", [(0, "#ffffff", 0.55), (0.7, "#ffffff", 0.15), (1, "#ffffff", 0)])])


def hints():
    # Warning over the first crossing's traffic: a pulsing sign and an arrow along its way.
    write("ui/hints/takecare.svg", 160, 160,
          [circle(80, 80, 76, "#ff3b30", fill_opacity=0.25),
           circle(80, 80, 56, "#ff3b30", stroke="#ffffff", stroke_width=8),
           rect(72, 44, 16, 44, WHITE, rx=8), circle(80, 106, 9, WHITE)])
    write("ui/hints/takecare_arrow.svg", 120, 200,
          [path("M60 0 L112 70 L80 70 L80 196 L40 196 L40 70 L8 70 Z", "#ffd23a",
                stroke="#c47f00", stroke_width=6, stroke_linejoin="round")])
    write("ui/hints/guide_hand.svg", 128, 128, icons_finger())


def icons_finger():
    return [path("M52 20 Q52 10 62 10 Q72 10 72 20 L72 58 Q80 50 88 56 Q94 50 100 58 "
                 "Q108 56 110 66 L110 92 Q110 118 84 120 L68 120 Q52 120 44 104 "
                 "L26 76 Q22 66 32 64 Q40 62 52 78 Z", "#ffe0c2", stroke="#8a5a3c",
                 stroke_width=5, stroke_linejoin="round")]


def make():
    city_panels()
    buttons()
    panels()
    icons()
    progress()
    garage()
    hints()
