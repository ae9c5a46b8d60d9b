#!/usr/bin/env bash
# apt_sources_test.sh SOURCE_DIR
# The setup script's source entries, derived from sample apt files: the release's enabled binary
# entries of both formats turned into source entries, everything else left out, and the test for
# source entries that are already there.
set -uo pipefail
source "$1/scripts/apt-sources.sh"
fixtures=$1/tests/scripts/fixtures
failures=0
fail() { echo "apt sources test: $*" >&2; failures=$((failures + 1)); }

for file in machine.sources machine.list; do
  diff -u "$fixtures/$file.expected" <(derive_deb_src bookworm "$fixtures/$file") || fail "$file derived wrongly"
done
[ -z "$(derive_deb_src bullseye "$fixtures/machine.sources")" ] || fail "another release's entries were derived"

# has_deb_src FILE... -> expected answer for bookworm
while read -r expected files; do
  paths=()
  for f in $files; do paths+=("$fixtures/$f"); done
  if has_deb_src bookworm "${paths[@]}"; then answer=yes; else answer=no; fi
  [ "$answer" = "$expected" ] || fail "has_deb_src $files: $answer, expected $expected"
done <<'TABLE'
no machine.sources machine.list
no disabled-source.sources
no missing.list
yes with-source.sources
yes machine.list with-source.list
yes machine.sources disabled-source.sources with-source.sources
TABLE
exit $((failures > 0))
