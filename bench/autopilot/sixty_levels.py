#!/usr/bin/env python3
"""Wall time of the autopilot playing the sixty levels, as `tools/autopilot play` plays them.

Runs `autopilot play --from 1 --to 60` of a build (release by default) --runs times and prints,
per level, the outcome, the game time played and the fastest and median wall time, then the
total: fastest and median of the runs. Every run must play the same outcomes (the game is
deterministic for its seeds); a run that differs is said and the script exits 1.

  bench/autopilot/sixty_levels.py [--build build/release] [--runs 3] [--from 1] [--to 60]
                                  [--cpus 2,3] [--trace FILE]

--cpus pins every run to those cores (taskset), which steadies the figures on a loaded machine.
--trace FILE writes the first run's autopilot trace (every choice, press and lift), to diff
against another build's: a change meant only to make the autopilot faster must leave it alike.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

LINE = re.compile(r"level\s+(\d+): (\w+) after (\d+) attempt\(s\) in ([0-9.]+) s\s+(.*)")
TOTAL = re.compile(r"(\d+) of (\d+) levels passed in ([0-9.]+) s")


def run_once(tool, first, last, cpus, trace):
    cmd = [tool, "play", "--from", str(first), "--to", str(last)]
    if cpus:
        cmd = ["taskset", "-c", cpus] + cmd
    env = dict(os.environ)
    env.pop("CURBSIDE_AUTOPILOT_TRACE", None)
    if trace:
        if os.path.exists(trace):
            os.remove(trace)
        env["CURBSIDE_AUTOPILOT_TRACE"] = trace
    out = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, check=False).stdout
    levels, total = {}, None
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            game = re.search(r'"time":([0-9.]+)', m.group(5))
            outcome = re.search(r'"outcome":"(\w+)"', m.group(5))
            levels[int(m.group(1))] = {
                "result": (m.group(2), int(m.group(3)), outcome.group(1) if outcome else "-",
                           m.group(5)),
                "game": float(game.group(1)) if game else 0.0,
                "wall": float(m.group(4)),
            }
        m = TOTAL.match(line)
        if m:
            total = float(m.group(3))
    return levels, total


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--from", dest="first", type=int, default=1)
    ap.add_argument("--to", dest="last", type=int, default=60)
    ap.add_argument("--cpus", default="")
    ap.add_argument("--trace", default="")
    a = ap.parse_args()
    tool = os.path.join(a.build, "tools", "autopilot", "autopilot")
    if not os.access(tool, os.X_OK):
        sys.exit(f"sixty_levels: no {tool}: cmake --preset release && "
                 "cmake --build --preset release --target autopilot")

    runs = []
    for r in range(a.runs):
        levels, total = run_once(tool, a.first, a.last, a.cpus, a.trace if r == 0 else "")
        if total is None:
            sys.exit(f"sixty_levels: run {r + 1} did not finish")
        runs.append((levels, total))
        print(f"run {r + 1}: {total:.2f} s", flush=True)

    alike = True
    first_levels = runs[0][0]
    print(f"\n{'level':>5}  {'outcome':<8} {'tries':>5} {'game s':>7} {'wall min':>9} "
          f"{'wall med':>9}")
    for n in sorted(first_levels):
        walls = [levels[n]["wall"] for levels, _ in runs if n in levels]
        same = all(n in levels and levels[n]["result"] == first_levels[n]["result"]
                   for levels, _ in runs)
        alike &= same
        passed, tries, outcome, _ = first_levels[n]["result"]
        print(f"{n:>5}  {outcome:<8} {tries:>5} {first_levels[n]['game']:>7.2f} "
              f"{min(walls):>9.3f} {statistics.median(walls):>9.3f}{'' if same else '  DIFFERS'}")
    totals = [t for _, t in runs]
    game = sum(v["game"] for v in first_levels.values())
    passed = sum(v["result"][0] == "passed" for v in first_levels.values())
    print(f"\n{passed} of {len(first_levels)} passed, {game:.1f} s of game time; wall time of "
          f"the {len(first_levels)} levels: min {min(totals):.2f} s, median "
          f"{statistics.median(totals):.2f} s over {len(totals)} run(s)"
          f"{' pinned to cores ' + a.cpus if a.cpus else ''}")
    if not alike:
        print("the runs did not play alike")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
