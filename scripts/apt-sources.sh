# Sourced by setup.sh: source-package entries derived from the machine's own apt sources, so that
# `apt-get source` reaches the same mirror (or proxy) as the binary packages, whichever it is.
# Only the entries of the machine's release are used (its suites CODENAME and CODENAME-*):
# third-party suites seldom publish sources, and a missing index would fail apt-get update.

# release_entries TYPE CODENAME FILE: prints FILE's enabled entries of type TYPE (deb or deb-src)
# for the release, in FILE's own format: whole deb822 stanzas for a .sources file, lines for a
# one-line .list file. Comments are left out.
release_entries() {
  local type=$1 codename=$2 file=$3
  case $file in
    *.sources)
      awk -v type="$type" -v codename="$codename" '
        function ours(suites,   n, i, s) {
          n = split(suites, s, /[ \t]+/)
          for (i = 1; i <= n; i++) if (s[i] == codename || index(s[i], codename "-") == 1) return 1
          return 0
        }
        function flush(   i) {
          if (count > 0 && typed && enabled && ours(suites)) {
            if (printed++) print ""
            for (i = 1; i <= count; i++) print lines[i]
          }
          count = 0; typed = 0; enabled = 1; suites = ""
        }
        BEGIN { enabled = 1 }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
          lines[++count] = $0
          if (tolower($1) == "types:") for (i = 2; i <= NF; i++) if ($i == type) typed = 1
          if (tolower($1) == "enabled:" && tolower($2) == "no") enabled = 0
          if (tolower($1) == "suites:") { suites = $0; sub(/^[^:]*:[ \t]*/, "", suites) }
        }
        END { flush() }
      ' "$file"
      ;;
    *)
      # TYPE [options] URI SUITE COMPONENT...; the options may hold spaces inside their brackets.
      awk -v type="$type" -v codename="$codename" '
        $1 != type { next }
        {
          i = 2
          if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
          suite = $(i + 1)
          if (suite == codename || index(suite, codename "-") == 1) print
        }
      ' "$file"
      ;;
  esac
}

# derive_deb_src CODENAME FILE: FILE's binary entries for the release turned into source entries:
# stanzas with "Types: deb-src" and every other field as it was, or lines starting "deb-src".
derive_deb_src() {
  case $2 in
    *.sources) release_entries deb "$1" "$2" | sed 's/^[Tt]ypes:.*/Types: deb-src/' ;;
    *) release_entries deb "$1" "$2" | sed 's/^deb\([[:space:]]\)/deb-src\1/' ;;
  esac
}

# has_deb_src CODENAME FILE...: true when one of the files lists an enabled source entry for the
# release.
has_deb_src() {
  local codename=$1 file
  shift
  for file in "$@"; do
    [ -f "$file" ] && [ -n "$(release_entries deb-src "$codename" "$file")" ] && return 0
  done
  return 1
}
