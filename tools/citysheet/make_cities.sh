#!/usr/bin/env bash
# The README's picture of the ten cities: one level of each city mid-drive by day (top row) and
# one by night (bottom row), driven by the autopilot headless, laid out by citysheet.
#   tools/citysheet/make_cities.sh [BUILD_DIR] [OUT.png]     (defaults: build/dev, docs/cities.png)
set -euo pipefail
build=${1:-build/dev}
out=${2:-docs/cities.png}
game="$build/game/curbside"
sheet="$build/tools/citysheet/citysheet"
seconds=9
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# By city index: its name, a level by day and a level by night.
names=("New York" "London" "Egypt" "Italy" "Paris" "Sydney" "Moscow" "India" "San Francisco"
       "Brazil")
day=(1 6 13 21 31 41 51 61 71 82)
night=(4 11 18 25 32 46 53 67 74 81)

shoot() {  # LEVEL FILE
    mkdir -p "$work/data$1"
    "$game" --data-dir "$work/data$1" --seed 7 --headless --level "$1" --autopilot \
        --seconds "$seconds" --window 540x960 --screenshot "$2" >/dev/null
}

photos=()
for row in day night; do
    declare -n levels=$row
    for i in "${!levels[@]}"; do
        level=${levels[$i]}
        shoot "$level" "$work/$row$level.png" &
        photos+=("$work/$row$level.png=${names[$i]} ($level)")
    done
    wait
done
mkdir -p "$(dirname "$out")"
"$sheet" "$out" --cell 150 --columns 10 "${photos[@]}"
