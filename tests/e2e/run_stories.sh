#!/usr/bin/env bash
# Runs the end-to-end stories (all, or those named) in a private X server and
# accessibility bus: xvfb-run for the display, dbus-run-session for the bus.
# Usage: tests/e2e/run_stories.sh EXECUTABLE SHOT_FOLDER [unittest names...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export QUORVEL_EXECUTABLE="$(realpath "$1")"
export QUORVEL_E2E_SHOTS="$(realpath "$2")"
shift 2
mkdir -p "$QUORVEL_E2E_SHOTS"
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
inner='
  launcher=/usr/libexec/at-spi-bus-launcher
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  bus=$!
  # The program looks for the accessibility bus once, at start: wait until
  # the launcher answers, or the program would run without it.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
  done
  cd "'"$here"'"
  /usr/bin/python3 -m unittest -v "$@"
  status=$?
  kill $bus 2>/dev/null || true
  exit $status
'
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$inner" stories "${@:-stories}"
