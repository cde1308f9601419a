/*
 * Records the tree nodes the user selects as (node, page path) entries with a current position.
 * The position drives the enabled state of "Terug" and "Verder". Stap sets navigeert_ while it
 * calls the navigation callback, so the selection it causes is not recorded again. Two free
 * functions also map a screen page to its help topic and build the captions of the recent-files
 * menu.
 */
#include "app/screens/page_history.h"

#include <algorithm>

namespace vyn {

void TPaginaHistorie::OnthoudPagina(const void* knoop, const std::string& pad) {
  if (!navigeert_) {
    // The list is trimmed once it passes 500 entries. At 501 entries, entries 1 to 50 go and 451
    // remain, and the position moves to the last entry.
    if (lijst_.size() > MaxIngangen) {
      // The first visit stays; the oldest 50 after it go.
      lijst_.erase(lijst_.begin() + 1, lijst_.begin() + 1 + TeSchrappen);
      positie_ = static_cast<int>(lijst_.size()) - 1;
    }
    // A selection made after stepping back drops the forward entries. With 5 entries at position
    // 2, entries 3 and 4 go.
    if (positie_ + 1 < static_cast<int>(lijst_.size())) lijst_.erase(lijst_.begin() + positie_ + 1, lijst_.end());
    // An empty path is never stored. Selecting the node already at the end adds no duplicate.
    if (!pad.empty() && (lijst_.empty() || lijst_.back().Knoop != knoop)) {
      lijst_.push_back({knoop, pad});
      positie_ = static_cast<int>(lijst_.size()) - 1;
    }
  }
  // The buttons are updated even while the history itself navigates.
  ZetKnoppen();
}

void TPaginaHistorie::ZetKnoppen() {
  const int aantal = static_cast<int>(lijst_.size());
  terugAan_ = positie_ > 0 && aantal > 0;
  verderAan_ = positie_ < aantal - 1 && aantal > 1;
}

void TPaginaHistorie::Stap(int richting, const std::function<void(const std::string&)>& ga) {
  if (lijst_.empty()) return;
  // The destructor clears the flag even when `ga` throws, so later selections are recorded again.
  struct Vlag {
    bool& v;
    explicit Vlag(bool& b) : v(b) { v = true; }
    ~Vlag() { v = false; }
  } vlag(navigeert_);
  // At either end the position stays put, and `ga` still goes to that same page.
  positie_ = std::clamp(positie_ + richting, 0, static_cast<int>(lijst_.size()) - 1);
  ZetKnoppen();
  ga(lijst_[static_cast<std::size_t>(positie_)].Pad);
}

void TPaginaHistorie::Terug(const std::function<void(const std::string&)>& ga) { Stap(-1, ga); }

void TPaginaHistorie::Verder(const std::function<void(const std::string&)>& ga) { Stap(1, ga); }

std::string HelpOnderwerpVoorPagina(const std::string& form, int pagina) {
  if (form == "Personalia") {
    static const char* const onderwerpen[] = {"Ontvanger", "Schenker", "APV", "Notaris", "Contactpersoon",
                                              "Ondertekening"};
    // A page outside 0 to 5 falls back to the screen's own topic.
    return pagina >= 0 && pagina < 6 ? onderwerpen[pagina] : "Personalia";
  }
  if (form == "Schenking") {
    // Pages 1 to 3 share one topic.
    static const char* const onderwerpen[] = {"Overzicht", "Ondernemingsvermogen", "Ondernemingsvermogen",
                                              "Ondernemingsvermogen", "Onroerendezaken", "NSW", "Effecten",
                                              "Periodiekeuitkeringen", "AndereZaken", "Vrijstelling_en_tariefgroep",
                                              "Belasting"};
    return pagina >= 0 && pagina < 11 ? onderwerpen[pagina] : "Schenking";
  }
  if (form == "Historie") return "Schenkingsaangifte__Historie";
  return "Contents";
}

TRecentMenu MaakRecentMenu(const std::vector<std::string>& recent, int aantal) {
  TRecentMenu m;
  // The loop starts at 1, so recent[0] never gets an item. With 4 entries and aantal 9, the items
  // are "&1. " to "&3. " for recent[1] to recent[3].
  m.ScheidingZichtbaar = recent.size() > 1;
  for (int n = 1; n <= aantal && n < static_cast<int>(recent.size()); ++n)
    m.Items.push_back("&" + std::to_string(n) + ". " + recent[static_cast<std::size_t>(n)]);
  return m;
}

}  // namespace vyn
