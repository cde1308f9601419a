/*
 * Holds the dialog's decisions without its widgets. Initialiseer runs the checks once, sets the
 * buttons for the mode and writes the first outcome into the opener's parameter. The click
 * handlers then change only the Afbreken flag, through the pointer that Initialiseer stored, so
 * they do nothing before it has run. The static helpers shape the printed lines and the height.
 */
#include "app/checks/checks_dialog.h"

#include <algorithm>
#include <stdexcept>

#include "app/return/aangifte.h"
#include "tools/text/dates.h"

namespace vyn {

const std::array<const char*, 5> LetOpImageHints = {
    "", "Foutmelding en/of situatie waardoor elektronische aangifte niet mogelijk is", "Waarschuwing",
    "Ongebruikelijke situatie", "Ter informatie"};

// Severities 1 to 4 take the table's text. Index 0 has an empty entry, so it falls through to the
// switch, where the default gives an empty hint. For example, 4 gives "Ter informatie", 9 gives
// "Fout", and 12 gives nothing.
std::string LetOpHint(int ernst) {
  if (ernst >= 0 && ernst < static_cast<int>(LetOpImageHints.size()) && *LetOpImageHints[ernst])
    return LetOpImageHints[ernst];
  switch (ernst) {
    case ErnstOngewoon: return "Ongebruikelijke situatie";
    case ErnstWaarschuwing: return "Waarschuwing";
    case ErnstFout: return "Fout";
    default: return {};
  }
}

void TLetOpDialoogKern::Initialiseer(TLetOpParameter* parameter, const std::string& vandaag, int lijstBreedte) {
  if (!parameter) throw std::logic_error("Geen parameter meegegeven");
  if (!parameter->Aangifte) throw std::logic_error("Geen aangifte meegegeven");
  Initialiseer(*parameter->Aangifte, parameter, vandaag, lijstBreedte);
}

void TLetOpDialoogKern::Initialiseer(TAangifte& aangifte, TLetOpParameter* parameter, const std::string& vandaag,
                                     int lijstBreedte) {
  if (!parameter) throw std::logic_error("Geen parameter meegegeven");
  uitkomst_ = &parameter->Uitkomst;
  // Stop is the starting outcome, so closing by the title bar, which clicks nothing, stops the
  // print or send.
  uitkomst_->Afbreken = true;
  modus_ = parameter->Modus;
  if (modus_ == LetOpVerzenden) ok_.Opschrift = "Verzenden";
  meldingen_ = ControleerAangifte(aangifte, modus_, vandaag);
  uitkomst_->FoutGevonden = HeeftFout(meldingen_);
  // MagVerzenden is only ever cleared here; otherwise the parameter's own value stands.
  if (uitkomst_->FoutGevonden && modus_ == LetOpVerzenden) uitkomst_->MagVerzenden = false;
  if (modus_ == LetOpVerzenden) {
    // In mode 2 the "Verzenden" button stays visible but is switched off once an error is found,
    // which leaves only Annuleren and Terug, and both of these stop.
    ok_.Aan = !uitkomst_->FoutGevonden;
  } else {
    ok_.Zichtbaar = false;
    annuleren_.Zichtbaar = false;
    if (modus_ == LetOpAfdrukken) {
      terug_.Opschrift = LetOpVerderAfdrukken;
      terug_.Breedte = 200;
      // Right-aligns the 200-wide bbTerug with a 10-pixel margin: a list width of 526 gives Links
      // 316.
      terug_.Links = lijstBreedte - 210;
      afdrukken_.Opschrift = "Waarschuwingen afdrukken";
      afdrukken_.Breedte = 200;
      afdrukken_.Links = 10;
    }
  }
}

void TLetOpDialoogKern::ZetAfbreken(bool afbreken) {
  if (uitkomst_) uitkomst_->Afbreken = afbreken;
}

void TLetOpDialoogKern::OkGeklikt() { ZetAfbreken(false); }
void TLetOpDialoogKern::AnnulerenGeklikt() { ZetAfbreken(true); }
void TLetOpDialoogKern::TerugGeklikt() {
  // Goes on only in mode 1 with the "Verder met afdrukken aangifte" caption; in modes 0 and 2
  // Terug stops.
  ZetAfbreken(!(modus_ == LetOpAfdrukken && terug_.Opschrift == LetOpVerderAfdrukken));
}

void TLetOpDialoogKern::FoutGemeld() {
  if (uitkomst_) uitkomst_->FoutGevonden = true;
}

std::string TLetOpDialoogKern::LinkGeklikt(int index) const {
  // An index outside the list gives an empty path, which means there is no link to follow.
  if (index < 0 || index >= static_cast<int>(meldingen_.size())) return {};
  return meldingen_[static_cast<std::size_t>(index)].Link;
}

std::vector<std::string> TLetOpDialoogKern::AfdrukRegels(const std::vector<std::string>& lijstRegels,
                                                         const std::string& vandaag) {
  // With no list lines, the header lines are left out too, so nothing is printed.
  if (lijstRegels.empty()) return {};
  std::vector<std::string> r{"", "Datum afdruk: " + DatumMetScheiding(vandaag, '-')};
  r.insert(r.end(), lijstRegels.begin(), lijstRegels.end());
  return r;
}

// Example: a list needing 500 plus 100 for the rest, on a 540-high screen, gives 540.
int TLetOpDialoogKern::PassendeHoogte(int lijstNodig, int buitenLijst, int schermHoogte) {
  return std::min(lijstNodig + buitenLijst, schermHoogte);
}

}  // namespace vyn
