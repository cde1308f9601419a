#!/usr/bin/env bash
# The check of what the compiler read passes on the built tree, and fails on
# each spelling of a forbidden include that a look at the include lines does
# not see: one is put into a scratch copy of a low library's source file,
# which is preprocessed there with the flags the build gives that file.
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
commando=$(awk -v f="$bron/$bestand" '
  /"command":/ { c = $0; sub(/^[^:]*: *"/, "", c); sub(/",? *$/, "", c) }
  /"file":/ && index($0, "\"" f "\"") { gsub(/\\"/, "\"", c); gsub(/\\\\/, "\\", c); print c; exit }' \
  "$bouw/compile_commands.json")
if [[ -z $commando ]]; then
  echo "FOUT: geen compileeropdracht voor $bestand in $bouw/compile_commands.json"; exit 1
fi
# Preprocessing is all it takes to read the headers; no object, no precompiled header.
eval "woorden=($commando)"
vlaggen=()
for ((i = 1; i < ${#woorden[@]}; i++)); do
  w=${woorden[i]}
  case $w in
    -o | -Xclang | -include | -include-pch) ((i++)) ;;
    -c | "$bron/$bestand" | -Winvalid-pch) ;;
    *) vlaggen+=("$w") ;;
  esac
done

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
  if ! (cd "$bouw" && "${woorden[0]}" "${vlaggen[@]}" -E -o /dev/null -MD -MF "$tmp/x.d" -MT "$bestand.o" \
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
exit $fouten
