// Typed and pasted field texts of every kind: checked, converted, shown and
// drawn without a crash, and what the check accepts is stored as a valid value.
#include <cstdint>
#include <string>

#include "tools/text/value_texts.h"

using namespace vyn;

namespace {

class TelCanvas : public ICelCanvas {
 public:
  int TekstBreedte(const std::string& tekst) override { return 7 * static_cast<int>(tekst.size()); }
  void TekstInRect(const TCelRect&, int, int, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto soort = static_cast<TvalType>(data[0] % 20);
  const Integer decimalen = data[1] % 8 - 1;
  const Integer breedte = data[2] % 24;
  const std::string tekst(reinterpret_cast<const char*>(data + 3), size - 3);

  const std::string invoer = MaakInvoerTekst(tekst, "", soort, decimalen, breedte);
  MaakWeergaveTekst(tekst, true, decimalen, ValutaTeken, true, breedte, soort);
  MaakGetalWeergave(tekst, decimalen, soort, "EUR", true, breedte);
  BerekenWeergaveLengte(soort, true, ValutaTeken, decimalen, StandaardVeldLengte(breedte, soort));
  TelCanvas canvas;
  TekenCelTekst(tekst, {0, 0, 80, 20}, canvas, "EUR", TValutaDisp::vdSpeciaal, soort, 1, 2);
  PeriodeNaarOpslag(tekst);

  if (LaatsteOngeldigTeken(invoer, "", soort) != 0 || ControleerVeldTekst(invoer, soort) != 0) return 0;
  TWaardeRec rec;
  (void)StringToType(invoer, soort, decimalen, rec);
  if (rec.Soort != soort || rec.Tekst.size() > TWaardeRec::MaxTekstLengte) __builtin_trap();
  const std::string opslag = MaakTypeToStr(rec, decimalen);
  const std::string weergave = MaakWeergaveTekst(opslag, false, decimalen, "", false, breedte, soort);
  // An accepted date or period is stored as one that shows and checks again.
  if ((soort == TvalType::valPeriode || soort == TvalType::valDatum || soort == TvalType::valDatumEE) &&
      ControleerVeldTekst(weergave, soort) != 0)
    __builtin_trap();
  return 0;
}
