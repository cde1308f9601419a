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
    Tekst(4, "01062021");
    Bedrag(40, 50000);
    Antw(12, "a");
    Tekst(63, "J.");
    Tekst(65, "Jansen");
    Tekst(22, "111222333");
    Tekst(23, "15081990");
    Tekst(30, "KIND");
    Tekst(66, "Dorpsstraat");
    Tekst(67, "1");
    Tekst(69, "1234AB");
    Tekst(70, "Ons Dorp");
    Tekst(71, "P.");
    Tekst(73, "Jansen");
    Tekst(2, "123456782");
    Tekst(3, "10031960");
    Tekst(74, "Dorpsstraat");
    Tekst(75, "1");
    Tekst(77, "1234AB");
    Tekst(78, "Ons Dorp");
    Antw(1, "j");
    Tekst(59, "0201234567");
  }

 private:
  TAangifte aangifte_;
};

}  // namespace vyn::test
