#!/usr/bin/env bash
# Fails when an include line goes against the link graph that CMake writes
# (build/<tree>/linkgraaf.txt): a file may include only headers of its own
# target and of the targets that target links, directly or through others.
# Also fails on an include that climbs with "../", on a project header named
# in angle brackets, on a file that belongs to no target, and on files that
# depend on each other in a circle (a file and its header count as one:
# x.cpp or x.h includes y.h while y.cpp or y.h, maybe through others,
# includes x.h). A header without a source file of its own is passed through:
# x.cpp including h.h that includes y.h uses y; x.cpp's own private header
# including x.h back is no circle, but x.h including it is.
# Usage: scripts/check_includes.sh <linkgraaf.txt> [source root]
set -euo pipefail
if (($# < 1)) || [[ ! -f $1 ]]; then
  echo "usage: $0 <linkgraaf.txt from a configured build tree> [source root]" >&2
  exit 2
fi
graaf=$(realpath "$1")
cd "${2:-$(dirname "$0")/..}"

find platform tools app -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.cxx' \) | LC_ALL=C sort |
  xargs awk -v graaf="$graaf" '
    function eenheid(pad) { sub(/\.[^.\/]*$/, "", pad); return pad }
    function map(pad) { if (pad !~ /\//) return "."; sub(/\/[^\/]*$/, "", pad); return pad }
    function fout(tekst) { print tekst; fouten++ }
    # Does one of the targets that compile eenheid van link one that holds naar?
    function bereikt(van, naar,   a, b, na, nb, i, j) {
      na = split(eigenaars[van], a, " "); nb = split(eigenaars[naar], b, " ")
      for (i = 1; i <= na; i++) for (j = 1; j <= nb; j++) if ((a[i], b[j]) in bereik) return 1
      return 0
    }
    BEGIN {
      while ((getline regel < graaf) > 0) {
        split(regel, w, " ")
        if (w[1] == "doel") { doel = w[2]; doelen[doel] = 1; links[doel] = "" }
        else if (w[1] == "bestand") {
          e = eenheid(w[2])
          if (index(" " eigenaars[e] " ", " " doel " ") == 0) eigenaars[e] = eigenaars[e] " " doel
        }
        else if (w[1] == "linkt") links[doel] = links[doel] " " w[2]
      }
      close(graaf)
      # Every target reaches itself and, through its links, everything below.
      for (d in doelen) {
        bereik[d, d] = 1; rij = d; kop = 1; n = 1
        while (kop <= n) {
          split(rij, r, " "); x = r[kop++]
          m = split(links[x], l, " ")
          for (i = 1; i <= m; i++) if (!((d, l[i]) in bereik)) { bereik[d, l[i]] = 1; rij = rij " " l[i]; n++ }
        }
      }
      for (i = 1; i < ARGC; i++) bestaat[ARGV[i]] = 1
    }
    FNR == 1 {
      eigen = eenheid(FILENAME); eenheden[eigen] = 1
      if (FILENAME ~ /\.(cpp|cxx)$/) bron[eigen] = 1
      if (!(eigen in eigenaars)) fout(FILENAME ": belongs to no target of the build")
    }
    /^[ \t]*#[ \t]*include[ \t]*</ {
      doel = $0; sub(/^[^<]*</, "", doel); sub(/>.*$/, "", doel)
      if (doel ~ /^(platform|tools|app)\// || (map(FILENAME) "/" doel) in bestaat || doel in bestaat)
        fout(FILENAME ":" FNR ": names the project header <" doel "> in angle brackets; use quotes and its path from the source root")
      next
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      doel = $0; sub(/^[^"]*"/, "", doel); sub(/".*$/, "", doel)
      if (doel ~ /(^|\/)\.\.(\/|$)/) {
        fout(FILENAME ":" FNR ": includes \"" doel "\" by climbing with ../; use its path from the source root")
        next
      }
      while (doel ~ /^\.\//) sub(/^\.\//, "", doel)
      if ((map(FILENAME) "/" doel) in bestaat) doel = map(FILENAME) "/" doel
      else if (!(doel in bestaat)) next
      naar = eenheid(doel)
      if (naar == eigen) next
      if ((eigen in eigenaars) && !(naar in eigenaars)) {
        fout(FILENAME ":" FNR ": includes \"" doel "\", which belongs to no target of the build")
      } else if ((eigen in eigenaars) && !bereikt(eigen, naar)) {
        fout(FILENAME ":" FNR ": may not include \"" doel "\": it belongs to" eigenaars[naar] \
             ", which" eigenaars[eigen] " does not link")
      }
      if (!((eigen, naar) in kant)) { kant[eigen, naar] = FILENAME ":" FNR; uit[eigen] = uit[eigen] " " naar }
      if (FILENAME ~ /\.h$/) uitkop[eigen, naar] = FILENAME ":" FNR
    }
    END {
      # Between units with sources, an edge goes through headers without one.
      for (e in eenheden) {
        if (!(e in bron)) {
          m = split(uit[e], l, " ")
          for (i = 1; i <= m; i++) if (!(l[i] in bron)) { via[e, l[i]] = kant[e, l[i]]; verder[e] = verder[e] " " l[i] }
          continue
        }
        delete eerst; rij = ""; n = 0
        m = split(uit[e], l, " ")
        for (i = 1; i <= m; i++) if (!(l[i] in eerst)) { eerst[l[i]] = l[i]; rij = rij " " l[i]; n++ }
        kop = 1
        while (kop <= n) {
          split(rij, r, " "); x = r[kop++]
          if (x in bron) {
            if (x != e) { via[e, x] = kant[e, eerst[x]]; verder[e] = verder[e] " " x }
            else if ((e, eerst[x]) in uitkop) { via[e, e] = uitkop[e, eerst[x]]; verder[e] = verder[e] " " e }
            continue
          }
          m = split(uit[x], l, " ")
          for (i = 1; i <= m; i++) if (!(l[i] in eerst)) { eerst[l[i]] = eerst[x]; rij = rij " " l[i]; n++ }
        }
      }
      # A unit lies on a circle when it reaches itself; each circle is shown
      # once, as the include lines that close it.
      for (e in eenheden) {
        if (e in gemeld) continue
        delete vorige; rij = e; kop = 1; n = 1; rond = 0
        while (kop <= n && !rond) {
          split(rij, r, " "); x = r[kop++]
          m = split(verder[x], l, " ")
          for (i = 1; i <= m; i++) {
            y = l[i]
            if (y == e) { vorige[e] = x; rond = 1; break }
            if (!(y in vorige)) { vorige[y] = x; rij = rij " " y; n++ }
          }
        }
        if (!rond) continue
        pad = ""; y = e
        do {
          x = vorige[y]; pad = "  " via[x, y] ": " x " -> " y "\n" pad; gemeld[x] = 1; y = x
        } while (y != e)
        fout("files that depend on each other in a circle:\n" pad)
      }
      exit fouten > 0
    }
  ' && goed=1 || goed=0

if ((!goed)); then
  echo "include lines break the link graph: fix the lines above"
  exit 1
fi
echo "include lines: every file keeps to the link graph, without circles"
