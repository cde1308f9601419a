#include "tools/files/document.h"

namespace vyn {

void TDocument::ZetMarkeringen(bool gegevens, bool invoer) {
  const bool was = Gewijzigd();
  gegevensGewijzigd_ = gegevens;
  invoerBezig_ = invoer;
  if (Gewijzigd() != was && OnGewijzigd) OnGewijzigd();
}

void TDocument::Wijziging() {
  gewijzigdSindsCyclus_ = true;
  afgeslagen_ = TAfgeslagen::Niet;
  ZetMarkeringen(true, invoerBezig_);
}

void TDocument::InvoerBegonnen() { ZetMarkeringen(gegevensGewijzigd_, true); }

void TDocument::InvoerAfgerond() { ZetMarkeringen(gegevensGewijzigd_, false); }

void TDocument::Vergeet() {
  huidigBestand_.clear();
  gewijzigdSindsCyclus_ = true;
  Versie.Vergeet();
  afgeslagen_ = TAfgeslagen::Niet;
  autoOverslagen_ = {};
  ZetMarkeringen(false, false);
}

std::optional<TBestandsStempel> TDocument::EldersGewijzigd(const platform::TPlek& plek) const {
  if (huidigBestand_.empty()) return std::nullopt;
  return Versie.EldersGewijzigd(plek);
}

void TDocument::Opslaan(const std::function<void(TBekendeVersie&)>& schrijf) {
  gewijzigdSindsCyclus_ = true;
  schrijf(Versie);
  afgeslagen_ = TAfgeslagen::Niet;
  autoOverslagen_ = {};
  ZetMarkeringen(false, invoerBezig_);
}

TDocument::TAutoOpslaan TDocument::AutomatischOpslaan(const platform::TPlek& plek) {
  // A document without a name is never saved unasked.
  if (!AutomatischOpTeSlaan()) return TAutoOpslaan::Niets;
  const std::optional<TBestandsStempel> nu = EldersGewijzigd(plek);
  if (!nu) return TAutoOpslaan::Opslaan;
  if (*nu == autoOverslagen_) return TAutoOpslaan::Overslaan;
  autoOverslagen_ = *nu;
  return TAutoOpslaan::OverslaanMelden;
}

bool TDocument::VraagOpslaan(bool verlaten, bool automatisch, const std::function<TAntwoord()>& vraag,
                             const std::function<bool()>& opslaan) {
  if (!gegevensGewijzigd_) return true;
  // Declined while it stayed open: asked again when it is left or changed anew.
  if (!verlaten && afgeslagen_ == TAfgeslagen::BlijftOpen) return true;
  // An unnamed document is asked even with autosave on: it has nowhere to go yet.
  if (automatisch && !huidigBestand_.empty()) {
    opslaan();
    return !gegevensGewijzigd_;
  }
  switch (vraag()) {
    case TAntwoord::Ja:
      if (opslaan()) return !gegevensGewijzigd_;
      ZetMarkeringen(true, invoerBezig_);
      return false;
    case TAntwoord::Nee:
      // Only a document that is left is no longer changed; one that stays
      // open keeps its changes and is asked about again when it is left.
      if (verlaten) {
        ZetMarkeringen(false, invoerBezig_);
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
  afgeslagen_ = TAfgeslagen::Niet;
  ZetMarkeringen(true, invoerBezig_);
}

}  // namespace vyn
