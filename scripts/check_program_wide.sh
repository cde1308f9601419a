#!/usr/bin/env bash
# Fails when a value that lives for the whole run (static storage: at
# namespace scope, a class static, a function static, a thread_local) in the
# program's objects is not named in the list of what is program-wide
# (app/screens/program_wide.h), when the list names one that is gone, or when
# a holder on the list has fields that its line does not name.
#
# What counts is read from the objects the build made: every symbol in a
# writable data section (.data*, .bss*, .tdata*, .tbss*, but not .data.rel.ro)
# of the libraries and of the program's own objects (app/main.cpp). A name
# with vyn:: anywhere in it counts; so does every other one (the global
# namespace, another namespace, extern "C") except the short allow-list below:
# the standard library's, Qt's and the compiler's and sanitizers' own data.
#
# The objects say where a value landed, and that depends on the compiler and
# its optimisation unless the code says it: a constant is written constexpr
# (then it is read-only in every build and does not count); a value that code
# starts and that needs destruction (a const std::string, a table) lies in a
# writable section in every build and counts; a value that code starts but
# that needs no destruction, or a value that is never written, may be computed
# or made read-only by an optimiser and must be constexpr instead. The test
# build (clang, -O0) shows one of these in advance and the check refuses it:
# a value at namespace scope that clang starts in a function of its own
# (__cxx_global_var_init) calling only code of its file and registering no
# destructor: an optimising clang runs such a function at compile time. The
# rest (a never-written value that GCC makes read-only, a table one front end
# fills at compile time and the other at run time) shows only in an optimised
# build: run the check there too (ctest -R program_wide in a GCC Release tree
# and in the clang tree of scripts/fuzz.sh).
#
# A value is named by its name without "vyn::", the anonymous namespace,
# parameter lists and ABI tags, a lambda as {lambda} (a function static's guard
# variable counts as the static itself, a Q_GLOBAL_STATIC as its name); one of
# a single file (internal linkage) with that file before it:
# settings.cpp:staat()::s, but AfdrukInstellingen.
#
# A holder, a value of a class of the program that keeps several things, names
# its fields on its line in braces: "settings.cpp:staat()::s {map, netwerk}".
# For a service slot (TDienstPlaats<I>) the fields are those of the services
# for I that the slot's own file defines, as Klasse::veld ("{}" when they have
# none). A record of plain values (numbers, characters, texts and arrays of
# those) may instead be named by its type: "{TAfdrukInstellingen}". The check
# compiles each holder's file again, with the flags of compile_commands.json
# and full debug information (-g), into a scratch folder, and reads the fields
# from that (llvm-dwarfdump): a field added to a holder on the list fails the
# check until its line names it. The test build's own debug information has no
# types (-gline-tables-only), so this costs a compile of the holders' files.
#
# Usage: check_program_wide.sh [--opdrachten compile_commands.json] <program_wide.h> <library.a|object.o>...
#        check_program_wide.sh --lijst <library.a|object.o>...   prints what counts
set -euo pipefail

gebruik() {
  echo "usage: $0 [--opdrachten compile_commands.json] <program_wide.h> <library.a|object.o>..." >&2
  echo "       $0 --lijst <library.a|object.o>..." >&2
  exit 2
}

opdrachten=""
lijstModus=0
while (($#)) && [[ $1 == --* ]]; do
  case $1 in
    --opdrachten) (($# >= 2)) || gebruik; opdrachten=$2; shift 2 ;;
    --lijst) lijstModus=1; shift ;;
    *) gebruik ;;
  esac
done
if ((lijstModus)); then
  (($# >= 1)) || gebruik
else
  (($# >= 2)) || gebruik
  kop=$1
  shift
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'echo "$0: de controle zelf faalde in regel $LINENO" >&2' ERR

# Names lines "object TAB member TAB l(ocal)|g(lobal) TAB mangled name" as the
# list does: "name TAB object TAB member"; what the allow-list leaves out goes.
noem() {
  c++filt | awk -F'\t' '
    {
      naam = $4
      sub(/^guard variable for /, "", naam)
      sub(/^\.hidden /, "", naam)
      # The allow-list. Qt keeps the meta type of each class with Q_OBJECT
      # (also ours) and of each registered type.
      if (naam ~ /^QtPrivate::QMetaTypeInterfaceWrapper<.*>::metaType$/) next
      if (naam ~ /^QMetaTypeId<.*>::qt_metatype_id\(\)::metatype_id$/) next
      if (naam !~ /(^|[^A-Za-z0-9_])vyn::/) {
        # The standard library, Qt, the compiler and the sanitizers.
        if (naam ~ /^(std|__gnu_cxx|__cxxabiv1|__pstl|__gnu_debug)::/) next
        if (naam ~ /^(Q[A-Z][A-Za-z0-9_]*(<.*>)?::|QtPrivate::|QtGlobalStatic::|qt_)/) next
        if (naam ~ /^(\.L|__asan|___asan|__odr_asan|__sancov|__ubsan|__llvm|__gcov|__profc_|__profd_|DW\.ref\.)/) next
        if (naam ~ /^(__unnamed_[0-9]+|__tls_guard|__dso_handle|_GLOBAL_OFFSET_TABLE_|completed\.[0-9]+)$/) next
      }
      # A Q_GLOBAL_STATIC is its object and the holder and guard Qt keeps for it: one value.
      if (match(naam, /Q_QGS_[A-Za-z0-9_]+/)) naam = substr(naam, RSTART + 6, RLENGTH - 6)
      gsub(/\[abi:[a-z0-9]+\]/, "", naam)
      gsub(/\(anonymous namespace\)::/, "", naam)
      # Lambdas as GCC and clang name them.
      gsub(/\{lambda\([^{}]*\)#[0-9]+\}/, "{lambda}", naam)
      gsub(/\$_[0-9]+/, "{lambda}", naam)
      # Parameter lists, also nested ones, become ().
      while (match(naam, /\([^()]*\)/) && RLENGTH > 2) naam = substr(naam, 1, RSTART) substr(naam, RSTART + RLENGTH - 1)
      gsub(/ const::/, "::", naam)
      sub(/^vyn::/, "", naam)
      gsub(/ /, "", naam)
      print ($3 == "l" ? $2 ":" : "") naam "\t" $1 "\t" $2
    }' | sort -u -t$'\t' -k1,1
}

# One pass over each object: its symbol table and the relocations of its
# start-up code. Out, for noem after a tag, a line for each value that counts
# (tag W: a symbol in a writable data section, see above) and for each that an
# optimiser may compute before the program runs (tag V), as seen in an object
# without optimisation: a value at namespace scope that code starts with
# nothing but code of its own file and that needs no destruction (its starter
# registers no __cxa_atexit). clang starts each such value in a function of
# its own (__cxx_global_var_init), and an optimising clang runs those at
# compile time where it can: the value becomes a constant, read-only or gone
# (it did so with kDag0 in clock.cpp).
objecten() {
  local a
  for a in "$@"; do
    { objdump -t "$a" && { objdump -r -j .text.startup "$a" 2>/dev/null || true; }; } | awk -v bron="$a" '
      function hex(h,  i, n) { n = 0; h = tolower(h); sub(/^0x/, "", h)
        for (i = 1; i <= length(h); i++) n = n * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1
        return n }
      # Only a value of one file (local) is named with its file; one the
      # linker joins (global, weak, unique) is one value.
      function regel(tag, lid, lokaal, naam) { return tag "\t" bron "\t" lid "\t" (lokaal ? "l" : "g") "\t" naam }
      /file format/ { lid = $1; sub(/:$/, "", lid); sub(/\.o$/, "", lid); n = split(lid, d, "/"); lid = d[n]; next }
      /^SYMBOL TABLE:/ { modus = "t"; next }
      /^RELOCATION RECORDS FOR \[/ { modus = "r"; next }
      modus == "t" && length($0) > 26 && substr($0, 17, 1) == " " {
        vlaggen = substr($0, 18, 7)
        # Section symbols and file symbols are no values.
        if (substr(vlaggen, 6, 1) == "d" || substr(vlaggen, 7, 1) == "f") next
        soort = substr(vlaggen, 7, 1)
        rest = substr($0, 26)
        sectie = rest; sub(/\t.*/, "", sectie)
        grootte = rest; sub(/^[^\t]*\t/, "", grootte); sub(/ .*/, "", grootte)
        naam = $NF
        if (sectie != "*UND*") gedefinieerd[lid, naam] = 1
        if (soort == "F") {
          if (sectie == ".text.startup") { n = ++aantalF[lid]; fBegin[lid, n] = hex(substr($0, 1, 16)); fEinde[lid, n] = fBegin[lid, n] + hex(grootte); fNaam[lid, n] = naam }
          next
        }
        if (sectie !~ /^\.(t?bss|t?data)(\.|$)/ || sectie ~ /^\.data\.rel\.ro/) next
        lokaal = substr(vlaggen, 1, 1) == "l"
        print regel("W", lid, lokaal, naam)
        if (soort == "O") { n = ++aantalO[lid, sectie]; oBegin[lid, sectie, n] = hex(substr($0, 1, 16)); oEinde[lid, sectie, n] = oBegin[lid, sectie, n] + hex(grootte); oNaam[lid, sectie, n] = naam; oLokaal[lid, naam] = lokaal }
        next
      }
      modus == "r" && /^[0-9a-f]+ R_/ {
        n = ++aantalR[lid]; rPlek[lid, n] = hex($1)
        doel = $3; toevoeging = 0
        if (match(doel, /[-+]0x[0-9a-f]+$/)) { toevoeging = hex(substr(doel, RSTART + 1)); if (substr(doel, RSTART, 1) == "-") toevoeging = -toevoeging; doel = substr(doel, 1, RSTART - 1) }
        # A reference into a section: the value at that place.
        if (doel ~ /^\./) {
          plek = toevoeging + 4; gevonden = ""
          for (i = 1; i <= aantalO[lid, doel]; i++) if (oBegin[lid, doel, i] <= plek && plek < oEinde[lid, doel, i]) { gevonden = oNaam[lid, doel, i]; break }
          doel = gevonden == "" ? "" : "=" gevonden
        } else if ((lid SUBSEP doel) in oLokaal) doel = "=" doel
        rDoel[lid, n] = doel
        if (!(lid in gezien)) { gezien[lid] = 1; leden[++aantalL] = lid }
      }
      # A call that an optimiser cannot look into: a function of another file,
      # but not the runtime of C++ and the sanitizers.
      function vreemd(lid, dd) {
        if (dd == "" || substr(dd, 1, 1) == "=") return 0
        if (dd ~ /^(__asan|__ubsan|__sanitizer|__cxa_|__clang_call_terminate|_Unwind_|__stack_chk_fail|__gxx_personality|__dso_handle|mem(cpy|set|move)$)/) return 0
        return !((lid SUBSEP dd) in gedefinieerd)
      }
      END {
        for (l = 1; l <= aantalL; l++) {
          lid = leden[l]
          for (f = 1; f <= aantalF[lid]; f++) {
            if (fNaam[lid, f] !~ /^__cxx_global_var_init/) continue
            delete waarden; aantal = 0; opruimen = 0; uit = 0
            for (i = 1; i <= aantalR[lid]; i++) {
              if (rPlek[lid, i] < fBegin[lid, f] || rPlek[lid, i] >= fEinde[lid, f]) continue
              dd = rDoel[lid, i]
              if (dd == "__cxa_atexit") opruimen = 1
              else if (vreemd(lid, dd)) uit = 1
              else if (substr(dd, 1, 1) == "=" && !(dd in waarden)) { waarden[dd] = 1; aantal++; enige = substr(dd, 2) }
            }
            if (aantal == 1 && !opruimen && !uit && !((lid, enige) in gemeld)) { gemeld[lid, enige] = 1; print regel("V", lid, oLokaal[lid, enige], enige) }
          }
        }
      }'
  done
}

# The lines of objecten with tag $1 (W or V), named by noem.
benoemd() { awk -F'\t' -v tag="$1" '$1 == tag { sub(/^[^\t]*\t/, ""); print }' "$tmp/objecten" | noem; }

objecten "$@" >"$tmp/objecten"
if ((lijstModus)); then
  benoemd W | cut -f1
  exit 0
fi

# The lines of the list: the first word of each line between a line that ends
# in "programmabreed:" and the next empty comment line, the fields in braces
# after it, the rest of the line says why. Out: name TAB {fields} ("-": no braces).
awk '
  /programmabreed:$/ { binnen = 1; next }
  binnen && /^\/\/ *$/ { binnen = 0; next }
  binnen && /^\/\/ / {
    regel = $0; sub(/^\/\/ +/, "", regel)
    naam = regel; sub(/[ \t].*/, "", naam)
    rest = substr(regel, length(naam) + 1); sub(/^[ \t]+/, "", rest)
    velden = "-"
    if (substr(rest, 1, 1) == "{") {
      einde = index(rest, "}")
      if (!einde) { print "ZONDER-SLUITHAAK\t" naam; next }
      velden = substr(rest, 1, einde); gsub(/[ \t]/, "", velden)
      rest = substr(rest, einde + 1); sub(/^[ \t]+/, "", rest)
    }
    if (rest == "") { print "ZONDER-REDEN\t" naam; next }
    print naam "\t" velden
  }' "$kop" | sort >"$tmp/lijst"
for fout in ZONDER-REDEN:"een waarde zonder reden waarom zij programmabreed is" \
            ZONDER-SLUITHAAK:"een houder waarvan de velden niet met } sluiten"; do
  if grep -q "^${fout%%:*}"$'\t' "$tmp/lijst"; then
    echo "In $kop staat ${fout#*:}:"
    grep "^${fout%%:*}"$'\t' "$tmp/lijst" | cut -f2 | sed 's/^/  /'
    exit 1
  fi
done
if [[ -n $(cut -f1 "$tmp/lijst" | uniq -d) ]]; then
  echo "In $kop staat een waarde meer dan eens:"
  cut -f1 "$tmp/lijst" | uniq -d | sed 's/^/  /'
  exit 1
fi

benoemd W >"$tmp/gevonden"
fout=0
ongenoemd=$(comm -23 <(cut -f1 "$tmp/gevonden") <(cut -f1 "$tmp/lijst"))
if [[ -n $ongenoemd ]]; then
  echo "Waarden voor de hele looptijd die $kop niet noemt (noem ze met de reden, maak ze constexpr of deel van hun venster of handeling):"
  sed 's/^/  /' <<<"$ongenoemd"
  fout=1
fi
verdwenen=$(comm -13 <(cut -f1 "$tmp/gevonden") <(cut -f1 "$tmp/lijst"))
if [[ -n $verdwenen ]]; then
  echo "$kop noemt waarden die er niet (meer) zijn, of die een compiler alleen-lezen maakte (schrijf die constexpr):"
  sed 's/^/  /' <<<"$verdwenen"
  fout=1
fi

vooraf=$(benoemd V | cut -f1)
if [[ -n $vooraf ]]; then
  echo "Waarden die code start uit hun eigen bestand en die niets op te ruimen hebben: een optimaliserende compiler kan ze vooraf uitrekenen en alleen-lezen maken of weglaten (schrijf ze constexpr):"
  sed 's/^/  /' <<<"$vooraf"
  fout=1
fi

# --- The fields of the holders ---

# The compile command of an object of the build: directory TAB command (JSON
# unescaped, still shell-quoted as CMake wrote it). bron: the library or the
# object file; lid: the source file's name.
opdracht() {
  local bron=${1//\/.\//\/} lid=$2 doel=""
  [[ $bron == *.a ]] && { doel=$(basename "$bron" .a); doel=${doel#lib}; }
  awk -v doel="$doel" -v lid="$lid" -v bron="$bron" '
    /^[ \t]*"directory":/ { map = $0; sub(/^[^:]*: *"/, "", map); sub(/",?[ \t]*$/, "", map) }
    /^[ \t]*"command":/ {
      c = $0; sub(/^[^:]*: *"/, "", c); sub(/",?[ \t]*$/, "", c)
      gsub(/\\"/, "\"", c); gsub(/\\\\/, "\\", c)
      if (!match(c, / -o [^ ]+/)) next
      uit = substr(c, RSTART + 4, RLENGTH - 4)
      n = split(uit, d, "/")
      if (d[n] != lid ".o") next
      if (doel != "" ? index(uit, "CMakeFiles/" doel ".dir/") == 0 : substr(bron, length(bron) - length(uit) + 1) != uit) next
      print map "\t" c
      exit
    }' "$opdrachten"
}

# Compiles one holder's file as the build does (its precompiled header too,
# which spares the parsing), only with full debug information, into $3.
compileer() {
  local map=$1 opdracht=$2 uit=$3 woord volgende=0
  local -a woorden nieuw=()
  eval "woorden=($opdracht)"
  for woord in "${woorden[@]}"; do
    if ((volgende)); then
      volgende=0
      continue
    fi
    case $woord in
      -o) nieuw+=(-o "$uit"); volgende=1 ;;
      *) nieuw+=("$woord") ;;
    esac
  done
  nieuw+=(-g)
  (cd "$map" && "${nieuw[@]}") >"$uit.log" 2>&1
}

# The fields of one holder from the debug information of its file:
# comma-separated, sorted; or a line that starts with "FOUT: ".
velden() {
  local dwarf=$1 naam=$2 bron=$3 verwacht=$4
  awk -v naam="$naam" -v bron="$bron" -v verwacht="$verwacht" '
    function kaal(t) { sub(/^.*::/, "", t); return t }
    # The type behind typedefs and qualifiers.
    function basis(o, n) {
      for (n = 0; n < 20 && (tag[o] == "DW_TAG_typedef" || tag[o] == "DW_TAG_const_type" || tag[o] == "DW_TAG_volatile_type") && type[o] != ""; n++) o = type[o]
      return o
    }
    # A plain value: a number, a character, an enumeration, a text, or an array of those.
    function gewoon(o, b) {
      b = basis(o)
      if (tag[b] == "DW_TAG_base_type" || tag[b] == "DW_TAG_enumeration_type") return 1
      if (tag[b] == "DW_TAG_array_type") return gewoon(type[b])
      if ((tag[b] == "DW_TAG_class_type" || tag[b] == "DW_TAG_structure_type") && naamVan[b] ~ /^basic_string<char/) return 1
      return 0
    }
    # A class of the program: in namespace vyn.
    function vanVyn(o, p) {
      for (p = ouder[o]; p != ""; p = ouder[p]) if (tag[p] == "DW_TAG_namespace" && naamVan[p] == "vyn") return 1
      return 0
    }
    # The data members (not the statics) of a class.
    function leden(o, voor, k, n, i, s) {
      s = ""
      n = split(kinderen[o], k, " ")
      for (i = 1; i <= n; i++)
        if (tag[k[i]] == "DW_TAG_member" && lid[k[i]]) s = s (s == "" ? "" : ",") voor naamVan[k[i]]
      return s
    }
    function sorteer(s, d, n, i, j, t, r) {
      n = split(s, d, ",")
      for (i = 2; i <= n; i++) for (j = i; j > 1 && d[j - 1] > d[j]; j--) { t = d[j]; d[j] = d[j - 1]; d[j - 1] = t }
      r = ""
      for (i = 1; i <= n; i++) r = r (r == "" ? "" : ",") d[i]
      return r
    }
    /^0x[0-9a-f]+: +/ {
      match($0, /^0x[0-9a-f]+: +/)
      o = substr($0, 1, 10)
      diepte = (RLENGTH - 12) / 2
      rest = substr($0, RLENGTH + 1)
      if (rest == "NULL") { o = ""; next }
      tag[o] = rest
      stapel[diepte] = o
      if (diepte > 0) { ouder[o] = stapel[diepte - 1]; kinderen[ouder[o]] = kinderen[ouder[o]] " " o }
      next
    }
    o != "" && /^[ \t]+DW_AT_/ {
      attr = $1
      waarde = $0; sub(/^[ \t]+DW_AT_[a-z_]+[ \t]+\(/, "", waarde); sub(/\)[ \t]*$/, "", waarde)
      if (attr == "DW_AT_name") { gsub(/^"|"$/, "", waarde); naamVan[o] = waarde }
      else if (attr == "DW_AT_type") { type[o] = substr(waarde, 1, 10); t = waarde; sub(/^0x[0-9a-f]+ "/, "", t); sub(/"$/, "", t); typeNaam[o] = t }
      else if (attr == "DW_AT_specification" || attr == "DW_AT_abstract_origin") spec[o] = substr(waarde, 1, 10)
      else if (attr == "DW_AT_location") { if (waarde ~ /DW_OP_addr|tls_address/) vast[o] = 1 }
      else if (attr == "DW_AT_data_member_location" || attr == "DW_AT_data_bit_offset") lid[o] = 1
      else if (attr == "DW_AT_declaration") decl[o] = 1
      else if (attr == "DW_AT_decl_file") { gsub(/^"|"$/, "", waarde); bestand[o] = waarde }
    }
    END {
      # The value: its last two name parts (function and variable, or class and static).
      sleutel = naam; sub(/^[^:]*\.(cpp|cxx|cc):/, "", sleutel)
      n = split(sleutel, deel, "::")
      var = deel[n]; binnen = n > 1 ? deel[n - 1] : ""
      gevonden = ""
      for (v in tag) {
        if (tag[v] != "DW_TAG_variable" || !vast[v]) continue
        vn = naamVan[v] != "" ? naamVan[v] : naamVan[spec[v]]
        if (vn != var) continue
        # Its function, else its class (a class static), else its namespace.
        scope = ""
        for (p = ouder[v]; p != "" && scope == ""; p = ouder[p]) {
          if (tag[p] != "DW_TAG_subprogram") continue
          for (q = p; naamVan[q] == "" && spec[q] != ""; q = spec[q]) ;
          scope = naamVan[q] "()"
        }
        if (scope == "" && spec[v] != "" && tag[ouder[spec[v]]] ~ /DW_TAG_(class|structure)_type/) scope = naamVan[ouder[spec[v]]]
        if (scope == "" && binnen != "")
          for (p = ouder[v]; p != "" && scope == ""; p = ouder[p]) if (tag[p] == "DW_TAG_namespace") scope = naamVan[p]
        if (scope == "vyn") scope = ""
        # An optimising clang keeps a function it inlined everywhere as a
        # subprogram without a name: its statics match on their own name.
        if (scope == "()" && binnen ~ /\(\)$/) { zonderNaam = v; aantalZonderNaam++ }
        if (scope != binnen) continue
        gevonden = v
        break
      }
      if (gevonden == "" && aantalZonderNaam == 1) gevonden = zonderNaam
      if (gevonden == "") { print "FOUT: de waarde staat niet in de debuginformatie"; exit }
      # A definition that completes a declaration (GCC) takes its type from there.
      if (type[gevonden] == "" && spec[gevonden] != "") gevonden = spec[gevonden]
      t = basis(type[gevonden])
      if (tag[t] !~ /DW_TAG_(class|structure|union)_type/ || !vanVyn(t)) {
        print "FOUT: geen houder (een klasse van het programma) maar " typeNaam[gevonden]
        exit
      }
      if (naamVan[t] ~ /^TDienstPlaats</) {
        # A service slot: the fields of the services for its interface that its file defines.
        k = ""
        split(kinderen[t], ks, " ")
        for (i in ks) if (tag[ks[i]] == "DW_TAG_template_type_parameter") k = typeNaam[ks[i]]
        s = ""
        for (c in tag) {
          if (tag[c] !~ /DW_TAG_(class|structure)_type/ || decl[c] || bestand[c] != bron) continue
          split(kinderen[c], ks, " ")
          for (i in ks)
            if (tag[ks[i]] == "DW_TAG_inheritance" && typeNaam[ks[i]] == k) {
              l = leden(c, naamVan[c] "::")
              if (l != "") s = s (s == "" ? "" : ",") l
            }
        }
        print sorteer(s)
        exit
      }
      # A record of plain values may be named by its type.
      if (verwacht == naamVan[t]) {
        n = split(kinderen[t], ks, " ")
        for (i = 1; i <= n; i++)
          if (tag[ks[i]] == "DW_TAG_member" && lid[ks[i]] && !gewoon(type[ks[i]])) { print sorteer(leden(t, "")); exit }
        print naamVan[t]
        exit
      }
      print sorteer(leden(t, ""))
    }' "$dwarf"
}

# The holders on the list that the objects hold (one that is gone was named above).
awk -F'\t' 'NR == FNR { if ($2 != "-") velden[$1] = $2; next }
  $1 in velden { print $1 "\t" velden[$1] "\t" $2 "\t" $3; delete velden[$1] }' "$tmp/lijst" "$tmp/gevonden" >"$tmp/houders"
if [[ -s $tmp/houders ]]; then
  if [[ -z $opdrachten || ! -f $opdrachten ]]; then
    echo "De velden van de houders in $kop worden gelezen met compile_commands.json: geef het met --opdrachten."
    exit 1
  fi
  command -v llvm-dwarfdump >/dev/null || { echo "llvm-dwarfdump (uit het pakket llvm) ontbreekt: de velden van de houders zijn niet te lezen."; exit 1; }
  # Each holder's file once, compiled side by side.
  mkdir -p "$tmp/dwarf"
  parallel=$(nproc 2>/dev/null || echo 2)
  while IFS=$'\t' read -r bron lid; do
    obj="$tmp/dwarf/$(echo "$bron|$lid" | md5sum | cut -c1-12).o"
    regel=$(opdracht "$bron" "$lid")
    if [[ -z $regel ]]; then
      echo "geen compileeropdracht voor $lid ($bron) in $opdrachten" >"$obj.log"
      continue
    fi
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
    {
      IFS=$'\t' read -r map c <<<"$regel"
      printf '%s\n' "$(awk '{ for (i = NF; i > 0; i--) if ($i == "-c") { print $(i + 1); exit } }' <<<"$c")" >"$obj.bron"
      compileer "$map" "$c" "$obj" && llvm-dwarfdump --debug-info "$obj" >"$obj.dwarf" 2>>"$obj.log"
    } &
  done < <(cut -f3,4 "$tmp/houders" | sort -u)
  wait
  while IFS=$'\t' read -r naam veldlijst bron lid; do
    obj="$tmp/dwarf/$(echo "$bron|$lid" | md5sum | cut -c1-12).o"
    if [[ ! -s $obj.dwarf ]]; then
      echo "De velden van $naam zijn niet te lezen: $lid compileert niet opnieuw:"
      sed 's/^/  /' "$obj.log" | head -20
      fout=1
      continue
    fi
    veldlijst=${veldlijst#\{} veldlijst=${veldlijst%\}}
    verwacht=$(tr ',' '\n' <<<"$veldlijst" | sed '/^$/d' | sort | paste -sd, -)
    echt=$(velden "$obj.dwarf" "$naam" "$(cat "$obj.bron")" "$verwacht")
    if [[ $echt == FOUT:* ]]; then
      echo "De velden van $naam zijn niet te lezen: ${echt#FOUT: }"
      fout=1
    elif [[ $echt != "$verwacht" ]]; then
      echo "$naam heeft andere velden dan $kop noemt (wat er bij kwam is ook programmabreed: noem het, of geef het aan zijn venster of handeling):"
      nieuw=$(comm -23 <(tr ',' '\n' <<<"$echt" | sed '/^$/d') <(tr ',' '\n' <<<"$verwacht" | sed '/^$/d'))
      weg=$(comm -13 <(tr ',' '\n' <<<"$echt" | sed '/^$/d') <(tr ',' '\n' <<<"$verwacht" | sed '/^$/d'))
      [[ -n $nieuw ]] && sed 's/^/  niet genoemd: /' <<<"$nieuw"
      [[ -n $weg ]] && sed 's/^/  er niet meer: /' <<<"$weg"
      fout=1
    fi
  done <"$tmp/houders"
fi
exit $fout
