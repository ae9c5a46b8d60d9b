#!/usr/bin/env bash
# deb_test.sh BUILD_DIR APP_ID
# Builds the .deb with CPack and reads it back: its name, its library dependencies and its files.
set -euo pipefail
build=$1 app=$2
work=$(mktemp -d /tmp/pyramids-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
debs=("$work"/mahjong-pyramids_*.deb)
[ -f "${debs[0]}" ] || fail "no mahjong-pyramids_*.deb in $(ls "$work")"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = mahjong-pyramids ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libglfw3 libopenal1 libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
files=$(dpkg-deb -c "$deb")
for file in ./usr/bin/pyramids ./usr/share/pyramids/Levels/d1 "./usr/share/applications/$app.desktop" \
    "./usr/share/metainfo/$app.metainfo.xml" "./usr/share/icons/hicolor/48x48/apps/$app.png"; do
  grep -qF " $file" <<<"$files" || fail "the package lacks $file"
done
bins=$(grep -o ' \./usr/bin/[^ ]\+$' <<<"$files" | tr -d ' ')
[ "$bins" = ./usr/bin/pyramids ] || fail "usr/bin holds more than the game: $bins"
