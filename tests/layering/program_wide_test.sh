#!/usr/bin/env bash
# The check of the list of what is program-wide fails on each way the list
# can become untrue, and names the value: a new variable at namespace scope
# (shared or of one file), a function static, a class static, a thread_local,
# a static inside a lambda, a Q_GLOBAL_STATIC, a value outside namespace vyn,
# an extern "C" value, a value of the program's own object (app/main.cpp, not
# in a library), a field added to a holder on the list (a record and the
# service of a slot), a value an optimiser may compute at compile time, and a
# name in the list that no object holds. Each case
# is compiled into a scratch library (or object) by every compiler that is
# installed, GCC and clang: they name and place values differently. (The test
# "program_wide" runs the check on the build.)
# Usage: program_wide_test.sh <check script> <program_wide.h> [Qt include folder;...]
set -u
check=$1 kop=$2
IFS=';' read -r -a qtMappen <<<"${3:-}"
bronmap=$(cd "$(dirname "$kop")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0

qt=()
for m in "${qtMappen[@]}"; do [[ -n $m ]] && qt+=(-isystem "$m"); done

compilers=()
for c in clang++ g++; do command -v "$c" >/dev/null && compilers+=("$c"); done
((${#compilers[@]})) || compilers=(c++)

# The check's answer in $tmp/uit names each value (a line "  <value>"); label:
# the case, for the report.
noemt() {
  local label=$1 v
  shift
  for v in "$@"; do
    if grep -qxF "  $v" "$tmp/uit"; then
      echo "goed ($label: $v)"
    else
      echo "FOUT ($label): de controle noemt \"$v\" niet"; cat "$tmp/uit"; fouten=1
    fi
  done
}

# naam: a source compiled into an object of its own, in a library unless it is
# a program's object; the check must fail and name each expected value as the
# list would (one per line after the source).
geval() {
  local naam=$1 bron=$2 c v
  shift 2
  for c in "${compilers[@]}"; do
    local map="$tmp/$c/CMakeFiles/$naam.dir"
    mkdir -p "$map"
    printf '%s\n' "$bron" >"$tmp/$c/$naam.cpp"
    if ! "$c" -std=c++20 -fPIC "${qt[@]}" -c "$tmp/$c/$naam.cpp" -o "$map/$naam.cpp.o" 2>"$tmp/compiler"; then
      echo "FOUT ($naam, $c): compileert niet"; cat "$tmp/compiler"; fouten=1; continue
    fi
    local doel="$map/$naam.cpp.o"
    if [[ $naam != main ]]; then
      doel="$tmp/$c/lib$naam.a"
      rm -f "$doel"
      ar rc "$doel" "$map/$naam.cpp.o"
    fi
    if "$check" "$kop" "$doel" >"$tmp/uit" 2>&1; then
      echo "FOUT ($naam, $c): de controle laat het door"; fouten=1; continue
    fi
    noemt "$naam, $c" "$@"
  done
}
# One library of every kind of value (each at its own place in the list's naming).
geval waarden '#include <QGlobalStatic>
#include <QString>
namespace vyn {
int NieuweWaarde = 1;
namespace { int Teller; }
int* Adres() { return &Teller; }
int Volgende() { static int n; return ++n; }
struct TKlasse { static int aantal; };
int TKlasse::aantal = 0;
thread_local int DraadTeller;
int* DraadAdres() { return &DraadTeller; }
int Tel() { auto f = [] { static int n; return ++n; }; return f(); }
Q_GLOBAL_STATIC(QString, Gedeeld)
QString* GedeeldAdres() { return Gedeeld; }
}
namespace buiten { int Waarde = 1; }
int Losse = 1;
extern "C" { int vyn_teller = 0; }' \
  NieuweWaarde 'waarden.cpp:Teller' 'waarden.cpp:Volgende()::n' 'TKlasse::aantal' DraadTeller \
  'waarden.cpp:Tel()::{lambda}::operator()()::n' 'waarden.cpp:Gedeeld' 'buiten::Waarde' Losse vyn_teller
# The program's own object, outside every library.
geval main 'int main() { static int keer; return ++keer; }' 'main.cpp:main::keer'

# A value at namespace scope that code of its own file starts and that needs
# no destruction: clang (what the test build uses) starts it in a function of
# its own at -O0, and computes it at compile time when it optimises, so the
# list would hold it in one build and not in another. Listed or not, it fails.
if command -v clang++ >/dev/null; then
  mkdir -p "$tmp/vooraf/CMakeFiles/vooraf.dir"
  printf '%s\n' 'namespace vyn { namespace { long Dagen(long j) { return j * 365 + j / 4; } const long kDag0 = Dagen(1899); }
long Sinds(long d) { return d - kDag0; } }' >"$tmp/vooraf/vooraf.cpp"
  clang++ -std=c++20 -fPIC -O0 -c "$tmp/vooraf/vooraf.cpp" -o "$tmp/vooraf/vooraf.cpp.o"
  ar rc "$tmp/vooraf/libvooraf.a" "$tmp/vooraf/vooraf.cpp.o"
  printf '%s\n' "// waarden — programmabreed:" "//   vooraf.cpp:kDag0  een dag" "//" >"$tmp/vooraf/kop.h"
  if "$check" "$tmp/vooraf/kop.h" "$tmp/vooraf/libvooraf.a" >"$tmp/uit" 2>&1; then
    echo "FOUT (vooraf uitgerekend): de controle laat het door"; fouten=1
  elif grep -q "niet noemt" "$tmp/uit"; then
    echo "FOUT (vooraf uitgerekend): de lijst noemt de waarde al"; cat "$tmp/uit"; fouten=1
  else
    noemt "vooraf uitgerekend" vooraf.cpp:kDag0
  fi
fi

# A holder on the list whose fields grow: the check reads them from the debug
# information of its file, compiled again with the flags of compile_commands.json.
# bron: the holder's source; velden: what its line names; goed: whether the check passes.
houder() {
  local naam=$1 regel=$2 bron=$3 goed=$4 c v
  shift 4
  for c in "${compilers[@]}"; do
    local map="$tmp/$c/CMakeFiles/$naam.dir"
    mkdir -p "$map"
    printf '%s\n' "$bron" >"$tmp/$c/$naam.cpp"
    local opdracht="$c -std=c++20 -fPIC -I$bronmap -O2 -o CMakeFiles/$naam.dir/$naam.cpp.o -c $tmp/$c/$naam.cpp"
    printf '[\n{\n  "directory": "%s",\n  "command": "%s",\n  "file": "%s"\n}\n]\n' "$tmp/$c" "$opdracht" \
      "$tmp/$c/$naam.cpp" >"$tmp/$c/compile_commands.json"
    if ! (cd "$tmp/$c" && eval "$opdracht") 2>"$tmp/compiler"; then
      echo "FOUT ($naam, $c): compileert niet"; cat "$tmp/compiler"; fouten=1; continue
    fi
    rm -f "$tmp/$c/lib$naam.a"
    ar rc "$tmp/$c/lib$naam.a" "$map/$naam.cpp.o"
    # The list: this holder alone.
    printf '%s\n' "// houders — programmabreed:" "//   $regel  een houder" "//" >"$tmp/$c/kop.h"
    if "$check" --opdrachten "$tmp/$c/compile_commands.json" "$tmp/$c/kop.h" "$tmp/$c/lib$naam.a" >"$tmp/uit" 2>&1; then
      if ((goed)); then echo "goed ($naam: $regel, $c)"; else echo "FOUT ($naam: $regel, $c): de controle laat het door"; fouten=1; fi
    elif ((goed)); then
      echo "FOUT ($naam: $regel, $c): de controle weigert wat klopt"; cat "$tmp/uit"; fouten=1
    else
      noemt "$naam: $regel, $c" "$@"
    fi
  done
}
staat='#include <string>
#include <vector>
namespace vyn { namespace { struct TStaat { std::string map; std::vector<int> vensters; }; }
TStaat& staat() { static TStaat s; return s; } std::string* Map() { return &staat().map; } }'
houder staat 'staat.cpp:staat()::s {map, vensters}' "$staat" 1
houder staat 'staat.cpp:staat()::s {map, weg}' "$staat" 0 "niet genoemd: vensters" "er niet meer: weg"
# A record of plain values is named by its type, until a field is no plain value.
record='#include <string>
#include <vector>
namespace vyn { struct TRecord { std::string naam; int maat[2]; char teken; }; TRecord Instellingen; }'
houder record 'Instellingen {TRecord}' "$record" 1
houder record 'Instellingen {TRecord}' "${record/char teken;/char teken; std::vector<int> open;}" 0 "niet genoemd: open"
# A service slot holds what the services its file defines keep.
dienst='#include <memory>
#include <vector>
#include "tools/core/service_slot.h"
namespace vyn { class IModule { public: virtual ~IModule() = default; virtual int Aantal() = 0; };
namespace { class TEcht : public IModule { public: int Aantal() override { return static_cast<int>(vensters_.size()); }
 private: std::vector<int> vensters_; }; }
TDienstPlaats<IModule>& Dienst() { static TDienstPlaats<IModule> d([]() -> std::shared_ptr<IModule> { return std::make_shared<TEcht>(); }); return d; } }'
houder dienst 'dienst.cpp:Dienst()::d {TEcht::vensters_}' "$dienst" 1
houder dienst 'dienst.cpp:Dienst()::d {}' "$dienst" 0 "niet genoemd: TEcht::vensters_"

# A name that no library holds makes the list untrue.
sed '0,/programmabreed:$/s||&\n//   VerdwenenWaarde  ooit een instelling|' "$kop" >"$tmp/kop.h"
if ! grep -q VerdwenenWaarde "$tmp/kop.h"; then
  echo "FOUT (verdwenen): de lijst heeft geen regel die eindigt op \"programmabreed:\""; fouten=1
elif "$check" "$tmp/kop.h" "$tmp/${compilers[0]}/libwaarden.a" >"$tmp/uit" 2>&1; then
  echo "FOUT (verdwenen): de controle laat een naam zonder waarde door"; fouten=1
elif ! grep -qxF "  VerdwenenWaarde" "$tmp/uit"; then
  echo "FOUT (verdwenen): de controle noemt VerdwenenWaarde niet"; cat "$tmp/uit"; fouten=1
else
  echo "goed (verdwenen)"
fi
exit $fouten
