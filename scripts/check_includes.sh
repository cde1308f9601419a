#!/usr/bin/env bash
# Fails when a file includes a header of a folder below it in the layer order
# (a library uses only the folders above it and platform/), lies in or names a
# folder that has no place in that order. Source files of one folder that
# depend on each other in a circle (x.cpp uses y.h while y.cpp uses x.h; a
# header without a source file of its own is no party) are named as a warning.
# Usage: scripts/check_includes.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# From the bottom up; app/ itself holds only the program's main file.
lagen="platform
tools/core tools/text tools/files tools/settings tools/binding tools/paint
tools/grid tools/controls tools/forms tools/print tools/xbrl tools/sending tools/services
app/return app/checks app/printouts app/filing app/screens app"

paren=$(mktemp)
trap 'rm -f "$paren"' EXIT

find platform tools app -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort |
  xargs awk -v lagen="$lagen" -v paren="$paren" '
    BEGIN { n = split(lagen, laag, /[ \n]+/); for (i = 1; i <= n; i++) index_van[laag[i]] = i }
    function plaats(pad,   d) {
      if (pad ~ /^platform\//) return "platform"
      if (pad ~ /^app\/[^\/]+$/) return "app"
      split(pad, d, "/")
      return d[1] "/" d[2]
    }
    FNR == 1 {
      eigen = plaats(FILENAME)
      knoop = FILENAME; sub(/\.[^.\/]*$/, "", knoop)
      if (FILENAME ~ /\.cpp$/) bron[knoop] = 1
      if (!(eigen in index_van)) { print FILENAME ": " eigen "/ has no place in the layer order"; fouten++ }
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      doel = $0
      sub(/^[^"]*"/, "", doel); sub(/".*$/, "", doel)
      if (doel !~ /^(platform|tools|app)\//) next
      andere = plaats(doel)
      if (!(andere in index_van)) {
        print FILENAME ":" FNR ": includes \"" doel "\", whose folder has no place in the layer order"; fouten++
      } else if ((eigen in index_van) && index_van[andere] > index_van[eigen]) {
        print FILENAME ":" FNR ": " eigen " may not include \"" doel "\" (" andere " lies below it)"; fouten++
      }
      van = FILENAME; sub(/\.[^.\/]*$/, "", van)
      naar = doel; sub(/\.[^.\/]*$/, "", naar)
      if (van != naar) kanten[van " " naar] = 1
    }
    END {
      for (r in kanten) { split(r, k, " "); if ((k[1] in bron) && (k[2] in bron)) print r > paren }
      exit fouten > 0
    }
  ' && goed=1 || goed=0

if ! kring=$(tsort "$paren" 2>&1 >/dev/null) || [[ -n $kring ]]; then
  echo "warning: files that depend on each other in a circle:"
  echo "$kring" | grep -v 'input contains a loop' | sed 's/^tsort: /  /' | sort -u
fi

if ((!goed)); then
  echo "include order broken: fix the lines above"
  exit 1
fi
echo "include order: every file keeps to the layer order"
