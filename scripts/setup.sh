#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its web build need.
# Idempotent: apt-get update runs only when something is missing.
set -euo pipefail

packages=(
  cmake g++ clang libclang-rt-14-dev make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev
  libglm-dev libpugixml-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-symbola
  python3-pil python3-numpy python3-fonttools fonts-arphic-ukai vorbis-tools
  xvfb xauth
  emscripten nodejs dpkg-dev
  chromium
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The web build compiles pugixml from Debian's source package, so source lines must be known.
src_list=/etc/apt/sources.list.d/pyramids-src.sources
need_src=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_src -eq 1 ]; then
  if [ $need_src -eq 1 ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -q
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
fi

# The browser test installs playwright-core with npm; a Node.js that bundles npm needs nothing more.
if ! command -v npm >/dev/null; then
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm
fi
