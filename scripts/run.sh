#!/usr/bin/env bash
# Installs what is missing, builds the trainer alone and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh trainer
cmake --preset trainer -DQUORVANE_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build --preset trainer --target quorvane
exec build/trainer/src/app/quorvane
