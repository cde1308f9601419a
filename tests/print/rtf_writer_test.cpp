/*
 * Runs print jobs of the RTF kind through TAfdrukTaak and compares the bytes written with expected
 * RTF lines; other tests cover the plain-text, screen and failing-file routes and the font check.
 * RtfTest resets the shared state, installs a fixed printer measurement, sets the margin settings
 * on the RTF writer and points the job at a fresh file in a temporary folder. Druk runs a
 * generator inside DrukAf and splits the file on CRLF. Paragraaf runs SetUp again to get the
 * single paragraph one printed line becomes. The first four lines of every file are the document
 * head, so most checks look from index four on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "print/print_test_support.h"
#include "support/fake_presenter.h"
#include "support/foreign_link.h"
#include "support/test_env.h"

namespace vyn {
namespace {

// Splits on CRLF only and drops the separators: "a\r\nb\r\n" gives {"a", "b"} with no empty last
// element, because the loop stops once begin reaches the end. A lone "\n" stays inside its line,
// and empty input gives an empty vector.
std::vector<std::string> Regels(const std::string& bytes) {
  std::vector<std::string> r;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t e = bytes.find("\r\n", begin);
    // No CRLF after the last piece: the rest of the bytes make the final line.
    if (e == std::string::npos) e = bytes.size();
    r.push_back(bytes.substr(begin, e - begin));
    // Skips both separator bytes; when the last piece had no CRLF this lands past the end and the
    // loop stops.
    begin = e + 2;
  }
  return r;
}

// taak.Wysiwyg off, fonts 16 screen pixels high at 96 dpi and 50 dots per column,
// LinkerM 8: the RTF page setup of the fixed 600-dpi printer.
class RtfTest : public ::testing::Test {
 protected:
  // One job object for the whole test; SetUp, Paragraaf and the table tests set its fields again
  // instead of building a new one.
  TAfdrukTaak taak;
  void SetUp() override {
    // Shared state is reset before the settings below are set, so every run starts from the same
    // defaults.
    test::ZetBeginStaat();
    meting = std::make_shared<test::TVasteMeting>();
    // The tests later change fields of this shared measurement (liggend, printer, font) and expect
    // the job to use the changed values.
    ZetPrinterMeting(meting);
    taak.Wysiwyg = false;
    AfdrukInstellingen.LinkerM = 8;
    // The writer is given the settings here; cases that change AfdrukInstellingen afterwards call
    // ZetInstellingen again so the writer uses the new values.
    taak.Rtf.ZetInstellingen(AfdrukInstellingen);
    // Eight blanks, matching the left margin of 8 set above.
    taak.MargeTekst = std::string(8, ' ');
    // These four top lines appear as the four empty paragraphs at the start of the page header.
    taak.BovenRegels = 4;
    taak.UitvoerSoort = SoortRtf;
    taak.UitvoerBestand = map.file("uit.rtf");
    // Removed so that no file left by an earlier run makes BeginAfdruk ask the overwrite question.
    std::filesystem::remove(taak.UitvoerBestand);
  }
  void TearDown() override { test::ZetBeginStaat(); }

  // Runs one job and gives the file's lines.
  std::vector<std::string> Druk(const std::function<void()>& generator) {
    taak.DrukAf(generator);
    // A job that fails leaves no file, so this gives an empty list; the sixty-sixth-field test
    // relies on that.
    if (!std::filesystem::exists(taak.UitvoerBestand)) return {};
    return Regels(test::ReadFileBytes(taak.UitvoerBestand));
  }
  // The paragraph one line of a job becomes (after the four head lines).
  std::string Paragraaf(const std::string& regel) {
    // Resetting the state and rerunning SetUp means each call sees only its own line, and any
    // setting changed before the call is lost.
    test::ZetBeginStaat();
    SetUp();
    const auto r = Druk([&] {
      taak.PrintRegel(regel);
      taak.LeegBuffer();
    });
    // Index four is the first paragraph after the head lines; "<geen>" stands for a file without
    // one, so the comparison fails with a readable value.
    return r.size() > 4 ? r[4] : std::string("<geen>");
  }

  // Holds uit.rtf. SetUp runs after every member is constructed, so it can use this member even
  // though the member is declared below taak.
  test::TempDir map;
  std::shared_ptr<test::TVasteMeting> meting;
  // Records anything the job would show the user; the tests expect it to stay empty because
  // failures go into Uitkomst instead.
  test::ScopedFakePresenter melding;
};

TEST_F(RtfTest, DocumentHeadLinesAndPageHeader) {
  taak.VoegKopToe("Aangifte");
  // The ### of this heading comes out in the header as the page-number field.
  taak.VoegKopToe("Pagina ###");
  const auto r = Druk([&] {
    taak.PrintRegel("Naam_Jansen");
    taak.PrintRegel(taak.StreepRegelTekst());
    taak.PrintKleineWitregel();
    taak.PrintRegel("Tweede_regel");
    taak.LeegBuffer();
  });
  // Stops here if the file is too short, so the head lines below are never read out of range.
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[0], "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\fswiss MS Sans Serif;}");
  EXPECT_EQ(r[1], "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}");
  // The third line is the colour table; \highlight3 in later paragraphs picks its third entry, the
  // 224 grey.
  EXPECT_EQ(r[2],
            "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;\\red192\\green192"
            "\\blue192;}");
  EXPECT_EQ(r[3],
            "\\paperw11909\\paperh16834\\margl1200\\margr1200\\margt1680\\margb240\\deflang1033\\pard\\plain\\f0\\fs20");
  // An underscore becomes a tab with a stop after the text before it, at 120 twips per column:
  // "Naam_" spans five columns, giving \tx600, and "Tweede_" spans seven, giving \tx840. The
  // header group comes after the body.
  const std::vector<std::string> verwacht = {
      "{\\fs20 \\tx600 Naam\\tab Jansen\\par}",
      "{\\tqr\\tx8880 \\strike \\tab \\strike0 \\par}",
      "\\fs6  \\par\\fs20",
      "{\\fs20 \\tx840 Tweede\\tab regel\\par}",
      // The page header: the top lines and the headings, the page number as a field.
      "{\\header\\f0\\fs20\\i ",
      "{\\fs20 \\par}",
      "{\\fs20 \\par}",
      "{\\fs20 \\par}",
      "{\\fs20 \\par}",
      "{\\fs20 Aangifte\\par}",
      "{\\fs20 \\tqr\\tx1080 \\tab Pagina " + RtfPaginaVeld + "\\par}",
      "}",
      "}",
  };
  // Compares everything after the head lines, so any extra or missing paragraph fails the test.
  EXPECT_EQ(std::vector<std::string>(r.begin() + 4, r.end()), verwacht);
  // The busy flag is cleared again once the job has ended.
  EXPECT_FALSE(taak.AfdrukBezig);
}

TEST_F(RtfTest, PageEndsHeadingsOffPageOneAndLandscape) {
  taak.VoegKopToe("Kop");
  // With headings off page one, the writer adds \titlepg, so the first page gets a header of its
  // own without the headings.
  taak.KopOpEerstePagina = false;
  meting->liggend = true;
  const auto r = Druk([&] {
    taak.PrintRegel("een");
    taak.LeegBufferEnPagina();
    taak.PrintRegel("twee");
    taak.LeegBuffer();
  });
  // Landscape swaps the paper; the headings go into the header, so the top margin holds them.
  EXPECT_EQ(r[3].rfind("\\paperw16834\\paperh11909\\landscape\\margl", 0), 0u);
  EXPECT_NE(r[3].find("\\margt1440"), std::string::npos);
  // Lines four to seven hold the first page's text, the break from LeegBufferEnPagina, the second
  // page's text and the title-page switch.
  const std::vector<std::string> midden(r.begin() + 4, r.begin() + 8);
  EXPECT_EQ(midden, (std::vector<std::string>{"{\\fs20 een\\par}", "\\page", "{\\fs20 twee\\par}", "\\titlepg"}));
  // The writer's document keeps the flag as well.
  EXPECT_FALSE(taak.Rtf.HuidigDocument().KopOpEerstePagina);
}

TEST_F(RtfTest, FieldsBecomeTabStopsHighlightsAndRules) {
  // The eleven blanks the empty shaded amount keeps inside its highlight, up to its right tab.
  const std::string bl11(11, ' ');
  struct Geval {
    std::string naam;
    std::function<void()> instellen;
    std::function<std::string()> regel;
    std::string verwacht;
  } gevallen[] = {
      {"shaded empty amount highlighted over its width", [&] { taak.NulBlanco = true; },
       [&] { return LinksVeld("Som", 10) + taak.GearceerdBedragVeld(0); },
       "{\\fs20 \\tx1200\\tqr\\tx2400 Som\\tab {\\highlight3\\cb3 \\tab " + bl11 + "\\cb0}\\par}"},
      {"shaded field of five blanks prints nothing", [&] {},
       [&] { return LinksVeld("Som", 10) + GearceerdTekst(RechtsVeld("", 5)); }, "{\\fs20 Som\\par}"},
      {"no shading with RasterZ 0",
       [&] {
         AfdrukInstellingen.RasterZ = 0;
         taak.Rtf.ZetInstellingen(AfdrukInstellingen);
       },
       [&] { return LinksVeld("Vraag", 10) + taak.JaNeeVeld(true); }, "{\\fs20 \\tx1200 Vraag\\tab Ja\\par}"},
      {"shaded yes/no stretched to its end", [&] {}, [&] { return LinksVeld("Vraag", 10) + taak.JaNeeVeld(false); },
       "{\\fs20 \\tx1200\\tqr\\tx2400 Vraag\\tab {\\highlight3\\cb3 Nee\\tab\\cb0}\\par}"},
      {"amount right-aligned with euro field", [&] {}, [&] { return LinksVeld("Bedrag", 10) + taak.BedragKolomVeld(25000); },
       "{\\fs20 \\tx1200\\tqr\\tx2400 Bedrag\\tab \x80\\tab 25.000\\par}"},
      {"under-figure rule thin", [&] { taak.OnderGetalTeken = '~'; }, [&] { return std::string(40, ' ') + StreepVeld('~', 11); },
       "{\\fs20 \\tx4800\\tqr\\tx6000 \\tab \\striked1 \\tab \\striked0\\par}"},
      {"under-figure rule none",
       [&] {
         AfdrukInstellingen.LijnOnderGetal = 0;
         taak.Rtf.ZetInstellingen(AfdrukInstellingen);
       },
       [&] { return std::string(40, ' ') + StreepVeld('~', 11); }, "{\\fs20 \\par}"},
      {"calculation rule", [&] {}, [&] { return std::string(40, ' ') + RekenStreepTekst('+', 11); },
       "{\\fs20 \\tx4800\\tx5040\\tqr\\tx6000 \\tab +\\tab \\strike \\tab \\strike0\\par}"},
      {"only the last of two style bytes counts", [&] {}, [&] { return std::string("\x18\x14Vet"); }, "{\\fs20 \\i Vet\\par}"},
      {"centred field", [&] {}, [&] { return std::string{kMidden, kVeldBegin} + "Titel     " + kVeldEinde; },
       "{\\fs20 \\tqc\\tx480 \\tab Titel\\par}"},
      {"braces and backslashes of a name are escaped", [&] {}, [&] { return std::string("Naam_J. {de} \\Vries"); },
       "{\\fs20 \\tx600 Naam\\tab J. \\{de\\} \\\\Vries\\par}"},
  };
  // Each case starts from the reset state and a fresh SetUp, then applies its own settings before
  // its line is built, because the field helpers read job settings such as NulBlanco and
  // OnderGetalTeken. Example: LinksVeld("Som", 10) is ten columns, so \tx1200; forty leading
  // blanks put the rule's first stop at \tx4800.
  for (auto& g : gevallen) {
    test::ZetBeginStaat();
    SetUp();
    g.instellen();
    const auto r = Druk([&] {
      taak.PrintRegel(g.regel());
      taak.LeegBuffer();
    });
    // The case name goes into the failure message so the failing row can be identified.
    ASSERT_GT(r.size(), 4u) << g.naam;
    EXPECT_EQ(r[4], g.verwacht) << g.naam;
  }
}

TEST_F(RtfTest, AThickRuleAndTheStyleCodesOfTheSettings) {
  // Each Paragraaf call resets the state first, so these checks do not depend on one another.
  EXPECT_EQ(Paragraaf(StreepVeld('=', 75)), "{\\tqr\\tx8880 \\striked1 \\tab \\striked0 \\par}");
  EXPECT_EQ(Paragraaf(KopRegelTekst("Kop", 2)), "{\\fs20 \\fs20\\b\\ul Kop\\par}");
  EXPECT_EQ(Paragraaf(KopRegelTekst("Kop", 3)), "{\\fs20 \\fs24\\b\\i Kop\\par}");
  EXPECT_EQ(Paragraaf(KopRegelTekst("Kop", 5)), "{\\fs20 \\fs28\\b Kop\\par}");
  // StreepTekst is called on the writer directly, without printing a line.
  EXPECT_EQ(taak.Rtf.StreepTekst(2, false), "{\\f3\\fs20 \\endash\\endash\\endash}");
  EXPECT_EQ(taak.Rtf.StreepTekst(1, true), "{\\ul\\f3\\fs20 \\endash\\endash  \\f3\\ulnone}");
}

TEST_F(RtfTest, ASixtySixthFieldIsAProgrammingErrorThatEndsTheJob) {
  std::string regel;
  // Each "x_" adds one field, so the line holds 66 fields.
  for (int i = 0; i < 66; ++i) regel += "x_";
  const auto r = Druk([&] {
    taak.PrintRegel(regel);
    taak.LeegBuffer();
  });
  // The error is not shown to the user; it is kept in Uitkomst with its prefix.
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_EQ(taak.Uitkomst().Reden().rfind("Fout in StuurNaarOutput: ", 0), 0u);
  EXPECT_FALSE(taak.AfdrukBezig);
  // The failed job leaves no file behind.
  EXPECT_TRUE(r.empty());
}

TEST_F(RtfTest, AnExistingFileIsOnlyReplacedWhenTheCallerAgrees) {
  std::vector<std::string> gevraagd;
  bool antwoord = false;
  // Every overwrite question goes to this callback, which records it and answers with antwoord;
  // the test switches antwoord to true before the second run.
  taak.Vragen.Overschrijven = [&](const std::string& vraag) {
    gevraagd.push_back(vraag);
    return antwoord;
  };
  // An existing file makes BeginAfdruk ask before anything is written.
  test::WriteFileBytes(taak.UitvoerBestand, "oud");
  EXPECT_FALSE(taak.BeginAfdruk());
  EXPECT_EQ(test::ReadFileBytes(taak.UitvoerBestand), "oud");
  // The question names only the file name, not its folder.
  EXPECT_EQ(gevraagd, std::vector<std::string>{
                          "Het editor bestand is al aanwezig: \r\nuit.rtf\r\nWilt u dit bestand overschrijven? "});
  // No is the caller's choice, not a failure; the job shows nothing itself.
  EXPECT_TRUE(taak.Uitkomst().Gelukt());
  EXPECT_TRUE(melding->getoond.empty());

  antwoord = true;
  const auto r = Druk([&] {
    taak.PrintRegel("nieuw");
    taak.LeegBuffer();
  });
  // The question is asked again on the second run, because the old file still existed.
  EXPECT_EQ(gevraagd.size(), 2u);
  // The old content is gone: the first paragraph is the new line.
  EXPECT_EQ(r[4], "{\\fs20 nieuw\\par}");
}

// A file the job cannot make or put in place: the job ends, keeps the reason
// naming the file for its caller, shows nothing and leaves no file behind.
TEST(AfdrukBestand, AFileThatCannotBeWrittenIsAFailureNamingIt) {
  test::ZetBeginStaat();
  test::ScopedFakePresenter melding;
  test::TempDir map;
  const std::string gewoon = map.file("gewoon");
  test::WriteFileBytes(gewoon, "inhoud");
  struct Geval {
    const char* naam;
    std::uint8_t soort;
    std::string bestand;
    bool mapWegTijdensAfdruk;  // the folder goes while the job runs
    std::string begin;         // how the reason starts
  } gevallen[] = {
      {"rtf under a file", SoortRtf, gewoon + "/x.rtf", false, "Fout bij openen editor bestand\r\n"},
      {"text under a file", SoortTekstbestand, gewoon + "/x.txt", false, "Fout bij openen tekstbestand\r\n"},
      {"styled text under a file", SoortEditorTekst, gewoon + "/x.txt", false, "Fout bij openen tekstbestand\r\n"},
      {"rtf in a folder that went", SoortRtf, map.file("weg") + "/x.rtf", true, "Fout bij het sluiten van "},
      {"text in a folder that went", SoortTekstbestand, map.file("weg") + "/x.txt", true, "Fout bij het sluiten van "},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // Made again for every case that removes it, because an earlier case has already taken it
    // away.
    if (g.mapWegTijdensAfdruk) std::filesystem::create_directory(map.file("weg"));
    // A new job for each case, built from the kind and the file, so nothing from an earlier case
    // carries over.
    TAfdrukTaak taak(g.soort, g.bestand);
    taak.Wysiwyg = false;
    taak.DrukAf([&] {
      taak.PrintRegel("Regel");
      taak.LeegBuffer();
      // Removed after the lines are flushed, so opening succeeds and only closing fails.
      if (g.mapWegTijdensAfdruk) std::filesystem::remove(map.file("weg"));
    });
    EXPECT_FALSE(taak.Uitkomst().Gelukt());
    EXPECT_EQ(taak.Uitkomst().Reden().rfind(g.begin, 0), 0u) << taak.Uitkomst().Reden();
    // The reason names the failing file in every case.
    EXPECT_NE(taak.Uitkomst().Reden().find(g.bestand), std::string::npos) << taak.Uitkomst().Reden();
    EXPECT_TRUE(melding->getoond.empty());
    EXPECT_FALSE(taak.AfdrukBezig);
    EXPECT_FALSE(std::filesystem::exists(g.bestand));
  }
  // No case touches the regular file that was used as a folder.
  EXPECT_EQ(test::ReadFileBytes(gewoon), "inhoud");
  test::ZetBeginStaat();
}

// An RTF or text output at the user's own link is written where it leads; at
// a link another account could have put, the job is refused before it
// starts, naming the file and the reason, and nothing is written through it.
TEST(AfdrukBestand, NeverWrittenThroughAnotherAccountsLink) {
  test::ZetBeginStaat();
  test::ScopedFakePresenter melding;
  struct Soort {
    std::uint8_t soort;
    const char* naam;
    const char* begin;  // how the refusal starts
  };
  const Soort soorten[] = {
      {SoortRtf, "uit.rtf", "Fout bij openen editor bestand\r\n"},
      {SoortTekstbestand, "uit.txt", "Fout bij openen tekstbestand\r\n"},
  };
  for (const Soort& s : soorten) {
    // Each case gives a kind of link and whether the job may follow it (gevolgd).
    for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
      SCOPED_TRACE(std::string(s.naam) + ", " + g.wat);
      test::TempDir map;
      // A fresh folder per case, with a link named like the output file; when the job is refused,
      // the link's target must keep its text "van elders\n".
      test::TKoppelingOpNaam link(map, s.naam, g.modus);
      TAfdrukTaak taak(s.soort, link.Link());
      taak.Wysiwyg = false;
      // Every overwrite question gets yes, so a refusal can only come from the link check.
      taak.Vragen.Overschrijven = [](const std::string&) { return true; };
      taak.DrukAf([&] {
        taak.PrintRegel("Regel");
        taak.LeegBuffer();
      });
      // Whether the job is done or refused, the link stays a link and is never replaced by a plain
      // file.
      EXPECT_TRUE(link.IsNogKoppeling());
      EXPECT_TRUE(melding->getoond.empty());
      if (g.gevolgd) {
        EXPECT_TRUE(taak.Uitkomst().Gelukt()) << taak.Uitkomst().Reden();
        EXPECT_NE(link.DoelInhoud().find("Regel"), std::string::npos);
      } else {
        // The refusal is the kind's opening-failure prefix, the link path, a CRLF and the shared
        // link reason.
        EXPECT_EQ(taak.Uitkomst().Reden(), s.begin + link.Link() + "\r\n" + test::KoppelingReden);
        EXPECT_EQ(link.DoelInhoud(), "van elders\n");
      }
    }
  }
  test::ZetBeginStaat();
}

TEST_F(RtfTest, PrinterMeasurementsAndTheirFallback) {
  taak.Wysiwyg = true;
  meting->printer = TPrinterGegevens{1200, 1200, 50, 100, 9000, 13000, false};
  meting->font = TFontMeting{20, 2, 96, 100.0};
  // Opening the output alone, without a generator, fills the measurement fields checked below.
  ASSERT_TRUE(taak.OpenOutput());
  EXPECT_EQ(taak.XMargeTwips, 60);
  EXPECT_EQ(taak.YMargeTwips, 120);
  EXPECT_EQ(taak.KolomWijdteTwips, 120);
  EXPECT_EQ(taak.RegelHoogteTwips, 300);
  // The page height in screen pixels divided by the font height: 13000 * 96 / 1200 = 1040, and
  // 1040 / 20 = 52 lines.
  EXPECT_EQ(taak.RegelsPerPagina, (13000 * 96 / 1200) / 20);
  EXPECT_EQ(taak.PrinterRegelHoogte, 250);
  EXPECT_EQ(taak.PrinterExtraRegelruimte, 25);
  taak.SluitOutput();

  // A printer that reports a vertical resolution of 50 falls back to the fixed values.
  meting->printer.ResolutieY = 50;
  // Removed so that reopening does not meet the file written by the first open.
  std::filesystem::remove(taak.UitvoerBestand);
  // The open still succeeds with the fallback values; the rejected resolution is kept as the
  // reason and is not shown.
  ASSERT_TRUE(taak.OpenOutput());
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_EQ(taak.Uitkomst().Reden(),
            "Fout bij ophalen gegevens printer:\r\nPrinterYResolutie: 50\r\n\r\nGa naar in menu Bestand naar "
            "Afdrukinstellingen, \r\nen verwijder het vinkje bij \r\n\"De papierafmetingen van de printer gebruiken\"");
  EXPECT_EQ(taak.XMargeTwips, 240);
  // The fallback height in integer division: 6831 * 96 / 600 = 1092, and 1092 / 20 = 54 lines.
  EXPECT_EQ(taak.RegelsPerPagina, (6831 * 96 / 600) / 20);
  taak.SluitOutput();
}

TEST(Lettertype, MissingFontsAreReplacedAfterAQuestion) {
  test::ZetBeginStaat();
  struct Geval {
    std::vector<std::string> lijst;
    std::string naam;
    bool antwoord;
    bool resultaat;
    std::string gekozen;
    std::string vraag;  // empty: no question
  } gevallen[] = {
      {{"Arial", "DejaVu Sans"}, "Arial", true, true, "Arial", ""},
      {{"DejaVu Sans", "Tahoma"}, "Arial", true, true, "DejaVu Sans",
       "Het gekozen lettertype Arial is niet beschikbaar. \r\nAls lettertype wordt gebruikt DejaVu Sans"},
      {{"DejaVu Sans"}, "Arial", false, false, "DejaVu Sans",
       "Het gekozen lettertype Arial is niet beschikbaar. \r\nAls lettertype wordt gebruikt DejaVu Sans"},
      {{}, "Arial", true, true, "Arial",
       "Geen enkel lettertype gevonden. \r\nIs er een printer aangesloten?\r\nAls lettertype wordt gebruikt Arial"},
  };
  for (auto& g : gevallen) {
    std::vector<std::string> gevraagd;
    // Records each warning and answers with the case's choice.
    const auto doorgaan = [&](const std::string& waarschuwing) {
      gevraagd.push_back(waarschuwing);
      return g.antwoord;
    };
    std::string naam = g.naam;
    // When a replacement is offered, the result follows the answer, but naam is changed to the
    // first listed font even when the answer is no. With an empty list the name stays, a different
    // warning is asked and the result is true.
    EXPECT_EQ(ControleerLettertype(g.lijst, naam, AfdrukInstellingen.HetFont, doorgaan), g.resultaat);
    EXPECT_EQ(naam, g.gekozen);
    EXPECT_EQ(gevraagd, g.vraag.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.vraag});
  }
  // Nobody to ask: the replacement is used.
  std::vector<std::string> lijst{"DejaVu Sans"};
  std::string naam = "Arial";
  // With no callback, nobody is asked, the replacement is taken and the call returns true.
  EXPECT_TRUE(ControleerLettertype(lijst, naam, AfdrukInstellingen.HetFont, nullptr));
  EXPECT_EQ(naam, "DejaVu Sans");
}

TEST(SchermRoute, ThePreviewDoesNotExist) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  test::ScopedFakePresenter melding;
  taak.UitvoerSoort = SoortScherm;
  // The screen kind is refused at the start with a fixed reason, and nothing is shown.
  EXPECT_FALSE(taak.BeginAfdruk());
  EXPECT_TRUE(melding->getoond.empty());
  EXPECT_EQ(taak.Uitkomst().Reden(), "SchermAf niet aanwezig!");
  EXPECT_FALSE(taak.AfdrukBezig);
  test::ZetBeginStaat();
}

TEST(TekstRoute, PlainTextKeepsTheVisibleCharactersAndFeedsPages) {
  TAfdrukTaak taak;
  test::ZetBeginStaat();
  test::TempDir map;
  taak.UitvoerSoort = SoortTekstbestand;
  taak.UitvoerBestand = map.file("uit.txt");
  taak.BovenRegels = 0;
  taak.OnderRegels = 0;
  taak.DrukAf([&] {
    // The two control bytes are dropped, the underscore is printed as a blank and the trailing
    // blanks are cut, giving "Vet en gewoon".
    taak.PrintRegel("\x18Vet\x19_en gewoon  ");
    // With no top or bottom lines, ending the page fills it with empty lines and then a form feed.
    taak.LeegBufferEnPagina();
  });
  const auto r = Regels(test::ReadFileBytes(taak.UitvoerBestand));
  // 61 lines: the text in r[0], empty lines r[1] to r[59] filling the page, and r[60] holding only
  // the form feed.
  ASSERT_EQ(r.size(), 61u);
  EXPECT_EQ(r[0], "Vet en gewoon");
  EXPECT_EQ(r[59], "");
  EXPECT_EQ(r[60], "\x0C");
  test::ZetBeginStaat();
}

}  // namespace
}  // namespace vyn
