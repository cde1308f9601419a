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
#include "app/return/return_fields.h"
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
    taak.PrintRegel(std::string("Inzake een schenking ") +
                    (A(Antwoorden::VoorRekeningVan) == "s" ? "'vrij van recht/schenkbelasting' " : "") + "door");
    taak.PrintWitregel();
    taak.PrintRegel(NaamSchenker(aangifte.AangifteTeksten));
    taak.PrintWitregel();
    taak.PrintRegel("Datum " + Datum(T(Teksten::DatumSchenking)));
    taak.PrintWitregel();
    taak.PrintRegel("Aan");
    taak.PrintWitregel();
    taak.PrintRegel(NaamOntvanger(aangifte.AangifteTeksten));
    taak.PrintWitregel();
  }

  void Waarde() {
    B("Waarde schenking", N(Bedragen::WaardeSchenking), K);
    if (N(Bedragen::EerderDitJaar) != 0) {
      taak.PrintRegel("Voor de berekening van schenkbelasting mee te tellen");
      B("eerdere schenkingen", N(Bedragen::EerderDitJaar), K);
      if (N(Bedragen::EerderSchenkerDraagt) > 0 && N(Bedragen::EerderSchenkerDraagtNiet) > 0) {
        B(" _Waarvan vrij van recht", N(Bedragen::EerderSchenkerDraagt), KM);
        B(" _Waarvan niet vrij van recht", N(Bedragen::EerderSchenkerDraagtNiet), KM);
      } else if (A(Antwoorden::VoorRekeningVan) == "s" && N(Bedragen::EerderSchenkerDraagtNiet) > 0) {
        taak.PrintRegel(" _(niet vrij van recht/schenkbelasting)");
      } else if (A(Antwoorden::VoorRekeningVan) != "s" && N(Bedragen::EerderSchenkerDraagt) > 0) {
        taak.PrintRegel(" _(vrij van recht/schenkbelasting)");
      }
      taak.PrintPlusStreep(K);
      B("Totale waarde", N(Bedragen::Totaal), K);
    }
    if (BOR(BorData::OndernemingsvermogenInSchenking) != 0) {
      B("_Waarvan ondernemingsvermogen", BOR(BorData::OndernemingsvermogenInSchenking), KM);
      if (WERK(BorWerk::BeleggingenBuitenBOR) != 0)
        B(" _(w.o. niet onder BOR vallend beleggingsvermogen)", WERK(BorWerk::BeleggingenBuitenBOR), KM);
    }
    if (N(Bedragen::OnroerendDeelTotaal) != 0 && N(Bedragen::TotaalZonderOnroerend) != 0)
      B("_Waarvan onroerende zaak", N(Bedragen::OnroerendDeelTotaal), KM);
    if (A(Antwoorden::VoorRekeningVan) == "s" || N(Bedragen::EerderSchenkerDraagt) > 0) {
      std::string label = "Primair recht";
      if (N(Bedragen::Opslag) != N(Bedragen::OpslagUitkomst))
        label += " (over totale schenking = " + Getal(N(Bedragen::OpslagUitkomst)) + ")";
      B(label, N(Bedragen::Opslag), K);
      taak.PrintPlusStreep(K);
      B("", int64_t{N(Bedragen::Opslag)} + N(Bedragen::Totaal), K);
    }
    if (BOR(BorData::VrijstellingBOR) > 0 && A(Antwoorden::Kwijtschelding) == "j") {
      if (BOR(BorData::VrijstellingBOR) != BOR(BorData::VoorwaardelijkeVrijstelling)) {
        B("_Berekende vrijstelling ondernemingsvermogen", BOR(BorData::VoorwaardelijkeVrijstelling), KM);
        taak.PrintRegel("_Maar maximaal de onder de BOR vallende schenking:");
      }
      B("Af: Voorwaardelijk vrijgesteld ondernemingsvermogen", BOR(BorData::VrijstellingBOR), K);
    }
    taak.PrintBedragAlsNietNul("Af: Latente belasting", K, WERK(BorWerk::LatenteBelastingschuld));
  }

  void PrintVrijstellingUitleg() {
    if (N(Bedragen::WettelijkeVrijstelling) <= 0) {
      B("Af: Vrijstelling", N(Bedragen::Vrijstelling), K);
    } else {
      if (aangifte.Berekening.LaatsteAanvullend > 0 || aangifte.Berekening.LaatsteEenmalig > 0)
        B("Maximale vrijstelling", N(Bedragen::WettelijkeVrijstelling), KM);
      bool genoten = false;
      for (int r : {aangifte.Berekening.LaatsteAanvullend, aangifte.Berekening.LaatsteEenmalig}) {
        if (r <= 0) continue;
        const auto rec = Record(r);
        B("Af: Genoten vrijstelling schenking " + Datum(rec.SchenkDatum()),
          std::min<int>(rec.Waarde(), rec.Vrijstelling()), KM);
        genoten = true;
      }
      if (genoten) taak.PrintMinStreep(KM);
      if (N(Bedragen::VrijstellingGrens) <= 0) {
        B("Af: Vrijstelling", N(Bedragen::Vrijstelling), K);
      } else {
        const bool laatste = aangifte.Berekening.WoningEerste > 0;
        const std::string y = laatste ? Jaar(Record(aangifte.Berekening.WoningEerste).SchenkDatum()) : std::string();
        const bool ditJaar = laatste && y == FiscJaarTekst;
        if (laatste) {
          const int vrij = EigenWoningVrijstelling(y.empty() ? 0 : std::stoi(y));
          if (!ditJaar) {
            B("Eigenwoning-vrijstelling " + y, vrij, KS);
            B("Af: Gebruikte EW-vrijstelling " + y, Record(aangifte.Berekening.WoningEerste).Vrijstelling(), KS);
          } else {
            B("Eigenwoning-vrijstelling " + y, vrij, K);
          }
        }
        if (aangifte.Berekening.WoningTweede > 0)
          B("Af: Gebruikte EW-vrijstelling " + Jaar(Record(aangifte.Berekening.WoningTweede).SchenkDatum()),
            Record(aangifte.Berekening.WoningTweede).Vrijstelling(), KS);
        B("Maximaal toe te passen vrijstelling", N(Bedragen::NogBeschikbaar), KM);
        if (A(Antwoorden::WoningStudie) == "s") {
          B("Reeds besteed/te besteden aan studie", N(Bedragen::VrijstellingGrens), KM);
          B("Af: Vrijstelling", N(Bedragen::Vrijstelling), K);
        } else {
          if (laatste && !ditJaar) B("Reeds besteed/te besteden aan eigen woning", N(Bedragen::VrijstellingGrens), KM);
          if (GeenEerdereWoningSchenking(aangifte) && A(Antwoorden::Vrijstellingscode) == "h" &&
              N(Bedragen::VrijstellingGrens) < N(Bedragen::NogBeschikbaar) &&
              N(Bedragen::VrijstellingGrens) < N(Bedragen::Vrijstelling))
            B("Maximaal vrij te besteden", JaarParameters.VrijstellingEenmalig, KM);
          if (!ditJaar) B("Af: Restant EW-vrijstelling", N(Bedragen::Vrijstelling), K);
        }
        taak.PrintBedragAlsNietNul("Af: Jaarvrijstelling", K, N(Bedragen::ExtraVrijstelling));
      }
    }
    if (A(Antwoorden::Vrijstellingscode) == "r")
      for (int r = 1; r <= 3; ++r) {
        const std::string regel = aangifte.AangifteRegels.Regel(r);
        if (!regel.empty()) taak.PrintRegel("  _" + regel);
      }
  }

  void Tarief() {
    taak.PrintRekenStreep(K, ' ');
    B("Belastbaar", N(Bedragen::BelastbaarBedrag), K);
    taak.PrintWitregel();
    std::string groep;
    if (N(Bedragen::Tariefgroep) > 0) {
      if (N(Bedragen::Tariefgroep) == 1)
        groep = std::string("tariefgroep 1") + (N(Bedragen::Toeslagpercentage) > 0 ? " + 80%" : "");
      if (N(Bedragen::Tariefgroep) == 2) groep = "tariefgroep 2";
      if (N(Bedragen::EerderDitJaar) != 0) taak.PrintWitregel();
    }
    std::string achter = " (" + Getal(N(Bedragen::TariefPercentage1)) + "%)";
    const std::string onder = "Belasting " + Getal(N(Bedragen::TariefPercentage1)) + "% over ";
    const std::string boven = "Belasting " + Getal(N(Bedragen::TariefPercentage2)) + "% over ";
    if (N(Bedragen::TariefBelastingBoven) > 0) {
      taak.PrintTweeBedragen(onder, KS, N(Bedragen::TariefBedragSchijf1), N(Bedragen::TariefBelastingSchijf1));
      taak.PrintTweeBedragen(boven, KS, N(Bedragen::TariefBedragBoven), N(Bedragen::TariefBelastingBoven));
      taak.PrintBedragAlsNietNul("Verhoging 80%", KM, N(Bedragen::TariefToeslag));
      achter.clear();
    } else if (N(Bedragen::TariefToeslag) > 0) {
      taak.PrintTweeBedragen(onder, KS, N(Bedragen::TariefBedragSchijf1), N(Bedragen::TariefBelastingSchijf1));
      taak.PrintTweeBedragenAlsNietNul(boven, KS, N(Bedragen::TariefBedragBoven), N(Bedragen::TariefBelastingBoven));
      B("Verhoging 80%", N(Bedragen::TariefToeslag), KM);
      achter.clear();
    }
    if (!groep.empty()) {
      B("Verschuldigde schenkbelasting bij " + groep + achter, N(Bedragen::Belasting), K);
      if (OntvangerIsOverig(aangifte.AangifteTeksten) && A(Antwoorden::RegelingExPartner) == "j" && N(Bedragen::Tariefgroep) == 1)
        taak.PrintRegel(" (tariefgroep 1 o.b.v. uitbreiding partnerbegrip)");
    } else {
      B("Verschuldigde schenkbelasting", N(Bedragen::Belasting), K);
    }
    taak.PrintOnderGetalStreep(K);
  }

  void Bedrijfsopvolging() {
    if (int64_t{BOR(BorData::VoorwaardelijkeVrijstelling)} + BOR(BorData::ConsInSchenking) <= 0) return;
    taak.PrintKop("Bedrijfsopvolgingsregeling");
    if (A(Antwoorden::Kwijtschelding) == "j") {
      B("Belasting zonder toepassing bedrijfsopvolgingsregeling", N(Bedragen::BelastingZonderBOR), K);
      B("Belasting over voorwaardelijke vrijstelling", N(Bedragen::Kwijtgescholden), K);
      taak.PrintMinStreep(K);
      B("Belasting bij toepassing bedrijfsopvolgingsregeling", N(Bedragen::TariefBelasting), K);
    }
    if (A(Antwoorden::UitstelBetaling) == "j") {
      if (A(Antwoorden::Kwijtschelding) != "j")
        B("Belasting (geen sprake van kwijtschelding)", N(Bedragen::TariefBelasting), K);
      taak.PrintRegel("Uitstel van betaling:");
      taak.PrintTweeBedragen("Belastbare schenking en belasting", KS,
                             int64_t{N(Bedragen::GrondslagNaVrijstellingen)} - WERK(BorWerk::LatenteBelastingschuld),
                             aangifte.Berekening.UitstelBelasting1);
      B("Overgedragen deel obj.ond", BOR(BorData::WaardeOvergedragenDeel), 31);
      B("Vrijstelling hier over", BOR(BorData::VoorwaardelijkeVrijstelling), 31);
      taak.PrintMinStreep(31);
      if (BOR(BorData::ConsInSchenking) != BOR(BorData::RentedragendUitstelOver)) {
        B("Verschil ", BOR(BorData::RentedragendUitstelOver), 31);
        taak.PrintRegel("Na maximering op schenking onder BOR:");
      }
      B("Conserverende waarde", BOR(BorData::ConsInSchenking), KS);
      taak.PrintMinStreep(KS);
      taak.PrintTweeBedragen(
          "Schenking exclusief conserverende waarde ", KS,
          std::max<int64_t>(0, int64_t{N(Bedragen::GrondslagNaVrijstellingen)} - WERK(BorWerk::LatenteBelastingschuld) -
                                   BOR(BorData::ConsInSchenking)),
          aangifte.Berekening.UitstelBelasting2);
      taak.PrintMinStreep(KM);
    }
    B("Belasting via conserverende aanslag i.v.m. uitstel", N(Bedragen::Uitgesteld), K);
    taak.PrintMinStreep(K);
    B("Direct in te vorderen", N(Bedragen::NaUitstel), K);
  }

  void Verrekening() {
    if (N(Bedragen::NaVerrekening) != N(Bedragen::Belasting)) {
      if (N(Bedragen::OvbTeVerrekenen) != 0) {
        if (N(Bedragen::OvbTeVerrekenen) < N(Bedragen::OvbBetaald)) {
          B("Betaalde overdrachtsbelasting", N(Bedragen::OvbBetaald), KM);
          B("Verrekenbare overdrachtsbelasting", N(Bedragen::OvbTeVerrekenen), KM);
        }
        B("Af: Verrekenbare overdrachtsbelasting", N(Bedragen::OvbTeVerrekenen), K);
      }
      if (N(Bedragen::EerderDitJaar) != 0)
        B("Af: Reeds eerder geheven schenkbelasting", N(Bedragen::BelastingEerderDitJaar), K);
      taak.PrintMinStreep(K);
      taak.PrintBedragOfNihil("Saldo", K, N(Bedragen::NaVerrekening));
      taak.PrintOnderGetalStreep(K);
    }
    if (N(Bedragen::Tariefgroep) > 0) taak.PrintWitregel();
    taak.LeegBuffer();
    if (N(Bedragen::BuitenlandAftrek) > 0) {
      taak.PrintBedragOfNihil("Verschuldigde schenkbelasting", KM, N(Bedragen::NaVerrekening));
      taak.PrintBedragOfNihil("Aftrek elders belast", KM, N(Bedragen::BuitenlandAftrek));
      taak.PrintMinStreep(KM);
      B("Te betalen schenkbelasting", N(Bedragen::NaAlleVerrekeningen), KM);
      taak.PrintOnderGetalStreep(KM);
      taak.PrintWitregel();
    }
    taak.LeegBuffer();
    if (A(Antwoorden::VoorRekeningVan) == "s")
      B("Kosten schenker", int64_t{N(Bedragen::WaardeSchenking)} + N(Bedragen::NaAlleVerrekeningen), K);
    taak.LeegBuffer();
  }

  void Aantekeningen() {
    if (A(Antwoorden::Vrijstellingscode) == "b" &&
        !LeeftijdEenmaligOk(T(Teksten::DatumSchenking), T(Teksten::GebDatOntvanger)) &&
        !LeeftijdEenmaligOk(T(Teksten::DatumSchenking), T(Teksten::GebDatPartnerOntvanger))) {
      taak.PrintWitregel();
      taak.PrintRegel(
          "N.B. Er wordt niet voldaan aan leeftijdseis tbv "
          "eenmalige schenking aan kind!");
    }
    taak.LeegBuffer();
    if (aangifte.Berekening.WoningEerste > 0 && Jaar(Record(aangifte.Berekening.WoningEerste).SchenkDatum()) != FiscJaarTekst) {
      taak.PrintWitregel();
      taak.PrintRegel("Op elke eigenwoning-schenking volgt een voorlopige aanslag");
      taak.PrintRegel("ZONDER rekening te houden met eerdere eigenwoning-schenkingen,");
      taak.PrintRegel("maar wel MET de VOLLEDIGE eigenwoning-vrijstelling.");
      taak.PrintRegel("Na afloop van het kalenderjaar volgt een definitieve aanslag");
      taak.PrintRegel("waarin wél eerdere eigenwoning-schenkingen zijn meegeteld."_w);
    }
    taak.LeegBuffer();
    if (N(Bedragen::EerderDitJaar) != 0 && Jaar(Record(1).SchenkDatum()) == FiscJaarTekst) {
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
    BepaalVrijstelling(werk, groep, vrijstelling, wettelijk, toeslag);
    const int delen = (N(Bedragen::Geld) > 0) + (VGW(1) > 0) + (N(Bedragen::EffectenEnAandelen) > 0) +
                      (N(Bedragen::OverigeDelen) > 0) + (VGW(4) > 0);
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
      if (BOR(BorData::OndernemingsvermogenInSchenking) == 0) {
        const int64_t overig =
            N(Bedragen::OverigeDelen) -
            (int64_t{N(Bedragen::PeriodiekWaarde)} + N(Bedragen::SchenkingOpPapier) +
             N(Bedragen::KwijtscheldingSchuld) + N(Bedragen::Vruchtgebruik1) + N(Bedragen::RoerendeZaak));
        const struct {
          const char* label;
          int64_t bedrag;
        } delenLijst[] = {
            {"Verwachte VA bij schenking geld van", N(Bedragen::Geld)},
            {"Verwachte VA bij schenking onroerende zaken", VGW(1)},
            {"Verwachte VA bij schenking effecten twv", N(Bedragen::EffectenEnAandelen)},
            {"Verwachte VA bij schenking kwijtschelding schuld twv", N(Bedragen::KwijtscheldingSchuld)},
            {"Verwachte VA bij schenking op papier van", N(Bedragen::SchenkingOpPapier)},
            {"Verwachte VA bij schenking periodieke uitkeringen twv", N(Bedragen::PeriodiekWaarde)},
            {"Verwachte VA bij schenking vruchtgebruik twv", N(Bedragen::Vruchtgebruik1)},
            {"Verwachte VA bij schenking roerende zaak twv", N(Bedragen::RoerendeZaak)},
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
          werk.AangifteBedragen.Bedrag(Bedragen::AfdrukKladblok) = BerekenTarief(groep, grondslag, toeslag, details);
          som += N(Bedragen::AfdrukKladblok);
          taak.PrintKleineWitregel();
          taak.PrintTweeBedragen(d.label, KM, d.bedrag, N(Bedragen::AfdrukKladblok));
        }
        taak.PrintPlusStreep(K);
        taak.PrintTweeBedragen("Som VAs bij schenking van ", KM, N(Bedragen::WaardeSchenking), som);
        taak.PrintKleineWitregel();
        B("Bij de DA's zal bij elkaar moeten worden bijbetaald", N(Bedragen::NaVerrekening) - som, K);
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
    G("Beleggingsvermogen van gehele onderneming", BOR(BorData::Beleggingsvermogen), K);
    taak.PrintMinStreep(K);
    G(w + "waarde gehele onderneming (excl. beleggingsvermogen)", totaal - BOR(BorData::Beleggingsvermogen), K);
    G("Toerekening 5% beleggingsvermogen aan objectieve onderneming", toerekening, K);
    G("Liquidatiewaarde TBS-pand(en)", BOR(BorData::TbsWaarde), K);
    taak.PrintPlusStreep(K);
    G(w + "waarde gehele objectieve onderneming", objectief, K);
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  void IbBlok(const std::string& w, int64_t totaal, int objectief) {
    G(w + "w. gehele onderneming (met beleg.verm)", totaal, KM);
    G("Beleggingsvermogen", BOR(BorData::Beleggingsvermogen), KM);
    taak.PrintMinStreep(KM);
    G(w + "waarde gehele onderneming (excl. beleg.verm)", totaal - BOR(BorData::Beleggingsvermogen), K);
    G("Totale liquidatiewaarde buitenvennootschappelijk onr. zaken", BOR(BorData::TbsWaarde), K);
    taak.PrintPlusStreep(K);
    G(w + "waarde van de gehele objectieve onderneming", objectief, K);
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  void PrintRekenhulpen() {
    taak.LeegBufferEnPagina();
    if (A(Antwoorden::AanmerkelijkBelang) == "j") {
      Hulp("A", "Goingconcernwaarde gehele objectieve onderneming bij AB-aandelen");
      AandelenBlok("Goingconcern", BOR(BorData::HeleGoingConcern), BOR(BorData::GoingConcernWaarde),
                   BOR(BorData::ToegestaanGoingConcern));
      Hulp("B", "Liquidatiewaarde gehele objectieve onderneming bij AB-aandelen");
      AandelenBlok("Liquidatie", BOR(BorData::HeleLiquidatiewaarde), BOR(BorData::Liquidatiewaarde),
                   BOR(BorData::ToegestaanLiquidatie));
    } else {
      Hulp("C",
           "Goingconcernwaarde gehele objectieve onderneming bij "
           "IB-onderneming");
      IbBlok("Goingconcern", BOR(BorData::HeleGoingConcern), BOR(BorData::GoingConcernWaarde));
      if (BOR(BorData::HeleLiquidatiewaarde) != 0) {
        Hulp("D",
             "Liquidatiewaarde gehele objectieve onderneming bij "
             "IB-onderneming");
        IbBlok("Liquidatie", BOR(BorData::HeleLiquidatiewaarde), BOR(BorData::Liquidatiewaarde));
      }
    }

    Hulp("E",
         "Waarde voorwaardelijke vrijstelling BOR gehele objectieve "
         "onderneming");
    if (BOR(BorData::Liquidatiewaarde) > 0)
      G("Liquidatiewaarde gehele obj. onderneming", BOR(BorData::Liquidatiewaarde), KM);
    G("Goingconcernwaarde gehele obj. onderneming", BOR(BorData::GoingConcernWaarde), KM);
    taak.PrintMinStreep(KM);
    G("Verschil (niet onder 0) 100% voorw. vrij", BOR(BorData::VrijstellingLiquidatie), K);
    G("Goingconcernwaarde voor 100% voorw. vrij", BOR(BorData::VrijstellingTotDrempel), K);
    if (BOR(BorData::VrijstellingTotDrempel) < BOR(BorData::GoingConcernWaarde)) {
      G("Goingconcernwaarde gehele obj. onderneming", BOR(BorData::GoingConcernWaarde), KM);
      G("Goingconcernwaarde 100% voorw. vrij", BOR(BorData::VrijstellingTotDrempel), KM);
      taak.PrintMinStreep(KM);
      G("Restant goingconcernwaarde",
        std::max<int64_t>(0, int64_t{BOR(BorData::GoingConcernWaarde)} - BOR(BorData::VrijstellingTotDrempel)), KM);
      taak.PrintLabelVeld("Factor van 83%", "0,83", KM);
      taak.PrintMaalStreep(KM);
      G("Restant goingconcernwaarde voor 83% voorw. vrij", BOR(BorData::VrijstellingBovenDrempel), K);
    }
    taak.PrintPlusStreep(K);
    G("Voorwaardelijke vrijstelling gehele objectieve onderneming", BOR(BorData::VrijstellingGeheel), K);
    taak.PrintWitregel();
    taak.LeegBuffer();

    Hulp("F",
         "Waarde voorwaardelijke vrijstelling BOR overgedragen deel "
         "objectieve onderneming");
    G("Waarde overgedragen deel objectieve onderneming", BOR(BorData::WaardeOvergedragenDeel), KM);
    G("Waarde gehele objectieve onderneming", BOR(BorData::WaardeOnderneming), KM);
    taak.PrintRekenStreep(KM, '/');
    taak.PrintLabelVeld("Breuk overgedragen deel",
                        GearceerdTekst(BreukTekst(BOR(BorData::DeelTeller), BOR(BorData::DeelNoemer))), K);
    G("Voorwaardelijke vrijstelling gehele objectieve onderneming", BOR(BorData::VrijstellingGeheel), K);
    taak.PrintMaalStreep(K);
    G("Voorwaardelijke vrijstelling overgedragen deel", BOR(BorData::VoorwaardelijkeVrijstelling), K);
    if (BOR(BorData::VoorwaardelijkeVrijstelling) != BOR(BorData::VrijstellingBOR)) {
      taak.PrintWitregel();
      B("! !  Gemaximeerd op hoogte schenking objectieve onderneming", BOR(BorData::VrijstellingBOR), K);
    }
    taak.LeegBuffer();

    Hulp("G", "Evenredig deel latentie overgedragen deel onderneming");
    G("IB latentie overgedragen deel", BOR(BorData::LatentieVerkregenDeel), KM);
    if (BOR(BorData::LatentieVerkregenDeel) != 0) {
      G("Waarde overgedragen deel onderneming", BOR(BorData::WaardeVerkregenDeel), K);
      G("Af: Tegenprestatie of koopsom", BOR(BorData::KoopsomVerkregenDeel), K);
      G("Af: Voorwaardelijke vrijstelling BOR op onderneming", WERK(BorWerk::VrijstellingDeel), K);
      taak.PrintRekenStreep(K, ' ');
      G("Belaste waarde overgedragen deel objectieve onderneming", WERK(BorWerk::BelastDeel), K);
      taak.PrintWitregel();
      taak.PrintLabelTekst("Ratio belaste waarde / waarde overgedragen ondern. ",
                           BreukTekst(WERK(BorWerk::BelastDeel), BOR(BorData::WaardeVerkregenDeel)), KM + 5);
      G("IB latentie overgedragen deel", BOR(BorData::LatentieVerkregenDeel), K);
      taak.PrintMaalStreep(K);
    }
    G("Evenredig deel IB latentie overgedragen deel", WERK(BorWerk::LatenteBelastingschuld), K);
    taak.LeegBuffer();
  }

  void Genereer() {
    Aanhef();
    Waarde();
    if (N(Bedragen::Vrijstelling) > 0 || N(Bedragen::NogBeschikbaar) != 0 || N(Bedragen::ExtraVrijstelling) != 0)
      PrintVrijstellingUitleg();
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
