#include "app/return/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tools/core/errors.h"

using namespace vyn;

namespace {

class ReturnData : public ::testing::Test {
 protected:
  void SetUp() override {
    MaakAangifteBlokken();
    WisAangifte();
  }
};

template <typename Blok>
bool AllesNul(const Blok& b) {
  return std::all_of(b.Bytes().begin(), b.Bytes().end(), [](uint8_t c) { return c == 0; });
}

}  // namespace

TEST(ReturnDataLayout, SizesAreTheFileFormat) {
  EXPECT_EQ(AangifteTeksten.Bytes().size(), 6150u);
  EXPECT_EQ(AangifteRegels.Bytes().size(), 1600u);
  EXPECT_EQ(VermogensGroepen.Bytes().size(), 5628u);
  EXPECT_EQ(EerdereSchenkingen.Bytes().size(), 5080u);
  EXPECT_EQ(AangifteBedragen.Bytes().size(), 600u);
  EXPECT_EQ(AangifteAntwoorden.Bytes().size(), 80u);
  EXPECT_EQ(AangifteFactoren.Bytes().size(), 500u);
  EXPECT_EQ(BedrijfsopvolgingData.Bytes().size(), 505u);
  EXPECT_EQ(BedrijfsopvolgingWerk.Bytes().size(), 200u);
  EXPECT_EQ(BedrijfsopvolgingVorigJaar.Bytes().size(), 8010u);
}

TEST_F(ReturnData, SlotsLieAtTheirByteOffsets) {
  // Text slot 63 of text[40]: byte 41 * 62.
  AangifteTeksten.Tekst(63) = "P.";
  const uint8_t* t = AangifteTeksten.Data() + 41 * 62;
  EXPECT_EQ(t[0], 2);
  EXPECT_EQ(t[1], 'P');
  EXPECT_EQ(AangifteTeksten.TekstOp(41 * 62, 40), "P.");

  // Amount 28 (the tax) is slot 8, little-endian.
  AangifteBedragen.Bedrag(28) = 0x01020304;
  const uint8_t* b = AangifteBedragen.Data() + 28;
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  EXPECT_EQ(AangifteBedragen.Slot(8), 0x01020304);
  AangifteBedragen.Slot(118) = -5;  // offset 468, the last used amount
  EXPECT_EQ(AangifteBedragen.Bedrag(468), -5);

  // Answer 12 at byte 22.
  AangifteAntwoorden.Antwoord(12) = "f";
  EXPECT_EQ(AangifteAntwoorden.Data()[22], 1);
  EXPECT_EQ(AangifteAntwoorden.Data()[23], 'f');

  // Line 8 of AangifteRegels at byte 560.
  AangifteRegels.Regel(8) = "NLD";
  EXPECT_EQ(AangifteRegels.Data()[560], 3);

  // Group 4 line 10 at 804 * 3 + 720; group 2 value at 804 + 800.
  VermogensGroepen.Regel(4, 10) = "123456782";
  EXPECT_EQ(VermogensGroepen.Data()[804 * 3 + 720], 9);
  VermogensGroepen.Waarde(2) = 1000;
  EXPECT_EQ(LeesInt32(VermogensGroepen.Data() + 804 + 800), 1000);
  EXPECT_EQ(VermogensGroepen.Int32Op(1604), 1000);

  // The factor at byte 10 is the second slot.
  AangifteFactoren.Factor(10) = 4.5L;
  EXPECT_EQ(AangifteFactoren.Slot(2), 4.5L);

  // Business block: amount 172 is its last named slot; slot 126 ends at byte 504.
  BedrijfsopvolgingData.Bedrag(172) = 7;
  EXPECT_EQ(BedrijfsopvolgingData.Slot(44), 7);
  BedrijfsopvolgingData.Slot(126) = 9;
  EXPECT_EQ(BedrijfsopvolgingData.Bedrag(500), 9);
}

TEST_F(ReturnData, EarlierGiftRecordIsPackedWithUnalignedIntegers) {
  TEerdereSchenkingRef r = EerdereSchenkingen.Record(3);
  r.Omschrijving1() = "Schenking";
  r.SchenkDatum() = "01032015";
  r.DatumAangifte() = "15042015";
  r.Vrijstelling() = 5000;
  r.SoortVrijstelling() = "e";
  r.Nummer() = "S-2015";
  r.VoorRekeningVan() = "s";
  r.Overdrachtsbelasting() = 1;
  r.Waarde() = 0x11223344;
  r.GehevenBelasting() = -2;
  r.WaardeOnroerend() = 3;
  r.DagNummer() = 42000;
  r.SchenkerOfEcht() = "e";

  const uint8_t* p = EerdereSchenkingen.Data() + 254 * 2;
  EXPECT_EQ(p[0], 9);
  EXPECT_EQ(p[82], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 83), 8), "01032015");
  EXPECT_EQ(p[91], 8);
  EXPECT_EQ(LeesInt32(p + 100), 5000);
  EXPECT_EQ(p[104], 1);
  EXPECT_EQ(p[105], 'e');
  EXPECT_EQ(p[106], 6);
  EXPECT_EQ(p[141], 1);
  EXPECT_EQ(p[142], 's');
  EXPECT_EQ(LeesInt32(p + 143), 1);
  // Offset 147 is not 4-aligned: bytes 44 33 22 11.
  EXPECT_EQ(p[147], 0x44);
  EXPECT_EQ(p[150], 0x11);
  EXPECT_EQ(LeesInt32(p + 151), -2);
  EXPECT_EQ(LeesInt32(p + 155), 3);
  EXPECT_EQ(LeesInt32(p + 159), 42000);
  EXPECT_EQ(p[163], 1);
  EXPECT_EQ(p[164], 'e');
  EXPECT_EQ(p[165], 3);
  EXPECT_EQ(r.Waarde(), 0x11223344);
  // Neighbouring records are untouched.
  EXPECT_EQ(EerdereSchenkingen.Record(2).Waarde(), 0);
  EXPECT_EQ(EerdereSchenkingen.Record(4).Omschrijving1().Waarde(), "");
}

TEST_F(ReturnData, WisAangifteSetsTheDefaults) {
  AangifteTeksten.Tekst(150) = "x";
  AangifteRegels.Regel(20) = "x";
  VermogensGroepen.Waarde(7) = 1;
  EerdereSchenkingen.Record(20).Nummer() = "x";
  EerdereSchenkingen.Record(5).Slot() = 99;
  AangifteBedragen.Bedrag(596) = 1;
  AangifteAntwoorden.Antwoord(40) = "j";
  AangifteFactoren.Factor(490) = 1.5L;
  BedrijfsopvolgingData.ByteOp(504) = 1;
  BedrijfsopvolgingWerk.Bedrag(196) = 1;
  BedrijfsopvolgingVorigJaar.ByteOp(8009) = 1;
  OvernemenVorigeSchenking = true;

  WisAangifte();

  EXPECT_TRUE(AllesNul(AangifteTeksten));
  EXPECT_TRUE(AllesNul(AangifteRegels));
  EXPECT_TRUE(AllesNul(VermogensGroepen));
  EXPECT_TRUE(AllesNul(AangifteBedragen));
  EXPECT_TRUE(AllesNul(AangifteFactoren));
  EXPECT_TRUE(AllesNul(BedrijfsopvolgingData));
  EXPECT_TRUE(AllesNul(BedrijfsopvolgingWerk));
  EXPECT_TRUE(AllesNul(BedrijfsopvolgingVorigJaar));
  for (int k = 1; k <= 40; ++k) EXPECT_EQ(AangifteAntwoorden.Antwoord(k).Waarde(), k == 2 ? "n" : "") << k;
  for (int r = 1; r <= 20; ++r) {
    TEerdereSchenkingRef rec = EerdereSchenkingen.Record(r);
    EXPECT_EQ(rec.Slot(), r);
    for (int i = 0; i < 254; ++i) {
      if (i == TEerdereSchenkingRef::OfsSlot) continue;
      ASSERT_EQ(rec.Bytes()[i], 0) << r << " " << i;
    }
  }
  // The conversion flag is no part of the return.
  EXPECT_TRUE(OvernemenVorigeSchenking);
  OvernemenVorigeSchenking = false;
}

TEST_F(ReturnData, TextSlotTruncatesAndZeroFills) {
  const std::string vijftig(50, 'a');
  AangifteTeksten.Tekst(1) = vijftig;
  EXPECT_EQ(AangifteTeksten.Tekst(1).Waarde(), std::string(40, 'a'));
  EXPECT_EQ(AangifteTeksten.Tekst(2).Waarde(), "");  // the slot after is untouched
  EXPECT_EQ(AangifteTeksten.Data()[41], 0);

  // A shorter text leaves nothing of the longer one behind.
  AangifteTeksten.Tekst(1) = "kort";
  const uint8_t* p = AangifteTeksten.Data();
  EXPECT_EQ(p[0], 4);
  EXPECT_TRUE(std::all_of(p + 5, p + 41, [](uint8_t c) { return c == 0; }));

  // One-letter answers keep the first letter only.
  AangifteAntwoorden.Antwoord(1) = "ja";
  EXPECT_EQ(AangifteAntwoorden.Antwoord(1).Waarde(), "j");
  EXPECT_TRUE(AangifteAntwoorden.Antwoord(1) == "j");

  // Windows-1252 bytes and embedded zero bytes are kept as they stand.
  AangifteRegels.Regel(1) = std::string("\xE9\0x", 3);
  EXPECT_EQ(AangifteRegels.Regel(1).Waarde(), std::string("\xE9\0x", 3));
}

TEST_F(ReturnData, AssigningOneSlotToAnotherCopiesTheValue) {
  AangifteTeksten.Tekst(4) = "01022021";
  AangifteTeksten.Tekst(5) = AangifteTeksten.Tekst(4);
  AangifteTeksten.Tekst(4) = "x";
  EXPECT_EQ(AangifteTeksten.Tekst(5).Waarde(), "01022021");

  // Into a smaller slot the text is cut.
  EerdereSchenkingen.Record(1).SchenkDatum() = AangifteTeksten.Tekst(5);
  AangifteTeksten.Tekst(6) = std::string(40, 'b');
  EerdereSchenkingen.Record(1).Nummer() = AangifteTeksten.Tekst(6);
  EXPECT_EQ(EerdereSchenkingen.Record(1).Nummer().Waarde(), std::string(34, 'b'));

  AangifteBedragen.Bedrag(0) = 12;
  AangifteBedragen.Bedrag(8) = AangifteBedragen.Bedrag(0);
  AangifteBedragen.Bedrag(0) = 1;
  EXPECT_EQ(AangifteBedragen.Bedrag(8), 12);
  AangifteBedragen.Bedrag(8) = AangifteBedragen.Bedrag(8) + AangifteBedragen.Bedrag(0);
  EXPECT_EQ(AangifteBedragen.Bedrag(8), 13);

  AangifteFactoren.Slot(1) = 2.25L;
  AangifteFactoren.Slot(2) = AangifteFactoren.Slot(1);
  AangifteFactoren.Slot(1) = 0;
  EXPECT_EQ(AangifteFactoren.Slot(2), 2.25L);
}

TEST_F(ReturnData, ExtendedValuesAreTenBytesOfTheX87Format) {
  AangifteFactoren.Factor(0) = 1.0L;
  // 1.0 as 80-bit extended: mantissa 8000000000000000, exponent 3FFF.
  const uint8_t een[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(std::memcmp(AangifteFactoren.Data(), een, 10), 0);
  EXPECT_EQ(AangifteFactoren.Data()[10], 0);  // the next value is untouched

  const long double derde = 1.0L / 3.0L;
  AangifteFactoren.Factor(10) = derde;
  EXPECT_EQ(AangifteFactoren.Factor(10), derde);  // exact, all 64 mantissa bits
  AangifteFactoren.Factor(490) = -12.5L;
  EXPECT_EQ(AangifteFactoren.Slot(50), -12.5L);
}

TEST_F(ReturnData, DamagedLengthByteReadsAtMostTheRoom) {
  AangifteTeksten.Tekst(2) = "tweede";
  AangifteTeksten.Data()[0] = 200;  // as a damaged file could hold it
  EXPECT_EQ(AangifteTeksten.Tekst(1).Lengte(), 40);
  EXPECT_EQ(AangifteTeksten.Tekst(1).Waarde(), std::string(40, '\0'));
  AangifteAntwoorden.Data()[0] = 7;
  EXPECT_EQ(AangifteAntwoorden.Antwoord(1).Waarde().size(), 1u);
}

TEST_F(ReturnData, FieldsOutsideTheirBlockAreRefused) {
  EXPECT_THROW(AangifteTeksten.Tekst(0), EVynFouten);
  EXPECT_THROW(AangifteTeksten.Tekst(151), EVynFouten);
  EXPECT_THROW(AangifteBedragen.Bedrag(597), EVynFouten);
  EXPECT_THROW(AangifteBedragen.Bedrag(-4), EVynFouten);
  EXPECT_THROW(AangifteBedragen.Slot(151), EVynFouten);
  EXPECT_THROW(AangifteFactoren.Factor(491), EVynFouten);
  EXPECT_THROW(BedrijfsopvolgingData.Slot(127), EVynFouten);
  EXPECT_THROW(VermogensGroepen.Regel(8, 1), EVynFouten);
  EXPECT_THROW(VermogensGroepen.Regel(1, 11), EVynFouten);
  EXPECT_THROW(VermogensGroepen.Waarde(0), EVynFouten);
  EXPECT_THROW(EerdereSchenkingen.Record(21), EVynFouten);
  EXPECT_THROW(EerdereSchenkingGevuld(EerdereSchenkingen, 0), EVynFouten);
  EXPECT_NO_THROW(AangifteBedragen.Bedrag(596));
  EXPECT_NO_THROW(AangifteTeksten.Tekst(150));
  EXPECT_NO_THROW(VermogensGroepen.Waarde(7));
}

TEST_F(ReturnData, EarlierGiftFilled) {
  struct Geval {
    const char* naam;
    void (*vul)(TEerdereSchenkingRef);
    bool gevuld;
  };
  const Geval gevallen[] = {
      {"leeg", [](TEerdereSchenkingRef) {}, false},
      {"waarde 100 en belasting -100", [](TEerdereSchenkingRef r) { r.Waarde() = 100; r.GehevenBelasting() = -100; }, false},
      {"alleen aangiftedatum", [](TEerdereSchenkingRef r) { r.DatumAangifte() = "01012020"; }, true},
      {"alleen tweede omschrijving", [](TEerdereSchenkingRef r) { r.Omschrijving2() = "x"; }, true},
      {"alleen waarde", [](TEerdereSchenkingRef r) { r.Waarde() = 1; }, true},
      {"alleen belasting", [](TEerdereSchenkingRef r) { r.GehevenBelasting() = 1; }, true},
      {"alleen vrijstelling en nummer", [](TEerdereSchenkingRef r) { r.Vrijstelling() = 5; r.Nummer() = "12"; }, false},
      {"waarden die in 32 bits samen 0 lijken",
       [](TEerdereSchenkingRef r) { r.Waarde() = INT32_MIN; r.GehevenBelasting() = INT32_MIN; }, true},
  };
  for (const auto& g : gevallen) {
    WisAangifte();
    g.vul(EerdereSchenkingen.Record(7));
    EXPECT_EQ(EerdereSchenkingGevuld(EerdereSchenkingen, 7), g.gevuld) << g.naam;
    EXPECT_FALSE(EerdereSchenkingGevuld(EerdereSchenkingen, 8)) << g.naam;
  }
}

TEST(ReturnDataLifecycle, ReleasingWipesThePersonalData) {
  MaakAangifteBlokken();
  WisAangifte();
  AangifteTeksten.Tekst(63) = "Jan";
  EerdereSchenkingen.Record(1).Omschrijving1() = "x";
  GeefAangifteBlokkenVrij();
  EXPECT_TRUE(AllesNul(AangifteTeksten));
  EXPECT_TRUE(AllesNul(EerdereSchenkingen));
  MaakAangifteBlokken();
  EXPECT_TRUE(AllesNul(AangifteTeksten));
}
