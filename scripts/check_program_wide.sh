#!/usr/bin/env bash
# Fails when a mutable value at namespace scope in the project's static
# libraries is not named in the list of what is program-wide
# (app/screens/program_wide.h), or when the list names one that is gone.
#
# What counts: every object in a writable data section (.data, .bss, .tdata,
# .tbss) of an object file of the libraries whose name lies in namespace vyn:
# variables at namespace scope, class statics and function-local statics (a
# function static's guard variable counts as the static itself). A const
# object that needs no code to start lies in a read-only section and does not
# count; a const object started by code (a const std::string) does: make it
# constexpr instead. The compiler's and sanitizers' own data does not count.
#
# A value is named by its name without "vyn::", the anonymous namespace,
# parameter lists and ABI tags; one of a single file (internal linkage) with
# that file before it: settings.cpp:staat()::s, but AfdrukInstellingen.
#
# Usage: check_program_wide.sh <program_wide.h> <library.a>...
#        check_program_wide.sh --lijst <library.a>...   prints what counts
set -euo pipefail
if (($# < 2)); then
  echo "usage: $0 <program_wide.h> <library.a>... | --lijst <library.a>..." >&2
  exit 2
fi
kop=$1
shift

# One line per value, named as above.
waarden() {
  local a
  for a in "$@"; do
    objdump -t "$a" | awk '
      /file format/ { lid = $1; sub(/:$/, "", lid); sub(/\.o$/, "", lid); n = split(lid, d, "/"); lid = d[n]; next }
      / O / {
        sectie = ""
        for (i = 1; i <= NF; i++) if ($i ~ /^\./) { sectie = $i; break }
        if (sectie !~ /^\.(t?bss|t?data)(\.|$)/ || sectie ~ /^\.data\.rel\.ro/) next
        naam = $NF
        if (naam !~ /^_Z(GV)?Z?N?K?3vyn/) next
        # Only a value of one file (local) is named with its file; one the
        # linker joins (global, or inline in a header) is one value.
        print (substr($0, 18, 1) == "l" ? lid ":" : "") "\t" naam
      }'
  done | sort -u | c++filt | awk -F'\t' '
    {
      n = $2
      sub(/^guard variable for /, "", n)
      gsub(/\[abi:[a-z0-9]+\]/, "", n)
      gsub(/\(anonymous namespace\)::/, "", n)
      # Parameter lists, also nested ones, become ().
      while (match(n, /\([^()]*\)/) && RLENGTH > 2) n = substr(n, 1, RSTART) substr(n, RSTART + RLENGTH - 1)
      sub(/^vyn::/, "", n)
      gsub(/ const::/, "::", n)
      gsub(/ /, "", n)
      print $1 n
    }' | sort -u
}

if [[ $kop == --lijst ]]; then
  waarden "$@"
  exit 0
fi

# The names of the list: the first word of each line between a line that ends
# in "programmabreed:" and the next empty comment line; the rest of the line
# says why.
lijst=$(awk '
  /programmabreed:$/ { binnen = 1; next }
  binnen && /^\/\/ *$/ { binnen = 0; next }
  binnen && /^\/\/ / {
    regel = $0; sub(/^\/\/ +/, "", regel)
    split(regel, w, /[ \t]+/)
    reden = regel; sub(/^[^ \t]+[ \t]*/, "", reden)
    if (reden == "") { print "ZONDER-REDEN " w[1]; next }
    print w[1]
  }' "$kop" | sort)
if grep -q '^ZONDER-REDEN ' <<<"$lijst"; then
  echo "In $kop staat een waarde zonder reden waarom zij programmabreed is:"
  grep '^ZONDER-REDEN ' <<<"$lijst" | sed 's/^ZONDER-REDEN /  /'
  exit 1
fi
if [[ -n $(uniq -d <<<"$lijst") ]]; then
  echo "In $kop staat een waarde meer dan eens:"
  uniq -d <<<"$lijst" | sed 's/^/  /'
  exit 1
fi

gevonden=$(waarden "$@")
fout=0
ongenoemd=$(comm -23 <(echo "$gevonden" | sed '/^$/d') <(echo "$lijst" | sed '/^$/d'))
if [[ -n $ongenoemd ]]; then
  echo "Veranderlijke waarden op naamruimteniveau die $kop niet noemt (noem ze met de reden, of maak ze const of deel van hun venster):"
  sed 's/^/  /' <<<"$ongenoemd"
  fout=1
fi
verdwenen=$(comm -13 <(echo "$gevonden" | sed '/^$/d') <(echo "$lijst" | sed '/^$/d'))
if [[ -n $verdwenen ]]; then
  echo "$kop noemt waarden die er niet meer zijn:"
  sed 's/^/  /' <<<"$verdwenen"
  fout=1
fi
exit $fout
