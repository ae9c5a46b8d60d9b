#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its web build need.
# Idempotent: apt-get update runs only when something is missing or the source entries change.
set -euo pipefail
source "$(dirname "$0")/apt-sources.sh"

packages=(
  cmake g++ clang libclang-rt-14-dev make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev
  libglm-dev libpugixml-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-noto-cjk
  python3-pil python3-numpy python3-fonttools fonts-arphic-ukai vorbis-tools
  xvfb xauth x11-utils libxdamage-dev
  desktop-file-utils appstream
  emscripten nodejs dpkg-dev
  chromium
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The web build compiles pugixml from Debian's source package, so source entries must be known.
# When the machine lists none, ours copy its own entries of its release with the type changed, so
# they name the same mirror or proxy; they are rewritten only when those entries change.
apt_dir=/etc/apt/sources.list.d
our_sources=$apt_dir/pyramids-src.sources
our_list=$apt_dir/pyramids-src.list
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
machine_files=()
for file in /etc/apt/sources.list "$apt_dir"/*.list "$apt_dir"/*.sources; do
  if [ -f "$file" ] && [ "$file" != "$our_sources" ] && [ "$file" != "$our_list" ]; then machine_files+=("$file"); fi
done
want_sources="" want_list=""
if ! has_deb_src "$codename" "${machine_files[@]}"; then
  for file in "${machine_files[@]}"; do
    derived=$(derive_deb_src "$codename" "$file")
    [ -n "$derived" ] || continue
    case $file in
      *.sources) want_sources+="${want_sources:+$'\n\n'}$derived" ;;
      *) want_list+="${want_list:+$'\n'}$derived" ;;
    esac
  done
  [ -n "$want_sources$want_list" ] ||
    echo "setup: no apt entry for \"$codename\" to copy as a source entry; the web build's pugixml needs one" >&2
fi
sources_changed=0
# write_entries FILE TEXT: FILE holds TEXT (removed when TEXT is empty); notes a change.
write_entries() {
  local file=$1 text=$2 header="# Written by the game's scripts/setup.sh from this machine's own entries."
  if [ -z "$text" ]; then
    [ -e "$file" ] || return 0
    "${sudo_cmd[@]}" rm -f "$file"
  else
    [ "$(cat "$file" 2>/dev/null)" != "$header"$'\n'"$text" ] || return 0
    printf '%s\n%s\n' "$header" "$text" | "${sudo_cmd[@]}" tee "$file" >/dev/null
  fi
  sources_changed=1
}
write_entries "$our_sources" "$want_sources"
write_entries "$our_list" "$want_list"

if [ ${#missing[@]} -gt 0 ] || [ $sources_changed -eq 1 ]; then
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
