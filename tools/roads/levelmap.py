#!/usr/bin/env python3
"""Draws the whole laid road of a level as one SVG picture, to look at the road art and the
layout together.

    python3 tools/roads/levelmap.py LEVEL OUT.svg [--ending 0|2|3] [--scale PX_PER_UNIT]

Pieces are laid the way the road builder lays them: the two initial roads, transition pieces in
front of turns that need them, each piece placed at the previous position + previous
nextPlaceGap + its own placeGap, and the chosen road ending (0: three straights up, 2: a right
turn and three straights, 3: a left turn and three straights). Where the road passes over itself
the later piece is drawn as a bridge.
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import roaddraw  # noqa: E402
from roadgeom import HEADINGS, OUTER, Piece, add, left_of, mul, sub  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
TRANSITIONS = {4: 8, 7: 8, 5: 10, 16: 10, 6: 11, 27: 11, 19: 9, 21: 9}
ENDINGS = {0: [0, 0, 0], 2: [4, 2, 2, 2], 3: [7, 3, 3, 3]}
INITIAL_GAP = 6.5


def load(name):
    with open(os.path.join(ROOT, "assets", "content", name)) as f:
        return json.load(f)


def lay(level, ending):
    """[(code, position, role)] with role 'initial', 'level', 'transition' or 'ending'."""
    roads = {t["code"]: t for t in load("roads.json")["roads"]}
    layout = next(e for e in load("layouts.json")["levels"] if e["level"] == level)
    out = [(0, (0.0, 0.0), "initial"), (0, (0.0, -8.32), "initial")]
    prev_pos, prev_code = None, None

    def chain(code, role):
        nonlocal prev_pos, prev_code
        t, p = roads[code], roads[prev_code]
        pos = add(add(prev_pos, tuple(p["nextPlaceGap"])), tuple(t["placeGap"]))
        out.append((code, pos, role))
        prev_pos, prev_code = pos, code

    codes = layout["roads"]
    for u, g in enumerate(codes):
        before = codes[u - 1] if u > 0 else 0
        if u > 0 and g in TRANSITIONS and before not in TRANSITIONS:
            chain(TRANSITIONS[g], "transition")
        if u == 0:
            if g in TRANSITIONS:
                # Never in the table: the turn's lead-in joins the first initial road.
                prev_pos, prev_code = (0.0, 0.0), 0
                chain(TRANSITIONS[g], "transition")
                chain(g, "level")
            else:
                pos = add(tuple(roads[g]["position"]), (0.0, INITIAL_GAP))
                out.append((g, pos, "level"))
                prev_pos, prev_code = pos, g
        else:
            chain(g, "level")
    for g in ENDINGS[ending]:
        chain(g, "ending")
    return out, layout


def quads(t, pos):
    return [[add(tuple(p), pos) for p in q] for q in t["surface"]]


def overlap(a, b):
    """Separating axis test of two convex polygons; true when they share more than an edge."""
    for poly in (a, b):
        for i in range(len(poly)):
            p, q = poly[i], poly[(i + 1) % len(poly)]
            axis = left_of(sub(q, p))
            pa = [axis[0] * v[0] + axis[1] * v[1] for v in a]
            pb = [axis[0] * v[0] + axis[1] * v[1] for v in b]
            n = math.hypot(axis[0], axis[1])
            if min(pa) >= max(pb) - 1e-4 * n or min(pb) >= max(pa) - 1e-4 * n:
                return False
    return True


def crossings(laid, roads):
    """Pairs of pieces, not neighbours, whose surfaces overlap."""
    surfaces = [quads(roads[c], p) for c, p, _ in laid]
    pairs = []
    for i in range(len(laid)):
        for k in range(i + 2, len(laid)):
            if any(overlap(a, b) for a in surfaces[i] for b in surfaces[k]):
                pairs.append((i, k))
    return pairs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("out")
    ap.add_argument("--ending", type=int, default=0, choices=(0, 2, 3))
    ap.add_argument("--scale", type=float, default=20.0)
    ap.add_argument("--pieces", type=int, nargs=2, metavar=("FIRST", "LAST"),
                    help="frame only the laid pieces FIRST..LAST (counting the initial roads)")
    args = ap.parse_args()

    roads = {t["code"]: t for t in load("roads.json")["roads"]}
    laid, layout = lay(args.level, args.ending)
    pieces = {c: Piece(c) for c in roads}
    xs, ys = [], []
    framed = laid[args.pieces[0]:args.pieces[1] + 1] if args.pieces else laid
    for c, p, _ in framed:
        x0, y0, x1, y1 = pieces[c].outline_bounds(OUTER, roaddraw.SEAM)
        xs += [p[0] + x0, p[0] + x1]
        ys += [p[1] + y0, p[1] + y1]
    m = 3.0
    canvas = roaddraw.Canvas(min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m, args.scale)
    for c, p, _ in laid:
        roaddraw.draw_piece(canvas, pieces[c], p)
    pairs = crossings(laid, roads)
    for i, k in pairs:
        # The later piece passes over the earlier one: its deck goes on top.
        c, p, _ = laid[k]
        lower = laid[i]
        d = HEADINGS[roads[c]["enter"]]
        centre = (lower[1][0], p[1]) if abs(d[0]) > 0.5 else (p[0], lower[1][1])
        roaddraw.draw_bridge(canvas, centre, d, left_of(d), 2.3)
    # Fixed label points and the positions of level pieces, for reading the picture.
    codes = layout["roads"]
    xs_ = layout["crossings"]
    level_pieces = [(c, p) for c, p, r in laid if r == "level"]
    for u, (c, p) in enumerate(level_pieces):
        if xs_[u] not in (0, 75, 76):
            canvas.circle(p, 0.18, "#e0443e" if xs_[u] not in (3, 4) else "#2f9e44")
        for q in roads[c]["labels"]["fixedPoints"]:
            canvas.circle(add(p, tuple(q)), 0.14, "#1c7ed6")
    del codes
    with open(args.out, "w") as f:
        f.write(canvas.svg(background="#7fa86a"))
    print("level %d ending %d: %d pieces, crossings %s" % (args.level, args.ending, len(laid),
                                                         pairs))


if __name__ == "__main__":
    main()
