#!/usr/bin/env bash
# Fails when an object of the program reaches a file by name outside the
# file-access layer. The layer (the sources below) is the one way to a file:
# it judges every name it is given and follows a link only where no other
# account can have put it. A call by name anywhere else follows whatever link
# stands there, also one that a colleague put in a shared folder.
#
# What counts is read from the objects the build made, not from the source
# text: every undefined symbol (nm) of the objects given, which are those of
# the program (its libraries and app/main.cpp), its PDF plugin, the sending
# module with its twin, and the module's installer. So a call counts however
# it is written: through a macro, an alias, a pointer to it, a raw string
# before it. Refused outside the layer:
#   - the C library's calls that take a path (open, stat, rename, unlink,
#     mkstemp, system, exec..., their 64, __x and fortified forms; see
#     padAanroepen below), and syscall unless every call is the futex wait of
#     the standard library's atomics (its number as the constant 202, x86-64);
#   - anything in std::filesystem, std::basic_filebuf::open, and the file
#     streams' constructors and open that take a name;
#   - Qt's file classes (QFile, QFileDevice, QSaveFile, QTemporaryFile,
#     QTemporaryDir, QFileInfo, QSettings, QLockFile, QDirIterator,
#     QFileSystemWatcher, QStorageInfo, QTextDocumentWriter), QDir but for
#     what only works on its text (cleanPath, the separators, isAbsolutePath,
#     isRelativePath; a QDir made from a path, its path, dirName and
#     filePath), and the members that take a file name: QPdfWriter's
#     constructor, QImage's and QPixmap's save, load and constructor,
#     QImageWriter's and QImageReader's constructor and setFileName, and
#     QPrinter::setOutputFileName.
#
# Each object is known by the source it was compiled from (compile_commands.json
# has the -o and the file of every compile), so the copies of the layer's
# sources that the sending module compiles are the layer too. A class of the
# layer with Q_OBJECT includes its moc file at the end of its source, so that
# its meta-object code lands in the layer's object and not in the library's
# mocs_compilation.
#
# Every source under app/, tools/ and platform/ must be compiled into one of
# the objects given, or stand in nietGebouwd below with its reason: a source
# that nothing builds, or that a target outside the check builds, is never read.
#
# Usage: check_file_access.sh <compile_commands.json> <source root> <object.o>...
set -euo pipefail

# The file-access layer. A source that does not exist (yet) is fine.
laag=(platform/file_basics.cpp platform/file_io.cpp platform/shared_folder.cpp platform/trusted_code.cpp)

# Units outside the layer that may reach a file by name, one a line: the
# source, then why it cannot go through the layer. Never a unit of the send
# area, the settings or the file commands (see verboden below).
toegestaan='
'

# Sources below app/, tools/ and platform/ that no object given holds, one a
# line with the reason.
nietGebouwd='
'

# What may never stand in toegestaan: a path, or the start of one.
verboden=(tools/sending/ app/filing/ platform/sending_module. platform/deletion_notes. platform/zendaal/
          tools/settings/ tools/files/ini_file. tools/forms/file_commands. tools/forms/document_commands.)

gebruik() {
  echo "usage: $0 <compile_commands.json> <source root> <object.o>..." >&2
  exit 2
}
(($# >= 3)) || gebruik
opdrachten=$1
wortel=$(realpath "$2")
shift 2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'echo "$0: de controle zelf faalde in regel $LINENO" >&2' ERR

# The first word of each line of a list.
bronnen() { awk 'NF { print $1 }' <<<"$1"; }

fout=0
for b in $(bronnen "$toegestaan"); do
  for v in "${verboden[@]}"; do
    if [[ $b == "$v"* ]]; then
      echo "$b staat in de lijst van wat een bestand op naam mag bereiken, maar hoort bij de verzendmap, de instellingen of de bestandsopdrachten: die gaan altijd door de bestandslaag."
      fout=1
    fi
  done
done
while read -r b reden; do
  if [[ -n $b && -z $reden ]]; then
    echo "$b staat zonder reden in een lijst van $0."
    fout=1
  fi
done <<<"$toegestaan$nietGebouwd"
((fout == 0)) || exit 1

# Object TAB source (relative to the source root when below it), for every
# compile in compile_commands.json. Paths as CMake writes them: absolute, or
# -o relative to the compile's directory.
awk -v wortel="$wortel" '
  function kaal(s) { sub(/^[^:]*: *"/, "", s); sub(/",?[ \t]*$/, "", s); gsub(/\\"/, "\"", s); gsub(/\\\\/, "\\", s); return s }
  function schoon(p) { while (sub(/\/\.\//, "/", p)) ; while (sub(/\/\/+/, "/", p)) ; return p }
  /^[ \t]*\{/ { map = ""; opdracht = ""; bestand = ""; uit = "" }
  /^[ \t]*"directory":/ { map = kaal($0) }
  /^[ \t]*"command":/ { opdracht = kaal($0) }
  /^[ \t]*"file":/ { bestand = kaal($0) }
  /^[ \t]*"output":/ { uit = kaal($0) }
  /^[ \t]*\}/ {
    if (uit == "" && match(opdracht, / -o [^ ]+/)) uit = substr(opdracht, RSTART + 4, RLENGTH - 4)
    if (uit == "" || bestand == "") next
    if (uit !~ /^\//) uit = map "/" uit
    if (bestand !~ /^\//) bestand = map "/" bestand
    bestand = schoon(bestand)
    if (index(bestand, wortel "/") == 1) bestand = substr(bestand, length(wortel) + 2)
    print schoon(uit) "\t" bestand
  }' "$opdrachten" >"$tmp/compiles"

# The objects given, each with its source.
printf '%s\n' "$@" | awk '{ p = $0; if (p !~ /^\//) p = ENVIRON["PWD"] "/" p; while (sub(/\/\.\//, "/", p)) ; while (sub(/\/\/+/, "/", p)) ; print p }' >"$tmp/gegeven"
awk -F'\t' 'FILENAME == ARGV[1] { bron[$1] = $2; next }
  ($0 in bron) { print $0 "\t" bron[$0]; next }
  { print "?\t" $0 }' "$tmp/compiles" "$tmp/gegeven" >"$tmp/objecten"
if grep -q '^?'$'\t' "$tmp/objecten"; then
  echo "Objecten die $opdrachten niet noemt (hun bron is niet te bepalen):"
  awk -F'\t' '$1 == "?" { print "  " $2 }' "$tmp/objecten"
  exit 1
fi

# The layer's objects are not read.
printf '%s\n' "${laag[@]}" >"$tmp/laag"
awk -F'\t' 'FILENAME == ARGV[1] { laag[$1] = 1; next } !($2 in laag) { print $1 }' "$tmp/laag" "$tmp/objecten" >"$tmp/lezen"

# Object TAB undefined symbol, for every object read.
if [[ -s $tmp/lezen ]]; then
  tr '\n' '\0' <"$tmp/lezen" | xargs -0 nm -A -u -P >"$tmp/nm"
else
  : >"$tmp/nm"
fi
awk '{ i = index($0, ": "); if (i) print substr($0, 1, i - 1) "\t" substr($0, i + 2) }' "$tmp/nm" |
  awk -F'\t' '{ split($2, d, " "); print $1 "\t" d[1] }' | sort -u >"$tmp/verwijzingen"

# Each symbol once, demangled beside it.
cut -f2 "$tmp/verwijzingen" | sort -u >"$tmp/symbolen"
c++filt <"$tmp/symbolen" | paste "$tmp/symbolen" - >"$tmp/namen"

# The symbols that reach a file by name: mangled TAB demangled.
awk -F'\t' '
  BEGIN {
    # The C library: every call that takes a path (and syscall, judged below).
    padAanroepen = "open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2 creat creat64 " \
      "fopen fopen64 freopen freopen64 " \
      "stat stat64 lstat lstat64 fstatat fstatat64 statx __xstat __xstat64 __lxstat __lxstat64 __fxstatat __fxstatat64 " \
      "access faccessat euidaccess eaccess chmod lchmod fchmodat chown lchown fchownat " \
      "rename renameat renameat2 unlink unlinkat remove mkdir mkdirat mkfifo mkfifoat mknod mknodat __xmknod __xmknodat " \
      "rmdir link linkat symlink symlinkat readlink readlinkat __readlink_chk __readlinkat_chk " \
      "realpath __realpath_chk canonicalize_file_name truncate truncate64 utime utimes lutimes futimesat utimensat " \
      "opendir scandir scandir64 scandirat scandirat64 glob glob64 ftw ftw64 nftw nftw64 fts_open " \
      "mkstemp mkstemp64 mkstemps mkstemps64 mkostemp mkostemp64 mkostemps mkostemps64 mkdtemp mktemp " \
      "tmpfile tmpfile64 tmpnam tmpnam_r tempnam " \
      "system popen execl execle execlp execv execve execvp execvpe execveat fexecve " \
      "posix_spawn posix_spawnp posix_spawn_file_actions_addopen syscall " \
      "getxattr lgetxattr setxattr lsetxattr removexattr lremovexattr listxattr llistxattr " \
      "chdir chroot statvfs statvfs64 statfs statfs64 pathconf inotify_add_watch fanotify_mark name_to_handle_at"
    n = split(padAanroepen, woorden, " ")
    for (i = 1; i <= n; i++) c[woorden[i]] = 1
    qtKlassen = "^(QFile|QFileDevice|QSaveFile|QTemporaryFile|QTemporaryDir|QFileInfo|QSettings|QLockFile|QDirIterator|QFileSystemWatcher|QStorageInfo|QTextDocumentWriter)(::|$)"
    qDirTekst = "^QDir::(cleanPath|toNativeSeparators|fromNativeSeparators|separator|listSeparator|isAbsolutePath|isRelativePath|" \
      "QDir|~QDir|operator=|swap|setPath|path|dirName|filePath|isAbsolute|isRelative)$"
  }
  $1 !~ /^_Z/ { if ($1 in c) print; next }
  {
    naam = $2
    # What belongs to a class or function: its vtable, typeinfo, guard, thunks.
    while (sub(/^(vtable|VTT|typeinfo|typeinfo name|construction vtable|guard variable|reference temporary #[0-9]+|TLS init function|TLS wrapper function|transaction clone|non-virtual thunk|virtual thunk|covariant return thunk) (for|to) /, "", naam)) ;
    # The name apart from its parameter list (found from the end, so that
    # parentheses inside it, such as "(anonymous namespace)", stay).
    params = ""
    kop = naam
    while (sub(/ (const|volatile|&|&&)$/, "", kop)) ;
    if (substr(kop, length(kop), 1) == ")") {
      diepte = 0
      for (i = length(kop); i > 0; i--) {
        t = substr(kop, i, 1)
        if (t == ")") diepte++
        else if (t == "(" && --diepte == 0) break
      }
      if (i > 0) { params = substr(kop, i + 1, length(kop) - i - 1); kop = substr(kop, 1, i - 1) }
    }
    gsub(/\[abi:[a-z0-9]+\]/, "", kop)
    # A function template has its return type before its name.
    los = kop
    if (los ~ /^[^<(]* [^ <(]/) sub(/^[^<(]* /, "", los)
    if (kop ~ /(^|[^A-Za-z0-9_])std::(experimental::)?filesystem::/) { print; next }
    if (los ~ /^std::(basic_filebuf|__basic_file)<.*>::open$/) { print; next }
    if (los ~ /^std::basic_(i|o)?fstream<.*>::(basic_(i|o)?fstream|open)(<.*>)?$/ && params != "" && params !~ /^std::basic_(i|o)?fstream</) { print; next }
    if (los ~ qtKlassen) { print; next }
    if (los ~ /^QDir(::|$)/ && los !~ qDirTekst) { print; next }
    if (params ~ /^QString const&/ && los ~ /^(QPdfWriter::QPdfWriter|QImage::(QImage|save|load)|QPixmap::(QPixmap|save|load)|QImageWriter::(QImageWriter|setFileName)|QImageReader::(QImageReader|setFileName))$/) { print; next }
    if (los == "QPrinter::setOutputFileName") { print; next }
  }' "$tmp/namen" >"$tmp/verboden"

# syscall: allowed only where every call passes the futex number as a
# constant, as the standard library's atomic wait and notify do (inlined into
# the caller when optimised). The instruction that last sets the number's
# register before each call says it.
awk -F'\t' '$2 == "syscall" { print $1 }' "$tmp/verwijzingen" | while read -r obj; do
  if objdump -dr --no-show-raw-insn "$obj" | awk '
      /^[0-9a-f]+ <.*>:$/ { n = 0; next }
      /^[ \t]+[0-9a-f]+: R_/ {
        if ($0 !~ /[ \t]syscall([-+]|[ \t]*$)/) next
        # Only a call or a jump to it; then the last write to %edi before it.
        if (n == 0 || regel[n] !~ /[ \t](call|jmp)[a-z]*[ \t]/) exit 1
        for (i = n - 1; i > 0; i--) if (regel[i] ~ /,%[re]?di[ \t]*$/ || regel[i] ~ /pop[a-z]*[ \t]+%[re]di[ \t]*$/) break
        if (i == 0 || regel[i] !~ /mov[a-z]*[ \t]+\$0xca,%[re]di[ \t]*$/) exit 1
        next
      }
      /^[ \t]+[0-9a-f]+:[ \t]/ { regel[++n] = $0 }'; then
    printf '%s\n' "$obj"
  fi
done >"$tmp/futex"
awk -F'\t' 'FILENAME == ARGV[1] { futex[$1] = 1; next } !($1 in futex && $2 == "syscall")' "$tmp/futex" "$tmp/verwijzingen" >"$tmp/verwijzingen.1"

# Source TAB demangled symbol, for each reference outside the layer, apart
# from the units allowed.
bronnen "$toegestaan" >"$tmp/toegestaan"
awk -F'\t' '
  FILENAME == ARGV[1] { bron[$1] = $2; next }
  FILENAME == ARGV[2] { naam[$1] = $2; next }
  FILENAME == ARGV[3] { toe[$1] = 1; next }
  ($2 in naam) { print ($1 in bron ? bron[$1] : $1) "\t" naam[$2] "\t" (bron[$1] in toe) }
' "$tmp/objecten" "$tmp/verboden" "$tmp/toegestaan" "$tmp/verwijzingen.1" | sort -u >"$tmp/gevonden"

if [[ -n $(awk -F'\t' '$3 == 0' "$tmp/gevonden") ]]; then
  echo "Buiten de bestandslaag ($(IFS=,; echo "${laag[*]}" | sed 's/,/, /g')) wordt een bestand op naam bereikt, zodat een koppeling wordt gevolgd die een ander account kan hebben gezet. Ga door de laag:"
  awk -F'\t' '$3 == 0 { print "  " $1 ": " $2 }' "$tmp/gevonden"
  fout=1
fi
# A unit on the allow-list that reaches no file by name (any more) goes off it.
while read -r b; do
  [[ -z $b ]] && continue
  if awk -F'\t' -v b="$b" '$2 == b { f = 1; exit } END { exit !f }' "$tmp/objecten" &&
     ! awk -F'\t' -v b="$b" '$1 == b { f = 1; exit } END { exit !f }' "$tmp/gevonden"; then
    echo "$b staat in de lijst van wat een bestand op naam mag bereiken, maar doet dat niet (meer): haal het eraf."
    fout=1
  fi
done <"$tmp/toegestaan"

# Every source below app/, tools/ and platform/ is read.
for m in app tools platform; do
  if [[ -d $wortel/$m ]]; then
    (cd "$wortel" && find "$m" -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.C' -o -name '*.c++' \))
  fi
done | LC_ALL=C sort -u >"$tmp/alle"
{ cut -f2 "$tmp/objecten"; bronnen "$nietGebouwd"; } | LC_ALL=C sort -u >"$tmp/gedekt"
ongelezen=$(LC_ALL=C comm -23 "$tmp/alle" "$tmp/gedekt")
if [[ -n $ongelezen ]]; then
  echo "Bronnen die geen object van het programma, de module of het installatieprogramma bevat, zodat deze controle ze niet leest (laat een van die doelen ze compileren, of noem ze met de reden in nietGebouwd in $0):"
  sed 's/^/  /' <<<"$ongelezen"
  fout=1
fi
exit $fout
