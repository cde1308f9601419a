#!/usr/bin/env bash
# Fails when code for the folders that other accounts can write (the send area
# with its lists, locks, messages and reports; the deferment administration;
# the lock companions of shared files; this account's notes beside them)
# reaches a file by name instead of through platform/shared_folder.h, which
# opens the folder once and works on descriptors. A look by name followed by a
# use by name lets another account swap what stands there in between.
#
# The code concerned: every source that includes platform/shared_folder.h
# (using the layer, all of its file access goes through it), and the units of
# the send area listed below. Left out: the layer itself, and the two units
# of the sending module that read the installation (its settings files and
# its program area, from which the module's library is loaded on purpose).
#
# What is refused, outside comments and texts: a system call or C library
# function that takes a path (stat, open, rename, unlink, chmod, ... and any
# use of AT_FDCWD), std::filesystem and the file streams, Qt's file classes,
# and the toolkit's own helpers that take a path.
# Usage: scripts/check_shared_area.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

laag=platform/shared_folder.cpp
buiten="tools/sending/module_library.cpp tools/sending/storage_areas.cpp"

bestanden=$(
  {
    find tools/sending app/filing -type f \( -name '*.cpp' -o -name '*.h' \)
    printf '%s\n' tools/files/lock_files.cpp tools/settings/document_saving.cpp platform/sending_module.cpp \
      platform/deletion_notes.cpp platform/zendaal/zendaal_twin.cxx platform/zendaal/zendaal_library.cxx
    grep -rlE '#[[:space:]]*include[[:space:]]*"platform/shared_folder\.h"' platform tools app --include='*.cpp' \
      --include='*.cxx' --include='*.h' || true
  } | LC_ALL=C sort -u | grep -vxF -e "$laag" -e platform/shared_folder.h $(printf -- '-e %s ' $buiten)
)

for f in $bestanden; do
  [[ -f $f ]] || { echo "$f: named by the shared-area check but missing"; exit 1; }
done

# Comments and texts are blanked (their line breaks kept, so line numbers
# hold), then each line is matched.
perl -e '
  my @padNamen = qw(stat lstat stat64 lstat64 statx access euidaccess eaccess chmod lchmod chown lchown
                    open open64 creat fopen freopen rename unlink remove link symlink mkdir mkfifo mknod rmdir
                    truncate utime utimes lutimes opendir realpath getxattr lgetxattr setxattr lsetxattr
                    removexattr lremovexattr listxattr llistxattr);
  my @eigen = qw(LeesGewoonBestand SchrijfVeilig SchrijfBestandVeilig VerwijderBestand VerwijderBestandStil
                 IsAlleenLezen VerwijderBestandsKenmerken PlaatsBestandsKenmerken KopieerBestand IsNieuwer
                 EnsureDir EnsureDirZonderMelding VolgLinks KopieerIndienNieuwer);
  my $pad = join("|", @padNamen);
  my $eigen = join("|", @eigen);
  my $fouten = 0;
  for my $bestand (@ARGV) {
    open(my $in, "<", $bestand) or die "$bestand: $!";
    local $/;
    my $tekst = <$in>;
    close $in;
    # Blank what is no code: comments, string and character literals.
    $tekst =~ s{(//[^\n]*)|(/\*.*?\*/)|("(?:\\.|[^"\\\n])*")|(\x27(?:\\.|[^\x27\\\n])*\x27)}{
      my $m = $&; (my $l = $m) =~ s/[^\n]/ /g; $l }gse;
    my $nr = 0;
    for my $regel (split /\n/, $tekst, -1) {
      $nr++;
      my @wat;
      push @wat, "$2() by name" while $regel =~ /(^|[^A-Za-z0-9_.>:]|::)($pad)\s*\(/g;
      push @wat, "std::$1() by name" if $regel =~ /\bstd::(remove|rename)\s*\(/;
      push @wat, "AT_FDCWD (a path from the working folder)" if $regel =~ /\bAT_FDCWD\b/;
      push @wat, "std::filesystem" if $regel =~ /\bfilesystem\s*::/;
      push @wat, "$1 (a file stream)" if $regel =~ /\b((?:std::)?[io]?fstream)\b/;
      push @wat, "Qt\x27s $1" if $regel =~ /\b(Q(?:File|Dir|FileInfo|SaveFile|TemporaryFile|LockFile|DirIterator|FileSystemWatcher|StorageInfo))\b/;
      push @wat, "$2() (a helper that takes a path)" while $regel =~ /(^|[^A-Za-z0-9_])($eigen)\s*\(/g;
      for my $w (@wat) {
        print "$bestand:$nr: uses $w in code for a folder other accounts can write; go through platform/shared_folder.h\n";
        $fouten++;
      }
    }
  }
  exit($fouten ? 1 : 0);
' $bestanden
