// The bookmark files on arbitrary bytes: the input is "_1.blz", a byte 0, then
// "_2.blz" (no byte 0: the second file is absent). No crash; a failed load
// leaves only the root; a tree that loads saves and loads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/screens/bookmark_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string invoer(reinterpret_cast<const char*>(data), size);
  const auto nul = invoer.find('\0');
  const std::string boom = invoer.substr(0, nul);
  const std::string gegevens = nul == std::string::npos ? std::string() : invoer.substr(nul + 1);

  vyn::TBladwijzerBoom b;
  const bool gelukt = b.Laad(&boom, nul == std::string::npos ? nullptr : &gegevens);
  if (b.Aantal() < 1 || (!b.Knoop(0)->IsMap() && !gelukt)) std::abort();
  if (!gelukt && b.Aantal() != 1) std::abort();

  const std::string een = b.BoomTekst();
  const std::string twee = b.DataTekst();
  vyn::TBladwijzerBoom terug;
  if (!terug.Laad(&een, &twee) || terug.BoomTekst() != een || terug.DataTekst() != twee) std::abort();

  b.MenuTakken();
  int n = 0;
  b.MaakUniekeNaam("Nieuwe map", n, true);
  b.Sorteer();
  return 0;
}
