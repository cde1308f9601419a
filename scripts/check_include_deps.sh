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
# file it links to, and a file with the same bytes as a project header counts
# as that header wherever it lies (a generated copy in the build tree, or one
# in the source folders); two project headers with the same bytes fail. Every
# header is also compiled on its own in its library (build/<tree>/losse_koppen/),
# so what a header reads is judged by its own library, not only by its users'.
# A symbolic link below platform/, tools/ or app/ to a project file fails.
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

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
lijsten "$@" >"$tmp/lijsten"

# Links in the source folders to project files: "link <link> <target>", both below the source root.
(cd "$bron" && find platform tools app -type l -print0 2>/dev/null) | while IFS= read -r -d '' link; do
  doel=$(realpath -m "$bron/$link")
  case $doel in
    "$bron"/platform/* | "$bron"/tools/* | "$bron"/app/*) printf 'link %s %s\n' "$link" "${doel#"$bron"/}" ;;
  esac
done >"$tmp/links"

# The bytes of every project header ("som <md5> <header>"), in the order of
# their paths, and of each file read from outside the source folders and the
# system ("gelezen <md5> <path as read>"): a file with a project header's
# bytes is that header, wherever it lies.
(cd "$bron" && find platform tools app -type f -name '*.h' -size +0 -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum) |
  awk '{ print "som " $1 " " substr($0, 35) }' >"$tmp/eigen"
case $modus in --ninja) leesmap=$1 ;; *) leesmap=. ;; esac
awk -v bron="$bron" '$1 == "D" {
    p = substr($0, 3)
    if (p ~ /^\/(usr|lib|lib64|etc)\// || p ~ /\/include\/[^\/]+\/(platform|tools|app)\//) next
    if (index(p, bron "/platform/") == 1 || index(p, bron "/tools/") == 1 || index(p, bron "/app/") == 1) next
    print p }' "$tmp/lijsten" | LC_ALL=C sort -u | tr '\n' '\0' |
  (cd "$leesmap" && find -L -files0-from - -maxdepth 0 -type f -size +0 -size -1048576c -print0 2>/dev/null |
     xargs -0 -r md5sum) | awk '{ print "gelezen " $1 " " substr($0, 35) }' >"$tmp/gelezen" || true

cat "$tmp/links" "$tmp/eigen" "$tmp/gelezen" "$tmp/lijsten" | awk -v graaf="$graaf" -v bron="$bron" '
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
  function oordeel(kop, wat,   e) {
    e = eenheid(kop)
    if (!(e in eigenaars) || bereikt(doel, e) || ((object, e) in gemeld)) return
    gemeld[object, e] = 1; fouten++
    print wie ": read " wat "\"" kop "\", which belongs to" eigenaars[e] "; " doel " does not link it"
  }
  # The library of a file by its folder (a file the graph does not list yet).
  function mapeigenaar(pad,   m, e) {
    m = pad; sub(/\/[^\/]*$/, "", m)
    for (e in eigenaars) if (substr(e, 1, length(m) + 1) == m "/" && index(substr(e, length(m) + 2), "/") == 0)
      return eigenaars[e]
    return " (no library)"
  }
  $1 == "link" {
    naar = eenheid($3)
    print $2 " of" mapeigenaar($2) ": a symbolic link to \"" $3 "\"" (naar in eigenaars ? ", which belongs to" eigenaars[naar] : "") \
          "; a project header is a file of its own folder, not a link"
    fouten++; next
  }
  # Two project headers with the same bytes: which one a copy is cannot be told.
  $1 == "som" {
    p = $0; sub(/^som [^ ]+ /, "", p)
    if ($2 in groep) {
      print p ": the same bytes as \"" eerste[$2] "\"; a project header is one file, not a copy of another"
      fouten++
      groep[$2] = groep[$2] " " p
    } else { groep[$2] = p; eerste[$2] = p }
    som[p] = $2; tal[$2]++; next
  }
  $1 == "gelezen" { p = $0; sub(/^gelezen [^ ]+ /, "", p); gelezen[p] = $2; next }
  $1 == "O" {
    doel = $2; object = $3; sub(/:$/, "", object); nagaan = (doel in doelen); objecten++
    # A header compiled on its own is named as the header of its library.
    wie = object
    if (match(object, /losse_koppen\/[^\/]+\/.*\.cpp\.o$/)) {
      wie = substr(object, RSTART + 13); sub(/^[^\/]+\//, "", wie); sub(/\.cpp\.o$/, "", wie)
      wie = wie " of " doel
    }
    next
  }
  # A file read is judged as itself and as every project header with its bytes.
  $1 == "D" && nagaan {
    p = eigen($2); s = ""
    if (p != "") { if (p in som) s = som[p] }
    else if ($2 in gelezen) s = gelezen[$2]
    else next
    if (p != "") oordeel(p, "")
    if (s == "" || (p != "" && tal[s] < 2)) next
    n = split(groep[s], koppen, " ")
    for (k = 1; k <= n; k++) if (koppen[k] != p) oordeel(koppen[k], "a copy (" (p != "" ? p : $2) ") of ")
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
