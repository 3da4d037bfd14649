#!/usr/bin/env python3
"""Fails on any include that runs against the game's layers, or any engine include of the game.

The game's folders stand in one order, lowest first (the same order game/CMakeLists.txt links
their libraries in). A file may include its own folder and the folders before its own; a lower
folder that must act on a higher one does it through the event hub or a small interface it owns.

    tools/check_layers.py [--root DIR] [--cycles]

Prints one line per include against the order, naming the file, the line and what is allowed,
and exits 1 when there is any; exits 0 and prints nothing otherwise. With --cycles it says
instead how many of the game's folders stand in include cycles, whatever the order (folders that
include each other, directly or around a ring), and names each cycle; exits 1 when any do.
"""
import argparse
import os
import re
import sys

# (layer, folders in their order). A folder may include only itself and the folders before it.
LAYERS = [
    ("base", ["game/util", "game/data", "game/control"]),
    ("world", ["game/level", "game/car", "game/passengers", "game/traffic"]),
    ("presentation", ["game/ui/text", "game/sound", "game/ui/menus", "game/ui/level", "game/ui/garage"]),
    ("services", ["game/services"]),
    ("content", ["game/content"]),
    ("program", ["game/autopilot", "game"]),
]

ORDER = [folder for _, folders in LAYERS for folder in folders]
LAYER_OF = {folder: layer for layer, folders in LAYERS for folder in folders}
INCLUDE = re.compile(r'\s*#\s*include\s+"((?:game|engine)/[^"]+)"')
SOURCE_ENDINGS = (".cpp", ".h")


def folder_of(path):
    """The folder of the order a path under game/ belongs to, or None when it has no place.

    Files directly in game/ (the entry point, the run) belong to "game"; deeper files belong to
    the longest folder of the order that holds them.
    """
    parent = os.path.dirname(path)
    if parent == "game":
        return "game"
    best = None
    for folder in ORDER:
        if folder != "game" and (parent == folder or parent.startswith(folder + "/")):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def sources(root, top):
    for base, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                full = os.path.join(base, name)
                yield full, os.path.relpath(full, root).replace(os.sep, "/")


def includes(full):
    with open(full, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def allowed_text(folder):
    below = ORDER[: ORDER.index(folder)]
    return ", ".join(below) if below else "nothing below it"


def check(root):
    problems = []
    for full, rel in sources(root, "engine"):
        for number, target in includes(full):
            if target.startswith("game/"):
                problems.append(f"{rel}:{number}: includes {target}: the engine knows nothing of the game")

    unplaced = set()
    for full, rel in sources(root, "game"):
        own = folder_of(rel)
        if own is None:
            unplaced.add(os.path.dirname(rel))
            continue
        for number, target in includes(full):
            if not target.startswith("game/"):
                continue
            other = folder_of(target)
            if other is None or other == own:
                continue
            if ORDER.index(other) > ORDER.index(own):
                problems.append(
                    f"{rel}:{number}: includes {target}: {own} ({LAYER_OF[own]}) may include only "
                    f"{allowed_text(own)}; act on {other} ({LAYER_OF[other]}) through the event hub "
                    f"or an interface {own} owns")
    for folder in sorted(unplaced):
        problems.append(f"{folder}: a game folder with no place in the layers; add it to LAYERS in "
                        f"tools/check_layers.py and to game/CMakeLists.txt")
    return problems


def cycles(root):
    """The include cycles between the game's folders: each a sorted list of two or more folders."""
    edges = {}
    for full, rel in sources(root, "game"):
        own = folder_of(rel)
        if own is None:
            continue
        for _, target in includes(full):
            other = folder_of(target) if target.startswith("game/") else None
            if other is not None and other != own:
                edges.setdefault(own, set()).add(other)
    # Tarjan's strongly connected components, written without recursion.
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                ring = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    ring.append(member)
                    if member == node:
                        break
                if len(ring) > 1:
                    found.append(sorted(ring))
    return sorted(found)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the repository to check (default: this one)")
    parser.add_argument("--cycles", action="store_true",
                        help="count the folders that stand in include cycles instead")
    args = parser.parse_args(argv)
    if args.cycles:
        rings = cycles(os.path.abspath(args.root))
        print(f"{sum(len(r) for r in rings)} folders in include cycles")
        for ring in rings:
            print("cycle: " + ", ".join(ring))
        return 1 if rings else 0
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
