#!/usr/bin/env bash
# Runs the end-to-end stories (all, or those named) in a private X server and
# accessibility bus: Xvfb on a display number it picks itself (-displayfd, so
# runs beside each other or beside a server still shutting down never share
# one), dbus-run-session for the bus.
# Usage: tests/e2e/run_stories.sh EXECUTABLE SHOT_FOLDER [unittest names...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export QUORVEL_EXECUTABLE="$(realpath "$1")"
export QUORVEL_E2E_SHOTS="$(realpath "$2")"
shift 2
mkdir -p "$QUORVEL_E2E_SHOTS"
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"

# Xvfb writes the number of the display it took once it accepts clients.
# -noreset: a story that stops the program and starts it again would
# otherwise find the server resetting after its last client left.
displayfile="$XDG_RUNTIME_DIR/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 200); do
  [ -s "$displayfile" ] && break
  kill -0 $xvfb 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$displayfile" ] || { echo "Xvfb did not report a display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
unset XAUTHORITY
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
dbus-run-session -- bash -c "$inner" stories "${@:-stories}"
