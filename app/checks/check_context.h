#pragma once
// What the rules share: the run's mode, today and the list being built, and short readers of
// the return's blocks in the notation of the rules (T#k, A#k, B+n, F+n, O+n, Gg.sj).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/checks/checks.h"
#include "app/return/return_data.h"

namespace vyn::letop {

class TControle {
 public:
  TControle(int modus, std::string vandaag) : modus_(modus), vandaag_(std::move(vandaag)) {}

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

 private:
  int modus_;
  std::string vandaag_;
  bool foutGevonden_ = false;
  std::vector<TLetOpMelding> meldingen_;
};

inline std::string T(int k) { return AangifteTeksten.Tekst(k).Waarde(); }
inline bool Leeg(int k) { return AangifteTeksten.Tekst(k).IsLeeg(); }
inline bool Gevuld(int k) { return !Leeg(k); }
inline std::string A(int k) { return AangifteAntwoorden.Antwoord(k).Waarde(); }
inline int32_t B(int offset) { return AangifteBedragen.Bedrag(offset); }
inline long double F(int offset) { return AangifteFactoren.Factor(offset); }
inline int32_t O(int offset) { return BedrijfsopvolgingData.Bedrag(offset); }
inline std::string G(int groep, int regel) { return VermogensGroepen.Regel(groep, regel).Waarde(); }
inline int32_t GWaarde(int groep) { return VermogensGroepen.Waarde(groep); }

// Rules 1 to 57: tax year, amount, persons, contact, deed and exemptions.
void RegelsPersonen(TControle& c);
// Rules 58 to 130: assets, business succession, earlier gifts, correspondent and signing.
void RegelsVermogen(TControle& c);

}  // namespace vyn::letop
