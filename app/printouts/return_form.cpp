// The return form: the questions of the official return, section by section,
// with the answers of the open return.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/return/return_helpers.h"
#include "app/return/valuation.h"
#include "platform/codepage.h"
#include "tools/print/print_job.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

using namespace vyn::literals;

// K and KV are short aliases for the two answer columns. JN and BedragRegel default to K, and
// sections pass KV explicitly where the answer belongs in the other column.
constexpr int K = KolomAntwoord;
constexpr int KV = KolomVrijstelling;
// The same string is passed as the last argument to every address call in this file, in Deel3e,
// Deel3f, TbsAdres and Sectie6.
const std::string kPlaats = "plaats";

// Prints the return form section by section from the return data and print job held by
// TAfdrukOnderdeel. Genereer calls the sections in form order. Each section decides from the
// answers which questions and sub-parts appear, and ends by flushing the job's buffer with
// LeegBuffer.
struct TAangifteBiljet : TAfdrukOnderdeel {
  // bsnVerminkt is fixed for the object's lifetime. It is read by every NummerVeld call and by
  // Identificatie to choose the masked form of a number.
  TAangifteBiljet(const TAangifte& aangifte, TAfdrukTaak& taak, bool bsnVerminkt)
      : TAfdrukOnderdeel(aangifte, taak), bsnVerminkt(bsnVerminkt) {}
  // Fiscal numbers printed masked.
  const bool bsnVerminkt;

  // T, N and A read a text, an amount and an answer by key, and re-read the return on every call.
  // Ja is true only for an answer of exactly "j", so "J", "ja" and an empty answer all count as
  // no.
  std::string T(int k) { return aangifte.AangifteTeksten.Tekst(k); }
  int N(int o) { return aangifte.AangifteBedragen.Bedrag(o); }
  std::string A(int k) { return aangifte.AangifteAntwoorden.Antwoord(k); }
  bool Ja(int k) { return A(k) == "j"; }
  // VG reads one line of a group from the rule's Groep and Regel members. VGW reads a group's
  // total value.
  std::string VG(Groepen::TRegel r) { return aangifte.VermogensGroepen.Regel(r.Groep, r.Regel); }
  int VGW(int g) { return aangifte.VermogensGroepen.Waarde(g); }
  // BOR reads an amount from aangifte.BedrijfsopvolgingData and WERK from
  // aangifte.BedrijfsopvolgingWerk. Both are used only by the enterprise part 3i, and BOR also by
  // its guard in Soorten.
  int BOR(int o) { return aangifte.BedrijfsopvolgingData.Bedrag(o); }
  int WERK(int o) { return aangifte.BedrijfsopvolgingWerk.Bedrag(o); }

  // Works on a copy and shifts only the ASCII letters a to z by 32, leaving every other byte
  // unchanged, so "ex-partner" becomes "EX-PARTNER". Relation and answer texts are compared
  // through it so that the case of the stored text does not matter.
  std::string Hoofdletters(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return s;
  }

  // Strips only the space character from both ends; tabs stay. An empty or all-space string gives
  // an empty result. For example "  oom " gives b = 2 and a last non-space at 4, so substr(2, 3)
  // returns "oom".
  std::string ZonderSpaties(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
  }

  // JN prints a label with a yes/no field built from the flag. BedragRegel prints a shaded amount.
  // Both use column K unless a column is given.
  void JN(const std::string& label, bool c, int kolom = K) { taak.PrintLabelTekst(label, taak.JaNeeVeld(c), kolom); }
  void BedragRegel(const std::string& label, int bedrag, int kolom = K) { taak.PrintGearceerdBedrag(label, kolom, bedrag); }

  // Prints two bold title lines, the second with FiscJaarTekst appended, then flushes.
  void Titel() {
    taak.PrintLabelTekst("", VetVeld("AANGIFTE"), 30);
    taak.PrintLabelTekst("", VetVeld("SCHENKBELASTING " + FiscJaarTekst), 30);
    taak.LeegBuffer();
  }

  void Sectie1() {
    PrintSectieTitel("1 _Gegevens ontvanger", 81);
    taak.PrintWitregel();
    const bool instelling = T(Teksten::GebDatOntvanger).empty();
    taak.PrintRegel("1a_Is de ontvanger een instelling bedrijf? _" + taak.JaNeeVeld(instelling));
    if (instelling) {
      taak.PrintRegel("1b_Naam instelling of bedrijf              _" + TekstVeld(T(Teksten::OntvAchternaam), 40));
      taak.PrintRegel("1c_RSIN/fiscaal nummer                     _" + NummerVeld(T(Teksten::SofiOntvanger), bsnVerminkt));
    } else {
      taak.PrintWitregel();
      taak.PrintRegel("1d_Voorletters, tussenvoegsel en achternaam_" + TekstVeld(NaamOntvanger(aangifte.AangifteTeksten), 40));
      taak.PrintRegel("1e_Burgerservicenummer                     _" + NummerVeld(T(Teksten::SofiOntvanger), bsnVerminkt));
      taak.PrintRegel("1f_Geboortedatum                           _" + DatumVeld(T(Teksten::GebDatOntvanger), 14));
      taak.PrintKleineWitregel();
      // The relation is the trimmed Verwantschap text, falling back to RelatieLabel when that is
      // blank, so 1g never comes out empty merely because of padding spaces.
      std::string r = ZonderSpaties(T(Teksten::Verwantschap));
      if (r.empty()) r = RelatieLabel();
      taak.PrintRegel("1g_Relatie met de schenker                 _" + TekstVeld(r, 40));
      // 1h and 1i both show the RegelingExPartner answer. At most one of them appears, because the
      // uppercased relation cannot equal both "OVERIG" and "EX-PARTNER".
      if (Hoofdletters(r) == "OVERIG") {
        taak.PrintWitregel();
        taak.PrintRegel("1h_Bent u binnen een half jaar na datum ");
        taak.PrintRegel("  _schenking getrouwd met of geregistreerd partner");
        taak.PrintRegel("  _geworden van de schenker?               _" +
                        taak.JaNeeVeld(Ja(Antwoorden::RegelingExPartner)));
      }
      if (Hoofdletters(r) == "EX-PARTNER") {
        taak.PrintWitregel();
        taak.PrintRegel("1i_Deed uw ex-partner deze schenking op basis van");
        taak.PrintRegel("  _afspraken, bijvoorbeeld in een echtscheidings-");
        taak.PrintRegel("  _convenant?                              _" +
                        taak.JaNeeVeld(Ja(Antwoorden::RegelingExPartner)));
      }
    }
    taak.LeegBuffer();
  }

  // Applies the same rule to the donor: an empty date of birth means an institution. The
  // institution branch flushes straight away, while the person branch leaves its lines in the
  // buffer until the APV part is added.
  void Sectie2() {
    PrintSectieTitel("2 _Gegevens schenker", 81);
    taak.PrintWitregel();
    const bool instelling = T(Teksten::GebDatSchenker).empty();
    taak.PrintRegel("2a_Is de schenker een instelling bedrijf?  _" + taak.JaNeeVeld(instelling));
    if (instelling) {
      taak.PrintRegel("2b_Naam instelling of bedrijf              _" + TekstVeld(T(Teksten::SchAchternaam), 40));
      taak.PrintRegel("2c_RSIN/fiscaal nummer                     _" + NummerVeld(T(Teksten::SofiSchenker), bsnVerminkt));
      taak.LeegBuffer();
    } else {
      taak.PrintWitregel();
      taak.PrintRegel("2d_Voorletters, tussenvoegsel en achternaam_" + TekstVeld(NaamSchenker(aangifte.AangifteTeksten), 40));
      taak.PrintRegel("2e_Burgerservicenummer                     _" + NummerVeld(T(Teksten::SofiSchenker), bsnVerminkt));
      taak.PrintRegel("2f_Geboortedatum                           _" + DatumVeld(T(Teksten::GebDatSchenker), 14));
    }
    taak.PrintWitregel();
    const std::string apv = VG(Groepen::ApvNaam);
    taak.PrintRegel("2g_Komt schenking uit APV                  _" + taak.JaNeeVeld(!apv.empty()));
    if (!apv.empty()) {
      // The APV name length is clamped to 40 to 59: a 25-character name gets 40, a 50-character
      // name gets 50, and an 80-character name gets 59.
      const int w = std::min(59, std::max(40, static_cast<int>(apv.size())));
      taak.PrintRegel("2h_Naam APV              _" + TekstVeld(apv, w));
      taak.PrintRegel("2i_RSIN/fiscaal nummer   _" + TekstVeld(VG(Groepen::ApvRsin), 9));
      taak.PrintRegel("2j_Rechtsvorm            _" + TekstVeld(VG(Groepen::ApvRechtsvorm), 9));
      taak.PrintRegel("2k_Landcode              _" + TekstVeld(VG(Groepen::ApvLandcode), 3));
    }
    taak.LeegBuffer();
  }

  // Question 3c lists every kind of gift, each with a flag passed to JaOfLeegVeld. Most flags
  // repeat the guard of the sub-part printed later in Sectie3; the real-estate flag additionally
  // excludes OnrZaakSoort "l", which Deel3e does not.
  void Soorten() {
    taak.PrintWitregel();
    taak.PrintRegel("3c_Om wat voor soort schenking gaat het?");
    taak.PrintKleineWitregel();
    const struct {
      const char* label;
      bool c;
    } soorten[] = {
        {"  _- geld                                         _", N(Bedragen::Geld) != 0},
        {"  _- woning of andere onroerende zaak             _", VGW(Groepen::Onroerend) != 0 && A(Antwoorden::OnrZaakSoort) != "l"},
        {"  _- landgoed onder de NSW                        _", N(Bedragen::NswWevSom) != 0},
        {"  _- kwijtschelding van een schuld of lening      _", N(Bedragen::KwijtscheldingSchuld) != 0},
        {"  _- aandelen en andere effecten                  _", int64_t{VGW(Groepen::Effecten)} + VGW(Groepen::Aandelen) != 0},
        {"  _- ondernemingsvermogen                         _",
         Ja(Antwoorden::OndernemingsVermogen) || Ja(Antwoorden::AanmerkelijkBelang) ||
             int64_t{BOR(BorData::VoorwaardelijkeVrijstelling)} + BOR(BorData::ConsInSchenking) > 0},
        {"  _- een schenking op papier                      _", N(Bedragen::SchenkingOpPapier) != 0},
        {"  _- vruchtgebruik (bijv. van een woning)         _", N(Bedragen::Vruchtgebruik1) != 0},
        {"  _- een periodieke uitkering                     _", N(Bedragen::PeriodiekPerJaar) != 0},
        {"  _- roerende zaken zoals een auto of kunst       _", N(Bedragen::RoerendeZaak) != 0},
        {"  _- een andere schenking                         _", VGW(Groepen::AndereZaken) != 0},
    };
    // Rows are printed in table order, so the order of soorten is the order on the form.
    for (const auto& s : soorten) taak.PrintRegel(s.label + taak.JaOfLeegVeld(s.c));
    taak.LeegBuffer();
  }

  // Prints nothing at all when the cadastral text is empty. Otherwise it prints a small gap, a
  // bold heading and the cadastral line.
  void KadastraalAlsGevuld(const std::string& kadaster) {
    if (kadaster.empty()) return;
    taak.PrintKleineWitregel();
    taak.PrintRegel("  _" + VetVeld("Geen adres bekend?"));
    taak.PrintRegel("  _Kadastrale gegevens                     _" + TekstVeld(kadaster, 40));
  }

  // Skipped when the real-estate group is zero. A Dutch country code fills the Dutch address block
  // and prints the foreign block empty; any other code does the reverse, so both blocks always
  // appear.
  void Deel3e() {
    if (VGW(Groepen::Onroerend) == 0) return;
    PrintRubriek("3e", "Woning of onroerende zaak");
    taak.PrintRegel("e1_Adres van de woning of onroerende zaak");
    const std::string straat = AdresRegel(VG(Groepen::OnrStraat), VG(Groepen::OnrHuisnr), VG(Groepen::OnrToevoeging));
    if (IsNederlandCode(VG(Groepen::OnrLandcode))) {
      PrintAdresNederland(straat, PostcodePlaats(VG(Groepen::OnrPostcode), VG(Groepen::OnrPlaats)), kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenlandLeeg(kPlaats);
    } else {
      PrintAdresNederlandLeeg(kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenland(straat, VG(Groepen::OnrPostcode) + " " + VG(Groepen::OnrPlaats), VG(Groepen::OnrLandcode), VG(Groepen::OnrLand), kPlaats);
    }
    KadastraalAlsGevuld(VG(Groepen::OnrKadastraal));
    taak.LeegBuffer();

    // The property counts as a dwelling only for answer "w". e3 is yes unless the answer is
    // exactly "n", so an empty answer prints yes.
    const bool woning = A(Antwoorden::OnrZaakSoort) == "w";
    JN("e2_Is de onroerende zaak een woning?", woning);
    taak.PrintKleineWitregel();
    if (woning) {
      JN("e3_Kan woning afzonderlijk worden verkocht?", A(Antwoorden::AfzonderlijkTeVerkopen) != "n");
      taak.PrintKleineWitregel();
      BedragRegel("e4_WOZ-waarde woning", N(Bedragen::OnroerendWoz));
      taak.PrintKleineWitregel();
      JN("e5_Gaat het om verhuurde/verpachte woning?", Ja(Antwoorden::OnrZaakVerhuurd));
      // The rent lines need both a "j" for rented and an annual rent other than -1. Within this
      // block the market-rent question is always printed as yes.
      if (Ja(Antwoorden::OnrZaakVerhuurd) && N(Bedragen::OnrZaakJaarhuur) != -1) {
        BedragRegel("  _Bedrag jaarlijkse huur of pacht", N(Bedragen::OnrZaakJaarhuur));
        taak.PrintLabelTekst("  _Is huur/pacht marktconform?", taak.JaNeeVeld(true), K);
        JN("  _Is begiftigde de huurder/pachter", Ja(Antwoorden::OntvangerIsHuurder));
      }
      if (Ja(Antwoorden::OnrZaakVerhuurd)) {
        taak.PrintKleineWitregel();
        // Fully rented means the rented area equals the total area. For example, 80 of 120 m²
        // prints no, followed by the areas 120 and 80.
        JN("e6_Is woning geheel verhuurd/verpacht?", N(Bedragen::OnrZaakM2Verhuurd) == N(Bedragen::OnrZaakM2Totaal));
        if (N(Bedragen::OnrZaakM2Verhuurd) != N(Bedragen::OnrZaakM2Totaal)) {
          // Square metres: no currency sign.
          const bool teken = taak.ValutaTekenTonen;
          // ValutaTekenTonen lives on the shared print job, so it is restored right after the two
          // area lines. Otherwise later amounts would also lose their currency sign.
          taak.ValutaTekenTonen = false;
          BedragRegel("  _Oppervlakte van de woning", N(Bedragen::OnrZaakM2Totaal));
          BedragRegel("  _Oppervlakte verhuurd/verpacht deel", N(Bedragen::OnrZaakM2Verhuurd));
          taak.ValutaTekenTonen = teken;
        }
      }
      taak.PrintKleineWitregel();
      JN("e7_Moet er erfpacht worden betaald?", Ja(Antwoorden::OnrZaakErfpacht));
      if (Ja(Antwoorden::OnrZaakErfpacht)) {
        BedragRegel("  _Bedrag jaarlijkse erfpacht", N(Bedragen::OnrZaakJaarerfpacht));
        taak.PrintLabelTekst("  _Einddatum erfpacht", DatumVeld(T(Teksten::OnrZaakErfpachtEinde), 8), K);
      }
    } else if (N(Bedragen::OnroerendWoz) != 0) {
      BedragRegel("e4_WOZ-waarde onroerende zaak", N(Bedragen::OnroerendWoz));
    }
    taak.LeegBuffer();
    taak.PrintKleineWitregel();

    // Question 8 is yes when a purchase price is present. Question 9 follows only then: no when
    // nothing was waived, or yes with the waived amount on the same line.
    JN("e8_Heeft u een koopsom betaald?", N(Bedragen::OnrZaakKoopsom) != 0);
    taak.PrintKleineWitregel();
    if (N(Bedragen::OnrZaakKoopsom) != 0 && N(Bedragen::OnrZaakKoopsomKwijt) == 0)
      JN(" 9_Is deel koopsom kwijtgescholden?", false);
    if (N(Bedragen::OnrZaakKoopsom) != 0 && N(Bedragen::OnrZaakKoopsomKwijt) != 0)
      BedragRegel(" 9_Is deel koopsom kwijtgescholden?  _" + taak.JaNeeVeld(true), N(Bedragen::OnrZaakKoopsomKwijt));
    taak.PrintKleineWitregel();
    BedragRegel("10_Marktwaarde woning/onroerende zaak", N(Bedragen::OnroerendWev));
    taak.PrintKleineWitregel();
    // The ownership percentage counts as whole when it lies within 0.0001 of 100. So 99.99995
    // prints yes, while 50 prints no plus the fraction built from teller and noemer.
    const long double deel = aangifte.AangifteFactoren.Factor(Factoren::OnrZPercEigendom);
    if (std::fabs(static_cast<double>(deel - 100.0L)) < 0.0001) {
      JN("11_Na schenking eigenaar hele woning/onroerende zaak?", true);
    } else {
      JN("11_Na schenking eigenaar hele woning/onroerende zaak?", false);
      taak.PrintLabelTekst(
          "  _Deel in eigendom overgedragen",
          TekstVeld(BreukTekst(N(Bedragen::OnrZaakEigendomTeller), N(Bedragen::OnrZaakEigendomNoemer)), 9), K);
    }
    taak.PrintKleineWitregel();
    BedragRegel("12_Betaalde koopsom", N(Bedragen::OnrZaakKoopsom));
    taak.PrintKleineWitregel();
    JN("13_Rust er vruchtgebruik op de onroerende zaak?", Ja(Antwoorden::OnrZaakVruchtgebruik));
    if (Ja(Antwoorden::OnrZaakVruchtgebruik)) BedragRegel("  _Waarde bloot eigendom", N(Bedragen::BlooteEigendom));
    taak.LeegBuffer();
  }

  // Skipped when the NSW market-value sum is zero. Unlike 3e, only the matching address block is
  // printed, with no empty counterpart.
  void Deel3f() {
    if (N(Bedragen::NswWevSom) == 0) return;
    PrintRubriek("3f", "Landgoed dat valt onder de natuurschoonwet (NSW)");
    JN("f1_Beroep op art. 7 NSW?", Ja(Antwoorden::NswArtikel7));
    taak.PrintKleineWitregel();
    taak.PrintRegel("f2_Naam landgoed                           _" + TekstVeld(T(Teksten::NswLandgoed), 40));
    const std::string straat = AdresRegel(T(Teksten::NswStraat), T(Teksten::NswHuisnr), T(Teksten::NswToevoeging));
    if (IsNederlandCode(T(Teksten::NswLandcode)))
      PrintAdresNederland(straat, PostcodePlaats(T(Teksten::NswPostcode), T(Teksten::NswPlaats)), kPlaats);
    else
      PrintAdresBuitenland(straat, T(Teksten::NswPostcode) + " " + T(Teksten::NswPlaats), T(Teksten::NswLandcode),
                           T(Teksten::NswLand), kPlaats);
    KadastraalAlsGevuld(T(Teksten::NswKadastraal));
    taak.LeegBuffer();
    taak.PrintKleineWitregel();
    JN("f3_Landgoed opengesteld?", Ja(Antwoorden::NswOpengesteld));
    // f4 prints "Nee" when the decision text is empty, otherwise "Ja " followed by that text. f5
    // then prints a single space when a decision exists; otherwise "Nee", or "Ja " with the
    // application date when one is filled in.
    taak.PrintRegel("f4_NSW rangschikking?                   _" +
                    TekstVeld(T(Teksten::NswBeschikking).empty() ? "Nee" : "Ja " + T(Teksten::NswBeschikking), 43));
    const std::string u = !T(Teksten::NswBeschikking).empty()    ? " "
                          : T(Teksten::NswDatumAanvraag).empty() ? "Nee"
                                                                 : "Ja " + T(Teksten::NswDatumAanvraag);
    taak.PrintRegel("f5_Aanvraag gedaan rangschikking?       _" + TekstVeld(u, 15));
    taak.PrintWitregel();
    taak.PrintRegel("f7_Waarde landgoed");
    BedragRegel("  _Marktwaarde opstallen", N(Bedragen::NswWevOpstallen));
    BedragRegel("  _Marktwaarde landerijen", N(Bedragen::NswWevLanderijen));
    BedragRegel("  _Bestemmingswaarde opstallen", N(Bedragen::NswBwOpstallen));
    BedragRegel("  _Bestemmingswaarde landerijen", N(Bedragen::NswBwLanderijen));
    taak.LeegBuffer();
  }

  // The two group values are added as int64_t so that large int values cannot overflow the test.
  // Each non-zero group gets its own h1/h2 pair, with a small gap only before the second pair.
  void Deel3h() {
    if (int64_t{VGW(Groepen::Effecten)} + VGW(Groepen::Aandelen) == 0) return;
    PrintRubriek("3h", "Effecten");
    bool eerder = false;
    for (int g : {Groepen::Effecten, Groepen::Aandelen}) {
      if (VGW(g) == 0) continue;
      if (eerder) taak.PrintKleineWitregel();
      taak.PrintLabelTekst("h1_Typering van de effecten (soort)", TekstVeld(VG(Groepen::SoortCode(g)), 6), K);
      BedragRegel("h2_Waarde van de effecten", VGW(g));
      eerder = true;
    }
    taak.LeegBuffer();
  }

  // Prints only when the TBS value is non-zero. It flushes first so that the lines of 3i already
  // written come out before the address. Only the Dutch variant adds a cadastral line, and only
  // when that text is present.
  void TbsAdres() {
    if (BOR(BorData::TbsWaarde) == 0) return;
    taak.LeegBuffer();
    taak.PrintRegel("26_Adres van het ter beschikkings gestelde pand");
    taak.PrintKleineWitregel();
    const std::string straat = AdresRegel(T(Teksten::TbsStraat), T(Teksten::TbsHuisnr), T(Teksten::TbsToevoeging));
    if (IsNederlandCode(T(Teksten::TbsLandcode))) {
      PrintAdresNederland(straat, PostcodePlaats(T(Teksten::TbsPostcode), T(Teksten::TbsPlaats)), kPlaats);
      if (!T(Teksten::TbsKadastraal).empty())
        taak.PrintRegel("  _Kadastraal                              _" + TekstVeld(T(Teksten::TbsKadastraal), 40));
    } else {
      PrintAdresBuitenland(straat, T(Teksten::TbsPostcode) + " " + T(Teksten::TbsPlaats), T(Teksten::TbsLandcode),
                           T(Teksten::TbsLand), kPlaats);
    }
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  // The guard matches the enterprise row of Soorten, so the sub-part appears exactly when that row
  // is flagged. BorRentedragend selects the layout: the full layout with questions i4 to 25, the
  // TBS address and the deferral statement, or a reduced one.
  void Deel3i() {
    if (!(Ja(Antwoorden::OndernemingsVermogen) || Ja(Antwoorden::AanmerkelijkBelang) ||
          int64_t{BOR(BorData::VoorwaardelijkeVrijstelling)} + BOR(BorData::ConsInSchenking) > 0))
      return;
    PrintRubriek("3i", "Onderneming");
    taak.PrintRegel("i1_Naam onderneming                        _" + TekstVeld(T(Teksten::OndNaam), 40));
    taak.PrintRegel("i2_Rechtsvorm                              _" + TekstVeld(T(Teksten::OndRechtsvorm), 40));
    taak.PrintRegel("i3_BSN/RSIN/Fiscaal nummer                 _" + TekstVeld(T(Teksten::OndBsnRsin), 9));
    taak.PrintKleineWitregel();
    if (aangifte.Berekening.BorRentedragend) {
      BedragRegel("i4_Waarde overgedragen aandeel (excl. TBS-panden)", BOR(BorData::WaardeVerkregenDeel), KV);
      BedragRegel("i5_Koopsom", BOR(BorData::KoopsomVerkregenDeel), KV);
      // The rule line is drawn in column KV under the two KV amounts, and the resulting gift
      // amount follows in column K. The TBS pair and the latency line repeat this layout.
      taak.PrintMinStreep(KV);
      BedragRegel("i6_Schenking overgedragen aandeel", BOR(BorData::SchenkingDeel));
      BedragRegel("i7_Liquidatiewaarde overgedragen deel TBS-panden", BOR(BorData::TbsWaardeDeel), KV);
      BedragRegel("i8_Koopsom", BOR(BorData::TbsKoopsomDeel), KV);
      taak.PrintMinStreep(KV);
      BedragRegel("i9_Schenking overgedragen deel TBS-panden", BOR(BorData::TbsSchenkingDeel));
      taak.PrintKleineWitregel();
      BedragRegel("10_Belastinglatentie overgedragen deel", BOR(BorData::LatentieVerkregenDeel), KV);
      taak.PrintRekenStreep(K, ' ');
      BedragRegel("11_Waarde schenking ondernemingsvermogen (incl. TBS-panden)", BOR(BorData::OndernemingsvermogenInSchenking));
      taak.PrintWitregel();
      BedragRegel("12_Liquidatiewaarde gehele TBS-panden", BOR(BorData::TbsWaarde));
      taak.PrintLabelTekst("13_Deel overgedragen TBS-panden (teller / noemer)",
                           TekstVeld(BreukTekst(BOR(BorData::TbsTeller), BOR(BorData::TbsNoemer)), 9), K);
      BedragRegel("14_Verkrijgingsprijs overgedragen deel ondern. (ontv. schenking)", WERK(BorWerk::Verkrijgingsprijs));
      taak.PrintRegel("15_Heeft schenker doorschuifregeling toegepast?   _" +
                      taak.JaNeeVeld(Ja(Antwoorden::DoorschuivenIb)));
      taak.PrintRegel("16_Schenker al 5 jaar eigenaar onderneming?       _" +
                      taak.JaNeeVeld(Ja(Antwoorden::Bezitseis)));
      taak.PrintRegel("17_Schenker vooroverleg met fiscus over schenking?_" +
                      taak.JaNeeVeld(Ja(Antwoorden::Vooroverleg)));
      taak.PrintKleineWitregel();
      BedragRegel("18_Liquidatiewaarde gehele objectieve onderneming", BOR(BorData::Liquidatiewaarde));
      BedragRegel("19_Going-concernwaarde gehele objectieve onderneming", BOR(BorData::GoingConcernWaarde));
      BedragRegel("20_Waarde voorw. vrijstelling BOR gehele obj. onderneming", BOR(BorData::VrijstellingGeheel));
      taak.PrintKleineWitregel();
      // The label follows the larger of the two whole-enterprise values, while the amount is
      // WaardeOvergedragenDeel either way. Liquidation 500 against going concern 400 gives 21; 400
      // against 400 gives 22.
      BedragRegel(BOR(BorData::Liquidatiewaarde) > BOR(BorData::GoingConcernWaarde)
            ? "21_Liquidatiewaarde overgedragen objectieve onderneming"
            : "22_Going-concernwaarde overgedragen objectieve onderneming",
        BOR(BorData::WaardeOvergedragenDeel));
      taak.PrintLabelTekst("23_Overgedragen deel (teller / noemer)",
                           TekstVeld(BreukTekst(BOR(BorData::DeelTeller), BOR(BorData::DeelNoemer)), 9), K);
      BedragRegel("24_Waarde voorw. vrijstelling BOR overgedragen obj. onderneming", BOR(BorData::VrijstellingBOR));
      BedragRegel("25_Waarde evenredig deel latentie overgedragen deel", WERK(BorWerk::LatenteBelastingschuld));
      taak.PrintWitregel();
      // TbsAdres flushes on its own both before and after the address, so the statement header
      // that follows starts on a clean buffer.
      TbsAdres();
      PrintRubriek("", "Verklaring gebruik regeling(en) van de bedrijfsopvolgingsregeling");
      JN("  _Verzoekt de ontvanger van de schenking om uitstel van betaling?", Ja(Antwoorden::UitstelBetaling));
      // The conserved value is shown only when deferral of payment is requested.
      if (Ja(Antwoorden::UitstelBetaling))
        BedragRegel("  _Geconserveerde waarde voor overgedragen deel onderneming", BOR(BorData::ConsInSchenking));
    } else {
      // In the reduced layout an italic note is printed, then only i4 to i6, 10, 11 and 15. No TBS
      // lines, address or statement appear.
      taak.PrintKleineWitregel();
      taak.PrintRegel(
          CursiefVeld("I.v.m. niet van toepassing zijn van BOR met "
                      "overslaan van niet verzonden vragen:"));
      BedragRegel("i4_Waarde overgedragen aandeel (excl. TBS-panden)", BOR(BorData::WaardeVerkregenDeel), KV);
      BedragRegel("i5_Koopsom", BOR(BorData::KoopsomVerkregenDeel), KV);
      taak.PrintMinStreep(KV);
      BedragRegel("i6_Schenking overgedragen aandeel", BOR(BorData::SchenkingDeel));
      taak.PrintKleineWitregel();
      BedragRegel("10_Belastinglatentie overgedragen deel", BOR(BorData::LatentieVerkregenDeel), KV);
      taak.PrintRekenStreep(K, ' ');
      BedragRegel("11_Waarde schenking ondernemingsvermogen ", BOR(BorData::OndernemingsvermogenInSchenking));
      taak.PrintRegel("15_Heeft schenker doorschuifregeling toegepast?   _" +
                      taak.JaNeeVeld(Ja(Antwoorden::DoorschuivenIb)));
    }
    taak.LeegBuffer();
  }

  // Skipped when there is no paper gift. The interest factor is formatted through
  // ExtNaarKorteTekst, and the simple/compound answer is printed as stored.
  void Deel3j() {
    if (N(Bedragen::SchenkingOpPapier) == 0) return;
    PrintRubriek("3j", "Schenking op papier");
    BedragRegel("j1_Waarde van de schenking op papier", N(Bedragen::SchenkingOpPapier));
    taak.PrintLabelTekst("j2_Welk rentepercentage is afgesproken in de akte?",
                         TekstVeld(ExtNaarKorteTekst(5, 4, aangifte.AangifteFactoren.Factor(Factoren::SOPrenteprc)), 11), K);
    taak.PrintLabelTekst("  _Is de rente enkelvoudig of samengesteld?", A(Antwoorden::SopRente), K);
    taak.PrintLabelTekst("j3_Datum akte", DatumVeld(T(Teksten::SopDatumAkte), 11), K);
    taak.PrintLabelTekst("j4_Per welke datum is de schenking opeisbaar?", DatumVeld(T(Teksten::SopDatumOpeisbaar), 11),
                         K);
    taak.LeegBuffer();
  }

  // k2 is yes when the second usufruct amount is non-zero. Only then do the stamkapitaal value and
  // its description follow, the description in column KV.
  void Deel3k() {
    if (N(Bedragen::Vruchtgebruik1) == 0) return;
    PrintRubriek("3k", "Vruchtgebruik");
    BedragRegel("k1_Waarde vruchtgebruik (bijv. van een woning)", N(Bedragen::Vruchtgebruik1));
    JN("k2_Is er sprake van stamkapitaal?", N(Bedragen::Vruchtgebruik2) != 0);
    if (N(Bedragen::Vruchtgebruik2) != 0) {
      BedragRegel("k3_Waarde stamkapitaal", N(Bedragen::Vruchtgebruik2));
      taak.PrintLabelTekst("k4_Omschrijving stamkapitaal", TekstVeld(T(Teksten::StamkapitaalOms), 40), KV);
    }
    taak.LeegBuffer();
  }

  // Life dependency is read from whether the first BSN text is filled. Each BSN is printed with
  // its date of birth only when present.
  void Deel3l() {
    if (N(Bedragen::PeriodiekPerJaar) == 0) return;
    PrintRubriek("3l", "Periodieke uitkeringen");
    taak.PrintRegel("l1_Hangt de uitkering af van iemands leven?       _" +
                    taak.JaNeeVeld(!T(Teksten::PeriodiekBsn1).empty()));
    if (!T(Teksten::PeriodiekBsn1).empty())
      taak.PrintLabelTekst("  _BSN en geboortedatum",
                           TekstVeld(T(Teksten::PeriodiekBsn1), 9) + "  " + TekstVeld(T(Teksten::PeriodiekGebDat1), 10),
                           KV);
    if (!T(Teksten::PeriodiekBsn2).empty())
      taak.PrintLabelTekst("  _BSN en geboortedatum",
                           TekstVeld(T(Teksten::PeriodiekBsn2), 9) + "  " + TekstVeld(T(Teksten::PeriodiekGebDat2), 10),
                           KV);
    // Only when both BSNs are present is the term basis shown. Kortstlevende wins if both answers
    // are "j", and neither answer gives "n.v.t.".
    if (!T(Teksten::PeriodiekBsn1).empty() && !T(Teksten::PeriodiekBsn2).empty()) {
      const std::string v = Ja(Antwoorden::PeriodiekKortstLevende)   ? "kortstlevende"
                            : Ja(Antwoorden::PeriodiekLangstLevende) ? "langstlevende"
                                                                     : "n.v.t.";
      taak.PrintLabelTekst("  _Looptijd afhankelijk van", TekstVeld(v, 15), KV);
    }
    BedragRegel("l2_Jaarbedrag periodieke uitkeringen", N(Bedragen::PeriodiekPerJaar), KV);
    taak.PrintLabelTekst("l3_Datum ontstaan aanspraak", DatumVeld(T(Teksten::PeriodiekBegin), 10), KV);
    taak.PrintRegel("l4_Heeft de uitkering een vaste einddatum?        _" +
                    taak.JaNeeVeld(!T(Teksten::PeriodiekEinde).empty()));
    if (!T(Teksten::PeriodiekEinde).empty())
      taak.PrintLabelTekst("  _Datum laatste uitkering", DatumVeld(T(Teksten::PeriodiekEinde), 10), KV);
    // l5 is left out entirely when the IbOverPeriodiek answer is empty, rather than printed as no.
    if (!A(Antwoorden::IbOverPeriodiek).empty())
      taak.PrintRegel("l5_Betaalt ontvanger IB over per. uitkeringen?    _" +
                      taak.JaNeeVeld(Ja(Antwoorden::IbOverPeriodiek)));
    taak.LeegBuffer();
  }

  void Deel3m3n() {
    // Movable goods always go through PrintBedragRubriek. The kind line is added only for a
    // positive amount.
    PrintBedragRubriek("3m", "Roerende zaken", "Marktwaarde roerende zaak", N(Bedragen::RoerendeZaak));
    if (N(Bedragen::RoerendeZaak) > 0) taak.PrintLabelTekst("  _Soort roerende zaak", VG(Groepen::ZaakSoort), K);
    taak.LeegBuffer();
    if (VGW(Groepen::AndereZaken) == 0) return;
    PrintRubriek("3n", "Andere schenking");
    taak.PrintRegel("3n_Omschrijving schenking");
    // The description lines, and a sixth one a file may still hold.
    for (int s = 1; s <= Groepen::OmschrijvingRegels + 1; ++s) {
      // Only non-empty description lines are printed, so gaps among the stored lines leave no
      // blank rows.
      const std::string regel = VG(Groepen::Omschrijving(Groepen::AndereZaken, s));
      if (!regel.empty()) taak.PrintRegel("  _" + TekstVeld(regel, 60));
    }
    BedragRegel("  _Waarde schenking", VGW(Groepen::AndereZaken));
    taak.LeegBuffer();
  }

  // Prints 3a, 3b and the kinds list, then every sub-part from 3d to 3n in form order. Each
  // sub-part applies its own guard, and 3d and 3g are handed their amounts through
  // PrintBedragRubriek.
  void Sectie3() {
    PrintSectieTitel("3 _Gegevens van de schenking", 81);
    taak.PrintWitregel();
    taak.PrintRegel("  _" + VetVeld("Let op! ") + "Krijgt u meerdere schenkingen?");
    taak.PrintRegel("  _Vul dan voor elke schenking een apart formulier in.");
    taak.PrintWitregel();
    taak.PrintRegel("3a_Datum van de schenking                         _" + DatumVeld(T(Teksten::DatumSchenking), 11));
    taak.PrintWitregel();
    taak.PrintRegel("3b_Is de schenking herroepbaar?                   _" +
                    taak.JaNeeVeld(Ja(Antwoorden::Herroepbaar)));
    taak.LeegBuffer();
    Soorten();
    PrintBedragRubriek("3d", "Geldbedrag", "Bedrag van de schenking", N(Bedragen::Geld));
    Deel3e();
    Deel3f();
    PrintBedragRubriek("3g", "Kwijtschelding van schuld", "Bedrag van de schuld die is kwijtgescholden",
                       N(Bedragen::KwijtscheldingSchuld));
    Deel3h();
    Deel3i();
    Deel3j();
    Deel3k();
    Deel3l();
    Deel3m3n();
  }

  // Maps the special-exemption code letter to its label. Every other letter, including 'q', which
  // Sectie4 also counts as special, gets the default label.
  std::string BijzondereNaam(char c) {
    switch (c) {
      case 'f': return "Vrijstelling ANBI / SBBI";
      case 'k': return "Vrijstelling schuldenaar)";
      case 'l': return "Vrijstelling natuurlijke verbintenis)";
      case 'm': return "Schenking door de Koning (of aanverwanten)";
      case 'n': return "Schenking door Staat, provincie of gemeente";
      case 'o': return "Uitkering IB belast is";
      default: return "Uitkering aan nabestaande van een werknemer";
    }
  }

  // Formats the amount with IntMetPunten and trims the surrounding spaces, so it can follow the
  // currency sign inline.
  std::string MetPunten(int bedrag) { return ZonderSpaties(IntMetPunten(bedrag, 9)); }

  // The exemption kind is taken from the first character of Vrijstellingscode, or '\0' when the
  // code is empty. Dwelling and study also need WoningStudie to read "W" or "S" after uppercasing.
  // Code "h" with "w" gives dwelling; code "h" with "S" gives nothing.
  void Sectie4() {
    PrintSectieTitel("4 _Eenmalige en bijzondere vrijstellingen", 81);
    taak.PrintWitregel();
    const std::string code = A(Antwoorden::Vrijstellingscode);
    const char c = code.empty() ? '\0' : code[0];
    const std::string p = Hoofdletters(A(Antwoorden::WoningStudie));
    const bool eenmalig = c == 'b';
    const bool woning = (c == 'h' || c == 'i' || c == 'j') && p == "W";
    const bool studie = c == 'c' && p == "S";
    // Special means one of the letters f, k, l, m, n, o or q. Other letters such as 'b' or 'r'
    // fall into their own flags.
    const bool bijzonder = c != '\0' && std::string("fklmnoq").find(c) != std::string::npos;
    const bool ander = c == 'r';
    const bool iets = eenmalig || woning || studie || bijzonder || ander;

    taak.PrintRegel("4a_Wilt u gebruikmaken van een eenmalige of ");
    JN("  _bijzondere vrijstelling?", iets, KV);
    // When no exemption applies, only 4a is printed, as no, and the buffer is flushed before
    // returning.
    if (!iets) {
      taak.LeegBuffer();
      return;
    }
    taak.PrintWitregel();
    taak.PrintRegel("4b_Van welke vrijstelling wilt u gebruikmaken?");
    taak.PrintKleineWitregel();
    JN("  _Eenmalige verhoogde vrijstelling", eenmalig, KV);
    taak.PrintKleineWitregel();

    taak.PrintRegel("  _Eenmalig verhoogde vrijstelling voor");
    JN("  _de eigen woning?", woning, KV);
    taak.PrintRegel("  _Welk bedrag van de schenking");
    // Dwelling and study both read VrijstellingGrens1 and VrijstellingGrens2, and only one of them
    // can be set. Without a dwelling exemption the two questions are printed bare.
    if (woning) {
      BedragRegel("  _is al besteed aan de eigen woning", N(Bedragen::VrijstellingGrens1), KV);
      BedragRegel("  _zal nog besteed worden aan de eigen woning", N(Bedragen::VrijstellingGrens2), KV);
    } else {
      taak.PrintRegel("  _is al besteed aan de eigen woning?");
      taak.PrintRegel("  _zal nog besteed worden aan de eigen woning?");
    }
    taak.PrintKleineWitregel();

    taak.PrintRegel("  _Eenmalig verhoogde vrijstelling voor");
    JN("  _het financieren van een dure studie", studie, KV);
    if (studie) {
      taak.PrintRegel("  _Welk bedrag van de schenking");
      BedragRegel("  _is al besteed aan de dure studie", N(Bedragen::VrijstellingGrens1), KV);
      BedragRegel("  _zal nog besteed worden aan de dure studie", N(Bedragen::VrijstellingGrens2), KV);
      taak.PrintRegel("  _Is in een notariële akte vastgelegd dat u deze schenking gebruikt"_w);
      JN("  _voor een dure studie?", Ja(Antwoorden::AkteOpgemaakt), KV);
      taak.PrintLabelTekst("  _Datum akte", TekstVeld(T(Teksten::DatumAkte), 10), KV);
      taak.PrintLabelTekst("  _Protocolnummer notaris", T(Teksten::Notarisnummer), KV);
      taak.PrintLabelTekst("  _Vestigingsplaats notaris", T(Teksten::NotPlaats), KV);
      taak.PrintLabelTekst(
          "  _Naam notaris",
          VoegNaamSamen(T(Teksten::NotVoorletters), T(Teksten::NotVoorvoegsel), T(Teksten::NotAchternaam)), KV);
    }

    taak.PrintKleineWitregel();
    JN("  _Een bijzondere vrijstelling", bijzonder, KV);
    if (bijzonder) {
      taak.PrintRegel("  _Namelijk:");
      taak.PrintKleineWitregel();
      // Prints the label, " van ", the job's currency sign and the exemption amount as one line.
      taak.PrintRegel(
          "  _" +
          TekstVeld(BijzondereNaam(c) + " van " + taak.ValutaTeken + " " + MetPunten(N(Bedragen::Vrijstelling)), 70));
    }

    taak.PrintWitregel();
    // Under the other exemption, the first explanation line is always printed; lines two and three
    // only when non-empty.
    if (ander) {
      taak.PrintRegel("  _Andere vrijstelling t.w.v. " + MetPunten(N(Bedragen::AndereVrijstelling)));
      taak.PrintRegel("  _Toelichting");
      taak.PrintRegel("  _" + TekstVeld(std::string(aangifte.AangifteRegels.Regel(Regels::Toelichting1)), 60));
      for (int r : {Regels::Toelichting2, Regels::Toelichting3})
        if (!std::string(aangifte.AangifteRegels.Regel(r)).empty())
          taak.PrintRegel("  _" + TekstVeld(std::string(aangifte.AangifteRegels.Regel(r)), 60));
      taak.PrintWitregel();
    }

    // The partner question is answered only for the one-off, dwelling or study exemptions. It is
    // yes when any of the partner's name, number or birth date is filled in; otherwise the
    // question is printed bare.
    if (!eenmalig && !woning && !studie)
      taak.PrintRegel("4c_Heeft u een partner?");
    else
      JN("4c_Heeft u een partner?",
         !T(Teksten::NaamPartnerOntvanger).empty() || !T(Teksten::SofiPartnerOntvanger).empty() ||
             !T(Teksten::GebDatPartnerOntvanger).empty(),
         KV);
    taak.LeegBuffer();
  }

  // 5a is yes with the amount and country code when foreign tax is non-zero. 5c names the donor
  // only for answer "s"; any other answer, including empty, names the recipient.
  void Sectie5() {
    PrintSectieTitel("5 _Aanslag schenkbelasting", 81);
    taak.PrintWitregel();
    taak.PrintRegel("5a_Is over deze schenking ook schenkbelasting of soortgelijke");
    if (N(Bedragen::BuitenlandGeheven) != 0) {
      BedragRegel("  _belasting betaald buiten Nederland?       _" + taak.JaNeeVeld(true), N(Bedragen::BuitenlandGeheven));
      taak.PrintLabelTekst("  _Landcode van land waar deze belasting is betaald ",
                           std::string(aangifte.AangifteRegels.Regel(Regels::BuitenlandLandcode)), K);
    } else {
      JN("  _belasting betaald buiten Nederland?       _", false);
    }
    taak.PrintWitregel();
    JN("5b_Moet er overdrachtsbelasting worden verrekend?", N(Bedragen::OvbBetaald) != 0);
    if (N(Bedragen::OvbBetaald) != 0)
      taak.PrintBedragAlsNietNul("  _Te verrekenen overdrachtsbelasting", K, N(Bedragen::OvbBetaald));
    taak.PrintWitregel();
    taak.PrintRegel("5c_Als er schenkbelasting moet worden betaald,");
    taak.PrintRegel(
        "  _wie betaalt die dan?                      _" +
        TekstVeld(A(Antwoorden::VoorRekeningVan) == "s" ? "De schenker" : "De ontvanger van de schenking", 30));
    taak.PrintWitregel();
    taak.PrintRegel("5d_Is er sprake van");
    JN("  _bovenmatige erfrechtelijke rente bij leven uitbetaald?", Ja(Antwoorden::BijzondereSituatie1));
    JN("  _verblijvingsbeding in maatschapscontract?", Ja(Antwoorden::BijzondereSituatie2));
    JN("  _vruchtgebruik van renteloze lening (aan een mens)?", Ja(Antwoorden::BijzondereSituatie3));
    JN("  _andere bijzondere situatie?", Ja(Antwoorden::BijzondereSituatie4));
    taak.LeegBuffer();
  }

  // The identification lines of sections 6 and 7 by the length of the number.
  void Identificatie(const std::string& id) {
    // All three identification rows are always printed, and only the one matching the length is
    // filled: 9 gives BSN/RSIN, masked when bsnVerminkt is set; 6 gives Becon; 5 gives the
    // protocol number with a leading "0", so "12345" becomes "012345". Any other length leaves all
    // three bare.
    const auto n = id.size();
    if (n == 9)
      taak.PrintRegel("  _BSN/RSIN                                _" +
                      TekstVeld(bsnVerminkt ? FiNummerOpmaak(FiNummerAfgeschermd(id)) : FiNummerOpmaak(id), 40));
    else
      taak.PrintRegel("  _BSN/RSIN");
    if (n == 6)
      taak.PrintRegel("  _Beconnummer                             _" + TekstVeld(id, 40));
    else
      taak.PrintRegel("  _Beconnummer");
    if (n == 5)
      taak.PrintRegel("  _Protocolnummer                          _" + TekstVeld("0" + id, 40));
    else
      taak.PrintRegel("  _Protocolnummer");
  }

  // Correspondence goes to the recipient unless the answer is exactly "n". In that case the
  // section stops here, after flushing; otherwise the contact's name, institution, address,
  // identification, phone and email follow.
  void Sectie6() {
    PrintSectieTitel("6 _Correspondentieadres", 81);
    taak.PrintWitregel();
    taak.PrintRegel("  _Akkoord dat ontvanger van de schenking alle correspondentie");
    JN("  _mbt de schenking (waaronder de aanslag) krijgt?", A(Antwoorden::AanslagNaarOntvanger) != "n");
    taak.LeegBuffer();
    if (A(Antwoorden::AanslagNaarOntvanger) != "n") return;
    taak.PrintWitregel();
    taak.PrintRegel("  _Voorletters, tussenvoegsel en achternaam_" + TekstVeld(NaamContactpersoon(aangifte.AangifteTeksten), 40));
    taak.PrintRegel("  _Naam instelling                         _" + TekstVeld(T(Teksten::CorrInstelling), 40));
    taak.PrintKleineWitregel();
    // Uses the same pattern as 3e: the matching address block is filled and the other printed
    // empty, so both appear.
    if (IsNederlandCode(T(Teksten::CorrLandcode))) {
      PrintAdresNederland(AdresContactpersoon(aangifte.AangifteTeksten), PostcodePlaatsContactpersoon(aangifte.AangifteTeksten), kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenlandLeeg(kPlaats);
    } else {
      PrintAdresNederlandLeeg(kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenland(AdresRegel(T(Teksten::CorrStraat), T(Teksten::CorrHuisnr), T(Teksten::CorrToevoeging)),
                           T(Teksten::CorrPostcode) + " " + T(Teksten::CorrPlaats), T(Teksten::CorrLandcode),
                           T(Teksten::CorrLand), kPlaats);
    }
    taak.PrintKleineWitregel();
    Identificatie(T(Teksten::CorrBecon));
    taak.PrintRegel("  _Telefoon                                _" + TekstVeld(T(Teksten::CorrTelefoon), 40));
    taak.PrintRegel("  _E-mailadres                             _" + TekstVeld(T(Teksten::CorrEmail), 40));
    taak.LeegBuffer();
  }

  // A stored date of exactly "Vandaag" is replaced by today's date with '-' separators. Any other
  // text is printed as stored. The three signature rows hold a single space each.
  void Sectie7() {
    PrintSectieTitel("7 _Ondertekening aangever", 81);
    taak.PrintKleineWitregel();
    taak.PrintRegel("  _Voorletters, tussenvoegsel, achternaam  _" + TekstVeld(NaamAangever(aangifte.AangifteTeksten), 40));
    taak.PrintRegel("  _Naam instelling                         _" + TekstVeld(T(Teksten::AangInstelling), 40));
    taak.PrintKleineWitregel();
    Identificatie(T(Teksten::AangIdentificatie));
    taak.PrintKleineWitregel();
    const std::string d =
        T(Teksten::AangDatum) == "Vandaag" ? DatumMetScheiding(Vandaag(), '-') : T(Teksten::AangDatum);
    taak.PrintRegel("  _Datum                                   _" + TekstVeld(d, 40));
    taak.PrintWitregel();
    taak.PrintWitregel();
    taak.PrintRegel("  _Handtekening                            _" + TekstVeld(" ", 40));
    taak.PrintRegel("  _                                        _" + TekstVeld(" ", 40));
    taak.PrintRegel("  _                                        _" + TekstVeld(" ", 40));
    taak.LeegBuffer();
  }

  // The closing lines are fixed text, with only FiscJaarTekst inserted.
  void Slot() {
    taak.PrintWitregel();
    taak.PrintRegel("Deze aangifte volgt vraagstelling");
    taak.PrintRegel("van de officiële aangifte schenkbelasting "_w + FiscJaarTekst);
    taak.PrintWitregel();
    taak.PrintRegel("Deze aangifteprintout is   V O O R   E I G E N   G E B R U I K");
    taak.PrintKleineWitregel();
    taak.PrintRegel("Stuur de aangifte vanuit Donavo digitaal in, of");
    taak.PrintRegel("neem de gegevens over op het uitgereikte/gedownloade biljet");
    taak.LeegBuffer();
  }

  // The sections are called in form order, and each flushes its own buffer. Sectie3 prints the
  // kinds list before its sub-parts, so the flags and sub-parts come from the same reads of the
  // return.
  void Genereer() {
    Titel();
    Sectie1();
    Sectie2();
    Sectie3();
    Sectie4();
    Sectie5();
    Sectie6();
    Sectie7();
    Slot();
  }
};

}  // namespace

// Writes the form into the given job directly. Unlike DrukAangifte, it sets no print mode or page
// headings and does not go through DrukAf.
void GenereerAangifte(const TAangifte& aangifte, TAfdrukTaak& taak, bool bsnVerminkt) {
  TAangifteBiljet onderdeel(aangifte, taak, bsnVerminkt);
  onderdeel.Genereer();
}

void DrukAangifte(const TAangifte& aangifte, TAfdrukTaak& taak, bool bsnVerminkt) {
  TAangifteBiljet onderdeel(aangifte, taak, bsnVerminkt);
  // Print mode 'f' and the page headings are set before printing starts, so they apply from the
  // first page.
  onderdeel.ZetAfdrukModus('f');
  onderdeel.ZetPaginaKoppen();
  // onderdeel lives only until DrukAangifte returns, so the reference captured by the callback is
  // valid only for calls made while DrukAf runs.
  taak.DrukAf([&] { onderdeel.Genereer(); });
}

}  // namespace vyn
