#!/usr/bin/env bash
# Whole headless runs to the 30th frame: "GamePlay" at its heaviest level (118, enemy mode) beside
# "MainMenu", five of each in turn; prints the medians of wall time and peak memory and their
# ratios (goals: at most 1.3x and 1.2x).
#   bench/play_scene_cost.sh [build/app/rollmaze]     (needs /usr/bin/time, Debian's package time)
set -euo pipefail
exe=${1:-build/app/rollmaze}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$exe" prefs --data-dir "$data" set "Mode Selection" 3 >/dev/null
"$exe" prefs --data-dir "$data" set LevelID 117 >/dev/null
run() {  # scene -> "seconds kilobytes" (time's own seconds are too coarse: 10 ms)
  local start end kb
  start=$(date +%s.%N)
  kb=$(/usr/bin/time -f "%M" "$exe" --data-dir "$data" --headless --frames 30 --scene "$1" 2>&1 >/dev/null | tail -1)
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v k="$kb" 'BEGIN { printf "%.4f %s\n", e - s, k }'
}
median() { sort -g | sed -n 3p; }
for scene in MainMenu GamePlay; do run "$scene" >/dev/null; done  # warm the file cache
for i in 1 2 3 4 5; do
  run MainMenu >>"$data/menu"
  run GamePlay >>"$data/play"
done
menu_s=$(cut -d' ' -f1 "$data/menu" | median); menu_kb=$(cut -d' ' -f2 "$data/menu" | median)
play_s=$(cut -d' ' -f1 "$data/play" | median); play_kb=$(cut -d' ' -f2 "$data/play" | median)
printf "MainMenu: %.3f s, %s KB peak\n" "$menu_s" "$menu_kb"
printf "GamePlay: %.3f s, %s KB peak\n" "$play_s" "$play_kb"
awk -v a="$play_s" -v b="$menu_s" -v c="$play_kb" -v d="$menu_kb" \
  'BEGIN { printf "GamePlay / MainMenu: time %.2fx (goal 1.3x), memory %.2fx (goal 1.2x)\n", a / b, c / d }'
