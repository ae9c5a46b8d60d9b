#!/usr/bin/env bash
# Sets up a fresh Debian machine, then builds and tests the game twice: with em++ for the web
# (tests under node) and with g++ for the desktop. The output ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh
pugixml_source=$(bash scripts/web-deps.sh)

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DPYRAMIDS_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DPYRAMIDS_PUGIXML_SOURCE="$pugixml_source"
cmake --build build-web -j"$jobs"
ctest --test-dir build-web --output-on-failure -j"$jobs"

cmake -S . -B build -DPYRAMIDS_WERROR=ON -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
