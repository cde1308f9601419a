// The news feed parser on arbitrary bytes: it must never crash, every item it
// keeps has a one-line title, and a filter of "Alles" lets every item pass.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/services/rss_reader.h"

namespace {
void eis(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  vyn::TRSSVerzoek verzoek;
  verzoek.Filter = "Alles";
  verzoek.ProductTekst = "schenkingsaangifte 2021";
  verzoek.BijOpstarten = true;
  vyn::TRSSUitkomst uitkomst;
  vyn::VerwerkRSS(xml, verzoek, uitkomst);
  for (const vyn::TRSSData& item : uitkomst.Items) {
    eis(item.Match);
    // Titles go into the settings file: one line each.
    eis(item.Titel.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
  }
  if (uitkomst.Items.empty()) eis(uitkomst.Code == vyn::RSS_NIETS);
  for (char c : uitkomst.NieuwsteVersie) eis(c == '.' || (c >= '0' && c <= '9'));
  vyn::RSSDatumNaarTekst(xml.substr(0, 40));
  return 0;
}
