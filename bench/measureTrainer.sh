#!/usr/bin/env bash
# Measures the whole trainer against its peer (bench/minimalViewer/peerViewer: the simplest Qt
# program doing the trainer's visible work) and the minimal Qt viewer, all on one virtual X server
# in the same run:
# - first painted frame: the median of several starts, the three programs started in turn;
# - CPU seconds over 60 s at rest: the trainer standing still as it starts, the peer alone;
# - CPU seconds over 60 s of flight: the trainer with the map open, a hold exercise running, the
#   track on, turning at rate one, five steps faster than the exercise starts, all set through its
#   own keys, menus and check box;
#   the peer with its map window (--map);
# - peak resident memory at the end of each.
# Prints one table, every ratio taken within this run; the minimal viewer does the same at rest and
# in flight, so its one run stands beside both.
#
# Usage: bench/measureTrainer.sh [--first-frame-only] [build directory, default build/release]
# With --first-frame-only only the first painted frames are measured and printed.
# The build directory is configured with the release preset and only the programs it needs are
# built. The trainer runs with a home folder of its own, made for the run and removed after it, so
# that the user's settings and logbook are neither read nor written. Needs xvfb-run, xauth and
# xdotool; they are installed through apt-get if missing.
set -euo pipefail

readonly run_seconds=60
readonly settle_seconds=2 # after the first frame, before the keys and the measured time
readonly starts=9         # starts of each program for the first-frame median
readonly trainer_title="Quorvane - v5.0a"
readonly peer_title="peer viewer"
readonly viewer_title="minimal viewer"
readonly client_height=429 # the trainer's client area under its menu bar

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
first_frame_only=false
if [[ "${1:-}" == --first-frame-only ]]; then
    first_frame_only=true
    shift
fi
build_dir=$(realpath -m "${1:-$source_dir/build/release}")

install_missing() {
    local missing=()
    command -v xvfb-run >/dev/null || missing+=(xvfb)
    command -v xauth >/dev/null || missing+=(xauth)
    command -v xdotool >/dev/null || missing+=(xdotool)
    ((${#missing[@]} == 0)) && return
    local as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "needs ${missing[*]}: install them or run as root" >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
}

cpu_ticks() { # user + system time of a process, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

peak_rss_kib() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

# The programs are the watcher's orphans, so they cannot be waited for: poll until the process
# is gone or left as a zombie, and kill it outright if it lingers.
running() {
    [[ -r "/proc/$1/stat" ]] && [[ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]]
}

stop() {
    kill "$1" 2>/dev/null || true
    for ((tries = 0; tries < 100; ++tries)); do
        running "$1" || return 0
        sleep 0.05
    done
    kill -KILL "$1" 2>/dev/null || true
}

# Starts a program under the watcher; sets pid, window and first_frame_ms.
start_watched() {
    local title=$1
    shift
    local report
    report=$("$build_dir/bench/minimalViewer/firstFrameWatch" "$title" "$@" 2>/dev/null) || {
        echo "no first frame from $*" >&2
        exit 1
    }
    pid=$(awk '/^pid/ { print $2 }' <<<"$report")
    window=$(awk '/^window/ { print $2 }' <<<"$report")
    first_frame_ms=$(awk '/^window/ { print $4 }' <<<"$report")
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The window of this title, waited for; fails the run if it never comes.
await_window() {
    local found
    for ((tries = 0; tries < 100; ++tries)); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [[ -n "$found" ]] && { echo "$found"; return; }
        sleep 0.1
    done
    echo "no window \"$1\" appeared" >&2
    exit 1
}

keys_to_trainer() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 50 "$@"
}

at_rest() { :; }

# The trainer as a student flies it for an hour: a hold exercise (Training, item 5, Start), the map
# (M), the track box, five steps faster (keypad 8) and rate one to the right (keypad 6).
fly_trainer() {
    keys_to_trainer alt+r 5
    xdotool windowfocus --sync "$(await_window "Quorvane - Hold at the station")"
    xdotool key Return
    await_window "Quorvane - Exercise" >/dev/null
    keys_to_trainer m
    await_window "Quorvane - Map" >/dev/null
    # The "track" box: right-hand column at (490, 2) of the client area, the box at (15, 87) in it.
    local menu_height
    menu_height=$(($(xdotool getwindowgeometry "$window" | awk -F'[x ]' '/Geometry/ { print $NF }') - client_height))
    xdotool mousemove --window "$window" $((490 + 15 + 10)) $((menu_height + 2 + 87 + 8)) click 1
    keys_to_trainer KP_8 KP_8 KP_8 KP_8 KP_8 KP_6
}

# One program started, driven and measured. Prints "cpu_seconds peak_rss_mib".
measure() {
    local title=$1 drive=$2
    shift 2
    start_watched "$title" "$@"
    sleep "$settle_seconds"
    "$drive"
    local before after rss
    before=$(cpu_ticks "$pid")
    sleep "$run_seconds"
    after=$(cpu_ticks "$pid")
    rss=$(peak_rss_kib "$pid")
    stop "$pid"
    echo "$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { print t / hz }') $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
}

# The first-frame medians of the three programs, started in turn: this machine's speed drifts over
# minutes, and a ratio of medians taken minutes apart measures the drift as much as the programs.
# One start of each first, unmeasured, so that every measured start finds its files cached and the
# trainer its logbook made. Sets viewer_frame, peer_frame and trainer_frame.
first_frames() {
    local viewer=() peer=() trainer=()
    for ((i = 0; i <= starts; ++i)); do
        start_watched "$viewer_title" "$viewer_program"
        ((i > 0)) && viewer+=("$first_frame_ms")
        stop "$pid"
        start_watched "$peer_title" "$peer_program"
        ((i > 0)) && peer+=("$first_frame_ms")
        stop "$pid"
        start_watched "$trainer_title" "$trainer_program"
        ((i > 0)) && trainer+=("$first_frame_ms")
        stop "$pid"
    done
    viewer_frame=$(median "${viewer[@]}")
    peer_frame=$(median "${peer[@]}")
    trainer_frame=$(median "${trainer[@]}")
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

row() { # figure, trainer, peer, minimal viewer
    printf '| %-34s | %8s | %8s | %6s | %8s | %6s |\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4" "$(ratio "$2" "$4")"
}

table_head() {
    printf '| %-34s | %8s | %8s | %6s | %8s | %6s |\n' "figure" "trainer" "peer" "ratio" "minimal" "ratio"
    printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..36})" "$(printf -- '-%.0s' {1..10})" \
        "$(printf -- '-%.0s' {1..10})" "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..10})" \
        "$(printf -- '-%.0s' {1..8})"
}

inside_display() {
    local viewer_program=$build_dir/bench/minimalViewer/minimalViewer
    local peer_program=$build_dir/bench/minimalViewer/peerViewer
    local trainer_program=$build_dir/src/app/quorvane
    local viewer_frame peer_frame trainer_frame
    local rest_cpu rest_rss peer_cpu peer_rss fly_cpu fly_rss map_cpu map_rss viewer_cpu viewer_rss
    first_frames
    if [[ "$first_frame_only" == true ]]; then
        echo "first frame: median of $starts starts of each, in turn"
        table_head
        row "first painted frame (ms)" "$trainer_frame" "$peer_frame" "$viewer_frame"
        return
    fi
    read -r viewer_cpu viewer_rss <<<"$(measure "$viewer_title" at_rest "$viewer_program")"
    read -r peer_cpu peer_rss <<<"$(measure "$peer_title" at_rest "$peer_program")"
    read -r rest_cpu rest_rss <<<"$(measure "$trainer_title" at_rest "$trainer_program")"
    read -r map_cpu map_rss <<<"$(measure "$peer_title" at_rest "$peer_program" --map)"
    read -r fly_cpu fly_rss <<<"$(measure "$trainer_title" fly_trainer "$trainer_program")"
    echo "$(nproc) cores; ${run_seconds} s each; first frame: median of $starts starts of each, in turn"
    table_head
    row "first painted frame (ms)" "$trainer_frame" "$peer_frame" "$viewer_frame"
    row "CPU over ${run_seconds} s at rest (s)" "$rest_cpu" "$peer_cpu" "$viewer_cpu"
    row "CPU over ${run_seconds} s of flight, map (s)" "$fly_cpu" "$map_cpu" "$viewer_cpu"
    row "peak RSS at rest (MiB)" "$rest_rss" "$peer_rss" "$viewer_rss"
    row "peak RSS in flight, map (MiB)" "$fly_rss" "$map_rss" "$viewer_rss"
}

if [[ "${MEASURE_TRAINER_INSIDE:-}" == 1 ]]; then
    first_frame_only=${MEASURE_FIRST_FRAME_ONLY:-false}
    inside_display
    exit
fi

install_missing
cmake --preset release -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target quorvane minimalViewer peerViewer firstFrameWatch >/dev/null
trainer_home=$(mktemp -d)
trap 'rm -rf "$trainer_home"' EXIT
HOME=$trainer_home XDG_CONFIG_HOME=$trainer_home/.config XDG_DATA_HOME=$trainer_home/.local/share \
    MEASURE_TRAINER_INSIDE=1 MEASURE_FIRST_FRAME_ONLY=$first_frame_only xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build_dir"
