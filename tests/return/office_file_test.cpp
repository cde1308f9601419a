/*
 * Tests reading and writing the office file Kant2021 through the shared global KantoorGegevens.
 * LeesKantoor and SchrijfKantoor take a folder, build the path with KantoorBestand, and report
 * through a TUitkomst result. LeesKantoorTekst and MaakKantoorTekst convert between that record
 * and the file's text. The file holds 19, 28 or 39 lines, and the fields a shorter file lacks come
 * out empty. Errors end up in the result's reason, and the fake presenter checks that none of them
 * is shown as a message. The tests also cover the derived helpers WisKantoor, BeconNummerOk and
 * KopieerKantoorgegevens.
 */
#include "app/return/office_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/return/return_data.h"
#include "support/odd_files.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::ScopedFakePresenter;
using test::TempDir;
using test::WriteFileBytes;

// Reads a fixture's bytes unchanged, so its CRLF line ends reach the reader as stored; later tests
// compare a file on disk with these bytes.
std::string Fixture(const std::string& naam) { return ReadFileBytes(fs::path(VYN_FIXTURES) / "office" / naam); }

// Every test starts with an empty record and the office folder in a fresh temporary folder.
class KantoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // KantoorGegevens is global and every test here reads or writes it, so each test starts from
    // an empty record.
    KantoorGegevens = TKantoorGegevens{};
    // The trailing slash is one of the two accepted forms; TheFileNameIsTheFolderWithKant2021
    // checks the other.
    KantoorMap = map_.path().string() + "/";
  }
  // Reset again so plain TESTs later in the run, which use the same global, see no leftovers.
  void TearDown() override { KantoorGegevens = TKantoorGegevens{}; }
  std::string Bestand() const { return map_.file("Kant2021"); }
  // Read and found; a failure's reason is printed.
  bool Gelezen() {
    const TUitkomstMet<bool> u = LeesKantoor(KantoorMap);
    EXPECT_TRUE(u.Gelukt()) << u.Reden();
    // Waarde() is false when the file is missing (see
    // AMissingFileIsNoErrorAndLeavesTheTextsEmpty), so this is true only for a file that was found
    // and read.
    return u.Gelukt() && u.Waarde();
  }
  void LegNeer(const std::string& inhoud) { WriteFileBytes(Bestand(), inhoud); }

  TempDir map_;
  // The office folder of the window the test stands for.
  std::string KantoorMap;
  // Captures anything shown to the user; every test expects it to stay empty because errors travel
  // only in the returned reason.
  ScopedFakePresenter melding_;
};

TEST_F(KantoorTest, AFileOfNineteenLinesReadsTheFixedPartAndSplitsTheOldSenderName) {
  LegNeer(Fixture("kant_19.txt"));
  // Set before reading to show that a field the file lacks is emptied, not kept.
  KantoorGegevens.Email = "weg";
  ASSERT_TRUE(Gelezen());
  const TKantoorGegevens& kg = KantoorGegevens;
  EXPECT_EQ(kg.KantoorNaam, "Belastingadvies De Wit");
  EXPECT_EQ(kg.KantoorNaam2, "vestiging Noord");
  EXPECT_EQ(kg.Straat, "Kerkstraat");
  EXPECT_EQ(kg.LandBezoek, "Nederland");
  EXPECT_EQ(kg.PostCode, "1234 AB");
  EXPECT_EQ(kg.Straat2, "Postbus");
  EXPECT_EQ(kg.LandPost, "");
  EXPECT_EQ(kg.PostCode2, "1000 AA");
  EXPECT_EQ(kg.KantoorBecon, "123456");
  EXPECT_EQ(kg.TelFax, "020-1234567");
  EXPECT_EQ(kg.Fax, "020-7654321");
  EXPECT_EQ(kg.VerzendNaam, "J.P. van der Berg");
  EXPECT_EQ(kg.VerzendTelefoon, "06-12345678");
  EXPECT_EQ(kg.BelastingDienst1Tekst, "Belastingdienst P");
  EXPECT_EQ(kg.BelastingDienst2Tekst, "Belastingdienst O");
  EXPECT_EQ(kg.BelastingDienst1, 123);  // only the first three characters count
  EXPECT_EQ(kg.BelastingDienst2, 45);
  EXPECT_EQ(kg.Email, "");
  EXPECT_EQ(kg.NotarisNummer, "");
  EXPECT_EQ(kg.HuisNr, "");
  EXPECT_EQ(kg.KoepelOrganisatie, "");
  EXPECT_EQ(kg.VerzendVoorletters, "J.P.");
  EXPECT_EQ(kg.VerzendTussenvoegsels, "van der");
  EXPECT_EQ(kg.VerzendAchternaam, "Berg");
  EXPECT_EQ(kg.TweedeAchternaam, "");
  EXPECT_TRUE(melding_->getoond.empty());
}

TEST_F(KantoorTest, AFileEndingAfterLine28ReadsGroupsOneToFour) {
  LegNeer(Fixture("kant_28.txt"));
  ASSERT_TRUE(Gelezen());
  const TKantoorGegevens& kg = KantoorGegevens;
  EXPECT_EQ(kg.KantoorBecon, "100006");
  EXPECT_EQ(kg.BelastingDienst1, 7);
  EXPECT_EQ(kg.BelastingDienst2, 12);
  EXPECT_EQ(kg.Email, "info@alfa.nl");
  EXPECT_EQ(kg.NotarisNummer, std::string(79, 'N'));
  EXPECT_EQ(kg.VerzendBecon, "654321");
  EXPECT_EQ(kg.TweedeNaam, "de Vries, Anna");
  EXPECT_EQ(kg.Tekst24, "vrije tekst");
  EXPECT_EQ(kg.HuisNr, "12");
  EXPECT_EQ(kg.HuisNrExt, "bis");
  EXPECT_EQ(kg.HuisNr2, "3");
  EXPECT_EQ(kg.HuisNrExt2, "A");
  EXPECT_EQ(kg.BSNofFIvoorUitstel, "");
  EXPECT_EQ(kg.LocBezoek, "");
  EXPECT_EQ(kg.Tekst32, "");
  EXPECT_EQ(kg.KoepelOrganisatie, "");
  // Groups 8 and 9 are absent: both names come from the old full names.
  EXPECT_EQ(kg.VerzendVoorletters, "Piet");
  EXPECT_EQ(kg.VerzendTussenvoegsels, "");
  EXPECT_EQ(kg.VerzendAchternaam, "Jansen");
  // The second name is written surname first with a comma, so "de Vries, Anna" becomes "Anna",
  // "de" and "Vries".
  EXPECT_EQ(kg.TweedeVoorletters, "Anna");
  EXPECT_EQ(kg.TweedeTussenvoegsels, "de");
  EXPECT_EQ(kg.TweedeAchternaam, "Vries");
}

// A full 39-line file supplies the name-part lines itself, and the test expects those read values,
// not parts split from the full names.
TEST_F(KantoorTest, AFullFileKeepsItsNamePartsAndSplitsOnlyAnEmptySurname) {
  LegNeer(Fixture("kant_39.txt"));
  ASSERT_TRUE(Gelezen());
  const TKantoorGegevens& kg = KantoorGegevens;
  EXPECT_EQ(kg.LandBezoek, "Belgi\xeb");
  EXPECT_EQ(kg.BelastingDienst1, 0);
  EXPECT_EQ(kg.BelastingDienst2, 999);
  EXPECT_EQ(kg.BSNofFIvoorUitstel, "123456782");
  EXPECT_EQ(kg.LocBezoek, "loc bezoek");
  EXPECT_EQ(kg.LocPost, "loc post");
  EXPECT_EQ(kg.Tekst32, "regel 32");
  EXPECT_EQ(kg.VerzendVoorletters, "K.");
  EXPECT_EQ(kg.VerzendTussenvoegsels, "van");
  EXPECT_EQ(kg.VerzendAchternaam, "Beek");
  EXPECT_EQ(kg.TweedeVoorletters, "Tweede Persoon");
  EXPECT_EQ(kg.TweedeTussenvoegsels, "van");
  EXPECT_EQ(kg.TweedeAchternaam, "Dam");
  EXPECT_EQ(kg.KoepelOrganisatie, "Koepel");
}

TEST(LeesKantoorTekst, LinesAreCutAtTheirLengthAndEndAtCrLfLfOrCr) {
  std::string inhoud;
  inhoud += std::string(60, 'a') + "REST\r\n";  // line 1: cut at 50, the rest skipped
  inhoud += "twee\n";                           // a bare LF ends a line too
  inhoud += "drie\r";                           // and so does a lone CR
  for (int i = 4; i <= 17; ++i) inhoud += "r" + std::to_string(i) + "\r\n";
  inhoud += " 8\r\n-5";  // the numbers; the last line lacks its line break
  TKantoorGegevens kg;
  LeesKantoorTekst(inhoud, kg);
  EXPECT_EQ(kg.KantoorNaam, std::string(50, 'a'));
  EXPECT_EQ(kg.KantoorNaam2, "twee");
  EXPECT_EQ(kg.Straat, "drie");
  EXPECT_EQ(kg.LandBezoek, "r4");
  EXPECT_EQ(kg.BelastingDienst2Tekst, "r17");
  EXPECT_EQ(kg.BelastingDienst1, 8);
  EXPECT_EQ(kg.BelastingDienst2, -5);
  EXPECT_EQ(kg.Email, "");
}

// The fixture has CRLF line ends; each copy drops every CR and turns each LF into the chosen
// single end. The records are compared through MaakKantoorTekst.
TEST(LeesKantoorTekst, AFileWithOnlyCrOrOnlyLfReadsAsWithCrLf) {
  const std::string crlf = Fixture("kant_39.txt");
  TKantoorGegevens verwacht;
  LeesKantoorTekst(crlf, verwacht);
  for (const std::string einde : {"\r", "\n"}) {
    std::string inhoud;
    for (char c : crlf)
      if (c == '\n') inhoud += einde; else if (c != '\r') inhoud += c;
    TKantoorGegevens kg;
    LeesKantoorTekst(inhoud, kg);
    EXPECT_EQ(MaakKantoorTekst(kg), MaakKantoorTekst(verwacht)) << (einde == "\r" ? "CR" : "LF");
  }
}

// Round trip through the file: 36 text fields each get a distinct value ending in two non-ASCII
// bytes, and these must come back byte for byte.
TEST_F(KantoorTest, WriteThenReadGivesTheSameRecordIn39Lines) {
  TKantoorGegevens kg;
  int n = 0;
  for (std::string* veld :
       {&kg.KantoorNaam, &kg.KantoorNaam2, &kg.Straat, &kg.LandBezoek, &kg.PostCode, &kg.Plaats, &kg.Straat2,
        &kg.LandPost, &kg.PostCode2, &kg.Plaats2, &kg.KantoorBecon, &kg.TelFax, &kg.Fax, &kg.VerzendNaam,
        &kg.VerzendTelefoon, &kg.BelastingDienst1Tekst, &kg.BelastingDienst2Tekst, &kg.Email, &kg.VerzendBecon,
        &kg.TweedeNaam, &kg.Tekst24, &kg.HuisNr, &kg.HuisNrExt, &kg.HuisNr2, &kg.HuisNrExt2, &kg.BSNofFIvoorUitstel,
        &kg.LocBezoek, &kg.LocPost, &kg.Tekst32, &kg.VerzendVoorletters, &kg.VerzendTussenvoegsels,
        &kg.VerzendAchternaam, &kg.TweedeVoorletters, &kg.TweedeTussenvoegsels, &kg.TweedeAchternaam,
        &kg.KoepelOrganisatie})
    *veld = "veld " + std::to_string(++n) + " \xe9\xeb";
  // 79 characters, the length the 28-line fixture also shows NotarisNummer keeping.
  kg.NotarisNummer = std::string(79, '7');
  kg.BelastingDienst1 = 512;
  kg.BelastingDienst2 = 0;
  KantoorGegevens = kg;
  ASSERT_TRUE(SchrijfKantoor(KantoorMap).Gelukt());
  EXPECT_TRUE(melding_->getoond.empty());

  const std::string bytes = ReadFileBytes(Bestand());
  // "veld 1 " is 7 bytes, the two high bytes make 9, and CRLF makes 11; two lines give 22 bytes,
  // with no conversion of the bytes on writing.
  EXPECT_EQ(bytes.substr(0, 22), "veld 1 \xe9\xeb\r\nveld 2 \xe9\xeb\r\n");
  std::size_t regels = 0;
  // Counting CRLF pairs: 39 means every line ends in CRLF, the last one included.
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++regels;
  EXPECT_EQ(regels, 39u);
  // The two office numbers are written in decimal on consecutive lines, 512 and then 0, with the
  // zero written out too.
  EXPECT_NE(bytes.find("\r\n512\r\n0\r\n"), std::string::npos);

  KantoorGegevens = TKantoorGegevens{};
  ASSERT_TRUE(Gelezen());
  EXPECT_EQ(KantoorGegevens, kg);
}

// A line break inside a field must not shift the later lines. Each of CR and LF becomes a blank,
// so "een\r\ntwee" reads back as "een  twee" and KantoorNaam2 stays empty.
TEST_F(KantoorTest, WritingKeepsEveryFieldOnItsOwnLine) {
  KantoorGegevens.KantoorNaam = "een\r\ntwee";
  KantoorGegevens.Email = std::string(70, 'm');
  KantoorGegevens.VerzendAchternaam = "Smit";
  ASSERT_TRUE(SchrijfKantoor(KantoorMap).Gelukt());
  ASSERT_TRUE(Gelezen());
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "een  twee");
  EXPECT_EQ(KantoorGegevens.KantoorNaam2, "");
  // A 70-character Email comes back cut to 50.
  EXPECT_EQ(KantoorGegevens.Email, std::string(50, 'm'));
  EXPECT_EQ(KantoorGegevens.VerzendAchternaam, "Smit");
}

// A missing file counts as success with Waarde() false. The text fields are emptied, but the
// numbers keep their values, as with WisKantoor.
TEST_F(KantoorTest, AMissingFileIsNoErrorAndLeavesTheTextsEmpty) {
  KantoorGegevens.KantoorNaam = "oud";
  KantoorGegevens.BelastingDienst1 = 5;
  const TUitkomstMet<bool> u = LeesKantoor(KantoorMap);
  ASSERT_TRUE(u.Gelukt()) << u.Reden();
  EXPECT_FALSE(u.Waarde());
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "");
  EXPECT_EQ(KantoorGegevens.BelastingDienst1, 5);
  EXPECT_TRUE(melding_->getoond.empty());
}

TEST_F(KantoorTest, ABadNumberIsReportedAndNothingIsHalfRead) {
  std::string inhoud = Fixture("kant_19.txt");
  inhoud.replace(inhoud.find("\r\n1234\r\n"), 8, "\r\nab\r\n");
  LegNeer(inhoud);
  const TUitkomstMet<bool> u = LeesKantoor(KantoorMap);
  EXPECT_FALSE(u.Gelukt());
  EXPECT_EQ(u.Reden(), "Het kantoorbestand " + Bestand() + " is beschadigd, regel 18: 'ab' is geen geldig geheel getal");
  EXPECT_TRUE(melding_->getoond.empty());
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "");
}

// A pipe, a folder or a device where the file should be: refused at once with
// the reason, never read without end, and a save does not replace it.
TEST_F(KantoorTest, SomethingOtherThanAFileIsRefusedWithoutWaiting) {
  // The cases from GeenGewoneBestanden come with one extra, a regular file of 65 KiB, which the
  // read refuses for its size.
  for (const test::VreemdBestand& g : test::GeenGewoneBestanden({
      {"te groot", [](const std::string& p) { WriteFileBytes(p, std::string(65 * 1024, 'x')); },
       "Het bestand is te groot."},
       })) {
    SCOPED_TRACE(g.naam);
    // Clears whatever the previous case left, which may be a folder.
    fs::remove_all(Bestand());
    g.maak(Bestand());
    melding_->getoond.clear();
    const auto begin = std::chrono::steady_clock::now();
    const TUitkomstMet<bool> gelezen = LeesKantoor(KantoorMap);
    EXPECT_FALSE(gelezen.Gelukt());
    EXPECT_EQ(gelezen.Reden(), "Kan " + Bestand() + " niet lezen: " + g.reden);
    // The oversized file is a regular file, so the save and the checks on the kind of entry do not
    // apply to it.
    if (std::string(g.naam) == "te groot") continue;
    const TUitkomst geschreven = SchrijfKantoor(KantoorMap);
    EXPECT_FALSE(geschreven.Gelukt());
    EXPECT_EQ(geschreven.Reden(), "Kan " + Bestand() + " niet opslaan: " + g.reden);
    EXPECT_TRUE(melding_->getoond.empty());
    // Under one second shows that no read or write waited on the entry.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_FALSE(fs::is_regular_file(Bestand()));
    // Exactly one entry in the folder: the failed save left no extra file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(map_.path()), fs::directory_iterator()), 1);
  }
  // Checks on the host that /dev/zero exists and is not a regular file.
  EXPECT_TRUE(fs::exists("/dev/zero") && !fs::is_regular_file("/dev/zero"));
}

// KantoorBestand throws for an empty or nonexistent folder. LeesKantoor and SchrijfKantoor return
// the same text as their reason instead of throwing, and they create neither the folder nor
// /Kant2021, which is where an empty folder followed by the file name would point.
TEST_F(KantoorTest, AnUnsetOrMissingFolderIsReportedAndNeverTheRootFolder) {
  struct Geval {
    std::string map;
    std::string reden;
  };
  const std::string weg = map_.path().string() + "/weg";
  const Geval gevallen[] = {
      {"", "Het opslaggebied is niet opgegeven"},
      {weg, "Het opslaggebied (" + weg + ") bestaat niet"},
  };
  for (const Geval& g : gevallen) {
    KantoorMap = g.map;
    std::string pad = "oud";
    try {
      KantoorBestand(KantoorMap, pad);
      ADD_FAILURE() << "no error for '" << g.map << "'";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Opslaggebied kantoorgegevens:\r\n" + g.reden);
    }
    melding_->getoond.clear();
    EXPECT_EQ(LeesKantoor(KantoorMap).Reden(), "Opslaggebied kantoorgegevens:\r\n" + g.reden);
    EXPECT_EQ(SchrijfKantoor(KantoorMap).Reden(), "Opslaggebied kantoorgegevens:\r\n" + g.reden);
    EXPECT_TRUE(melding_->getoond.empty());
  }
  EXPECT_FALSE(fs::exists(weg));
  EXPECT_FALSE(fs::exists("/Kant2021"));
}

// A folder given without the trailing slash yields the same path as with it.
TEST_F(KantoorTest, TheFileNameIsTheFolderWithKant2021) {
  std::string pad;
  KantoorMap = map_.path().string();  // without the trailing slash
  KantoorBestand(KantoorMap, pad);
  EXPECT_EQ(pad, Bestand());
}

// With the file made read-only, the save fails with that reason, the file's bytes stay as they
// were, and no other file is left in the folder.
TEST_F(KantoorTest, AFailedWriteLeavesTheSharedFileIntact) {
  LegNeer(Fixture("kant_39.txt"));
  ::chmod(Bestand().c_str(), 0444);
  KantoorGegevens.KantoorNaam = "Nieuw";
  EXPECT_EQ(SchrijfKantoor(KantoorMap).Reden(), "Kan " + Bestand() + " niet opslaan: Toegang geweigerd.");
  EXPECT_TRUE(melding_->getoond.empty());
  EXPECT_EQ(ReadFileBytes(Bestand()), Fixture("kant_39.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(map_.path()), fs::directory_iterator()), 1);
}

// This plain TEST uses the global record directly, so it resets the record itself at the end.
TEST(WisKantoor, EmptiesTheTextsAndKeepsTheTaxOfficeNumbers) {
  KantoorGegevens.KantoorNaam = "a";
  KantoorGegevens.NotarisNummer = "b";
  KantoorGegevens.TweedeAchternaam = "c";
  KantoorGegevens.BelastingDienst1 = 11;
  KantoorGegevens.BelastingDienst2 = 22;
  WisKantoor();
  TKantoorGegevens verwacht;
  verwacht.BelastingDienst1 = 11;
  verwacht.BelastingDienst2 = 22;
  EXPECT_EQ(KantoorGegevens, verwacht);
  KantoorGegevens = TKantoorGegevens{};
}

// Anything other than exactly six digits fails, including a leading blank or a dash; among the
// six-digit cases shown, only 123456 and 100006 pass.
TEST(BeconNummerOk, SixDigitsWithTheWeightedCheckDigit) {
  struct Geval {
    const char* nummer;
    bool ok;
  };
  const Geval gevallen[] = {
      {"123456", true},  {"123457", false}, {"012345", false}, {"100006", true}, {"100007", false},
      {"", false},       {"12345", false},  {"1234567", false}, {"12345a", false}, {"12-456", false},
      {" 12345", false}, {"199999", false}, {"100010", false},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(BeconNummerOk(g.nummer), g.ok) << g.nummer;
}

// Fills the global record with an office and presets each return text that is checked to "oud
// <key>", so a test can see which texts were overwritten and which were left alone.
class KopieerKantoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TKantoorGegevens& kg = KantoorGegevens;
    kg = TKantoorGegevens{};
    kg.KantoorNaam = "Kantoor Gamma";
    kg.Straat = "Bezoekweg";
    kg.HuisNr = "1";
    kg.HuisNrExt = "a";
    kg.PostCode = "1111 AA";
    kg.Plaats = "Bezoekdorp";
    kg.Straat2 = "Postweg";
    kg.HuisNr2 = "2";
    kg.HuisNrExt2 = "b";
    kg.PostCode2 = "2222 BB";
    kg.Plaats2 = "Poststad";
    kg.TelFax = "010-1";
    kg.KantoorBecon = "123456";
    kg.Email = "gamma@example.nl";
    kg.VerzendVoorletters = "A.B.";
    kg.VerzendTussenvoegsels = "de";
    kg.VerzendAchternaam = "Groot";
    for (int k : {1, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 110, 111, 112, 115})
      teksten_.Tekst(k) = "oud " + std::to_string(k);
  }
  void TearDown() override { KantoorGegevens = TKantoorGegevens{}; }
  std::string T(int k) const { return teksten_.Tekst(k); }

  TAangifteTeksten teksten_;
};

// With the third argument true, keys 110 to 112 get the sender's name parts and key 115 gets the
// office name; the contact keys 50 to 59 and key 1 keep their old values.
TEST_F(KopieerKantoorTest, TheFilerTakesTheSenderAndTheOfficeName) {
  KopieerKantoorgegevens(teksten_, false, true);
  EXPECT_EQ(T(110), "A.B.");
  EXPECT_EQ(T(111), "de");
  EXPECT_EQ(T(112), "Groot");
  EXPECT_EQ(T(115), "Kantoor Gamma");
  EXPECT_EQ(T(52), "oud 52");
  EXPECT_EQ(T(1), "oud 1");
}

// With both flags false, keys 50 and 51 are emptied, 52 gets the office name and 53 the Becon
// number, 54 to 58 get the postal address, 59 the phone and 1 the e-mail; the filer keys are left
// alone.
TEST_F(KopieerKantoorTest, TheContactTakesThePostalAddress) {
  KopieerKantoorgegevens(teksten_, false, false);
  EXPECT_EQ(T(50), "");
  EXPECT_EQ(T(51), "");
  EXPECT_EQ(T(52), "Kantoor Gamma");
  EXPECT_EQ(T(53), "123456");
  EXPECT_EQ(T(54), "Postweg");
  EXPECT_EQ(T(55), "2");
  EXPECT_EQ(T(56), "b");
  EXPECT_EQ(T(57), "2222 BB");
  EXPECT_EQ(T(58), "Poststad");
  EXPECT_EQ(T(59), "010-1");
  EXPECT_EQ(T(1), "gamma@example.nl");
  EXPECT_EQ(T(110), "oud 110");
}

// Without Straat2, keys 54 to 56 take the visiting street and house number, but key 57 still takes
// PostCode2 "2222 BB". Only once PostCode2 is empty do the postcode and city switch to "1111 AA"
// and "Bezoekdorp".
TEST_F(KopieerKantoorTest, WithoutPostalStreetOrPostcodeTheVisitingAddressIsUsed) {
  KantoorGegevens.Straat2.clear();
  KopieerKantoorgegevens(teksten_, false, false);
  EXPECT_EQ(T(54), "Bezoekweg");
  EXPECT_EQ(T(55), "1");
  EXPECT_EQ(T(56), "a");
  EXPECT_EQ(T(57), "2222 BB");
  KantoorGegevens.PostCode2.clear();
  KopieerKantoorgegevens(teksten_, false, false);
  EXPECT_EQ(T(57), "1111 AA");
  EXPECT_EQ(T(58), "Bezoekdorp");
}

// With the second argument true, name keys 50 to 52 stay. The street gets the prefix "p/a " and
// the result is cut to 40 characters: 4 plus 38 's' gives "p/a " followed by 36 's'.
TEST_F(KopieerKantoorTest, CareOfKeepsTheNameLinesAndPrefixesTheStreet) {
  KantoorGegevens.Straat2 = std::string(38, 's');
  KopieerKantoorgegevens(teksten_, true, false);
  EXPECT_EQ(T(50), "oud 50");
  EXPECT_EQ(T(51), "oud 51");
  EXPECT_EQ(T(52), "oud 52");
  EXPECT_EQ(T(54), "p/a " + std::string(36, 's'));
  KantoorGegevens.Straat2 = "Postweg";
  KopieerKantoorgegevens(teksten_, true, false);
  EXPECT_EQ(T(54), "p/a Postweg");
}

}  // namespace
}  // namespace vyn
