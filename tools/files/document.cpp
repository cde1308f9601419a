#include "tools/files/document.h"

namespace vyn {

void TDocument::Wijziging() {
  GegevensGewijzigd = true;
  GewijzigdSindsCyclus = true;
  afgeslagen_ = TAfgeslagen::Niet;
}

void TDocument::Vergeet() {
  HuidigBestand.clear();
  GegevensGewijzigd = false;
  GewijzigdSindsCyclus = true;
  Versie.Vergeet();
  afgeslagen_ = TAfgeslagen::Niet;
  autoOverslagen_ = {};
}

std::optional<TBestandsStempel> TDocument::EldersGewijzigd(const std::string& opSchijf) const {
  if (HuidigBestand.empty()) return std::nullopt;
  return Versie.EldersGewijzigd(opSchijf);
}

void TDocument::Opslaan(const std::function<void(TBekendeVersie&)>& schrijf) {
  GewijzigdSindsCyclus = true;
  schrijf(Versie);
  GegevensGewijzigd = false;
  afgeslagen_ = TAfgeslagen::Niet;
  autoOverslagen_ = {};
}

TDocument::TAutoOpslaan TDocument::AutomatischOpslaan(const std::string& opSchijf) {
  // A document without a name is never saved unasked.
  if (!GegevensGewijzigd || HuidigBestand.empty()) return TAutoOpslaan::Niets;
  const std::optional<TBestandsStempel> nu = EldersGewijzigd(opSchijf);
  if (!nu) return TAutoOpslaan::Opslaan;
  if (*nu == autoOverslagen_) return TAutoOpslaan::Overslaan;
  autoOverslagen_ = *nu;
  return TAutoOpslaan::OverslaanMelden;
}

bool TDocument::VraagOpslaan(bool verlaten, bool automatisch, const std::function<TAntwoord()>& vraag,
                             const std::function<bool()>& opslaan) {
  if (!GegevensGewijzigd) return true;
  // Declined while it stayed open: asked again when it is left or changed anew.
  if (!verlaten && afgeslagen_ == TAfgeslagen::BlijftOpen) return true;
  // An unnamed document is asked even with autosave on: it has nowhere to go yet.
  if (automatisch && !HuidigBestand.empty()) {
    opslaan();
    return !GegevensGewijzigd;
  }
  switch (vraag()) {
    case TAntwoord::Ja:
      if (opslaan()) return !GegevensGewijzigd;
      GegevensGewijzigd = true;
      return false;
    case TAntwoord::Nee:
      // Only a document that is left is no longer changed; one that stays
      // open keeps its changes and is asked about again when it is left.
      if (verlaten) {
        GegevensGewijzigd = false;
        afgeslagen_ = TAfgeslagen::Verlaten;
      } else {
        afgeslagen_ = TAfgeslagen::BlijftOpen;
      }
      return true;
    case TAntwoord::Annuleren:
      break;
  }
  return false;
}

void TDocument::NietVerlaten() {
  if (afgeslagen_ != TAfgeslagen::Verlaten) return;
  GegevensGewijzigd = true;
  afgeslagen_ = TAfgeslagen::Niet;
}

}  // namespace vyn
