#!/usr/bin/env bash
# A private PulseAudio for the tests: one capture device fed from a FIFO (16 kHz, signed
# 16-bit mono), nothing else, reachable only through its own socket in a temporary folder.
#   eval "$(scripts/test-sound-server.sh start)"   # prints the variables the tests read
#   scripts/test-sound-server.sh stop "$VANTORIX_TEST_AUDIO_DIR"
set -euo pipefail

case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/vantorix-sound.XXXXXX)
  chmod 700 "$dir"
  mkdir -m 700 "$dir/runtime" "$dir/state"
  cat >"$dir/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
load-module module-pipe-source source_name=vantorix_test_mic file=$dir/mic.fifo format=s16le rate=16000 channels=1 source_properties=device.description=VantorixTestMic
load-module module-null-sink sink_name=vantorix_test_out
PA
  # Its own runtime, state and cookie folders, so it never meets the user's sound server.
  XDG_RUNTIME_DIR="$dir/runtime" PULSE_STATE_PATH="$dir/state" PULSE_RUNTIME_PATH="$dir/runtime" \
    HOME="$dir" pulseaudio -n -F "$dir/default.pa" --daemonize=yes --exit-idle-time=-1 \
    --use-pid-file=yes --disable-shm=yes --log-target="file:$dir/pulse.log" >/dev/null 2>&1
  for _ in $(seq 100); do
    [ -S "$dir/native" ] && [ -p "$dir/mic.fifo" ] && break
    sleep 0.05
  done
  if [ ! -S "$dir/native" ]; then
    echo "echo 'test sound server did not start' >&2"
    exit 1
  fi
  echo "export VANTORIX_TEST_AUDIO_DIR=$dir"
  echo "export VANTORIX_TEST_AUDIO_FIFO=$dir/mic.fifo"
  echo "export VANTORIX_TEST_AUDIO_DEVICE=VantorixTestMic"
  echo "export PULSE_SERVER=unix:$dir/native"
  ;;
stop)
  dir=${2:?folder of the server}
  pidfile="$dir/runtime/pid"
  if [ -f "$pidfile" ]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 "$(cat "$pidfile" 2>/dev/null)" 2>/dev/null || break
      sleep 0.05
    done
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start | stop FOLDER" >&2
  exit 2
  ;;
esac
