#!/bin/bash
# A long session of the autopilot, headless: the game's resident memory sampled while it plays
# level after level, and the desktop host's log read for the run's advertising calls. The memory
# should level off after the first minutes (pictures, sounds and pools made once), and the log
# should show one splash and one banner schedule for the whole run, however many levels it loads.
#
#   bench/session/long_session_memory.sh [MINUTES] [GAME]
#
# MINUTES of game time (default 30; at 60 frames a second the autopilot plays about two levels a
# minute); GAME is the program (default: the optimised build, build/optimised/game/curbside).
set -u
minutes=${1:-30}
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${2:-$root/build/optimised/game/curbside}
[ -x "$game" ] || { echo "no game at $game (build the dev preset first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_AUDIODRIVER=dummy "$game" --headless --autopilot --levels 1000000 --seed 1 \
    --seconds $((minutes * 60)) --data-dir "$work/data" --report "$work/report.jsonl" \
    >"$work/out.txt" 2>&1 &
pid=$!
: >"$work/samples"
# Each sample: attempts finished so far and the resident memory in KiB.
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    done_=$(cat "$work/report.jsonl" 2>/dev/null | wc -l)
    [ -n "$rss" ] && echo "$done_ $rss" >>"$work/samples"
    sleep 0.1
done
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
    echo "the game ended with exit code $code:" >&2
    tail -5 "$work/out.txt" >&2
    exit 1
fi

python3 - "$work/samples" "$work/report.jsonl" "$work/data/host.log" "$minutes" <<'PY'
import sys, json

samples_file, report_file, log_file, minutes = sys.argv[1:5]
peak = {}  # attempts finished -> highest resident memory seen meanwhile (KiB)
for line in open(samples_file):
    n, kib = map(int, line.split())
    peak[n] = max(peak.get(n, 0), kib)
attempts = [json.loads(l) for l in open(report_file) if l.strip()]
total = len(attempts)
passed = sum(1 for a in attempts if a.get("outcome") == "passed")
print(f"{minutes} minutes of game time: {total} attempts, {passed} passed")
if total < 10 or not peak:
    print("too short a run to judge the memory")
    sys.exit(1)

mib = lambda kib: kib / 1024
print("attempts  resident memory (MiB)")
step = max(1, total // 20)
for n in sorted(peak):
    if n % step == 0 or n == total:
        print(f"{n:8d}  {mib(peak[n]):7.1f}")

# After the first tenth of the run everything the game makes once has been made: compare the
# highest memory of the second tenth with that of the last tenth.
tenth = max(1, total // 10)
early = max(v for n, v in peak.items() if tenth <= n < 2 * tenth)
late = max(v for n, v in peak.items() if n >= total - tenth)
growth = mib(late - early)
per_attempt = (late - early) / max(1, total - 2 * tenth)
print(f"after the first tenth: {mib(early):.1f} MiB; last tenth: {mib(late):.1f} MiB; "
      f"growth {growth:+.1f} MiB ({per_attempt:+.1f} KiB an attempt)")

calls = []
for line in open(log_file):
    parts = line.split(maxsplit=1)
    if len(parts) == 2:
        calls.append((float(parts[0]), parts[1].strip()))
banners = [t for t, c in calls if c == "CallBannerAd"]
splashes = sum(1 for _, c in calls if c == "CallSplashAd")
loads = sum(1 for _, c in calls if c == "CallPackageType")
gaps = [b - a for a, b in zip(banners, banners[1:])]
print(f"host.log: {loads} scene loads asked the package type, {splashes} splash, "
      f"{len(banners)} banners, gaps {min(gaps, default=0):.2f} to {max(gaps, default=0):.2f} s")
# One schedule: a banner every 30 s and no more; a second schedule would put some closer.
one_schedule = splashes == 1 and all(g > 29.9 for g in gaps) and \
    len(banners) <= int(calls[-1][0] // 30) + 1
flat = growth < 8
print("one banner schedule: " + ("yes" if one_schedule else "NO"))
print("memory flat after the first tenth: " + ("yes" if flat else "NO"))
sys.exit(0 if one_schedule and flat else 1)
PY
