/*
 * Pins down how each block of the return lies in memory, since those bytes are the file format.
 * Each block's size is checked, and so is the byte offset of each kind of slot. Texts are stored
 * as a length byte plus their room, integers as little-endian int32 at any alignment, and factors
 * as 10-byte x87 extended values. The tests also cover the defaults Wis restores, cutting and
 * zero-filling, range checks that throw EVynFouten, and the rule EerdereSchenkingGevuld uses to
 * count a record as filled.
 */
#include "app/return/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/return/aangifte.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

// Each test starts from Wis, so answer 2 holds "n" and every earlier-gift record holds its own
// number in its slot byte.
class ReturnData : public ::testing::Test {
 protected:
  void SetUp() override { aangifte.Wis(); }

  TAangifte aangifte;
};

// True when every byte a block exposes through Bytes() is zero. Only used for blocks whose cleared
// state is all zeros.
template <typename Blok>
bool AllesNul(const Blok& b) {
  return std::all_of(b.Bytes().begin(), b.Bytes().end(), [](uint8_t c) { return c == 0; });
}

}  // namespace

// Sizes do not depend on contents, so a fresh TAangifte without Wis is enough here.
TEST(ReturnDataLayout, SizesAreTheFileFormat) {
  TAangifte aangifte;
  // 150 texts of 41 bytes each: one length byte plus room for 40.
  EXPECT_EQ(aangifte.AangifteTeksten.Bytes().size(), 6150u);
  EXPECT_EQ(aangifte.AangifteRegels.Bytes().size(), 1600u);
  // 7 groups of 804 bytes: 10 lines of 80 bytes followed by a 4-byte value.
  EXPECT_EQ(aangifte.VermogensGroepen.Bytes().size(), 5628u);
  // 20 earlier-gift records of 254 bytes.
  EXPECT_EQ(aangifte.EerdereSchenkingen.Bytes().size(), 5080u);
  // 150 int32 slots. Bedrag takes a byte offset and Slot a 1-based index, so offset = (slot - 1) *
  // 4.
  EXPECT_EQ(aangifte.AangifteBedragen.Bytes().size(), 600u);
  // 40 one-letter answers of 2 bytes each: a length byte and the letter.
  EXPECT_EQ(aangifte.AangifteAntwoorden.Bytes().size(), 80u);
  // 50 factors of 10 bytes. Factor takes a byte offset and Slot(k) lies at (k - 1) * 10.
  EXPECT_EQ(aangifte.AangifteFactoren.Bytes().size(), 500u);
  // 126 int32 slots fill bytes 0..503; byte 504 lies past the last slot and is only reachable
  // through ByteOp.
  EXPECT_EQ(aangifte.BedrijfsopvolgingData.Bytes().size(), 505u);
  EXPECT_EQ(aangifte.BedrijfsopvolgingWerk.Bytes().size(), 200u);
  EXPECT_EQ(aangifte.BedrijfsopvolgingVorigJaar.Bytes().size(), 8010u);
}

TEST_F(ReturnData, SlotsLieAtTheirByteOffsets) {
  // Text slot 63 of text[40]: byte 41 * 62.
  aangifte.AangifteTeksten.Tekst(63) = "P.";
  // Text k starts at (k - 1) * 41, so text 63 starts at 62 * 41 = 2542. Its first byte is the
  // length.
  const uint8_t* t = aangifte.AangifteTeksten.Data() + 41 * 62;
  EXPECT_EQ(t[0], 2);
  EXPECT_EQ(t[1], 'P');
  // TekstOp reads a text at a raw byte offset with the room given, the same bytes Tekst(63)
  // addresses.
  EXPECT_EQ(aangifte.AangifteTeksten.TekstOp(41 * 62, 40), "P.");

  // Amount 28 (the tax) is slot 8, little-endian.
  aangifte.AangifteBedragen.Bedrag(28) = 0x01020304;
  // Offset 28 / 4 + 1 gives slot 8, the same four bytes through both accessors.
  const uint8_t* b = aangifte.AangifteBedragen.Data() + 28;
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  EXPECT_EQ(aangifte.AangifteBedragen.Slot(8), 0x01020304);
  // Slot 118 lies at (118 - 1) * 4 = 468.
  aangifte.AangifteBedragen.Slot(118) = -5;  // offset 468, the last used amount
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(468), -5);

  // Answer 12 at byte 22.
  aangifte.AangifteAntwoorden.Antwoord(12) = "f";
  // Answer k starts at (k - 1) * 2: answer 12 at 22, with length 1 and then the letter at 23.
  EXPECT_EQ(aangifte.AangifteAntwoorden.Data()[22], 1);
  EXPECT_EQ(aangifte.AangifteAntwoorden.Data()[23], 'f');

  // Line 8 of the free-text lines at byte 560.
  aangifte.AangifteRegels.Regel(8) = "NLD";
  EXPECT_EQ(aangifte.AangifteRegels.Data()[560], 3);

  // Group 4 line 10 at 804 * 3 + 720; group 2 value at 804 + 800.
  aangifte.VermogensGroepen.Regel(4, 10) = "123456782";
  // Group g, line j lies at (g - 1) * 804 + (j - 1) * 80. The byte there is the length, 9, of
  // "123456782".
  EXPECT_EQ(aangifte.VermogensGroepen.Data()[804 * 3 + 720], 9);
  aangifte.VermogensGroepen.Waarde(2) = 1000;
  // A group's value follows its ten lines at (g - 1) * 804 + 800, so group 2 is at 1604. LeesInt32
  // reads four little-endian bytes from any address.
  EXPECT_EQ(LeesInt32(aangifte.VermogensGroepen.Data() + 804 + 800), 1000);
  EXPECT_EQ(aangifte.VermogensGroepen.Int32Op(1604), 1000);

  // The factor at byte 10 is the second slot.
  aangifte.AangifteFactoren.Factor(10) = 4.5L;
  // Byte offset 10 divided by 10 bytes per factor, plus 1, gives slot 2.
  EXPECT_EQ(aangifte.AangifteFactoren.Slot(2), 4.5L);

  // Business block: amount 172 is its last named slot; slot 126 ends at byte 504.
  aangifte.BedrijfsopvolgingData.Bedrag(172) = 7;
  // 172 / 4 + 1 = 44.
  EXPECT_EQ(aangifte.BedrijfsopvolgingData.Slot(44), 7);
  // Slot 126 covers bytes 500..503, the last whole int32 before the spare byte 504.
  aangifte.BedrijfsopvolgingData.Slot(126) = 9;
  EXPECT_EQ(aangifte.BedrijfsopvolgingData.Bedrag(500), 9);
}

TEST_F(ReturnData, EarlierGiftRecordIsPackedWithUnalignedIntegers) {
  // Record returns a view over record 3's 254 bytes, so each assignment below writes straight into
  // the block.
  TEerdereSchenkingRef r = aangifte.EerdereSchenkingen.Record(3);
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

  // Record r starts at (r - 1) * 254; record 3 starts at 508.
  const uint8_t* p = aangifte.EerdereSchenkingen.Data() + 254 * 2;
  EXPECT_EQ(p[0], 9);
  // The text fields inside a record have a single length byte: SchenkDatum's length at 82, its
  // eight characters from 83.
  EXPECT_EQ(p[82], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 83), 8), "01032015");
  EXPECT_EQ(p[91], 8);
  EXPECT_EQ(LeesInt32(p + 100), 5000);
  EXPECT_EQ(p[104], 1);
  EXPECT_EQ(p[105], 'e');
  // Nummer's length byte is at 106, with room for 34 characters up to byte 140, before
  // VoorRekeningVan at 141.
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
  // The slot byte at 165 still holds 3 from Wis; none of the setters above reach it.
  EXPECT_EQ(p[165], 3);
  EXPECT_EQ(r.Waarde(), 0x11223344);
  // Neighbouring records are untouched.
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(2).Waarde(), 0);
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(4).Omschrijving1().Waarde(), "");
}

TEST_F(ReturnData, WisAangifteSetsTheDefaults) {
  aangifte.AangifteTeksten.Tekst(150) = "x";
  aangifte.AangifteRegels.Regel(20) = "x";
  aangifte.VermogensGroepen.Waarde(7) = 1;
  aangifte.EerdereSchenkingen.Record(20).Nummer() = "x";
  // A wrong slot number, to check that Wis writes each record's own number back.
  aangifte.EerdereSchenkingen.Record(5).Slot() = 99;
  aangifte.AangifteBedragen.Bedrag(596) = 1;
  aangifte.AangifteAntwoorden.Antwoord(40) = "j";
  aangifte.AangifteFactoren.Factor(490) = 1.5L;
  // The spare byte after the last business slot must be cleared as well.
  aangifte.BedrijfsopvolgingData.ByteOp(504) = 1;
  aangifte.BedrijfsopvolgingWerk.Bedrag(196) = 1;
  aangifte.BedrijfsopvolgingVorigJaar.ByteOp(8009) = 1;
  aangifte.OvernemenVorigeSchenking = true;

  aangifte.Wis();

  EXPECT_TRUE(AllesNul(aangifte.AangifteTeksten));
  EXPECT_TRUE(AllesNul(aangifte.AangifteRegels));
  EXPECT_TRUE(AllesNul(aangifte.VermogensGroepen));
  EXPECT_TRUE(AllesNul(aangifte.AangifteBedragen));
  EXPECT_TRUE(AllesNul(aangifte.AangifteFactoren));
  EXPECT_TRUE(AllesNul(aangifte.BedrijfsopvolgingData));
  EXPECT_TRUE(AllesNul(aangifte.BedrijfsopvolgingWerk));
  EXPECT_TRUE(AllesNul(aangifte.BedrijfsopvolgingVorigJaar));
  // After Wis only answer 2 holds a value, "n"; all 39 others are empty.
  for (int k = 1; k <= 40; ++k) EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(k).Waarde(), k == 2 ? "n" : "") << k;
  for (int r = 1; r <= 20; ++r) {
    TEerdereSchenkingRef rec = aangifte.EerdereSchenkingen.Record(r);
    EXPECT_EQ(rec.Slot(), r);
    for (int i = 0; i < 254; ++i) {
      // The slot byte is the only non-zero byte Wis leaves in a record.
      if (i == TEerdereSchenkingRef::OfsSlot) continue;
      ASSERT_EQ(rec.Bytes()[i], 0) << r << " " << i;
    }
  }
  // The conversion flag is no part of the return.
  EXPECT_TRUE(aangifte.OvernemenVorigeSchenking);
  // The flag survives Wis, so it is reset by hand.
  aangifte.OvernemenVorigeSchenking = false;
}

TEST_F(ReturnData, TextSlotTruncatesAndZeroFills) {
  const std::string vijftig(50, 'a');
  aangifte.AangifteTeksten.Tekst(1) = vijftig;
  // A 50-character value keeps its first 40, the room of a text slot.
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(1).Waarde(), std::string(40, 'a'));
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(2).Waarde(), "");  // the slot after is untouched
  // Byte 41 is text 2's length byte; the cut text did not spill into it.
  EXPECT_EQ(aangifte.AangifteTeksten.Data()[41], 0);

  // A shorter text leaves nothing of the longer one behind.
  aangifte.AangifteTeksten.Tekst(1) = "kort";
  const uint8_t* p = aangifte.AangifteTeksten.Data();
  EXPECT_EQ(p[0], 4);
  // Writing "kort" zeroes bytes 5..40, so nothing of the earlier 40 a's stays in the slot.
  EXPECT_TRUE(std::all_of(p + 5, p + 41, [](uint8_t c) { return c == 0; }));

  // One-letter answers keep the first letter only.
  aangifte.AangifteAntwoorden.Antwoord(1) = "ja";
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(1).Waarde(), "j");
  EXPECT_TRUE(aangifte.AangifteAntwoorden.Antwoord(1) == "j");

  // Windows-1252 bytes and embedded zero bytes are kept as they stand.
  aangifte.AangifteRegels.Regel(1) = std::string("\xE9\0x", 3);
  EXPECT_EQ(aangifte.AangifteRegels.Regel(1).Waarde(), std::string("\xE9\0x", 3));
}

TEST_F(ReturnData, AssigningOneSlotToAnotherCopiesTheValue) {
  aangifte.AangifteTeksten.Tekst(4) = "01022021";
  // Assigning one slot reference to another copies the bytes; changing text 4 afterwards leaves
  // text 5 alone.
  aangifte.AangifteTeksten.Tekst(5) = aangifte.AangifteTeksten.Tekst(4);
  aangifte.AangifteTeksten.Tekst(4) = "x";
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(5).Waarde(), "01022021");

  // Into a smaller slot the text is cut.
  aangifte.EerdereSchenkingen.Record(1).SchenkDatum() = aangifte.AangifteTeksten.Tekst(5);
  aangifte.AangifteTeksten.Tekst(6) = std::string(40, 'b');
  // A 40-character text goes into Nummer, whose room is 34, and is cut to 34.
  aangifte.EerdereSchenkingen.Record(1).Nummer() = aangifte.AangifteTeksten.Tekst(6);
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(1).Nummer().Waarde(), std::string(34, 'b'));

  aangifte.AangifteBedragen.Bedrag(0) = 12;
  aangifte.AangifteBedragen.Bedrag(8) = aangifte.AangifteBedragen.Bedrag(0);
  aangifte.AangifteBedragen.Bedrag(0) = 1;
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(8), 12);
  // Slot references read as int32, so arithmetic on them yields a plain value that is then stored.
  aangifte.AangifteBedragen.Bedrag(8) = aangifte.AangifteBedragen.Bedrag(8) + aangifte.AangifteBedragen.Bedrag(0);
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(8), 13);

  aangifte.AangifteFactoren.Slot(1) = 2.25L;
  aangifte.AangifteFactoren.Slot(2) = aangifte.AangifteFactoren.Slot(1);
  aangifte.AangifteFactoren.Slot(1) = 0;
  EXPECT_EQ(aangifte.AangifteFactoren.Slot(2), 2.25L);
}

TEST_F(ReturnData, ExtendedValuesAreTenBytesOfTheX87Format) {
  aangifte.AangifteFactoren.Factor(0) = 1.0L;
  // 1.0 as 80-bit extended: mantissa 8000000000000000, exponent 3FFF.
  const uint8_t een[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  // The 10 bytes are mantissa first, low byte first, then the sign and exponent word.
  EXPECT_EQ(std::memcmp(aangifte.AangifteFactoren.Data(), een, 10), 0);
  EXPECT_EQ(aangifte.AangifteFactoren.Data()[10], 0);  // the next value is untouched

  const long double derde = 1.0L / 3.0L;
  aangifte.AangifteFactoren.Factor(10) = derde;
  // All 10 bytes are stored, so the value reads back identical.
  EXPECT_EQ(aangifte.AangifteFactoren.Factor(10), derde);  // exact, all 64 mantissa bits
  aangifte.AangifteFactoren.Factor(490) = -12.5L;
  // Offset 490 is slot (490 / 10) + 1 = 50, the last factor.
  EXPECT_EQ(aangifte.AangifteFactoren.Slot(50), -12.5L);
}

TEST_F(ReturnData, DamagedLengthByteReadsAtMostTheRoom) {
  aangifte.AangifteTeksten.Tekst(2) = "tweede";
  aangifte.AangifteTeksten.Data()[0] = 200;  // as a damaged file could hold it
  // A length byte of 200 is read as at most the slot's room of 40. Text 2 lives in the next slot,
  // so slot 1's 40 bytes are still zeros.
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(1).Lengte(), 40);
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(1).Waarde(), std::string(40, '\0'));
  aangifte.AangifteAntwoorden.Data()[0] = 7;
  // An answer length of 7 is capped at its room of 1.
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(1).Waarde().size(), 1u);
}

TEST_F(ReturnData, FieldsOutsideTheirBlockAreRefused) {
  // Text indexes run 1..150; 0 and 151 throw.
  EXPECT_THROW(aangifte.AangifteTeksten.Tekst(0), EVynFouten);
  EXPECT_THROW(aangifte.AangifteTeksten.Tekst(151), EVynFouten);
  // Bedrag accepts byte offsets 0..596 (the start of the last int32); 597 and negative offsets
  // throw.
  EXPECT_THROW(aangifte.AangifteBedragen.Bedrag(597), EVynFouten);
  EXPECT_THROW(aangifte.AangifteBedragen.Bedrag(-4), EVynFouten);
  EXPECT_THROW(aangifte.AangifteBedragen.Slot(151), EVynFouten);
  EXPECT_THROW(aangifte.AangifteFactoren.Factor(491), EVynFouten);
  EXPECT_THROW(aangifte.BedrijfsopvolgingData.Slot(127), EVynFouten);
  EXPECT_THROW(aangifte.VermogensGroepen.Regel(8, 1), EVynFouten);
  EXPECT_THROW(aangifte.VermogensGroepen.Regel(1, 11), EVynFouten);
  EXPECT_THROW(aangifte.VermogensGroepen.Waarde(0), EVynFouten);
  EXPECT_THROW(aangifte.EerdereSchenkingen.Record(21), EVynFouten);
  // Earlier-gift records run 1..20; record 0 is refused by EerdereSchenkingGevuld too.
  EXPECT_THROW(EerdereSchenkingGevuld(aangifte.EerdereSchenkingen, 0), EVynFouten);
  EXPECT_NO_THROW(aangifte.AangifteBedragen.Bedrag(596));
  EXPECT_NO_THROW(aangifte.AangifteTeksten.Tekst(150));
  EXPECT_NO_THROW(aangifte.VermogensGroepen.Waarde(7));
}

// A record counts as filled when a date of return, a second description or a non-zero sum of value
// and tax is present. Exemption and number alone do not count.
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
    // Wis between cases, so each case sees only its own writes.
    aangifte.Wis();
    g.vul(aangifte.EerdereSchenkingen.Record(7));
    EXPECT_EQ(EerdereSchenkingGevuld(aangifte.EerdereSchenkingen, 7), g.gevuld) << g.naam;
    // Record 8 is never written, so only the record asked about decides the result.
    EXPECT_FALSE(EerdereSchenkingGevuld(aangifte.EerdereSchenkingen, 8)) << g.naam;
  }
}

