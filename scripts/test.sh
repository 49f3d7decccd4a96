#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and
# runs every test: once optimised, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the run; each test program also runs whole, shuffled, three times over.
# Then builds the trainer alone, installs it into a temporary folder and packs it, and checks both.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh tests
bash scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
# Any sanitizer report, a leak at exit included, fails the run.
export ASAN_OPTIONS="detect_leaks=1"
# But for the few that system libraries leave, listed by name in this file.
export LSAN_OPTIONS="suppressions=$PWD/tests/leakSuppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs=$(nproc)

for preset in release sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" -DQUORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

bash scripts/check-package.sh
