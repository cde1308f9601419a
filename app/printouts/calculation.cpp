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

// Short aliases for the shared amount columns, so the many BedragRegel calls below stay on one
// line: K is the answer column, KM the middle one and KS the narrow one.
constexpr int K = KolomAntwoord;
constexpr int KM = KolomMidden;
constexpr int KS = KolomSmal;

// Writes the gift-tax calculation into the print job as a sequence of labelled amount lines. Every
// value is read back from the return through the small accessors below. The sections are then
// written in the order set by Genereer.
struct TBerekeningAfdruk : TAfdrukOnderdeel {
  // werk is bound to the same return object as aangifte. A value stored through werk is therefore
  // read back at once through N().
  TBerekeningAfdruk(TAangifte& aangifte, TAfdrukTaak& taak) : TAfdrukOnderdeel(aangifte, taak), werk(aangifte) {}
  // The one cell this printout writes: the provisional-assessment estimate.
  TAangifte& werk;
  // With the business-succession aids.
  bool MetRekenhulpen = false;

  // Read accessors by field code. T reads texts, N reads amounts, A reads answer codes, BOR reads
  // the business-succession input and WERK its work amounts. VGW reads the value of an asset
  // group.
  std::string T(int k) { return aangifte.AangifteTeksten.Tekst(k); }
  int N(int o) { return aangifte.AangifteBedragen.Bedrag(o); }
  std::string A(int k) { return aangifte.AangifteAntwoorden.Antwoord(k); }
  int BOR(int o) { return aangifte.BedrijfsopvolgingData.Bedrag(o); }
  int WERK(int o) { return aangifte.BedrijfsopvolgingWerk.Bedrag(o); }
  int VGW(int g) { return aangifte.VermogensGroepen.Waarde(g); }
  std::string Getal(int x) { return std::to_string(x); }

  // A return read from a file may hold any 32-bit amounts: sums and differences
  // of them are shown in 64 bits, as the amount column takes them.
  void BedragRegel(const std::string& label, int64_t bedrag, int kolom) { taak.PrintBedrag(label, kolom, bedrag); }
  // The same as BedragRegel, but with the print job's shaded amount call. The calculation aids use
  // it for their intermediate figures.
  void GearceerdeRegel(const std::string& label, int64_t bedrag, int kolom) { taak.PrintGearceerdBedrag(label, kolom, bedrag); }

  // The date text is passed to DatumMetScheiding with '-' as separator.
  std::string Datum(const std::string& d) { return DatumMetScheiding(d, '-'); }
  // Takes the four characters from position 4 when the text has at least eight characters. A
  // shorter text yields an empty string, which the callers compare against the fiscal-year text or
  // pass on as year 0.
  std::string Jaar(const std::string& d) { return d.size() >= 8 ? d.substr(4, 4) : std::string(); }

  // Gives slot r of the earlier-gift table. The Berekening fields use a slot number above zero to
  // mark that such a record was used.
  TEerdereSchenkingRef Record(int r) { return aangifte.EerdereSchenkingen.Record(r); }

  // Header block: donor, gift date and recipient, separated by blank lines.
  void Aanhef() {
    taak.PrintWitregel();
    // Answer code "s" for VoorRekeningVan inserts the free-of-tax phrase. The code uses the same
    // test further on to mean that the donor bears the tax.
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
    BedragRegel("Waarde schenking", N(Bedragen::WaardeSchenking), K);
    // Earlier gifts are printed only when they count for this year. In that case the total
    // replaces the bare gift value as the running figure.
    if (N(Bedragen::EerderDitJaar) != 0) {
      taak.PrintRegel("Voor de berekening van schenkbelasting mee te tellen");
      BedragRegel("eerdere schenkingen", N(Bedragen::EerderDitJaar), K);
      // When earlier gifts are both donor-borne and not donor-borne, both parts are shown.
      // Otherwise a one-line note appears only when the earlier gifts differ in kind from this
      // gift. For example, this gift is "s" while earlier ones are not donor-borne.
      if (N(Bedragen::EerderSchenkerDraagt) > 0 && N(Bedragen::EerderSchenkerDraagtNiet) > 0) {
        BedragRegel(" _Waarvan vrij van recht", N(Bedragen::EerderSchenkerDraagt), KM);
        BedragRegel(" _Waarvan niet vrij van recht", N(Bedragen::EerderSchenkerDraagtNiet), KM);
      } else if (A(Antwoorden::VoorRekeningVan) == "s" && N(Bedragen::EerderSchenkerDraagtNiet) > 0) {
        taak.PrintRegel(" _(niet vrij van recht/schenkbelasting)");
      } else if (A(Antwoorden::VoorRekeningVan) != "s" && N(Bedragen::EerderSchenkerDraagt) > 0) {
        taak.PrintRegel(" _(vrij van recht/schenkbelasting)");
      }
      // The plus rule closes the addition, and the total from the computation is printed under it.
      taak.PrintPlusStreep(K);
      BedragRegel("Totale waarde", N(Bedragen::Totaal), K);
    }
    // The business-assets share and its investment part are informational, so they are printed in
    // the middle column.
    if (BOR(BorData::OndernemingsvermogenInSchenking) != 0) {
      BedragRegel("_Waarvan ondernemingsvermogen", BOR(BorData::OndernemingsvermogenInSchenking), KM);
      if (WERK(BorWerk::BeleggingenBuitenBOR) != 0)
        BedragRegel(" _(w.o. niet onder BOR vallend beleggingsvermogen)", WERK(BorWerk::BeleggingenBuitenBOR), KM);
    }
    // The real-estate share is shown only when the gift also has a part outside real estate. A
    // gift that is all real estate gets no "waarvan" line.
    if (N(Bedragen::OnroerendDeelTotaal) != 0 && N(Bedragen::TotaalZonderOnroerend) != 0)
      BedragRegel("_Waarvan onroerende zaak", N(Bedragen::OnroerendDeelTotaal), KM);
    // The primary levy is added when this gift or earlier ones are borne by the donor. When Opslag
    // differs from OpslagUitkomst, the label also carries the figure over the whole gift.
    if (A(Antwoorden::VoorRekeningVan) == "s" || N(Bedragen::EerderSchenkerDraagt) > 0) {
      std::string label = "Primair recht";
      if (N(Bedragen::Opslag) != N(Bedragen::OpslagUitkomst))
        label += " (over totale schenking = " + Getal(N(Bedragen::OpslagUitkomst)) + ")";
      BedragRegel(label, N(Bedragen::Opslag), K);
      taak.PrintPlusStreep(K);
      // The sum is taken in 64 bits, as it feeds the 64-bit amount column. For example, Opslag
      // 2000 plus Totaal 50000 prints 52000.
      BedragRegel("", int64_t{N(Bedragen::Opslag)} + N(Bedragen::Totaal), K);
    }
    // The conditional BOR exemption is deducted only with answer "j" for Kwijtschelding. When the
    // granted amount differs from the computed one, the computed figure is printed first, with a
    // note that it is capped.
    if (BOR(BorData::VrijstellingBOR) > 0 && A(Antwoorden::Kwijtschelding) == "j") {
      if (BOR(BorData::VrijstellingBOR) != BOR(BorData::VoorwaardelijkeVrijstelling)) {
        BedragRegel("_Berekende vrijstelling ondernemingsvermogen", BOR(BorData::VoorwaardelijkeVrijstelling), KM);
        taak.PrintRegel("_Maar maximaal de onder de BOR vallende schenking:");
      }
      BedragRegel("Af: Voorwaardelijk vrijgesteld ondernemingsvermogen", BOR(BorData::VrijstellingBOR), K);
    }
    // The latent tax line appears only when WERK holds a nonzero amount.
    taak.PrintBedragAlsNietNul("Af: Latente belasting", K, WERK(BorWerk::LatenteBelastingschuld));
  }

  // Explains how the exemption was reached. Genereer calls this only when some exemption amount is
  // present.
  void PrintVrijstellingUitleg() {
    // Without a statutory exemption only the final exemption is printed.
    if (N(Bedragen::WettelijkeVrijstelling) <= 0) {
      BedragRegel("Af: Vrijstelling", N(Bedragen::Vrijstelling), K);
    } else {
      // The maximum is repeated only when an earlier supplementary or one-off exemption slot was
      // used, so that the deductions below have something to subtract from.
      if (aangifte.Berekening.LaatsteAanvullend > 0 || aangifte.Berekening.LaatsteEenmalig > 0)
        BedragRegel("Maximale vrijstelling", N(Bedragen::WettelijkeVrijstelling), KM);
      bool genoten = false;
      // Each used slot shows the smaller of its gift value and its exemption. For example, value
      // 4000 and exemption 5000 prints 4000. The rule under them is drawn only if at least one was
      // printed.
      for (int r : {aangifte.Berekening.LaatsteAanvullend, aangifte.Berekening.LaatsteEenmalig}) {
        if (r <= 0) continue;
        const auto rec = Record(r);
        BedragRegel("Af: Genoten vrijstelling schenking " + Datum(rec.SchenkDatum()),
          std::min<int>(rec.Waarde(), rec.Vrijstelling()), KM);
        genoten = true;
      }
      if (genoten) taak.PrintMinStreep(KM);
      // A VrijstellingGrens of zero or less means no own-home or study limit applies, so one line
      // suffices.
      if (N(Bedragen::VrijstellingGrens) <= 0) {
        BedragRegel("Af: Vrijstelling", N(Bedragen::Vrijstelling), K);
      } else {
        // laatste marks that an earlier own-home gift exists. ditJaar marks that this gift falls
        // in the current fiscal year.
        const bool laatste = aangifte.Berekening.WoningEerste > 0;
        const std::string y = laatste ? Jaar(Record(aangifte.Berekening.WoningEerste).SchenkDatum()) : std::string();
        const bool ditJaar = laatste && y == FiscJaarTekst;
        if (laatste) {
          // An empty year text passes 0 to EigenWoningVrijstelling.
          const int vrij = EigenWoningVrijstelling(y.empty() ? 0 : std::stoi(y));
          // For a gift from another year, that year's full own-home exemption and the part already
          // used are printed in the narrow column. For a gift this year, the exemption goes
          // straight into the answer column.
          if (!ditJaar) {
            BedragRegel("Eigenwoning-vrijstelling " + y, vrij, KS);
            BedragRegel("Af: Gebruikte EW-vrijstelling " + y, Record(aangifte.Berekening.WoningEerste).Vrijstelling(), KS);
          } else {
            BedragRegel("Eigenwoning-vrijstelling " + y, vrij, K);
          }
        }
        // A second own-home gift also reduces what is left. Its used exemption is printed with its
        // own year.
        if (aangifte.Berekening.WoningTweede > 0)
          BedragRegel("Af: Gebruikte EW-vrijstelling " + Jaar(Record(aangifte.Berekening.WoningTweede).SchenkDatum()),
            Record(aangifte.Berekening.WoningTweede).Vrijstelling(), KS);
        BedragRegel("Maximaal toe te passen vrijstelling", N(Bedragen::NogBeschikbaar), KM);
        // Answer "s" for WoningStudie shows the amount spent on study instead of own-home
        // spending.
        if (A(Antwoorden::WoningStudie) == "s") {
          BedragRegel("Reeds besteed/te besteden aan studie", N(Bedragen::VrijstellingGrens), KM);
          BedragRegel("Af: Vrijstelling", N(Bedragen::Vrijstelling), K);
        } else {
          if (laatste && !ditJaar) BedragRegel("Reeds besteed/te besteden aan eigen woning", N(Bedragen::VrijstellingGrens), KM);
          // The one-off maximum from the tax parameters is shown only when no earlier own-home
          // gift exists and the code is "h". VrijstellingGrens must also lie below both the
          // available amount and the exemption.
          if (GeenEerdereWoningSchenking(aangifte) && A(Antwoorden::Vrijstellingscode) == "h" &&
              N(Bedragen::VrijstellingGrens) < N(Bedragen::NogBeschikbaar) &&
              N(Bedragen::VrijstellingGrens) < N(Bedragen::Vrijstelling))
            BedragRegel("Maximaal vrij te besteden", aangifte.Berekening.Parameters.VrijstellingEenmalig, KM);
          // In the current year the own-home exemption was already printed in the answer column,
          // so the remainder line is left out.
          if (!ditJaar) BedragRegel("Af: Restant EW-vrijstelling", N(Bedragen::Vrijstelling), K);
        }
        taak.PrintBedragAlsNietNul("Af: Jaarvrijstelling", K, N(Bedragen::ExtraVrijstelling));
      }
    }
    // Code "r" adds up to three free-text explanation lines. Empty lines are skipped.
    if (A(Antwoorden::Vrijstellingscode) == "r")
      for (int r = 1; r <= 3; ++r) {
        const std::string regel = aangifte.AangifteRegels.Regel(r);
        if (!regel.empty()) taak.PrintRegel("  _" + regel);
      }
  }

  // Prints the taxable amount, the bracket breakdown and the tax due, with the tariff group in the
  // label when one is set.
  void Tarief() {
    taak.PrintRekenStreep(K, ' ');
    BedragRegel("Belastbaar", N(Bedragen::BelastbaarBedrag), K);
    taak.PrintWitregel();
    std::string groep;
    if (N(Bedragen::Tariefgroep) > 0) {
      // Group 1 carries " + 80%" when a surcharge percentage is set. A group other than 1 or 2
      // leaves groep empty, and the plain label is used.
      if (N(Bedragen::Tariefgroep) == 1)
        groep = std::string("tariefgroep 1") + (N(Bedragen::Toeslagpercentage) > 0 ? " + 80%" : "");
      if (N(Bedragen::Tariefgroep) == 2) groep = "tariefgroep 2";
      if (N(Bedragen::EerderDitJaar) != 0) taak.PrintWitregel();
    }
    // achter adds the single rate to the final label. It is cleared whenever bracket or surcharge
    // lines are printed, because the rate then no longer describes the total.
    std::string achter = " (" + Getal(N(Bedragen::TariefPercentage1)) + "%)";
    const std::string onder = "Belasting " + Getal(N(Bedragen::TariefPercentage1)) + "% over ";
    const std::string boven = "Belasting " + Getal(N(Bedragen::TariefPercentage2)) + "% over ";
    // Tax in the upper bracket prints both brackets, plus the surcharge if there is one. With no
    // upper-bracket tax but a surcharge, the first bracket is printed, the upper one only if
    // nonzero, and then the surcharge.
    if (N(Bedragen::TariefBelastingBoven) > 0) {
      taak.PrintTweeBedragen(onder, KS, N(Bedragen::TariefBedragSchijf1), N(Bedragen::TariefBelastingSchijf1));
      taak.PrintTweeBedragen(boven, KS, N(Bedragen::TariefBedragBoven), N(Bedragen::TariefBelastingBoven));
      taak.PrintBedragAlsNietNul("Verhoging 80%", KM, N(Bedragen::TariefToeslag));
      achter.clear();
    } else if (N(Bedragen::TariefToeslag) > 0) {
      taak.PrintTweeBedragen(onder, KS, N(Bedragen::TariefBedragSchijf1), N(Bedragen::TariefBelastingSchijf1));
      taak.PrintTweeBedragenAlsNietNul(boven, KS, N(Bedragen::TariefBedragBoven), N(Bedragen::TariefBelastingBoven));
      BedragRegel("Verhoging 80%", N(Bedragen::TariefToeslag), KM);
      achter.clear();
    }
    if (!groep.empty()) {
      BedragRegel("Verschuldigde schenkbelasting bij " + groep + achter, N(Bedragen::Belasting), K);
      // Marks that tariff group 1 came from the extended partner rule. This applies when the
      // recipient counts as other and the ex-partner arrangement is "j".
      if (OntvangerIsOverig(aangifte.AangifteTeksten) && A(Antwoorden::RegelingExPartner) == "j" && N(Bedragen::Tariefgroep) == 1)
        taak.PrintRegel(" (tariefgroep 1 o.b.v. uitbreiding partnerbegrip)");
    } else {
      BedragRegel("Verschuldigde schenkbelasting", N(Bedragen::Belasting), K);
    }
    taak.PrintOnderGetalStreep(K);
  }

  void Bedrijfsopvolging() {
    // The section is skipped when the conditional exemption plus the conservative value come to
    // zero or less. The sum is taken in 64 bits so that two large amounts cannot overflow.
    if (int64_t{BOR(BorData::VoorwaardelijkeVrijstelling)} + BOR(BorData::ConsInSchenking) <= 0) return;
    taak.PrintKop("Bedrijfsopvolgingsregeling");
    // With forgiveness, the tax without BOR minus the tax over the conditional exemption gives the
    // tax with BOR.
    if (A(Antwoorden::Kwijtschelding) == "j") {
      BedragRegel("Belasting zonder toepassing bedrijfsopvolgingsregeling", N(Bedragen::BelastingZonderBOR), K);
      BedragRegel("Belasting over voorwaardelijke vrijstelling", N(Bedragen::Kwijtgescholden), K);
      taak.PrintMinStreep(K);
      BedragRegel("Belasting bij toepassing bedrijfsopvolgingsregeling", N(Bedragen::TariefBelasting), K);
    }
    // Payment deferral shows the taxable base less the latent tax beside UitstelBelasting1. The
    // conservative value is then derived from the transferred part less its exemption.
    if (A(Antwoorden::UitstelBetaling) == "j") {
      if (A(Antwoorden::Kwijtschelding) != "j")
        BedragRegel("Belasting (geen sprake van kwijtschelding)", N(Bedragen::TariefBelasting), K);
      taak.PrintRegel("Uitstel van betaling:");
      taak.PrintTweeBedragen("Belastbare schenking en belasting", KS,
                             int64_t{N(Bedragen::GrondslagNaVrijstellingen)} - WERK(BorWerk::LatenteBelastingschuld),
                             aangifte.Berekening.UitstelBelasting1);
      BedragRegel("Overgedragen deel obj.ond", BOR(BorData::WaardeOvergedragenDeel), 31);
      BedragRegel("Vrijstelling hier over", BOR(BorData::VoorwaardelijkeVrijstelling), 31);
      taak.PrintMinStreep(31);
      // The difference line and the capping note appear only when the conservative value in the
      // gift differs from the interest-bearing deferral amount.
      if (BOR(BorData::ConsInSchenking) != BOR(BorData::RentedragendUitstelOver)) {
        BedragRegel("Verschil ", BOR(BorData::RentedragendUitstelOver), 31);
        taak.PrintRegel("Na maximering op schenking onder BOR:");
      }
      BedragRegel("Conserverende waarde", BOR(BorData::ConsInSchenking), KS);
      taak.PrintMinStreep(KS);
      // The base less latent tax and conservative value is clamped at zero. For example, base
      // 100000, latent 10000 and conservative value 120000 prints 0 beside UitstelBelasting2.
      taak.PrintTweeBedragen(
          "Schenking exclusief conserverende waarde ", KS,
          std::max<int64_t>(0, int64_t{N(Bedragen::GrondslagNaVrijstellingen)} - WERK(BorWerk::LatenteBelastingschuld) -
                                   BOR(BorData::ConsInSchenking)),
          aangifte.Berekening.UitstelBelasting2);
      taak.PrintMinStreep(KM);
    }
    // These two lines are printed whenever the section runs, deferral or not.
    BedragRegel("Belasting via conserverende aanslag i.v.m. uitstel", N(Bedragen::Uitgesteld), K);
    taak.PrintMinStreep(K);
    BedragRegel("Direct in te vorderen", N(Bedragen::NaUitstel), K);
  }

  void Verrekening() {
    // The settlement block appears only when something was settled, that is when NaVerrekening
    // differs from Belasting.
    if (N(Bedragen::NaVerrekening) != N(Bedragen::Belasting)) {
      if (N(Bedragen::OvbTeVerrekenen) != 0) {
        // Paid and settleable transfer tax are both shown only when the settleable part is less
        // than what was paid. Equal amounts need only the deduction line.
        if (N(Bedragen::OvbTeVerrekenen) < N(Bedragen::OvbBetaald)) {
          BedragRegel("Betaalde overdrachtsbelasting", N(Bedragen::OvbBetaald), KM);
          BedragRegel("Verrekenbare overdrachtsbelasting", N(Bedragen::OvbTeVerrekenen), KM);
        }
        BedragRegel("Af: Verrekenbare overdrachtsbelasting", N(Bedragen::OvbTeVerrekenen), K);
      }
      if (N(Bedragen::EerderDitJaar) != 0)
        BedragRegel("Af: Reeds eerder geheven schenkbelasting", N(Bedragen::BelastingEerderDitJaar), K);
      taak.PrintMinStreep(K);
      taak.PrintBedragOfNihil("Saldo", K, N(Bedragen::NaVerrekening));
      taak.PrintOnderGetalStreep(K);
    }
    if (N(Bedragen::Tariefgroep) > 0) taak.PrintWitregel();
    taak.LeegBuffer();
    // A foreign-tax deduction adds a second settlement down to the amount payable.
    if (N(Bedragen::BuitenlandAftrek) > 0) {
      taak.PrintBedragOfNihil("Verschuldigde schenkbelasting", KM, N(Bedragen::NaVerrekening));
      taak.PrintBedragOfNihil("Aftrek elders belast", KM, N(Bedragen::BuitenlandAftrek));
      taak.PrintMinStreep(KM);
      BedragRegel("Te betalen schenkbelasting", N(Bedragen::NaAlleVerrekeningen), KM);
      taak.PrintOnderGetalStreep(KM);
      taak.PrintWitregel();
    }
    taak.LeegBuffer();
    // When the donor bears the tax, the donor's cost is the gift value plus all tax payable, added
    // in 64 bits. For example, 50000 plus 6000 prints 56000.
    if (A(Antwoorden::VoorRekeningVan) == "s")
      BedragRegel("Kosten schenker", int64_t{N(Bedragen::WaardeSchenking)} + N(Bedragen::NaAlleVerrekeningen), K);
    taak.LeegBuffer();
  }

  void Aantekeningen() {
    // The age warning for a code-"b" one-off gift to a child appears only when neither the
    // recipient nor the recipient's partner passes LeeftijdEenmaligOk on the gift date.
    if (A(Antwoorden::Vrijstellingscode) == "b" &&
        !LeeftijdEenmaligOk(T(Teksten::DatumSchenking), T(Teksten::GebDatOntvanger)) &&
        !LeeftijdEenmaligOk(T(Teksten::DatumSchenking), T(Teksten::GebDatPartnerOntvanger))) {
      taak.PrintWitregel();
      taak.PrintRegel(
          "N.B. Er wordt niet voldaan aan leeftijdseis tbv "
          "eenmalige schenking aan kind!");
    }
    taak.LeegBuffer();
    // The own-home note appears when the first own-home gift is recorded in a year other than the
    // fiscal year.
    if (aangifte.Berekening.WoningEerste > 0 && Jaar(Record(aangifte.Berekening.WoningEerste).SchenkDatum()) != FiscJaarTekst) {
      taak.PrintWitregel();
      taak.PrintRegel("Op elke eigenwoning-schenking volgt een voorlopige aanslag");
      taak.PrintRegel("ZONDER rekening te houden met eerdere eigenwoning-schenkingen,");
      taak.PrintRegel("maar wel MET de VOLLEDIGE eigenwoning-vrijstelling.");
      taak.PrintRegel("Na afloop van het kalenderjaar volgt een definitieve aanslag");
      taak.PrintRegel("waarin wél eerdere eigenwoning-schenkingen zijn meegeteld."_w);
    }
    taak.LeegBuffer();
    // Only slot 1 is tested for falling in the current fiscal year.
    if (N(Bedragen::EerderDitJaar) != 0 && Jaar(Record(1).SchenkDatum()) == FiscJaarTekst) {
      taak.PrintWitregel();
      taak.PrintRegel("Deze schenking wordt mogelijk geparkeerd.");
      taak.PrintRegel("Op deze schenking volgt dan géén voorlopige aanslag."_w);
      taak.PrintRegel("Na afloop van het kalenderjaar volgt een definitieve aanslag");
      taak.PrintRegel("waarin alle eerdere schenkingen zijn meegeteld.");
      // An earlier gift with no return date gets the bold reminder.
      if (std::string(Record(1).DatumAangifte()).empty()) {
        taak.PrintWitregel();
        taak.PrintRegel(VetVeld("Van de eerdere schenking moet nog wel aangifte worden gedaan!"));
      }
    }
    taak.LeegBuffer();
  }

  // Estimates one provisional assessment per gift component and the amount still due at the final
  // assessments.
  void VoorlopigeAanslagen() {
    // BepaalVrijstelling takes these four by reference and supplies the group, exemption and
    // surcharge used below. The 2 and the zeros are only their starting values.
    int32_t groep = 2, vrijstelling = 0, wettelijk = 0, toeslag = 0;
    BepaalVrijstelling(werk, groep, vrijstelling, wettelijk, toeslag);
    // The booleans add up as 0 or 1. For example, cash 1000 plus real estate 5000 gives delen 2,
    // which is enough for the notice.
    const int delen = (N(Bedragen::Geld) > 0) + (VGW(Groepen::Onroerend) > 0) + (N(Bedragen::EffectenEnAandelen) > 0) +
                      (N(Bedragen::OverigeDelen) > 0) + (VGW(Groepen::Apv) > 0);
    // The notice needs more than one component and a nonzero group.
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
      // The per-component estimate runs only when the gift holds no business assets.
      if (BOR(BorData::OndernemingsvermogenInSchenking) == 0) {
        // overig is the part of OverigeDelen not covered by its listed subparts. For example,
        // 10000 less periodic 3000 and movable 2000 gives 5000. Zero or negative skips its row.
        const int64_t overig =
            N(Bedragen::OverigeDelen) -
            (int64_t{N(Bedragen::PeriodiekWaarde)} + N(Bedragen::SchenkingOpPapier) +
             N(Bedragen::KwijtscheldingSchuld) + N(Bedragen::Vruchtgebruik1) + N(Bedragen::RoerendeZaak));
        const struct {
          const char* label;
          int64_t bedrag;
        } delenLijst[] = {
            {"Verwachte VA bij schenking geld van", N(Bedragen::Geld)},
            {"Verwachte VA bij schenking onroerende zaken", VGW(Groepen::Onroerend)},
            {"Verwachte VA bij schenking effecten twv", N(Bedragen::EffectenEnAandelen)},
            {"Verwachte VA bij schenking kwijtschelding schuld twv", N(Bedragen::KwijtscheldingSchuld)},
            {"Verwachte VA bij schenking op papier van", N(Bedragen::SchenkingOpPapier)},
            {"Verwachte VA bij schenking periodieke uitkeringen twv", N(Bedragen::PeriodiekWaarde)},
            {"Verwachte VA bij schenking vruchtgebruik twv", N(Bedragen::Vruchtgebruik1)},
            {"Verwachte VA bij schenking roerende zaak twv", N(Bedragen::RoerendeZaak)},
            {"Verwachte VA bij schenking van andere zaken twv", overig},
            {"Verwachte VA bij schenking APV twv", VGW(Groepen::Apv)},
        };
        // Rows with no positive amount are skipped. Each remaining component is taxed on its own
        // amount less the full exemption, which matches the printed notice.
        int64_t som = 0;
        for (const auto& d : delenLijst) {
          if (d.bedrag <= 0) continue;
          TTariefDetails details;
          // The tariff takes a 32-bit amount: a larger one is refused as the
          // computation refuses it.
          const int32_t grondslag = bedrag::Naar32(std::max<int64_t>(0, d.bedrag - vrijstelling));
          // The estimate goes into the computation's work cell, where the last one stays.
          werk.AangifteBedragen.Bedrag(Bedragen::AfdrukKladblok) = BerekenTarief(werk.Berekening.Parameters, groep, grondslag, toeslag, details);
          // The estimate is read back through N because werk and aangifte are the same return.
          som += N(Bedragen::AfdrukKladblok);
          taak.PrintKleineWitregel();
          taak.PrintTweeBedragen(d.label, KM, d.bedrag, N(Bedragen::AfdrukKladblok));
        }
        taak.PrintPlusStreep(K);
        taak.PrintTweeBedragen("Som VAs bij schenking van ", KM, N(Bedragen::WaardeSchenking), som);
        taak.PrintKleineWitregel();
        // What the final assessments must add is the settled tax minus the sum of the estimates. N
        // returns int and som is 64-bit, so the subtraction is done in 64 bits.
        BedragRegel("Bij de DA's zal bij elkaar moeten worden bijbetaald", N(Bedragen::NaVerrekening) - som, K);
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

  // Prints the shares-case derivation of the objective enterprise. Only the value excluding
  // investment capital is computed here. The final figure comes from objectief as stored, not from
  // adding the printed lines.
  void AandelenBlok(const std::string& w, int64_t totaal, int objectief, int toerekening) {
    GearceerdeRegel(w + "waarde gehele onderneming (incl. beleg.verm.)", totaal, K);
    GearceerdeRegel("Beleggingsvermogen van gehele onderneming", BOR(BorData::Beleggingsvermogen), K);
    taak.PrintMinStreep(K);
    GearceerdeRegel(w + "waarde gehele onderneming (excl. beleggingsvermogen)", totaal - BOR(BorData::Beleggingsvermogen), K);
    GearceerdeRegel("Toerekening 5% beleggingsvermogen aan objectieve onderneming", toerekening, K);
    GearceerdeRegel("Liquidatiewaarde TBS-pand(en)", BOR(BorData::TbsWaarde), K);
    taak.PrintPlusStreep(K);
    GearceerdeRegel(w + "waarde gehele objectieve onderneming", objectief, K);
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  // The income-tax enterprise version of the block. It has no 5% allocation line, and its first
  // two lines stand in the middle column.
  void IbBlok(const std::string& w, int64_t totaal, int objectief) {
    GearceerdeRegel(w + "w. gehele onderneming (met beleg.verm)", totaal, KM);
    GearceerdeRegel("Beleggingsvermogen", BOR(BorData::Beleggingsvermogen), KM);
    taak.PrintMinStreep(KM);
    GearceerdeRegel(w + "waarde gehele onderneming (excl. beleg.verm)", totaal - BOR(BorData::Beleggingsvermogen), K);
    GearceerdeRegel("Totale liquidatiewaarde buitenvennootschappelijk onr. zaken", BOR(BorData::TbsWaarde), K);
    taak.PrintPlusStreep(K);
    GearceerdeRegel(w + "waarde van de gehele objectieve onderneming", objectief, K);
    taak.PrintWitregel();
    taak.LeegBuffer();
  }

  // The calculation aids start on a fresh page.
  void PrintRekenhulpen() {
    taak.LeegBufferEnPagina();
    // Answer "j" for AanmerkelijkBelang selects aids A and B for shares. Otherwise aid C is
    // printed, and D only when a liquidation value exists.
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
    // The liquidation line is printed only when positive. The difference below is taken from
    // VrijstellingLiquidatie as stored.
    if (BOR(BorData::Liquidatiewaarde) > 0)
      GearceerdeRegel("Liquidatiewaarde gehele obj. onderneming", BOR(BorData::Liquidatiewaarde), KM);
    GearceerdeRegel("Goingconcernwaarde gehele obj. onderneming", BOR(BorData::GoingConcernWaarde), KM);
    taak.PrintMinStreep(KM);
    GearceerdeRegel("Verschil (niet onder 0) 100% voorw. vrij", BOR(BorData::VrijstellingLiquidatie), K);
    GearceerdeRegel("Goingconcernwaarde voor 100% voorw. vrij", BOR(BorData::VrijstellingTotDrempel), K);
    // The part above the threshold is worked out only when the threshold value stays below the
    // going-concern value. The remainder is clamped at zero, and the factor is printed as fixed
    // text.
    if (BOR(BorData::VrijstellingTotDrempel) < BOR(BorData::GoingConcernWaarde)) {
      GearceerdeRegel("Goingconcernwaarde gehele obj. onderneming", BOR(BorData::GoingConcernWaarde), KM);
      GearceerdeRegel("Goingconcernwaarde 100% voorw. vrij", BOR(BorData::VrijstellingTotDrempel), KM);
      taak.PrintMinStreep(KM);
      GearceerdeRegel("Restant goingconcernwaarde",
        std::max<int64_t>(0, int64_t{BOR(BorData::GoingConcernWaarde)} - BOR(BorData::VrijstellingTotDrempel)), KM);
      taak.PrintLabelVeld("Factor van 83%", "0,83", KM);
      taak.PrintMaalStreep(KM);
      GearceerdeRegel("Restant goingconcernwaarde voor 83% voorw. vrij", BOR(BorData::VrijstellingBovenDrempel), K);
    }
    taak.PrintPlusStreep(K);
    GearceerdeRegel("Voorwaardelijke vrijstelling gehele objectieve onderneming", BOR(BorData::VrijstellingGeheel), K);
    taak.PrintWitregel();
    taak.LeegBuffer();

    Hulp("F",
         "Waarde voorwaardelijke vrijstelling BOR overgedragen deel "
         "objectieve onderneming");
    GearceerdeRegel("Waarde overgedragen deel objectieve onderneming", BOR(BorData::WaardeOvergedragenDeel), KM);
    GearceerdeRegel("Waarde gehele objectieve onderneming", BOR(BorData::WaardeOnderneming), KM);
    taak.PrintRekenStreep(KM, '/');
    // The fraction text is built from DeelTeller and DeelNoemer and printed shaded.
    taak.PrintLabelVeld("Breuk overgedragen deel",
                        GearceerdTekst(BreukTekst(BOR(BorData::DeelTeller), BOR(BorData::DeelNoemer))), K);
    GearceerdeRegel("Voorwaardelijke vrijstelling gehele objectieve onderneming", BOR(BorData::VrijstellingGeheel), K);
    taak.PrintMaalStreep(K);
    GearceerdeRegel("Voorwaardelijke vrijstelling overgedragen deel", BOR(BorData::VoorwaardelijkeVrijstelling), K);
    // A flagged line shows the exemption capped at the gift of the objective enterprise whenever
    // the cap changed it.
    if (BOR(BorData::VoorwaardelijkeVrijstelling) != BOR(BorData::VrijstellingBOR)) {
      taak.PrintWitregel();
      BedragRegel("! !  Gemaximeerd op hoogte schenking objectieve onderneming", BOR(BorData::VrijstellingBOR), K);
    }
    taak.LeegBuffer();

    Hulp("G", "Evenredig deel latentie overgedragen deel onderneming");
    GearceerdeRegel("IB latentie overgedragen deel", BOR(BorData::LatentieVerkregenDeel), KM);
    // The proportional derivation of the latency is shown only when there is a latency. Its result
    // line is printed in any case.
    if (BOR(BorData::LatentieVerkregenDeel) != 0) {
      GearceerdeRegel("Waarde overgedragen deel onderneming", BOR(BorData::WaardeVerkregenDeel), K);
      GearceerdeRegel("Af: Tegenprestatie of koopsom", BOR(BorData::KoopsomVerkregenDeel), K);
      GearceerdeRegel("Af: Voorwaardelijke vrijstelling BOR op onderneming", WERK(BorWerk::VrijstellingDeel), K);
      taak.PrintRekenStreep(K, ' ');
      GearceerdeRegel("Belaste waarde overgedragen deel objectieve onderneming", WERK(BorWerk::BelastDeel), K);
      taak.PrintWitregel();
      taak.PrintLabelTekst("Ratio belaste waarde / waarde overgedragen ondern. ",
                           BreukTekst(WERK(BorWerk::BelastDeel), BOR(BorData::WaardeVerkregenDeel)), KM + 5);
      GearceerdeRegel("IB latentie overgedragen deel", BOR(BorData::LatentieVerkregenDeel), K);
      taak.PrintMaalStreep(K);
    }
    GearceerdeRegel("Evenredig deel IB latentie overgedragen deel", WERK(BorWerk::LatenteBelastingschuld), K);
    taak.LeegBuffer();
  }

  // Sections are written in this fixed order, with the aids placed before the notes and the
  // provisional-assessment estimate.
  void Genereer() {
    Aanhef();
    Waarde();
    // The exemption explanation is shown when any of these amounts indicates an exemption.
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

// Writes the calculation into the given print job as it stands, without setting a print mode or
// page headings.
void GenereerBerekening(TAangifte& aangifte, TAfdrukTaak& taak, bool metAids) {
  TBerekeningAfdruk onderdeel(aangifte, taak);
  onderdeel.MetRekenhulpen = metAids;
  onderdeel.Genereer();
}

// Sets print mode 'e' and page headings, then lets DrukAf run Genereer as its callback.
void DrukBerekening(TAangifte& aangifte, TAfdrukTaak& taak, bool metAids) {
  TBerekeningAfdruk onderdeel(aangifte, taak);
  onderdeel.MetRekenhulpen = metAids;
  onderdeel.ZetAfdrukModus('e');
  onderdeel.ZetPaginaKoppen();
  taak.DrukAf([&] { onderdeel.Genereer(); });
}

}  // namespace vyn
