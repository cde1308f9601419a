/*
 * Finds the almanac link files in the program folder, reads each into a TVKLInfo, and opens a
 * chosen topic in a viewer. TVynAlmanak::Vernieuw runs three passes in a fixed order:
 * ZoekLinkbestanden builds Almanakken, NieuwereKopieen swaps in newer registered copies, and
 * BepaalViewers sets each almanac's viewer flags and paths. The user and machine key stores are
 * read through GeregistreerdeMap, ZoekVzq and FolioProgramma. TVKLInfo::ToonOnderwerp hands a
 * topic to the almanac's loaded library when it has one. Otherwise it calls one of the viewer
 * routes, which start programs through TVynAlmanak::Start.
 */
#include "tools/services/almanac.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>
#include <sys/stat.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/program_file.h"
#include "tools/controls/base_form.h"
#include "tools/core/errors.h"
#include "tools/files/files.h"
#include "tools/forms/dialog_form.h"
#include "tools/services/pdf_reader.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

constexpr const char* QrdSleutel = "\\Software\\Korvalis\\QrdPath";
// The upper bound Lees passes for a link file: 16 << 20 = 16777216 bytes.
constexpr std::size_t MaxVklGrootte = std::size_t{16} << 20;

QString Q(const std::string& t) { return cp::naarQString(t); }

// An empty path is false without any look; otherwise the name goes to the platform layer as UTF-8.
bool BestaatBestand(const std::string& pad) { return !pad.empty() && platform::IsGewoonBestand(cp::naarUtf8(pad)); }
bool BestaatMap(const std::string& pad) { return !pad.empty() && platform::IsMap(cp::naarUtf8(pad)); }

// The time the file was last changed, to the millisecond; nothing when it
// cannot be reached.
std::optional<long long> GewijzigdOp(const std::string& pad) {
  struct stat st {};
  if (pad.empty() || platform::Status(cp::naarUtf8(pad), st) != 0) return std::nullopt;
  // Seconds and nanoseconds folded into milliseconds: 1700 s and 250000000 ns give 1700250.
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

std::string InMap(const std::string& map, const std::string& naam) { return MaakMapPad(map) + naam; }

}  // namespace

// --- Free helpers ---

std::string ProgrammaSleutelVan(const std::string& programmaBestand) {
  // The dot cut comes before the digit cut, so "Tool7x.bin" gives "Tool7x", then "Tool", then
  // "tool".
  std::string naam = GeefBestandsnaam(programmaBestand);
  if (const std::size_t punt = naam.find('.'); punt != std::string::npos) naam.resize(punt);
  if (const std::size_t cijfer = naam.find_first_of("0123456789"); cijfer != std::string::npos) naam.resize(cijfer);
  return NaarKleineLetters(naam);
}

// Only the first run counts: "eba2019b07" gives "2019".
std::string EersteCijferreeks(const std::string& tekst) {
  const std::size_t b = tekst.find_first_of("0123456789");
  if (b == std::string::npos) return {};
  std::size_t e = b;
  while (e < tekst.size() && tekst[e] >= '0' && tekst[e] <= '9') ++e;
  return tekst.substr(b, e - b);
}

std::string OnlineAdres(const std::string& code, const std::string& titel, const std::string& linkSleutel) {
  // At least six characters, so the prefix left after dropping the last four has at least two:
  // "ese2021" gives "ese", which maps to "schenkenerven".
  if (code.size() < 6) throw EVynFouten("TVKLInfo.ExecuteVantoral(): Fout in almanak link 1");
  const std::string voorvoegsel = NaarKleineLetters(code.substr(0, code.size() - 4));
  std::string sectie = voorvoegsel;
  if (voorvoegsel == "eba") sectie = "belasting";
  else if (voorvoegsel == "eib") sectie = "ib";
  else if (voorvoegsel == "loon") sectie = "loonheffing";
  else if (voorvoegsel == "ers" || voorvoegsel == "ese") sectie = "schenkenerven";
  else if (voorvoegsel == "esv") sectie = "sv";
  else if (voorvoegsel == "epa") sectie = "pensioen";
  // Only a prefix made of blanks reaches this, since the cut always leaves two or more characters.
  if (Trim(sectie).empty()) throw EVynFouten("TVKLInfo.ExecuteVantoral(): Fout in almanak link 2");
  // Title and key are path segments of their own: percent-encoded, never a path of their own.
  QUrl adres(OnlineAlmanakAdres);
  const QString pad = "/content/almanakken/" + QUrl::toPercentEncoding(Q(sectie)) + "/" +
                      QUrl::toPercentEncoding(Q(titel)) + "/" + QUrl::toPercentEncoding(Q(linkSleutel) + ".aspx");
  // The segments are appended to whatever path the base address already has; FullyEncoded keeps
  // the percent escapes in the returned text.
  adres.setPath(adres.path() + pad, QUrl::TolerantMode);
  return adres.toString(QUrl::FullyEncoded).toStdString();
}

TAlmanakOmgeving TAlmanakOmgeving::Standaard() {
  TAlmanakOmgeving o;
  o.ProgrammaBestand = platform::ProgrammaBestand();
  // Without a known program file, the application's folder is used and made into a folder path.
  o.ProgrammaMap = o.ProgrammaBestand.empty() ? MaakMapPad(cp::vanQString(QCoreApplication::applicationDirPath()))
                                              : GeefMap(o.ProgrammaBestand);
  o.GebruikerRegister = HaalInstellingenMap() + RegisterBestandNaam;
  const std::string algemeen = HaalAlgemeneIniNaam();
  // The machine store sits beside the general settings file; with no such file it stays empty.
  o.MachineRegister = algemeen.empty() ? std::string() : GeefMap(algemeen) + "Register.ini";
  return o;
}

// --- TVKLInfo ---

TVKLInfo::TVKLInfo(TVynAlmanak& almanak) : almanak_(almanak) {}

TVKLInfo::~TVKLInfo() { WisLibrary(); }

void TVKLInfo::WisLibrary() {
  execute_ = nullptr;
  dll_.Sluit();
}

std::string TVKLInfo::Bestandsnaam() const {
  // Pad wins once set, as it is for every almanac ZoekLinkbestanden finds.
  return !Pad.empty() ? Pad : almanak_.Omgeving().ProgrammaMap + Code + ".vkl";
}

bool TVKLInfo::Lees() {
  // Topics are cleared first, so a failed read leaves none, while the title, code and other fields
  // keep their earlier values.
  Onderwerpen.clear();
  std::string bytes;
  TVklInhoud inhoud;
  // A file that cannot be read, is larger than MaxVklGrootte, or does not parse as Gelezen ends
  // the read before any field changes.
  if (platform::LeesGewoonBestand(platform::SysteemPad(Bestandsnaam()), MaxVklGrootte, bytes) != 0 ||
      LeesVkl(bytes, inhoud) != TVklUitslag::Gelezen)
    return false;
  Titel = inhoud.Titel;
  Code = inhoud.Code;
  Weergavenaam = inhoud.Weergavenaam;
  Tekst = inhoud.Tekst;
  GroepVoorvoegsel = inhoud.GroepVoorvoegsel;
  Kleur = inhoud.Kleur;
  ProgrammaSleutels = std::move(inhoud.ProgrammaSleutels);
  Onderwerpen = std::move(inhoud.Onderwerpen);
  // Runs after Code is set, since the library is looked up under the new code; its result does not
  // change what Lees returns.
  LaadAlmanakDll();
  return true;
}

void TVKLInfo::LeesBestand(const std::string& pad) {
  Pad = pad;
  Lees();
}

bool TVKLInfo::LaadAlmanakDll() {
  const std::string map = almanak_.GeregistreerdeMap(Code);
  const std::string bestand = map.empty() ? std::string() : InMap(map, Code + ".so");
  if (!BestaatBestand(bestand)) return false;
  // The old library is closed and execute_ cleared before loading, so a failed load leaves
  // ToonOnderwerp on its fallback routes.
  WisLibrary();
  std::string reden;
  if (dll_.Laad(cp::naarUtf8(bestand), reden) != 0) {
    // Only a library nobody else can change runs here; without it the topics open as they would without any.
    ToonFout(cp::vanUtf8(reden));
    return false;
  }
  // Only the last entry is used; the first two are looked up as the library expects.
  (void)dll_.Functie("AlmanakAvailable");
  (void)dll_.Functie("VzqAvailable");
  // Only this entry is stored; when the library lacks it, execute_ stays null and DllGeladen is
  // false.
  execute_ = reinterpret_cast<TExecuteAlmanak>(dll_.Functie("ExecuteAlmanak"));
  return true;
}

bool TVKLInfo::ToonOnderwerp(const TVklRecord& onderwerp, int modus) {
  // A loaded library gets every mode and its answer is returned. Without one, this always returns
  // true, whatever the viewer did.
  if (execute_) {
    const std::string sleutel = LinkSleutel(onderwerp);
    const std::string pad = Bestandsnaam();
    return execute_(modus, sleutel.c_str(), onderwerp.ViewerTekstA.c_str(), onderwerp.ViewerTekstB.c_str(),
                    pad.c_str(), onderwerp.Index);
  }
  if (modus == 2) {
    ToonInVzq(onderwerp);
  } else if (modus == 3) {
    ExecuteVantoral(onderwerp);
  } else if (!ToonInPdf(onderwerp)) {
    ToonInFolio(onderwerp);
  }
  return true;
}

void TVKLInfo::ToonInVzq(const TVklRecord& onderwerp) {
  if (!Vzq) return;
  const std::string programma = almanak_.VzqProgramma(Titel);
  if (programma.empty()) return;
  // Started detached: the text B value is wrapped in quotes inside one /CIM: argument.
  almanak_.Start(programma, {Q("/CIM:\"" + onderwerp.ViewerTekstB + "\"")}, {}, false);
}

void TVKLInfo::ExecuteVantoral(const TVklRecord& onderwerp) {
  OpenAdresOfMeld(OnlineAdres(Code, Titel, LinkSleutel(onderwerp)));
}

bool TVKLInfo::ToonInPdf(const TVklRecord& onderwerp) {
  if (!Pdf || !almanak_.PdfDialoog()) return false;
  return almanak_.PdfDialoog()->ToonOnderwerp(Code, LinkSleutel(onderwerp));
}

void TVKLInfo::ToonInFolio(const TVklRecord& onderwerp) {
  if (!Folio) return;
  const std::string programma = almanak_.FolioProgramma();
  if (programma.empty()) return;
  const std::string sleutel = LinkSleutel(onderwerp);
  // The arguments as the viewer's command line splits them.
  QStringList argumenten;
  // A key is passed as two arguments, "[groep" and the key with "]" appended; without a key,
  // viewer text A is fused onto -q.
  if (!Trim(sleutel).empty()) {
    argumenten << "-q" << "[groep" << Q(sleutel + "]");
  } else {
    argumenten << Q("-q" + onderwerp.ViewerTekstA);
  }
  argumenten << Q("-i" + SdwPad) << "-l1043" << "-cSoftware\\rurure";
  // Kept (houdVast), so a later Folio start ends this one, and it runs in the shared folder
  // FolioMap returns, which is empty when that folder is missing.
  almanak_.Start(programma, argumenten, almanak_.FolioMap(), true);
}

// --- TVynAlmanak ---

TVynAlmanak::TVynAlmanak(QWidget* eigenaar, TAlmanakOmgeving omgeving)
    : QObject(eigenaar),
      omgeving_(std::move(omgeving)),
      gebruiker_(omgeving_.GebruikerRegister),
      machine_(omgeving_.MachineRegister),
      eigenaar_(eigenaar) {
  // Set before Vernieuw, so that it is known during the first reading.
  programmaSleutel_ = ProgrammaSleutelVan(omgeving_.ProgrammaBestand);
  Vernieuw();
}

TVynAlmanak::~TVynAlmanak() {
  // The dialogs first: their rows point into the almanacs.
  delete dialoog_.data();
  delete pdf_.data();
  Almanakken.clear();
  if (folio_) {
    folio_->kill();
    // The kept viewer is ended and given up to two seconds to exit.
    folio_->waitForFinished(2000);
  }
}

// Made when first asked for: most sessions never show a reference almanac.
TPDFReaderDlg* TVynAlmanak::PdfDialoog() const {
  // QPointer nulls itself when the owner deletes the dialog; a new one is then made on the next
  // call.
  if (!pdf_) pdf_ = new TPDFReaderDlg(eigenaar_);
  return pdf_.data();
}

bool TVynAlmanak::Vernieuw() {
  ZoekLinkbestanden();
  NieuwereKopieen();
  return BepaalViewers();
}

void TVynAlmanak::ZoekLinkbestanden() {
  Almanakken.clear();
  // Compared by hand: a name filter compiles a pattern at every start, for
  // one fixed extension.
  const std::string map = cp::naarUtf8(omgeving_.ProgrammaMap);
  std::vector<platform::TMapItem> items;
  std::vector<std::string> namen;
  if (platform::LeesMap(map, items) == 0) {
    for (const platform::TMapItem& item : items) {
      const std::string& n = item.naam;
      // Names of four characters or fewer and dot-names are skipped; the extension is compared in
      // lower case, so ".VKL" counts.
      if (n.size() <= 4 || n.front() == '.' || NaarKleineLetters(std::string_view(n).substr(n.size() - 4)) != ".vkl")
        continue;
      // A link counts as the file it leads to, where the layer follows it.
      const bool bestand = item.soort == S_IFREG ||
                           ((item.soort == S_IFLNK || item.soort == 0) && platform::IsGewoonBestand(map + n));
      if (bestand) namen.push_back(cp::vanUtf8(n));
    }
  }
  for (const std::string& naam : namen) {
    auto info = std::make_unique<TVKLInfo>(*this);
    info->Pad = omgeving_.ProgrammaMap + naam;
    // A failed read still keeps the entry, without topics.
    info->Lees();
    // Viewer state from Lees or an earlier pass is reset; only BepaalViewers sets it again.
    info->Pdf = info->Folio = info->Vzq = false;
    info->SdwPad.clear();
    info->VzqPad.clear();
    // The key is the name without its extension, trimmed and lower-cased: "EBA2019.vkl" gives
    // "eba2019".
    Almanakken.emplace_back(NaarKleineLetters(Trim(ZonderExtensie(naam))), std::move(info));
  }
}

std::string TVynAlmanak::GeregistreerdeMap(const std::string& code) const {
  if (code.empty() || !gebruiker_.HeeftSubsleutels(QrdSleutel)) return {};
  // Tried in order: the NET_ key, the plain code, then for codes containing "eba" the bcd key with
  // the code's first digits. The first key that exists wins, even when its value is empty.
  std::vector<std::string> sleutels = {std::string(QrdSleutel) + "\\NET_" + code, std::string(QrdSleutel) + "\\" + code};
  if (code.find("eba") != std::string::npos)
    sleutels.push_back(std::string(QrdSleutel) + "\\bcd" + EersteCijferreeks(code));
  for (const std::string& s : sleutels)
    if (gebruiker_.SleutelBestaat(s)) return Trim(gebruiker_.LeesWaarde(s, "").value_or(""));
  return {};
}

void TVynAlmanak::NieuwereKopieen() {
  for (auto& [naam, info] : Almanakken) {
    const std::string map = GeregistreerdeMap(info->Code);
    if (map.empty()) continue;
    const std::string kopie = InMap(map, info->Code + ".vkl");
    if (!BestaatBestand(kopie)) continue;
    const std::optional<long long> huidig = GewijzigdOp(info->Bestandsnaam());
    // A copy is taken when the current file's time cannot be read, or when the copy is strictly
    // newer; a copy whose time cannot be read counts as 0 and never wins otherwise.
    if (!huidig || GewijzigdOp(kopie).value_or(0) > *huidig) info->LeesBestand(kopie);
  }
}

bool TVynAlmanak::PdfScan() {
  for (auto& [naam, info] : Almanakken) {
    if (TPDFReaderDlg::PdfBeschikbaar(info->Code)) {
      info->Pdf = true;
      // Stops at the first hit, so at most one almanac gets the PDF flag.
      return true;
    }
  }
  return false;
}

bool TVynAlmanak::BepaalViewers() {
  const bool pdf = PdfScan();
  for (auto& [naam, info] : Almanakken) {
    const std::string map = GeregistreerdeMap(info->Code);
    if (map.empty()) continue;
    std::string bestand = info->Code;
    // For these two codes the .sdw file is looked for under a different name than the code.
    if (bestand == "ers2005") bestand = "esr2005";
    if (bestand == "ers2008") bestand = "esr2008";
    const std::string sdw = InMap(map, bestand + ".sdw");
    if (BestaatBestand(sdw)) {
      info->SdwPad = sdw;
      // Folio is set only when an .sdw file is found, and then only to PdfScan's result.
      info->Folio = pdf;
    }
  }
  for (auto& [naam, info] : Almanakken) {
    std::string installMap, inhoudMap;
    // The reference viewer's key is the code's first run of digits; a code without digits gets no
    // .vzc path.
    const std::string vzc = ZoekVzq(EersteCijferreeks(info->Code), installMap, inhoudMap)
                                ? InMap(inhoudMap, info->Code + ".vzc")
                                : std::string();
    if (BestaatBestand(vzc)) {
      info->VzqPad = vzc;
      info->Vzq = true;
    } else {
      info->VzqPad.clear();
    }
  }
  return gebruiker_.HeeftSubsleutels(QrdSleutel);
}

bool TVynAlmanak::ZoekVzq(const std::string& sleutel, std::string& installMap, std::string& inhoudMap) const {
  const std::string pad = "SOFTWARE\\Korvalis\\Vzq\\" + sleutel;
  if (sleutel.empty() || !machine_.SleutelBestaat(pad)) return false;
  const auto install = machine_.LeesWaarde(pad, "InstallDir");
  const auto inhoud = machine_.LeesWaarde(pad, "ContentDir");
  // Both folders must be present and the install folder must hold the Vzq program; the output
  // strings change only on success.
  if (!install || !inhoud || !BestaatBestand(InMap(*install, "Vzq"))) return false;
  installMap = *install;
  inhoudMap = *inhoud;
  return true;
}

std::string TVynAlmanak::VzqProgramma(const std::string& sleutel) const {
  std::string install, inhoud;
  return ZoekVzq(sleutel, install, inhoud) ? InMap(install, "Vzq") : std::string();
}

std::string TVynAlmanak::FolioProgramma() const {
  const std::string pad = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\views.Exe";
  const auto map = machine_.LeesWaarde(pad, "Path");
  const auto programma = machine_.LeesWaarde(pad, "");
  // Both the Path value and the key's default value must be present, and must name an existing
  // folder and file.
  if (!map || !BestaatMap(*map) || !programma || !BestaatBestand(*programma)) return {};
  return *programma;
}

std::string TVynAlmanak::FolioMap() const {
  const auto gedeeld = machine_.LeesWaarde("\\Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir");
  if (!gedeeld) return {};
  const std::string map = InMap(*gedeeld, "Folio Shared");
  return BestaatMap(map) ? map : std::string();
}

bool TVynAlmanak::Start(const std::string& programma, const QStringList& argumenten, const std::string& map,
                        bool houdVast) {
  platform::TProgramma p;
  p.programma = cp::naarUtf8(programma);
  p.argumenten = argumenten;
  p.werkmap = cp::naarUtf8(map);
  std::string reden;
  // Checked before the recorder is asked, so tests see only programs that pass this check.
  if (platform::BeoordeelProgramma(p.programma, reden) != 0) {
    ToonFout(cp::vanUtf8(reden));
    return false;
  }
  if (StartProgramma) return StartProgramma(programma, argumenten, map);
  if (!houdVast) {
    // A detached start is not remembered and is not ended later.
    if (platform::StartLos(p, reden) == 0) return true;
    ToonFout(cp::vanUtf8(reden));
    return false;
  }
  if (folio_) {
    folio_->kill();
    // The previous kept viewer is ended before its QProcess is replaced.
    folio_->waitForFinished(2000);
  }
  folio_ = std::make_unique<QProcess>();
  if (platform::StartProgramma(*folio_, p, reden) != 0) {
    ToonFout(cp::vanUtf8(reden));
    return false;
  }
  // True only when the process reports it started within five seconds.
  return folio_->waitForStarted(5000);
}

}  // namespace vyn
