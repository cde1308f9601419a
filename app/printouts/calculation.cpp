// The calculation: how the gift tax of the return was computed, line by line,
// optionally followed by the business-succession calculation aids.
#include <algorithm>
#include <string>

#include "app/printouts/printout_layout.h"
#include "app/printouts/printouts.h"
#include "app/return/checked_amounts.h"
#include "app/return/computation.h"
#include "app/return/reference_tables.h"
#include "app/return/return_data.h"
#include "app/return/return_helpers.h"
#include "app/return/tax_parameters.h"
#include "platform/codepage.h"
#include "tools/print/print_job.h"
#include "tools/text/dates.h"

namespace vyn {

namespace {

using namespace vyn::literals;

constexpr int K = KolomAntwoord;
constexpr int KM = KolomMidden;
constexpr int KS = KolomSmal;

struct TBerekeningAfdruk : TAfdrukOnderdeel {
  TBerekeningAfdruk(TAangifte& aangifte, TAfdrukTaak& taak) : TAfdrukOnderdeel(aangifte, taak), werk(aangifte) {}
  // The one cell this printout writes: the provisional-assessment estimate.
  TAangifte& werk;
  // With the business-succession aids.
  bool MetRekenhulpen = false;

  std::string T(int k) { return aangifte.AangifteTeksten.Tekst(k); }
  int N(int o) { return aangifte.AangifteBedragen.Bedrag(o); }
  std::string A(int k) { return aangifte.AangifteAntwoorden.Antwoord(k); }
  int BOR(int o) { return aangifte.BedrijfsopvolgingData.Bedrag(o); }
  int WERK(int o) { return aangifte.BedrijfsopvolgingWerk.Bedrag(o); }
  int VGW(int g) { return aangifte.VermogensGroepen.Waarde(g); }
  std::string Getal(int x) { return std::to_string(x); }

  // A return read from a file may hold any 32-bit amounts: sums and differences
  // of them are shown in 64 bits, as the amount column takes them.
  void B(const std::string& label, int64_t bedrag, int kolom) { taak.PrintBedrag(label, kolom, bedrag); }
  void G(const std::string& label, int64_t bedrag, int kolom) { taak.PrintGearceerdBedrag(label, kolom, bedrag); }

  std::string Datum(const std::string& d) { return DatumMetScheiding(d, '-'); }
  std::string Jaar(const std::string& d) { return d.size() >= 8 ? d.substr(4, 4) : std::string(); }

  TEerdereSchenkingRef Record(int r) { return aangifte.EerdereSchenkingen.Record(r); }

  void Aanhef() {
    taak.PrintWitregel();
    taak.PrintRegel(std::string("Inzake een schenking ") + (A(13) == "s" ? "'vrij van recht/schenkbelasting' " : "") +
                    "door");
    taak.PrintWitregel();
    taak.PrintRegel(NaamSchenker());
    taak.PrintWitregel();
    taak.PrintRegel("Datum " + Datum(T(4)));
    taak.PrintWitregel();
    taak.PrintRegel("Aan");
    taak.PrintWitregel();
    taak.PrintRegel(NaamOntvanger());
    taak.PrintWitregel();
  }

  void Waarde() {
    B("Waarde schenking", N(0), K);
    if (N(4) != 0) {
      taak.PrintRegel("Voor de berekening van schenkbelasting mee te tellen");
      B("eerdere schenkingen", N(4), K);
      if (N(240) > 0 && N(244) > 0) {
        B(" _Waarvan vrij van recht", N(240), KM);
        B(" _Waarvan niet vrij van recht", N(244), KM);
      } else if (A(13) == "s" && N(244) > 0) {
        taak.PrintRegel(" _(niet vrij van recht/schenkbelasting)");
      } else if (A(13) != "s" && N(240) > 0) {
        taak.PrintRegel(" _(vrij van recht/schenkbelasting)");
      }
      taak.PrintPlusStreep(K);
      B("Totale waarde", N(8), K);
    }
    if (BOR(28) != 0) {
      B("_Waarvan ondernemingsvermogen", BOR(28), KM);
      if (WERK(12) != 0) B(" _(w.o. niet onder BOR vallend beleggingsvermogen)", WERK(12), KM);
    }
    if (N(132) != 0 && N(136) != 0) B("_Waarvan onroerende zaak", N(132), KM);
    if (A(13) == "s" || N(240) > 0) {
      std::string label = "Primair recht";
      if (N(104) != N(248)) label += " (over totale schenking = " + Getal(N(248)) + ")";
      B(label, N(104), K);
      taak.PrintPlusStreep(K);
      B("", int64_t{N(104)} + N(8), K);
    }
    if (BOR(76) > 0 && A(18) == "j") {
      if (BOR(76) != BOR(164)) {
        B("_Berekende vrijstelling ondernemingsvermogen", BOR(164), KM);
        taak.PrintRegel("_Maar maximaal de onder de BOR vallende schenking:");
      }
      B("Af: Voorwaardelijk vrijgesteld ondernemingsvermogen", BOR(76), K);
    }
    taak.PrintBedragAlsNietNul("Af: Latente belasting", K, WERK(28));
  }

  void PrintVrijstellingUitleg() {
    if (N(272) <= 0) {
      B("Af: Vrijstelling", N(20), K);
    } else {
      if (LaatsteAanvullend > 0 || LaatsteEenmalig > 0) B("Maximale vrijstelling", N(272), KM);
      bool genoten = false;
      for (int r : {LaatsteAanvullend, LaatsteEenmalig}) {
        if (r <= 0) continue;
        const auto rec = Record(r);
        B("Af: Genoten vrijstelling schenking " + Datum(rec.SchenkDatum()),
          std::min<int>(rec.Waarde(), rec.Vrijstelling()), KM);
        genoten = true;
      }
      if (genoten) taak.PrintMinStreep(KM);
      if (N(412) <= 0) {
        B("Af: Vrijstelling", N(20), K);
      } else {
        const bool laatste = WoningEerste > 0;
        const std::string y = laatste ? Jaar(Record(WoningEerste).SchenkDatum()) : std::string();
        const bool ditJaar = laatste && y == FiscJaarTekst;
        if (laatste) {
          const int vrij = EigenWoningVrijstelling(y.empty() ? 0 : std::stoi(y));
          if (!ditJaar) {
            B("Eigenwoning-vrijstelling " + y, vrij, KS);
            B("Af: Gebruikte EW-vrijstelling " + y, Record(WoningEerste).Vrijstelling(), KS);
          } else {
            B("Eigenwoning-vrijstelling " + y, vrij, K);
          }
        }
        if (WoningTweede > 0)
          B("Af: Gebruikte EW-vrijstelling " + Jaar(Record(WoningTweede).SchenkDatum()),
            Record(WoningTweede).Vrijstelling(), KS);
        B("Maximaal toe te passen vrijstelling", N(276), KM);
        if (A(16) == "s") {
          B("Reeds besteed/te besteden aan studie", N(412), KM);
          B("Af: Vrijstelling", N(20), K);
        } else {
          if (laatste && !ditJaar) B("Reeds besteed/te besteden aan eigen woning", N(412), KM);
          if (GeenEerdereWoningSchenking() && A(12) == "h" && N(412) < N(276) && N(412) < N(20))
            B("Maximaal vrij te besteden", JaarParameters.VrijstellingEenmalig, KM);
          if (!ditJaar) B("Af: Restant EW-vrijstelling", N(20), K);
        }
        taak.PrintBedragAlsNietNul("Af: Jaarvrijstelling", K, N(356));
      }
    }
    if (A(12) == "r")
      for (int r = 1; r <= 3; ++r) {
        const std::string regel = aangifte.AangifteRegels.Regel(r);
        if (!regel.empty()) taak.PrintRegel("  _" + regel);
      }
  }

  void Tarief() {
    taak.PrintRekenStreep(K, ' ');
    B("Belastbaar", N(24), K);
    taak.PrintWitregel();
    std::string groep;
    if (N(100) > 0) {
      if (N(100) == 1) groep = std::string("tariefgroep 1") + (N(200) > 0 ? " + 80%" : "");
      if (N(100) == 2) groep = "tariefgroep 2";
      if (N(4) != 0) taak.PrintWitregel();
    }
    std::string achter = " (" + Getal(N(348)) + "%)";
    const std::string onder = "Belasting " + Getal(N(348)) + "% over ";
    const std::string boven = "Belasting " + Getal(N(352)) + "% over ";
    if (N(332) > 0) {
      taak.PrintTweeBedragen(onder, KS, N(340), N(328));
      taak.PrintTweeBedragen(boven, KS, N(344), N(332));
      taak.PrintBedragAlsNietNul("Verhoging 80%", KM, N(336));
      achter.clear();
    } else if (N(336) > 0) {
      taak.PrintTweeBedragen(onder, KS, N(340), N(328));
      taak.PrintTweeBedragenAlsNietNul(boven, KS, N(344), N(332));
      B("Verhoging 80%", N(336), KM);
      achter.clear();
    }
    if (!groep.empty()) {
      B("Verschuldigde schenkbelasting bij " + groep + achter, N(28), K);
      if (OntvangerIsOverig() && A(3) == "j" && N(100) == 1)
        taak.PrintRegel(" (tariefgroep 1 o.b.v. uitbreiding partnerbegrip)");
    } else {
      B("Verschuldigde schenkbelasting", N(28), K);
    }
    taak.PrintOnderGetalStreep(K);
  }

  void Bedrijfsopvolging() {
    if (int64_t{BOR(164)} + BOR(152) <= 0) return;
    taak.PrintKop("Bedrijfsopvolgingsregeling");
    if (A(18) == "j") {
      B("Belasting zonder toepassing bedrijfsopvolgingsregeling", N(52), K);
      B("Belasting over voorwaardelijke vrijstelling", N(216), K);
      taak.PrintMinStreep(K);
      B("Belasting bij toepassing bedrijfsopvolgingsregeling", N(108), K);
    }
    if (A(19) == "j") {
      if (A(18) != "j") B("Belasting (geen sprake van kwijtschelding)", N(108), K);
      taak.PrintRegel("Uitstel van betaling:");
      taak.PrintTweeBedragen("Belastbare schenking en belasting", KS, int64_t{N(204)} - WERK(28), UitstelBelasting1);
      B("Overgedragen deel obj.ond", BOR(132), 31);
      B("Vrijstelling hier over", BOR(164), 31);
      taak.PrintMinStreep(31);
      if (BOR(152) != BOR(172)) {
        B("Verschil ", BOR(172), 31);
        taak.PrintRegel("Na maximering op schenking onder BOR:");
      }
      B("Conserverende waarde", BOR(152), KS);
      taak.PrintMinStreep(KS);
      taak.PrintTweeBedragen("Schenking exclusief conserverende waarde ", KS,
                             std::max<int64_t>(0, int64_t{N(204)} - WERK(28) - BOR(152)), UitstelBelasting2);
      taak.PrintMinStreep(KM);
    }
    B("Belasting via conserverende aanslag i.v.m. uitstel", N(220), K);
    taak.PrintMinStreep(K);
    B("Direct in te vorderen", N(224), K);
  }

  void Verrekening() {
    if (N(32) != N(28)) {
      if (N(44) != 0) {
        if (N(44) < N(228)) {
          B("Betaalde overdrachtsbelasting", N(228), KM);
          B("Verrekenbare overdrachtsbelasting", N(44), KM);
        }
        B("Af: Verrekenbare overdrachtsbelasting", N(44), K);
      }
      if (N(4) != 0) B("Af: Reeds eerder geheven schenkbelasting", N(12), K);
      taak.PrintMinStreep(K);
      taak.PrintBedragOfNihil("Saldo", K, N(32));
      taak.PrintOnderGetalStreep(K);
    }
    if (N(100) > 0) taak.PrintWitregel();
    taak.LeegBuffer();
    if (N(180) > 0) {
      taak.PrintBedragOfNihil("Verschuldigde schenkbelasting", KM, N(32));
      taak.PrintBedragOfNihil("Aftrek elders belast", KM, N(180));
      taak.PrintMinStreep(KM);
      B("Te betalen schenkbelasting", N(468), KM);
      taak.PrintOnderGetalStreep(KM);
      taak.PrintWitregel();
    }
    taak.LeegBuffer();
    if (A(13) == "s") B("Kosten schenker", int64_t{N(0)} + N(468), K);
    taak.LeegBuffer();
  }

  void Aantekeningen() {
    if (A(12) == "b" && !LeeftijdEenmaligOk(T(4), T(23)) && !LeeftijdEenmaligOk(T(4), T(29))) {
      taak.PrintWitregel();
      taak.PrintRegel(
          "N.B. Er wordt niet voldaan aan leeftijdseis tbv "
          "eenmalige schenking aan kind!");
    }
    taak.LeegBuffer();
    if (WoningEerste > 0 && Jaar(Record(WoningEerste).SchenkDatum()) != FiscJaarTekst) {
      taak.PrintWitregel();
      taak.PrintRegel("Op elke eigenwoning-schenking volgt een voorlopige aanslag");
      taak.PrintRegel("ZONDER rekening te houden met eerdere eigenwoning-schenkingen,");
      taak.PrintRegel("maar wel MET de VOLLEDIGE eigenwoning-vrijstelling.");
      taak.PrintRegel("Na afloop van het kalenderjaar volgt een definitieve aanslag");
      taak.PrintRegel("waarin wél eerdere eigenwoning-schenkingen zijn meegeteld."_w);
    }
    taak.LeegBuffer();
    if (N(4) != 0 && Jaar(Record(1).SchenkDatum()) == FiscJaarTekst) {
      taak.PrintWitregel();
      taak.PrintRegel("Deze schenking wordt mogelijk geparkeerd.");
      taak.PrintRegel("Op deze schenking volgt dan géén voorlopige aanslag."_w);
      taak.PrintRegel("Na afloop van het kalenderjaar volgt een definitieve aanslag");
      taak.PrintRegel("waarin alle eerdere schenkingen zijn meegeteld.");
      if (std::string(Record(1).DatumAangifte()).empty()) {
        taak.PrintWitregel();
        taak.PrintRegel(VetVeld("Van de eerdere schenking moet nog wel aangifte worden gedaan!"));
      }
    }
    taak.LeegBuffer();
  }

  void VoorlopigeAanslagen() {
    int32_t groep = 2, vrijstelling = 0, wettelijk = 0, toeslag = 0;
    BepaalVrijstelling(groep, vrijstelling, wettelijk, toeslag);
    const int delen = (N(40) > 0) + (VGW(1) > 0) + (N(300) > 0) + (N(304) > 0) + (VGW(4) > 0);
    if (delen > 1 && groep != 0) {
      taak.PrintWitregel();
      taak.PrintRegel(
          "!! De Belastingdienst heeft de berekeningsmethodiek "
          "voor VA en DA gewijzigd.");
      taak.PrintRegel(
          "Op elke schenkingscomponent volgt apart een voorlopige "
          "aanslag (VA)");
      taak.PrintRegel("met in elke VA de vrijstelling verrekend!");
      taak.PrintRegel("ZONDER rekening te houden met andere schenkingscomponenten.");
      taak.PrintRegel(
          "En na afloop van het kalenderjaar volgt op elke VA een "
          "DA (definitieve aanslag).");
      if (BOR(28) == 0) {
        const int64_t overig = N(304) - (int64_t{N(312)} + N(296) + N(292) + N(388) + N(392));
        const struct {
          const char* label;
          int64_t bedrag;
        } delenLijst[] = {
            {"Verwachte VA bij schenking geld van", N(40)},
            {"Verwachte VA bij schenking onroerende zaken", VGW(1)},
            {"Verwachte VA bij schenking effecten twv", N(300)},
            {"Verwachte VA bij schenking kwijtschelding schuld twv", N(292)},
            {"Verwachte VA bij schenking op papier van", N(296)},
            {"Verwachte VA bij schenking periodieke uitkeringen twv", N(312)},
            {"Verwachte VA bij schenking vruchtgebruik twv", N(388)},
            {"Verwachte VA bij schenking roerende zaak twv", N(392)},
            {"Verwachte VA bij schenking van andere zaken twv", overig},
            {"Verwachte VA bij schenking APV twv", VGW(4)},
        };
        int64_t som = 0;
        for (const auto& d : delenLijst) {
          if (d.bedrag <= 0) continue;
          TTariefDetails details;
          // The tariff takes a 32-bit amount: a larger one is refused as the
          // computation refuses it.
          const int32_t grondslag = bedrag::Naar32(std::max<int64_t>(0, d.bedrag - vrijstelling));
          // The estimate goes into the computation's work cell, where the last one stays.
          werk.AangifteBedragen.Bedrag(372) = BerekenTarief(groep, grondslag, toeslag, details);
          som += N(372);
          taak.PrintKleineWitregel();
          taak.PrintTweeBedragen(d.label, KM, d.bedrag, N(372));
        }
        taak.PrintPlusStreep(K);
        taak.PrintTweeBedragen("Som VAs bij schenking van ", KM, N(0), som);
        taak.PrintKleineWitregel();
        B("Bij de DA's zal bij elkaar moeten worden bijbetaald", N(32) - som, K);
        taak.PrintOnderGetalStreep(K);
      }
    }
    taak.LeegBuffer();
    taak.LeegBuffer();
  }

  // --- Calculation aids ---

  void Hulp(const std::string& letter, const std::string& bijschrift) {
    taak.PrintKop("Rekenhulp " + letter);
    taak.PrintRegel(CursiefVeld(bijschrift));
  }

  void AandelenBlok(const std::string& w, int64_t totaal, int objectief, int toerekening) {
    G(w + "waarde gehele onderneming (incl. beleg.verm.)", totaal, K);
    G("Beleggingsvermogen van gehele onderneming", BOR(96), K);
    taak.PrintMinStreep(K);
    G(w + "waarde gehele onderneming (excl. beleggingsvermogen)", totaal - BOR(96), K);
    G("Toerekening 5% beleggingsvermogen aan objectieve onderneming", toerekening, K);
    G("Liquidatiewaarde TBS-pand(en)", BOR(32), K);
    taak.PrintPlusStreep(K);
    G(w + "waarde gehele objectieve onderneming", objectief, K);
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  void IbBlok(const std::string& w, int64_t totaal, int objectief) {
    G(w + "w. gehele onderneming (met beleg.verm)", totaal, KM);
    G("Beleggingsvermogen", BOR(96), KM);
    taak.PrintMinStreep(KM);
    G(w + "waarde gehele onderneming (excl. beleg.verm)", totaal - BOR(96), K);
    G("Totale liquidatiewaarde buitenvennootschappelijk onr. zaken", BOR(32), K);
    taak.PrintPlusStreep(K);
    G(w + "waarde van de gehele objectieve onderneming", objectief, K);
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  void PrintRekenhulpen() {
    taak.LeegBufferEnPagina();
    if (A(20) == "j") {
      Hulp("A", "Goingconcernwaarde gehele objectieve onderneming bij AB-aandelen");
      AandelenBlok("Goingconcern", BOR(92), BOR(52), BOR(156));
      Hulp("B", "Liquidatiewaarde gehele objectieve onderneming bij AB-aandelen");
      AandelenBlok("Liquidatie", BOR(88), BOR(48), BOR(160));
    } else {
      Hulp("C",
           "Goingconcernwaarde gehele objectieve onderneming bij "
           "IB-onderneming");
      IbBlok("Goingconcern", BOR(92), BOR(52));
      if (BOR(88) != 0) {
        Hulp("D",
             "Liquidatiewaarde gehele objectieve onderneming bij "
             "IB-onderneming");
        IbBlok("Liquidatie", BOR(88), BOR(48));
      }
    }

    Hulp("E",
         "Waarde voorwaardelijke vrijstelling BOR gehele objectieve "
         "onderneming");
    if (BOR(48) > 0) G("Liquidatiewaarde gehele obj. onderneming", BOR(48), KM);
    G("Goingconcernwaarde gehele obj. onderneming", BOR(52), KM);
    taak.PrintMinStreep(KM);
    G("Verschil (niet onder 0) 100% voorw. vrij", BOR(116), K);
    G("Goingconcernwaarde voor 100% voorw. vrij", BOR(120), K);
    if (BOR(120) < BOR(52)) {
      G("Goingconcernwaarde gehele obj. onderneming", BOR(52), KM);
      G("Goingconcernwaarde 100% voorw. vrij", BOR(120), KM);
      taak.PrintMinStreep(KM);
      G("Restant goingconcernwaarde", std::max<int64_t>(0, int64_t{BOR(52)} - BOR(120)), KM);
      taak.PrintLabelVeld("Factor van 83%", "0,83", KM);
      taak.PrintMaalStreep(KM);
      G("Restant goingconcernwaarde voor 83% voorw. vrij", BOR(124), K);
    }
    taak.PrintPlusStreep(K);
    G("Voorwaardelijke vrijstelling gehele objectieve onderneming", BOR(56), K);
    taak.PrintWitregel();
    taak.LeegBuffer();

    Hulp("F",
         "Waarde voorwaardelijke vrijstelling BOR overgedragen deel "
         "objectieve onderneming");
    G("Waarde overgedragen deel objectieve onderneming", BOR(132), KM);
    G("Waarde gehele objectieve onderneming", BOR(140), KM);
    taak.PrintRekenStreep(KM, '/');
    taak.PrintLabelVeld("Breuk overgedragen deel", GearceerdTekst(BreukTekst(BOR(68), BOR(72))), K);
    G("Voorwaardelijke vrijstelling gehele objectieve onderneming", BOR(56), K);
    taak.PrintMaalStreep(K);
    G("Voorwaardelijke vrijstelling overgedragen deel", BOR(164), K);
    if (BOR(164) != BOR(76)) {
      taak.PrintWitregel();
      B("! !  Gemaximeerd op hoogte schenking objectieve onderneming", BOR(76), K);
    }
    taak.LeegBuffer();

    Hulp("G", "Evenredig deel latentie overgedragen deel onderneming");
    G("IB latentie overgedragen deel", BOR(24), KM);
    if (BOR(24) != 0) {
      G("Waarde overgedragen deel onderneming", BOR(0), K);
      G("Af: Tegenprestatie of koopsom", BOR(4), K);
      G("Af: Voorwaardelijke vrijstelling BOR op onderneming", WERK(84), K);
      taak.PrintRekenStreep(K, ' ');
      G("Belaste waarde overgedragen deel objectieve onderneming", WERK(120), K);
      taak.PrintWitregel();
      taak.PrintLabelTekst("Ratio belaste waarde / waarde overgedragen ondern. ", BreukTekst(WERK(120), BOR(0)),
                           KM + 5);
      G("IB latentie overgedragen deel", BOR(24), K);
      taak.PrintMaalStreep(K);
    }
    G("Evenredig deel IB latentie overgedragen deel", WERK(28), K);
    taak.LeegBuffer();
  }

  void Genereer() {
    Aanhef();
    Waarde();
    if (N(20) > 0 || N(276) != 0 || N(356) != 0) PrintVrijstellingUitleg();
    Tarief();
    Bedrijfsopvolging();
    Verrekening();
    if (MetRekenhulpen) PrintRekenhulpen();
    Aantekeningen();
    VoorlopigeAanslagen();
  }
};

}  // namespace

void GenereerBerekening(TAangifte& aangifte, TAfdrukTaak& taak, bool metAids) {
  TBerekeningAfdruk onderdeel(aangifte, taak);
  onderdeel.MetRekenhulpen = metAids;
  onderdeel.Genereer();
}

void DrukBerekening(TAangifte& aangifte, TAfdrukTaak& taak, bool metAids) {
  TBerekeningAfdruk onderdeel(aangifte, taak);
  onderdeel.MetRekenhulpen = metAids;
  onderdeel.ZetAfdrukModus('e');
  onderdeel.ZetPaginaKoppen();
  taak.DrukAf([&] { onderdeel.Genereer(); });
}

}  // namespace vyn
