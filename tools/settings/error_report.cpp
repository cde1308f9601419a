#include "tools/settings/error_report.h"

#include <exception>
#include <memory>

#include "platform/file_basics.h"
#include "tools/core/report_slot.h"
#include "tools/settings/log_file.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

// The log name last found to be a pipe or device: it stays one, so the user
// is told once instead of at every report.
std::string& GemeldeGeenLog() {
  static std::string naam;
  return naam;
}

// Appends the entry; the reason the log could not be written, or empty.
std::string schrijfLogRegel(const std::string& tekst) {
  // A first run has no "Instellingen" folder yet. A settings folder that is
  // not used gets no log: the user was told so once, at the start.
  if (ZorgVoorInstellingenMap() != 0 && InstellingenMapGeweigerd()) return {};  // else it shows when the log is opened
  const std::string naam = HaalLogBestandsNaam();
  TLogFile log(naam);
  if (!log.GeenGewoonBestand()) {
    GemeldeGeenLog().clear();
  } else {
    if (GemeldeGeenLog() == naam) return {};
    GemeldeGeenLog() = naam;
  }
  log.Write(MaakLogKopregel());
  log.Write(tekst);
  log.Write("");
  try {
    log.Sluit();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

class TFoutRapportOntvanger : public IRapportOntvanger {
 public:
  int Ontvang(const TRapport& r) override {
    return r.Loggen ? ErrorMessage(r.Tekst, r.Soort, r.Knoppen, r.Modus, r.HelpContext)
                    : ToonMelding(r.Tekst, r.Soort, r.Knoppen, r.HelpContext);
  }
};

}  // namespace

int ErrorMessage(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, std::uint8_t modus, int helpContext) {
  const std::string kop = "roDov32 - ErrorMessage()\r\n" + tekst + "\r\nFout bij schrijven Logbestand\r\n";
  auto toonFalen = [&](const std::string& fout) {
    try {
      ToonMelding(kop + fout, TMsgDlgType::mtError, mbOK, helpContext);
    } catch (const std::exception&) {
    }
    return 1;
  };
  std::string logFout;
  try {
    logFout = schrijfLogRegel(tekst);
  } catch (const std::exception& e) {
    logFout = e.what();
  }
  if (modus == 1) return logFout.empty() ? 1 : toonFalen(logFout);
  // When the log failed the caller still gets the question it asked, with
  // the log error added.
  const std::string getoond =
      logFout.empty() ? tekst : tekst + "\r\n\r\nFout bij schrijven Logbestand\r\n" + logFout;
  try {
    return ToonMelding(getoond, soort, knoppen, helpContext);
  } catch (const std::exception& e) {
    return toonFalen(e.what());
  }
}

int ToonFout(const std::string& tekst, std::uint8_t modus) {
  return ErrorMessage(tekst, TMsgDlgType::mtError, mbOK, modus, 0);
}

void MeldInstellingenBestand(const TIniMelding& m) {
  switch (m.soort) {
    case TIniMelding::ESoort::Onleesbaar:
      RapporteerFout("Kan instellingenbestand " + m.bestand + " niet lezen: " + platform::SysteemFoutTekst(m.fout) +
                     "\r\nHet programma werkt verder met de instellingen zoals het ze eerder uit dit bestand las, of "
                     "met de standaardinstellingen.");
      return;
    case TIniMelding::ESoort::NietBewaard:
      RapporteerMelding("Gewijzigde instellingen worden niet bewaard in\r\n" + m.bestand +
                            ":\r\nde map met persoonlijke instellingen wordt niet gebruikt (zie de melding bij het "
                            "starten).\r\nWat u wijzigt, geldt tot het programma stopt.",
                        TMsgDlgType::mtWarning, mbOK);
      return;
    case TIniMelding::ESoort::ZonderSlot:
      RapporteerFout("Het bestandssysteem van " + m.bestand +
                         " kent geen vergrendelingen: het bestand wordt zonder vergrendeling gelezen en gewijzigd. "
                         "Wijzigingen vanaf twee computers tegelijk kunnen elkaar ongedaan maken.",
                     1);
      return;
  }
}

void KoppelFoutRapport() {
  ZetRapportOntvanger(std::make_shared<TFoutRapportOntvanger>());
  ZetIniMeldingOntvanger(MeldInstellingenBestand);
}

}  // namespace vyn
