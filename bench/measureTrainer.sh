#!/usr/bin/env bash
# Measures the whole trainer against the minimal Qt viewer (bench/minimalViewer), both on one
# virtual X server in the same run: time from start to the first painted frame (median of several
# starts, the two programs started in turn), CPU seconds over 60 s of flight (the trainer turning at
# rate one at 300 knots with the track on, set through its own keys and check box), and peak
# resident memory. Prints one table.
#
# Usage: bench/measureTrainer.sh [build directory, default build/release]
# The build directory is configured with the release preset and only the three programs it needs
# are built. Needs xvfb-run, xauth and xdotool; xdotool is installed through apt-get if missing.
set -euo pipefail

readonly flight_seconds=60
readonly settle_seconds=2   # after the first frame, before the keys and the measured flight
readonly starts=9           # starts of each program for the first-frame median
readonly trainer_title="Quorvane - v5.0a"
readonly viewer_title="minimal viewer"
readonly client_height=429  # the trainer's client area under its menu bar

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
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

fly_trainer() {
    xdotool windowfocus --sync "$window"
    # Keypad 8 five times: 300 knots; keypad 6 once: rate one to the right.
    xdotool key --delay 50 KP_8 KP_8 KP_8 KP_8 KP_8 KP_6
    # The "track" box: right-hand column at (490, 2) of the client area, the box at (15, 87) in it.
    local menu_height
    menu_height=$(($(xdotool getwindowgeometry "$window" | awk -F'[x ]' '/Geometry/ { print $NF }') - client_height))
    xdotool mousemove --window "$window" $((490 + 15 + 10)) $((menu_height + 2 + 87 + 8)) click 1
}

# The first-frame medians of both programs, started in turn: this machine's speed drifts over
# minutes, and a ratio of medians taken minutes apart measures the drift as much as the programs.
# Sets viewer_frame and trainer_frame.
first_frames() {
    local viewer=() trainer=()
    for ((i = 0; i < starts; ++i)); do
        start_watched "$viewer_title" "$viewer_program"
        viewer+=("$first_frame_ms")
        stop "$pid"
        start_watched "$trainer_title" "$trainer_program"
        trainer+=("$first_frame_ms")
        stop "$pid"
    done
    viewer_frame=$(median "${viewer[@]}")
    trainer_frame=$(median "${trainer[@]}")
}

# One program started, flown and measured. Prints "cpu_seconds peak_rss_mib".
fly() {
    local title=$1 drive=$2 program=$3
    start_watched "$title" "$program"
    sleep "$settle_seconds"
    "$drive"
    local before after rss
    before=$(cpu_ticks "$pid")
    sleep "$flight_seconds"
    after=$(cpu_ticks "$pid")
    rss=$(peak_rss_kib "$pid")
    stop "$pid"
    echo "$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { print t / hz }') $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
}

inside_display() {
    local viewer_program=$build_dir/bench/minimalViewer/minimalViewer
    local trainer_program=$build_dir/src/app/quorvane
    local viewer_frame trainer_frame tc tr vc vr
    first_frames
    read -r vc vr <<<"$(fly "$viewer_title" true "$viewer_program")"
    read -r tc tr <<<"$(fly "$trainer_title" fly_trainer "$trainer_program")"
    echo "$(nproc) cores; ${flight_seconds} s of flight; first frame: median of $starts starts of each, in turn"
    printf '| %-30s | %9s | %14s | %6s | %6s |\n' "figure" "trainer" "minimal viewer" "ratio" "target"
    printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..32})" "$(printf -- '-%.0s' {1..11})" \
        "$(printf -- '-%.0s' {1..16})" "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..8})"
    row() { # figure, trainer, viewer, target ratio
        printf '| %-30s | %9s | %14s | %6s | %6s |\n' "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')" "<= $4"
    }
    row "first painted frame (ms)" "$trainer_frame" "$viewer_frame" 2
    row "CPU over ${flight_seconds} s of flight (s)" "$tc" "$vc" 1.5
    row "peak RSS (MiB)" "$tr" "$vr" 1.5
}

if [[ "${MEASURE_TRAINER_INSIDE:-}" == 1 ]]; then
    inside_display
    exit
fi

install_missing
cmake --preset release -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target quorvane minimalViewer firstFrameWatch >/dev/null
MEASURE_TRAINER_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build_dir"
