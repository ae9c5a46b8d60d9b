#!/usr/bin/env bash
# Regenerates every picture, sound and font file under assets/ from the painters
# and synthesisers beside this script. Maintainers run it by hand; CI never does.
# Needs Debian's python3 with python3-pil, python3-numpy and python3-fonttools,
# vorbis-tools (oggenc), and the fonts fonts-dejavu-core, fonts-noto-cjk and fonts-arphic-ukai
# (see scripts/setup.sh).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# Debian's interpreter, not whatever python3 comes first on PATH: the packages live there.
py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # leave no __pycache__ in the tree

mkdir -p "$root/assets/textures" "$root/assets/sounds" "$root/assets/fonts" "$root/assets/icons"
cd "$here"
"$py" tiles.py "$root/assets/textures/tiles.png"
"$py" ui.py "$root/assets/textures/ui.png" "$root/assets/textures/ui.json"
"$py" skies.py "$root/assets/textures"
"$py" sounds.py "$root/assets/sounds"
"$py" fonts.py "$root/assets/fonts" "$root/assets/Localization"
"$py" cjk_font.py "$root/assets/fonts" "$root/assets/Localization"
"$py" icons.py "$root/assets/icons"
du -ch "$root"/assets/textures/*.png "$root"/assets/sounds/*.ogg "$root"/assets/fonts/*.ttf "$root"/assets/icons/* | tail -1
