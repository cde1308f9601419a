#!/usr/bin/env bash
# The list of what is program-wide is true for the built libraries, and the
# check fails on each way it can become untrue: a new variable at namespace
# scope, a new function-local static and a new class static that the list
# does not name (each compiled into a scratch copy of a library), and a name
# in the list that no library holds.
# Usage: program_wide_test.sh <check script> <program_wide.h> <build dir>
set -u
check=$1 kop=$2 bouw=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0
bibliotheken=()
for a in "$bouw"/libvyn_*.a "$bouw"/libapp_*.a; do
  [[ $a == *_pch_* ]] || bibliotheken+=("$a")
done
if ((${#bibliotheken[@]} == 0)); then
  echo "FOUT: geen bibliotheken in $bouw"
  exit 1
fi

if ! "$check" "$kop" "${bibliotheken[@]}" >"$tmp/uit" 2>&1; then
  echo "FOUT (de gebouwde bibliotheken): de controle faalt"; cat "$tmp/uit"; fouten=1
else
  echo "goed (de gebouwde bibliotheken)"
fi

compiler=$(command -v clang++ || command -v c++)
# name: a source added to a copy of the first library; the check must fail
# and name the value as the list would.
geval() {
  local naam=$1 verwacht=$2 bron=$3
  printf '%s\n' "$bron" >"$tmp/$naam.cpp"
  if ! "$compiler" -std=c++20 -c "$tmp/$naam.cpp" -o "$tmp/$naam.cpp.o" 2>"$tmp/compiler"; then
    echo "FOUT ($naam): compileert niet"; cat "$tmp/compiler"; fouten=1; return
  fi
  cp "${bibliotheken[0]}" "$tmp/libkopie.a"
  ar rc "$tmp/libkopie.a" "$tmp/$naam.cpp.o"
  if "$check" "$kop" "$tmp/libkopie.a" "${bibliotheken[@]:1}" >"$tmp/uit" 2>&1; then
    echo "FOUT ($naam): de controle laat het door"; fouten=1
  elif ! grep -qxF "  $verwacht" "$tmp/uit"; then
    echo "FOUT ($naam): de controle noemt \"$verwacht\" niet"; cat "$tmp/uit"; fouten=1
  else
    echo "goed ($naam)"
  fi
}
geval nieuwe_waarde NieuweWaarde 'namespace vyn { int NieuweWaarde = 1; }'
geval eigen_waarde 'eigen_waarde.cpp:Teller' 'namespace vyn { namespace { int Teller; } int* Adres() { return &Teller; } }'
geval functie_static 'functie_static.cpp:Volgende()::n' 'namespace vyn { int Volgende() { static int n; return ++n; } }'
geval klasse_static 'TKlasse::aantal' 'namespace vyn { struct TKlasse { static int aantal; }; int TKlasse::aantal = 0; }'

# A name that no library holds makes the list untrue.
sed 's|^// programmabreed:$|&\n//   VerdwenenWaarde  ooit een instelling|' "$kop" >"$tmp/kop.h"
if ! grep -q VerdwenenWaarde "$tmp/kop.h"; then
  echo "FOUT (verdwenen): de lijst heeft geen regel \"// programmabreed:\""; fouten=1
elif "$check" "$tmp/kop.h" "${bibliotheken[@]}" >"$tmp/uit" 2>&1; then
  echo "FOUT (verdwenen): de controle laat een naam zonder waarde door"; fouten=1
elif ! grep -qxF "  VerdwenenWaarde" "$tmp/uit"; then
  echo "FOUT (verdwenen): de controle noemt VerdwenenWaarde niet"; cat "$tmp/uit"; fouten=1
else
  echo "goed (verdwenen)"
fi
exit $fouten
