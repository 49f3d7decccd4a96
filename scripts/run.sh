#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release -DQUORVANE_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build --preset release --target quorvane
exec build/release/src/app/quorvane
