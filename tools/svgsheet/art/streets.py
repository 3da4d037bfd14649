"""crossings/: the railway track beyond its road piece and the mouths of the underpasses where a
cross street dives under the road (the other street pictures are drawn by hand)."""
from svg import line, linear, rect, write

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
    """2.5 x 1.7 units: the mouth of an underpass seen from above, the street running in at the
    bottom; the top edge lies along the kerb of the road overhead. Retaining walls either side,
    the opening darkening into the tunnel."""
    defs = [linear("dark", [(0, "#000000", 0.0), (0.55, "#000000", 0.55), (1, "#000000", 0.9)]),
            linear("wall", [(0, "#b9b2a4"), (1, "#8d8679")], x1=0, y1=0, x2=1, y2=0)]
    el = [rect(38, 0, 174, 170, "url(#dark)"),
          # The wing walls, lit from the left.
          rect(10, 30, 30, 140, "url(#wall)", rx=4),
          rect(210, 30, 30, 140, "url(#wall)", rx=4),
          rect(16, 36, 8, 128, "#d8d2c6", rx=3), rect(226, 36, 8, 128, "#a39c8f", rx=3),
          # The portal's lintel under the road's kerb.
          rect(0, 0, 250, 34, "#9a9385"), rect(0, 0, 250, 10, "#c9c2b4"),
          rect(0, 30, 250, 5, "#000000", fill_opacity=0.35)]
    for x in range(14, 240, 28):
        el.append(line(x, 12, x, 30, "#857e71", 2))
    write("crossings/portal.svg", 250, 170, el, defs)


def tunnel_shade():
    """A soft dark band: the shadow of a road deck over the street beneath it."""
    defs = [linear("shade", [(0, "#000000", 0.0), (0.22, "#000000", 0.45), (0.78, "#000000", 0.45),
                             (1, "#000000", 0.0)], x1=0, y1=0, x2=0, y2=1)]
    write("crossings/tunnel_shade.svg", 100, 100, [rect(0, 0, 100, 100, "url(#shade)")], defs)


def make():
    track()
    portal()
    tunnel_shade()
