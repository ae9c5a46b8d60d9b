#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the desktop game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target pyramids
exec ./build/src/pyramids "$@"
