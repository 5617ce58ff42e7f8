#!/usr/bin/env bash
# Sets up the machine, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# with warnings as errors and runs every test; then runs the same tests against the optimised
# release build, the one that ships; then builds the fuzz targets with clang and runs each on
# its seed corpus for a short fixed time. In between it builds the web version and plays it in
# headless Chromium with touch.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fuzz regression inputs (fuzz/regressions/) each ran into a fault once; 0 skips them.
fuzz_regressions=${TUNNELFALL_FUZZ_REGRESSIONS:-1}
# Seconds each fuzz target runs on its corpus.
fuzz_seconds=${TUNNELFALL_FUZZ_SECONDS:-20}
# The web version and its browser test; 0 leaves them out.
web=${TUNNELFALL_WEB:-1}

bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# Uninitialised values and optimiser-dependent faults only show in this build.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

if [ "$web" = 1 ]; then
  # The libraries for the web are built once into a cache outside the tree and reused.
  bash scripts/web-deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  (cd web && npm ci --no-audit --no-fund --silent)
  # The finger's path across level 1 comes from its solution, played by the release build.
  store=$(mktemp -d)
  trap 'rm -rf "$store"' EXIT
  build/release/tunnelfall --headless --data-dir "$store" --max-time 20 \
    --replay content/levels/level01.solution.json --record build/web/level01.touches.json >/dev/null
  node web/browser-test.mjs build/web build/web/level01.touches.json
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
bash fuzz/run.sh "$fuzz_seconds"
if [ "$fuzz_regressions" = 1 ]; then
  bash fuzz/run.sh --regressions
fi
