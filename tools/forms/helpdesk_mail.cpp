// The e-mail to the support desk with the facts a support engineer asks
// first, and the recent entries of the error log.
#include "tools/forms/helpdesk_mail.h"


#include <algorithm>
#include <cerrno>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/core/errors.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/forms/main_form.h"
#include "tools/forms/small_windows.h"
#include "tools/settings/error_report.h"
#include "tools/settings/log_file.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/settings/system_info.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// A URL-encoded CR LF, which ends each line of the mail body in the mailto text.
constexpr const char* kRegelEinde = "%0D%0A";
// The cap on the whole mail request. A longer text is cut back at a line end.
constexpr std::size_t kMaxMailLengte = 2000;

bool BestaatBestand(const std::string& naam) {
  // An empty name is refused without touching the file system.
  return !naam.empty() && platform::IsGewoonBestand(platform::SysteemPad(naam));
}

// The lines of a text file; a final line break ends the last line.
std::vector<std::string> Regels(const std::string& inhoud) {
  std::vector<std::string> regels;
  std::size_t begin = 0;
  // "a\r\nb\n" gives ["a","b"], and "a\n\nb" gives ["a","","b"]. Empty content gives no lines.
  while (begin < inhoud.size()) {
    std::size_t eind = inhoud.find('\n', begin);
    if (eind == std::string::npos) eind = inhoud.size();
    std::string regel = inhoud.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    regels.push_back(std::move(regel));
    begin = eind + 1;
  }
  return regels;
}

}  // namespace

// Walks the log from its end and gathers lines into blocks separated by blank or space-only lines.
// Each block is appended in its own order followed by one empty line, so the newest block comes
// first. For example, ["A1","A2","","B1"] gives ["B1","","A1","A2",""]. Runs of blank lines add
// nothing.
void FoutmeldingBlokken(const std::vector<std::string>& log, std::vector<std::string>& regels) {
  std::vector<std::string> blok;
  const auto voegToe = [&] {
    if (blok.empty()) return;
    regels.insert(regels.end(), blok.rbegin(), blok.rend());
    regels.emplace_back();
    blok.clear();
  };
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    if (Trim(*it).empty()) voegToe();
    else blok.push_back(*it);
  }
  voegToe();
}

std::string HelpdeskMailTekst(const std::string& adres, const std::string& onderwerp,
                              const std::vector<std::string>& regels) {
  // The address and subject go in as given; only the body lines are URL-encoded.
  std::string tekst = "Mailto: " + adres + "?Subject=" + onderwerp + "&Body=";
  for (int i = 0; i < 4; ++i) tekst += kRegelEinde;
  for (const std::string& regel : regels) tekst += UrlCodeer(regel) + kRegelEinde;
  if (tekst.size() > kMaxMailLengte) {
    // rfind finds the last line end starting at or before position 2000, and resize cuts just
    // before it, dropping that line end itself. With no line end found, the text is cut hard at
    // 2000 characters.
    const std::size_t p = tekst.rfind(kRegelEinde, kMaxMailLengte);
    tekst.resize(p == std::string::npos ? kMaxMailLengte : p);
  }
  return tekst;
}

// Works out which of the body lines the possibly cut mail text still carries, by counting the line
// ends after "&Body=".
std::vector<std::string> HelpdeskMailRegels(const std::string& tekst, const std::vector<std::string>& regels) {
  const std::size_t body = tekst.find("&Body=");
  std::size_t einden = 0;
  if (body != std::string::npos)
    for (std::size_t p = tekst.find(kRegelEinde, body); p != std::string::npos; p = tekst.find(kRegelEinde, p + 1))
      ++einden;
  // Four line ends open the body; each line after them ends in one, but for
  // the last line of a text cut before its line end.
  std::size_t heel = einden > 4 ? einden - 4 : 0;
  if (einden >= 4 && !tekst.ends_with(kRegelEinde)) ++heel;
  heel = std::min(regels.size(), heel);
  return {regels.begin(), regels.begin() + static_cast<std::ptrdiff_t>(heel)};
}

std::string HelpdeskMailAdres(const std::string& tekst) {
  // The opener takes only a well-formed address: the scheme without a blank
  // and no bare blanks in the subject.
  std::string adres = tekst;
  // "Mailto: " is 8 characters, and it is rewritten to "mailto:".
  if (adres.rfind("Mailto: ", 0) == 0) adres = "mailto:" + adres.substr(8);
  const std::size_t body = adres.find("&Body=");
  std::string kop = adres.substr(0, body);
  std::string uit;
  // Only the blanks before "&Body=" become %20, because the body lines are URL-encoded already.
  for (char c : kop) uit += c == ' ' ? std::string("%20") : std::string(1, c);
  if (body != std::string::npos) uit += adres.substr(body);
  return uit;
}

void TVynHoofdForm::VoegFoutmeldingenToe(std::vector<std::string>& regels) {
  const std::string naam = HaalLogBestandsNaam();
  if (!BestaatBestand(naam)) return;
  std::string inhoud;
  // The log is read with a limit of 64 MiB (64 << 20). A read failure throws with the system's
  // error text.
  if (int fout = platform::LeesGewoonBestand(platform::SysteemPad(naam), std::size_t{64} << 20, inhoud))
    throw EVynFouten("Fout bij lezen " + naam + ": " + platform::SysteemFoutTekst(fout));
  // The heading is added only when the log file exists.
  regels.push_back("FOUTMELDINGEN");
  FoutmeldingBlokken(Regels(inhoud), regels);
}

void TVynHoofdForm::ToonFoutmeldingen() {
  try {
    std::vector<std::string> regels;
    VoegFoutmeldingenToe(regels);
    ToonResultaten(dynamic_cast<QWidget*>(this), regels, GeefBestandsnaam(HaalLogBestandsNaam()), "", "");
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout in ToonFoutmeldingen:\r\n") + e.what());
  }
}

bool TVynHoofdForm::MailHelpDesk(const std::vector<std::string>* extraRegels) {
  try {
    TKorvalisINI& ini = *Inibestand();
    const std::string versie = ini.pc_Versienummer;
    // The version check runs only when an RSS reader is present. Answering No ends without a mail.
    if (RSSLezer && !RSSLezer->IsNieuwsteVersie(versie)) {
      const std::string vraag = "Uw huidige versie (" + versie + ") is NIET de nieuwste versie." + "\r\n" +
                                "Mogelijk is uw probleem met de nieuwste versie verholpen." + "\r\n" +
                                "Download en installeer daarom eerst de nieuwste versie !" + "\r\n" + "\r\n" +
                                "Wilt u nu toch een e-mail aan onze Service Desk sturen?";
      if (ToonMeldingMetTitel(vraag, TMsgDlgType::mtConfirmation, mbYesNo, "Helpdesk e-mailen", mbNo) != mrYes)
        return false;
    }

    std::vector<std::string> regels;
    regels.push_back(std::string(43, '='));
    regels.push_back(
        "Om onze technische support desk zo goed mogelijk van dienst te kunnen zijn, verzoeken wij u onderstaande "
        "informatie mee te sturen:");
    regels.push_back("Applicatie: " + ini.LangeTitel + " versie " + versie);
    regels.push_back("Windows versie: " + WindowsVersieTekst());
    regels.push_back("Programma_naam: " + ProgrammaPad());
    regels.push_back("Lokale instellingen: " + HaalLokaleIniNaam());
    if (NetwerkIni()) regels.push_back("Netwerkinstellingen: " + NetwerkIni()->FileName());
    if (!HuidigeMap.empty()) regels.push_back("Opslaggebied: " + HuidigeMap);
    VoegZendaalRegelsToe(regels);
    // MagHelpdeskMailen sees the lines built so far and can stop the mail.
    if (!MagHelpdeskMailen(regels)) return false;
    if (extraRegels) {
      regels.emplace_back();
      regels.insert(regels.end(), extraRegels->begin(), extraRegels->end());
    }
    // A log read error throws here and is reported by the catch below.
    VoegFoutmeldingenToe(regels);

    const std::string onderwerp = Toepassing + " " + versie;
    const std::string tekst = HelpdeskMailTekst(HelpdeskEmailAdres, onderwerp, regels);
    // Without a mail program on this desktop: the address to write to instead,
    // and what the mail would have carried, selectable, to paste into any mail.
    std::string melding = AdresNietGeopendTekst(std::string("mailto:") + HelpdeskEmailAdres) + "\r\n\r\n" +
                          "Onderwerp: " + onderwerp + "\r\n";
    for (const std::string& regel : HelpdeskMailRegels(tekst, regels)) melding += "\r\n" + regel;
    // The desktop's opener may start and still find no mail program: the
    // mail is handed over only when it ends well.
    const int fout = OpenMetStandaardProgrammaEx(HelpdeskMailAdres(tekst), TOpenModus::AlleenWebAdres,
                                                 [melding](bool genomen) {
                                                   if (!genomen) ToonMelding(melding, TMsgDlgType::mtInformation, mbOK);
                                                 });
    // ENOEXEC means there is no opener, so the fallback text is shown at once and false is
    // returned. Any other error throws.
    if (fout == ENOEXEC) {
      ToonMelding(melding, TMsgDlgType::mtInformation, mbOK);
      return false;
    }
    if (fout) throw EVynFouten("Het e-mailprogramma kan niet worden gestart (" + platform::SysteemFoutTekst(fout) + ")");
    // True means only that the request was handed over; the callback may still report that nothing
    // took it.
    return true;
  } catch (const std::exception& e) {
    // A message box shows line breaks, not the mail request's escapes.
    ToonFout(std::string("Fout in MailHelpDesk: \r\n") + e.what(), 0);
    return false;
  }
}

void TVynHoofdForm::VoegZendaalRegelsToe(std::vector<std::string>& regels) {
  try {
    std::string programmaMap;
    LeesMapInstelling("Zoru", "Zoru_DIR_PROG", programmaMap, "");
    if (IsGeldigOpslaggebied(programmaMap, false)) {
      const std::string map = MaakMapPad(programmaMap);
      const std::string iniNaam = map + "Zendaal.INI";
      // Each missing piece adds a line that says what is missing, instead of ending the lookup.
      if (BestaatBestand(iniNaam)) {
        TIniFile zendaalIni(iniNaam);
        const std::string modus = zendaalIni.ReadString("Zendaal", "ZendaalMode", "");
        // When the key is missing, the version defaults to "0.0" before it is normalised.
        const std::string versie = NormaliseerVersie(zendaalIni.ReadString("Zendaal", "Versie", "0.0"));
        if (!modus.empty()) {
          const std::string programma = map + "Zendaal" + modus;
          if (BestaatBestand(programma))
            regels.push_back("Zendaal " + modus + " (" + versie + "): " + programma);
          else
            regels.push_back("Zendaal " + modus + " (" + versie + ") - programmabestand niet gevonden");
        } else {
          regels.push_back("Zendaal (" + versie + ") - Zendaalmodus niet in Zendaal.INI");
        }
      } else {
        regels.push_back("Zendaal.INI niet gevonden in " + map);
      }
    }
    std::string dataMap;
    LeesMapInstelling("Zoru", "Zoru_DIR", dataMap, "");
    if (IsGeldigOpslaggebied(dataMap, false)) regels.push_back("Opslaggebied gegevens Zendaal: " + dataMap);
  } catch (const std::exception& e) {
    // A failure becomes a line in the mail rather than stopping the mail.
    regels.push_back(std::string("Fout bij ophalen gegevens Zendaal: ") + e.what());
  }
}

}  // namespace vyn
