#!/usr/bin/env bash
# The file-access check fails on each way of reaching a file by name, loading
# code or starting a program outside the layer, naming the scratch source and
# the symbol: each is planted in a unit of its own, compiled with the flags of
# a real unit of tools/sending and of app/screens (so includes and defines are
# the project's, with Qt's GUI, widget and network headers beside them), by
# every compiler installed (clang and GCC) without and with optimisation. The
# forms: the C library's calls by path (however written: a macro, two lines, a
# pointer, parentheses, a raw string before it, an assembler name with a
# symbol version), its loaders and the calls that take a path in an argument
# of another kind (dlopen, dlsym of "open", bind and connect on a Unix socket,
# _IO_fopen, wordexp, setmntent, shm_open, ftok), syscall also behind a cold
# branch beside a futex call and behind std::atomic's wait, a call of the C
# library on no list; std::filesystem and the file streams; Qt's file
# classes, its loaders (QLibrary, QPluginLoader), QProcess started by path, in
# a working folder or with its output to a file, QDesktopServices::openUrl,
# QFileSystemModel, QTranslator::load, QFontDatabase::addApplicationFont,
# QIcon, QMovie and QPicture on a name, QLocalServer::listen and
# removeServer. It also fails on a source below tools/sending that nothing
# compiles. It passes on the layer's own objects from the build (also the
# copies the sending module compiles), a member named open of some class,
# text and comments that mention a call, the text functions of QDir, and the
# C library's calls that reach no file (memory, text, numbers, time, threads,
# the environment, descriptors already open). (The test "file_access" runs
# the check on the build.)
# Usage: file_access_test.sh <check script> <compile_commands.json> <source root>
set -u
check=$1 opdrachten=$2 wortel=$(realpath "$3")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0

compilers=()
for c in clang++ g++; do command -v "$c" >/dev/null && compilers+=("$c"); done
((${#compilers[@]})) || compilers=(c++)

# directory TAB command (JSON unescaped) TAB file, for every compile.
awk '
  function kaal(s) { sub(/^[^:]*: *"/, "", s); sub(/",?[ \t]*$/, "", s); gsub(/\\"/, "\"", s); gsub(/\\\\/, "\\", s); return s }
  /^[ \t]*\{/ { map = ""; c = ""; f = "" }
  /^[ \t]*"directory":/ { map = kaal($0) }
  /^[ \t]*"command":/ { c = kaal($0) }
  /^[ \t]*"file":/ { f = kaal($0) }
  /^[ \t]*\}/ { print map "\t" c "\t" f }' "$opdrachten" >"$tmp/alle"

# The include folders, defines and language of the first unit compiled from
# a .cpp in folder $1 of the source tree, one word a line.
vlaggen() {
  local regel c woord volgende=0
  regel=$(awk -F'\t' -v map="$wortel/$1/" 'index($3, map) == 1 && $3 ~ /\.cpp$/ && substr($3, length(map) + 1) !~ /\// { print $2; exit }' "$tmp/alle")
  [[ -n $regel ]] || return 1
  local -a woorden
  eval "woorden=($regel)"
  for woord in "${woorden[@]}"; do
    if ((volgende)); then printf '%s\n' "$woord"; volgende=0; continue; fi
    case $woord in
      -isystem | -I | -D) printf '%s\n' "$woord"; volgende=1 ;;
      -I* | -D* | -std=*) printf '%s\n' "$woord" ;;
    esac
  done
}
# Qt's GUI, widget and network headers, beside its core's: a unit of the
# send area may not include them in the build, but a planted one may.
qtModules() {
  local kern
  kern=$(grep -m1 '/QtCore$' "$1") || return 0
  for m in QtGui QtWidgets QtNetwork; do
    [[ -d ${kern%/QtCore}/$m ]] && printf '%s\n' -isystem "${kern%/QtCore}/$m"
  done
}
declare -A plekVlaggen
for plek in tools/sending app/screens; do
  if ! vlaggen "$plek" >"$tmp/vlaggen.${plek//\//_}"; then
    echo "FOUT: $opdrachten heeft geen unit van $plek"; exit 1
  fi
  qtModules "$tmp/vlaggen.${plek//\//_}" >>"$tmp/vlaggen.${plek//\//_}"
  plekVlaggen[$plek]=$tmp/vlaggen.${plek//\//_}
done

# The layer as the check names it (its laag=(...) list).
laag=()
eval "$(awk '/^laag=\(/ { binnen = 1 } binnen { print } binnen && /\)/ { exit }' "$check")"
if ((${#laag[@]} == 0)); then
  echo "FOUT: $check noemt geen laag (laag=(...))"; exit 1
fi

# The layer's objects from the build: object TAB source below the source root.
awk -F'\t' -v wortel="$wortel/" -v lijst="${laag[*]}" '
  BEGIN { n = split(lijst, l, " "); for (i = 1; i <= n; i++) laag[wortel l[i]] = 1 }
  $3 in laag {
    if (!match($2, / -o [^ ]+/)) next
    o = substr($2, RSTART + 4, RLENGTH - 4); if (o !~ /^\//) o = $1 "/" o
    print o "\t" substr($3, length(wortel) + 1)
  }' "$tmp/alle" >"$tmp/laag"
if [[ $(cut -f2 "$tmp/laag" | sort -u | wc -l) -lt 2 ]] || ! grep -q '/__/' "$tmp/laag"; then
  echo "FOUT: $opdrachten noemt de objecten van de laag (en de kopieën van de verzendmodule) niet"; cat "$tmp/laag"; exit 1
fi

# name ~ what the check must name (an extended regular expression for the
# symbol; "-": the unit passes) ~ the unit, with \n for line breaks.
gevallen='fopen_macro~fopen(64)?~#include <cstdio>\n#define F fopen\nstd::FILE* Geplant(const char* p) { return F(p, "w"); }
unlink_twee_regels~unlink~#include <unistd.h>\nint Geplant(const char* p) {\n  return unlink\n      (p);\n}
unlink_adres~unlink~#include <unistd.h>\nint Geplant(const char* p) { auto f = &::unlink; return f(p); }
unlink_haakjes~unlink~#include <unistd.h>\nint Geplant(const char* p) { return (unlink)(p); }
fs_remove~std::filesystem::remove\(.*~#include <filesystem>\nbool Geplant(const char* p) { namespace fs = std::filesystem; return fs::remove(p); }
ofstream~std::basic_(ofstream<char.*>::basic_ofstream|filebuf<char.*>::open)\(.*~#include <fstream>\nbool Geplant(const char* p) { std::basic_ofstream<char> o(p); return o.good(); }
filebuf_open~std::basic_filebuf<char.*>::open\(.*~#include <fstream>\nbool Geplant(const char* p) { std::filebuf b; return b.open(p, std::ios::out) != nullptr; }
qsettings~QSettings::QSettings\(.*~#include <QSettings>\nQString Geplant(const QString& p) { QSettings s(p, QSettings::IniFormat); return s.value("a").toString(); }
qtemporarydir~QTemporaryDir::.*~#include <QTemporaryDir>\nQString Geplant() { QTemporaryDir d; return d.path(); }
qsavefile_alias~QSaveFile::.*~#include <QSaveFile>\nusing TVeiligBestand = QSaveFile;\nbool Geplant(const QString& p) { TVeiligBestand f(p); return f.open(QIODevice::WriteOnly) && f.commit(); }
openat~openat(64)?~#include <fcntl.h>\nint Geplant(const char* p) { return ::openat(-100, p, O_RDONLY); }
syscall_open~syscall~#include <sys/syscall.h>\n#include <unistd.h>\nlong Geplant(const char* p) { return syscall(SYS_open, p, 0); }
open64~open64~#include <fcntl.h>\nint Geplant(const char* p) { return ::open64(p, O_RDONLY); }
mkstemp~mkstemp(64)?~#include <cstdlib>\nint Geplant(char* p) { return mkstemp(p); }
system~system~#include <cstdlib>\nint Geplant(const char* p) { return std::system(p); }
rauwe_tekst~rmdir~#include <unistd.h>\nconst char* kVoor = R"x(" // )x"; int Geplant(const char* p) { return rmdir(p); } const char* kNa = R"x(")x";
qdir_bestaat~QDir::exists\(\) const~#include <QDir>\nbool Geplant(const QString& p) { return QDir(p).exists(); }
lid_open~-~#include <QBuffer>\nclass TVenster { public: bool open(const char* naam); };\nbool Geplant(TVenster& v, QBuffer& b, const char* p) { return v.open(p) && b.open(QIODevice::ReadOnly); }
tekst~-~// unlink(p) here would follow a link that another account put\nconst char* Geplant() { return "unlink(p); ::rename(a, b); QFile f(p);"; }
qdir_tekst~-~#include <QDir>\nQString Geplant(const QString& p) { return QDir::toNativeSeparators(QDir::cleanPath(p)) + QDir::separator() + QDir(p).filePath("a"); }
atomic_wachten~syscall~#include <atomic>\nvoid Geplant(std::atomic<int>& a) { a.store(1); a.notify_one(); a.wait(0); }
syscall_koud~syscall~#include <fcntl.h>\n#include <linux/futex.h>\n#include <sys/syscall.h>\n#include <unistd.h>\n[[gnu::cold]] [[gnu::noinline]] static long Open(const char* p) { return syscall(SYS_openat, AT_FDCWD, p, O_RDONLY); }\nlong Geplant(int* w, const char* p) {\n  if (*w == 42) [[unlikely]] return Open(p);\n  return syscall(SYS_futex, w, FUTEX_WAKE_PRIVATE, 1);\n}
fopen_versie~fopen@GLIBC_2\.2\.5~#include <cstdio>\nextern "C" std::FILE* OudeFopen(const char*, const char*);\n__asm__(".symver OudeFopen,fopen@GLIBC_2.2.5");\nstd::FILE* Geplant(const char* p) { return OudeFopen(p, "w"); }
io_fopen~_IO_fopen~#include <cstdio>\nextern "C" std::FILE* _IO_fopen(const char*, const char*);\nstd::FILE* Geplant(const char* p) { return _IO_fopen(p, "w"); }
dlopen~dlopen~#include <dlfcn.h>\nvoid* Geplant(const char* p) { return dlopen(p, RTLD_NOW); }
dlsym_open~dlsym~#include <dlfcn.h>\nusing TOpen = int (*)(const char*, int);\nint Geplant(const char* p) { return reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "open"))(p, 0); }
bind_unix~bind~#include <sys/socket.h>\n#include <sys/un.h>\n#include <cstring>\nint Geplant(int fd, const char* p) {\n  sockaddr_un a{};\n  a.sun_family = AF_UNIX;\n  std::strncpy(a.sun_path, p, sizeof a.sun_path - 1);\n  return ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);\n}
connect_unix~connect~#include <sys/socket.h>\n#include <sys/un.h>\n#include <cstring>\nint Geplant(int fd, const char* p) {\n  sockaddr_un a{};\n  a.sun_family = AF_UNIX;\n  std::strncpy(a.sun_path, p, sizeof a.sun_path - 1);\n  return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);\n}
wordexp~wordexp~#include <wordexp.h>\nint Geplant(const char* p, wordexp_t* w) { return wordexp(p, w, 0); }
setmntent~setmntent~#include <mntent.h>\nFILE* Geplant(const char* p) { return setmntent(p, "r"); }
shm_open~shm_open~#include <fcntl.h>\n#include <sys/mman.h>\nint Geplant(const char* p) { return shm_open(p, O_RDWR | O_CREAT, 0600); }
ftok~ftok~#include <sys/ipc.h>\nkey_t Geplant(const char* p) { return ftok(p, 1); }
c_niet_op_lijst~(__)?res_init~#include <resolv.h>\nint Geplant() { return res_init(); }
qlibrary~QLibrary::.*~#include <QLibrary>\nbool Geplant(const QString& p) { QLibrary l(p); return l.load(); }
qpluginloader~QPluginLoader::.*~#include <QPluginLoader>\nQObject* Geplant(const QString& p) { QPluginLoader l(p); return l.instance(); }
qprocess_start~QProcess::start\(.*~#include <QProcess>\nbool Geplant(QProcess& q, const QString& p) { q.start(p, {}); return q.waitForStarted(); }
qprocess_werkmap~QProcess::setWorkingDirectory\(.*~#include <QProcess>\nvoid Geplant(QProcess& q, const QString& p) { q.setWorkingDirectory(p); }
qprocess_uitvoer~QProcess::setStandardOutputFile\(.*~#include <QProcess>\nvoid Geplant(QProcess& q, const QString& p) { q.setStandardOutputFile(p); }
qdesktopservices~QDesktopServices::openUrl\(.*~#include <QDesktopServices>\n#include <QUrl>\nbool Geplant(const QString& p) { return QDesktopServices::openUrl(QUrl::fromLocalFile(p)); }
qfsm_wortel~QFileSystemModel::setRootPath\(.*~#include <QFileSystemModel>\nvoid Geplant(QFileSystemModel& m, const QString& p) { m.setRootPath(p); }
qfsm_mkdir~QFileSystemModel::mkdir\(.*~#include <QFileSystemModel>\nvoid Geplant(QFileSystemModel& m, const QModelIndex& i) { m.mkdir(i, QStringLiteral("nieuw")); }
qfsm_remove~QFileSystemModel::remove\(.*~#include <QFileSystemModel>\nbool Geplant(QFileSystemModel& m, const QModelIndex& i) { return m.remove(i); }
qtranslator~QTranslator::load\(QString const&.*~#include <QTranslator>\nbool Geplant(QTranslator& t, const QString& p) { return t.load(p); }
qfontdatabase~QFontDatabase::addApplicationFont\(.*~#include <QFontDatabase>\nint Geplant(const QString& p) { return QFontDatabase::addApplicationFont(p); }
qicon~QIcon::QIcon\(QString const&\)~#include <QIcon>\nbool Geplant(const QString& p) { QIcon i(p); return i.isNull(); }
qicon_addfile~QIcon::addFile\(.*~#include <QIcon>\nvoid Geplant(QIcon& i, const QString& p) { i.addFile(p); }
qmovie~QMovie::QMovie\(QString const&.*~#include <QMovie>\nbool Geplant(const QString& p) { QMovie m(p); return m.isValid(); }
qpicture~QPicture::load\(QString const&.*~#include <QPicture>\nbool Geplant(QPicture& b, const QString& p) { return b.load(p); }
qlocalserver_listen~QLocalServer::listen\(QString const&\)~#include <QLocalServer>\nbool Geplant(QLocalServer& s, const QString& p) { return s.listen(p); }
qlocalserver_weg~QLocalServer::removeServer\(.*~#include <QLocalServer>\nbool Geplant(const QString& p) { return QLocalServer::removeServer(p); }
c_gewoon~-~#include <cmath>\n#include <cstdio>\n#include <cstdlib>\n#include <cstring>\n#include <ctime>\n#include <mutex>\n#include <string>\nstd::mutex slot;\nstd::string Geplant(const char* p, char* b, std::size_t n, double x) {\n  std::lock_guard<std::mutex> l(slot);\n  std::memcpy(b, p, n);\n  std::snprintf(b, n, "%s %g %ld", p, std::sqrt(x) + std::pow(x, 3), std::strtol(p, nullptr, 10));\n  std::time_t t = std::time(nullptr);\n  std::tm d{};\n  localtime_r(&t, &d);\n  const char* h = std::getenv("HOME");\n  return std::string(p) + b + (h ? h : "");\n}
descriptor~-~#include <sys/stat.h>\n#include <unistd.h>\n#include <cerrno>\nint Geplant(int fd, char* b, unsigned n) {\n  struct stat st {};\n  if (::fstat(fd, &st) != 0 || ::lseek(fd, 0, SEEK_SET) < 0) return errno;\n  if (::read(fd, b, n) < 0 || ::write(fd, b, n) < 0 || ::ftruncate(fd, n) != 0 || ::fsync(fd) != 0) return errno;\n  return ::close(fd);\n}'

# Compiles every case in tools/sending and in app/screens with $1 at level $2
# into $3/obj; out in $3/units, a line for each: the unit's source below the
# source root, its object, the case.
compileer() {
  local c=$1 niveau=$2 map=$3 plek naam verwacht tekst bron obj
  mkdir -p "$map/obj"
  : >"$map/units"
  while IFS='~' read -r naam verwacht tekst; do
    for plek in tools/sending app/screens; do
      bron=$map/src/$plek/geplant_$naam.cpp
      obj=$map/obj/${plek//\//_}_$naam.o
      mkdir -p "$(dirname "$bron")"
      printf '%b\n' "$tekst" >"$bron"
      printf '%s\t%s\t%s\n' "$plek/geplant_$naam.cpp" "$obj" "$naam" >>"$map/units"
      while (($(jobs -rp | wc -l) >= 4)); do wait -n; done
      mapfile -t vl <"${plekVlaggen[$plek]}"
      { "$c" "${vl[@]}" -fPIC "$niveau" -c "$bron" -o "$obj" 2>"$obj.log" || echo "$naam ($plek)" >>"$map/compileert-niet"; } &
    done
  done <<<"$gevallen"
  wait
  if [[ -s $map/compileert-niet ]]; then
    echo "FOUT ($c $niveau): compileert niet: $(paste -sd, "$map/compileert-niet")"; cat "$map"/obj/*.log | head -30
    return 1
  fi
}

# A scratch source tree $2 that holds the units of $1/units whose source
# matches the extended regular expression $3, with a compile_commands.json that names them and
# the layer's objects from the build; the objects to give in $2/objecten.
boom() {
  local map=$1 boom=$2 welke=$3 obj bron naam
  mkdir -p "$boom/bron"
  cut -f1 "$tmp/laag" >"$boom/objecten"
  {
    echo "["
    while IFS=$'\t' read -r obj bron; do
      printf '{\n  "directory": "%s",\n  "command": "c++ -o %s -c %s",\n  "file": "%s"\n},\n' "$boom" "$obj" "$boom/bron/$bron" "$boom/bron/$bron"
    done <"$tmp/laag"
    while IFS=$'\t' read -r bron obj naam; do
      [[ $bron =~ $welke ]] || continue
      mkdir -p "$(dirname "$boom/bron/$bron")"
      cp "$map/src/$bron" "$boom/bron/$bron"
      printf '%s\n' "$obj" >>"$boom/objecten"
      printf '{\n  "directory": "%s",\n  "command": "c++ -o %s -c %s",\n  "file": "%s"\n},\n' "$boom" "$obj" "$boom/bron/$bron" "$boom/bron/$bron"
    done <"$map/units"
  } | sed '$ s/},$/}/' >"$boom/compile_commands.json"
  echo "]" >>"$boom/compile_commands.json"
}

# The check on a scratch tree: its answer in $tmp/uit, its exit status returned.
controleer() {
  local -a objecten
  mapfile -t objecten <"$1/objecten"
  "${2:-$check}" "$1/compile_commands.json" "$1/bron" "${objecten[@]}" >"$tmp/uit" 2>&1
}

# Each compiler as a build tree uses it: clang without optimisation (the test
# tree), GCC with it (a Release tree), where what was inline becomes a call of
# what it called (a file stream's constructor becomes std::basic_filebuf::open).
for c in "${compilers[@]}"; do
  case $c in clang++) niveau=-O0 ;; *) niveau=-O2 ;; esac
  label="$c $niveau"
  map=$tmp/$c
  compileer "$c" "$niveau" "$map" || { fouten=1; continue; }
  goedeGevallen=$(awk -F'~' '$2 == "-" { print $1 }' <<<"$gevallen" | paste -sd'|' -)

  boom "$map" "$map/alle" .
  # A new source in the send area that no target compiles.
  printf '%s\n' 'int Nieuw() { return 0; }' >"$map/alle/bron/tools/sending/nieuw.cc"
  if controleer "$map/alle"; then
    echo "FOUT ($label): de controle laat alles door"; cat "$tmp/uit"; fouten=1; continue
  fi
  while IFS='~' read -r naam verwacht tekst; do
    for plek in tools/sending app/screens; do
      if [[ $verwacht == - ]]; then
        if grep -q "^  $plek/geplant_$naam.cpp: " "$tmp/uit"; then
          echo "FOUT ($naam in $plek, $label): de controle weigert wat geen bestand op naam bereikt:"; grep "geplant_$naam.cpp" "$tmp/uit"; fouten=1
        else
          echo "goed ($naam in $plek, $label)"
        fi
      elif grep -qE "^  $plek/geplant_$naam\.cpp: ($verwacht)\$" "$tmp/uit"; then
        echo "goed ($naam in $plek, $label)"
      else
        echo "FOUT ($naam in $plek, $label): de controle noemt niet \"$plek/geplant_$naam.cpp: $verwacht\""; cat "$tmp/uit"; fouten=1
      fi
    done
  done <<<"$gevallen"
  if grep -qx "  tools/sending/nieuw.cc" "$tmp/uit"; then
    echo "goed (een bron die niets compileert, $label)"
  else
    echo "FOUT (een bron die niets compileert, $label): de controle noemt tools/sending/nieuw.cc niet"; cat "$tmp/uit"; fouten=1
  fi

  # What is no call by name, with the layer's objects, passes on its own.
  boom "$map" "$map/goed" "/geplant_($goedeGevallen)\.cpp$"
  if controleer "$map/goed"; then
    echo "goed (de laag en wat geen aanroep op naam is, $label)"
  else
    echo "FOUT (de laag en wat geen aanroep op naam is, $label): de controle faalt"; cat "$tmp/uit"; fouten=1
  fi
done

# One unit alone (no other unit calls syscall): refused, then passing once it
# stands on the allow-list; a unit of the send area may not stand there.
map=$tmp/${compilers[0]}
if [[ -s $map/units ]]; then
  boom "$map" "$map/lijst" '^app/screens/geplant_fopen_macro\.cpp$'
  while IFS='~' read -r regel verwacht; do
    awk -v regel="$regel" '{ print } /^toegestaan=.$/ && regel != "" { print regel }' "$check" >"$tmp/check.sh"
    chmod +x "$tmp/check.sh"
    if controleer "$map/lijst" "$tmp/check.sh"; then
      [[ $verwacht == - ]] && echo "goed (lijst: \"$regel\")" && continue
      echo "FOUT (lijst: \"$regel\"): de controle laat het door"; fouten=1
    elif [[ $verwacht == - ]]; then
      echo "FOUT (lijst: \"$regel\"): de controle faalt"; cat "$tmp/uit"; fouten=1
    elif grep -qxF -- "$verwacht" "$tmp/uit"; then
      echo "goed (lijst: \"$regel\")"
    else
      echo "FOUT (lijst: \"$regel\"): de controle noemt niet \"$verwacht\""; cat "$tmp/uit"; fouten=1
    fi
  done <<'EOF'
~  app/screens/geplant_fopen_macro.cpp: fopen
app/screens/geplant_fopen_macro.cpp  een reden~-
tools/sending/geplant_fopen_macro.cpp  een reden~tools/sending/geplant_fopen_macro.cpp staat in de lijst van wat een bestand op naam mag bereiken, maar hoort bij de verzendmap, de instellingen of de bestandsopdrachten: die gaan altijd door de bestandslaag.
EOF
fi
exit $fouten
