#!/usr/bin/env python3
"""Start to first frame: the game in a window against a bare SDL window with the same renderer
and one present (sdl_peer start), run side by side, and the headless game's whole start.

Each windowed run is a whole process that opens its window, draws and presents one frame and
exits (the game with --seconds 0). The game starts cold, on a fresh data folder (a first start:
the store is made), and warm, on a folder a run before it has used (every later start); the
headless run starts cold and plays one frame. Prints min and median of --runs (3) and the
game/peer ratios of the medians.

  bench/window/start_time.py [--build build/release] [--display :N] [--runs 3]
      [--window 540x960] [--renderer software|opengl]
"""

import argparse
import shutil

import winbench


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build")
    ap.add_argument("--display")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--window", default="540x960")
    ap.add_argument("--renderer")
    a = ap.parse_args()
    build = winbench.build_dir(a.build)
    game = build / "game" / "curbside"
    peer = build / "bench" / "window" / "sdl_peer"

    with winbench.display(a.display) as disp:
        env = winbench.environment(disp, a.renderer)
        times = {"game cold": [], "game warm": [], "peer window": [], "game headless": []}
        window = ["--window", a.window, "--seconds", "0"]
        kept = winbench.fresh_data()
        winbench.run_measured([game, "--data-dir", kept] + window, env)  # the folder's first start
        for _ in range(a.runs):
            # Interleaved, so that a busy moment of the machine falls on all alike.
            data = winbench.fresh_data()
            times["game cold"].append(
                winbench.run_measured([game, "--data-dir", data] + window, env)[0])
            shutil.rmtree(data)
            times["game warm"].append(
                winbench.run_measured([game, "--data-dir", kept] + window, env)[0])
            times["peer window"].append(winbench.run_measured(
                [peer, "start", "--window", a.window], env)[0])
            data = winbench.fresh_data()
            times["game headless"].append(winbench.run_measured(
                [game, "--data-dir", data, "--headless", "--seconds", "0"], env)[0])
            shutil.rmtree(data)
        shutil.rmtree(kept)

    print(f"start to first frame, {a.window}, renderer {a.renderer or 'default'}, "
          f"{a.runs} runs (seconds)")
    print(f"{'':16}{'min':>8}{'median':>8}")
    for name, values in times.items():
        lo, med = winbench.summary(values)
        print(f"{name:16}{lo:8.3f}{med:8.3f}")
    p = winbench.summary(times["peer window"])[1]
    cold = winbench.summary(times["game cold"])[1] / p
    warm = winbench.summary(times["game warm"])[1] / p
    print(f"game/peer (medians): cold {cold:.2f}x, warm {warm:.2f}x (goal 1.5x); "
          f"headless median {winbench.summary(times['game headless'])[1]:.3f} s (goal 0.15 s)")


if __name__ == "__main__":
    main()
