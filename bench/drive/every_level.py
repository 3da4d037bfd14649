#!/usr/bin/env python3
"""The frames of every level: each level driven by the autopilot in a process of its own.

Runs `bench_drive --levels=N --benchmark_filter=BM_Drive` of a build (release by default) once
per level (each level is then the first of its process, as for a player who starts the game
there) and prints, per level, the first frame and the slowest frame (wall ms, the main thread's
CPU ms, minor page faults), the slowest frame after the first (CPU ms), the end panel's first
and slowest frame (CPU ms), the allocations after the level's first second with the frames that
made them, then the worst over the levels and every level with a frame over the budget.

  bench/drive/every_level.py [--build build/release] [--levels 1-60] [--runs 1] [--cpus 2,3]
                             [--jobs 1] [--budget 8]

--runs N keeps, per level and per figure, the least of N runs (a loaded machine only ever adds
time). --cpus pins every run to those cores (taskset). --jobs runs that many levels at once:
quicker, but the wall times then hold each other's time; the CPU times hold much less of it.
Frames are numbered from the run's first (the level's first frame is 0) and named with the
level's state as they began and ended: "play>end" is the frame that ended the level.
Exits 1 when a level could not be driven (a level the autopilot fails at its first try is
still measured, and named).
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

FIGURES = ["first_frame_ms", "first_frame_cpu_ms", "first_frame_faults", "slowest_frame_ms",
           "slowest_frame_cpu_ms", "slowest_later_cpu_ms", "end_panel_first_cpu_ms", "end_panel_slowest_cpu_ms"]


def levels_of(text):
    levels = []
    for item in text.split(","):
        first, _, last = item.partition("-")
        levels.extend(range(int(first), int(last or first) + 1))
    return levels


def drive(tool, level, cpus):
    cmd = [tool, f"--levels={level}", "--benchmark_filter=^BM_Drive/",
           "--benchmark_format=json"]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         check=False).stdout
    try:
        runs = json.loads(out)["benchmarks"]
    except (ValueError, KeyError):
        return None
    return runs[0] if runs and not runs[0].get("error_occurred") else None


def best_of(runs):
    """The least of each figure over the runs, with the first run's frames and label."""
    best = dict(runs[0])
    for figure in FIGURES:
        values = [r[figure] for r in runs if figure in r]
        if values:
            best[figure] = min(values)
    best["passed"] = min(r.get("passed", 0) for r in runs)
    return best


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--levels", default="1-60")
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--cpus", default="")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--budget", type=float, default=8.0, help="a frame's budget in ms")
    args = ap.parse_args()
    tool = os.path.join(args.build, "bench", "drive", "bench_drive")
    if not os.access(tool, os.X_OK):
        sys.exit(f"{tool} is not built: cmake --preset release && "
                 "cmake --build --preset release --target bench_drive")
    levels = levels_of(args.levels)
    jobs = [(level, r) for r in range(args.runs) for level in levels]
    runs = {level: [] for level in levels}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        done = pool.map(lambda job: (job[0], drive(tool, job[0], args.cpus)), jobs)
        for level, result in done:
            if result is not None:
                runs[level].append(result)

    print(f"{'level':>5} {'frames':>6} | {'first ms':>8} {'cpu':>6} {'faults':>6} | "
          f"{'slowest':>7} {'cpu':>6} {'later':>6} | {'end 1st':>7} {'slowest':>7} | allocations after 1 s "
          "(frames) and which")
    worst = {}
    failed, not_passed, over = [], [], []
    for level in levels:
        if not runs[level]:
            print(f"{level:>5} could not be driven")
            failed.append(level)
            continue
        r = best_of(runs[level])
        if not r["passed"]:
            not_passed.append(level)
        for figure in FIGURES:
            if figure in r and r[figure] > worst.get(figure, (-1, 0))[0]:
                worst[figure] = (r[figure], level)
        label = r.get("label", "")
        print(f"{level:>5} {int(r['frames']):>6} | {r['first_frame_ms']:>8.2f} "
              f"{r['first_frame_cpu_ms']:>6.2f} {int(r['first_frame_faults']):>6} | "
              f"{r['slowest_frame_ms']:>7.2f} {r['slowest_frame_cpu_ms']:>6.2f} "
              f"{r.get('slowest_later_cpu_ms', 0):>6.2f} | "
              f"{r.get('end_panel_first_cpu_ms', 0):>7.2f} "
              f"{r.get('end_panel_slowest_cpu_ms', 0):>7.2f} | "
              f"{int(r['allocs_after_1s'])} ({int(r['alloc_frames_after_1s'])})"
              f"{'' if r['passed'] else '  NOT PASSED'}  [{label}]")
        kinds = [kind for kind, figure in (("wall", "slowest_frame_ms"),
                                             ("cpu", "slowest_frame_cpu_ms"))
                 if r[figure] > args.budget]
        if kinds:
            over.append((level, "+".join(kinds)))

    print()
    for figure in FIGURES:
        if figure in worst:
            value, level = worst[figure]
            print(f"worst {figure}: {value:.2f} (level {level})")
    if over:
        said = ", ".join(f"{level} ({kind})" for level, kind in over)
        print(f"levels with a frame over {args.budget:g} ms: {said}")
    else:
        print(f"no frame of these levels over {args.budget:g} ms")
    if failed:
        print("not driven: " + ", ".join(str(level) for level in failed))
    if not_passed:
        print("driven but not passed (the autopilot's first try, seed 1): " +
              ", ".join(str(level) for level in not_passed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
