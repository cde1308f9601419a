#pragma once
// A return in memory for the checks: the blocks made fresh for each test, readers of the
// message list, and a clean return that draws no message but the total line.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/return/return_fields.h"
#include "app/checks/checks.h"
#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"

namespace vyn::test {

inline constexpr const char* Vandaag = "01062021";

// The return the running test fills and checks: the fixture's own, reachable from the
// case tables' plain functions.
inline TAangifte* HuidigeAangifte = nullptr;
inline TAangifte& Aangifte() {
  if (!HuidigeAangifte) throw std::logic_error("no return outside a checks test");
  return *HuidigeAangifte;
}

inline void Tekst(int k, const std::string& v) { Aangifte().AangifteTeksten.Tekst(k) = v; }
inline void Antw(int k, const char* v) { Aangifte().AangifteAntwoorden.Antwoord(k) = v; }
inline void Bedrag(int offset, int32_t v) { Aangifte().AangifteBedragen.Bedrag(offset) = v; }
inline void Bor(int offset, int32_t v) { Aangifte().BedrijfsopvolgingData.Bedrag(offset) = v; }
inline void Groep(int g, int j, const std::string& v) { Aangifte().VermogensGroepen.Regel(g, j) = v; }
inline void Groep(Groepen::TRegel r, const std::string& v) { Groep(r.Groep, r.Regel, v); }

inline std::set<int> RegelSet(const std::vector<TLetOpMelding>& m, int van = 1, int tot = 130) {
  std::set<int> r;
  for (const auto& x : m)
    if (x.Regel >= van && x.Regel <= tot) r.insert(x.Regel);
  return r;
}

inline std::vector<TLetOpMelding> VanRegel(const std::vector<TLetOpMelding>& m, int regel) {
  std::vector<TLetOpMelding> r;
  std::copy_if(m.begin(), m.end(), std::back_inserter(r), [regel](const auto& x) { return x.Regel == regel; });
  return r;
}

inline std::optional<TLetOpMelding> Regel(const std::vector<TLetOpMelding>& m, int regel) {
  auto r = VanRegel(m, regel);
  if (r.size() != 1) return std::nullopt;
  return r.front();
}

// A UTF-8 sequence whose bytes stand in the text as Windows-1252 characters ("\xC3\xA9" shows as
// "Ã©"): a literal that missed the conversion to the program's code page.
inline bool HeeftUtf8Reeks(const std::string& t) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    const auto a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(t[i + 1]);
    if (a >= 0xC2 && a <= 0xF4 && b >= 0x80 && b <= 0xBF) return true;
  }
  return false;
}

// Every message of a run is Windows-1252 text.
inline void ExpectWindows1252(const std::vector<TLetOpMelding>& m) {
  for (const auto& x : m) EXPECT_FALSE(HeeftUtf8Reeks(x.Tekst)) << "rule " << x.Regel << ": " << x.Tekst;
}

class ChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HuidigeAangifte = &aangifte_;
    Aangifte().Wis();
    Aangifte().Berekening.Parameters = JaarParametersVan(2021);
    Aangifte().Berekening.BorRentedragend = false;
  }
  void TearDown() override { HuidigeAangifte = nullptr; }

  // A complete return of a gift of money from father to son, assessment to the recipient.
  static void SchoneAangifte() {
    Tekst(Teksten::DatumSchenking, "01062021");
    Bedrag(Bedragen::Geld, 50000);
    Antw(Antwoorden::Vrijstellingscode, "a");
    Tekst(Teksten::OntvVoorletters, "J.");
    Tekst(Teksten::OntvAchternaam, "Jansen");
    Tekst(Teksten::SofiOntvanger, "111222333");
    Tekst(Teksten::GebDatOntvanger, "15081990");
    Tekst(Teksten::Verwantschap, "KIND");
    Tekst(Teksten::OntvStraat, "Dorpsstraat");
    Tekst(Teksten::OntvHuisnr, "1");
    Tekst(Teksten::OntvPostcode, "1234AB");
    Tekst(Teksten::OntvPlaats, "Ons Dorp");
    Tekst(Teksten::SchVoorletters, "P.");
    Tekst(Teksten::SchAchternaam, "Jansen");
    Tekst(Teksten::SofiSchenker, "123456782");
    Tekst(Teksten::GebDatSchenker, "10031960");
    Tekst(Teksten::SchStraat, "Dorpsstraat");
    Tekst(Teksten::SchHuisnr, "1");
    Tekst(Teksten::SchPostcode, "1234AB");
    Tekst(Teksten::SchPlaats, "Ons Dorp");
    Antw(Antwoorden::AanslagNaarOntvanger, "j");
    Tekst(Teksten::CorrTelefoon, "0201234567");
  }

 private:
  TAangifte aangifte_;
};

}  // namespace vyn::test
