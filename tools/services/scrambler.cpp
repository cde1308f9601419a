/*
 * Converts almanac data files to their documents and back. A data file starts with a filler of
 * VulGrootte bytes and then alternates document blocks of at most BlokGrootte bytes with further
 * fillers. Herstel drops the fillers, Verhaspel generates them, and LeesBestand reads a file and
 * restores it.
 */
#include "tools/services/scrambler.h"

#include <algorithm>
#include <cerrno>

#include "platform/file_io.h"
#include "platform/mounts.h"

namespace vyn {

std::string TVynScrambler::Herstel(std::string_view data) {
  std::string document;
  document.reserve(data.size());
  std::size_t pos = 0;
  // For 512 + 4096 + 512 + 10 bytes the result is 4096 + 10 = 4106 bytes, and a file ending inside
  // a filler adds nothing.
  while (pos < data.size()) {
    pos += std::min(VulGrootte, data.size() - pos);
    const std::size_t n = std::min(BlokGrootte, data.size() - pos);
    document.append(data.substr(pos, n));
    pos += n;
  }
  return document;
}

std::string TVynScrambler::Verhaspel(std::string_view document, unsigned zaad) {
  std::string data;
  data.reserve(document.size() + (document.size() / BlokGrootte + 1) * VulGrootte);
  // A seed of 0 is treated as 1, and the do-while gives even an empty document one filler.
  unsigned x = zaad ? zaad : 1;
  std::size_t pos = 0;
  do {
    for (std::size_t i = 0; i < VulGrootte; ++i) {
      x = x * 1103515245u + 12345u;
      data += static_cast<char>(x >> 16);
    }
    const std::size_t n = std::min(BlokGrootte, document.size() - pos);
    data.append(document.substr(pos, n));
    pos += n;
  } while (pos < document.size());
  return data;
}

TUitkomstMet<std::string> TVynScrambler::LeesBestand(const std::string& naam) {
  std::string data;
  if (const int fout = platform::LeesGewoonBestand(platform::SysteemPad(naam), MaxBestandsGrootte, data)) {
    if (fout == ENOENT) return TUitkomst::Fout("Kan bestand " + naam + " niet vinden");
    return TUitkomst::Fout("Kan bestand " + naam + " niet lezen: " + platform::SysteemFoutTekst(fout));
  }
  return Herstel(data);
}

}  // namespace vyn
