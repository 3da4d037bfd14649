"""Drawing of road pieces as flat SVG shapes, shared by the road pictures and the level maps.

Only plain filled paths are written (no strokes, dashes, gradients or text) so the pictures
rasterise the same everywhere, the game's own SVG reader included.
"""

import math

from roadgeom import (ASPHALT, OUTER, SURFACE, add, left_of, mul, sub)

ASPHALT_COLOUR = "#474a50"
KERB_COLOUR = "#dcd8cf"
PAVEMENT_COLOUR = "#b7ae9e"
PAVEMENT_EDGE = "#978e7f"
PAVEMENT_JOINT = "#a79f90"
MARKING = "#f3f0e6"
BALLAST = "#8c857b"
SLEEPER = "#6e543f"
RAIL = "#c3c8cc"
RAIL_SHADE = "#7d8388"
PANEL = "#5a5d63"
ZEBRA = "#f3f0e6"
PARAPET = "#e3dfd6"
SHADOW = "#000000"

SEAM = 0.02          # every layer runs this far past the joints so neighbours leave no hairline
DASH_PERIOD = 1.04   # centre-line dash plus gap, stretched to a whole number per piece
DASH_WIDTH = 0.08
EDGE_LINE = 0.90     # distance of the thin side lines from the centreline
EDGE_WIDTH = 0.04
JOINT_STEP = 0.52    # pavement slab joints
GAUGE = 0.36         # half the distance between the rails


class Canvas:
    """Collects shapes in world units and writes them as SVG user units (100 per unit, y down)."""

    def __init__(self, xmin, ymin, xmax, ymax, scale=100.0):
        self.xmin, self.ymin, self.xmax, self.ymax = xmin, ymin, xmax, ymax
        self.scale = scale
        self.items = []

    def _pt(self, p):
        return "%.1f %.1f" % ((p[0] - self.xmin) * self.scale, (self.ymax - p[1]) * self.scale)

    def polygon(self, pts, colour, opacity=None):
        if len(pts) < 3:
            return
        d = "M" + " L".join(self._pt(p) for p in pts) + " Z"
        extra = ' fill-opacity="%.2f"' % opacity if opacity is not None else ""
        self.items.append('<path d="%s" fill="%s"%s/>' % (d, colour, extra))

    def rect(self, centre, along, across, half_along, half_across, colour, opacity=None):
        a = mul(along, half_along)
        b = mul(across, half_across)
        c = centre
        self.polygon([add(add(c, a), b), add(sub(c, a), b), sub(sub(c, a), b),
                      sub(add(c, a), b)], colour, opacity)

    def circle(self, c, r, colour):
        self.polygon([add(c, (r * math.cos(a * math.pi / 12), r * math.sin(a * math.pi / 12)))
                      for a in range(24)], colour)

    def svg(self, background=None):
        w = (self.xmax - self.xmin) * self.scale
        h = (self.ymax - self.ymin) * self.scale
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%.0f" height="%.0f" '
                'viewBox="0 0 %.0f %.0f">\n' % (w, h, w, h))
        body = []
        if background:
            body.append('<path d="M0 0 L%.0f 0 L%.0f %.0f L0 %.0f Z" fill="%s"/>'
                        % (w, w, h, h, background))
        return head + "\n".join(body + self.items) + "\n</svg>\n"


def band(piece, at, inner, outer, offset, extend=0.0):
    """The strip between `inner` and `outer` on one side (+1 left, -1 right) of the centreline."""
    pts = piece.centreline()
    a, b = [], []
    for i, (p, d, _) in enumerate(pts):
        if extend and i == 0:
            p = sub(p, mul(d, extend))
        if extend and i == len(pts) - 1:
            p = add(p, mul(d, extend))
        n = mul(left_of(d), at)
        a.append(add(add(p, offset), mul(n, inner)))
        b.append(add(add(p, offset), mul(n, outer)))
    return a + b[::-1]


def full_strip(piece, half, offset, extend):
    left, right = piece.strip(half, extend)
    return [add(p, offset) for p in left] + [add(p, offset) for p in right[::-1]]


def span(piece, s0, s1, lateral0, lateral1, offset):
    """A patch of road between distances s0..s1 and lateral offsets lateral0..lateral1."""
    n = max(2, int(math.ceil((s1 - s0) / 0.1)))
    a, b = [], []
    for i in range(n + 1):
        p, d = piece.point_at(s0 + (s1 - s0) * i / n)
        p = add(piece.local(p), offset)
        nrm = left_of(d)
        a.append(add(p, mul(nrm, lateral0)))
        b.append(add(p, mul(nrm, lateral1)))
    return a + b[::-1]


def draw_rail_bed(canvas, piece, offset):
    a, b = piece.rail_ends()
    a, b = add(a, offset), add(b, offset)
    along = sub(b, a)
    length = math.hypot(along[0], along[1])
    along = mul(along, 1 / length)
    across = left_of(along)
    centre = mul(add(a, b), 0.5)
    canvas.rect(centre, along, across, length / 2, 0.62, BALLAST)
    n = int(length / 0.42)
    for i in range(n + 1):
        c = add(a, mul(along, (i + 0.5) * length / (n + 1)))
        canvas.rect(c, along, across, 0.07, 0.55, SLEEPER)


def draw_rails(canvas, piece, offset):
    a, b = piece.rail_ends()
    a, b = add(a, offset), add(b, offset)
    along = sub(b, a)
    length = math.hypot(along[0], along[1])
    along = mul(along, 1 / length)
    across = left_of(along)
    centre = mul(add(a, b), 0.5)
    # The crossing panel between and beside the rails where they cross the road.
    road_dir = left_of(across)
    canvas.rect(centre, along, across, OUTER, 0.55, PANEL)
    for side in (-1, 1):
        c = add(centre, mul(across, side * GAUGE))
        canvas.rect(add(c, mul(across, 0.02)), along, across, length / 2, 0.045, RAIL_SHADE)
        canvas.rect(c, along, across, length / 2, 0.035, RAIL)
    # Give-way bars across the road on both sides of the track.
    for side in (-1, 1):
        c = add(centre, mul(across, side * 0.95))
        canvas.rect(c, road_dir, across, ASPHALT - 0.08, 0.05, MARKING)


def draw_piece(canvas, piece, offset=(0.0, 0.0)):
    if piece.family == "rail":
        draw_rail_bed(canvas, piece, offset)
    # Layers sit side by side rather than on top of each other, so that where a piece starts
    # over its neighbour's seam no lower colour shows through the blended edge pixels.
    for side in (-1, 1):
        canvas.polygon(band(piece, side, SURFACE - 0.01, OUTER - 0.04, offset, SEAM),
                       PAVEMENT_COLOUR)
        canvas.polygon(band(piece, side, OUTER - 0.05, OUTER, offset, SEAM), PAVEMENT_EDGE)
    # Slab joints across the pavement.
    n = max(1, int(round(piece.length / JOINT_STEP)))
    for i in range(1, n):
        s = piece.length * i / n
        for side in (-1, 1):
            canvas.polygon(span(piece, s - 0.012, s + 0.012, side * SURFACE, side * (OUTER - 0.05),
                                offset), PAVEMENT_JOINT)
    for side in (-1, 1):
        canvas.polygon(band(piece, side, ASPHALT - 0.01, SURFACE, offset, SEAM), KERB_COLOUR)
    canvas.polygon(full_strip(piece, ASPHALT, offset, SEAM), ASPHALT_COLOUR)
    for side in (-1, 1):
        canvas.polygon(band(piece, side, EDGE_LINE - EDGE_WIDTH / 2, EDGE_LINE + EDGE_WIDTH / 2,
                            offset, SEAM), MARKING)
    # Centre dashes: a half gap at each end so the pattern runs on across joints.
    periods = max(1, int(round(piece.length / DASH_PERIOD)))
    period = piece.length / periods
    for i in range(periods):
        s0 = i * period + period / 4
        s1 = s0 + period / 2
        if piece.family == "rail" and abs((s0 + s1) / 2 - piece.length / 2) < 1.2:
            continue
        canvas.polygon(span(piece, s0, s1, -DASH_WIDTH / 2, DASH_WIDTH / 2, offset), MARKING)
    if piece.family == "rail":
        draw_rails(canvas, piece, offset)


def draw_zebra(canvas, centre, along, across, depth=0.9, half_width=ASPHALT - 0.1):
    """Stripes across a road running along `along`; `depth` is the crossing's extent."""
    stripes = 7
    w = 2 * half_width / (2 * stripes - 1)
    for i in range(stripes):
        c = add(centre, mul(across, -half_width + w / 2 + 2 * i * w))
        canvas.rect(c, along, across, depth / 2, w / 2, ZEBRA)


def draw_stop_line(canvas, centre, along, across):
    canvas.rect(centre, along, across, 0.08, ASPHALT - 0.06, MARKING)


def draw_bridge(canvas, centre, along, across, half_length):
    """A deck over another road: the shadow it throws, the deck (no centre dashes, expansion
    joints at its ends) and its parapets, for a road running along `along`."""
    lean = add(mul(across, 0.3), mul(along, -0.15))
    canvas.rect(add(centre, lean), along, across, half_length, OUTER + 0.16, SHADOW, 0.35)
    canvas.rect(centre, along, across, half_length, OUTER, PAVEMENT_COLOUR)
    canvas.rect(centre, along, across, half_length, SURFACE, KERB_COLOUR)
    canvas.rect(centre, along, across, half_length, ASPHALT, ASPHALT_COLOUR)
    for side in (-1, 1):
        canvas.rect(add(centre, mul(across, side * EDGE_LINE)), along, across, half_length,
                    EDGE_WIDTH / 2, MARKING)
        canvas.rect(add(centre, mul(along, side * (half_length - 0.06))), along, across, 0.03,
                    OUTER, PAVEMENT_EDGE)
        c = add(centre, mul(across, side * (OUTER + 0.06)))
        canvas.rect(c, along, across, half_length, 0.09, PARAPET)
        canvas.rect(add(c, mul(across, side * 0.07)), along, across, half_length, 0.02,
                    PAVEMENT_EDGE)
