#pragma once
// The reference almanacs come as scrambled data files: the PDF document cut
// into blocks of BlokGrootte bytes, each preceded by a filler block of
// VulGrootte bytes. Reading drops the fillers. Qt-free.
#include <cstddef>
#include <string>
#include <string_view>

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
  // Reads the data file into stroom (the document). A missing file: the
  // message "Kan bestand " + name + " niet vinden" and false.
  static bool LeesBestand(const std::string& naam, std::string& stroom);
};

}  // namespace vyn
