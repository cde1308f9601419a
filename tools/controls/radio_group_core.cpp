/*
 * Keeps a radio group's state without widgets: items become buttons with one-letter codes, and
 * every change of selection goes through ZetItemIndex, which clamps the index, checks the button,
 * fires OnClick and reports the value through the binding. ZetKnoppenActief works out which
 * buttons are enabled from EnabledChars, the read-only flag and the group's enabled flag, and may
 * silently clear a selection it disables. ArrangeButtons computes button rectangles from an
 * ITekstMeter. The key helpers find the enabled buttons the arrow keys move to.
 */
#include "tools/controls/radio_group_core.h"

#include <algorithm>
#include <stdexcept>

#include "tools/binding/binding_list.h"

namespace vyn {

namespace {

// Lower-cases ASCII A-Z only; other bytes pass through unchanged, so codes match without case only
// for those letters.
char KleineLetterAZ(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string KleineLettersAZ(std::string_view s) {
  std::string uit(s);
  for (char& c : uit) c = KleineLetterAZ(c);
  return uit;
}

bool AlleenCijfers(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every byte at or below a space counts as blank, control characters included.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// --- Items ---

void TRadioGroepKern::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  ItemsGewijzigd();
}

void TRadioGroepKern::ItemsGewijzigd() {
  // The selected character is saved before the rebuild and looked up again afterwards. Items
  // {"Ja","Nee"} with "n" selected, changed to {"Nee","Ja"}, select index 0. The index is reset
  // directly so the reset fires no events.
  const std::string bewaard = SelectedCh();
  if (itemIndex_ != -1) {
    if (itemIndex_ < static_cast<Integer>(knoppen_.size())) knoppen_[static_cast<std::size_t>(itemIndex_)].Checked = false;
    itemIndex_ = -1;
  }
  VernieuwKnoppen();
  SetSelectedCh(bewaard);
}

void TRadioGroepKern::VernieuwKnoppen() {
  // All checks run before knoppen_ or codes_ change.
  if (items_.size() > static_cast<std::size_t>(MaxRadioKnoppen)) throw std::out_of_range("Range check error");
  for (const auto& item : items_) {
    if (item.empty() || item.back() == '&') throw std::out_of_range("Range check error");
  }
  knoppen_.resize(items_.size());
  codes_.assign(MaxRadioKnoppen, '\0');
  enabledChars_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::string& tekst = items_[i];
    knoppen_[i].Caption = tekst;
    const auto amp = tekst.find('&');
    // The code is the character after the first "&", or else the first character. "Ma&n" gives
    // 'n'. The earlier checks guarantee that both indexes exist.
    const char code = KleineLetterAZ(amp == std::string::npos ? tekst[0] : tekst[amp + 1]);
    codes_[i] = code;
    // Rebuilding enables every code again, so an earlier SetEnabledChars restriction is lost.
    enabledChars_.push_back(code);
  }
  if (itemIndex_ >= 0 && itemIndex_ < static_cast<Integer>(knoppen_.size())) {
    verversen_ = true;
    knoppen_[static_cast<std::size_t>(itemIndex_)].Checked = true;
    verversen_ = false;
  }
}

Integer TRadioGroepKern::IndexVanCode(char code) const {
  code = KleineLetterAZ(code);
  // Searching from the end means a duplicate code selects the later button: with "Ja" and "Jong",
  // 'J' gives 1.
  for (Integer i = static_cast<Integer>(knoppen_.size()) - 1; i >= 0; --i) {
    if (codes_[static_cast<std::size_t>(i)] == code) return i;
  }
  return -1;
}

bool TRadioGroepKern::SetSoortgroep(TSoortGroep soort) {
  // The older names are stored as their sg names, so Soortgroep never returns them. sgGeen keeps
  // the current items and returns false.
  switch (soort) {
    case TSoortGroep::JaNee: soort = TSoortGroep::sgJaNee; break;
    case TSoortGroep::NeeJa: soort = TSoortGroep::sgNeeJa; break;
    case TSoortGroep::ManVrouw: soort = TSoortGroep::sgManVrouw; break;
    case TSoortGroep::geen: soort = TSoortGroep::sgGeen; break;
    default: break;
  }
  soortGroep_ = soort;
  switch (soort) {
    case TSoortGroep::sgJaNee: SetItems({"Ja", "Nee"}); return true;
    case TSoortGroep::sgNeeJa: SetItems({"Nee", "Ja"}); return true;
    case TSoortGroep::sgManVrouw: SetItems({"Man", "Vrouw"}); return true;
    default: return false;
  }
}

void TRadioGroepKern::SetEnabledChars(std::string_view tekens) {
  // At most 255 characters are kept, lower-cased. A selected button whose code is dropped is
  // deselected silently.
  if (!groepEnabled_) return;
  enabledChars_ = KleineLettersAZ(tekens.substr(0, 255));
  ZetKnoppenActief();
}

// --- Selection ---

void TRadioGroepKern::SetItemIndex(Integer index) { ZetItemIndex(index); }

void TRadioGroepKern::ZetItemIndexStil(Integer index) {
  // The previous silence is restored, even on an exception, so nested silent calls keep the outer
  // setting.
  const bool oud = stil_;
  stil_ = true;
  try {
    ZetItemIndex(index);
  } catch (...) {
    stil_ = oud;
    throw;
  }
  stil_ = oud;
}

void TRadioGroepKern::ZetItemIndex(Integer index) {
  const Integer aantal = static_cast<Integer>(knoppen_.size());
  // Clamps in order: below -1 becomes -1, then -1 becomes 0 under MustBeSelected, then anything
  // past the end becomes the last index. With 3 buttons, 7 becomes 2. With no buttons, every index
  // ends at -1.
  if (index < -1) index = -1;
  if (index == -1 && mustBeSelected_) index = 0;
  if (index >= aantal) index = aantal - 1;
  // An unchanged index fires nothing.
  if (index == itemIndex_) return;
  // Choosing a disabled button is ignored and the old selection stays.
  if (index != -1 && !knoppen_[static_cast<std::size_t>(index)].Enabled) return;
  if (itemIndex_ >= 0 && itemIndex_ < aantal && knoppen_[static_cast<std::size_t>(itemIndex_)].Enabled) {
    knoppen_[static_cast<std::size_t>(itemIndex_)].Checked = false;
  }
  itemIndex_ = index;
  if (index == -1) {
    tabStop_ = true;
  } else {
    tabStop_ = false;
    knoppen_[static_cast<std::size_t>(index)].Checked = true;
    // OnClick fires only when a button is selected, not when the selection is cleared. verversen_
    // blocks it during a rebuild.
    if (OnClick && !verversen_) OnClick();
  }
  // Unlike OnClick, the value is also reported when the selection is cleared.
  if (!stil_) WaardeGewijzigd();
}

std::string TRadioGroepKern::SelectedCh() const {
  if (itemIndex_ == -1) return {};
  if (!returnedChars_.empty()) {
    // A ReturnedChars shorter than the items defines nothing beyond its end.
    if (static_cast<std::size_t>(itemIndex_) >= returnedChars_.size()) return {};
    return std::string(1, returnedChars_[static_cast<std::size_t>(itemIndex_)]);
  }
  return std::string(1, codes_[static_cast<std::size_t>(itemIndex_)]);
}

void TRadioGroepKern::SetSelectedCh(std::string_view tekst) {
  if (tekst.empty()) {
    ZetItemIndex(-1);
  } else if (!returnedChars_.empty()) {
    // The whole text is searched for as a substring and its position becomes the index. With
    // ReturnedChars "jn", the text "n" selects 1.
    const auto pos = returnedChars_.find(tekst);
    ZetItemIndex(pos == std::string::npos ? -1 : static_cast<Integer>(pos));
  } else {
    // Only the first character of the text is used.
    ZetItemIndex(IndexVanCode(tekst[0]));
  }
}

// --- Binding ---

void TRadioGroepKern::KoppelTekst(TTekstVar tekst) {
  // The variable is stored first, so the selection taken from it is written back to it, as
  // SelectedCh reports it.
  gekoppeld_ = tekst;
  SetSelectedCh(tekst.Waarde());
}

void TRadioGroepKern::WaardeGewijzigd() {
  // A group with an item number reports through the binding list only. The bound text and
  // OnDataModify are then skipped.
  if (itemNr_ != 0) {
    LeesWaardeTerug(itemNr_, control_);
    return;
  }
  if (gekoppeld_) gekoppeld_->Zet(SelectedCh());
  if (OnDataModify) OnDataModify();
}

void TRadioGroepKern::AlleKnoppenAan() {
  for (auto& k : knoppen_) k.Enabled = true;
}

void TRadioGroepKern::SetWaarde(const TWaardeRec& waarde) {
  // Enabling every button first stops read-only or EnabledChars from blocking the assignment.
  // ZetKnoppenActief restores the states afterwards, on an exception too, and clears the selection
  // silently if its code is not enabled.
  AlleKnoppenAan();
  try {
    // The kind is remembered so GetWaarde answers in the same kind. Other kinds change no
    // selection.
    laatsteSoort_ = waarde.Soort;
    if (waarde.Soort == TvalType::val1KarStr || waarde.Soort == TvalType::valJN) {
      SetSelectedCh(waarde.Tekst);
    } else if (waarde.Soort == TvalType::valInt) {
      // With offset 1, the value 1 selects index 0.
      ZetItemIndex(waarde.IntWaarde - zerobasedOffset_);
    }
  } catch (...) {
    ZetKnoppenActief();
    throw;
  }
  ZetKnoppenActief();
}

void TRadioGroepKern::GetWaarde(TWaardeRec& waarde) const {
  waarde.Wis();
  if (laatsteSoort_ == TvalType::valInt) {
    waarde.Soort = TvalType::valInt;
    // With nothing selected this gives offset - 1.
    waarde.IntWaarde = itemIndex_ + zerobasedOffset_;
    return;
  }
  // Only the yes/no presets report valJN. The text is lower-cased.
  waarde.Soort = (soortGroep_ == TSoortGroep::sgJaNee || soortGroep_ == TSoortGroep::sgNeeJa) ? TvalType::valJN
                                                                                             : TvalType::val1KarStr;
  waarde.ZetTekst(KleineLettersAZ(SelectedCh()));
}

// --- Enabled and read-only ---

void TRadioGroepKern::SetGroepEnabled(bool aan) {
  groepEnabled_ = aan;
  ZetKnoppenActief();
}

void TRadioGroepKern::ZetAlleenLezen(bool aan) {
  if (negeerAlleenLezen_ || aan == alleenLezen_) return;
  alleenLezen_ = aan;
  ZetKnoppenActief();
}

void TRadioGroepKern::SetNegeerAlleenLezen(bool aan) {
  // Read-only is switched off before the ignore flag is set, because ZetAlleenLezen does nothing
  // once that flag is on.
  if (aan) ZetAlleenLezen(false);
  negeerAlleenLezen_ = aan;
}

void TRadioGroepKern::ZetKnoppenActief() {
  for (std::size_t i = 0; i < knoppen_.size(); ++i) {
    // Read-only or a disabled group disables every button, whatever EnabledChars holds.
    if (alleenLezen_ || !groepEnabled_) {
      knoppen_[i].Enabled = false;
    } else if (enabledChars_.find(codes_[i]) != std::string::npos) {
      knoppen_[i].Enabled = true;
    } else {
      // The selection is cleared before the button is disabled, so ZetItemIndex can still uncheck
      // it. Under MustBeSelected, -1 becomes index 0 instead.
      if (static_cast<Integer>(i) == itemIndex_) ZetItemIndexStil(-1);
      knoppen_[i].Enabled = false;
    }
  }
}

// --- Layout ---

TArrangement TRadioGroepKern::EffectieveArrangement() const {
  const std::size_t n = knoppen_.size();
  // One button is always a row. Two buttons in two or three columns, or three in three columns,
  // also become a row.
  if (n == 1) return TArrangement::baHorizontal;
  if (n == 2 && (arrangement_ == TArrangement::baTwoCols || arrangement_ == TArrangement::baThreeCols)) {
    return TArrangement::baHorizontal;
  }
  if (n == 3 && arrangement_ == TArrangement::baThreeCols) return TArrangement::baHorizontal;
  return arrangement_;
}

Integer TRadioGroepKern::TabPositie(Integer i, Integer x) const {
  if (i < 0 || static_cast<std::size_t>(i) >= itemTabs_.size()) return x;
  const std::string_view regel = Trim(itemTabs_[static_cast<std::size_t>(i)]);
  // Only digit strings of at most 9 characters are used, which keeps stol in range. " 40 " gives
  // 40. Anything else keeps the running x.
  if (!AlleenCijfers(regel) || regel.size() > 9) return x;
  return static_cast<Integer>(std::stol(std::string(regel)));
}

TIndeling TRadioGroepKern::ArrangeButtons(const ITekstMeter& meter, int groepBreedte, int groepHoogte,
                                          bool resize) const {
  TIndeling uit;
  const int aantal = static_cast<int>(knoppen_.size());
  if (aantal == 0) return uit;
  const TArrangement soort = EffectieveArrangement();
  // The old sizing applies only to a horizontal arrangement.
  if (oldHorzSizingMethod_ && soort == TArrangement::baHorizontal) return ArrangeButtonsOud(meter, groepBreedte, groepHoogte);
  if (soort != TArrangement::baHorizontal && soort != TArrangement::baVertical && soort != TArrangement::baTwoCols &&
      soort != TArrangement::baThreeCols) {
    throw std::runtime_error(FoutieveArrangementTekst);
  }

  const int xw = meter.TekstBreedte("X");
  int x0 = gapHorz_, y0 = 1;
  int kolX[4] = {0, gapHorz_, gapHorz_, gapHorz_};
  int kolY[4] = {0, 1, 1, 1};
  int max = 0, hmax = 0;
  // Items 0..split fill the first column. Five items in two columns give split2 = 2: items 0-2,
  // then 3-4. Seven items in three columns give split3 = 2: items 0-2, 3-5 and 6.
  const int split2 = (aantal - 1) / 2;
  const int split3 = (aantal - 1) / 3;
  // Half the vertical gap moves every row down from the top.
  const int extra = gapVert_ > 0 ? gapVert_ / 2 : 0;
  for (int i = 0; i < aantal; ++i) {
    const std::string& caption = knoppen_[static_cast<std::size_t>(i)].Caption;
    const bool laatsteHorizontaal = soort == TArrangement::baHorizontal && i == aantal - 1;
    const int ruimte = meter.KnopRuimte();
    // With caption width 30, X width 8, room 12 and gapHorz 1, a button is 30+16+12+1 = 59 wide.
    // The last button in a row is 30+8+12 = 50.
    const int w = laatsteHorizontaal ? meter.TekstBreedte(caption) + xw + ruimte
                                     : meter.TekstBreedte(caption) + 2 * xw + ruimte + gapHorz_;
    const int h = meter.TekstHoogte("Mg");
    TKnopRechthoek r{0, 0, w, h};
    switch (soort) {
      case TArrangement::baHorizontal:
        if (itemTabbed_) x0 = TabPositie(i, x0);
        r.x = x0;
        // Buttons are centred vertically in the group, but never above y = 1.
        r.y = (groepHoogte - h) >= 2 ? (groepHoogte - h) / 2 : 1;
        x0 += w;
        hmax = std::max(hmax, h + 1);
        break;
      case TArrangement::baVertical:
        r.x = x0;
        r.y = y0 + extra;
        max = std::max(max, w);
        y0 += h + gapVert_;
        break;
      case TArrangement::baTwoCols:
      case TArrangement::baThreeCols: {
        int kol;
        if (soort == TArrangement::baTwoCols) {
          kol = i <= split2 ? 1 : 2;
        } else {
          kol = i <= split3 ? 1 : (i <= 2 * split3 + 1 ? 2 : 3);
        }
        r.x = kolX[kol];
        r.y = kolY[kol] + extra;
        max = std::max(max, w);
        kolY[kol] += h + gapVert_;
        const int split = soort == TArrangement::baTwoCols ? split2 : split3;
        // When a column ends, the next column starts at that column's widest button. x0 adds up
        // the column widths, and y0 keeps the first column's height for the group size.
        if (i == split) {
          kolX[2] = max;
          x0 += max;
          y0 = kolY[1];
          max = 0;
        } else if (soort == TArrangement::baThreeCols && i == 2 * split3 + 1) {
          kolX[3] = kolX[2] + max;
          x0 += max;
          max = 0;
        }
        break;
      }
    }
    uit.Knoppen.push_back(r);
  }
  if (resize) {
    if (soort == TArrangement::baHorizontal) {
      // A row is as wide as its buttons plus one, and one taller than its tallest button plus the
      // vertical gap.
      uit.GroepMaat = std::make_pair(x0 + 1, hmax + gapVert_ + 1);
    } else {
      uit.GroepMaat = std::make_pair(x0 + max + 1, y0 + gapVert_ + 1);
    }
  }
  return uit;
}

TIndeling TRadioGroepKern::ArrangeButtonsOud(const ITekstMeter& meter, int groepBreedte, int groepHoogte) const {
  TIndeling uit;
  const int aantal = static_cast<int>(knoppen_.size());
  if (aantal == 0) return uit;
  // The width less 10 is split evenly from x = 8. A width of 210 with two buttons places them at 8
  // and 108, each 100 wide.
  const int w = (groepBreedte - 10) / aantal;
  const int h = meter.RegelHoogte();
  const int y = (groepHoogte - h + 1) / 2;
  for (int i = 0; i < aantal; ++i) uit.Knoppen.push_back({8 + i * w, y, w, h});
  return uit;
}

// --- Keys ---

Integer TRadioGroepKern::LaatsteKeuze() const {
  // Stops at index 0 even when that button is disabled. An empty group gives -1.
  Integer i = static_cast<Integer>(knoppen_.size()) - 1;
  while (i > 0 && !knoppen_[static_cast<std::size_t>(i)].Enabled) --i;
  return i;
}

Integer TRadioGroepKern::EersteKeuze() const {
  const Integer laatste = static_cast<Integer>(knoppen_.size()) - 1;
  Integer i = 0;
  while (i < laatste && !knoppen_[static_cast<std::size_t>(i)].Enabled) ++i;
  // Stops at the last index even when that button is disabled. An empty group gives -1.
  return laatste < 0 ? -1 : i;
}

Integer TRadioGroepKern::VolgendeKnop(Integer van, bool vooruit) const {
  const Integer n = static_cast<Integer>(knoppen_.size());
  if (n == 0) return -1;
  Integer i = van;
  for (Integer stap = 0; stap < n; ++stap) {
    // From -1, moving forward reaches 0. The start button itself is checked last, after a full
    // wrap. With 4 buttons, moving forward from 3 reaches 0.
    i = vooruit ? (i + 1) % n : (i - 1 + n) % n;
    if (knoppen_[static_cast<std::size_t>(i)].Enabled) return i;
  }
  return -1;
}

}  // namespace vyn
