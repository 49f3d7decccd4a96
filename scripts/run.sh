#!/usr/bin/env bash
# run.sh [--headless]: installs what is missing, builds the trainer alone and starts it; with
# --headless on a virtual screen of its own (Xvfb, installed when missing), for a machine without a
# display.
set -euo pipefail
cd "$(dirname "$0")/.."

case "$*" in
"") wanted=trainer ;;
--headless) wanted=headless ;;
*)
  echo "usage: run.sh [--headless]" >&2
  exit 2
  ;;
esac

bash scripts/install-deps.sh "$wanted"
cmake --preset trainer -DQUORVANE_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build --preset trainer --target quorvane
trainer=build/trainer/src/app/quorvane
[ "$wanted" = headless ] || exec "$trainer"

# The screen's key lives in a folder of this run's own, gone however the run ends (Ctrl+C too);
# the screen and the key are named so that other X clients can look at the trainer.
key_folder=$(mktemp -d)
trap 'rm -rf "$key_folder"' EXIT
# A signal, as the X server and the trainer get it too, ends the run through that trap once
# xvfb-run is done.
trap exit HUP INT TERM
# The virtual screen is an X server, whatever platform the environment names otherwise.
xvfb-run -a -f "$key_folder/Xauthority" -s "-screen 0 1280x1024x24" \
  sh -c 'echo "quorvane: on the virtual screen DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY; Ctrl+C ends it" >&2
    QT_QPA_PLATFORM=xcb exec "$0"' "$trainer"
