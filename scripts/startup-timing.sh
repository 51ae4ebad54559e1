#!/usr/bin/env bash
# Times the start of the Canon edition from process start to its first painted main window,
# watched from outside through the X server (build/bench/startup_watch), under Xvfb:
#   - RUNS starts with fresh settings, each from a fresh copy of the staged program folder
#     (a first start on a new machine);
#   - RUNS starts with used settings: one copy, started and closed once before the timed
#     starts, so that its settings and databases are those of a program in use;
#   - RUNS starts of a bare Qt Widgets program showing one window (build/bench/startup_baseline),
#     timed the same way in the same run.
# Prints every time and the medians in milliseconds. Goal: the program at most 1000 ms.
#
#   scripts/startup-timing.sh            (RUNS=5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VANTORIX_BUILD_DIR:-build}
RUNS=${RUNS:-5}

if [ -z "${VANTORIX_TIMING_UNDER_XVFB:-}" ]; then
  ./scripts/install-deps.sh
  ./scripts/build.sh >/dev/null
  ./scripts/stage.sh >/dev/null
  export VANTORIX_TIMING_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -br" "$0" "$@"
fi

WATCH="$BUILD_DIR/bench/startup_watch"
BASELINE="$BUILD_DIR/bench/startup_baseline"
STAGED="$BUILD_DIR/stage/VantorixCanon"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"

# One timed start: the watcher's milliseconds, or the failure on stderr.
time_start() { # config-folder title program
  XDG_CONFIG_HOME="$1" "$WATCH" --title "$2" --timeout 60000 -- "$3"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

fresh=()
for i in $(seq 1 "$RUNS"); do
  copy="$work/fresh$i/VantorixCanon"
  mkdir -p "$(dirname "$copy")"
  cp -a "$STAGED" "$copy"
  fresh+=("$(time_start "$work/config-fresh$i" VantorixCanon "$copy/vantorix")")
done

used_copy="$work/used/VantorixCanon"
mkdir -p "$(dirname "$used_copy")"
cp -a "$STAGED" "$used_copy"
time_start "$work/config-used" VantorixCanon "$used_copy/vantorix" >/dev/null
used=()
for i in $(seq 1 "$RUNS"); do
  used+=("$(time_start "$work/config-used" VantorixCanon "$used_copy/vantorix")")
done

bare=()
for i in $(seq 1 "$RUNS"); do
  bare+=("$(time_start "$work/config-bare" StartupBaseline "$BASELINE")")
done

echo "fresh settings (ms): ${fresh[*]}"
echo "used settings  (ms): ${used[*]}"
echo "bare Qt window (ms): ${bare[*]}"
echo "median fresh: $(printf '%s\n' "${fresh[@]}" | median) ms"
echo "median used:  $(printf '%s\n' "${used[@]}" | median) ms"
echo "median bare:  $(printf '%s\n' "${bare[@]}" | median) ms"
