#!/usr/bin/env bash
# Sets up the machine, builds the optimised program and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target tunnelfall
exec build/release/tunnelfall "$@"
