#!/usr/bin/env bash
# Unpacks the sources the web build compiles itself (Debian ships no wasm libraries) into .deps/.
# Nothing here is committed; the script is idempotent.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/.deps"
cd "$root/.deps"
if ! ls -d pugixml-*/src/pugixml.cpp >/dev/null 2>&1; then
  apt-get source -q pugixml >/dev/null
fi
ls -d "$root"/.deps/pugixml-*/ | head -n 1 | sed 's:/$::'
