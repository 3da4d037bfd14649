#!/usr/bin/env bash
# Runs the game in a real window under a virtual display for a minute and prints its resident
# memory every five seconds, then the growth after the first ten seconds (it should stay flat).
#   bench/render/window_memory.sh [path/to/curbside] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=${1:-build/release/game/curbside}
seconds=${2:-60}
[ -x "$exe" ] || { echo "no game at $exe (build the release preset first)" >&2; exit 1; }

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x2048x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy CURBSIDE_ASSETS=$PWD/assets \
  "$exe" --seconds "$((seconds + 5))" >/dev/null 2>&1 &
game=$!
rss() { awk '/VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || echo 0; }

echo "seconds  rss_kb"
first=0
for ((t = 5; t <= seconds; t += 5)); do
  sleep 5
  r=$(rss)
  echo "$t  $r"
  [ "$t" -eq 10 ] && first=$r
done
last=$(rss)
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
echo "growth from 10 s to ${seconds} s: $((last - first)) kB"
