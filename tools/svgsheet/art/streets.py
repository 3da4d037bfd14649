"""crossings/: the railway track beyond its road piece, the mouths of the underpasses where a
cross street passes under the road, and the garage a cross street ends in where it cannot run on
out of view (the other street pictures are drawn by hand)."""
from svg import line, linear, path, rect, write

BALLAST = "#8c857b"  # the road pieces' track bed, sleepers and rails (tools/roads/roaddraw.py)
SLEEPER = "#6e543f"
RAIL = "#c3c8cc"
RAIL_SHADE = "#7d8388"


def track():
    """1.24 x 4.2 units of track running up, ten sleepers: tiles end to end along a railway."""
    el = [rect(0, 0, 124, 420, BALLAST)]
    for i in range(10):
        el.append(rect(7, 14 + i * 42, 110, 14, SLEEPER))
    for x in (26, 98):
        el += [rect(x - 3.5 + 2, 0, 9, 420, RAIL_SHADE), rect(x - 3.5, 0, 7, 420, RAIL)]
    write("crossings/sleepers.svg", 124, 420, el)


def portal():
    """2.5 x 0.9 units: the mouth of an underpass seen from above, the street running in at the
    bottom; the top edge lies along the pavement of the road overhead. Retaining walls either
    side, the opening darkening into the tunnel."""
    defs = [linear("dark", [(0, "#000000", 0.0), (0.5, "#000000", 0.5), (1, "#000000", 0.88)]),
            linear("wall", [(0, "#c2bbad"), (1, "#8d8679")], x1=0, y1=0, x2=1, y2=0)]
    el = [rect(40, 0, 170, 90, "url(#dark)"),
          # The wing walls, lit from the left, and their shadows on the street.
          rect(40, 22, 14, 68, "#000000", fill_opacity=0.25),
          rect(10, 20, 30, 70, "url(#wall)", rx=3),
          rect(210, 20, 30, 70, "url(#wall)", rx=3),
          rect(15, 24, 7, 62, "#ddd7cb", rx=2), rect(228, 24, 7, 62, "#a39c8f", rx=2),
          # The lintel under the road's pavement, and its shadow.
          rect(0, 0, 250, 22, "#9a9385"), rect(0, 0, 250, 7, "#c9c2b4"),
          rect(40, 22, 170, 6, "#000000", fill_opacity=0.4)]
    for x in range(14, 240, 28):
        el.append(line(x, 9, x, 20, "#857e71", 2))
    write("crossings/portal.svg", 250, 90, el, defs)


def garage():
    """2.6 x 2.4 units: a parking garage seen from above, its entrance at the bottom edge where
    the street runs in, so that the street's traffic drives in and out under its roof. The
    picture's up points into the building."""
    defs = [linear("ramp", [(0, "#000000", 0.92), (0.6, "#000000", 0.6), (1, "#000000", 0.25)]),
            linear("roof", [(0, "#6f7783"), (1, "#5a616c")])]
    el = [rect(4, 4, 252, 236, "#000000", rx=10, fill_opacity=0.22),  # its shadow
          rect(0, 0, 252, 232, "#4b515b", rx=10),                      # the parapet
          rect(10, 10, 232, 212, "url(#roof)", rx=6)]
    # Parking bays on the top deck.
    for x in range(30, 230, 40):
        el.append(rect(x, 22, 4, 56, "#e9e6dc", fill_opacity=0.8))
        el.append(rect(x, 140, 4, 56, "#e9e6dc", fill_opacity=0.8))
    el += [rect(30, 104, 194, 4, "#e9e6dc", fill_opacity=0.5),
           # The blue P sign on the roof.
           rect(176, 84, 52, 52, "#2f6fd0", rx=8), rect(180, 88, 44, 44, "#3b82e8", rx=6),
           path("M193 124 V96 H205 A8 8 0 0 1 205 112 H199 V124 Z", "#ffffff"),
           # The entrance: a dark ramp going down into the building, under a striped lintel.
           rect(56, 168, 140, 64, "url(#ramp)"),
           rect(48, 160, 8, 72, "#3b4048"), rect(196, 160, 8, 72, "#3b4048")]
    for i in range(8):
        el.append(rect(48 + i * 19.5, 156, 10, 10, "#f2c230" if i % 2 == 0 else "#2b2b2b"))
    write("crossings/garage.svg", 260, 240, el, defs)


def make():
    track()
    portal()
    garage()
