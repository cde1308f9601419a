#!/usr/bin/env bash
# Fails when an object was compiled from a project header that its target may
# not use: every header under platform/, tools/ or app/ that the compiler
# opened for an object must belong to the object's own target or to a target
# it links, directly or through others (build/<tree>/linkgraaf.txt). It reads
# the compiler's own lists of what it read, so an include counts however it is
# written: through a macro, continued over lines, behind a comment, or with
# "../" inside angle brackets.
#
# Usage: check_include_deps.sh <linkgraaf.txt> <source root> --ninja <build dir>
#          every object of a full build, from ninja's dependency log
#        check_include_deps.sh <linkgraaf.txt> <source root> --doel <target> <file.d>...
#          objects of one target, from the compiler's .d files (-MD)
# A header is known by its path below the source root; one read through the
# build tree's include links (<build dir>/include/<target>/...) counts as the
# file it links to.
set -euo pipefail
if (($# < 4)); then
  echo "usage: $0 <linkgraaf.txt> <source root> --ninja <build dir> | --doel <target> <file.d>..." >&2
  exit 2
fi
graaf=$(realpath "$1")
bron=$(realpath "$2")
modus=$3
shift 3

# One line per object ("O <target> <object>") followed by one per file it read ("D <path>").
lijsten() {
  case $modus in
    --ninja)
      ninja -C "$1" -t deps | awk '
        /^[^ ].*: #deps / { obj = $1; sub(/:$/, "", obj); doel = obj
                            if (!sub(/^(.*\/)?CMakeFiles\//, "", doel) || !sub(/\.dir\/.*$/, "", doel)) doel = ""
                            print "O " doel " " obj; next }
        /^    / { sub(/^ +/, ""); if ($0 != "") print "D " $0 }'
      ;;
    --doel)
      local doel=$1
      shift
      for d in "$@"; do
        # Make syntax: "object: dep dep \" with continued lines.
        tr '\n' ' ' <"$d" | sed 's/\\ / /g' | awk -v doel="$doel" '{
          print "O " doel " " $1
          for (i = 2; i <= NF; i++) if ($i != "\\") print "D " $i }'
      done
      ;;
    *)
      echo "unknown mode $modus" >&2
      exit 2
      ;;
  esac
}

lijsten "$@" | awk -v graaf="$graaf" -v bron="$bron" '
  function eenheid(pad) { sub(/\.[^.\/]*$/, "", pad); return pad }
  # The path below the source root, through an include link or a scratch copy; empty: not ours.
  function eigen(pad,   p) {
    p = pad
    gsub(/\/\.\//, "/", p)
    while (sub(/\/[^\/]+\/\.\.\//, "/", p)) {}
    # Through an include link of a build tree: the file it links to.
    if (match(p, /\/include\/[^\/]+\/(platform|tools|app)\//)) {
      p = substr(p, RSTART + 9)
      sub(/^[^\/]+\//, "", p)
      return p
    }
    if (index(p, bron "/") != 1) return ""
    p = substr(p, length(bron) + 2)
    return p ~ /^(platform|tools|app)\// ? p : ""
  }
  function bereikt(van, naar,   b, nb, j) {
    nb = split(eigenaars[naar], b, " ")
    for (j = 1; j <= nb; j++) if ((van, b[j]) in bereik) return 1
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
    for (d in doelen) {
      bereik[d, d] = 1; rij = d; kop = 1; n = 1
      while (kop <= n) {
        split(rij, r, " "); x = r[kop++]
        m = split(links[x], l, " ")
        for (i = 1; i <= m; i++) if (!((d, l[i]) in bereik)) { bereik[d, l[i]] = 1; rij = rij " " l[i]; n++ }
      }
    }
  }
  $1 == "O" { doel = $2; object = $3; nagaan = (doel in doelen); objecten++; next }
  $1 == "D" && nagaan {
    p = eigen($2)
    if (p == "") next
    e = eenheid(p)
    if (!(e in eigenaars) || bereikt(doel, e)) next
    if (!((object, e) in gemeld)) {
      gemeld[object, e] = 1; fouten++
      print object ": read \"" p "\", which belongs to" eigenaars[e] "; " doel " does not link it"
    }
  }
  END {
    if (objecten == 0) { print "no objects in the dependency lists: build the tree first"; exit 1 }
    exit fouten > 0
  }
' && goed=1 || goed=0

if ((!goed)); then
  echo "compiled headers break the link graph: fix the includes above"
  exit 1
fi
echo "compiled headers: every object keeps to the link graph"
