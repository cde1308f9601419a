#!/usr/bin/env bash
# The include check passes on the tree and fails, naming the reason, on a
# scratch copy of it into which one forbidden include is put.
# Usage: check_includes_test.sh <check script> <linkgraaf.txt> <source root>
set -u
check=$1 graaf=$2 bron=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0

kopie() {
  rm -rf "$tmp/boom"; mkdir "$tmp/boom"
  cp -r "$bron/platform" "$bron/tools" "$bron/app" "$bron/scripts" "$tmp/boom/"
}
# The first header of a folder, as its path from the source root.
eerste() { (cd "$tmp/boom" && find "$1" -maxdepth 1 -name '*.h' | LC_ALL=C sort | sed -n "${2:-1}p"); }
# The n-th header of a folder that has a source file beside it.
eerste_met_bron() { (cd "$tmp/boom" && for h in $(find "$1" -maxdepth 1 -name '*.h' | LC_ALL=C sort); do
  [[ -f ${h%.h}.cpp ]] && echo "$h"; done | sed -n "$2p"); }
eerste_bron() { (cd "$tmp/boom" && find "$1" -maxdepth 1 -name '*.cpp' | LC_ALL=C sort | head -n 1); }

kopie
if ! "$check" "$graaf" "$tmp/boom" >"$tmp/uit" 2>&1; then
  echo "FOUT (boom zoals hij is): de controle faalt"; cat "$tmp/uit"; fouten=1
else
  echo "goed (boom zoals hij is)"
fi

core1=$(eerste tools/core 1) core2=$(eerste tools/core 2) print1=$(eerste tools/print)
return1=$(eerste app/return) text1=$(eerste_met_bron tools/text 1) text2=$(eerste_met_bron tools/text 2) xbrl_bron=$(eerste_bron tools/xbrl) text_bron=$(eerste_bron tools/text)

# name | file that gets the line (made when missing) | line | what the report must say
gevallen="relatief|$core1|#include \"../../$return1\"|climbing with ../
omhoog|$core1|#include \"$return1\"|does not link
zuster|$xbrl_bron|#include \"$print1\"|does not link
hoekhaken|$text_bron|#include <$core1>|in angle brackets
hoekhaken eigen map|$core2|#include <$(basename "$core1")>|in angle brackets
kring|$core1|#include \"$core2\"
$core2|#include \"$core1\"|in a circle
kring tussen bronnen|${text1%.h}.cpp|#include \"$text2\"
${text2%.h}.cpp|#include \"$text1\"|in a circle
zonder doel|tools/core/los_bestand.h|#pragma once|belongs to no target"

# A case spans lines while its last field is missing (the circle takes two lines).
regels=()
while IFS='|' read -r a b c d; do
  if [[ -z ${naam:-} ]]; then naam=$a; regels=("$b|$c"); verwacht=$d
  else regels+=("$a|$b"); verwacht=$c; fi
  [[ -z $verwacht ]] && continue
  # Each case starts from the tree as it is: the files it touches come back after it.
  rm -rf "$tmp/bewaard"; mkdir "$tmp/bewaard"
  for r in "${regels[@]}"; do
    f=${r%%|*}
    [[ -e $tmp/bewaard/${f//\//%} || -e $tmp/bewaard/${f//\//%}.nieuw ]] ||
      { [[ -f $tmp/boom/$f ]] && cp "$tmp/boom/$f" "$tmp/bewaard/${f//\//%}" || touch "$tmp/bewaard/${f//\//%}.nieuw"; }
    printf '\n%s\n' "${r#*|}" >>"$tmp/boom/$f"
  done
  if "$check" "$graaf" "$tmp/boom" >"$tmp/uit" 2>&1; then
    echo "FOUT ($naam): de controle laat het door"; fouten=1
  elif ! grep -q -- "$verwacht" "$tmp/uit"; then
    echo "FOUT ($naam): de controle faalt, maar zegt niet \"$verwacht\":"; cat "$tmp/uit"; fouten=1
  else
    echo "goed ($naam): $(grep -m1 -- "$verwacht" "$tmp/uit")"
  fi
  for b in "$tmp"/bewaard/*; do
    f=$(basename "$b" .nieuw | tr % /)
    if [[ $b == *.nieuw ]]; then rm -f "$tmp/boom/$f"; else cp "$b" "$tmp/boom/$f"; fi
  done
  naam=
done <<<"$gevallen"

# Every case was undone: the copy passes again.
if ! "$check" "$graaf" "$tmp/boom" >"$tmp/uit" 2>&1; then
  echo "FOUT (boom na de gevallen): de controle faalt"; cat "$tmp/uit"; fouten=1
fi
exit $fouten
