#!/usr/bin/env bash
# The shared-area check passes on the tree and fails, naming the file, the
# line and the call, on a scratch copy into which one path-based call is put;
# what only looks like one (in a comment or a text, a member's open, the
# layer's own calls) passes.
# Usage: shared_area_test.sh <check script> <source root>
set -u
check=$1 bron=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fouten=0

kopie() {
  rm -rf "$tmp/boom"; mkdir "$tmp/boom"
  cp -r "$bron/platform" "$bron/tools" "$bron/app" "$tmp/boom/"
}

kopie
if ! "$check" "$tmp/boom" >"$tmp/uit" 2>&1; then
  echo "FOUT (boom zoals hij is): de controle faalt"; cat "$tmp/uit"; fouten=1
else
  echo "goed (boom zoals hij is)"
fi

# name | file that gets the line | line | what the report must say ("-": the check passes)
gevallen='stat in the send code|tools/sending/status_list.cpp|void geplant() { struct stat st {}; ::stat(naam_.c_str(), &st); }|status_list.cpp:[0-9]*: uses stat() by name
unlink in the stand-in module|platform/sending_module.cpp|void geplant(const char* p) { unlink(p); }|sending_module.cpp:[0-9]*: uses unlink() by name
chmod in the lock companions|tools/files/lock_files.cpp|void geplant(const char* p) { ::chmod(p, 0666); }|lock_files.cpp:[0-9]*: uses chmod() by name
a path from the working folder|tools/sending/deferment.cpp|int geplant(const char* p) { return ::openat(AT_FDCWD, p, 0); }|deferment.cpp:[0-9]*: uses AT_FDCWD
std::filesystem where the layer is used|tools/settings/document_saving.cpp|bool geplant() { return std::filesystem::exists("x"); }|document_saving.cpp:[0-9]*: uses std::filesystem
a file stream in the filing code|app/filing/gift_send.cpp|#include <fstream>|gift_send.cpp:[0-9]*: uses .*fstream
Qt file classes in the filing code|app/filing/gift_writer.cpp|bool geplant() { return QFileInfo::exists("x"); }|gift_writer.cpp:[0-9]*: uses Qt.s QFileInfo
a helper that takes a path|tools/sending/send_file.cpp|void geplant() { VerwijderBestandStil("x"); }|send_file.cpp:[0-9]*: uses VerwijderBestandStil()
a comment and a text|tools/sending/status_list.cpp|// ::unlink(x) would be wrong; const char* geplant = "::rename(a, b)";|-
a member and the layer|tools/sending/status_list.cpp|void geplant(QBuffer& b, const platform::TGedeeldeMap& m) { b.open(QIODevice::ReadOnly); m.Kijk("x", st); }|-'

while IFS='|' read -r naam bestand regel verwacht; do
  kopie
  printf '\n%s\n' "$regel" >>"$tmp/boom/$bestand"
  if "$check" "$tmp/boom" >"$tmp/uit" 2>&1; then
    if [[ $verwacht != - ]]; then echo "FOUT ($naam): de controle laat het door"; fouten=1; continue; fi
  elif [[ $verwacht == - ]]; then
    echo "FOUT ($naam): de controle weigert wat geen aanroep op naam is"; cat "$tmp/uit"; fouten=1; continue
  elif ! grep -q -- "$verwacht" "$tmp/uit"; then
    echo "FOUT ($naam): de melding noemt \"$verwacht\" niet"; cat "$tmp/uit"; fouten=1; continue
  fi
  echo "goed ($naam)"
done <<<"$gevallen"
exit $fouten
