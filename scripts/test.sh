#!/usr/bin/env bash
# Sets up a fresh Debian machine, then builds and tests the game three times: with em++ for the
# web (tests under node, and the page in headless chromium), with g++ for the desktop (the
# benchmarks run once each), and with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (the same tests, and every fuzz target replaying its corpus, then fuzzing for half a minute).
# PYRAMIDS_JOBS caps the parallel jobs (all cores by default). The output ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PYRAMIDS_JOBS:-$(nproc)}

bash scripts/setup.sh
pugixml_source=$(bash scripts/web-deps.sh)

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DPYRAMIDS_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DPYRAMIDS_PUGIXML_SOURCE="$pugixml_source"
cmake --build build-web -j"$jobs"
# The browser test's playwright-core: installed afresh only when node_modules is missing or the
# lockfile changed, so a machine that has it needs no registry.
lock_sum=$(sha256sum web/package-lock.json | cut -d' ' -f1)
lock_stamp=web/node_modules/.pyramids-lock.sha256
if [ "$(cat "$lock_stamp" 2>/dev/null)" != "$lock_sum" ]; then
  npm ci --prefix web --no-audit --no-fund
  echo "$lock_sum" > "$lock_stamp"
fi
ctest --test-dir build-web --output-on-failure -j"$jobs"

cmake -S . -B build -DPYRAMIDS_WERROR=ON -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build-asan -DPYRAMIDS_WERROR=ON -DPYRAMIDS_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
