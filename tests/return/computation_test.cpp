/*
 * Exercises the gift-tax return computation, end to end through BerekenAangifte and in parts
 * through BepaalVrijstelling, ScanEerdereSchenkingen and BerekenOnderdelen. The Berekening fixture
 * wipes a heap-allocated return and sets the gift date to 01062021 before each test. Helpers write
 * amounts by byte offset, yes/no answers and earlier-gift records, and Verwacht compares amounts
 * by offset. Many tests compute several times on one return without wiping, which also shows that
 * each pass rebuilds its results from the input. Tests outside the fixture compare returns
 * computed side by side or alternately with ones computed alone.
 */
#include "app/return/return_fields.h"
#include "app/return/computation.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/tax_parameters.h"
#include "tools/text/dates.h"
#include "tools/core/errors.h"

namespace vyn {
namespace {

using TBedragen = std::map<int, int32_t>;

// Expected content of one earlier-gift record; fields left out keep these defaults. An empty datum
// marks an entry that RemainingOwnHomeExemption does not write.
struct EerdereGift {
  const char* datum;
  int32_t waarde = 0;
  int32_t belasting = 0;
  const char* soort = "n";
  const char* voorRekening = "o";
  const char* aangifteDatum = "";
  int32_t vrijstelling = 0;
  int32_t onroerend = 0;
  int32_t overdracht = 0;
};

class Berekening : public ::testing::Test {
 protected:
  void SetUp() override {
    a.Wis();
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  }

  int32_t Bd(int offset) const { return a.AangifteBedragen.Bedrag(offset); }
  void ZetBd(int offset, int32_t waarde) { a.AangifteBedragen.Bedrag(offset) = waarde; }
  void Antwoord(int k, const char* letter) { a.AangifteAntwoorden.Antwoord(k) = letter; }
  // Every field is written, so reusing a record number replaces the whole record; the tests number
  // records from 1.
  void ZetEerdere(int r, const EerdereGift& g) {
    auto rec = a.EerdereSchenkingen.Record(r);
    rec.SchenkDatum() = g.datum;
    rec.Waarde() = g.waarde;
    rec.GehevenBelasting() = g.belasting;
    rec.SoortVrijstelling() = g.soort;
    rec.VoorRekeningVan() = g.voorRekening;
    rec.DatumAangifte() = g.aangifteDatum;
    rec.Vrijstelling() = g.vrijstelling;
    rec.WaardeOnroerend() = g.onroerend;
    rec.Overdrachtsbelasting() = g.overdracht;
  }

  std::unique_ptr<TAangifte> aangifte_ = std::make_unique<TAangifte>();
  TAangifte& a = *aangifte_;

  // Amounts not listed are not checked.
  void Verwacht(const TBedragen& bedragen) {
    for (auto [offset, waarde] : bedragen) EXPECT_EQ(Bd(offset), waarde) << "amount " << offset;
  }
};

// Worked examples, each checked by hand against the rules.
TEST_F(Berekening, WorkedExamples) {
  // No exemption code: general exemption, tariff group II.
  ZetBd(40, 100000);
  // 100000 less the exemption of 3244 leaves 96756; the expected tax of 29026 is 30% of that with
  // the fraction cut.
  BerekenAangifte(a);
  Verwacht({{0, 100000}, {8, 100000}, {20, 3244}, {24, 96756}, {28, 29026}, {32, 29026}, {100, 2}, {468, 29026}});

  // Answer 3 turns group II into group I.
  Antwoord(Antwoorden::RegelingExPartner, "j");
  BerekenAangifte(a);
  Verwacht({{100, 1}, {24, 96756}, {28, 9675}});
}

TEST_F(Berekening, GrandchildSurcharge) {
  Antwoord(Antwoorden::Vrijstellingscode, "e");
  ZetBd(40, 50000);
  // Slot 336 holds the 3740 by which the surcharge raises 4675 to 8415.
  BerekenAangifte(a);
  // 10% of 46756 is 4675.6, cut to 4675; 4675 x 1.8 = 8415.
  Verwacht({{24, 46756}, {28, 8415}, {200, 80}, {328, 4675}, {336, 3740}, {100, 1}});
}

TEST_F(Berekening, DonorBearsTheTax) {
  Antwoord(Antwoorden::Vrijstellingscode, "a");
  Antwoord(Antwoorden::VoorRekeningVan, "s");
  ZetBd(40, 100000);
  // 10377 is a fixed point: 100000 less 6604 is 93396, and 10% of 93396 + 10377 = 103773 is 10377
  // again with the fraction cut.
  BerekenAangifte(a);
  // 9339 -> 10273 -> 10366 -> 10376 -> 10377 -> 10377.
  Verwacht({{248, 10377}, {280, 10377}, {104, 10377}, {24, 103773}, {28, 10377}, {32, 10377}, {468, 10377}});
  EXPECT_EQ(Bd(Bedragen::Totaal), 100000);  // the gross-up is not part of the total
}

TEST_F(Berekening, TransferTaxCredit) {
  Antwoord(Antwoorden::Vrijstellingscode, "a");
  a.VermogensGroepen.Waarde(1) = 300000;
  ZetBd(228, 6000);
  ZetBd(264, 300000);
  // The tax of 45804 is 12875 plus 20% of 164645, the part of 293396 above 128751. Less the credit
  // of 5868 (5867.92 rounded to the nearest unit), 39936 remains.
  BerekenAangifte(a);
  // The exemption of 6604 falls wholly on the real estate: 6000 x 293396 / 300000 = 5867.92.
  Verwacht({{28, 45804}, {152, 293396}, {148, 23472}, {44, 5868}, {144, 5868}, {32, 39936}, {468, 39936},
            {132, 300000}, {136, 0}});

  // The cap of 8% of the base counts when it is the smaller.
  ZetBd(264, 50000);
  // Only slot 264 changes; all other input of the first pass stays in place.
  BerekenAangifte(a);
  EXPECT_EQ(Bd(Bedragen::OvbVerrekenGrens), 3912);  // 4000 x 0.97799 + 0.5
  EXPECT_EQ(Bd(Bedragen::OvbTeVerrekenen), 3912);
}

TEST_F(Berekening, EarlierGiftOfTheSameYear) {
  Antwoord(Antwoorden::Vrijstellingscode, "a");
  ZetBd(40, 30000);
  ZetEerdere(1, {.datum = "01022021", .waarde = 20000, .belasting = 1339, .aangifteDatum = "15032021"});
  // The earlier 20000 and this 30000 make 50000. 10% of 50000 - 6604 = 43396 is 4339, and less the
  // 1339 already levied, 3000 remains.
  BerekenAangifte(a);
  Verwacht({{4, 20000}, {8, 50000}, {12, 1339}, {64, 0}, {28, 4339}, {144, 1339}, {32, 3000}, {464, 1339},
            {468, 3000}, {240, 0}, {244, 20000}, {280, 0}});
}

TEST_F(Berekening, OwnHomeWithGrandchildSurcharge) {
  Antwoord(Antwoorden::Vrijstellingscode, "i");
  ZetBd(40, 150000);
  ZetBd(408, 150000);
  // Slot 408 asks for 150000, but the exemption stops at 105302.
  BerekenAangifte(a);
  // 150000 - 105302 = 44698: 4469 in group I, x 1.8 = 8044.
  Verwacht({{20, 105302}, {272, 105302}, {276, 105302}, {412, 150000}, {24, 44698}, {28, 8044}, {200, 80}});
}

TEST_F(Berekening, ExemptionCodes) {
  // Slot 408 feeds the own-home codes (60000) and slot 460 code r (12345); both stay set for every
  // code.
  ZetBd(40, 100000);
  ZetBd(408, 60000);
  ZetBd(460, 12345);
  const struct {
    const char* code;
    int32_t groep, vrijstelling, wettelijk, toeslag;
    const char* omschrijving;
  } gevallen[] = {
      {"", 2, 3244, 0, 0, " "},
      {"-", 2, 3244, 0, 0, " "},
      {"a", 1, 6604, 0, 0, "kindvrijstelling"},
      {"b", 1, 26881, 0, 0, "kind eenmalige vrijstelling"},
      {"c", 1, 55996, 55996, 0, "kind eenmalige vrijstelling dure studie"},
      {"d", 1, 6604, 6604, 0, " "},
      {"e", 1, 3244, 0, 80, "(achter)kleinkind"},
      {"f", 0, 100000, 0, 0, "ANBI / SBBI"},
      {"g", 0, 100000, 0, 0, " "},
      // no earlier own-home gift: the cap plus the one-time amount
      {"h", 1, 86881, 105302, 0, "eigen woning, tariefgroep I"},
      {"i", 1, 60000, 105302, 80, "eigen woning, tariefgroep IA (I + 80%)"},
      {"j", 2, 60000, 105302, 0, "eigen woning, tariefgroep II"},
      {"k", 0, 100000, 0, 0, "vrijstelling schuldenaar"},
      {"l", 0, 100000, 0, 0, "natuurlijke verbintenis / morele verplichting"},
      {"m", 0, 100000, 0, 0, "schenking door Koning"},
      {"n", 0, 100000, 0, 0, "door Staat, provincie of gemeente"},
      {"o", 0, 100000, 0, 0, "schenking met IB belast"},
      {"p", 1, 3244, 0, 0, "partner"},
      {"q", 0, 100000, 0, 0, "uitkering aan nabestaande van werknemer"},
      {"r", 2, 12345, 0, 0, "andere vrijstelling"},
      {"s", 2, 0, 0, 0, " "},
      {"A", 2, 0, 0, 0, " "},
  };
  // The loop never wipes the return: only the code and answer 3 change between passes, and each
  // pass must still derive everything from them.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string("code '") + g.code + "'");
    Antwoord(Antwoorden::Vrijstellingscode, g.code);
    for (const char* antwoord3 : {"n", "j"}) {
      Antwoord(Antwoorden::RegelingExPartner, antwoord3);
      BerekenAangifte(a);
      // Answer 3 "j" moves only group 2 to group 1; groups 0 and 1 stay as they are.
      const int32_t groep = g.groep == 2 && antwoord3[0] == 'j' ? 1 : g.groep;
      EXPECT_EQ(Bd(Bedragen::Tariefgroep), groep) << antwoord3;
      EXPECT_EQ(Bd(Bedragen::Vrijstelling), g.vrijstelling);
      EXPECT_EQ(Bd(Bedragen::WettelijkeVrijstelling), g.wettelijk);
      EXPECT_EQ(Bd(Bedragen::Toeslagpercentage), g.toeslag);
      EXPECT_EQ(Bd(Bedragen::BelastbaarBedrag), 100000 - g.vrijstelling);
      // Group 0 gives no tax of any kind.
      if (groep == 0) {
        EXPECT_EQ(Bd(Bedragen::Belasting), 0);
        EXPECT_EQ(Bd(Bedragen::BelastingZonderBOR), 0);
        EXPECT_EQ(Bd(Bedragen::TariefBelasting), 0);
      } else {
        EXPECT_GT(Bd(Bedragen::Belasting), 0);
        EXPECT_EQ(Bd(Bedragen::TariefBelasting), Bd(Bedragen::Belasting));
      }
      int32_t gr = -1, vr = -1, wt = -1, ts = -1;
      // Called after the full computation with -1 sentinels, BepaalVrijstelling must give the same
      // four values the return holds.
      BepaalVrijstelling(a, gr, vr, wt, ts);
      EXPECT_EQ(gr, groep);
      EXPECT_EQ(vr, g.vrijstelling);
      EXPECT_EQ(wt, g.wettelijk);
      EXPECT_EQ(ts, g.toeslag);
    }
    EXPECT_EQ(VrijstellingOmschrijving(g.code), g.omschrijving);
    // The code[0] check is needed because find of an empty string returns 0, not npos, so without
    // it the empty code would count; only h, i and j are own-home codes.
    EXPECT_EQ(IsEigenWoningCode(a), std::string("hij").find(g.code) != std::string::npos && g.code[0] != 0);
  }
}

TEST_F(Berekening, GiftDateIsMovedIntoTheTaxYear) {
  // Dates before 2021 go to 01012021 and later ones to 31122021, an impossible date goes to the
  // start, and an empty one stays empty. The parameters stay those of 2021 in every case.
  const std::pair<const char*, const char*> gevallen[] = {
      {"15062019", "01012021"}, {"03022022", "31122021"}, {"31022021", "01012021"},  // invalid: day 0
      {"01012021", "01012021"}, {"31122021", "31122021"}, {"", ""},
  };
  for (auto [invoer, uitkomst] : gevallen) {
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = invoer;
    BerekenAangifte(a);
    EXPECT_EQ(a.AangifteTeksten.Tekst(Teksten::DatumSchenking).Waarde(), uitkomst) << invoer;
    EXPECT_EQ(Bd(Bedragen::DagSchenking), DagNummer(uitkomst)) << invoer;
    EXPECT_EQ(a.Berekening.Parameters.Jaar, 2021);
  }
}

TEST_F(Berekening, ScanOfEarlierGifts) {
  a.Berekening.Parameters = JaarParametersVan(2021);
  ZetEerdere(1, {.datum = "01022021", .waarde = 20000, .belasting = 1339, .aangifteDatum = "15032021",
                 .onroerend = 5000, .overdracht = 100});
  ZetEerdere(2, {.datum = "01032021", .waarde = 10000, .soort = "e", .voorRekening = "s", .vrijstelling = 26881});
  ZetEerdere(3, {.datum = "01072021", .waarde = 5000});                // after the gift
  ZetEerdere(4, {.datum = "01052020", .waarde = 7000, .soort = "w"});  // earlier year
  ZetEerdere(5, {.datum = "01062019", .waarde = 9000, .soort = "W"});
  ZetEerdere(6, {.datum = "", .waarde = 999, .soort = "e"});           // no date: not a gift
  ZetEerdere(7, {.datum = "15082018", .waarde = 3000, .soort = "a"});
  ZetEerdere(8, {.datum = "01062021", .waarde = 1, .soort = "e"});     // same day: not before
  ZetEerdere(9, {.datum = "01062018", .waarde = 2000, .soort = "w"});  // a third own-home gift
  // Record 6 has no date, so 8 of the 9 records count as dated, record 3 after the gift and record
  // 8 on the gift day among them. The last one-time gift is 2, because 6 has no date and 8 is not
  // before the gift. Own-home gifts "w" and "W" are 4, 5 and 9, and 9 is the last.
  ScanEerdereSchenkingen(a);

  EXPECT_EQ(a.Berekening.AantalMetDatum, 8);
  EXPECT_EQ(a.Berekening.LaatsteEenmalig, 2);
  EXPECT_EQ(a.Berekening.LaatsteAanvullend, 7);
  EXPECT_EQ(a.Berekening.LaatsteWoning, 9);
  // Of the first two own-home gifts (4 of 2020 and 5 of 2019) the earlier year comes first.
  EXPECT_EQ(a.Berekening.WoningEerste, 5);
  EXPECT_EQ(a.Berekening.WoningTweede, 4);
  EXPECT_FALSE(GeenEerdereWoningSchenking(a));
  // Slot 4 sums the same-year gifts before the gift date, 20000 + 10000. Slot 240 holds record 2,
  // borne by the donor, and slot 244 record 1. Slots 84 and 88 come from record 1's real-estate
  // value and transfer tax.
  Verwacht({{4, 30000}, {12, 1339}, {64, 10000}, {84, 5000}, {88, 100}, {240, 10000}, {244, 20000}});
  EXPECT_EQ(a.AangifteTeksten.Tekst(Teksten::BeginBelastingjaar).Waarde(), "01012021");
  // The scan stores day numbers on the records, also on record 3 after the gift; an undated record
  // gets 0.
  EXPECT_EQ(a.EerdereSchenkingen.Record(1).DagNummer().Waarde(), DagNummer("01022021"));
  EXPECT_EQ(a.EerdereSchenkingen.Record(3).DagNummer().Waarde(), DagNummer("01072021"));
  EXPECT_EQ(a.EerdereSchenkingen.Record(6).DagNummer().Waarde(), 0);

  // Own-home gifts of equal years keep the order in which they were found.
  a.Wis();
  a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  ZetEerdere(3, {.datum = "01092020", .waarde = 1, .soort = "w"});
  ZetEerdere(6, {.datum = "01032020", .waarde = 1, .soort = "w"});
  // Record 3 of September 2020 stays first, though record 6 of March 2020 lies earlier in that
  // year.
  ScanEerdereSchenkingen(a);
  EXPECT_EQ(a.Berekening.WoningEerste, 3);
  EXPECT_EQ(a.Berekening.WoningTweede, 6);
  EXPECT_EQ(a.Berekening.LaatsteWoning, 6);
}

TEST_F(Berekening, WithoutGiftDateNoSameYearSumsLinger) {
  ZetBd(40, 10000);
  ZetEerdere(1, {.datum = "01022021", .waarde = 20000, .belasting = 1339, .onroerend = 500, .overdracht = 50});
  BerekenAangifte(a);
  Verwacht({{4, 20000}, {12, 1339}, {64, 20000}, {84, 500}, {88, 50}});

  a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "";
  // Clearing the date must zero the same-year sums and the count rather than keep those of the
  // previous pass; slot 8 then holds only this gift.
  BerekenAangifte(a);
  Verwacht({{4, 0}, {12, 0}, {64, 0}, {84, 0}, {88, 0}, {8, 10000}, {144, 0}, {240, 0}, {244, 0}});
  EXPECT_EQ(a.Berekening.AantalMetDatum, 0);
}

TEST_F(Berekening, OneTimeExemptionSplitByAgeWindow) {
  Antwoord(Antwoorden::Vrijstellingscode, "b");
  a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "10031981";
  ZetBd(40, 30000);
  ZetEerdere(1, {.datum = "01022021", .waarde = 10000, .soort = "e"});  // recipient 39

  // This gift after the 40th birthday: only the earlier value lies inside the window.
  BerekenAangifte(a);
  // Born 10 March 1981, the recipient is 40 on 1 June 2021 but 39 on 1 February. Only the 10000 of
  // the earlier gift is exempt, and 40000 - 10000 = 30000 is taxable.
  EXPECT_EQ(Bd(Bedragen::LeeftijdOntvanger), 40);
  Verwacht({{8, 40000}, {20, 10000}, {24, 30000}});

  // Both inside: the whole one-time exemption.
  a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01032021";
  // On 1 March 2021 the birthday of 10 March is still ahead, so the recipient is 39 and both gifts
  // lie in the window: 40000 - 26881 = 13119.
  BerekenAangifte(a);
  EXPECT_EQ(Bd(Bedragen::LeeftijdOntvanger), 39);
  Verwacht({{20, 26881}, {24, 13119}});

  // The earlier gift of another year is no part of the split.
  a.EerdereSchenkingen.Record(1).SchenkDatum() = "01022020";
  a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  // With the earlier gift in 2020, the total is just this gift's 30000.
  BerekenAangifte(a);
  Verwacht({{8, 30000}, {20, 26881}});

  // Asked again afterwards (as the printouts do), the code leaves the computed exemption
  // alone when there is nothing to split; here it also holds the nature-conservation relief.
  ZetBd(420, 10000);
  Antwoord(Antwoorden::NswArtikel7, "j");
  Antwoord(Antwoorden::NswOpengesteld, "j");
  // The 10000 of slot 420, with both answers "j", is added to the exemption: 26881 + 10000 =
  // 36881.
  BerekenAangifte(a);
  EXPECT_EQ(Bd(Bedragen::Vrijstelling), 36881);
  int32_t groep = 0, vrijstelling = 0, wettelijk = -1, toeslag = -1;
  BepaalVrijstelling(a, groep, vrijstelling, wettelijk, toeslag);
  EXPECT_EQ(vrijstelling, 26881);
  EXPECT_EQ(Bd(Bedragen::Vrijstelling), 36881);

  // With a split the exemption is the split one.
  a.EerdereSchenkingen.Record(1).SchenkDatum() = "01022021";
  BerekenAangifte(a);
  EXPECT_EQ(Bd(Bedragen::Vrijstelling), 10000 + 10000);
  // BepaalVrijstelling gives only the split 10000, without the relief.
  BepaalVrijstelling(a, groep, vrijstelling, wettelijk, toeslag);
  EXPECT_EQ(vrijstelling, 10000);
}

TEST_F(Berekening, RemainingOwnHomeExemption) {
  const struct {
    const char* naam;
    const char* code;
    std::array<EerdereGift, 2> eerder;
    int32_t plafond;
    int32_t rest, aanvullend, vrijstelling;
  } gevallen[] = {
      {"own home of 2020", "h", {{{"01052020", 50000, 0, "w", "o", "", 50000}, {""}}}, 200000, 53643, 6604, 53643},
      {"own home of 2020, code j", "j", {{{"01052020", 50000, 0, "w", "o", "", 50000}, {""}}}, 200000, 53643, 3244,
       53643},
      {"own home before 2019", "h", {{{"01052018", 100800, 0, "w", "o", "", 100800}, {""}}}, 200000, 0, 6604, 0},
      // The earlier own-home gift of this year is in the total: the full amount, without the cap.
      {"own home of 2021", "h", {{{"01022021", 40000, 0, "w", "o", "", 40000}, {""}}}, 0, 105302, 0, 105302},
      {"own home of 2019 and 2020", "i",
       {{{"01032020", 20000, 0, "w", "o", "", 20000}, {"01032019", 30000, 0, "w", "o", "", 30000}}}, 200000,
       52010, 6604, 52010},
      {"one-time gift before 2010", "h", {{{"01052009", 20000, 0, "e", "o", "", 20000}, {""}}}, 200000, 29115, 0,
       29115},
      {"one-time and supplementary gifts", "c",
       {{{"01052019", 20000, 0, "e", "o", "", 26040}, {"01052017", 8000, 0, "a", "o", "", 5000}}}, 40000, 30996,
       0, 40000},
      {"history without exemptions", "h", {{{"01052020", 5000, 0, "n"}, {""}}}, 0, 105302, 0, 26881},
  };
  // Each case wipes the return and writes its cap into slot 408; the entry {""} stands for a
  // second record that is not written.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    a.Wis();
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
    Antwoord(Antwoorden::Vrijstellingscode, g.code);
    ZetBd(40, 100000);
    ZetBd(408, g.plafond);
    // Entries go to records 1 and 2 only when they have a date.
    for (int r = 0; r < 2; ++r)
      if (g.eerder[r].datum[0] != 0) ZetEerdere(r + 1, g.eerder[r]);
    BerekenAangifte(a);
    Verwacht({{276, g.rest}, {356, g.aanvullend}, {20, g.vrijstelling}});
    EXPECT_EQ(Bd(Bedragen::GrondslagNaVrijstellingen), Bd(Bedragen::Totaal) - g.vrijstelling - g.aanvullend);
  }
}

TEST_F(Berekening, ForeignTaxCredit) {
  ZetBd(40, 100000);  // tax 29026
  const struct {
    int32_t buitenland, totaal, betaald;
    int32_t verrekening, buitenlandNa;
  } gevallen[] = {
      {50000, 100000, 3000, 3000, 50000},     // the tax paid abroad is the smaller
      {50000, 100000, 20000, 14513, 50000},   // half of the tax
      {150000, 100000, 50000, 29026, 100000},  // the part abroad is lowered to the whole
      {50000, 0, 3000, 0, 50000},             // no whole: no credit
  };
  // The cases share one return and each rewrites the three foreign slots. 50000 of 100000 abroad
  // credits half of 29026, which is 14513. In the third case the 150000 abroad is lowered to
  // 100000, and the credit is the whole tax, since the 50000 paid exceeds it.
  for (const auto& g : gevallen) {
    ZetBd(168, g.buitenland);
    ZetBd(176, g.totaal);
    ZetBd(184, g.betaald);
    BerekenAangifte(a);
    EXPECT_EQ(Bd(Bedragen::BuitenlandAftrek), g.verrekening) << g.buitenland;
    EXPECT_EQ(Bd(Bedragen::BuitenlandBelasteWaarde), g.buitenlandNa);
    EXPECT_EQ(Bd(Bedragen::VerrekeningTotaal), g.verrekening);
    EXPECT_EQ(Bd(Bedragen::NaAlleVerrekeningen), 29026 - g.verrekening);
    // NaVerrekening stays 29026, so the foreign credit shows only after all credits.
    EXPECT_EQ(Bd(Bedragen::NaVerrekening), 29026);
  }
}

TEST_F(Berekening, NatureConservationRelief) {
  ZetBd(420, 100000);
  ZetBd(424, 50000);
  ZetBd(428, 40000);
  ZetBd(432, 20000);
  ZetBd(444, 150000);
  const struct {
    const char *art7, *open;
    int32_t a448, a452, a20, a24, a28;
  } gevallen[] = {
      {"j", "j", 0, 0, 153244, 0, 0},
      {"j", "n", 150000, 30000, 123244, 26756, 8026},
      {"n", "j", 150000, 150000, 3244, 146756, 45827},
  };
  // Slot 436 is 420 + 424 and slot 440 is 428 + 432. With j,j all 150000 is exempt on top of 3244.
  // With j,n the relief is 120000, and 26756 taxable gives 8026. With n,j it is nil, and 146756
  // taxable gives 38625 plus 7202 on the 18005 above 128751, 45827 in all.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.art7) + g.open);
    Antwoord(Antwoorden::NswArtikel7, g.art7);
    Antwoord(Antwoorden::NswOpengesteld, g.open);
    BerekenAangifte(a);
    Verwacht({{436, 150000}, {440, 60000}, {448, g.a448}, {452, g.a452}, {0, 150000}, {20, g.a20}, {24, g.a24},
              {28, g.a28}});
  }
}

TEST_F(Berekening, PartsOfTheGift) {
  ZetBd(40, 1);
  a.VermogensGroepen.Waarde(1) = 10;
  a.VermogensGroepen.Waarde(2) = 100;
  a.VermogensGroepen.Waarde(3) = 1000;
  a.VermogensGroepen.Waarde(5) = 10000;
  a.VermogensGroepen.Waarde(4) = 7777777;  // separated private assets: printed only
  ZetBd(292, 20);
  ZetBd(296, 200);
  ZetBd(388, 2000);
  ZetBd(392, 20000);
  ZetBd(312, 300000);
  ZetBd(444, 3000000);
  a.AangifteTeksten.Tekst(Teksten::GebDatSchenker) = "10031960";
  a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "10031990";
  a.AangifteTeksten.Tekst(Teksten::GebDatPartnerOntvanger) = "01061990";
  // The total of 3333331 is slot 40 plus groups 1, 2, 3 and 5 plus slots 292, 296, 388, 392, 312
  // and 444; group 4 is left out. Slot 304 is 312 + 392 + 388 + group 3 + 296 + 292 = 323220, and
  // slot 300 is groups 2 and 5.
  BerekenAangifte(a);
  Verwacht({{300, 10100}, {304, 323220}, {0, 3333331}, {324, 61}, {120, 31}, {124, 30}, {112, -1}});
}

TEST_F(Berekening, BusinessGiftWithForgiveness) {
  Antwoord(Antwoorden::Vrijstellingscode, "a");
  a.BedrijfsopvolgingData.Bedrag(BorData::WaardeVerkregenDeel) = 500000;
  a.BedrijfsopvolgingData.Bedrag(BorData::HeleGoingConcern) = 500000;
  Antwoord(Antwoorden::Kwijtschelding, "j");
  Antwoord(Antwoorden::Bezitseis, "j");
  // The 364645 is 500000 less 6604 and the 128751 of the first bracket. 20% of it is 72929, and
  // with 12875 that makes the 85804 forgiven.
  BerekenAangifte(a);
  // The whole business lies below the threshold and is exempt; the tax forgiven is what the
  // gift would cost without the exemption: 12875 + 20% of 364645.
  Verwacht({{0, 500000}, {208, 0}, {24, 0}, {28, 0}, {52, 85804}, {108, 0}, {216, 85804}, {224, 0}});
}

TEST_F(Berekening, GrossUpOfEarlierGiftBorneByDonor) {
  Antwoord(Antwoorden::Vrijstellingscode, "a");
  ZetBd(40, 30000);
  ZetEerdere(1, {.datum = "01022021", .waarde = 20000, .belasting = 1339, .voorRekening = "s",
                 .aangifteDatum = "15032021"});
  // The donor's share is 4821 x 20000 / 50000 = 1928.4, cut to 1928. The taxable amount becomes
  // 50000 - 6604 + 1928 = 45324, and the tax of 4532 less the earlier 1339 leaves 3193.
  BerekenAangifte(a);
  // Settles at 4821 for the whole year; the donor bore the tax of 20000 of the 50000.
  Verwacht({{240, 20000}, {248, 4821}, {280, 1928}, {104, 1928}, {24, 45324}, {28, 4532}, {32, 3193},
            {468, 3193}});
}

TEST_F(Berekening, CreditsFollowTheFinalGrossUp) {
  Antwoord(Antwoorden::Vrijstellingscode, "a");
  Antwoord(Antwoorden::VoorRekeningVan, "s");
  a.VermogensGroepen.Waarde(1) = 300000;
  ZetBd(228, 6000);
  ZetBd(264, 300000);
  ZetEerdere(1, {.datum = "01022021", .waarde = 100000, .aangifteDatum = "15032021"});
  // Three quarters of 74858 is 56143.5, cut to 56143. The taxable amount is 400000 - 6604 + 56143
  // = 449539, and the tax of 77032 less the credit of 5913 leaves 71119.
  BerekenAangifte(a);
  // The donor bears the tax of 300000 of the 400000: three quarters of 74858.
  Verwacht({{248, 74858}, {280, 56143}, {24, 449539}, {28, 77032}, {152, 295657}, {44, 5913}, {144, 5913},
            {32, 71119}, {464, 5913}, {468, 71119}, {104, 56143}});

  // Nothing is left to change: another pass with the same gross-up gives the same return.
  std::array<uint8_t, TAangifteBedragen::Grootte> voor;
  // A byte copy of the whole amounts block; BerekenOnderdelen alone must then change none of its
  // bytes.
  std::memcpy(voor.data(), a.AangifteBedragen.Data(), voor.size());
  BerekenOnderdelen(a);
  EXPECT_EQ(std::memcmp(voor.data(), a.AangifteBedragen.Data(), voor.size()), 0);
}

TEST_F(Berekening, RepeatedComputationGivesTheSameReturn) {
  Antwoord(Antwoorden::Vrijstellingscode, "h");
  Antwoord(Antwoorden::VoorRekeningVan, "s");
  ZetBd(40, 250000);
  a.VermogensGroepen.Waarde(1) = 200000;
  ZetBd(228, 4000);
  ZetBd(264, 200000);
  ZetBd(408, 50000);
  ZetBd(168, 10000);
  ZetBd(176, 450000);
  ZetBd(184, 800);
  ZetEerdere(1, {.datum = "01032021", .waarde = 40000, .belasting = 2000, .voorRekening = "s",
                 .aangifteDatum = "01042021", .onroerend = 10000, .overdracht = 300});
  BerekenAangifte(a);
  std::array<uint8_t, TAangifteBedragen::Grootte> eerste;
  std::memcpy(eerste.data(), a.AangifteBedragen.Data(), eerste.size());
  // A second full pass on the computed return must reproduce every byte, so no step may build on
  // its own earlier output.
  BerekenAangifte(a);
  EXPECT_EQ(std::memcmp(eerste.data(), a.AangifteBedragen.Data(), eerste.size()), 0);
  EXPECT_EQ(Bd(Bedragen::NaVerrekening), Bd(Bedragen::Belasting) - Bd(Bedragen::Verrekening));
  EXPECT_EQ(Bd(Bedragen::NaAlleVerrekeningen), Bd(Bedragen::Belasting) - Bd(Bedragen::VerrekeningTotaal));
}

// Returns computed side by side each get their own tax: the computation keeps nothing
// of one return that the next one would see.
TEST(BerekeningLosseAangiften, EachReturnGetsItsOwnTax) {
  // Each case has a function that fills the return after the common input. metDatum and
  // laatsteEenmalig default to 0 for cases without earlier gifts.
  struct Geval {
    const char* naam;
    void (*vul)(TAangifte&);
    TBedragen verwacht;
    // What the scan of the earlier gifts found.
    int32_t metDatum = 0;
    int32_t laatsteEenmalig = 0;
  };
  const Geval gevallen[] = {
      {"money to a child", [](TAangifte&) {}, {{8, 100000}, {20, 3244}, {28, 29026}}},
      {"group I", [](TAangifte& a) { a.AangifteAntwoorden.Antwoord(Antwoorden::RegelingExPartner) = "j"; }, {{100, 1}, {28, 9675}}},
      {"one-time exemption split by age",
       [](TAangifte& a) {
         a.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "b";
         a.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "10031981";
         // Overrides the common 100000 that vul writes first.
         a.AangifteBedragen.Bedrag(Bedragen::Geld) = 30000;
         auto rec = a.EerdereSchenkingen.Record(1);
         rec.SchenkDatum() = "01022021";
         rec.Waarde() = 10000;
         rec.SoortVrijstelling() = "e";
       },
       {{8, 40000}, {20, 10000}, {24, 30000}, {120, 40}},
       1,
       1},
  };
  constexpr int n = std::size(gevallen);
  // Wipes the return, sets the common date and 100000, then applies the case; used both for the
  // side-by-side returns and for the one computed alone.
  auto vul = [&](TAangifte& a, int i) {
    a.Wis();
    a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
    a.AangifteBedragen.Bedrag(Bedragen::Geld) = 100000;
    gevallen[i].vul(a);
  };
  std::array<std::unique_ptr<TAangifte>, n> naast;
  for (int i = 0; i < n; ++i) {
    naast[i] = std::make_unique<TAangifte>();
    vul(*naast[i], i);
  }
  // Forward, then backward, so each return follows a different one each time.
  for (int i = 0; i < n; ++i) BerekenAangifte(*naast[i]);
  for (int i = n - 1; i >= 0; --i) BerekenAangifte(*naast[i]);
  for (int i = 0; i < n; ++i) {
    const TAangifte& a = *naast[i];
    for (auto [offset, waarde] : gevallen[i].verwacht)
      EXPECT_EQ(a.AangifteBedragen.Bedrag(offset), waarde) << gevallen[i].naam << ", amount " << offset;
    EXPECT_EQ(a.Berekening.AantalMetDatum, gevallen[i].metDatum) << gevallen[i].naam;
    EXPECT_EQ(a.Berekening.LaatsteEenmalig, gevallen[i].laatsteEenmalig) << gevallen[i].naam;
    // The same as the return computed on its own.
    auto alleen = std::make_unique<TAangifte>();
    vul(*alleen, i);
    BerekenAangifte(*alleen);
    EXPECT_EQ(std::memcmp(a.AangifteBedragen.Data(), alleen->AangifteBedragen.Data(), TAangifteBedragen::Grootte), 0)
        << gevallen[i].naam;
    EXPECT_EQ(a.Berekening.LaatsteEenmalig, alleen->Berekening.LaatsteEenmalig) << gevallen[i].naam;
    EXPECT_EQ(a.Berekening.AantalMetDatum, alleen->Berekening.AantalMetDatum) << gevallen[i].naam;
  }
}

TEST_F(Berekening, LargeAmountsUse64BitProducts) {
  // 40% of two billion and 28 x 168 do not fit in 32 bits; the results do.
  ZetBd(40, 2000000000);
  ZetBd(168, 2000000000);
  ZetBd(176, 2000000000);
  ZetBd(184, 2000000000);
  BerekenAangifte(a);
  EXPECT_EQ(Bd(Bedragen::Belasting), 38625 + 799947202);
  EXPECT_EQ(Bd(Bedragen::BuitenlandAftrek), Bd(Bedragen::Belasting));

  Antwoord(Antwoorden::Vrijstellingscode, "e");  // the surcharge: total x 180
  ZetBd(40, 1000000000);
  BerekenAangifte(a);
  EXPECT_EQ(Bd(Bedragen::Belasting), (12875 + 199973601) * 180LL / 100);
}

TEST_F(Berekening, AmountsBeyond32BitsAreAnOverflow) {
  // INT32_MAX plus the 1 of group 1 exceeds the range of the total.
  ZetBd(40, INT32_MAX);
  a.VermogensGroepen.Waarde(1) = 1;
  EXPECT_THROW(BerekenAangifte(a), EIntOverflow);

  // The gross-up would carry the total beyond the range.
  a.Wis();
  // The return is wiped, so the date must be set again before the second case.
  a.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  Antwoord(Antwoorden::VoorRekeningVan, "s");
  ZetBd(40, 2000000000);
  EXPECT_THROW(BerekenAangifte(a), EIntOverflow);
}

}  // namespace
}  // namespace vyn
