// The return form: the questions of the official return, section by section,
// with the answers of the open return.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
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

constexpr int K = KolomAntwoord;
constexpr int KV = KolomVrijstelling;
const std::string kPlaats = "plaats";

struct TAangifteBiljet : TAfdrukOnderdeel {
  using TAfdrukOnderdeel::TAfdrukOnderdeel;

  std::string T(int k) { return aangifte.AangifteTeksten.Tekst(k); }
  int N(int o) { return aangifte.AangifteBedragen.Bedrag(o); }
  std::string A(int k) { return aangifte.AangifteAntwoorden.Antwoord(k); }
  bool Ja(int k) { return A(k) == "j"; }
  std::string VG(int g, int s) { return aangifte.VermogensGroepen.Regel(g, s); }
  int VGW(int g) { return aangifte.VermogensGroepen.Waarde(g); }
  int BOR(int o) { return aangifte.BedrijfsopvolgingData.Bedrag(o); }
  int WERK(int o) { return aangifte.BedrijfsopvolgingWerk.Bedrag(o); }

  std::string Hoofdletters(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return s;
  }

  std::string ZonderSpaties(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
  }

  void JN(const std::string& label, bool c, int kolom = K) { taak.PrintLabelTekst(label, taak.JaNeeVeld(c), kolom); }
  void B(const std::string& label, int bedrag, int kolom = K) { taak.PrintGearceerdBedrag(label, kolom, bedrag); }

  void Titel() {
    taak.PrintLabelTekst("", VetVeld("AANGIFTE"), 30);
    taak.PrintLabelTekst("", VetVeld("SCHENKBELASTING " + FiscJaarTekst), 30);
    taak.LeegBuffer();
  }

  void Sectie1() {
    PrintSectieTitel("1 _Gegevens ontvanger", 81);
    taak.PrintWitregel();
    const bool instelling = T(23).empty();
    taak.PrintRegel("1a_Is de ontvanger een instelling bedrijf? _" + taak.JaNeeVeld(instelling));
    if (instelling) {
      taak.PrintRegel("1b_Naam instelling of bedrijf              _" + TekstVeld(T(65), 40));
      taak.PrintRegel("1c_RSIN/fiscaal nummer                     _" + NummerVeld(T(22)));
    } else {
      taak.PrintWitregel();
      taak.PrintRegel("1d_Voorletters, tussenvoegsel en achternaam_" + TekstVeld(NaamOntvanger(), 40));
      taak.PrintRegel("1e_Burgerservicenummer                     _" + NummerVeld(T(22)));
      taak.PrintRegel("1f_Geboortedatum                           _" + DatumVeld(T(23), 14));
      taak.PrintKleineWitregel();
      std::string r = ZonderSpaties(T(30));
      if (r.empty()) r = RelatieLabel();
      taak.PrintRegel("1g_Relatie met de schenker                 _" + TekstVeld(r, 40));
      if (Hoofdletters(r) == "OVERIG") {
        taak.PrintWitregel();
        taak.PrintRegel("1h_Bent u binnen een half jaar na datum ");
        taak.PrintRegel("  _schenking getrouwd met of geregistreerd partner");
        taak.PrintRegel("  _geworden van de schenker?               _" + taak.JaNeeVeld(Ja(3)));
      }
      if (Hoofdletters(r) == "EX-PARTNER") {
        taak.PrintWitregel();
        taak.PrintRegel("1i_Deed uw ex-partner deze schenking op basis van");
        taak.PrintRegel("  _afspraken, bijvoorbeeld in een echtscheidings-");
        taak.PrintRegel("  _convenant?                              _" + taak.JaNeeVeld(Ja(3)));
      }
    }
    taak.LeegBuffer();
  }

  void Sectie2() {
    PrintSectieTitel("2 _Gegevens schenker", 81);
    taak.PrintWitregel();
    const bool instelling = T(3).empty();
    taak.PrintRegel("2a_Is de schenker een instelling bedrijf?  _" + taak.JaNeeVeld(instelling));
    if (instelling) {
      taak.PrintRegel("2b_Naam instelling of bedrijf              _" + TekstVeld(T(73), 40));
      taak.PrintRegel("2c_RSIN/fiscaal nummer                     _" + NummerVeld(T(2)));
      taak.LeegBuffer();
    } else {
      taak.PrintWitregel();
      taak.PrintRegel("2d_Voorletters, tussenvoegsel en achternaam_" + TekstVeld(NaamSchenker(), 40));
      taak.PrintRegel("2e_Burgerservicenummer                     _" + NummerVeld(T(2)));
      taak.PrintRegel("2f_Geboortedatum                           _" + DatumVeld(T(3), 14));
    }
    taak.PrintWitregel();
    const std::string apv = VG(4, 9);
    taak.PrintRegel("2g_Komt schenking uit APV                  _" + taak.JaNeeVeld(!apv.empty()));
    if (!apv.empty()) {
      const int w = std::min(59, std::max(40, static_cast<int>(apv.size())));
      taak.PrintRegel("2h_Naam APV              _" + TekstVeld(apv, w));
      taak.PrintRegel("2i_RSIN/fiscaal nummer   _" + TekstVeld(VG(4, 10), 9));
      taak.PrintRegel("2j_Rechtsvorm            _" + TekstVeld(VG(4, 7), 9));
      taak.PrintRegel("2k_Landcode              _" + TekstVeld(VG(4, 8), 3));
    }
    taak.LeegBuffer();
  }

  void Soorten() {
    taak.PrintWitregel();
    taak.PrintRegel("3c_Om wat voor soort schenking gaat het?");
    taak.PrintKleineWitregel();
    const struct {
      const char* label;
      bool c;
    } soorten[] = {
        {"  _- geld                                         _", N(40) != 0},
        {"  _- woning of andere onroerende zaak             _", VGW(1) != 0 && A(21) != "l"},
        {"  _- landgoed onder de NSW                        _", N(436) != 0},
        {"  _- kwijtschelding van een schuld of lening      _", N(292) != 0},
        {"  _- aandelen en andere effecten                  _", int64_t{VGW(2)} + VGW(5) != 0},
        {"  _- ondernemingsvermogen                         _", Ja(17) || Ja(20) || int64_t{BOR(164)} + BOR(152) > 0},
        {"  _- een schenking op papier                      _", N(296) != 0},
        {"  _- vruchtgebruik (bijv. van een woning)         _", N(388) != 0},
        {"  _- een periodieke uitkering                     _", N(308) != 0},
        {"  _- roerende zaken zoals een auto of kunst       _", N(392) != 0},
        {"  _- een andere schenking                         _", VGW(3) != 0},
    };
    for (const auto& s : soorten) taak.PrintRegel(s.label + taak.JaOfLeegVeld(s.c));
    taak.LeegBuffer();
  }

  void KadastraalAlsGevuld(const std::string& kadaster) {
    if (kadaster.empty()) return;
    taak.PrintKleineWitregel();
    taak.PrintRegel("  _" + VetVeld("Geen adres bekend?"));
    taak.PrintRegel("  _Kadastrale gegevens                     _" + TekstVeld(kadaster, 40));
  }

  void Deel3e() {
    if (VGW(1) == 0) return;
    PrintRubriek("3e", "Woning of onroerende zaak");
    taak.PrintRegel("e1_Adres van de woning of onroerende zaak");
    const std::string straat = AdresRegel(VG(1, 1), VG(1, 2), VG(1, 3));
    if (IsNederlandCode(VG(1, 8))) {
      PrintAdresNederland(straat, PostcodePlaats(VG(1, 4), VG(1, 5)), kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenlandLeeg(kPlaats);
    } else {
      PrintAdresNederlandLeeg(kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenland(straat, VG(1, 4) + " " + VG(1, 5), VG(1, 8), VG(1, 6), kPlaats);
    }
    KadastraalAlsGevuld(VG(1, 7));
    taak.LeegBuffer();

    const bool woning = A(21) == "w";
    JN("e2_Is de onroerende zaak een woning?", woning);
    taak.PrintKleineWitregel();
    if (woning) {
      JN("e3_Kan woning afzonderlijk worden verkocht?", A(34) != "n");
      taak.PrintKleineWitregel();
      B("e4_WOZ-waarde woning", N(284));
      taak.PrintKleineWitregel();
      JN("e5_Gaat het om verhuurde/verpachte woning?", Ja(5));
      if (Ja(5) && N(364) != -1) {
        B("  _Bedrag jaarlijkse huur of pacht", N(364));
        taak.PrintLabelTekst("  _Is huur/pacht marktconform?", taak.JaNeeVeld(true), K);
        JN("  _Is begiftigde de huurder/pachter", Ja(35));
      }
      if (Ja(5)) {
        taak.PrintKleineWitregel();
        JN("e6_Is woning geheel verhuurd/verpacht?", N(400) == N(404));
        if (N(400) != N(404)) {
          // Square metres: no currency sign.
          const bool teken = taak.ValutaTekenTonen;
          taak.ValutaTekenTonen = false;
          B("  _Oppervlakte van de woning", N(404));
          B("  _Oppervlakte verhuurd/verpacht deel", N(400));
          taak.ValutaTekenTonen = teken;
        }
      }
      taak.PrintKleineWitregel();
      JN("e7_Moet er erfpacht worden betaald?", Ja(6));
      if (Ja(6)) {
        B("  _Bedrag jaarlijkse erfpacht", N(360));
        taak.PrintLabelTekst("  _Einddatum erfpacht", DatumVeld(T(141), 8), K);
      }
    } else if (N(284) != 0) {
      B("e4_WOZ-waarde onroerende zaak", N(284));
    }
    taak.LeegBuffer();
    taak.PrintKleineWitregel();

    JN("e8_Heeft u een koopsom betaald?", N(316) != 0);
    taak.PrintKleineWitregel();
    if (N(316) != 0 && N(320) == 0) JN(" 9_Is deel koopsom kwijtgescholden?", false);
    if (N(316) != 0 && N(320) != 0) B(" 9_Is deel koopsom kwijtgescholden?  _" + taak.JaNeeVeld(true), N(320));
    taak.PrintKleineWitregel();
    B("10_Marktwaarde woning/onroerende zaak", N(288));
    taak.PrintKleineWitregel();
    const long double deel = aangifte.AangifteFactoren.Factor(0);
    if (std::fabs(static_cast<double>(deel - 100.0L)) < 0.0001) {
      JN("11_Na schenking eigenaar hele woning/onroerende zaak?", true);
    } else {
      JN("11_Na schenking eigenaar hele woning/onroerende zaak?", false);
      taak.PrintLabelTekst("  _Deel in eigendom overgedragen", TekstVeld(BreukTekst(N(68), N(72)), 9), K);
    }
    taak.PrintKleineWitregel();
    B("12_Betaalde koopsom", N(316));
    taak.PrintKleineWitregel();
    JN("13_Rust er vruchtgebruik op de onroerende zaak?", Ja(8));
    if (Ja(8)) B("  _Waarde bloot eigendom", N(60));
    taak.LeegBuffer();
  }

  void Deel3f() {
    if (N(436) == 0) return;
    PrintRubriek("3f", "Landgoed dat valt onder de natuurschoonwet (NSW)");
    JN("f1_Beroep op art. 7 NSW?", Ja(28));
    taak.PrintKleineWitregel();
    taak.PrintRegel("f2_Naam landgoed                           _" + TekstVeld(T(117), 40));
    const std::string straat = AdresRegel(T(123), T(124), T(125));
    if (IsNederlandCode(T(128)))
      PrintAdresNederland(straat, PostcodePlaats(T(126), T(127)), kPlaats);
    else
      PrintAdresBuitenland(straat, T(126) + " " + T(127), T(128), T(129), kPlaats);
    KadastraalAlsGevuld(T(130));
    taak.LeegBuffer();
    taak.PrintKleineWitregel();
    JN("f3_Landgoed opengesteld?", Ja(29));
    taak.PrintRegel("f4_NSW rangschikking?                   _" +
                    TekstVeld(T(118).empty() ? "Nee" : "Ja " + T(118), 43));
    const std::string u = !T(118).empty() ? " " : T(119).empty() ? "Nee" : "Ja " + T(119);
    taak.PrintRegel("f5_Aanvraag gedaan rangschikking?       _" + TekstVeld(u, 15));
    taak.PrintWitregel();
    taak.PrintRegel("f7_Waarde landgoed");
    B("  _Marktwaarde opstallen", N(420));
    B("  _Marktwaarde landerijen", N(424));
    B("  _Bestemmingswaarde opstallen", N(428));
    B("  _Bestemmingswaarde landerijen", N(432));
    taak.LeegBuffer();
  }

  void Deel3h() {
    if (int64_t{VGW(2)} + VGW(5) == 0) return;
    PrintRubriek("3h", "Effecten");
    bool eerder = false;
    for (int g : {2, 5}) {
      if (VGW(g) == 0) continue;
      if (eerder) taak.PrintKleineWitregel();
      taak.PrintLabelTekst("h1_Typering van de effecten (soort)", TekstVeld(VG(g, 6), 6), K);
      B("h2_Waarde van de effecten", VGW(g));
      eerder = true;
    }
    taak.LeegBuffer();
  }

  void TbsAdres() {
    if (BOR(32) == 0) return;
    taak.LeegBuffer();
    taak.PrintRegel("26_Adres van het ter beschikkings gestelde pand");
    taak.PrintKleineWitregel();
    const std::string straat = AdresRegel(T(131), T(132), T(133));
    if (IsNederlandCode(T(136))) {
      PrintAdresNederland(straat, PostcodePlaats(T(134), T(135)), kPlaats);
      if (!T(138).empty()) taak.PrintRegel("  _Kadastraal                              _" + TekstVeld(T(138), 40));
    } else {
      PrintAdresBuitenland(straat, T(134) + " " + T(135), T(136), T(137), kPlaats);
    }
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  void Deel3i() {
    if (!(Ja(17) || Ja(20) || int64_t{BOR(164)} + BOR(152) > 0)) return;
    PrintRubriek("3i", "Onderneming");
    taak.PrintRegel("i1_Naam onderneming                        _" + TekstVeld(T(60), 40));
    taak.PrintRegel("i2_Rechtsvorm                              _" + TekstVeld(T(62), 40));
    taak.PrintRegel("i3_BSN/RSIN/Fiscaal nummer                 _" + TekstVeld(T(61), 9));
    taak.PrintKleineWitregel();
    if (BorRentedragend) {
      B("i4_Waarde overgedragen aandeel (excl. TBS-panden)", BOR(0), KV);
      B("i5_Koopsom", BOR(4), KV);
      taak.PrintMinStreep(KV);
      B("i6_Schenking overgedragen aandeel", BOR(8));
      B("i7_Liquidatiewaarde overgedragen deel TBS-panden", BOR(12), KV);
      B("i8_Koopsom", BOR(16), KV);
      taak.PrintMinStreep(KV);
      B("i9_Schenking overgedragen deel TBS-panden", BOR(20));
      taak.PrintKleineWitregel();
      B("10_Belastinglatentie overgedragen deel", BOR(24), KV);
      taak.PrintRekenStreep(K, ' ');
      B("11_Waarde schenking ondernemingsvermogen (incl. TBS-panden)", BOR(28));
      taak.PrintWitregel();
      B("12_Liquidatiewaarde gehele TBS-panden", BOR(32));
      taak.PrintLabelTekst("13_Deel overgedragen TBS-panden (teller / noemer)",
                           TekstVeld(BreukTekst(BOR(36), BOR(40)), 9), K);
      B("14_Verkrijgingsprijs overgedragen deel ondern. (ontv. schenking)", WERK(32));
      taak.PrintRegel("15_Heeft schenker doorschuifregeling toegepast?   _" + taak.JaNeeVeld(Ja(31)));
      taak.PrintRegel("16_Schenker al 5 jaar eigenaar onderneming?       _" + taak.JaNeeVeld(Ja(32)));
      taak.PrintRegel("17_Schenker vooroverleg met fiscus over schenking?_" + taak.JaNeeVeld(Ja(33)));
      taak.PrintKleineWitregel();
      B("18_Liquidatiewaarde gehele objectieve onderneming", BOR(48));
      B("19_Going-concernwaarde gehele objectieve onderneming", BOR(52));
      B("20_Waarde voorw. vrijstelling BOR gehele obj. onderneming", BOR(56));
      taak.PrintKleineWitregel();
      B(BOR(48) > BOR(52) ? "21_Liquidatiewaarde overgedragen objectieve onderneming"
                          : "22_Going-concernwaarde overgedragen objectieve onderneming",
        BOR(132));
      taak.PrintLabelTekst("23_Overgedragen deel (teller / noemer)", TekstVeld(BreukTekst(BOR(68), BOR(72)), 9), K);
      B("24_Waarde voorw. vrijstelling BOR overgedragen obj. onderneming", BOR(76));
      B("25_Waarde evenredig deel latentie overgedragen deel", WERK(28));
      taak.PrintWitregel();
      TbsAdres();
      PrintRubriek("", "Verklaring gebruik regeling(en) van de bedrijfsopvolgingsregeling");
      JN("  _Verzoekt de ontvanger van de schenking om uitstel van betaling?", Ja(19));
      if (Ja(19)) B("  _Geconserveerde waarde voor overgedragen deel onderneming", BOR(152));
    } else {
      taak.PrintKleineWitregel();
      taak.PrintRegel(
          CursiefVeld("I.v.m. niet van toepassing zijn van BOR met "
                      "overslaan van niet verzonden vragen:"));
      B("i4_Waarde overgedragen aandeel (excl. TBS-panden)", BOR(0), KV);
      B("i5_Koopsom", BOR(4), KV);
      taak.PrintMinStreep(KV);
      B("i6_Schenking overgedragen aandeel", BOR(8));
      taak.PrintKleineWitregel();
      B("10_Belastinglatentie overgedragen deel", BOR(24), KV);
      taak.PrintRekenStreep(K, ' ');
      B("11_Waarde schenking ondernemingsvermogen ", BOR(28));
      taak.PrintRegel("15_Heeft schenker doorschuifregeling toegepast?   _" + taak.JaNeeVeld(Ja(31)));
    }
    taak.LeegBuffer();
  }

  void Deel3j() {
    if (N(296) == 0) return;
    PrintRubriek("3j", "Schenking op papier");
    B("j1_Waarde van de schenking op papier", N(296));
    taak.PrintLabelTekst("j2_Welk rentepercentage is afgesproken in de akte?",
                         TekstVeld(ExtNaarKorteTekst(5, 4, aangifte.AangifteFactoren.Factor(10)), 11), K);
    taak.PrintLabelTekst("  _Is de rente enkelvoudig of samengesteld?", A(30), K);
    taak.PrintLabelTekst("j3_Datum akte", DatumVeld(T(121), 11), K);
    taak.PrintLabelTekst("j4_Per welke datum is de schenking opeisbaar?", DatumVeld(T(122), 11), K);
    taak.LeegBuffer();
  }

  void Deel3k() {
    if (N(388) == 0) return;
    PrintRubriek("3k", "Vruchtgebruik");
    B("k1_Waarde vruchtgebruik (bijv. van een woning)", N(388));
    JN("k2_Is er sprake van stamkapitaal?", N(456) != 0);
    if (N(456) != 0) {
      B("k3_Waarde stamkapitaal", N(456));
      taak.PrintLabelTekst("k4_Omschrijving stamkapitaal", TekstVeld(T(120), 40), KV);
    }
    taak.LeegBuffer();
  }

  void Deel3l() {
    if (N(308) == 0) return;
    PrintRubriek("3l", "Periodieke uitkeringen");
    taak.PrintRegel("l1_Hangt de uitkering af van iemands leven?       _" + taak.JaNeeVeld(!T(100).empty()));
    if (!T(100).empty())
      taak.PrintLabelTekst("  _BSN en geboortedatum", TekstVeld(T(100), 9) + "  " + TekstVeld(T(101), 10), KV);
    if (!T(102).empty())
      taak.PrintLabelTekst("  _BSN en geboortedatum", TekstVeld(T(102), 9) + "  " + TekstVeld(T(103), 10), KV);
    if (!T(100).empty() && !T(102).empty()) {
      const std::string v = Ja(10) ? "kortstlevende" : Ja(9) ? "langstlevende" : "n.v.t.";
      taak.PrintLabelTekst("  _Looptijd afhankelijk van", TekstVeld(v, 15), KV);
    }
    B("l2_Jaarbedrag periodieke uitkeringen", N(308), KV);
    taak.PrintLabelTekst("l3_Datum ontstaan aanspraak", DatumVeld(T(79), 10), KV);
    taak.PrintRegel("l4_Heeft de uitkering een vaste einddatum?        _" + taak.JaNeeVeld(!T(80).empty()));
    if (!T(80).empty()) taak.PrintLabelTekst("  _Datum laatste uitkering", DatumVeld(T(80), 10), KV);
    if (!A(36).empty()) taak.PrintRegel("l5_Betaalt ontvanger IB over per. uitkeringen?    _" + taak.JaNeeVeld(Ja(36)));
    taak.LeegBuffer();
  }

  void Deel3m3n() {
    PrintBedragRubriek("3m", "Roerende zaken", "Marktwaarde roerende zaak", N(392));
    if (N(392) > 0) taak.PrintLabelTekst("  _Soort roerende zaak", VG(3, 10), K);
    taak.LeegBuffer();
    if (VGW(3) == 0) return;
    PrintRubriek("3n", "Andere schenking");
    taak.PrintRegel("3n_Omschrijving schenking");
    for (int s = 1; s <= 6; ++s)
      if (!VG(3, s).empty()) taak.PrintRegel("  _" + TekstVeld(VG(3, s), 60));
    B("  _Waarde schenking", VGW(3));
    taak.LeegBuffer();
  }

  void Sectie3() {
    PrintSectieTitel("3 _Gegevens van de schenking", 81);
    taak.PrintWitregel();
    taak.PrintRegel("  _" + VetVeld("Let op! ") + "Krijgt u meerdere schenkingen?");
    taak.PrintRegel("  _Vul dan voor elke schenking een apart formulier in.");
    taak.PrintWitregel();
    taak.PrintRegel("3a_Datum van de schenking                         _" + DatumVeld(T(4), 11));
    taak.PrintWitregel();
    taak.PrintRegel("3b_Is de schenking herroepbaar?                   _" + taak.JaNeeVeld(Ja(4)));
    taak.LeegBuffer();
    Soorten();
    PrintBedragRubriek("3d", "Geldbedrag", "Bedrag van de schenking", N(40));
    Deel3e();
    Deel3f();
    PrintBedragRubriek("3g", "Kwijtschelding van schuld", "Bedrag van de schuld die is kwijtgescholden", N(292));
    Deel3h();
    Deel3i();
    Deel3j();
    Deel3k();
    Deel3l();
    Deel3m3n();
  }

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

  std::string MetPunten(int bedrag) { return ZonderSpaties(IntMetPunten(bedrag, 9)); }

  void Sectie4() {
    PrintSectieTitel("4 _Eenmalige en bijzondere vrijstellingen", 81);
    taak.PrintWitregel();
    const std::string code = A(12);
    const char c = code.empty() ? '\0' : code[0];
    const std::string p = Hoofdletters(A(16));
    const bool eenmalig = c == 'b';
    const bool woning = (c == 'h' || c == 'i' || c == 'j') && p == "W";
    const bool studie = c == 'c' && p == "S";
    const bool bijzonder = c != '\0' && std::string("fklmnoq").find(c) != std::string::npos;
    const bool ander = c == 'r';
    const bool iets = eenmalig || woning || studie || bijzonder || ander;

    taak.PrintRegel("4a_Wilt u gebruikmaken van een eenmalige of ");
    JN("  _bijzondere vrijstelling?", iets, KV);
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
    if (woning) {
      B("  _is al besteed aan de eigen woning", N(408), KV);
      B("  _zal nog besteed worden aan de eigen woning", N(268), KV);
    } else {
      taak.PrintRegel("  _is al besteed aan de eigen woning?");
      taak.PrintRegel("  _zal nog besteed worden aan de eigen woning?");
    }
    taak.PrintKleineWitregel();

    taak.PrintRegel("  _Eenmalig verhoogde vrijstelling voor");
    JN("  _het financieren van een dure studie", studie, KV);
    if (studie) {
      taak.PrintRegel("  _Welk bedrag van de schenking");
      B("  _is al besteed aan de dure studie", N(408), KV);
      B("  _zal nog besteed worden aan de dure studie", N(268), KV);
      taak.PrintRegel("  _Is in een notariële akte vastgelegd dat u deze schenking gebruikt"_w);
      JN("  _voor een dure studie?", Ja(15), KV);
      taak.PrintLabelTekst("  _Datum akte", TekstVeld(T(45), 10), KV);
      taak.PrintLabelTekst("  _Protocolnummer notaris", T(90), KV);
      taak.PrintLabelTekst("  _Vestigingsplaats notaris", T(89), KV);
      taak.PrintLabelTekst("  _Naam notaris", VoegNaamSamen(T(82), T(83), T(84)), KV);
    }

    taak.PrintKleineWitregel();
    JN("  _Een bijzondere vrijstelling", bijzonder, KV);
    if (bijzonder) {
      taak.PrintRegel("  _Namelijk:");
      taak.PrintKleineWitregel();
      taak.PrintRegel("  _" +
                      TekstVeld(BijzondereNaam(c) + " van " + taak.ValutaTeken + " " + MetPunten(N(20)), 70));
    }

    taak.PrintWitregel();
    if (ander) {
      taak.PrintRegel("  _Andere vrijstelling t.w.v. " + MetPunten(N(460)));
      taak.PrintRegel("  _Toelichting");
      taak.PrintRegel("  _" + TekstVeld(std::string(aangifte.AangifteRegels.Regel(1)), 60));
      for (int r : {2, 3})
        if (!std::string(aangifte.AangifteRegels.Regel(r)).empty())
          taak.PrintRegel("  _" + TekstVeld(std::string(aangifte.AangifteRegels.Regel(r)), 60));
      taak.PrintWitregel();
    }

    if (!eenmalig && !woning && !studie)
      taak.PrintRegel("4c_Heeft u een partner?");
    else
      JN("4c_Heeft u een partner?", !T(27).empty() || !T(28).empty() || !T(29).empty(), KV);
    taak.LeegBuffer();
  }

  void Sectie5() {
    PrintSectieTitel("5 _Aanslag schenkbelasting", 81);
    taak.PrintWitregel();
    taak.PrintRegel("5a_Is over deze schenking ook schenkbelasting of soortgelijke");
    if (N(184) != 0) {
      B("  _belasting betaald buiten Nederland?       _" + taak.JaNeeVeld(true), N(184));
      taak.PrintLabelTekst("  _Landcode van land waar deze belasting is betaald ",
                           std::string(aangifte.AangifteRegels.Regel(8)), K);
    } else {
      JN("  _belasting betaald buiten Nederland?       _", false);
    }
    taak.PrintWitregel();
    JN("5b_Moet er overdrachtsbelasting worden verrekend?", N(228) != 0);
    if (N(228) != 0) taak.PrintBedragAlsNietNul("  _Te verrekenen overdrachtsbelasting", K, N(228));
    taak.PrintWitregel();
    taak.PrintRegel("5c_Als er schenkbelasting moet worden betaald,");
    taak.PrintRegel("  _wie betaalt die dan?                      _" +
                    TekstVeld(A(13) == "s" ? "De schenker" : "De ontvanger van de schenking", 30));
    taak.PrintWitregel();
    taak.PrintRegel("5d_Is er sprake van");
    JN("  _bovenmatige erfrechtelijke rente bij leven uitbetaald?", Ja(23));
    JN("  _verblijvingsbeding in maatschapscontract?", Ja(24));
    JN("  _vruchtgebruik van renteloze lening (aan een mens)?", Ja(25));
    JN("  _andere bijzondere situatie?", Ja(26));
    taak.LeegBuffer();
  }

  // The identification lines of sections 6 and 7 by the length of the number.
  void Identificatie(const std::string& id) {
    const auto n = id.size();
    if (n == 9)
      taak.PrintRegel("  _BSN/RSIN                                _" +
                      TekstVeld(BSNVerminktPrinten ? FiNummerOpmaak(FiNummerAfgeschermd(id)) : FiNummerOpmaak(id), 40));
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

  void Sectie6() {
    PrintSectieTitel("6 _Correspondentieadres", 81);
    taak.PrintWitregel();
    taak.PrintRegel("  _Akkoord dat ontvanger van de schenking alle correspondentie");
    JN("  _mbt de schenking (waaronder de aanslag) krijgt?", A(1) != "n");
    taak.LeegBuffer();
    if (A(1) != "n") return;
    taak.PrintWitregel();
    taak.PrintRegel("  _Voorletters, tussenvoegsel en achternaam_" + TekstVeld(NaamContactpersoon(), 40));
    taak.PrintRegel("  _Naam instelling                         _" + TekstVeld(T(116), 40));
    taak.PrintKleineWitregel();
    if (IsNederlandCode(T(5))) {
      PrintAdresNederland(AdresContactpersoon(), PostcodePlaatsContactpersoon(), kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenlandLeeg(kPlaats);
    } else {
      PrintAdresNederlandLeeg(kPlaats);
      taak.PrintKleineWitregel();
      PrintAdresBuitenland(AdresRegel(T(54), T(55), T(56)), T(57) + " " + T(58), T(5), T(26), kPlaats);
    }
    taak.PrintKleineWitregel();
    Identificatie(T(53));
    taak.PrintRegel("  _Telefoon                                _" + TekstVeld(T(59), 40));
    taak.PrintRegel("  _E-mailadres                             _" + TekstVeld(T(1), 40));
    taak.LeegBuffer();
  }

  void Sectie7() {
    PrintSectieTitel("7 _Ondertekening aangever", 81);
    taak.PrintKleineWitregel();
    taak.PrintRegel("  _Voorletters, tussenvoegsel, achternaam  _" + TekstVeld(NaamAangever(), 40));
    taak.PrintRegel("  _Naam instelling                         _" + TekstVeld(T(115), 40));
    taak.PrintKleineWitregel();
    Identificatie(T(99));
    taak.PrintKleineWitregel();
    const std::string d = T(114) == "Vandaag" ? DatumMetScheiding(Vandaag(), '-') : T(114);
    taak.PrintRegel("  _Datum                                   _" + TekstVeld(d, 40));
    taak.PrintWitregel();
    taak.PrintWitregel();
    taak.PrintRegel("  _Handtekening                            _" + TekstVeld(" ", 40));
    taak.PrintRegel("  _                                        _" + TekstVeld(" ", 40));
    taak.PrintRegel("  _                                        _" + TekstVeld(" ", 40));
    taak.LeegBuffer();
  }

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

void GenereerAangifte(const TAangifte& aangifte, TAfdrukTaak& taak) {
  TAangifteBiljet onderdeel(aangifte, taak);
  onderdeel.Genereer();
}

void DrukAangifte(const TAangifte& aangifte, TAfdrukTaak& taak) {
  TAangifteBiljet onderdeel(aangifte, taak);
  onderdeel.ZetAfdrukModus('f');
  onderdeel.ZetPaginaKoppen();
  taak.DrukAf([&] { onderdeel.Genereer(); });
}

}  // namespace vyn
