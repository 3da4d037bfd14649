"""Road piece geometry: the one description that roads.json, the road pictures and the level maps
are made from.

A piece is a centreline of straight runs and circular arcs, starting at its entry joint with its
entry heading. Everything written out is an offset from the piece's origin along the world axes
(+y up), in world units.
"""

import math
import os
import re


def _game_lengths():
    """The lengths the game lays roads by, read from the one place they are written."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "level",
                        "RoadLengths.h")
    with open(path) as f:
        found = re.findall(r"constexpr float (k\w+) = ([0-9.]+)f;", f.read())
    return {name: float(value) for name, value in found}


_LENGTHS = _game_lengths()

HEADINGS = {"U": (0.0, 1.0), "R": (1.0, 0.0), "D": (0.0, -1.0), "L": (-1.0, 0.0)}
WORDS = {"U": "Up", "R": "Right", "D": "Down", "L": "Left"}

# Sizes every piece shares.
STRAIGHT = _LENGTHS["kPiece"]  # the two initial roads stand this far apart
TRANSITION = 2.08
TURN_RADIUS = _LENGTHS["kTurnRadius"]  # quarter turns; tighter ones make long levels touch themselves
HAIRPIN_SPAN = 6.0       # centre to centre of a hairpin's two legs
ASPHALT = 1.04           # half width, kerb face to kerb face
KERB = 0.10
SURFACE = ASPHALT + KERB  # half width of what cars may not share with another road
PAVEMENT = 0.50
OUTER = SURFACE + PAVEMENT
FIRST_PIECE_GAP = _LENGTHS["kInitialGapY"]  # the builder moves the first level piece up by this much
RAIL_REACH = 6.5         # the track runs this far each side of the road's centreline

# Which side of the first leg a hairpin's second leg lies on.
HAIRPIN_SIDE = {}
for _c in (12, 13, 34, 37):
    HAIRPIN_SIDE[_c] = "U"
for _c in (22, 23, 35, 36):
    HAIRPIN_SIDE[_c] = "D"
for _c in (17, 25, 33, 38):
    HAIRPIN_SIDE[_c] = "R"
for _c in (20, 24, 26, 39):
    HAIRPIN_SIDE[_c] = "L"

# code: (family, enter, leave, name suffix for duplicates)
PIECES = {
    0: ("straight", "U", "U", ""), 1: ("straight", "D", "D", ""),
    2: ("straight", "R", "R", ""), 3: ("straight", "L", "L", ""),
    4: ("blendy", "U", "R", ""), 5: ("blendy", "R", "U", ""),
    6: ("blendy", "L", "U", ""), 7: ("blendy", "U", "L", ""),
    8: ("transition", "U", "U", ""), 9: ("transition", "D", "D", ""),
    10: ("transition", "R", "R", ""), 11: ("transition", "L", "L", ""),
    12: ("hairpin", "L", "R", ""), 13: ("hairpin", "R", "L", ""),
    14: ("unusual", "U", "R", ""), 15: ("unusual", "U", "L", ""),
    16: ("blendy", "R", "D", ""), 17: ("hairpin", "D", "U", ""),
    18: ("unusual", "D", "L", ""), 19: ("blendy", "D", "L", ""),
    20: ("hairpin", "U", "D", ""), 21: ("blendy", "D", "R", ""),
    22: ("hairpin", "L", "R", ""), 23: ("hairpin", "R", "L", ""),
    24: ("hairpin", "D", "U", ""), 25: ("hairpin", "U", "D", ""),
    26: ("hairpin", "U", "D", "2"), 27: ("blendy", "L", "D", ""),
    28: ("unusual", "R", "D", ""), 29: ("unusual", "R", "U", ""),
    30: ("unusual", "L", "D", ""), 31: ("unusual", "D", "R", ""),
    32: ("unusual", "L", "U", ""), 33: ("hairpin", "U", "D", "2"),
    34: ("hairpin", "L", "R", "2"), 35: ("hairpin", "L", "R", "2"),
    36: ("hairpin", "R", "L", "2"), 37: ("hairpin", "R", "L", "2"),
    38: ("hairpin", "D", "U", "2"), 39: ("hairpin", "D", "U", "2"),
    40: ("unusual", "U", "R", "2"), 41: ("unusual", "U", "L", "2"),
    42: ("blendy", "U", "L", "2"), 43: ("blendy", "U", "R", "2"),
    44: ("blendy", "L", "U", "2"), 45: ("blendy", "L", "D", "2"),
    46: ("rail", "R", "R", ""), 47: ("rail", "L", "L", ""), 48: ("rail", "U", "U", ""),
}

FAMILY_NAMES = {
    "straight": "StraightRoad", "transition": "TransitionRoad", "blendy": "BlendyRoad",
    "unusual": "UnusualBlendRoad", "hairpin": "FullBlendyRoad", "rail": "RailRoad",
}

# Samples per Bezier curve: legs stay above 0.4, the most the car covers in one physics step.
SEGMENTS = {"straight": 10, "transition": 4, "blendy": 10, "unusual": 10, "hairpin": 10,
            "rail": 10}


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def rot(v, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def left_of(d):
    return (-d[1], d[0])


class Piece:
    def __init__(self, code):
        family, enter, leave, suffix = PIECES[code]
        self.code = code
        self.family = family
        self.enter = enter
        self.leave = leave
        side = HAIRPIN_SIDE.get(code)
        self.side = side
        name = FAMILY_NAMES[family] + WORDS[enter]
        if enter != leave:
            name += WORDS[leave]
        if family == "hairpin":
            name += {"U": "Above", "D": "Below", "R": "Right", "L": "Left"}[side]
        self.name = name + suffix
        self.segments = self._segments()
        self._lay()

    # The centreline as ('line', length) and ('arc', radius, signed turn in degrees).
    def _segments(self):
        f = self.family
        if f in ("straight", "rail"):
            return [("line", STRAIGHT)]
        if f == "transition":
            return [("line", TRANSITION)]
        h = HEADINGS[self.enter]
        if f == "hairpin":
            turn = 90.0 if cross(h, HEADINGS[self.side]) > 0 else -90.0
            r = HAIRPIN_SPAN / 2
            return [("arc", r, turn), ("arc", r, turn)]
        turn = 90.0 if cross(h, HEADINGS[self.leave]) > 0 else -90.0
        return [("arc", TURN_RADIUS, turn)]

    # Walks the centreline from the entry joint at (0, 0): nodes, dense points, length.
    def _lay(self):
        p = (0.0, 0.0)
        d = HEADINGS[self.enter]
        nodes = [{"position": p, "dir": d}]
        dense = [(p, d, 0.0)]
        s = 0.0
        curves = []
        for seg in self.segments:
            if seg[0] == "line":
                length = seg[1]
                q = add(p, mul(d, length))
                curves.append((p, add(p, mul(d, length / 3)), sub(q, mul(d, length / 3)), q))
                n = max(2, int(math.ceil(length / 0.1)))
                for i in range(1, n + 1):
                    dense.append((add(p, mul(d, length * i / n)), d, s + length * i / n))
                p = q
                s += length
            else:
                _, r, turn = seg
                normal = left_of(d) if turn > 0 else mul(left_of(d), -1)
                centre = add(p, mul(normal, r))
                v0 = sub(p, centre)
                q = add(centre, rot(v0, turn))
                e = rot(d, turn)
                k = 4.0 / 3.0 * math.tan(math.radians(abs(turn)) / 4) * r
                curves.append((p, add(p, mul(d, k)), sub(q, mul(e, k)), q))
                length = math.radians(abs(turn)) * r
                n = max(8, int(math.ceil(abs(turn) / 2)))
                for i in range(1, n + 1):
                    a = turn * i / n
                    dense.append((add(centre, rot(v0, a)), rot(d, a), s + length * i / n))
                p = q
                d = e
                s += length
            nodes.append({"position": p, "dir": d})
        self.length = s
        self.exit = p
        self.exit_dir = d
        self.curves = curves
        self.dense_entry = dense
        # The origin: the middle of the centreline for runs and turns; for a hairpin the point
        # midway between its legs, where a cross street would meet both.
        if self.family == "hairpin":
            origin = mul(add((0.0, 0.0), self.exit), 0.5)
        else:
            origin = self.point_at(self.length / 2)[0]
        self.origin_entry = origin

    def point_at(self, s):
        pts = self.dense_entry
        for i in range(1, len(pts)):
            if pts[i][2] >= s - 1e-9:
                a, b = pts[i - 1], pts[i]
                t = 0.0 if b[2] == a[2] else (s - a[2]) / (b[2] - a[2])
                return (add(a[0], mul(sub(b[0], a[0]), t)), b[1])
        return pts[-1][0], pts[-1][1]

    # Offsets from the origin.
    def local(self, p):
        return sub(p, self.origin_entry)

    @property
    def place_gap(self):
        return self.origin_entry

    @property
    def next_place_gap(self):
        return sub(self.exit, self.origin_entry)

    def centreline(self):
        """Dense points (position, direction, distance) relative to the origin."""
        return [(self.local(p), d, s) for p, d, s in self.dense_entry]

    def bezier_nodes(self):
        """FollowPath nodes: position, incoming and outgoing handles (absolute offsets)."""
        out = []
        n = len(self.curves)
        for i in range(n + 1):
            if i < n:
                pos = self.curves[i][0]
                after = self.curves[i][1]
            else:
                pos = self.curves[-1][3]
                after = add(pos, sub(pos, self.curves[-1][2]))
            if i > 0:
                before = self.curves[i - 1][2]
            else:
                before = sub(pos, sub(self.curves[0][1], pos))
            out.append({"position": self.local(pos), "in": self.local(before),
                        "out": self.local(after)})
        return out

    def strip(self, half, extend=0.0, step=None):
        """Left and right edges at `half` from the centreline, optionally run on past both
        joints by `extend`."""
        pts = self.centreline()
        if step is not None:
            pts = pts[::step] + ([pts[-1]] if (len(pts) - 1) % step else [])
        left, right = [], []
        for i, (p, d, _) in enumerate(pts):
            if extend and i == 0:
                p = sub(p, mul(d, extend))
            if extend and i == len(pts) - 1:
                p = add(p, mul(d, extend))
            n = left_of(d)
            left.append(add(p, mul(n, half)))
            right.append(add(p, mul(n, -half)))
        return left, right

    def surface_quads(self):
        """Convex pieces covering asphalt and kerbs, for the overlap check."""
        step = 1 if self.family in ("straight", "transition", "rail") else 3
        left, right = self.strip(SURFACE, step=step)
        if self.family in ("straight", "transition", "rail"):
            return [[left[0], right[0], right[-1], left[-1]]]
        quads = []
        for i in range(len(left) - 1):
            quads.append([left[i], right[i], right[i + 1], left[i + 1]])
        return quads

    def outline_bounds(self, half=OUTER, extend=0.0):
        left, right = self.strip(half, extend)
        xs = [p[0] for p in left + right]
        ys = [p[1] for p in left + right]
        if self.family == "rail":
            a, b = self.rail_ends()
            xs += [a[0], b[0]]
            ys += [a[1], b[1]]
            w = 0.8
            if self.enter in "LR":
                xs += [-w, w]
            else:
                ys += [-w, w]
        return min(xs), min(ys), max(xs), max(ys)

    def rail_ends(self):
        """The track's two ends, across the road through the origin."""
        across = left_of(HEADINGS[self.enter])
        return mul(across, -RAIL_REACH), mul(across, RAIL_REACH)

    def is_turn(self):
        return self.family in ("blendy", "unusual", "hairpin")


def all_pieces():
    return [Piece(c) for c in sorted(PIECES)]
