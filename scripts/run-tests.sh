#!/usr/bin/env bash
# Runs every staged test through CTest in the build folder: GUI tests on Qt's offscreen
# platform, tests labelled "gl" under Xvfb with Mesa, both with a private sound server whose
# one microphone the tests feed. Extra arguments go to both ctest runs.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "$scripts/.."
cd "${VANTORIX_BUILD_DIR:-build}"
jobs=${VANTORIX_TEST_JOBS:-$(nproc)}
status=0
# The microphone tests capture from a private sound server fed through a FIFO.
eval "$("$scripts"/test-sound-server.sh start)"
trap '"$scripts"/test-sound-server.sh stop "$VANTORIX_TEST_AUDIO_DIR"' EXIT
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" -LE gl "$@" || status=$?
# Listed first, then searched: grep -q stops reading at the first match, and under
# pipefail the listing's broken pipe would count as "no gl tests".
gl_tests=$(ctest -N -L gl "$@")
if grep -q 'Test *#' <<<"$gl_tests"; then
  LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs" -L gl "$@" || status=$?
fi
exit $status
