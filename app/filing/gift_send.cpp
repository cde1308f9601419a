#include "app/filing/gift_send.h"

#include <cstdint>

#include "app/filing/gift_writer.h"
#include "app/return/aangifte.h"
#include "tools/core/clock.h"
#include "tools/sending/send_file.h"
#include "tools/sending/status_record.h"
#include "tools/text/names.h"
#include "tools/text/strings.h"

namespace vyn::filing {

namespace {

std::string MaakBerichtID(const std::string& bsn, int32_t n) {
  return ("SchBel2021_" + bsn).substr(0, 26) + VulLinks(std::to_string(n), '0', 2);
}

// One office files a return per donor: a recipient can have several returns,
// each counting its own messages. A new message takes the first counter after
// teller whose id no message of any of them holds. An id too long for the
// record is given as it is: the hand-over says why it cannot go.
TUitkomst KiesKenmerk(const std::string& bsn, int32_t teller, int32_t& n, std::string& id) {
  // Looked up in the areas as they are now.
  if (const TUitkomstMet<std::string> gebieden = CheckZendaal(); !gebieden) return gebieden.Uitkomst();
  for (n = teller; n < INT32_MAX;) {
    id = MaakBerichtID(bsn, ++n);
    if (id.size() > MaxBerichtIDLengte) return {};
    const TUitkomstMet<bool> vrij = IsBerichtIDVrij(id);
    if (!vrij) return vrij.Uitkomst();
    if (vrij.Waarde()) return {};
  }
  return TUitkomst::Fout("Er is geen vrij kenmerk meer voor het verzendbestand.");
}

}  // namespace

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
  const TAangifteTeksten& teksten = aangifte.AangifteTeksten;
  const std::string bsn = FiNummerNormaal(teksten.Tekst(Teksten::SofiOntvanger));
  const int32_t teller = aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset);
  int32_t n = 0;
  std::string id;
  if (ok) {
    if (const TUitkomst gekozen = KiesKenmerk(bsn, teller, n, id); !gekozen) {
      Melding = MeldZetInZendaal(gekozen.Reden(), false);
      ok = false;
    }
  }
  if (ok) {
    TVerzendRecord rec;
    rec.BerichtID = id;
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
    // Its own earlier message, unless it is a copy whose last message is the first return's.
    if (teller > 0 && aangifte.AangifteBedragen.Bedrag(BerichtVanOrigineelOffset) == 0)
      rec.VervangtBerichtID = MaakBerichtID(bsn, teller);
    // Findings on a message that goes out reach the user with the success report.
    ok = ZetInZendaalMetMelding(rec, {Instantie}, {}, bouwMeldingen, Melding, Vragen);
    if (ok) {
      aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = n;
      aangifte.AangifteBedragen.Bedrag(BerichtVanOrigineelOffset) = 0;
    }
  }
  if (meldingen) meldingen->insert(meldingen->end(), bouwMeldingen.begin(), bouwMeldingen.end());
  return ok;
}

}  // namespace vyn::filing
