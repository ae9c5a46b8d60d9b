#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR APP_ID
# Installs the build into a fresh DESTDIR under /usr, checks the tree a desktop looks for, that no
# path of the build machine is baked into the game, and runs the installed game from an unrelated
# folder: headless for a few frames, then under Xvfb saving a screenshot that must show a picture,
# and once more in a window whose title, class and icons the window system must report as ours.
set -euo pipefail
build=$1 source=$2 app=$3
work=$(mktemp -d /tmp/pyramids-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
root=$work/root
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
game=$root/usr/bin/pyramids
# The maintainers' tools are no part of the game: they install only with --component tools.
[ "$(ls "$root/usr/bin")" = pyramids ] || fail "bin/ holds more than the game: $(ls "$root/usr/bin")"
for file in bin/pyramids share/pyramids/scenes share/pyramids/Levels/d1 share/pyramids/icons/pyramids-48.png \
    "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app.svg"; do
  [ -e "$root/usr/$file" ] || fail "missing /usr/$file"
done
for size in 48 64 128 256; do
  [ -e "$root/usr/share/icons/hicolor/${size}x$size/apps/$app.png" ] || fail "missing the ${size} px icon"
done
for dir in "$build" "$source/assets"; do
  ! strings "$game" | grep -qF "$dir" || fail "the game names $dir"
done

mkdir "$work/cwd" && cd "$work/cwd"
"$game" --headless --frames 5 --data-dir "$work/data" || fail "headless run failed"
xvfb-run -a -s "-screen 0 600x1000x24" "$game" --level d3 --screenshot "$work/shot.png" --frames 40 \
  --data-dir "$work/data" || fail "screenshot run failed"
# Debian's python, which has python3-pil from scripts/setup.sh (another python3 may come first on PATH).
/usr/bin/python3 - "$work/shot.png" <<'PY' || fail "the screenshot is blank"
import sys
from PIL import Image
colours = Image.open(sys.argv[1]).convert("RGB").getcolors(1 << 24)
sys.exit(0 if colours and len(colours) > 50 else 1)
PY

# The window as the desktop sees it: xwininfo names title and class, xprop the icon's sizes.
xvfb-run -a -s "-screen 0 600x1000x24" bash -c '
  "$1" --data-dir "$2" & game=$!
  # The icon comes a moment after the window: wait for both.
  for _ in $(seq 200); do
    window=$(xwininfo -root -children | grep -F "\"Mahjong Pyramids\"") && read -r id _ <<<"$window" &&
      icons=$(xprop -id "$id" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)") && break
    sleep 0.05
  done
  printf "%s\n%s\n" "$window" "$icons"
  kill "$game"
' _ "$game" "$work/data" >"$work/window.txt" 2>/dev/null || true
grep -qF '"Mahjong Pyramids": ("pyramids" "pyramids")' "$work/window.txt" || fail "window title or class: $(cat "$work/window.txt")"
[ "$(grep -c '^Icon' "$work/window.txt")" = 3 ] && grep -q "Icon (48 x 48)" "$work/window.txt" &&
  grep -q "Icon (128 x 128)" "$work/window.txt" || fail "window icons: $(grep '^Icon' "$work/window.txt")"
