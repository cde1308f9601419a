/*
 * Tests the return file (.D21I, or .S20S for last year). The writer puts every block in order,
 * texts as length-prefixed items, followed by only the filled earlier-gift records and always
 * record 20 last. The reader checks each item and refuses a cut or unsound file whole, leaving the
 * return as it was. THandBestand builds files byte by byte so the writer is checked against the
 * layout and not against itself. When reading last year's file, ConverteerVorigJaar clears and
 * converts fields, and with OvernemenVorigeSchenking set it moves last year's gift into the
 * history. Failed saves must keep the old file and its permissions.
 */
#include "app/return/return_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "support/return_image.h"
#include "support/test_env.h"

using namespace vyn;
namespace fs = std::filesystem;

namespace {

// A repeatable text of the given length, with each byte in 0x20..0xFE and never zero. For example,
// zaad 1 and i 0 give 0x20 + 31 = 0x3F.
std::string Patroon(int lengte, int zaad) {
  std::string t;
  for (int i = 0; i < lengte; ++i) t += static_cast<char>(0x20 + (zaad * 31 + i * 7) % 0xDF);
  return t;
}

// A return with every block filled, texts up to the full room of their slots.
void VulVolledigeAangifte(TAangifte& aangifte) {
  aangifte.Wis();
  // Lengths k % 41 run from 0 up to the full 40, so both empty texts and full slots occur.
  for (int k = 1; k <= 150; ++k) aangifte.AangifteTeksten.Tekst(k) = Patroon(k % 41, k);
  // Texts 8, 22 and 28 are normalised on reading, so they get nine-digit values that read back
  // unchanged and keep the round trip exact.
  aangifte.AangifteTeksten.Tekst(8) = "123456789";
  aangifte.AangifteTeksten.Tekst(22) = "987654321";
  aangifte.AangifteTeksten.Tekst(28) = "111222333";
  for (int k = 1; k <= 20; ++k) aangifte.AangifteRegels.Regel(k) = Patroon(k == 20 ? 79 : k * 3, 200 + k);
  for (int k = 1; k <= 40; ++k) aangifte.AangifteAntwoorden.Antwoord(k) = k % 3 == 0 ? "" : (k % 3 == 1 ? "j" : "n");
  for (int g = 1; g <= 7; ++g) {
    for (int j = 1; j <= 10; ++j) aangifte.VermogensGroepen.Regel(g, j) = Patroon((g * 10 + j) % 80, g * 10 + j);
    // Values run from -250000 for group 1 up to 350000, so both signs are covered.
    aangifte.VermogensGroepen.Waarde(g) = g * 100000 - 350000;
  }
  for (int k = 1; k <= 150; ++k) aangifte.AangifteBedragen.Slot(k) = k * 1001 - 50000;
  for (int k = 1; k <= 50; ++k) aangifte.AangifteFactoren.Slot(k) = k * 1.25L;
  for (int i = 0; i < TBedrijfsopvolgingData::Grootte; ++i)
    aangifte.BedrijfsopvolgingData.Data()[i] = static_cast<uint8_t>(i * 7 + 3);
  for (int r = 1; r <= 20; ++r) {
    TEerdereSchenkingRef rec = aangifte.EerdereSchenkingen.Record(r);
    // Every record byte is filled first, so bytes no accessor names must also survive the round
    // trip.
    for (int i = 0; i < TEerdereSchenkingRef::Grootte; ++i) rec.Bytes()[i] = static_cast<uint8_t>(r * 13 + i);
    rec.Omschrijving1() = Patroon(40, r);
    rec.Omschrijving2() = "";
    rec.SchenkDatum() = "0102" + std::to_string(2000 + r);
    rec.DatumAangifte() = "0304" + std::to_string(2001 + r);
    rec.Waarde() = r * 1000;
    // The slot byte was overwritten by the fill above and is set back to r. Every record has a
    // non-zero value, so all 20 are filled and written.
    rec.Slot() = static_cast<uint8_t>(r);
  }
}

// Lays a file down byte by byte from the record layout, independent of the writer.
struct THandBestand {
  // Slots missing from a map are written as empty items.
  std::map<int, std::string> teksten, regels, antwoorden;
  std::map<std::pair<int, int>, std::string> groepRegels;
  // Raw blocks are plain byte strings sized as in the file.
  int32_t groepWaarden[7] = {};
  std::string bedragen = std::string(600, '\0');
  std::string bedrijf = std::string(505, '\0');
  std::string factoren = std::string(500, '\0');
  // Records are appended exactly as given, in the given order.
  std::vector<std::string> records;

  // Writes v little-endian into four bytes of s starting at offset.
  static void Int32(std::string& s, size_t offset, int32_t v) {
    for (int i = 0; i < 4; ++i) s[offset + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  }
  // File item encoding: an empty text is one zero byte; any other text is its length, the length
  // again, then the bytes. For example, "Jansen" gives 06 06 followed by six letters, 8 bytes.
  static void Item(std::string& s, const std::string& t) {
    s += static_cast<char>(t.size());
    if (!t.empty()) s += static_cast<char>(t.size()) + t;
  }
  static std::string Tekst(const std::map<int, std::string>& m, int k) {
    auto it = m.find(k);
    return it == m.end() ? std::string() : it->second;
  }
  // A 254-byte record with "gift N" at 0, the dates at 82 and 91, the value at 147 and the slot
  // byte at 165.
  static std::string Record(int slot, const std::string& schenkDatum = "", const std::string& datumAangifte = "",
                            int32_t waarde = 0) {
    std::string r(254, '\0');
    // Texts inside a record have one length byte only, unlike file items.
    auto tekst = [&r](size_t offset, const std::string& t) {
      r[offset] = static_cast<char>(t.size());
      r.replace(offset + 1, t.size(), t);
    };
    tekst(0, "gift " + std::to_string(slot));
    tekst(82, schenkDatum);
    tekst(91, datumAangifte);
    Int32(r, 147, waarde);
    r[165] = static_cast<char>(slot);
    return r;
  }
  void Bedrag(int offset, int32_t v) { Int32(bedragen, offset, v); }

  // File order: 150 texts, 20 lines, 40 answers, 7 groups of 10 lines and a 4-byte value, then
  // amounts, business and factors raw, then the records.
  std::string Bytes() const {
    std::string s;
    for (int k = 1; k <= 150; ++k) Item(s, Tekst(teksten, k));
    for (int k = 1; k <= 20; ++k) Item(s, Tekst(regels, k));
    for (int k = 1; k <= 40; ++k) Item(s, Tekst(antwoorden, k));
    for (int g = 1; g <= 7; ++g) {
      for (int j = 1; j <= 10; ++j) {
        auto it = groepRegels.find({g, j});
        Item(s, it == groepRegels.end() ? std::string() : it->second);
      }
      std::string w(4, '\0');
      Int32(w, 0, groepWaarden[g - 1]);
      s += w;
    }
    s += bedragen + bedrijf + factoren;
    for (const auto& r : records) s += r;
    return s;
  }
};

class ReturnFile : public ::testing::Test {
 protected:
  void SetUp() override { aangifte.Wis(); }

  std::string Naam(const std::string& n = "aangifte") const { return dir_.file(n); }
  std::string Pad(const std::string& ext, const std::string& n = "aangifte") const { return Naam(n) + "." + ext; }
  // Saves the fixture's return and hands back the bytes on disk.
  std::string Schrijf() {
    EXPECT_TRUE(SchrijfAangifte(aangifte, Naam(), ""));
    return test::ReadFileBytes(Pad("D21I"));
  }
  // ditJaar picks both the extension and the reader's year argument, so last year's files go
  // through the conversion path.
  bool LeesBytes(const std::string& bytes, bool ditJaar = true) {
    // A new file each time: truncating one in place makes some file systems flush it.
    fs::remove(Pad(ditJaar ? "D21I" : "S20S"));
    test::WriteFileBytes(Pad(ditJaar ? "D21I" : "S20S"), bytes);
    return LeesAangifte(aangifte, Naam(), "", ditJaar).Gelukt();
  }

  test::TempDir dir_;
  TAangifte aangifte;
};

}  // namespace

TEST_F(ReturnFile, ClearedReturnAndOneSurname) {
  const std::string leeg = Schrijf();
  // 150 + 20 texts and lines of one byte, 42 bytes of answers (answer 2 takes 3), 98 of groups,
  // 600 + 505 + 500 raw and one 254-byte record: 2169.
  ASSERT_EQ(leeg.size(), 2169u);
  // Only record 20, all zero but its slot byte.
  const std::string record20 = leeg.substr(2169 - 254);
  EXPECT_EQ(record20[165], 20);
  EXPECT_EQ(std::count(record20.begin(), record20.end(), '\0'), 253);
  // Answer 2 ("n") is the only text item that is not a single zero byte.
  EXPECT_EQ(leeg.substr(170, 4), std::string("\0\1\1n", 4));

  // Text 65 starts at file byte 64, after 64 empty one-byte texts.
  aangifte.AangifteTeksten.Tekst(65) = "Jansen";
  const std::string metNaam = Schrijf();
  // "Jansen" takes 8 bytes in place of 1, so the file grows by 7.
  ASSERT_EQ(metNaam.size(), 2169u + 7);
  EXPECT_EQ(metNaam.substr(64, 8), "\x06\x06Jansen");
  EXPECT_EQ(metNaam.substr(0, 64), leeg.substr(0, 64));
  // Everything after the name lies 7 bytes further on and is otherwise unchanged.
  EXPECT_EQ(metNaam.substr(72), leeg.substr(65));
}

TEST_F(ReturnFile, FullReturnRoundTripsByteForByte) {
  VulVolledigeAangifte(aangifte);
  // BlokkenBeeld gives a snapshot of every block, for comparing whole returns.
  const std::string voor = test::BlokkenBeeld(aangifte);
  const std::string eerste = Schrijf();

  aangifte.Wis();
  ASSERT_TRUE(LeesAangifte(aangifte, Naam(), "", true));
  EXPECT_TRUE(test::BlokkenBeeld(aangifte) == voor);
  // A second save of what was read gives the same bytes.
  EXPECT_TRUE(Schrijf() == eerste);
  EXPECT_EQ(aangifte.AangifteRegels.Regel(20).Waarde().size(), 79u);
  EXPECT_EQ(aangifte.AangifteBedragen.Slot(150), 150 * 1001 - 50000);
  EXPECT_EQ(aangifte.AangifteFactoren.Slot(50), 62.5L);
}

TEST_F(ReturnFile, WriterReproducesAHandMadeFileByteForByte) {
  // Every part holds something, so a part out of place or out of order shows.
  THandBestand h;
  h.teksten = {{1, std::string(40, 'a')}, {22, "123456789"}, {65, "Jansen"}, {150, "z"}};
  h.regels = {{1, "toelichting"}, {20, std::string(79, 'r')}};
  h.antwoorden = {{1, "j"}, {2, "n"}, {40, "s"}};
  h.groepRegels = {{{1, 1}, "Dorpsstraat"}, {{3, 10}, "inboedel"}, {{7, 10}, std::string(79, 'g')}};
  // Each group gets a different value, so swapped or shifted groups show.
  for (int g = 0; g < 7; ++g) h.groepWaarden[g] = 0x01020304 * (g + 1);
  // The three raw blocks use different steps, so a block in the wrong place shows.
  for (size_t i = 0; i < h.bedragen.size(); ++i) h.bedragen[i] = static_cast<char>(i * 3 + 1);
  for (size_t i = 0; i < h.bedrijf.size(); ++i) h.bedrijf[i] = static_cast<char>(i * 5 + 2);
  for (size_t i = 0; i < h.factoren.size(); ++i) h.factoren[i] = static_cast<char>(i * 7 + 3);
  // Record 2 is filled by its date and value, record 9 by its date of return, and record 20 is
  // empty but always written.
  h.records = {THandBestand::Record(2, "01012015", "", 20), THandBestand::Record(9, "", "01012019"),
               THandBestand::Record(20)};
  const std::string hand = h.Bytes();
  ASSERT_TRUE(LeesBytes(hand));
  // Read and then written again, the file must come out exactly as made by hand.
  EXPECT_TRUE(Schrijf() == hand);
}

TEST_F(ReturnFile, WriterStoresOnlyFilledRecordsAndRecord20Last) {
  aangifte.EerdereSchenkingen.Record(3).Waarde() = 500;
  aangifte.EerdereSchenkingen.Record(9).DatumAangifte() = "01012019";
  // 100 + -100 sums to zero, so record 5 counts as empty and is not written.
  aangifte.EerdereSchenkingen.Record(5).Waarde() = 100;  // value plus tax 0: empty
  aangifte.EerdereSchenkingen.Record(5).GehevenBelasting() = -100;
  aangifte.EerdereSchenkingen.Record(20).Waarde() = 7;
  const std::string bestand = Schrijf();
  // Records 3, 9 and 20: two more than the empty return's single record.
  ASSERT_EQ(bestand.size(), 2169u + 2 * 254);
  // Records are written in slot order, starting three records before the end.
  const size_t deel8 = bestand.size() - 3 * 254;
  EXPECT_EQ(bestand[deel8 + 165], 3);
  EXPECT_EQ(bestand[deel8 + 254 + 165], 9);
  EXPECT_EQ(bestand[deel8 + 2 * 254 + 165], 20);
}

TEST_F(ReturnFile, ReaderPlacesRecordsAndNormalises) {
  THandBestand h;
  // Text 8 keeps its digits and is padded to nine: "1234.56.78" becomes "012345678".
  h.teksten = {{2, "1234"}, {8, "1234.56.78"}, {22, "123456789"}, {65, "Jansen"}};
  h.regels = {{1, "toelichting"}};
  h.antwoorden = {{12, "i"}};
  h.groepRegels = {{{1, 5}, "Utrecht"}};
  h.groepWaarden[0] = 250000;
  h.Bedrag(28, 1234);
  h.Bedrag(40, -5);
  h.bedrijf[0] = 9;
  h.factoren[9] = 0x40;
  // Records lie in the file in the order 7, 1, 3. The reader places each by its slot byte, not by
  // position.
  h.records = {THandBestand::Record(7, "010519", "311219", 700), THandBestand::Record(1, "01012015", "", 100),
               THandBestand::Record(3, "", "", 300)};
  ASSERT_TRUE(LeesBytes(h.Bytes()));

  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(2), "1234");  // not a normalised slot
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(8), "012345678");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(22), "123456789");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(28), "");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(65), "Jansen");
  EXPECT_EQ(aangifte.AangifteRegels.Regel(1), "toelichting");
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(12), "i");
  // An empty answer 2 in the file replaces the "n" that Wis put there.
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(2), "");  // the file's answer, not the default
  EXPECT_EQ(aangifte.VermogensGroepen.Regel(1, 5), "Utrecht");
  EXPECT_EQ(aangifte.VermogensGroepen.Waarde(1), 250000);
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(28), 1234);
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(40), -5);
  EXPECT_EQ(aangifte.BedrijfsopvolgingData.Int32Op(0), 9);
  EXPECT_EQ(aangifte.AangifteFactoren.Data()[9], 0x40);

  // Six-character dates get a century through DatumNaarEeuw: "010519" becomes "01051919".
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(7).SchenkDatum(), "01051919");
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(7).DatumAangifte(), "31121919");
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(7).Waarde(), 700);
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(1).SchenkDatum(), "01012015");
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(3).Waarde(), 300);
  // Slots the file does not name stay empty and keep their own number.
  for (int r : {2, 4, 5, 6, 8, 19, 20}) {
    EXPECT_FALSE(EerdereSchenkingGevuld(aangifte.EerdereSchenkingen, r)) << r;
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(r).Slot(), r);
  }
}

// Record 20 ends the file for the reader; the record after it and the 17 loose bytes are never
// looked at.
TEST_F(ReturnFile, ReaderStopsAfterRecord20) {
  THandBestand h;
  h.records = {THandBestand::Record(20, "01012010", "", 20), THandBestand::Record(5, "", "", 5),
               std::string(17, '\x7f')};  // not even a whole record: never looked at
  ASSERT_TRUE(LeesBytes(h.Bytes()));
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(20).Waarde(), 20);
  EXPECT_FALSE(EerdereSchenkingGevuld(aangifte.EerdereSchenkingen, 5));
}

TEST_F(ReturnFile, FileCutAnywhereIsReadOnlyWhereTheLayoutAllowsAnEnd) {
  THandBestand h;
  h.teksten = {{1, std::string(40, 'e')}, {65, "Jansen"}};
  h.regels = {{20, std::string(79, 'r')}};
  h.antwoorden = {{2, "n"}, {40, "j"}};
  h.groepRegels = {{{7, 10}, std::string(79, 'g')}};
  h.groepWaarden[6] = 7;
  h.records = {THandBestand::Record(2, "010519"), THandBestand::Record(9, "", "", 9), THandBestand::Record(20)};
  const std::string vol = h.Bytes();
  // deel8 is where the records begin.
  const size_t deel8 = vol.size() - 3 * 254;
  // deel5 is where the raw blocks begin.
  const size_t deel5 = deel8 - 600 - 505 - 500;

  aangifte.Wis();
  const std::string leeg = test::BlokkenBeeld(aangifte);
  std::vector<size_t> fout;
  for (size_t n = 0; n < vol.size(); ++n) {
    aangifte.Wis();
    const bool gelezen = LeesBytes(vol.substr(0, n));
    // The raw blocks may end short; records only come whole.
    const bool verwacht = n >= deel5 && (n <= deel8 || (n - deel8) % 254 == 0);
    // A refused cut must also leave the return exactly as cleared.
    if (gelezen != verwacht || (!gelezen && test::BlokkenBeeld(aangifte) != leeg)) fout.push_back(n);
  }
  EXPECT_TRUE(fout.empty()) << fout.size() << " wrong cuts, the first at byte " << fout.front();
}

TEST_F(ReturnFile, UnsoundFilesAreRefusedWhole) {
  THandBestand h;
  h.records = {THandBestand::Record(3, "", "", 300), THandBestand::Record(20)};
  const std::string goed = h.Bytes();
  ASSERT_TRUE(LeesBytes(goed));

  // Texts and lines of this file are all empty one-byte items, so lines begin at 150, answers at
  // 170 and groups at 210.
  const size_t deel2 = 150, deel3 = 170, deel4 = 210, eind = goed.size();
  // A line item claiming 80 bytes, one more than a line's room of 79.
  const std::string regel80 = std::string("\x50\x50", 2) + std::string(80, 'x');
  struct Geval {
    const char* naam;
    std::function<std::string(std::string)> maak;
  };
  const Geval gevallen[] = {
      {"text longer than its slot", [](std::string s) { return s.replace(0, 1, std::string("\x29\x29", 2) + std::string(41, 'x')); }},
      {"second length byte differs", [](std::string s) { return s.replace(0, 1, "\x03\x02" "abc"); }},
      {"line longer than its slot", [&](std::string s) { return s.replace(deel2, 1, regel80); }},
      {"answer of two letters", [&](std::string s) { return s.replace(deel3, 1, "\x02\x02" "jn"); }},
      {"group line longer than its slot", [&](std::string s) { return s.replace(deel4, 1, regel80); }},
      {"text cut off", [](std::string s) { return s.replace(0, std::string::npos, "\x05\x05" "ab"); }},
      {"group value cut off", [&](std::string s) { return s.substr(0, deel4 + 12); }},
      {"record slot 0", [&](std::string s) { s[eind - 254 + 165] = 0; return s; }},
      {"record slot 21", [&](std::string s) { s[eind - 254 + 165] = 21; return s; }},
      {"record slot 255", [&](std::string s) { s[eind - 2 * 254 + 165] = '\xff'; return s; }},
      {"record cut off", [&](std::string s) { return s.substr(0, eind - 100); }},
  };
  // Text 1 is set before each read, so a partial read would show in the snapshot.
  for (const Geval& g : gevallen) {
    aangifte.Wis();
    aangifte.AangifteTeksten.Tekst(1) = "blijft staan";
    const std::string voor = test::BlokkenBeeld(aangifte);
    EXPECT_FALSE(LeesBytes(g.maak(goed))) << g.naam;
    EXPECT_TRUE(test::BlokkenBeeld(aangifte) == voor) << g.naam;
  }
}

TEST_F(ReturnFile, MissingOrInaccessibleFiles) {
  // A missing file and a folder at the return's name are both refused.
  EXPECT_FALSE(LeesAangifte(aangifte, Naam("bestaat-niet"), "", true));
  fs::create_directory(Pad("D21I", "map"));
  EXPECT_FALSE(LeesAangifte(aangifte, Naam("map"), "", true));

  test::WriteFileBytes(Pad("D21I"), "x");
  // The codes expected: 0 for a readable file, 2 for a missing one or an empty name, 5 for a
  // folder.
  EXPECT_EQ(BestandToegankelijk("", Pad("D21I")), 0);
  EXPECT_EQ(BestandToegankelijk("", Pad("D21I", "bestaat-niet")), 2);
  EXPECT_EQ(BestandToegankelijk("", Pad("D21I", "map")), 5);
  EXPECT_EQ(BestandToegankelijk("", ""), 2);
  // This year's name is never taken for last year's.
  EXPECT_FALSE(LeesAangifte(aangifte, Naam(), "", false));
}

TEST(ReturnFileDates, DatumNaarEeuw) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"010519", "01051919"}, {"311299", "31121999"}, {"01052019", "01052019"},
      {"", ""},               {"12345", "12345"},     {"abcdef", "abcd19ef"},
  };
  // Only six-character values get "19" before their last two characters, even when those are not
  // digits. Every other length comes back unchanged.
  for (const auto& [in, uit] : gevallen) EXPECT_EQ(DatumNaarEeuw(in), uit) << in;
}

TEST_F(ReturnFile, FailedSaveKeepsThePreviousFile) {
  const std::string oud = Schrijf();
  VulVolledigeAangifte(aangifte);

  // A file-size limit makes the write itself fail, root or not.
  rlimit vorige{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorige), 0);
  // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the process.
  auto vorigSignaal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit klein = vorige;
  // A full return with 20 records holds 20 * 254 = 5080 bytes of records alone, more than 4096.
  klein.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  const bool gelukt = SchrijfAangifte(aangifte, Naam(), "").Gelukt();
  // The limit and the signal are restored before any check, so later tests can write freely.
  setrlimit(RLIMIT_FSIZE, &vorige);
  std::signal(SIGXFSZ, vorigSignaal);

  EXPECT_FALSE(gelukt);
  // The earlier save stays whole, and its temporary file is gone.
  EXPECT_TRUE(test::ReadFileBytes(Pad("D21I")) == oud);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "no temporary file stays behind";
}

TEST_F(ReturnFile, SaveKeepsPermissionsAndRefusesReadOnlyFiles) {
  Schrijf();
  // Permissions are set to 0640 to see whether a save keeps them.
  fs::permissions(Pad("D21I"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  aangifte.AangifteTeksten.Tekst(65) = "Jansen";
  const std::string nieuw = Schrijf();
  // 2169 + 7 bytes for "Jansen".
  EXPECT_EQ(nieuw.size(), 2176u);
  EXPECT_EQ(fs::status(Pad("D21I")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A read-only file is not replaced; its bytes stay as they were.
  fs::permissions(Pad("D21I"), fs::perms::owner_read | fs::perms::group_read);
  aangifte.AangifteTeksten.Tekst(65) = "Pietersen";
  EXPECT_FALSE(SchrijfAangifte(aangifte, Naam(), ""));
  EXPECT_TRUE(test::ReadFileBytes(Pad("D21I")) == nieuw);

  // A folder at the name, or a folder that does not exist, makes the save fail.
  fs::create_directory(Pad("D21I", "map"));
  EXPECT_FALSE(SchrijfAangifte(aangifte, Naam("map"), ""));
  EXPECT_FALSE(SchrijfAangifte(aangifte, dir_.file("geen-map/aangifte"), ""));
}

namespace {

// Last year's return: a gift of 12-08-2020 under exemption code i, borne by the
// recipient ("V"), a monthly periodic benefit of 500 and a full history.
THandBestand VorigJaar() {
  // Last year's file, written with the same item layout but a larger business block.
  THandBestand h;
  h.teksten = {{4, "12082020"}, {45, "12082020"}, {49, "SCH-2020-17"}, {65, "Jansen"}};
  for (int k = 91; k <= 98; ++k) h.teksten[k] = "oud " + std::to_string(k);
  for (int k = 105; k <= 108; ++k) h.teksten[k] = "oud " + std::to_string(k);
  for (int k = 1; k <= 20; ++k) h.regels[k] = "regel " + std::to_string(k);
  h.antwoorden = {{12, "i"}, {13, "V"}};
  h.groepWaarden[0] = 150000;
  // Amount 0 becomes the gift's value, 20 its exemption, 28 its tax and 56 its day number; 76 and
  // 80 are cleared; 308 is the periodic amount.
  h.Bedrag(0, 200000);
  h.Bedrag(20, 28000);
  h.Bedrag(28, 17000);
  h.Bedrag(56, 737649);
  h.Bedrag(76, 11);
  h.Bedrag(80, 12);
  h.Bedrag(308, 500);
  // 8010 bytes, the size of BedrijfsopvolgingVorigJaar, in place of this year's 505.
  h.bedrijf = std::string(8010, '\x5a');
  // All 20 history records are filled, so moving in last year's gift pushes out record 20.
  for (int r = 1; r <= 20; ++r)
    h.records.push_back(THandBestand::Record(r, "0101" + std::to_string(1999 + r), "", r * 1000));
  return h;
}

}  // namespace

TEST_F(ReturnFile, LastYearsFileCarriesTheGiftIntoTheHistory) {
  // The flag must be set before reading for last year's gift to become record 1.
  aangifte.OvernemenVorigeSchenking = true;
  ASSERT_TRUE(LeesBytes(VorigJaar().Bytes(), false));

  // Record 1 is built from last year's gift: answer 12 "i" becomes "w" and answer 13 "V" becomes
  // "o"; group 1's value goes to WaardeOnroerend.
  TEerdereSchenkingRef r1 = aangifte.EerdereSchenkingen.Record(1);
  EXPECT_EQ(r1.Slot(), 1);
  EXPECT_EQ(r1.SchenkDatum(), "12082020");
  EXPECT_EQ(r1.DatumAangifte(), "");
  EXPECT_EQ(r1.Nummer(), "SCH-2020-17");
  EXPECT_EQ(r1.Waarde(), 200000);
  EXPECT_EQ(r1.GehevenBelasting(), 17000);
  EXPECT_EQ(r1.Vrijstelling(), 28000);
  EXPECT_EQ(r1.VoorRekeningVan(), "o");
  EXPECT_EQ(r1.WaardeOnroerend(), 150000);
  EXPECT_EQ(r1.DagNummer(), 737649);
  EXPECT_EQ(r1.SchenkerOfEcht(), "");
  EXPECT_EQ(r1.SoortVrijstelling(), "w");
  EXPECT_EQ(r1.Omschrijving1(), "");
  // The file's records 1..19 move one place on; its record 20 is dropped.
  for (int r = 2; r <= 20; ++r) {
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(r).Slot(), r);
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(r).Waarde(), (r - 1) * 1000) << "record " << r << " took record " << r - 1;
  }

  // The texts of last year's gift are cleared once it is in the history.
  for (int k : {4, 45, 49}) EXPECT_EQ(aangifte.AangifteTeksten.Tekst(k), "") << k;
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(65), "Jansen");
  for (int k = 91; k <= 108; ++k) {
    if (k <= 98 || k >= 105) {
      EXPECT_EQ(aangifte.AangifteTeksten.Tekst(k), "") << k;
    }
  }
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(76), 0);
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(80), 0);
  // Monthly 500 becomes the yearly 500 * 12 = 6000.
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(308), 6000);
  EXPECT_EQ(aangifte.AangifteRegels.Regel(3), "regel 3");
  for (int k = 4; k <= 20; ++k) EXPECT_EQ(aangifte.AangifteRegels.Regel(k), "") << k;

  // Last year's business block is kept aside, never taken over.
  EXPECT_EQ(aangifte.BedrijfsopvolgingVorigJaar.Data()[8009], 0x5a);
  EXPECT_TRUE(std::all_of(aangifte.BedrijfsopvolgingData.Bytes().begin(), aangifte.BedrijfsopvolgingData.Bytes().end(),
                          [](uint8_t b) { return b == 0; }));

  // The result is an ordinary return of this year.
  const std::string bestand = Schrijf();
  aangifte.Wis();
  ASSERT_TRUE(LeesAangifte(aangifte, Naam(), "", true));
  EXPECT_EQ(aangifte.EerdereSchenkingen.Record(1).SoortVrijstelling(), "w");
}

// Last year's gift needs one record. A free one anywhere takes the shift, so
// no earlier gift is lost; only a full history loses record 20, and that is
// known from the file as read, before the gift moves.
TEST_F(ReturnFile, AFreeRecordKeepsTheLastEarlierGiftAndAFullHistoryIsKnownBefore) {
  struct Geval {
    int vrij;     // the record left empty in last year's file; 0: none
    int vervalt;  // what VervallendeEerdereSchenking says beforehand
  };
  // With no free record, record 20 falls out; a free record 1, 7 or 20 absorbs the shift.
  for (const Geval g : {Geval{0, 20}, {1, 0}, {7, 0}, {20, 0}}) {
    SCOPED_TRACE(g.vrij);
    THandBestand h = VorigJaar();
    // An empty record that keeps only its slot byte, so it counts as free.
    if (g.vrij) {
      std::string leeg(254, '\0');
      leeg[165] = static_cast<char>(g.vrij);
      h.records[static_cast<std::size_t>(g.vrij - 1)] = leeg;
    }
    aangifte.Wis();
    // Read as it lies: the history as the file holds it, the gift not yet moved.
    aangifte.OvernemenVorigeSchenking = false;
    ASSERT_TRUE(LeesBytes(h.Bytes(), false));
    aangifte.OvernemenVorigeSchenking = true;
    aangifte.AangifteTeksten.Tekst(4) = "12082020";
    EXPECT_EQ(VervallendeEerdereSchenking(aangifte), g.vervalt);

    aangifte.Wis();
    // The flag is still set, since Wis leaves it, so this read moves the gift.
    ASSERT_TRUE(LeesBytes(h.Bytes(), false));
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(1).Waarde(), 200000);
    // Every earlier gift of the file is still there, in its order, one place on.
    for (int r = 1; r <= 20; ++r) {
      if (r == g.vrij || (g.vrij == 0 && r == 20)) continue;
      // Records before the free one move up one place, and later ones stay. For example, with
      // record 7 free, record 3 goes to 4 and record 9 stays 9.
      const int nu = (g.vrij == 0 || r < g.vrij) ? r + 1 : r;
      EXPECT_EQ(aangifte.EerdereSchenkingen.Record(nu).Waarde(), r * 1000) << "record " << r;
      EXPECT_EQ(aangifte.EerdereSchenkingen.Record(nu).Slot(), nu);
    }
  }
  // Kept as a gift of its own, or of this year: nothing moves, nothing is lost.
  aangifte.Wis();
  aangifte.OvernemenVorigeSchenking = false;
  ASSERT_TRUE(LeesBytes(VorigJaar().Bytes(), false));
  // Without the flag nothing moves, and with a gift dated this year nothing falls either.
  EXPECT_EQ(VervallendeEerdereSchenking(aangifte), 0);
  aangifte.OvernemenVorigeSchenking = true;
  aangifte.AangifteTeksten.Tekst(4) = "03032021";
  EXPECT_EQ(VervallendeEerdereSchenking(aangifte), 0);
}

TEST_F(ReturnFile, LastYearsGiftStaysOutOfTheHistoryWithoutTheFlagOrWhenOfThisYear) {
  for (const bool vlag : {false, true}) {
    THandBestand h = VorigJaar();
    // A gift dated this year is not taken into the history even with the flag set.
    if (vlag) h.teksten[4] = "03032021";
    aangifte.Wis();
    aangifte.OvernemenVorigeSchenking = vlag;
    ASSERT_TRUE(LeesBytes(h.Bytes(), false));
    // Records stay in the places the file gives them.
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(1).Waarde(), 1000) << vlag;
    EXPECT_EQ(aangifte.EerdereSchenkingen.Record(20).Waarde(), 20000) << vlag;
    EXPECT_EQ(aangifte.AangifteTeksten.Tekst(49), "SCH-2020-17") << vlag;
    EXPECT_FALSE(aangifte.AangifteTeksten.Tekst(4).IsLeeg()) << vlag;
    // The rest of the conversion happens in every case.
    EXPECT_EQ(aangifte.AangifteTeksten.Tekst(91), "") << vlag;
    EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(308), 6000) << vlag;
    EXPECT_EQ(aangifte.AangifteRegels.Regel(4), "") << vlag;
  }
}

TEST_F(ReturnFile, ConversionMapsExemptionKindBearerAndFrequency) {
  // A fresh return on the heap, shadowing the fixture's.
  auto aangifte = std::make_unique<TAangifte>();
  TAangifte& a = *aangifte;
  struct Geval {
    const char* code;
    const char* soort;
  };
  // Codes a, k and empty give "n"; b and c give "e"; d gives "a"; h, i and j give "w".
  for (const Geval g : {Geval{"a", "n"}, {"b", "e"}, {"c", "e"}, {"d", "a"}, {"h", "w"}, {"i", "w"}, {"j", "w"},
                        {"k", "n"}, {"", "n"}}) {
    a.Wis();
    // Record 1 is only made with the flag set.
    a.OvernemenVorigeSchenking = true;
    a.AangifteAntwoorden.Antwoord(12) = g.code;
    ConverteerVorigJaar(a);
    EXPECT_EQ(a.EerdereSchenkingen.Record(1).SoortVrijstelling(), g.soort) << g.code;
  }
  // V, v and o map to "o", s stays "s", and an empty answer stays empty.
  for (const auto& [wiens, uit] : std::initializer_list<std::pair<const char*, const char*>>{
           {"V", "o"}, {"v", "o"}, {"o", "o"}, {"s", "s"}, {"", ""}}) {
    a.Wis();
    a.OvernemenVorigeSchenking = true;
    a.AangifteAntwoorden.Antwoord(13) = wiens;
    ConverteerVorigJaar(a);
    EXPECT_EQ(a.EerdereSchenkingen.Record(1).VoorRekeningVan(), uit) << wiens;
  }
  // Monthly (m, empty or capital K) times 12, j times 1, k times 4 and w times 52.
  for (const auto& [frequentie, jaarbedrag] : std::initializer_list<std::pair<const char*, int32_t>>{
           {"", 1200}, {"m", 1200}, {"j", 100}, {"k", 400}, {"w", 5200}, {"K", 1200}}) {
    // The flag is not set, so the frequency conversion runs without it.
    a.Wis();
    a.AangifteAntwoorden.Antwoord(7) = frequentie;
    a.AangifteBedragen.Bedrag(308) = 100;
    ConverteerVorigJaar(a);
    EXPECT_EQ(a.AangifteBedragen.Bedrag(308), jaarbedrag) << frequentie;
  }
  // An amount that no longer fits stays at the largest one, not wrapped round.
  a.Wis();
  a.AangifteAntwoorden.Antwoord(7) = "w";
  // 100000000 * 52 does not fit in int32, so the amount stays at INT32_MAX.
  a.AangifteBedragen.Bedrag(308) = 100000000;
  ConverteerVorigJaar(a);
  EXPECT_EQ(a.AangifteBedragen.Bedrag(308), INT32_MAX);
  // Answer 7 still holds "w", so the negative amount clamps to INT32_MIN.
  a.AangifteBedragen.Bedrag(308) = -100000000;
  ConverteerVorigJaar(a);
  EXPECT_EQ(a.AangifteBedragen.Bedrag(308), INT32_MIN);
}
