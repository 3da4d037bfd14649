#!/usr/bin/env python3
"""Peak resident memory: the game in a window at 540x960 and 1080x1920 against a bare SDL window
with the same renderer presenting for as long (sdl_peer start --seconds), run side by side, and
the headless game's peak.

The game's runs let the autopilot drive level --level (20) for --seconds (20) of game time on a
fresh data folder, so the peak includes a level's pictures, texts and sounds. Prints min and
median of --runs (3) in MiB and the game/peer ratio of the medians.

A third program shows what drawing alone costs: sdl_peer replaying one frame of that drive
(bench_frames' draw list: the same textures by size, the same copies, in order) holds what a
bare SDL program needs to draw the game's picture, without any of the game. With OpenGL on the
CPU (Mesa's llvmpipe) most of its extra is the shader compiler's code, paged in by the first
textured draw.

  bench/window/peak_memory.py [--build build/release] [--display :N] [--runs 3]
      [--seconds 20] [--level 20] [--renderer software|opengl]
"""

import argparse
import os
import shutil
import tempfile

import winbench

SIZES = ("540x960", "1080x1920")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build")
    ap.add_argument("--display")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--level", type=int, default=20)
    ap.add_argument("--renderer")
    a = ap.parse_args()
    build = winbench.build_dir(a.build)
    game = build / "game" / "curbside"
    peer = build / "bench" / "window" / "sdl_peer"
    frames = build / "bench" / "window" / "bench_frames"
    drive = ["--autopilot", "--level", str(a.level), "--seconds", str(a.seconds)]

    def game_peak(env, extra):
        data = winbench.fresh_data()
        try:
            return winbench.run_measured([game, "--data-dir", data, *drive, *extra], env)[1]
        finally:
            shutil.rmtree(data)

    peaks = {}
    with winbench.display(a.display) as disp, tempfile.TemporaryDirectory() as tmp:
        env = winbench.environment(disp, a.renderer)
        lists = {}
        for size in SIZES:
            lists[size] = os.path.join(tmp, f"{size}.txt")
            winbench.run_measured([frames, "--window", size, "--level", str(a.level), "--seconds",
                                   "8", "--draw-list", lists[size]], env)
        for _ in range(a.runs):
            for size in SIZES:
                peaks.setdefault(f"game {size}", []).append(game_peak(env, ["--window", size]))
                peaks.setdefault(f"peer {size}", []).append(winbench.run_measured(
                    [peer, "start", "--window", size, "--seconds", str(a.seconds)], env)[1])
                peaks.setdefault(f"drawing {size}", []).append(winbench.run_measured(
                    [peer, "replay", lists[size], "--window", size, "--frames", "120"], env)[1])
            peaks.setdefault("game headless", []).append(game_peak(env, ["--headless"]))

    print(f"peak resident memory (MiB), level {a.level} for {a.seconds:g} s, "
          f"renderer {a.renderer or 'default'}, {a.runs} runs")
    print(f"{'':18}{'min':>8}{'median':>8}")
    for name, values in peaks.items():
        lo, med = winbench.summary(values)
        print(f"{name:18}{lo:8.1f}{med:8.1f}")
    for size in SIZES:
        g = winbench.summary(peaks[f"game {size}"])[1]
        p = winbench.summary(peaks[f"peer {size}"])[1]
        d = winbench.summary(peaks[f"drawing {size}"])[1]
        print(f"game/peer at {size} (medians): {g / p:.2f}x (goal 1.25x); "
              f"drawing the game's frame alone {d / p:.2f}x")
    print(f"headless median {winbench.summary(peaks['game headless'])[1]:.1f} MiB (goal 40 MiB)")


if __name__ == "__main__":
    main()
