#pragma once
// What the rules share: the return under check, the run's mode, today and the list being
// built, and readers of the return's fields by their names (app/return/return_fields.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/checks/checks.h"
#include "app/return/aangifte.h"
#include "app/return/return_fields.h"

namespace vyn::letop {

class TControle {
 public:
  // The checks upper-case a few country codes in place, so the return is not const.
  TControle(TAangifte& aangifte, int modus, std::string vandaag)
      : aangifte_(aangifte), modus_(modus), vandaag_(std::move(vandaag)) {}

  TAangifte& Aangifte() const { return aangifte_; }
  int Modus() const { return modus_; }
  bool Verzenden() const { return modus_ == LetOpVerzenden; }
  const std::string& Vandaag() const { return vandaag_; }
  // Severity "E": an error when sending, a warning otherwise.
  int E() const { return Verzenden() ? ErnstFout : ErnstWaarschuwing; }

  void Voeg(int regel, int ernst, std::string tekst, std::string_view link = {}) {
    if (ernst == ErnstFout) foutGevonden_ = true;
    meldingen_.push_back({regel, ernst, std::move(tekst), std::string(link)});
  }
  bool FoutGevonden() const { return foutGevonden_; }
  std::vector<TLetOpMelding>& Meldingen() { return meldingen_; }

  // Readers; the field arguments are names from Teksten, Antwoorden, Bedragen, Factoren,
  // Groepen and the business-succession namespace.
  std::string Tekst(int tekst) const { return aangifte_.AangifteTeksten.Tekst(tekst).Waarde(); }
  bool Leeg(int tekst) const { return aangifte_.AangifteTeksten.Tekst(tekst).IsLeeg(); }
  bool Gevuld(int tekst) const { return !Leeg(tekst); }
  // The name of a person of the return from its three fields.
  std::string Naam(int voorletters, int voorvoegsel, int achternaam) const;
  // An empty country code or "NLD".
  bool Nederlands(int landcode) const;
  std::string Antwoord(int antwoord) const { return aangifte_.AangifteAntwoorden.Antwoord(antwoord).Waarde(); }
  bool Is(int antwoord, char letter) const { return Antwoord(antwoord) == std::string(1, letter); }
  // The answer is one of the letters.
  bool EenVan(int antwoord, std::string_view letters) const {
    const std::string a = Antwoord(antwoord);
    return a.size() == 1 && letters.find(a[0]) != std::string_view::npos;
  }
  int32_t Bedrag(int bedrag) const { return aangifte_.AangifteBedragen.Bedrag(bedrag); }
  long double Factor(int factor) const { return aangifte_.AangifteFactoren.Factor(factor); }
  int32_t Opvolging(int bedrag) const { return aangifte_.BedrijfsopvolgingData.Bedrag(bedrag); }
  std::string Regel(Groepen::TRegel r) const { return aangifte_.VermogensGroepen.Regel(r.Groep, r.Regel).Waarde(); }
  int32_t GroepWaarde(int groep) const { return aangifte_.VermogensGroepen.Waarde(groep); }

  // Tests the country code as LandCodeOk does, upper-casing it in the return.
  bool LandCodeOkOp(int landcode, bool nldToegestaan, bool leegToegestaan);

 private:
  TAangifte& aangifte_;
  int modus_;
  std::string vandaag_;
  bool foutGevonden_ = false;
  std::vector<TLetOpMelding> meldingen_;
};

// Rules 1 to 57: tax year, amount, persons, contact, deed and exemptions.
void RegelsPersonen(TControle& c);
// Rules 58 to 130: assets, business succession, earlier gifts, correspondent and signing.
void RegelsVermogen(TControle& c);

}  // namespace vyn::letop
