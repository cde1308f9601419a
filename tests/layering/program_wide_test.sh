#!/usr/bin/env bash
# The check of the list of what is program-wide fails on each way the list
# can become untrue, and names the value: a new variable at namespace scope
# (shared or of one file), a new function-local static and a new class static
# that the list does not name (each compiled into a scratch library), and a
# name in the list that no library holds. (The test "program_wide" runs the
# check on the built libraries.)
# Usage: program_wide_test.sh <check script> <program_wide.h>
set -u
check=$1 kop=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0

compiler=$(command -v clang++ || command -v c++)
# name: a source compiled into a library of its own; the check must fail and
# name the value as the list would.
geval() {
  local naam=$1 verwacht=$2 bron=$3
  printf '%s\n' "$bron" >"$tmp/$naam.cpp"
  if ! "$compiler" -std=c++20 -c "$tmp/$naam.cpp" -o "$tmp/$naam.cpp.o" 2>"$tmp/compiler"; then
    echo "FOUT ($naam): compileert niet"; cat "$tmp/compiler"; fouten=1; return
  fi
  rm -f "$tmp/lib$naam.a"
  ar rc "$tmp/lib$naam.a" "$tmp/$naam.cpp.o"
  if "$check" "$kop" "$tmp/lib$naam.a" >"$tmp/uit" 2>&1; then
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
sed '0,/programmabreed:$/s||&\n//   VerdwenenWaarde  ooit een instelling|' "$kop" >"$tmp/kop.h"
if ! grep -q VerdwenenWaarde "$tmp/kop.h"; then
  echo "FOUT (verdwenen): de lijst heeft geen regel die eindigt op \"programmabreed:\""; fouten=1
elif "$check" "$tmp/kop.h" "$tmp/libnieuwe_waarde.a" >"$tmp/uit" 2>&1; then
  echo "FOUT (verdwenen): de controle laat een naam zonder waarde door"; fouten=1
elif ! grep -qxF "  VerdwenenWaarde" "$tmp/uit"; then
  echo "FOUT (verdwenen): de controle noemt VerdwenenWaarde niet"; cat "$tmp/uit"; fouten=1
else
  echo "goed (verdwenen)"
fi
exit $fouten
