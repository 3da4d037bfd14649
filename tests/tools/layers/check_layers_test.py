#!/usr/bin/env python3
"""The layers check: passes this tree, and rejects includes against the order."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("CURBSIDE_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
SCRIPT = os.path.join(SOURCE, "tools", "check_layers.py")


def run(root, *options):
    p = subprocess.run([sys.executable, SCRIPT, "--root", root, *options], capture_output=True,
                       text=True)
    return p.returncode, p.stdout


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class RealTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        for top in ("engine", "game"):
            shutil.copytree(os.path.join(SOURCE, top), os.path.join(self.root, top),
                            ignore=shutil.ignore_patterns("*.json", "*.svg", "*.png"))

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_the_tree_as_it_stands_passes(self):
        self.assertEqual(run(self.root), (0, ""))
        self.assertEqual(run(self.root, "--cycles"), (0, "0 folders in include cycles\n"))

    def test_an_upward_include_added_to_the_tree_is_rejected_by_file_and_line(self):
        path = os.path.join(self.root, "game", "level", "GenerateRoad.cpp")
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines(keepends=True)
        lines.insert(1, '#include "game/ui/level/GameCanvasControl.h"\n')
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(lines)
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn("game/level/GenerateRoad.cpp:2: includes game/ui/level/GameCanvasControl.h", out)
        self.assertIn("game/level (world) may include only", out)
        self.assertEqual(len(out.splitlines()), 1)


class SmallTrees(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.root, "engine"))

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_each_include_is_judged_by_the_order(self):
        # (file, included header, rejected)
        cases = [
            ("game/car/A.cpp", "game/level/B.h", False),          # world peer before it
            ("game/level/A.cpp", "game/car/B.h", True),           # world peer after it
            ("game/car/A.cpp", "game/ui/level/B.h", True),        # world -> presentation
            ("game/ui/level/A.cpp", "game/ui/menus/B.h", False),  # presentation peer before it
            ("game/ui/menus/A.cpp", "game/ui/level/B.h", True),
            ("game/ui/level/A.cpp", "game/services/B.h", True),   # presentation -> services
            ("game/content/hud/A.cpp", "game/content/scene/B.h", False),  # one folder
            ("game/content/scene/A.cpp", "game/services/B.h", False),
            ("game/autopilot/A.cpp", "game/content/scene/B.h", False),
            ("game/services/A.cpp", "game/autopilot/B.h", True),  # services -> program
            ("game/data/A.cpp", "game/control/B.h", True),        # base peer after it
            ("game/Run.cpp", "game/autopilot/B.h", False),        # the program's own files
            ("engine/core/A.cpp", "game/util/B.h", True),         # the engine knows no game
            ("engine/ui/A.cpp", "engine/core/B.h", False),
        ]
        for source, header, rejected in cases:
            with self.subTest(source=source, header=header):
                root = tempfile.mkdtemp(dir=self.root)
                os.makedirs(os.path.join(root, "engine"), exist_ok=True)
                write(root, source, f'#include "{header}"\n')
                code, out = run(root)
                self.assertEqual(code, 1 if rejected else 0, out)
                if rejected:
                    self.assertIn(f"{source}:1: includes {header}", out)

    def test_folders_that_include_each_other_are_counted_as_a_cycle(self):
        # level -> car is against the order; car -> traffic -> level closes a ring of three.
        write(self.root, "game/level/A.h", '#include "game/car/B.h"\n')
        write(self.root, "game/car/B.h", '#include "game/traffic/C.h"\n')
        write(self.root, "game/traffic/C.h", '#include "game/level/A.h"\n')
        write(self.root, "game/ui/level/D.h", '#include "game/level/A.h"\n')  # outside the ring
        code, out = run(self.root, "--cycles")
        self.assertEqual(code, 1)
        self.assertEqual(out, "3 folders in include cycles\n"
                              "cycle: game/car, game/level, game/traffic\n")

    def test_a_game_folder_outside_the_order_is_named(self):
        write(self.root, "game/weather/Rain.cpp", '#include "game/util/B.h"\n')
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn("game/weather: a game folder with no place in the layers", out)


if __name__ == "__main__":
    unittest.main()
