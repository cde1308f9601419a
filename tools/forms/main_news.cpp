// The main form's side of the product news: the requests, the result the
// reader hands back on the GUI thread, and the news timer that shows it.
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {

// rfind with position 0 can match only at the start, so it is a prefix test. The cut lengths 9 and
// 16 are the two prefixes with their trailing blank, and a title with neither prefix comes back
// whole.
std::string TVynHoofdForm::ProductTekst(const std::string& titel) {
  if (titel.rfind("Korvalis ", 0) == 0) return titel.substr(9);
  if (titel.rfind("Brevito Desktop ", 0) == 0) return titel.substr(16);
  return titel;
}

// The long title with the listed parts removed, then the application name and two fixed entries,
// all joined by semicolons.
void TVynHoofdForm::GeefProductenlijst(std::string& lijst) {
  std::string titel = Inibestand()->LangeTitel;
  for (const char* deel : {"Korvalis", "Brevito desktop", "Classic", "Database"})
    titel = VerwijderDeeltekst(deel, titel);
  lijst = titel + ";" + Toepassing + ";" + "Zendaal" + ";" + "Zendaalmodule";
}

TRSSResultaatFunctie TVynHoofdForm::RSSResultaatFunctie() {
  return [this](const std::string& titel, int code) { RSSResultaat(titel, code); };
}

void TVynHoofdForm::ShowRSSProductService(int modus, bool bijOpstarten) {
  ShowRSSProductServicePlus(modus, bijOpstarten, "");
}

void TVynHoofdForm::ShowRSSProductServicePlus(int modus, bool bijOpstarten, const std::string& productTekst) {
  try {
    if (!RSSLezer) return;
    std::string laatsteTitel;
    // A request made after start-up fetches at once, whatever RSSMode is, with no stored title and
    // no filter.
    if (!bijOpstarten) {
      RSSLezer->HaalRSS(modus, false, laatsteTitel, "", productTekst);
      return;
    }
    // At start-up, RSSMode 0 turns the news off except for a request with modus 0; the product
    // list is the filter only when RSSMode is 2.
    if (modus != 0 && RSSMode == 0) return;
    laatsteTitel = Inibestand()->ReadString(Toepassing, "RSS Titel", "");
    std::string filter;
    if (RSSMode == 2) GeefProductenlijst(filter);
    RSSLezer->HaalRSS(modus, true, laatsteTitel, filter, productTekst);
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in ShowRSSProductService:\r\n") + e.what());
  }
}

void TVynHoofdForm::RSSResultaat(const std::string& titel, int code) {
  // Nothing is stored or shown once the form is going. The title is kept only for requested and
  // start-up results, and the timer shows the code later.
  if (RSSStop) return;
  if ((code == RSS_OP_VERZOEK || code == RSS_BIJ_OPSTARTEN) && !titel.empty())
    schrijfVeilig([&] { Inibestand()->WriteString(Toepassing, "RSS Titel", titel); });
  RSSTimerTag = code;
  ZetRSSTimer(true);
}

void TVynHoofdForm::OnRSSTimer() {
  try {
    // While the form is closing, a modal window is open or the reader is busy, the timer keeps
    // running, so the same check comes again at its next tick.
    if (Afsluiten || ModaalVensterOpen() || (RSSLezer && RSSLezer->Bezig())) return;
    // The timer stops before showing, so each result is shown once; codes outside the news range
    // and the no-connection code show nothing.
    ZetRSSTimer(false);
    if (RSSStop || RSSTimerTag == RSS_NIETS || !RSSLezer) return;
    if (RSSTimerTag >= RSS_NIEUWS && RSSTimerTag <= RSS_BIJ_OPSTARTEN) {
      RSSLezer->ToonBerichten(RSSTimerTag);
    } else if (RSSTimerTag == RSS_GEEN_VERBINDING) {
      const std::string adres = RSSLezer->FeedAdres();
      ToonMelding("Kan geen verbinding leggen met " + adres + " tbv de RSS-berichten.", TMsgDlgType::mtInformation,
                  mbOK);
      OpenAdresOfMeld(adres, TOpenModus::AlleenWebAdres);
    }
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in OnRSSTimer:\r\n") + e.what());
  }
}

}  // namespace vyn
