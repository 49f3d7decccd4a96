#!/usr/bin/env bash
# classroomBench.sh [build directory] [trainers] [flights each]: a classroom of trainers (default
# 30, 20 flights each) flying and sending to one school server at once, as the classroom test
# does without its faults: each trainer a classroomPilot process with its own logbook and its own
# student's login, against a throw-away server of scripts/school-server.sh. Prints the flights a
# second from the first flight saved to the last one received, and the delay from a flight's save
# to the server's `received` (median and worst).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
trainers=${2:-30}
flights=${3:-20}
[ "$trainers" -ge 1 ] && [ "$trainers" -le 30 ] || {
  echo "classroomBench: 1 to 30 trainers, as the server has student01..student30" >&2
  exit 2
}

cmake --build "$build" --target classroomPilot >/dev/null
pilot=$build/tests/classroomPilot
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  bash scripts/school-server.sh halt "$work/server" || true
  rm -rf "$work"
}
trap finish EXIT
bash scripts/school-server.sh start "$work/server"
export PGPASSFILE=$work/server/pgpass
connection=$(cat "$work/server/server.conf")
class="Bench-$RANDOM$RANDOM"

for i in $(seq 1 "$trainers"); do
  n=$(printf %02d "$i")
  mkdir "$work/student$n"
  "$pilot" "$work/student$n/logbook.sqlite" "$connection user=student$n" "$class student$n" "$flights" \
    >"$work/student$n/said" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || {
    echo "classroomBench: a trainer failed" >&2
    exit 1
  }
done
pids=()

# Each flight's save on its computer beside its arrival on the server, in milliseconds.
cat "$work"/student*/said | awk '$1 == "saved" { print $2, $3 }' | sort >"$work/saved"
psql -X -q -A -t -F ' ' -d "$(cat "$work/server/admin.conf")" -v class="$class" <<<"
  SELECT id, (extract(epoch FROM received) * 1000)::bigint FROM quorvane.flights WHERE starts_with(pilot, :'class')" |
  sort >"$work/received"
join "$work/saved" "$work/received" >"$work/both"
arrived=$(wc -l <"$work/both")
[ "$arrived" -eq $((trainers * flights)) ] || {
  echo "classroomBench: $arrived of $((trainers * flights)) flights arrived" >&2
  exit 1
}
awk -v trainers="$trainers" '
  { if (NR == 1 || $2 < first) first = $2; if ($3 > last) last = $3 }
  END { printf "%d flights from %d trainers in %.2f s: %.1f flights a second\n", NR, trainers, (last - first) / 1000, NR * 1000 / (last - first) }
' "$work/both"
awk '{ print $3 - $2 }' "$work/both" | sort -n | awk '
  { delays[NR] = $1 }
  END { printf "delay from save to received: median %d ms, worst %d ms\n", delays[int((NR + 1) / 2)], delays[NR] }'
