/*
 * Tests the RTF reader LeesRtf and writer SchrijfRtf against the TRtfDocument model. Most cases
 * parse RTF, check paragraphs, runs, tabs and page layout, and then check that writing and reading
 * again gives an equal model. Other cases feed malformed, too deeply nested or foreign RTF, and
 * non-regular files to LeesRtfBestand, expecting a refusal with a set reason and an untouched
 * document.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "print/print_test_support.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/print/rtf_document.h"

namespace vyn {
namespace {

// EXPECT rather than ASSERT, so a parse failure is recorded but the partly read document is still
// returned for further checks.
TRtfDocument Lees(const std::string& rtf) {
  TRtfDocument d;
  EXPECT_TRUE(LeesRtf(rtf, d)) << rtf;
  return d;
}

// A default size of 20 matches the \fs20 used in the sample input.
TRtfRun MaakRun(const std::string& tekst, int grootte = 20) {
  TRtfRun r;
  r.Tekst = tekst;
  r.Grootte = grootte;
  return r;
}

TEST(RtfLezer, AWinRtfLineIsOneParagraphWithItsTabStop) {
  // The \tx600 control becomes one left tab stop at 600, and \tab becomes a tab character inside
  // the run.
  const TRtfDocument d = Lees("{\\rtf1{\\fs20 \\tx600 Naam\\tab Jansen\\par}}");
  ASSERT_EQ(d.Paragrafen.size(), 1u);
  const TRtfParagraaf& p = d.Paragrafen[0];
  EXPECT_EQ(p.Tabs, (std::vector<TRtfTab>{{600, TRtfTab::Soort::Links}}));
  ASSERT_EQ(p.Runs.size(), 1u);
  EXPECT_EQ(p.Runs[0].Tekst, "Naam\tJansen");
  EXPECT_EQ(p.Runs[0].Grootte, 20);
  // Written and read again: the same model.
  EXPECT_EQ(Lees(SchrijfRtf(d)), d);
}

// A whole job of the engine through TWinRtf, read back.
TEST(RtfLezer, ReadsWhatTheEngineWrites) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  test::ScopedFakePresenter melding;
  test::TempDir map;
  auto meting = std::make_shared<test::TVasteMeting>();
  // A fixed printer measurement, so the fonts and sizes the engine writes do not depend on the
  // machine.
  ZetPrinterMeting(meting);
  taak.Wysiwyg = false;
  taak.MargeTekst = std::string(8, ' ');
  taak.UitvoerSoort = SoortRtf;
  taak.UitvoerBestand = map.file("uit.rtf");
  taak.VoegKopToe("Pagina ###");
  taak.KopOpEerstePagina = false;
  taak.NulBlanco = true;
  // The whole job runs inside DrukAf, which writes to the RTF file named in UitvoerBestand.
  taak.DrukAf([&] {
    taak.PrintRegel("Naam_J. {de} \\Vries");
    taak.PrintRegel(taak.StreepRegelTekst());
    taak.PrintKleineWitregel();
    taak.PrintGearceerdBedrag("Som", 11, 0);
    taak.PrintBedrag("Bedrag", 11, 100);
    taak.LeegBufferEnPagina();
    taak.PrintRegel(KopRegelTekst("Kop", 1));
    taak.LeegBuffer();
  });
  // The globals are reset before reading, so the read result cannot depend on the job's state.
  test::ZetBeginStaat();
  const auto gelezen = LeesRtfBestand(map.file("uit.rtf"));
  ASSERT_TRUE(gelezen) << gelezen.Reden();
  const TRtfDocument& d = gelezen.Waarde();
  EXPECT_EQ(d.MargeLinks, 1200);
  EXPECT_EQ(d.MargeBoven, (1 + 4) * 240 + 240);
  EXPECT_TRUE(d.TitelPagina);
  ASSERT_GE(d.Lettertypen.size(), 4u);
  EXPECT_EQ(d.Lettertypen[0], "Arial");
  EXPECT_EQ(d.Lettertypen[3], "Times New Roman");
  // Five colours, with entry 0 automatic. Entry 3 is the grey 224 that the shaded amount refers to
  // below.
  ASSERT_EQ(d.Kleuren.size(), 5u);
  EXPECT_TRUE(d.Kleuren[0].Automatisch);
  EXPECT_EQ(d.Kleuren[3], (TRtfKleur{224, 224, 224, false}));

  ASSERT_EQ(d.Paragrafen.size(), 6u);
  EXPECT_EQ(d.Paragrafen[0].Runs, (std::vector<TRtfRun>{MaakRun("Naam\tJ. {de} \\Vries")}));
  // The rule: a right tab at its end, a struck-through tab.
  TRtfRun streep = MaakRun("\t");
  streep.Doorgestreept = true;
  EXPECT_EQ(d.Paragrafen[1].Tabs, (std::vector<TRtfTab>{{8880, TRtfTab::Soort::Rechts}}));
  EXPECT_EQ(d.Paragrafen[1].Runs, (std::vector<TRtfRun>{streep}));
  // The small empty line: a blank of a third of the size.
  EXPECT_EQ(d.Paragrafen[2].Runs, (std::vector<TRtfRun>{MaakRun(" ", 6)}));
  // A shaded empty amount: highlighted blanks up to a right tab.
  ASSERT_EQ(d.Paragrafen[3].Runs.size(), 2u);
  // The second run of the shaded amount uses colour index 3 from the table checked above.
  EXPECT_EQ(d.Paragrafen[3].Runs[1].Achtergrond, 3);
  EXPECT_EQ(d.Paragrafen[3].Runs[1].Tekst, "\t" + std::string(11, ' '));
  EXPECT_EQ(d.Paragrafen[4].Runs, (std::vector<TRtfRun>{MaakRun("Bedrag\t\x80\t100")}));
  // LeegBufferEnPagina after the amount shows up as a page break after this paragraph.
  EXPECT_TRUE(d.Paragrafen[4].PaginaNa);
  TRtfRun kop = MaakRun("Kop");
  kop.Vet = true;
  EXPECT_EQ(d.Paragrafen[5].Runs, (std::vector<TRtfRun>{kop}));

  // The header: the top lines, then the heading with the page-number field.
  ASSERT_EQ(d.Koptekst.size(), 5u);
  const auto& kopRuns = d.Koptekst[4].Runs;
  ASSERT_EQ(kopRuns.size(), 2u);
  EXPECT_EQ(kopRuns[0].Tekst, "\tPagina ");
  EXPECT_TRUE(kopRuns[0].Cursief);
  // The page number is a field whose text is "1" in the model.
  EXPECT_TRUE(kopRuns[1].PaginaNummer);
  EXPECT_EQ(kopRuns[1].Tekst, "1");

  EXPECT_EQ(Lees(SchrijfRtf(d)), d);
}

TEST(RtfLezer, RefusesWhatIsNoRtfAndLoadsNothing) {
  // A thousand opening braces, far beyond the allowed depth.
  const std::string diep = "{\\rtf1" + std::string(1000, '{');
  const std::string volledig = "{\\rtf1{\\fs20 tekst\\par}}";
  const std::string gevallen[] = {
      diep,
      volledig.substr(0, volledig.size() - 1),  // cut before its last brace
      "{\\rtf1 a}}",                           // one brace too many
      "geen rtf",
      "",
      "{\\rtf1" + std::string(MaxRtfGroepen, '{') + std::string(MaxRtfGroepen + 1, '}'),
  };
  for (const auto& g : gevallen) {
    TRtfDocument d;
    // The sentinel 77 proves that a refused parse writes nothing into the document.
    d.MargeLinks = 77;
    EXPECT_FALSE(LeesRtf(g, d)) << g.substr(0, 40);
    EXPECT_EQ(d.MargeLinks, 77);
    EXPECT_TRUE(d.Paragrafen.empty());
  }
  // Exactly the allowed depth is fine.
  TRtfDocument d;
  // The outer group plus MaxRtfGroepen - 1 more is exactly MaxRtfGroepen deep, and is accepted.
  EXPECT_TRUE(LeesRtf("{\\rtf1" + std::string(MaxRtfGroepen - 1, '{') + "x" + std::string(MaxRtfGroepen, '}'), d));

  test::TempDir map;
  test::WriteFileBytes(map.file("kapot.rtf"), diep);
  const auto kapot = LeesRtfBestand(map.file("kapot.rtf"));
  EXPECT_FALSE(kapot);
  EXPECT_EQ(kapot.Reden(), "Bestand " + map.file("kapot.rtf") + " is geen leesbaar RTF-bestand.");
}

TEST(RtfLezer, OnlyRegularFilesAreReadAndNoneIsWaitedFor) {
  test::TempDir map;
  const std::string rtf = "{\\rtf1 tekst\\par}";
  test::WriteFileBytes(map.file("echt.rtf"), rtf);
  std::filesystem::create_directory(map.file("map.rtf"));
  std::filesystem::create_symlink("/dev/zero", map.file("apparaat.rtf"));
  ASSERT_EQ(::mkfifo(map.file("pijp.rtf").c_str(), 0600), 0);
  std::string bytes;
  const auto echt = LeesRtfBestand(map.file("echt.rtf"), &bytes);
  ASSERT_TRUE(echt) << echt.Reden();
  EXPECT_EQ(bytes, rtf);
  // A pipe without a writer would block a plain open for ever: it goes last.
  for (const char* naam : {"map.rtf", "apparaat.rtf", "pijp.rtf"}) {
    const auto gelezen = LeesRtfBestand(map.file(naam));
    EXPECT_FALSE(gelezen) << naam;
    EXPECT_EQ(gelezen.Reden(), "Bestand " + map.file(naam) + " is geen gewoon bestand.");
    // Stops the loop before the pipe if an earlier case already failed, since a wrong open of the
    // pipe would hang the test.
    ASSERT_FALSE(HasFailure());
  }
}

TEST(RtfLezer, ForeignRtfIsReadSafely) {
  struct Geval {
    std::string rtf, tekst;
  } gevallen[] = {
      {"{\\rtf1\\ansi Caf\\'e9 \\'80\\par}", "Caf\xE9 \x80"},
      {"{\\rtf1 raw \xE9\\par}", "raw \xE9"},
      {"{\\rtf1\\uc1 \\u8364?\\u-3913? x\\par}", "\x80? x"},
      {"{\\rtf1\\uc0 \\u233 x\\par}", "\xE9x"},
      {"{\\rtf1{\\*\\generator Word;}{\\info{\\title Titel}}{\\stylesheet{\\s0 Normal;}}a\\par}", "a"},
      {"{\\rtf1 a{\\*\\onbekend {geneste} tekst}b\\onbekendwoord12 c\\par}", "abc"},
      {"{\\rtf1 \\bin3 {{{x\\par}", "x"},
      {"{\\rtf1 \\emdash\\endash\\bullet\\~\\_\\lquote\\rquote\\-x\\par}", "\x97\x96\x95\xA0-\x91\x92x"},
      {"{\\rtf1 {\\pict\\wmetafile8 0102ff}y\\par}", "y"},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par}", "link"},
  };
  for (const auto& g : gevallen) {
    const TRtfDocument d = Lees(g.rtf);
    ASSERT_EQ(d.Paragrafen.size(), 1u) << g.rtf;
    std::string tekst;
    for (const auto& r : d.Paragrafen[0].Runs) tekst += r.Tekst;
    EXPECT_EQ(tekst, g.tekst) << g.rtf;
    EXPECT_FALSE(d.Paragrafen[0].Runs.back().PaginaNummer);
  }
}

// The writer escapes braces and backslashes and writes every byte of 0x80 or above as a \' hex
// escape, so the output is pure 7-bit. Shading is written as \highlight, never \cb.
TEST(RtfSchrijver, EscapesAndWritesHighBytesAsHex) {
  TRtfDocument d;
  d.Kleuren = {TRtfKleur{0, 0, 0, true}, TRtfKleur{224, 224, 224, false}};
  TRtfParagraaf p;
  TRtfRun r = MaakRun("\x80 100 {x} \\y");
  r.Achtergrond = 1;
  p.Runs.push_back(r);
  p.Uitlijning = TRtfParagraaf::Soort::Rechts;
  p.PaginaNa = true;
  d.Paragrafen.push_back(p);
  TRtfRun paginaVeld = MaakRun("1");
  paginaVeld.PaginaNummer = true;
  d.Koptekst.push_back(TRtfParagraaf{{{1080, TRtfTab::Soort::Rechts}}, {MaakRun("\tPagina "), paginaVeld}});
  d.TitelPagina = true;
  const std::string rtf = SchrijfRtf(d);
  EXPECT_NE(rtf.find("\\'80 100 \\{x\\} \\\\y"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\highlight1 "), std::string::npos);
  EXPECT_EQ(rtf.find("\\cb"), std::string::npos);
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(Lees(rtf), d);
}

// Paper and margins from a crafted file are held to what a page can be: the
// paper between one and twenty-two inches, the margins leaving room for a
// line, whatever numbers the file gives (also at the ends of the int range).
TEST(RtfLezer, PaperAndMarginsAreHeldToAPageThatHoldsALine) {
  struct Geval {
    const char* naam;
    std::string kop;
  } gevallen[] = {
      {"extremes", "\\paperw-2147483648\\paperh2147483647\\margl2147483647\\margr2147483647\\margt-2147483648"
                   "\\margb2147483647"},
      {"margins wider than the paper", "\\paperw11909\\paperh16834\\margl9000\\margr9000\\margt9000\\margb9000"},
      {"a zero paper", "\\paperw0\\paperh0"},
      {"an ordinary page", "\\paperw11909\\paperh16834\\margl1088\\margr1088\\margt1550\\margb200"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TRtfDocument d;
    ASSERT_TRUE(LeesRtf("{\\rtf1\\ansi" + g.kop + " Tekst\\par}", d));
    EXPECT_GE(d.PapierBreedte, 1440);
    EXPECT_LE(d.PapierBreedte, 31680);
    EXPECT_GE(d.PapierHoogte, 1440);
    EXPECT_LE(d.PapierHoogte, 31680);
    // Whatever the file gives, no margin is negative, and at least 720 twips remain between the
    // margins in both directions.
    for (int m : {d.MargeLinks, d.MargeRechts, d.MargeBoven, d.MargeOnder}) EXPECT_GE(m, 0);
    EXPECT_GE(d.PapierBreedte - d.MargeLinks - d.MargeRechts, 720);
    EXPECT_GE(d.PapierHoogte - d.MargeBoven - d.MargeOnder, 720);
  }
  // Ordinary in-range values pass through unchanged.
  TRtfDocument gewoon;
  ASSERT_TRUE(LeesRtf("{\\rtf1\\ansi\\paperw11909\\paperh16834\\margl1088\\margr1088\\margt1550\\margb200 x\\par}", gewoon));
  EXPECT_EQ(gewoon.PapierBreedte, 11909);
  EXPECT_EQ(gewoon.MargeLinks, 1088);
  EXPECT_EQ(gewoon.MargeBoven, 1550);
  EXPECT_EQ(gewoon.MargeOnder, 200);
}

}  // namespace
}  // namespace vyn
