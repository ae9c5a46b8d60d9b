#!/usr/bin/env bash
# Builds the page (em++, in build-web, or BUILD_DIR) and serves it at http://127.0.0.1:PORT/
# (8080 by default; HOST=0.0.0.0 lets a phone on the same network open it). Add ?level=d3,
# ?level=s2, ?scene=Map or ?lang=Russian to the address to open a board, a scene or a language.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
build=${BUILD_DIR:-build-web}
bash scripts/setup.sh
pugixml_source=$(bash scripts/web-deps.sh)
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
  -DPYRAMIDS_PUGIXML_SOURCE="$pugixml_source" >/dev/null
cmake --build "$build" -j"$(nproc)" --target pyramids_page
exec node web/server.mjs "$build/web" "$port" "${HOST:-127.0.0.1}"
