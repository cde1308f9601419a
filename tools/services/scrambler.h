#pragma once
// The reference almanacs come as scrambled data files: the PDF document cut
// into blocks of BlokGrootte bytes, each preceded by a filler block of
// VulGrootte bytes. Reading drops the fillers. Qt-free.
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/core/outcome.h"

namespace vyn {

class TVynScrambler {
 public:
  static constexpr std::size_t BlokGrootte = 4096;
  static constexpr std::size_t VulGrootte = 512;
  // A larger file is no almanac.
  static constexpr std::size_t MaxBestandsGrootte = std::size_t{256} << 20;

  // The readable document of a data file's bytes.
  static std::string Herstel(std::string_view data);
  // The data file of a document; the fillers are derived from the seed.
  static std::string Verhaspel(std::string_view document, unsigned zaad = 1);
  // The document in a data file, or why it cannot be read.
  static TUitkomstMet<std::string> LeesBestand(const std::string& naam);
};

}  // namespace vyn
