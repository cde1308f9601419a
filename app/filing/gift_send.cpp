#include "app/filing/gift_send.h"

#include "app/filing/gift_writer.h"
#include "app/return/aangifte.h"
#include "tools/core/clock.h"
#include "tools/sending/send_file.h"
#include "tools/text/names.h"
#include "tools/text/strings.h"

namespace vyn::filing {

bool TXbrl_Schenking::MaakVerzendbestand(TAangifte& aangifte, std::vector<std::string>* meldingen) {
  std::vector<std::string> bouwMeldingen;
  Melding.clear();
  bool ok = false;
  try {
    ok = BouwSchenkenBericht(aangifte, Instantie, bouwMeldingen);
  } catch (const std::exception& e) {
    bouwMeldingen.push_back(e.what());
    ok = false;
  }
  if (ok) {
    const TAangifteTeksten& teksten = aangifte.AangifteTeksten;
    const std::string bsn = FiNummerNormaal(teksten.Tekst(Teksten::SofiOntvanger));
    const int32_t n = aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) + 1;
    TVerzendRecord rec;
    rec.BerichtID = ("SchBel2021_" + bsn).substr(0, 26) + VulLinks(std::to_string(n), '0', 2);
    rec.FiNummer = bsn;
    rec.Jaar = 2021;
    rec.Soort = 10;
    rec.Periode = 40;
    rec.SubPeriode = 0;
    rec.Runnummer = n;
    rec.VerzendMedium = "d";
    rec.KlantAkkoordVia = 0;
    rec.Achternaam = teksten.Tekst(Teksten::OntvAchternaam);
    rec.Naam = VoegNaamSamen(teksten.Tekst(Teksten::OntvVoorletters), teksten.Tekst(Teksten::OntvVoorvoegsel),
                             teksten.Tekst(Teksten::OntvAchternaam));
    rec.Bestandsnaam = Bestandsnaam;
    rec.ProgramID = 203;
    rec.AanmaakMoment = Nu();
    rec.verzendStatus = 100;
    // Findings on a message that goes out reach the user with the success report.
    ok = ZetInZendaalMetMelding(rec, {Instantie}, {}, bouwMeldingen, Melding, Vragen);
    if (ok) aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = n;
  }
  if (meldingen) meldingen->insert(meldingen->end(), bouwMeldingen.begin(), bouwMeldingen.end());
  return ok;
}

}  // namespace vyn::filing
