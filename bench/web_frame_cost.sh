#!/usr/bin/env bash
# The heaviest level's frame in the browser, two builds side by side: level 118 in the enemy mode,
# each run a fresh headless Chromium timing 600 frames' main-loop work (tests/web/measure.mjs, the
# same measurement for both); runs alternate between the two builds, so a drift of the machine's
# speed hits both alike. Prints every run, the medians over the runs of each run's median frame
# and of the mean of its middle half of frames (the page's clock ticks in 0.1 ms steps, too coarse
# for the median alone), and the ratio of the latter (goal: the after build no dearer).
#   bench/web_frame_cost.sh BEFORE AFTER [RUNS=5]
# BEFORE and AFTER are built sites (a folder holding index.html) or commits of this repository,
# built here with their own Makefile into /tmp/rollmaze-web-COMMIT, their web libraries in
# $HOME/.cache/rollmaze-web-COMMIT (another commit's recipe may build them differently; the sources
# already fetched into $(WEB_LIBS) are copied rather than fetched again). Needs `make test-web-deps`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${3:-5}
jobs=${WEB_JOBS:-$(nproc)}

site() {  # site BEFORE|AFTER -> the folder of the built site
  if [ -f "$1/index.html" ]; then
    (cd "$1" && pwd)
    return
  fi
  local commit dir cache
  commit=$(git -C "$root" rev-parse --quiet --verify --short=12 "$1^{commit}") ||
    { echo "web_frame_cost: $1 is neither a built site nor a commit" >&2; exit 2; }
  dir=/tmp/rollmaze-web-$commit
  cache=$HOME/.cache/rollmaze-web-$commit
  if [ ! -f "$dir/site/index.html" ]; then
    rm -rf "$dir" && mkdir -p "$dir/tree" "$cache"
    git -C "$root" archive "$commit" | tar -x -C "$dir/tree"
    [ -d "$cache/src" ] || [ ! -d "$HOME/.cache/rollmaze-web/src" ] || cp -r "$HOME/.cache/rollmaze-web/src" "$cache/"
    echo "building $commit's site into $dir/site (log: $dir/build.log)" >&2
    make -C "$dir/tree" web WEB_BUILD="$dir/site" WEB_LIBS="$cache" WEB_JOBS="$jobs" >"$dir/build.log" 2>&1 ||
      { tail -n 20 "$dir/build.log" >&2; exit 1; }
  fi
  echo "$dir/site"
}

before=$(site "$1")
after=$(site "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
  for side in before after; do
    dir=$before
    [ "$side" = after ] && dir=$after
    line=$(node "$root/tests/web/measure.mjs" "$dir" 3 117 600)
    echo "$side $i: $line"
    node -e 'const w = JSON.parse(process.argv[1]).frameWorkMs; console.log(w.median, w.middleMean)' "$line" \
      >>"$out/$side"
  done
done
median() { cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for side in before after; do
  dir=$before
  [ "$side" = after ] && dir=$after
  echo "$side ($dir): frame work median $(median "$out/$side" 1) ms, middle half's mean $(median "$out/$side" 2) ms" \
    "(medians of $runs runs)"
done
awk -v a="$(median "$out/after" 2)" -v b="$(median "$out/before" 2)" \
  'BEGIN { printf "after / before, middle half'"'"'s mean: %.2fx (goal: at most 1x)\n", a / b }'
