#!/usr/bin/env bash
# withAccessibilityBus.sh COMMAND...: runs COMMAND as a screen reader's desktop would have it: on
# a session bus of its own, with the accessibility bus and its registry started on it, on a
# virtual X display of its own, accessibility on. Everything started here ends with COMMAND, and
# every step is bounded in time, so a bus that fails makes a failure, never a hang.
set -euo pipefail

# The accessibility bus's socket lives in the runtime folder: one of its own keeps runs side by side
# apart, and a desktop's own accessibility bus is never used. The trainer's logbook and settings
# live there too, never in the user's folders.
if [ -z "${QUORVANE_OWN_SESSION_BUS:-}" ]; then
  runtime=$(mktemp -d)
  status=0
  env -u AT_SPI_BUS_ADDRESS QUORVANE_OWN_SESSION_BUS=1 XDG_RUNTIME_DIR="$runtime" \
    XDG_DATA_HOME="$runtime/data" XDG_CONFIG_HOME="$runtime/config" \
    timeout --kill-after=5 150 dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit $status
fi

started=()
cleanup() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# The session bus starts the accessibility bus when first asked for its address, and that bus the
# registry when first called.
a11y_address=$(timeout 20 dbus-send --session --print-reply=literal --reply-timeout=15000 \
  --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) || {
  echo "withAccessibilityBus: the accessibility bus did not start" >&2
  exit 1
}
a11y_address=$(echo "$a11y_address" | tr -d '[:space:]')
timeout 20 dbus-send --bus="$a11y_address" --print-reply --reply-timeout=15000 \
  --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null || {
  echo "withAccessibilityBus: the accessibility registry did not start" >&2
  exit 1
}

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
display=$(cat "$display_file")
rm -f "$display_file"
if [ -z "$display" ]; then
  echo "withAccessibilityBus: Xvfb did not start" >&2
  exit 1
fi

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout --kill-after=5 120 "$@"
