#!/usr/bin/env bash
# The check of what the compiler read passes on the built tree, and fails on
# each spelling of a forbidden include that a look at the include lines does
# not see: one is put into a scratch copy of a low library's source file,
# which is preprocessed there with the flags the build gives that file. It
# also fails on a low header that reaches up while only higher libraries
# include it (the build compiles every header on its own in its library), on
# a symbolic link to a higher header, on a copy of one in the build tree or in
# the source folders, and on two project headers with the same bytes.
# Usage: include_deps_test.sh <check script> <text check script> <linkgraaf.txt> <source root> <build dir>
set -u
check=$1 tekstcheck=$2 graaf=$3 bron=$(realpath "$4") bouw=$(realpath "$5")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0

if ! "$check" "$graaf" "$bron" --ninja "$bouw" >"$tmp/uit" 2>&1; then
  echo "FOUT (de gebouwde boom): de controle faalt"; cat "$tmp/uit"; fouten=1
else
  echo "goed (de gebouwde boom)"
fi

# A file of the lowest library, and a header of the return that it may not read
# (one without project includes of its own, so that reading it compiles).
bestand=tools/core/clock.cpp doel=vyn_core verboden=app/return/tax_parameters.h
# The compile command the build gives a file, split into the compiler and its
# flags without output, input and precompiled header: preprocessing is all it
# takes to read the headers.
opdracht() {
  local f=$1 c w i
  c=$(awk -v f="$f" '
    /"command":/ { c = $0; sub(/^[^:]*: *"/, "", c); sub(/",? *$/, "", c) }
    /"file":/ && index($0, "\"" f "\"") { gsub(/\\"/, "\"", c); gsub(/\\\\/, "\\", c); print c; exit }' \
    "$bouw/compile_commands.json")
  [[ -n $c ]] || return 1
  eval "woorden=($c)"
  vlaggen=()
  for ((i = 1; i < ${#woorden[@]}; i++)); do
    w=${woorden[i]}
    case $w in
      -o | -Xclang | -include | -include-pch) ((i++)) ;;
      -c | "$f" | -Winvalid-pch) ;;
      *) vlaggen+=("$w") ;;
    esac
  done
}
if ! opdracht "$bron/$bestand"; then
  echo "FOUT: geen compileeropdracht voor $bestand in $bouw/compile_commands.json"; exit 1
fi
bronWoorden=("${woorden[@]}") bronVlaggen=("${vlaggen[@]}")
# A header of the same library compiled on its own, as the build does for each.
los=$bouw/losse_koppen/$doel/tools/core/clock.h.cpp
if ! opdracht "$los"; then
  echo "FOUT: de bouw compileert tools/core/clock.h niet los in $doel ($los)"; exit 1
fi
losWoorden=("${woorden[@]}") losVlaggen=("${vlaggen[@]}")

rm -rf "$tmp/boom"; mkdir "$tmp/boom"
cp -r "$bron/platform" "$bron/tools" "$bron/app" "$tmp/boom/"
relatief=../../$verboden
schuin="../app_return/$verboden"
# name | lines added to the file
gevallen=(
  "macro|#define VYN_KOP \"$relatief\"
#include VYN_KOP"
  "voortgezet|#include \\
\"$relatief\""
  "na commentaar|/**/ #include \"$relatief\""
  "hoekhaken met ../|#include <$schuin>"
)
for g in "${gevallen[@]}"; do
  naam=${g%%|*} regels=${g#*|}
  cp "$bron/$bestand" "$tmp/boom/$bestand"
  printf '\n%s\n' "$regels" >>"$tmp/boom/$bestand"
  # The look at the include lines lets it through: this is what the compiler check is for.
  if ! "$tekstcheck" "$graaf" "$tmp/boom" >"$tmp/tekst" 2>&1; then
    echo "let op ($naam): de tekstcontrole ziet het al"
  fi
  rm -f "$tmp/x.d"
  if ! (cd "$bouw" && "${bronWoorden[0]}" "${bronVlaggen[@]}" -E -o /dev/null -MD -MF "$tmp/x.d" -MT "$bestand.o" \
      "$tmp/boom/$bestand") >"$tmp/compiler" 2>&1; then
    echo "FOUT ($naam): het voorbeeld laat zich niet voorbewerken"; cat "$tmp/compiler"; fouten=1; continue
  fi
  if ! grep -q "tax_parameters.h" "$tmp/x.d"; then
    echo "FOUT ($naam): de compiler las de kop niet"; fouten=1; continue
  fi
  if "$check" "$graaf" "$tmp/boom" --doel "$doel" "$tmp/x.d" >"$tmp/uit" 2>&1; then
    echo "FOUT ($naam): de controle laat het door"; fouten=1
  elif ! grep -q "read \"$verboden\", which belongs to app_return; $doel does not link it" "$tmp/uit"; then
    echo "FOUT ($naam): de melding noemt de kop niet"; cat "$tmp/uit"; fouten=1
  else
    echo "goed ($naam)"
  fi
done
cp "$bron/$bestand" "$tmp/boom/$bestand"

# The three ways past a check of objects alone, each with a header of the
# screens that the lowest library may not read (one without project includes).
hoog=app/screens/page_history.h eigenaar=app_screens
# name | object the build would name | source to preprocess | extra flags | expected line
proef() {
  local naam=$1 object=$2 bestand=$3 verwacht=$4
  shift 4
  local -a w v
  if [[ $object == *losse_koppen* ]]; then w=("${losWoorden[@]}") v=("${losVlaggen[@]}"); else w=("${bronWoorden[@]}") v=("${bronVlaggen[@]}"); fi
  rm -f "$tmp/x.d"
  if ! (cd "$bouw" && "${w[0]}" "${v[@]}" "$@" -E -o /dev/null -MD -MF "$tmp/x.d" -MT "$object" "$bestand") \
      >"$tmp/compiler" 2>&1; then
    echo "FOUT ($naam): het voorbeeld laat zich niet voorbewerken"; cat "$tmp/compiler"; fouten=1; return
  fi
  if "$check" "$graaf" "$tmp/boom" --doel "$doel" "$tmp/x.d" >"$tmp/uit" 2>&1; then
    echo "FOUT ($naam): de controle laat het door"; fouten=1
  elif ! grep -qF -- "$verwacht" "$tmp/uit"; then
    echo "FOUT ($naam): de melding noemt de kop en zijn bibliotheek niet"; cat "$tmp/uit"; fouten=1
  else
    echo "goed ($naam)"
  fi
}
mkdir -p "$tmp/gemaakt/tools/core"
losObject() { echo "CMakeFiles/$doel.dir/losse_koppen/$doel/$1.cpp.o"; }

# A low header that reads a higher one, included only by higher libraries: its
# own compilation in its library reads the higher header.
printf '#pragma once\n#include <../%s/%s>\n' "$eigenaar" "$hoog" >"$tmp/boom/tools/core/omhoog.h"
printf '#include "tools/core/omhoog.h"\n' >"$tmp/gemaakt/omhoog.h.cpp"
proef "alleen in een kop" "$(losObject tools/core/omhoog.h)" "$tmp/gemaakt/omhoog.h.cpp" \
  "tools/core/omhoog.h of $doel: read \"$hoog\", which belongs to $eigenaar; $doel does not link it" -I"$tmp/boom"
rm "$tmp/boom/tools/core/omhoog.h"

# A link in the low library's folder to the higher header.
ln -s "../../$hoog" "$tmp/boom/tools/core/verkapt.h"
printf '#include "tools/core/verkapt.h"\n' >"$tmp/gemaakt/verkapt.h.cpp"
proef "symbolische koppeling" "$(losObject tools/core/verkapt.h)" "$tmp/gemaakt/verkapt.h.cpp" \
  "tools/core/verkapt.h of $doel: a symbolic link to \"$hoog\", which belongs to $eigenaar" -I"$tmp/boom"
rm "$tmp/boom/tools/core/verkapt.h"

# A copy of the higher header made in the build tree, read by a low object.
cp "$bron/$hoog" "$tmp/gemaakt/tools/core/kopie.h"
printf '\n#include "tools/core/kopie.h"\n' >>"$tmp/boom/$bestand"
proef "kopie in de bouwboom" "$bestand.o" "$tmp/boom/$bestand" \
  "read a copy ($tmp/gemaakt/tools/core/kopie.h) of \"$hoog\", which belongs to $eigenaar; $doel does not link it" \
  -I"$tmp/gemaakt"
cp "$bron/$bestand" "$tmp/boom/$bestand"

# A copy of the higher header inside the source folders is that header, wherever it lies.
cp "$bron/$hoog" "$tmp/boom/tools/core/kopie.h"
printf '\n#include "tools/core/kopie.h"\n' >>"$tmp/boom/$bestand"
proef "kopie in een bronmap" "$bestand.o" "$tmp/boom/$bestand" \
  "read a copy (tools/core/kopie.h) of \"$hoog\", which belongs to $eigenaar; $doel does not link it" \
  -I"$tmp/boom"
cp "$bron/$bestand" "$tmp/boom/$bestand"
# That copy does not hide one in the build tree: both have the higher header's bytes.
printf '\n#include "tools/core/kopie.h"\n' >>"$tmp/boom/$bestand"
proef "kopie in de bouwboom naast een in een bronmap" "$bestand.o" "$tmp/boom/$bestand" \
  "read a copy ($tmp/gemaakt/tools/core/kopie.h) of \"$hoog\", which belongs to $eigenaar; $doel does not link it" \
  -I"$tmp/gemaakt"
cp "$bron/$bestand" "$tmp/boom/$bestand"
rm "$tmp/boom/tools/core/kopie.h"
# Two project headers with the same bytes, even of one library, are refused.
cp "$bron/tools/core/clock.h" "$tmp/boom/tools/core/klok.h"
proef "twee koppen met dezelfde bytes" "$bestand.o" "$tmp/boom/$bestand" \
  "tools/core/klok.h: the same bytes as \"tools/core/clock.h\"; a project header is one file, not a copy of another"
rm "$tmp/boom/tools/core/klok.h"
exit $fouten
