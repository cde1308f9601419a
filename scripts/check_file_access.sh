#!/usr/bin/env bash
# Fails when an object of the program reaches a file by name, loads code or
# starts a program outside the file-access layer. The layer (the sources
# below) is the one way to a file: it judges every name it is given and
# follows a link only where no other account can have put it, and it loads or
# runs only what no other account can write. A call by name anywhere else
# follows whatever link stands there, also one that a colleague put in a
# shared folder.
#
# What counts is read from the objects the build made, not from the source
# text: every undefined symbol (nm) of the objects given, which are those of
# the program (its libraries and app/main.cpp), its PDF plugin, the sending
# module with its twin, the module's installer and the news reader. So a call
# counts however it is written: through a macro, an alias, a pointer to it, a
# raw string before it, an assembler name with a symbol version, a branch the
# optimiser moved out of line. Refused outside the layer:
#   - the C library (every name that libc, libm, libpthread, libdl, librt,
#     libresolv, libanl, libutil or the dynamic loader define, read from
#     those files themselves): outside platform/ every name but those in
#     toegestaneC below, the calls that reach no file by name (memory, text,
#     numbers and all of libm, time, threads and atomics, locale, reading the
#     environment, errno, the ids of the process and its account, calls on a
#     descriptor or stream already open); in platform/ the calls that take a
#     path, load code or start a program (padAanroepen below: open, stat,
#     rename, unlink, mkstemp, dlopen, dlsym, exec..., bind and connect, their
#     64, __x and fortified forms). syscall is one of those: its number can be
#     any call's. So std::atomic's wait and notify, which libstdc++ inlines
#     as a futex syscall, are refused with it;
#   - anything in std::filesystem, std::basic_filebuf::open, and the file
#     streams' constructors and open that take a name;
#   - Qt's file classes (QFile, QFileDevice, QSaveFile, QTemporaryFile,
#     QTemporaryDir, QFileInfo, QSettings, QLockFile, QDirIterator,
#     QFileSystemWatcher, QStorageInfo, QTextDocumentWriter, QFileSystemModel),
#     its loaders (QLibrary, QPluginLoader), QDir but for what only works on
#     its text (cleanPath, the separators, isAbsolutePath, isRelativePath; a
#     QDir made from a path, its path, dirName and filePath), and the members
#     that load, run or reach a file by name: QProcess's that take or start a
#     program, a working folder or a file, QDesktopServices::openUrl,
#     QTranslator::load of a file, QFontDatabase::addApplicationFont, QIcon's,
#     QMovie's and QPicture's that take a file name, QIcon's search paths,
#     QLocalServer::listen and removeServer, QLocalSocket::connectToServer and
#     setServerName, QResource::registerResource of a file,
#     QCoreApplication::addLibraryPath and setLibraryPaths, QPdfWriter's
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
laag=(platform/file_basics.cpp platform/file_io.cpp platform/shared_folder.cpp platform/personal_folder.cpp
  platform/personal_folder_judgement.cpp platform/write_access.cpp platform/accounts.cpp platform/trusted_code.cpp)

# Units outside the layer that may reach a file by name, one a line: the
# source, then why it cannot go through the layer (no apostrophe: the list is
# quoted). Never a unit of the send area, the settings or the file commands
# (see verboden below).
toegestaan='
platform/qt_translations.cpp  QTranslator loads the catalogue of Qt only by its path, in the translations folder of Qt
platform/single_instance.cpp  a Unix socket is bound and reached by its path, in the runtime folder of the account itself
'

# Sources below app/, tools/ and platform/ that no object given holds, one a
# line with the reason.
nietGebouwd='
'

# What may never stand in toegestaan: a path, or the start of one.
verboden=(tools/sending/ app/filing/ platform/sending_module. platform/deletion_notes. platform/zendaal/
          tools/settings/ tools/files/ini_file. tools/forms/file_commands. tools/forms/document_commands.)

# What an object outside platform/ may take from the C library: calls that
# reach no file by name, a kind a line (the first word names it). A name
# stands for its fortified (__x_chk), ISO C (__isoc99_x), locale (x_l) and 64
# forms too; a word between slashes is an extended regular expression. Every
# name libm defines is allowed without a line here, also one libc defines as
# well (frexp, ldexp, finite...). Not here, and so refused: anything that
# takes a path or an address that can be one (open, stat, bind, connect,
# sendto, sendmsg...), loads code or starts a program (dlopen, exec,
# system...), names shared memory or a key by a file (shm_open, ftok), reads a
# file named in its argument (setmntent, wordexp, catopen...), and syscall.
toegestaneC='
geheugen     malloc calloc realloc reallocarray free posix_memalign aligned_alloc memalign malloc_usable_size
             mmap munmap mremap mprotect madvise
             memcpy memmove memset memcmp memchr memrchr rawmemchr memmem mempcpy memccpy bcmp bzero explicit_bzero
             wmemcpy wmemmove wmemset wmemcmp wmemchr
tekst        strlen strnlen strcmp strncmp strcasecmp strncasecmp strcoll strxfrm strchr strrchr strchrnul strstr
             strcasestr strspn strcspn strpbrk strsep strtok strtok_r strcpy strncpy stpcpy stpncpy strcat strncat
             strdup strndup strverscmp strerror strerror_r __xpg_strerror_r strerrordesc_np strerrorname_np strsignal
             fnmatch
             wcslen wcsnlen wcscmp wcsncmp wcscoll wcsxfrm wcschr wcsrchr wcsstr wcscpy wcsncpy wcscat wcsncat
             wcsdup wcsspn wcscspn wcspbrk wcstok wcscasecmp wcsncasecmp wcsftime
             mblen mbtowc wctomb mbstowcs wcstombs mbrlen mbrtowc wcrtomb mbsrtowcs wcsrtombs mbsnrtowcs wcsnrtombs
             mbsinit btowc wctob __ctype_get_mb_cur_max __ctype_b_loc __ctype_tolower_loc __ctype_toupper_loc
             isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace isupper isxdigit
             tolower toupper iswalnum iswalpha iswblank iswcntrl iswdigit iswgraph iswlower iswprint iswpunct
             iswspace iswupper iswxdigit iswctype wctype towlower towupper towctrans wctrans wcwidth wcswidth
getallen     atoi atol atoll atof strtol strtoul strtoll strtoull strtoimax strtoumax strtod strtof strtold
             wcstol wcstoul wcstoll wcstoull wcstod wcstof wcstold strfromd strfromf strfroml
             abs labs llabs imaxabs div ldiv lldiv imaxdiv qsort qsort_r bsearch
             rand rand_r srand random srandom drand48 erand48 lrand48 nrand48 mrand48 jrand48 srand48
             getrandom getentropy arc4random arc4random_buf arc4random_uniform
             snprintf sprintf vsnprintf vsprintf asprintf vasprintf swprintf vswprintf sscanf vsscanf swscanf vswscanf
             isinf isnan __isinf __isnan __isinff __isnanf __isinfl __isnanl
stromen      stdin stdout stderr printf vprintf fprintf vfprintf dprintf vdprintf puts fputs putc fputc putchar
             fwrite fflush fread fgets fgetc getc getchar getline getdelim ungetc fclose feof ferror clearerr fileno
             setvbuf setbuf perror fseek ftell fseeko ftello rewind fmemopen open_memstream fdopen
             fputc_unlocked fputs_unlocked fwrite_unlocked putc_unlocked fflush_unlocked
tijd         time clock clock_gettime clock_getres gettimeofday localtime localtime_r gmtime gmtime_r mktime timegm
             difftime strftime strptime asctime_r ctime_r tzset tzname timezone daylight
             nanosleep clock_nanosleep usleep sleep timespec_get
draden       /^pthread_(mutex|mutexattr|cond|condattr|rwlock|rwlockattr|spin|barrier|barrierattr)_[a-z_]+$/
             /^pthread_attr_[a-z_]+(_np)?$/ /^(thrd|mtx|cnd|tss)_[a-z]+$/
             pthread_once pthread_key_create pthread_key_delete pthread_getspecific pthread_setspecific pthread_self
             pthread_equal pthread_create pthread_join pthread_detach pthread_exit pthread_sigmask pthread_kill
             pthread_cancel pthread_testcancel pthread_setcancelstate pthread_setcanceltype pthread_yield
             pthread_getattr_np pthread_setaffinity_np pthread_getaffinity_np __pthread_key_create call_once
             sched_yield sched_getaffinity sched_getcpu get_nprocs get_nprocs_conf sysconf getpagesize
             sem_init sem_destroy sem_wait sem_trywait sem_timedwait sem_clockwait sem_post sem_getvalue
             __libc_single_threaded __cxa_atexit __cxa_finalize __cxa_thread_atexit_impl __tls_get_addr
taal         setlocale newlocale uselocale freelocale duplocale localeconv nl_langinfo
             __newlocale __uselocale __freelocale __duplocale
omgeving     getenv secure_getenv environ __environ
fouten       __errno_location
ids          getpid getppid gettid getuid geteuid getgid getegid getgroups getresuid getresgid getpgrp getsid
             getpwuid_r getgrgid_r getpwnam_r getgrnam_r gethostname uname
descriptoren read write pread pwrite readv writev preadv pwritev lseek close fstat __fxstat fstatfs fstatvfs fsync
             fdatasync ftruncate fcntl dup dup2 dup3 pipe pipe2 poll ppoll select pselect epoll_create epoll_create1
             epoll_ctl epoll_wait epoll_pwait eventfd eventfd_read eventfd_write isatty flock lockf fchmod fchown
             futimens posix_fallocate fallocate posix_fadvise fdopendir readdir closedir rewinddir dirfd fchdir
             fgetxattr fsetxattr fremovexattr flistxattr
             socket socketpair accept accept4 listen send recv recvfrom recvmsg shutdown getsockopt setsockopt
             getsockname getpeername
signalen     signal sigaction sigemptyset sigfillset sigaddset sigdelset sigismember sigprocmask raise abort
einde        exit _exit _Exit atexit at_quick_exit quick_exit __stack_chk_fail __stack_chk_fail_local __stack_chk_guard
             __assert_fail __assert_perror_fail __fortify_fail __chk_fail
'

# The calls of the C library that take a path, load code or start a program:
# refused in platform/ outside the layer too (and everywhere outside it).
padAanroepen='open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2 creat creat64 open_by_handle_at
  fopen fopen64 freopen freopen64 _IO_fopen _IO_file_fopen _IO_file_open
  stat stat64 lstat lstat64 fstatat fstatat64 newfstatat statx __xstat __xstat64 __lxstat __lxstat64 __fxstatat __fxstatat64
  access faccessat faccessat2 euidaccess eaccess chmod lchmod fchmodat chown lchown fchownat
  rename renameat renameat2 unlink unlinkat remove mkdir mkdirat mkfifo mkfifoat mknod mknodat __xmknod __xmknodat
  rmdir link linkat symlink symlinkat readlink readlinkat __readlink_chk __readlinkat_chk
  realpath __realpath_chk canonicalize_file_name truncate truncate64 utime utimes lutimes futimesat utimensat
  opendir scandir scandir64 scandirat scandirat64 glob glob64 ftw ftw64 nftw nftw64 fts_open fts64_open
  mkstemp mkstemp64 mkstemps mkstemps64 mkostemp mkostemp64 mkostemps mkostemps64 mkdtemp mktemp
  tmpfile tmpfile64 tmpnam tmpnam_r tempnam
  system popen execl execle execlp execv execve execvp execvpe execveat fexecve
  posix_spawn posix_spawnp posix_spawn_file_actions_addopen posix_spawn_file_actions_addchdir_np syscall
  dlopen dlmopen dlsym dlvsym __libc_dlopen_mode __libc_dlsym
  getxattr lgetxattr setxattr lsetxattr removexattr lremovexattr listxattr llistxattr
  chdir chroot statvfs statvfs64 statfs statfs64 pathconf inotify_add_watch fanotify_mark name_to_handle_at
  bind connect sendto sendmsg sendmmsg
  wordexp setmntent __setmntent shm_open shm_unlink ftok sem_open sem_unlink mq_open mq_unlink
  catopen bindtextdomain acct mount umount umount2 swapon swapoff quotactl'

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
: >"$tmp/nm"
if [[ -s $tmp/lezen ]]; then
  tr '\n' '\0' <"$tmp/lezen" | xargs -0 nm -A -u -P >"$tmp/nm"
fi
awk '{ i = index($0, ": "); if (i) print substr($0, 1, i - 1) "\t" substr($0, i + 2) }' "$tmp/nm" |
  awk -F'\t' '{ split($2, d, " "); print $1 "\t" d[1] }' | sort -u >"$tmp/verwijzingen"

# The C library's names, read from its files in the folder of libc.so.6 as
# the compiler links it (one question to the compiler: each costs a start of
# it), else as the loader's cache has it: name TAB c, or m for libm's
# (arithmetic, allowed everywhere). Without libc's names no call could be told
# for one: the check fails instead of passing.
cMap=
for c in ${CXX:-} c++ g++ clang++ cc; do
  command -v "$c" >/dev/null 2>&1 || continue
  f=$("$c" -print-file-name=libc.so.6 2>/dev/null) || f=
  [[ $f == /* && -e $f ]] && cMap=$(dirname "$(realpath "$f")")
  break
done
if [[ -z $cMap ]]; then
  f=$(ldconfig -p 2>/dev/null | awk '$1 == "libc.so.6" && /x86-64|aarch64|64bit/ { print $NF; exit }') || f=
  [[ -n $f && -e $f ]] && cMap=$(dirname "$(realpath "$f")")
fi
if [[ -z $cMap ]]; then
  echo "De C-bibliotheek (libc.so.6) is niet te vinden: zonder haar namen kan deze controle geen aanroep beoordelen."
  exit 1
fi
# The names a library in that folder defines, without their symbol versions,
# each with its kind.
definieert() {
  [[ -e $cMap/$1 ]] || return 0
  nm -D --defined-only "$cMap/$1" |
    awk -v soort="$2" 'NF == 3 && $2 != "A" && $2 != "U" { n = $3; sub(/@.*/, "", n); print n "\t" soort }'
}
{
  for l in libc.so.6 libpthread.so.0 libdl.so.2 librt.so.1 libresolv.so.2 libanl.so.1 libutil.so.1 \
           ld-linux-x86-64.so.2 ld-linux-aarch64.so.1; do
    definieert "$l" c
  done
  for l in libm.so.6 libmvec.so.1; do
    definieert "$l" m
  done
} | sort -t$'\t' -k1,1 -k2,2 -u >"$tmp/c"
if ! grep -q $'^open\tc$' "$tmp/c"; then
  echo "In $cMap/libc.so.6 staan de namen van de C-bibliotheek niet: zonder die namen kan deze controle geen aanroep beoordelen."
  exit 1
fi

# Each symbol once, demangled beside it (only C++ names need it).
cut -f2 "$tmp/verwijzingen" | sort -u >"$tmp/symbolen"
grep '^_Z' "$tmp/symbolen" >"$tmp/cpp" || true
c++filt <"$tmp/cpp" | paste "$tmp/cpp" - >"$tmp/namen"

# The C++ and Qt symbols that reach a file by name, load code or run a
# program: mangled TAB demangled.
awk -F'\t' '
  BEGIN {
    qtKlassen = "^(QFile|QFileDevice|QSaveFile|QTemporaryFile|QTemporaryDir|QFileInfo|QSettings|QLockFile|QDirIterator|" \
      "QFileSystemWatcher|QStorageInfo|QTextDocumentWriter|QFileSystemModel|QLibrary|QPluginLoader)(::|$)"
    qDirTekst = "^QDir::(cleanPath|toNativeSeparators|fromNativeSeparators|separator|listSeparator|isAbsolutePath|isRelativePath|" \
      "QDir|~QDir|operator=|swap|setPath|path|dirName|filePath|isAbsolute|isRelative)$"
    # Whatever they take.
    qtLeden = "^(QProcess::(start|startDetached|execute|startCommand|setProgram|setWorkingDirectory|setStandardInputFile|" \
      "setStandardOutputFile|setStandardErrorFile|open)|QDesktopServices::openUrl|QFontDatabase::addApplicationFont|" \
      "QIcon::(addFile|setThemeSearchPaths|setFallbackSearchPaths)|QMovie::setFileName|QLocalServer::(listen|removeServer)|" \
      "QLocalSocket::(connectToServer|setServerName)|QCoreApplication::(addLibraryPath|setLibraryPaths)|" \
      "QPrinter::setOutputFileName)$"
    # Those that take a file name first (or a locale and a name, as QTranslator::load does).
    qtOpNaam = "^(QPdfWriter::QPdfWriter|QImage::(QImage|save|load)|QPixmap::(QPixmap|save|load)|" \
      "QImageWriter::(QImageWriter|setFileName)|QImageReader::(QImageReader|setFileName)|QTranslator::load|QIcon::QIcon|" \
      "QMovie::QMovie|QPicture::(load|save)|QResource::registerResource)$"
  }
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
    if (los ~ qtLeden) { print; next }
    if (los ~ qtOpNaam && (params ~ /^QString const&/ || (los == "QTranslator::load" && params ~ /^QLocale const&/))) { print; next }
  }' "$tmp/namen" >"$tmp/verboden"

# The allow-list and the calls by path, one name or /pattern/ a line.
awk '/^[^ \t]/ { $1 = "" } { print }' <<<"$toegestaneC" | tr ' ' '\n' | awk 'NF' >"$tmp/toegestaneC"
tr ' \n' '\n\n' <<<"$padAanroepen" | awk 'NF' >"$tmp/padAanroepen"

# Source TAB symbol TAB unit allowed (1/0) TAB what (p: reaches a file by
# name, c: a call of the C library off the list), for each reference outside
# the layer.
bronnen "$toegestaan" >"$tmp/toegestaan"
awk -F'\t' '
  FILENAME == ARGV[1] { bron[$1] = $2; next }
  FILENAME == ARGV[2] { naam[$1] = $2; next }
  FILENAME == ARGV[3] { toe[$1] = 1; next }
  FILENAME == ARGV[4] { c[$1] = 1; if ($2 == "m") m[$1] = 1; next }
  FILENAME == ARGV[5] { if ($1 ~ /^\/.*\/$/) patronen[++np] = substr($1, 2, length($1) - 2); else lijst[$1] = 1; next }
  FILENAME == ARGV[6] { pad[$1] = 1; next }
  function opLijst(n,   i) {
    if (n in lijst || n in m) return 1
    for (i = 1; i <= np; i++) if (n ~ patronen[i]) return 1
    return 0
  }
  # A name or one of its forms: fortified, ISO C, with a locale, 64-bit.
  function toegestaan(n,   k, v, i, j, nv) {
    v[1] = n; nv = 1
    for (i = 1; i <= 4; i++) {
      for (j = nv; j >= 1; j--) {
        k = v[j]
        if (i == 1 && !sub(/^__isoc(99|23)_/, "", k)) continue
        if (i == 2 && !(k ~ /^__.*_chk$/ && sub(/^__/, "", k) && sub(/_chk$/, "", k))) continue
        if (i == 3 && !sub(/_l$/, "", k)) continue
        if (i == 4 && !sub(/64$/, "", k)) continue
        v[++nv] = k
      }
    }
    for (j = 1; j <= nv; j++) if (opLijst(v[j])) return 1
    return 0
  }
  {
    b = ($1 in bron) ? bron[$1] : $1
    s = $2
    if (s ~ /^_Z/) {
      if (s in naam) print b "\t" naam[s] "\t" (b in toe) "\tp"
      next
    }
    # An assembler name may carry the symbol version it asks for.
    n = s
    sub(/@.*/, "", n)
    if (n in pad) print b "\t" s "\t" (b in toe) "\tp"
    else if ((n in c) && substr(b, 1, 9) != "platform/" && !toegestaan(n)) print b "\t" s "\t" (b in toe) "\tc"
  }
' "$tmp/objecten" "$tmp/verboden" "$tmp/toegestaan" "$tmp/c" "$tmp/toegestaneC" "$tmp/padAanroepen" "$tmp/verwijzingen" |
  sort -u >"$tmp/gevonden"

lijst=$(IFS=,; echo "${laag[*]}" | sed 's/,/, /g')
if [[ -n $(awk -F'\t' '$3 == 0 && $4 == "p"' "$tmp/gevonden") ]]; then
  echo "Buiten de bestandslaag ($lijst) wordt een bestand op naam bereikt, code geladen of een programma gestart, zodat een koppeling wordt gevolgd of code wordt uitgevoerd die een ander account kan hebben gezet. Ga door de laag:"
  awk -F'\t' '$3 == 0 && $4 == "p" { print "  " $1 ": " $2 }' "$tmp/gevonden"
  fout=1
fi
if [[ -n $(awk -F'\t' '$3 == 0 && $4 == "c"' "$tmp/gevonden") ]]; then
  echo "Buiten platform/ roept een object iets van de C-bibliotheek aan dat niet op de lijst staat van wat geen bestand op naam bereikt (toegestaneC in $0). Ga door de bestandslaag ($lijst), of zet de aanroep op die lijst als hij geen bestand, map, code of programma op naam bereikt:"
  awk -F'\t' '$3 == 0 && $4 == "c" { print "  " $1 ": " $2 }' "$tmp/gevonden"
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
