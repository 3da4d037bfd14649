#!/usr/bin/env python3
"""Writes assets/content/roads.json (the 49 road templates) and the road pictures under
assets/sprites/roads/ from the geometry in roadgeom.py.

    python3 tools/roads/make_roads.py [REPO_ROOT]
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import roaddraw  # noqa: E402
from roadgeom import (ASPHALT, FIRST_PIECE_GAP, HEADINGS, OUTER, RAIL_REACH, SEGMENTS, STRAIGHT,  # noqa: E402
                      SURFACE, add, all_pieces, left_of, mul, sub)

LABEL_BESIDE = 1.9        # label posts stand this far from the centreline
LABEL_ABOVE = 2.4         # a label above a road in x keeps its name (0.7 below it) off the road
LABEL_PAST_CROSSING = 1.6  # with something on the piece, labels move past the cross street
BRIDGE_HALF_LENGTH = 2.3  # a deck spans the road below it, pavements and all, with room over
CROSSING_AT = -2.5        # pedestrian crossing and traffic light, along the road from the origin

HEADING_ANGLE = {"U": 0.0, "L": 90.0, "D": 180.0, "R": -90.0}


def r4(v):
    return round(v + 0.0, 4)


def vec(p):
    return [r4(p[0]), r4(p[1])]


def shape_key(piece):
    """Pieces that look the same share a picture."""
    f = piece.family
    if f in ("straight", "transition", "rail"):
        return "%s_%s" % (f, "vertical" if piece.enter in "UD" else "horizontal")
    pts = [p for p, _, _ in piece.centreline()]
    # Quarter turns: which corner of their box the curve hugs. Hairpins: where the bend is.
    if f == "hairpin":
        apex = max(pts, key=lambda p: p[0] * HEADINGS[piece.enter][0] +
                   p[1] * HEADINGS[piece.enter][1])
        word = {(1, 0): "right", (-1, 0): "left", (0, 1): "up", (0, -1): "down"}
        d = (round(apex[0] / 3), round(apex[1] / 3))
        return "hairpin_bend_" + word[d]
    a, b = pts[0], pts[-1]
    # The corner point the arc turns around the outside of.
    corner = (a[0], b[1]) if piece.enter in "UD" else (b[0], a[1])
    mid = pts[len(pts) // 2]
    out = sub(corner, mid)
    return "turn_%s%s" % ("n" if out[1] > 0 else "s", "e" if out[0] > 0 else "w")


def labels(piece):
    h = HEADINGS[piece.enter]
    if piece.enter in "UD":
        left, right = (-LABEL_BESIDE, 0.0), (LABEL_BESIDE, 0.0)
    else:
        left, right = (0.0, LABEL_ABOVE), (0.0, -LABEL_BESIDE)
    past = mul(h, LABEL_PAST_CROSSING)
    out = {"left": vec(left), "right": vec(right), "leftCrossing": vec(add(left, past)),
           "rightCrossing": vec(add(right, past))}
    fixed = []
    if piece.family in ("blendy", "unusual"):
        mid, d = piece.point_at(piece.length / 2)
        mid = piece.local(mid)
        turn = piece.segments[0][2]
        outward = mul(left_of(d), -1 if turn > 0 else 1)
        p = add(mid, mul(outward, LABEL_BESIDE))
        fixed.append((p, 1 if outward[0] < -1e-6 else 0))
    elif piece.family == "hairpin":
        h = HEADINGS[piece.enter]
        if piece.enter in "LR":
            # Between the legs, the name reaching back towards the open end.
            mouth = mul(h, -1)
            p = add(mul(mouth, 0.6), (0.0, 0.35))
            fixed.append((p, 1 if mouth[0] < 0 else 0))
        else:
            # Beyond the bend, where nothing runs.
            p = mul(h, 3.0 + LABEL_BESIDE + 0.4)
            fixed.append((p, 0))
    if fixed:
        # Pieces with fixed points never place labels beside the road; keep the side points off
        # it all the same.
        p = fixed[0][0]
        out.update({"left": vec(p), "right": vec(p), "leftCrossing": vec(p),
                    "rightCrossing": vec(p)})
    out["fixed"] = bool(fixed)
    out["fixedPoints"] = [vec(p) for p, _ in fixed]
    out["fixedPointTypes"] = [t for _, t in fixed]
    return out


def along_frame(piece):
    h = HEADINGS[piece.enter]
    return h, left_of(h)


def children(piece):
    out = {}
    if piece.family == "straight":
        h, across = along_frame(piece)
        at = mul(h, CROSSING_AT)
        rot = HEADING_ANGLE[piece.enter]
        out["pedestrian"] = {"position": vec(at), "rotation": rot,
                             "from": vec(add(at, mul(across, OUTER - 0.1))),
                             "to": vec(add(at, mul(across, -(OUTER - 0.1))))}
        # The light stands on the driver's right, at the line it guards.
        right = mul(across, -1)
        out["streetlight"] = {"position": vec(at), "rotation": rot,
                              "pole": vec(add(add(at, mul(right, SURFACE + 0.25)),
                                              mul(h, -0.25)))}
    if piece.family == "rail":
        h, across = along_frame(piece)
        out["rail"] = {"position": [0.0, 0.0],
                       "rotation": HEADING_ANGLE[piece.enter],
                       "reach": RAIL_REACH}
    return out


def sprite(piece, root_rotation):
    """The picture as the piece's own object draws it: in its rotated frame, so runs in x use
    the picture of a run in y turned with the object."""
    if root_rotation:
        upright = next(p for p in all_pieces() if p.family == piece.family and p.enter == "U")
        x0, y0, x1, y1 = upright.outline_bounds(OUTER, roaddraw.SEAM)
        key = shape_key(upright)
    else:
        x0, y0, x1, y1 = piece.outline_bounds(OUTER, roaddraw.SEAM)
        key = shape_key(piece)
    return {"name": "roads/" + key, "center": vec(((x0 + x1) / 2, (y0 + y1) / 2)),
            "size": vec((x1 - x0, y1 - y0))}


def template(piece):
    root_rotation = HEADING_ANGLE[piece.enter] if piece.family in (
        "straight", "transition", "rail") else 0.0
    # Where the template itself stands: laid first, moved up by the builder's first gap, it joins
    # the top of the initial road at (0, STRAIGHT / 2).
    first = add((0.0, STRAIGHT / 2 - FIRST_PIECE_GAP), piece.place_gap)
    t = {
        "code": piece.code,
        "name": piece.name,
        "enter": piece.enter,
        "leave": piece.leave,
        "position": vec(first),
        "rotation": root_rotation,
        "length": r4(piece.length),
        "placeGap": vec(piece.place_gap),
        "nextPlaceGap": vec(piece.next_place_gap),
        "path": {
            "segmentsForCurve": SEGMENTS[piece.family],
            "loop": False,
            "nodes": [{"position": vec(n["position"]), "in": vec(n["in"]), "out": vec(n["out"])}
                      for n in piece.bezier_nodes()],
        },
        "labels": labels(piece),
        "surface": [[vec(p) for p in q] for q in piece.surface_quads()],
        "sprite": sprite(piece, root_rotation),
    }
    t.update(children(piece))
    return t


def write_json(path, pieces):
    # One template a block, one short list a line: the file stays readable and diffs stay small.
    def dump(v, indent):
        pad = " " * indent
        if isinstance(v, dict):
            inner = [pad + "  " + json.dumps(k) + ": " + dump(x, indent + 2).lstrip()
                     for k, x in v.items()]
            return pad + "{\n" + ",\n".join(inner) + "\n" + pad + "}"
        if isinstance(v, list) and v and isinstance(v[0], (dict, list)) and not (
                isinstance(v[0], list) and v[0] and not isinstance(v[0][0], list)
                and len(json.dumps(v)) < 90):
            return pad + "[\n" + ",\n".join(dump(x, indent + 2) for x in v) + "\n" + pad + "]"
        return pad + json.dumps(v)

    doc = {"roads": [template(p) for p in pieces]}
    with open(path, "w") as f:
        f.write(dump(doc, 0) + "\n")


def write_sprites(folder, pieces):
    os.makedirs(folder, exist_ok=True)
    done = set()
    for p in pieces:
        if p.family in ("straight", "transition", "rail") and p.enter != "U":
            continue  # drawn by the upright picture, turned
        key = shape_key(p)
        if key in done:
            continue
        done.add(key)
        x0, y0, x1, y1 = p.outline_bounds(OUTER, roaddraw.SEAM)
        c = roaddraw.Canvas(x0, y0, x1, y1)
        roaddraw.draw_piece(c, p)
        with open(os.path.join(folder, key + ".svg"), "w") as f:
            f.write(c.svg())
    # Pictures for the children and the bridge, drawn for a road running up.
    up, across = (0.0, 1.0), (1.0, 0.0)
    c = roaddraw.Canvas(-ASPHALT, -0.45, ASPHALT, 0.45)
    roaddraw.draw_zebra(c, (0.0, 0.0), up, across)
    with open(os.path.join(folder, "zebra.svg"), "w") as f:
        f.write(c.svg())
    c = roaddraw.Canvas(-ASPHALT, -0.08, ASPHALT, 0.08)
    roaddraw.draw_stop_line(c, (0.0, 0.0), up, across)
    with open(os.path.join(folder, "stop_line.svg"), "w") as f:
        f.write(c.svg())
    # Centred on the deck, shadow and all, so the picture's middle is where the roads cross.
    half = BRIDGE_HALF_LENGTH
    c = roaddraw.Canvas(-OUTER - 0.5, -half - 0.2, OUTER + 0.5, half + 0.2)
    roaddraw.draw_bridge(c, (0.0, 0.0), up, across, half)
    with open(os.path.join(folder, "bridge.svg"), "w") as f:
        f.write(c.svg())
    return sorted(done)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                              "..")
    pieces = all_pieces()
    write_json(os.path.join(root, "assets", "content", "roads.json"), pieces)
    keys = write_sprites(os.path.join(root, "assets", "sprites", "roads"), pieces)
    print("%d templates, %d road pictures" % (len(pieces), len(keys)))


if __name__ == "__main__":
    main()
