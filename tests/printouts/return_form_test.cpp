/*
 * Checks that printing a gift-tax return yields the expected lines, words and columns. The fixture
 * resets global state, puts a recording route behind the PDF output kind and fills the return with
 * the R1 data before each test. Druk prints the return through that route, honouring the
 * fiscal-number masking flag, and reads the recorded lines back per page. Zoek and Tussen then
 * pick lines by the start of their words. A table of cases varies the return per kind, and one
 * test writes real PDF files and reads them back with pdftotext and pdftoppm.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <memory>
#include <regex>

#include "app/return/return_fields.h"
#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/aangifte.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/print_job.h"
#include "app/return/return_helpers.h"
#include "platform/codepage.h"
#include "printouts/printout_support.h"
#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "support/gift_return.h"
#include "support/test_env.h"

namespace vyn {
namespace {

using test::TRegel;
using test::Woorden;

class ReturnFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets the process-wide state before the recording route is installed, so the route set next
    // is the one every print of this test goes through.
    test::ZetBeginStaat();
    route = std::make_shared<test::TOpnameRoute>();
    // PDF jobs go to the recording route; Druk reads its regels back.
    ZetUitvoerRoute(SoortPdf, route);
    test::VulR1(aangifte);
    // With the relationship text empty, row 1g is printed from the exemption code, as the cases
    // "kleinkind zonder relatie" and "overig zonder relatie" below show.
    aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "";
  }
  void TearDown() override {
    // Resets again so that what a test changed in global state does not reach the next test.
    test::ZetBeginStaat();
  }

  std::vector<std::vector<TRegel>> Druk() {
    // The route keeps what it recorded across prints, so without this a second Druk in one test,
    // as in the heading test, would also see the first print's lines.
    route->regels.clear();
    TAfdrukTaak taak(SoortPdf);
    // bsnVerminkt is read here, so a test must set it before calling Druk or Regels.
    DrukAangifte(aangifte, taak, bsnVerminkt);
    return test::LeesPaginas(*route, static_cast<int>(taak.MargeTekst.size()));
  }
  // Flattens all pages into one list for searches that do not care about page breaks.
  std::vector<TRegel> Regels() { return test::AlleRegels(Druk()); }

  // The line whose words begin with the prefix.
  static const TRegel* Zoek(const std::vector<TRegel>& regels, const std::string& begin) {
    // rfind(begin, 0) == 0 is a starts-with test on the line's words, and the first match wins; so
    // "1b" would also match any later line whose words start with "1b".
    for (const auto& r : regels)
      if (Woorden(r.tekst).rfind(begin, 0) == 0) return &r;
    return nullptr;
  }
  // The words of the lines from the one beginning with van up to the one beginning with tot.
  static std::vector<std::string> Tussen(const std::vector<TRegel>& regels, const std::string& van,
                                         const std::string& tot) {
    // Collects from the first line starting with van, that line included, up to but excluding the
    // next line starting with tot; empty lines are skipped, and without a tot line it runs to the
    // end. For example, "4 Eenmalige" to "5 Aanslag" gives the heading and the two lines of
    // question 4a.
    std::vector<std::string> uit;
    bool binnen = false;
    for (const auto& r : regels) {
      const std::string w = Woorden(r.tekst);
      // tot is tested before the line is added, and only once inside the range, so a tot line
      // before van does not end anything.
      if (w.rfind(tot, 0) == 0 && binnen) break;
      if (w.rfind(van, 0) == 0) binnen = true;
      if (binnen && !w.empty()) uit.push_back(w);
    }
    return uit;
  }

  std::shared_ptr<test::TOpnameRoute> route;
  // Records every message shown while printing; the tests expect it to stay empty.
  test::ScopedFakePresenter melding;
  TAangifte aangifte;
  bool bsnVerminkt = false;  // the window's choice to mask fiscal numbers
};

TEST_F(ReturnFormTest, AMoneyOnlyReturnAnswersWhereTheFormAsks) {
  const auto regels = Regels();
  // Printing the R1 return must not show any message.
  EXPECT_TRUE(melding->getoond.empty());

  const TRegel* r1a = Zoek(regels, "1a Is de ontvanger een instelling bedrijf?");
  ASSERT_NE(r1a, nullptr);
  const auto* nee = r1a->Veld("Nee");
  ASSERT_NE(nee, nullptr);
  // The expected columns pin the form's layout: the shaded answer starts at column 45 here and at
  // 52 for the kinds of gift.
  EXPECT_EQ(nee->begin, 45);
  EXPECT_TRUE(nee->gearceerd);
  // Row 1b belongs to an institution as recipient, so it is absent for a person.
  EXPECT_EQ(Zoek(regels, "1b"), nullptr);

  const TRegel* r1e = Zoek(regels, "1e Burgerservicenummer");
  ASSERT_NE(r1e, nullptr);
  EXPECT_NE(r1e->Veld("1234 56 782"), nullptr) << r1e->tekst;
  const TRegel* r1g = Zoek(regels, "1g Relatie met de schenker");
  ASSERT_NE(r1g, nullptr);
  EXPECT_NE(r1g->Veld("kind (ook stief-/pleegkind)"), nullptr) << r1g->tekst;
  // Row 1h is printed only for some relationships; it is absent for a child, and the "overig" case
  // below shows it.
  EXPECT_EQ(Zoek(regels, "1h"), nullptr);

  // Kinds of gift: only money says yes, in column 52.
  const auto soorten = Tussen(regels, "3c Om wat", "3d");
  // The heading line plus the lines of the kinds of gift, up to but excluding 3d.
  ASSERT_EQ(soorten.size(), 12u);
  for (const auto& r : regels) {
    const std::string w = Woorden(r.tekst);
    // Only lines starting with "- " are kinds of gift; of these only money carries a Ja.
    if (w.rfind("- ", 0) != 0) continue;
    if (w.rfind("- geld", 0) == 0) {
      ASSERT_NE(r.Veld("Ja"), nullptr);
      EXPECT_EQ(r.Veld("Ja")->begin, 52);
    } else {
      EXPECT_EQ(r.Veld("Ja"), nullptr) << w;
    }
  }

  // Of the parts 3d to 3n only the money.
  std::vector<std::string> delen;
  // Matches section rows 3d to 3n and numbered sub-rows such as e2 or i6, each followed by a
  // space, so any printed part other than the money would raise the count above two.
  const std::regex deel("^(3[d-n]|[e-n][0-9]+) .*");
  for (const auto& r : regels)
    if (std::regex_match(Woorden(r.tekst), deel)) delen.push_back(Woorden(r.tekst));
  ASSERT_EQ(delen.size(), 2u);
  EXPECT_EQ(delen[0], "3d Geldbedrag");
  EXPECT_EQ(delen[1], "3d Bedrag van de schenking \x80 25.000");
  const TRegel* bedrag = Zoek(regels, "3d Bedrag van de schenking");
  // The \x80 sign starts at column 67 and the amount ends at column 77, with a dot grouping the
  // thousands.
  EXPECT_EQ(bedrag->Veld("\x80")->begin, 67);
  EXPECT_EQ(bedrag->Veld("25.000")->eind, 77);

  // No exemption: section 4 is the question 4a alone.
  const auto sectie4 = Tussen(regels, "4 Eenmalige", "5 Aanslag");
  // Heading plus the two lines of question 4a; no exemption rows follow.
  ASSERT_EQ(sectie4.size(), 3u);
  EXPECT_EQ(sectie4[1], "4a Wilt u gebruikmaken van een eenmalige of");
  EXPECT_EQ(sectie4[2], "bijzondere vrijstelling? Nee");
  EXPECT_EQ(Zoek(regels, "bijzondere vrijstelling?")->Veld("Nee")->begin, 52);

  // Closing lines and section 6 with the recipient as the address.
  EXPECT_EQ(Tussen(regels, "6 Correspondentieadres", "7 Ondertekening").size(), 3u);
  // The closing line prints its last words with the letters spaced.
  EXPECT_NE(Zoek(regels, "Deze aangifteprintout is V O O R E I G E N G E B R U I K"), nullptr);
}

TEST_F(ReturnFormTest, FiscalNumbersPrintMaskedWhenAsked) {
  bsnVerminkt = true;
  const auto regels = Regels();
  // Masking keeps the last three digits and turns the others into dots while keeping the grouping:
  // "1234 56 782" becomes ".... .. 782". It is applied to both the recipient's row 1e and the
  // giver's row 2e.
  EXPECT_NE(Zoek(regels, "1e Burgerservicenummer")->Veld(".... .. 782"), nullptr);
  EXPECT_NE(Zoek(regels, "2e Burgerservicenummer")->Veld(".... .. 333"), nullptr);
}

TEST_F(ReturnFormTest, TheHeadingNamesTheGiftFromPageTwoUnlessItHasANumber) {
  const auto paginas = Druk();
  ASSERT_GE(paginas.size(), 2u);
  // The heading joins both names and the gift date, printed here in the stored DDMMYYYY form.
  const std::string kop = "Schenking door " + NaamSchenker(aangifte.AangifteTeksten) + " aan " + NaamOntvanger(aangifte.AangifteTeksten) + " d.d. 01062021";
  for (const auto& r : paginas[0]) EXPECT_EQ(r.tekst.find("Schenking door"), std::string::npos);
  ASSERT_GT(paginas[1].size(), 5u);
  // Page two opens with four empty lines, and the heading is the fifth.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(paginas[1][i].tekst, "") << i;
  EXPECT_EQ(paginas[1][4].tekst, kop);

  // Once the gift has a number, no page carries the heading.
  aangifte.AangifteTeksten.Tekst(Teksten::SchenkingNummer) = "S-2021-17";
  for (const auto& p : Druk())
    for (const auto& r : p) EXPECT_EQ(r.tekst.find("Schenking door"), std::string::npos);
}

TEST_F(ReturnFormTest, SigningTodayPrintsTheDateOfTheClock) {
  // The fake clock fixes today, so "Vandaag" as signing date prints that date as dd-mm-yyyy:
  // 2022-03-15 gives "15-03-2022".
  test::ScopedFakeKlok klok(EncodeDate(2022, 3, 15));
  aangifte.AangifteTeksten.Tekst(Teksten::AangDatum) = "Vandaag";
  const auto regels = Regels();
  const TRegel* datum = Zoek(regels, "Datum");
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(Woorden(datum->tekst), "Datum 15-03-2022");
}

// Joins the lines, each preceded by a newline, so a failure message shows the whole printout.
std::string Alles(const std::vector<std::string>& regels) {
  std::string s;
  for (const auto& r : regels) s += "\n" + r;
  return s;
}

// Cases by the kind of return: the lines that must appear (words) and those that must not.
struct TGeval {
  // Name shown by SCOPED_TRACE when a check of this case fails.
  const char* naam;
  // Changes applied to the R1 return for this case.
  std::function<void(TAangifte&)> vul;
  // Lines whose words must appear exactly, as whole lines.
  std::vector<std::string> wel;
  // Prefixes with which no printed line may start.
  std::vector<std::string> niet;
};

TEST_F(ReturnFormTest, EachKindOfReturnPrintsItsOwnRows) {
  const std::vector<TGeval> gevallen = {
      {"instelling en APV",
       [](TAangifte& aangifte) {
         // An empty birth date and a foundation's name make the recipient an institution, so rows
         // 1b and 1c replace the person rows 1d, 1e and 1g.
         aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "";
         aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Stichting Fonds";
         // Cells 9, 10, 7 and 8 of group 4 print as rows 2h, 2i, 2j and 2k; the APV's number
         // prints as stored, without the grouping of row 1c.
         aangifte.VermogensGroepen.Regel(4, 9) = "Familiefonds";
         aangifte.VermogensGroepen.Regel(4, 10) = "123456782";
         aangifte.VermogensGroepen.Regel(4, 7) = "stg";
         aangifte.VermogensGroepen.Regel(4, 8) = "NLD";
       },
       {"1a Is de ontvanger een instelling bedrijf? Ja", "1b Naam instelling of bedrijf Stichting Fonds",
        "1c RSIN/fiscaal nummer 1234 56 782", "2g Komt schenking uit APV Ja", "2h Naam APV Familiefonds",
        "2i RSIN/fiscaal nummer 123456782", "2j Rechtsvorm stg", "2k Landcode NLD"},
       {"1d", "1e", "1g"}},
      {"kleinkind zonder relatie", [](TAangifte& aangifte) { aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "e"; },
       {"1g Relatie met de schenker (achter)kleinkind"}, {"1h"}},
      {"overig zonder relatie, andere vrijstelling",
       [](TAangifte& aangifte) {
         // Code "r" gives relationship "overig", which brings row 1h and, together with the other
         // exemption amount and the explanation line, an unanswered partner question 4c.
         aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "r";
         aangifte.AangifteBedragen.Bedrag(Bedragen::AndereVrijstelling) = 12345;
         aangifte.AangifteRegels.Regel(1) = "Zie bijlage";
       },
       {"1g Relatie met de schenker overig", "1h Bent u binnen een half jaar na datum",
        "geworden van de schenker? Nee", "Andere vrijstelling t.w.v. 12.345", "Toelichting", "Zie bijlage",
        "4c Heeft u een partner?"},
       {"4c Heeft u een partner? Nee"}},
      {"verhuurde woning met erfpacht, deels overgedragen",
       [](TAangifte& aangifte) {
         test::VulOnroerend(aangifte);
         // Group 1's value prints as market value (row 10), while the WOZ value comes from the
         // real-estate fill.
         aangifte.VermogensGroepen.Waarde(1) = 300000;
         aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OnrZaakVerhuurd) = "j";
         aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OntvangerIsHuurder) = "j";
         aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakJaarhuur) = 12000;
         // 80 of 120 square metres let answers "partly let" (e6 Nee) and prints both surfaces.
         aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakM2Verhuurd) = 80;
         aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakM2Totaal) = 120;
         aangifte.AangifteAntwoorden.Antwoord(Antwoorden::OnrZaakErfpacht) = "j";
         aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakJaarerfpacht) = 500;
         // The end date is stored as DDMMYYYY and printed as 31-12-2050.
         aangifte.AangifteTeksten.Tekst(Teksten::OnrZaakErfpachtEinde) = "31122050";
         aangifte.AangifteFactoren.Factor(0) = 50.0L;
         // A transferred share of 1/2 answers row 11 with Nee and prints the share as "1 / 2".
         aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakEigendomTeller) = 1;
         aangifte.AangifteBedragen.Bedrag(Bedragen::OnrZaakEigendomNoemer) = 2;
       },
       {"3e Woning of onroerende zaak", "Straat, huisnummer en evt. toevoeging Kerkstraat 5",
        "Postcode en plaats 3511 AB Utrecht", "Kadastrale gegevens Utrecht K 1234",
        "e2 Is de onroerende zaak een woning? Ja", "e4 WOZ-waarde woning \x80 280.000",
        "Bedrag jaarlijkse huur of pacht \x80 12.000", "Is begiftigde de huurder/pachter Ja",
        "e6 Is woning geheel verhuurd/verpacht? Nee", "Oppervlakte van de woning 120",
        "Oppervlakte verhuurd/verpacht deel 80", "Bedrag jaarlijkse erfpacht \x80 500",
        "Einddatum erfpacht 31-12-2050", "11 Na schenking eigenaar hele woning/onroerende zaak? Nee",
        "Deel in eigendom overgedragen 1 / 2", "10 Marktwaarde woning/onroerende zaak \x80 300.000"},
       {"Adres in het buitenland Straat"}},
      {"bedrijfsopvolging met vrijstelling en buitenlands TBS-pand",
       [](TAangifte& aangifte) {
         test::VulVolledig(aangifte);
         aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "";
         aangifte.AangifteTeksten.Tekst(Teksten::TbsLandcode) = "BEL";
         aangifte.AangifteTeksten.Tekst(Teksten::TbsLand) = "Belgi\xEB";
         aangifte.AangifteTeksten.Tekst(Teksten::TbsPostcode) = "1000";
         // A foreign address for the building put at the business's disposal replaces the
         // land-registry rows, hence "Kadastraal" in niet.
         aangifte.AangifteTeksten.Tekst(Teksten::TbsPlaats) = "Brussel";
       },
       {"3i Onderneming", "i1 Naam onderneming Jansen Holding", "i4 Waarde overgedragen aandeel (excl. TBS-panden) "
                                                                "\x80 500.000",
        "i6 Schenking overgedragen aandeel \x80 450.000", "13 Deel overgedragen TBS-panden (teller / noemer) 1 / 2",
        "23 Overgedragen deel (teller / noemer) 1 / 2", "26 Adres van het ter beschikkings gestelde pand",
        "Adres in het buitenland", "Locatie- of zipcode en plaats 1000 Brussel", "Landcode (land) BEL (Belgi\xEB)",
        "Verzoekt de ontvanger van de schenking om uitstel van betaling?Nee"},
       {"I.v.m. niet van toepassing", "Kadastraal"}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // Each case starts from the R1 data refilled and the relationship cleared, as in SetUp, before
    // its own changes are applied.
    test::VulR1(aangifte);
    aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "";
    g.vul(aangifte);
    std::vector<std::string> woorden;
    for (const auto& r : Regels()) woorden.push_back(Woorden(r.tekst));
    for (const auto& w : g.wel)
      EXPECT_NE(std::find(woorden.begin(), woorden.end(), w), woorden.end()) << w << Alles(woorden);
    for (const auto& n : g.niet)
      for (const auto& w : woorden) EXPECT_NE(w.rfind(n, 0), 0u) << n << " in " << w;
  }
}

TEST_F(ReturnFormTest, TextsPrintAsStored) {
  aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen {\\b}";
  const auto regels = Regels();
  // Braces and a backslash in a stored text come out as they are, not read as markup.
  EXPECT_NE(Zoek(regels, "1d Voorletters")->tekst.find("Jansen {\\b}"), std::string::npos);
}

// --- To PDF, read back and rendered ---

std::string PdfTekst(const std::string& bestand) {
  // Reads the file's text with its layout kept. On a timeout, or when the tool does not start, it
  // returns a marker that none of the searched texts contain.
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(bestand), "-"});
  if (!p.waitForFinished(test::kProcesGrensMs)) return "<pdftotext faalde>";
  return p.readAllStandardOutput().toStdString();
}

QImage PdfPagina(const std::string& bestand, const std::string& naam, int pagina) {
  // The image is written to the working directory and stays there to be looked at.
  const std::string png = std::filesystem::current_path() / naam;
  QProcess p;
  const QString n = QString::number(pagina);
  // -singlefile makes pdftoppm write the name plus ".png" without a page suffix, which is the file
  // loaded below; a failed render gives a null image.
  p.start("pdftoppm",
          {"-png", "-r", "100", "-f", n, "-l", n, "-singlefile", QString::fromStdString(bestand), QString::fromStdString(png)});
  p.waitForFinished(test::kProcesGrensMs);
  return QImage(QString::fromStdString(png + ".png"));
}

TEST(PrintoutsPdf, TheFullReturnBecomesReadablePdfs) {
  // Not a fixture test, so it resets the state itself at the start and at the end.
  test::ZetBeginStaat();
  test::TempDir map;
  test::ScopedFakePresenter melding;
  auto aangiftePtr = std::make_unique<TAangifte>();
  TAangifte& aangifte = *aangiftePtr;
  test::VulVolledig(aangifte);
  InstalleerApparaatUitvoer();
  std::string UitvoerBestand = map.file("Jansen Aangiftebiljet.pdf");
  {
    TAfdrukTaak taak(SoortPdf, UitvoerBestand);
    DrukAangifte(aangifte, taak);
  }
  // The streamed message is evaluated only on failure, when the list is not empty.
  EXPECT_TRUE(melding->getoond.empty()) << melding->getoond[0].tekst;
  const std::string tekst = PdfTekst(UitvoerBestand);
  for (const char* t : {"SCHENKBELASTING 2021", "Is de ontvanger een instelling bedrijf?", "Deze aangifteprintout is"})
    EXPECT_NE(tekst.find(t), std::string::npos) << t;
  EXPECT_FALSE(PdfPagina(UitvoerBestand, "printout_aangifte_1", 1).isNull());
  EXPECT_FALSE(PdfPagina(UitvoerBestand, "printout_aangifte_2", 2).isNull());

  UitvoerBestand = map.file("Jansen Berekening.pdf");
  {
    TAfdrukTaak taak(SoortPdf, UitvoerBestand);
    DrukBerekening(aangifte, taak, true);
  }
  EXPECT_NE(PdfTekst(UitvoerBestand).find("Berekening schenkbelasting 2021"), std::string::npos);
  EXPECT_NE(PdfTekst(UitvoerBestand).find("Rekenhulp E"), std::string::npos);
  EXPECT_FALSE(PdfPagina(UitvoerBestand, "printout_berekening_1", 1).isNull());
  EXPECT_FALSE(PdfPagina(UitvoerBestand, "printout_berekening_2", 2).isNull());

  auto r = aangifte.EerdereSchenkingen.Record(1);
  r.Omschrijving1() = "Geld";
  // Dates of earlier gifts are stored as DDMMYYYY, like the other dates of the return.
  r.SchenkDatum() = "15032020";
  r.Waarde() = 10000;
  UitvoerBestand = map.file("Jansen Eerdere Schenkingen.pdf");
  {
    TAfdrukTaak taak(SoortPdf, UitvoerBestand);
    DrukHistorie(aangifte, taak);
  }
  EXPECT_NE(PdfTekst(UitvoerBestand).find("Lijst van eerder gedane schenkingen"), std::string::npos);
  EXPECT_FALSE(PdfPagina(UitvoerBestand, "printout_historie_1", 1).isNull());
  EXPECT_TRUE(melding->getoond.empty());
  test::ZetBeginStaat();
}

// A return read from a file may hold any 32-bit amounts: two at the limit still
// count as given, and their parts of the form are printed.
TEST_F(ReturnFormTest, AmountsAtTheLimitStillCountAsGiven) {
  // Two values at INT32_MAX, whose sum does not fit in 32 bits, must still make both the
  // securities row and the business part print.
  aangifte.VermogensGroepen.Waarde(2) = aangifte.VermogensGroepen.Waarde(5) = INT32_MAX;
  aangifte.BedrijfsopvolgingData.Bedrag(BorData::VoorwaardelijkeVrijstelling) = aangifte.BedrijfsopvolgingData.Bedrag(BorData::ConsInSchenking) = INT32_MAX;
  bool effecten = false, onderneming = false;
  for (const auto& r : test::AlleRegels(Druk())) {
    const std::string w = Woorden(r.tekst);
    // The flags stay set once any line has contained the text.
    effecten = effecten || w.find("- aandelen en andere effecten") != std::string::npos;
    onderneming = onderneming || w.find("Naam onderneming") != std::string::npos;
  }
  EXPECT_TRUE(effecten);
  EXPECT_TRUE(onderneming);
}

}  // namespace
}  // namespace vyn
