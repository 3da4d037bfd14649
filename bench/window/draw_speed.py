#!/usr/bin/env python3
"""Drawing speed: the busy time of the game's frames in a 1080x1920 window while the autopilot
drives (bench_frames), against sdl_peer replaying one of those frames' draw lists (the same
textures by size, the same copies and rotations, in order), with the software renderer and
with OpenGL, side by side.

Both run 60 frames a second (a present that waits for the display's refresh waits alike) and
take a frame's busy time from its events to its present. Prints, per renderer, min and median
over --runs (3) of each run's median busy time (ms), the frames a second that busy time allows,
and the game/peer ratio of the medians.

  bench/window/draw_speed.py [--build build/release] [--display :N] [--runs 3]
      [--window 1080x1920] [--level 20] [--seconds 12] [--renderers software,opengl]
"""

import argparse
import os
import re
import tempfile

import winbench

LINE = re.compile(r"renderer (\S+) copies (\d+) rotated (\d+) triangles (\d+) frames (\d+) "
                  r"busy_ms mean ([\d.]+) median ([\d.]+) p90 ([\d.]+)")


def parse(text):
    m = LINE.search(text)
    if not m:
        raise SystemExit(f"unexpected output: {text!r}")
    return {"renderer": m[1], "copies": int(m[2]), "rotated": int(m[3]),
            "median": float(m[7]), "p90": float(m[8])}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build")
    ap.add_argument("--display")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--window", default="1080x1920")
    ap.add_argument("--level", type=int, default=20)
    ap.add_argument("--seconds", type=float, default=12)
    ap.add_argument("--renderers", default="software,opengl")
    a = ap.parse_args()
    build = winbench.build_dir(a.build)
    frames = build / "bench" / "window" / "bench_frames"
    peer = build / "bench" / "window" / "sdl_peer"

    rows = []
    with winbench.display(a.display) as disp, tempfile.TemporaryDirectory() as tmp:
        for renderer in a.renderers.split(","):
            env = winbench.environment(disp, renderer)
            game, bare, last = [], [], None
            for i in range(a.runs):
                draw_list = os.path.join(tmp, f"{renderer}-{i}.txt")
                last = parse(winbench.run_measured(
                    [frames, "--window", a.window, "--level", str(a.level), "--seconds",
                     str(a.seconds), "--draw-list", draw_list], env)[2])
                game.append(last["median"])
                bare.append(parse(winbench.run_measured(
                    [peer, "replay", draw_list, "--window", a.window], env)[2])["median"])
            rows.append((renderer, last, game, bare))

    print(f"busy time of a frame (ms), {a.window}, level {a.level}, {a.runs} runs "
          "(each run's median frame)")
    print(f"{'':22}{'min':>8}{'median':>8}{'fps':>7}")
    for renderer, last, game, bare in rows:
        for name, values in ((f"game {renderer}", game), (f"peer {renderer}", bare)):
            lo, med = winbench.summary(values)
            print(f"{name:22}{lo:8.2f}{med:8.2f}{1000 / med:7.1f}")
        g, p = winbench.summary(game)[1], winbench.summary(bare)[1]
        print(f"  {last['copies']} copies, {last['rotated']} rotated; game/peer {g / p:.2f}x "
              "(goal 1.2x, and 60 fps with software)")


if __name__ == "__main__":
    main()
