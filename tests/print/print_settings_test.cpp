/*
 * Tests how the window's print settings are read from and saved to the .prs file, and how they
 * turn into a print job. Each test starts from reset global settings, then runs WinPrinterLees or
 * BewaarPrinterInstellingen against a file in a temporary folder and checks the global
 * AfdrukInstellingen or the saved bytes. WinPrinterCalc then derives the job's layout fields from
 * those globals. Several tests check that errors come back as a TUitkomst reason and that the fake
 * presenter shows nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "print/print_test_support.h"
#include "support/fake_presenter.h"
#include "support/foreign_holder.h"
#include "support/foreign_link.h"
#include "support/group_share.h"
#include "support/umask.h"
#include "support/test_env.h"

namespace vyn {
namespace {

// Fixture shared by every test. SetUp clears the global settings and the routes, points the job at
// this fixture's settings file, and resets StandaardAfdrukInstellingen so no earlier test leaks
// into the next.
class PrintSettingsTest : public ::testing::Test {
 protected:
  TAfdrukTaak taak;
  // ZetBeginStaat runs again in TearDown, so the global state is also reset after the last test.
  void SetUp() override {
    test::ZetBeginStaat();
    // bestand is already built when SetUp runs, because members are initialised before the
    // constructor body.
    taak.InstellingenBestand = bestand;
    taak.MargesUitInstellingen = false;
    StandaardAfdrukInstellingen = TAfdrukInstellingen{};
  }
  void TearDown() override { test::ZetBeginStaat(); }
  // The full path of the settings file, used to write or read its raw bytes directly.
  std::string Bestand() const { return map.file("Donavo2021.prs"); }

  // Declared before bestand on purpose: members are built in declaration order, so map.path() must
  // already exist when bestand is initialised from it.
  test::TempDir map;
  // The window's print-settings file.
  const TPrinterBestand bestand{map.path().string(), "Donavo2021.prs"};
  // Records every message the code shows; tests expect getoond to stay empty because errors must
  // reach the caller only.
  test::ScopedFakePresenter melding;
};

// Lists the key of each CRLF-separated line, meaning the text before its first '='. Lines without
// '=' (such as the [Printer] header) are skipped, and a last line without CRLF still counts. For
// "[Printer]\r\nA=1\r\nB=2" this gives {"A","B"}. The begin+2 step past the end also ends the
// loop.
std::vector<std::string> Sleutels(const std::string& bytes) {
  std::vector<std::string> r;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t e = bytes.find("\r\n", begin);
    if (e == std::string::npos) e = bytes.size();
    const std::string regel = bytes.substr(begin, e - begin);
    if (auto is = regel.find('='); is != std::string::npos) r.push_back(regel.substr(0, is));
    begin = e + 2;
  }
  return r;
}

TEST_F(PrintSettingsTest, WithoutAFileTheDefaultsApply) {
  // A non-default font set first proves that reading with no file present puts the defaults back
  // rather than leaving old values.
  AfdrukInstellingen.HetFont = "Iets";
  ASSERT_TRUE(WinPrinterLees(bestand));
  const TAfdrukInstellingen& a = AfdrukInstellingen;
  EXPECT_EQ(a.HetFont, "Arial");
  EXPECT_EQ(a.StandaardGr, 10);
  EXPECT_EQ(a.LinkerM, 8);
  EXPECT_EQ(a.BovenM, 4);
  EXPECT_EQ(a.OnderM, 4);
  EXPECT_EQ(a.LijnSoort, 1);
  EXPECT_EQ(a.LijnOnderGetal, 1);
  EXPECT_EQ(a.RasterZ, 2);
  EXPECT_EQ(a.ValSymAfdruk, 2);
  EXPECT_EQ(a.NulAfdruk, 1);
  EXPECT_EQ(a.Nihilprint, 1);
  EXPECT_EQ(a.RKopIB, "Toelichting inkomen 2020");
  EXPECT_TRUE(melding->getoond.empty());

  // The defaults turned into job fields: RasterZ 2 gives grey 224, and LinkerM 8 gives eight
  // spaces of margin text.
  WinPrinterCalc(taak);
  EXPECT_EQ(taak.MargeTekst, std::string(8, ' '));
  EXPECT_EQ(taak.RasterGrijs, 224);
  EXPECT_EQ(taak.StreepTeken, '-');
  EXPECT_EQ(taak.ValutaTabel[0], '\x80');
  EXPECT_EQ(taak.ValutaTeken, '\x80');
  EXPECT_EQ(taak.NihilTekst, "NIHIL");
  EXPECT_FALSE(taak.NulBlanco);
  EXPECT_EQ(taak.BovenRegels, 2);
  EXPECT_EQ(taak.OnderRegels, 0);
  EXPECT_EQ(taak.NadrukFont.Grootte, 14);
  EXPECT_TRUE(taak.NadrukFont.Vet);
  EXPECT_TRUE(taak.Kop2Font.Onderstreept);
  EXPECT_EQ(taak.Rtf.Instellingen().LinkerM, 8);
  // With margins taken from the settings, the top and bottom lines follow BovenM and OnderM (4 and
  // 4) instead of the fixed 2 and 0 seen above.
  taak.MargesUitInstellingen = true;
  WinPrinterCalc(taak);
  EXPECT_EQ(taak.BovenRegels, 4);
  EXPECT_EQ(taak.OnderRegels, 4);
}

TEST_F(PrintSettingsTest, SavingWritesTheKeysInGroupOrder) {
  StandaardPrinterInstellingen();
  ASSERT_TRUE(BewaarPrinterInstellingen(bestand));
  const std::string bytes = test::ReadFileBytes(Bestand());
  // rfind with start 0 is a starts-with check: the file must open with the section and its first
  // two keys.
  EXPECT_EQ(bytes.rfind("[Printer]\r\nWysiwyg=1\r\nHetFont=Arial\r\n", 0), 0u) << bytes;
  EXPECT_EQ(Sleutels(bytes),
            (std::vector<std::string>{"Wysiwyg", "HetFont", "LinkerM", "BovenM", "OnderM", "ValSymAfdruk",
                                      "EuroSymbool", "GuldenSymbool", "NulAfdruk", "KantNaamErboven", "Nihilprint",
                                      "LijnSoort", "LijnOnderGetal", "RKopIB", "RKopVB", "defRKopIB", "RasterZ",
                                      "StandaardGr", "Kop1Gr", "Kop1Vet", "Kop1Cursief", "Kop1Onderstreept",
                                      "Kop2Gr", "Kop2Vet", "Kop2Cursief", "Kop2Onderstreept", "SubKopGr",
                                      "SubKopVet", "SubKopCursief", "SubKopOnderstreept", "SubKopRechts",
                                      "SubKopKapitaal", "PaginaKopGr", "PaginaKopVet", "PaginaKopCursief",
                                      "PaginaKopOnderstreept"}));
  EXPECT_NE(bytes.find("EuroSymbool=\x80\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("defRKopIB=Toelichting inkomen 2020\r\n"), std::string::npos);

  // What was written reads back the same.
  const TAfdrukInstellingen geschreven = AfdrukInstellingen;
  // A cleared struct with LinkerM set to 1 makes sure the value read back really came from the
  // file.
  AfdrukInstellingen = TAfdrukInstellingen{};
  AfdrukInstellingen.LinkerM = 1;
  ASSERT_TRUE(WinPrinterLees(bestand));
  EXPECT_EQ(AfdrukInstellingen.LinkerM, geschreven.LinkerM);
  EXPECT_EQ(AfdrukInstellingen.EuroSymbool, '\x80');
  EXPECT_EQ(AfdrukInstellingen.RKopIB, geschreven.RKopIB);
}

// Switching a write group off leaves that group's lines exactly as they were in the old file and
// writes none of its other keys, while the groups still on are rewritten.
TEST_F(PrintSettingsTest, GroupsSwitchedOffKeepTheirLinesUntouched) {
  const std::string oud = "[Printer]\r\nRKopIB=Eigen kop\r\nKantNaamErboven=0\r\nLinkerM=3\r\n";
  test::WriteFileBytes(Bestand(), oud);
  ASSERT_TRUE(WinPrinterLees(bestand));
  EXPECT_EQ(AfdrukInstellingen.RKopIB, "Eigen kop");
  EXPECT_EQ(AfdrukInstellingen.KantNaamErboven, 0);
  AfdrukInstellingen.LinkerM = 5;
  AfdrukInstellingen.RKopIB = "Nieuw";
  TSchrijfVlaggen vlaggen = AlleSchrijfGroepen();
  // The flags are indexed from zero, hence the minus one. From the expected bytes, groups 13 and 7
  // between them cover the RKop headings and KantNaamErboven, while LinkerM lies outside both and
  // is rewritten as 5.
  vlaggen[13 - 1] = false;
  vlaggen[7 - 1] = false;
  ASSERT_TRUE(BewaarPrinterInstellingen(bestand, vlaggen));
  const std::string bytes = test::ReadFileBytes(Bestand());
  EXPECT_EQ(bytes.rfind("[Printer]\r\nRKopIB=Eigen kop\r\nKantNaamErboven=0\r\nLinkerM=5\r\n", 0), 0u) << bytes;
  EXPECT_EQ(bytes.find("RKopVB"), std::string::npos);
  EXPECT_EQ(bytes.find("defRKopIB"), std::string::npos);
}

TEST_F(PrintSettingsTest, LongTextsAreCutAndUnknownValuesChangeNothing) {
  // A 45-character font is cut to 40. LinkerM=x is not a number, so the default 8 stays. RasterZ 3
  // is taken and gives grey 192.
  test::WriteFileBytes(Bestand(), "[Printer]\r\nHetFont=" + std::string(45, 'F') + "\r\nRasterZ=3\r\nLinkerM=x\r\n");
  ASSERT_TRUE(WinPrinterLees(bestand));
  EXPECT_EQ(AfdrukInstellingen.HetFont, std::string(40, 'F'));
  EXPECT_EQ(AfdrukInstellingen.LinkerM, 8);
  WinPrinterCalc(taak);
  EXPECT_EQ(taak.RasterGrijs, 192);
  // The second file's RasterZ 7 is refused, so grey stays 192. The other values switch the rule
  // character, the currency sign and the nil text.
  test::WriteFileBytes(Bestand(), "[Printer]\r\nRasterZ=7\r\nLijnSoort=2\r\nValSymAfdruk=1\r\nNihilprint=0\r\n");
  ASSERT_TRUE(WinPrinterLees(bestand));
  WinPrinterCalc(taak);
  EXPECT_EQ(taak.RasterGrijs, 192);
  EXPECT_EQ(taak.StreepTeken, '=');
  EXPECT_EQ(taak.ValutaTeken, 'E');
  EXPECT_EQ(taak.NihilTekst, "0");
  EXPECT_EQ(taak.StandaardFont.Naam, "Arial");
}

TEST_F(PrintSettingsTest, NumbersOutsideTheDialogsRangesAreHeldToThem) {
  test::WriteFileBytes(Bestand(),
                       "[Printer]\r\nBovenM=2147483647\r\nOnderM=2147483647\r\nLinkerM=-2147483648\r\n"
                       "StandaardGr=1000\r\nKop1Gr=-4\r\nRasterZ=-3\r\nLijnSoort=-9\r\nLijnOnderGetal=99\r\n"
                       "ValSymAfdruk=5\r\nWysiwyg=5\r\nKop1Vet=7\r\nNulAfdruk=-1\r\nKop2Onderstreept=0\r\n");
  // Every extreme in the file, including both int limits, is clamped to the range the dialog
  // allows. For example, BovenM 2147483647 becomes 10, LinkerM -2147483648 becomes 0, and
  // StandaardGr 1000 becomes 14.
  ASSERT_TRUE(WinPrinterLees(bestand));
  const TAfdrukInstellingen& a = AfdrukInstellingen;
  const std::pair<std::int32_t, std::int32_t> gevallen[] = {
      {a.BovenM, 10},     {a.OnderM, 10},        {a.LinkerM, 0},      {a.StandaardGr, 14}, {a.Kop1Gr, 6},
      {a.RasterZ, 0},     {a.LijnSoort, -1},     {a.LijnOnderGetal, 2}, {a.ValSymAfdruk, 2}, {a.Wysiwyg, 0},
      {a.Kop1Vet, 1},     {a.NulAfdruk, 1},      {a.Kop2Onderstreept, 0},
  };
  // The index is streamed so a failure names which pair differed.
  for (std::size_t i = 0; i < std::size(gevallen); ++i) EXPECT_EQ(gevallen[i].first, gevallen[i].second) << i;
  ASSERT_FALSE(HasFailure());  // unheld margins would print some two thousand million empty lines

  // A printout with them ends, each page holding text.
  auto route = std::make_shared<test::TOpnameRoute>();
  ZetUitvoerRoute(SoortPdf, route);
  taak.UitvoerSoort = SoortPdf;
  taak.MargesUitInstellingen = true;
  // Margins come from the clamped settings, so each page has 10 empty lines at the bottom.
  WinPrinterCalc(taak);
  ASSERT_TRUE(taak.BeginAfdruk());
  // At 44 text lines per page, 100 lines make 44 + 44 + 12, which is three pages, the last ending
  // at "Regel 100".
  for (int i = 1; i <= 100; ++i) taak.PrintRegel("Regel " + std::to_string(i));
  taak.LeegBuffer();
  taak.SluitAfdruk();
  const auto paginas = route->Paginas();
  // 64 lines less 10 below: 54, of which 10 empty ones above and 44 of text.
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_EQ(paginas[0].size(), 54u);
  EXPECT_EQ(paginas[2].back(), "Regel 100");
}

TEST_F(PrintSettingsTest, ReadingAndSavingErrorsAreShown) {
  // A folder in the place of the file can neither be read nor replaced.
  std::filesystem::create_directory(Bestand());
  AfdrukInstellingen.LinkerM = 6;
  // The reason names the file and goes to the caller; the reader shows nothing itself.
  const TUitkomst gelezen = WinPrinterLees(bestand);
  ASSERT_FALSE(gelezen);
  EXPECT_EQ(gelezen.Reden().rfind("Fout bij inlezen afdrukinstellingen:\r\n", 0), 0u);
  EXPECT_NE(gelezen.Reden().find(Bestand()), std::string::npos) << gelezen.Reden();
  // A failed read leaves the settings read earlier unchanged.
  EXPECT_EQ(AfdrukInstellingen.LinkerM, 6);
  const TUitkomst bewaard = BewaarPrinterInstellingen(bestand);
  ASSERT_FALSE(bewaard);
  EXPECT_EQ(bewaard.Reden().rfind("Fout bij opslag afdrukinstellingen:\r\n", 0), 0u);
  EXPECT_NE(bewaard.Reden().find(Bestand()), std::string::npos) << bewaard.Reden();
  EXPECT_TRUE(melding->getoond.empty());
}

// The print settings are read and saved through the user's own link; at a
// link another account could have put neither happens: the reason names the
// file, the file the link leads to stays as it was and the settings read
// before stay in use.
TEST_F(PrintSettingsTest, NeverReadOrSavedThroughAnotherAccountsLink) {
  const std::string eigen = "[Printer]\r\nLinkerM=7\r\n";
  // Each case gives a link mode and whether that link should be followed (gevolgd). A fresh
  // temporary folder keeps the cases apart.
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    test::TempDir d;
    test::TKoppelingOpNaam link(d, "Donavo2021.prs", g.modus, eigen);
    const TPrinterBestand opLink{link.Houder(), "Donavo2021.prs"};
    AfdrukInstellingen.LinkerM = 6;
    const TUitkomst gelezen = WinPrinterLees(opLink);
    EXPECT_EQ(AfdrukInstellingen.LinkerM, g.gevolgd ? 7 : 6);
    AfdrukInstellingen.LinkerM = 5;
    const TUitkomst bewaard = BewaarPrinterInstellingen(opLink);
    // The save must never replace the link itself with a regular file, whether or not it followed
    // it.
    EXPECT_TRUE(link.IsNogKoppeling());
    if (g.gevolgd) {
      EXPECT_TRUE(gelezen) << gelezen.Reden();
      EXPECT_TRUE(bewaard) << bewaard.Reden();
      EXPECT_NE(link.DoelInhoud().find("LinkerM=5"), std::string::npos) << link.DoelInhoud();
      continue;
    }
    // Both the read and the save failure must start with their own heading, name the link, and say
    // it is a symbolic link.
    for (const auto& [kop, uitkomst] : {std::pair{"Fout bij inlezen afdrukinstellingen:\r\n", gelezen},
                                        std::pair{"Fout bij opslag afdrukinstellingen:\r\n", bewaard}}) {
      const std::string reden = uitkomst.Reden();
      EXPECT_EQ(reden.rfind(kop, 0), 0u) << reden;
      EXPECT_NE(reden.find(link.Link()), std::string::npos) << reden;
      EXPECT_NE(reden.find("symbolische koppeling"), std::string::npos) << reden;
    }
    EXPECT_EQ(link.DoelInhoud(), eigen);
  }
  EXPECT_TRUE(melding->getoond.empty());
}

// The print settings are written only into a file the save has just made:
// another account's file at the name an earlier version wrote through
// first, held open and locked, gets none of them and holds nothing up.
TEST_F(PrintSettingsTest, AnotherAccountsFileBesideTheSettingsGetsNothing) {
  // Needs root so that a second account can own and hold the neighbouring file.
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  test::TempDir d;
  const test::TGroepsMap share(d.path());
  ASSERT_TRUE(share.Klaar()) << share.Reden();
  test::TVreemdeHouder ander({share.Gedeeld(".Donavo2021.prs.opslaan")});
  ASSERT_TRUE(ander.Klaar());
  // Umask 077 for the duration of the save, so the new settings file is made without group or
  // other permissions.
  const test::TUmask masker(077);
  AfdrukInstellingen.LinkerM = 5;
  const TUitkomst bewaard = BewaarPrinterInstellingen(TPrinterBestand{share.Gedeeld(""), "Donavo2021.prs"});
  EXPECT_TRUE(bewaard) << bewaard.Reden();
  EXPECT_NE(test::ReadFileBytes(share.Gedeeld("Donavo2021.prs")).find("LinkerM=5"), std::string::npos);
  // The other account's held file keeps exactly its empty content.
  EXPECT_EQ(ander.Inhoud(), ander.Leeg());
}

}  // namespace
}  // namespace vyn
