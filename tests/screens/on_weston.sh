#!/usr/bin/env bash
# Runs a test program under Qt's Wayland platform against a weston of its own: the headless
# backend with one output of WIDTH x HEIGHT and the desktop shell, as a user's desktop has it,
# listening in a runtime folder of its own (mode 0700, as Wayland wants it), so that no other
# run's compositor is ever reached. The compositor is stopped and the folder removed at the
# end. Fails when the program fails, and when its output tells of a fatal Wayland error: a
# compositor that meets a request its rules forbid ends the connection, and Qt then ends the
# program at once with that message and exit status 1.
#
#   on_weston.sh WIDTH HEIGHT PROGRAM [ARGUMENTS...]
#
# QARN_WESTON_SCALE gives the output a scale (2: a screen of twice the density, its logical
# size WIDTH x HEIGHT).
set -euo pipefail
width=$1
height=$2
shift 2

runtime=$(mktemp -d "${TMPDIR:-/tmp}/weston.XXXXXX")
chmod 700 "$runtime"
socket="wl-wayland-road"
compositor=""
stop() {
  if [ -n "$compositor" ]; then
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT

# The compositor keeps the machine's clock: a test run with a moved clock (faketime, through
# LD_PRELOAD) moves the program's, not the compositor's frame timing. Its log holds every
# request and event of every client as the compositor took and sent them (the "proto" scope),
# so that the program can read what the compositor made of its windows: the log is named to
# it in QARN_WESTON_LOG.
log="$runtime/weston.log"
scale=${QARN_WESTON_SCALE:-1}
env -u LD_PRELOAD XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --width="$width" \
  --height="$height" --scale="$scale" --socket="$socket" --idle-time=0 --no-config --log="$log" --logger-scopes=log,proto &
compositor=$!
for ((wait = 0; wait < 200; ++wait)); do
  [ ! -S "$runtime/$socket" ] || break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston did not start:" >&2
  cat "$log" >&2 || true
  exit 1
fi

# The headless backend has no seat, and Qt 6.4's input context for the compositor's text input
# reads the seat's keyboard at the first change of focus, which crashes without one: the
# compose input context, which needs no seat, stands in.
set +e
env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" QT_IM_MODULE=compose QARN_WESTON_LOG="$log" \
  "$@" 2>&1 | tee "$runtime/output"
status=${PIPESTATUS[0]}
set -e
if grep -q "The Wayland connection experienced a fatal error" "$runtime/output"; then
  echo "The compositor ended the program's connection (after the last step named above)." >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
