#include "tools/print/output_routes.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/service_slot.h"
#include "tools/print/print_job.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

std::array<std::shared_ptr<IUitvoerRoute>, 256>& Routes() {
  static std::array<std::shared_ptr<IUitvoerRoute>, 256> routes;
  return routes;
}

std::shared_ptr<IPrinterMeting> (*&MetingMaker())() {
  static std::shared_ptr<IPrinterMeting> (*maker)() = nullptr;
  return maker;
}

// The measurement the slot made itself, so a later maker can replace it.
std::weak_ptr<IPrinterMeting>& StandaardGemaakt() {
  static std::weak_ptr<IPrinterMeting> gemaakt;
  return gemaakt;
}

std::shared_ptr<IPrinterMeting> MaakStandaardMeting() {
  auto meting = MetingMaker() ? MetingMaker()() : MaakVastePrinterMeting();
  StandaardGemaakt() = meting;
  return meting;
}

TDienstPlaats<IPrinterMeting>& Meting() {
  static TDienstPlaats<IPrinterMeting> d(&MaakStandaardMeting);
  return d;
}

TRouteMaker& ApparaatRouteMaker() {
  static TRouteMaker maker = nullptr;
  return maker;
}

// Without a device: the fixed printer of TPrinterGegevens and a 16-pixel font.
class TVastePrinterMeting : public IPrinterMeting {
 public:
  bool Liggend() override { return false; }
  TPrinterGegevens LeesPrinter() override { return {}; }
  TFontMeting MeetFont(const TAfdrukFont&, int printerResolutieY) override {
    TFontMeting m;
    m.RegelHoogte = 16;
    m.KolomBreedte = 50.0 * printerResolutieY / 600;
    return m;
  }
  std::vector<std::string> Lettertypen() override { return {}; }
};

bool BestaatBestand(const std::string& naam) {
  struct stat st {};
  return !naam.empty() && ::stat(cp::naarUtf8(naam).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string AlleenZichtbaar(const std::string& regel, bool metStijl) {
  std::string r;
  for (char c : regel) {
    if (IsZichtbaar(c) || (metStijl && (c == kCursiefAan || c == kCursiefUit || c == kVetAan || c == kVetUit))) r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// Kind 0: there is no preview window in this program.
class TSchermRoute : public IUitvoerRoute {
 public:
  bool Open(TAfdrukTaak&) override {
    ToonFout("SchermAf niet aanwezig!");
    return false;
  }
  void Sluit(TAfdrukTaak&) override {}
  void StuurRegel(TAfdrukTaak&, const std::string&) override {}
  void NieuwePagina(TAfdrukTaak&) override {}
};

// Kinds 3 and 6: the visible characters as lines of a text file.
class TTekstRoute : public IUitvoerRoute {
 public:
  explicit TTekstRoute(bool metStijl) : metStijl_(metStijl) {}
  bool Open(TAfdrukTaak& taak) override {
    taak.ZonderOpmaak = true;
    taak.MargeTekst.clear();
    taak.RegelsPerPagina = 60;
    taak.OnderGetalTeken = '=';
    return taak.OpenTekstOutput("tekstbestand");
  }
  void Sluit(TAfdrukTaak& taak) override { SluitTekstBestand(taak); }
  void StuurRegel(TAfdrukTaak& taak, const std::string& regel) override {
    if (regel == std::string(1, kPaginaInvoer)) {
      taak.TekstBestand.SchrijfRegel(regel);
    } else {
      taak.TekstBestand.SchrijfRegel(AlleenZichtbaar(regel, metStijl_));
    }
  }
  void NieuwePagina(TAfdrukTaak&) override {}

  static void SluitTekstBestand(TAfdrukTaak& taak) {
    if (taak.AfdrukAfgebroken) {
      taak.TekstBestand.Verwerp();
    } else {
      taak.TekstBestand.Sluit();
    }
  }

 private:
  bool metStijl_;
};

// Kind 4: the RTF file of the RTF writer.
class TRtfRoute : public IUitvoerRoute {
 public:
  bool Open(TAfdrukTaak& taak) override {
    taak.ZonderOpmaak = false;
    taak.OnderGetalTeken = '~';
    if (!taak.OpenTekstOutput("editor bestand")) return false;
    taak.InitUitvoerMaten();
    return true;
  }
  void Sluit(TAfdrukTaak& taak) override { TTekstRoute::SluitTekstBestand(taak); }
  void StuurRegel(TAfdrukTaak& taak, const std::string& regel) override {
    TRtfRegelUitvoer uitvoer(taak.Rtf);
    DrukOpgemaakteRegel(regel, uitvoer);
  }
  void NieuwePagina(TAfdrukTaak& taak) override { taak.Rtf.NieuwePagina(); }
};

// Qt's event loop, when there is one, runs once after every line.
void LaatQtLopen() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

std::shared_ptr<IUitvoerRoute> MaakSchermRoute() { return std::make_shared<TSchermRoute>(); }
std::shared_ptr<IUitvoerRoute> MaakTekstRoute(bool metStijl) { return std::make_shared<TTekstRoute>(metStijl); }
std::shared_ptr<IUitvoerRoute> MaakRtfRoute() { return std::make_shared<TRtfRoute>(); }

std::shared_ptr<IUitvoerRoute> ZetUitvoerRoute(std::uint8_t soort, std::shared_ptr<IUitvoerRoute> route) {
  auto oud = Routes()[soort];
  Routes()[soort] = std::move(route);
  return oud;
}

void ZetApparaatRouteMaker(TRouteMaker maker) { ApparaatRouteMaker() = maker; }

std::shared_ptr<IUitvoerRoute> MaakStandaardRoute(std::uint8_t soort) {
  switch (soort) {
    case SoortScherm: return MaakSchermRoute();
    case SoortPrinter:
    case SoortPdf: return ApparaatRouteMaker() ? ApparaatRouteMaker()(soort) : nullptr;
    case SoortTekstbestand: return MaakTekstRoute(false);
    case SoortEditorTekst: return MaakTekstRoute(true);
    case SoortRtf: return MaakRtfRoute();
    default: return nullptr;
  }
}

std::shared_ptr<IUitvoerRoute> UitvoerRoute(std::uint8_t soort) {
  auto& r = Routes()[soort];
  if (!r) r = MaakStandaardRoute(soort);
  return r;
}

std::shared_ptr<IPrinterMeting> ZetPrinterMeting(std::shared_ptr<IPrinterMeting> m) { return Meting().Zet(std::move(m)); }
std::shared_ptr<IPrinterMeting> HuidigePrinterMeting() { return Meting().Huidig(); }
std::shared_ptr<IPrinterMeting> MaakVastePrinterMeting() { return std::make_shared<TVastePrinterMeting>(); }
void ZetStandaardPrinterMetingMaker(std::shared_ptr<IPrinterMeting> (*maker)()) {
  MetingMaker() = maker;
  // A default made before the maker came gives way; one a test installed stays.
  auto gemaakt = StandaardGemaakt().lock();
  if (gemaakt && gemaakt == Meting().Huidig()) Meting().Zet(nullptr);
}

// --- The job's text file ---

struct TAfdrukTekstBestand::Staat {
  std::string doel;  // system path
  bool open = false;
  std::string inhoud;
};

TAfdrukTekstBestand::TAfdrukTekstBestand() : staat_(std::make_unique<Staat>()) {}
TAfdrukTekstBestand::~TAfdrukTekstBestand() = default;

void TAfdrukTekstBestand::Open(const std::string& bestand) {
  Verwerp();
  if (Trim(bestand).empty()) throw EVynFouten(platform::SysteemFoutTekst(ENOENT));
  staat_->doel = cp::naarUtf8(bestand);
  // Refuse what cannot become the file before the job starts: a folder, or a missing folder.
  struct stat st {};
  if (::stat(staat_->doel.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw EVynFouten(platform::SysteemFoutTekst(EISDIR));
  const auto schuine = staat_->doel.rfind('/');
  const std::string map = schuine == std::string::npos ? "." : staat_->doel.substr(0, std::max<std::size_t>(schuine, 1));
  if (::stat(map.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw EVynFouten(platform::SysteemFoutTekst(ENOENT));
  staat_->open = true;
}

bool TAfdrukTekstBestand::IsOpen() const { return staat_->open; }

void TAfdrukTekstBestand::SchrijfRegel(const std::string& regel) {
  if (!staat_->open) throw EVynFouten("Het afdrukbestand is niet geopend.");
  staat_->inhoud += regel;
  staat_->inhoud += "\r\n";
}

void TAfdrukTekstBestand::Sluit() {
  if (!staat_->open) return;
  platform::TVeiligOpslaan opslag;
  const std::string& inhoud = staat_->inhoud;
  opslag.vul = [&inhoud](int fd) { return platform::SchrijfAlles(fd, inhoud.data(), inhoud.size()) ? 0 : errno; };
  const int f = platform::SchrijfVeilig(staat_->doel, opslag);
  Verwerp();
  if (f) throw EVynFouten(platform::SysteemFoutTekst(f));
}

void TAfdrukTekstBestand::Verwerp() {
  staat_->open = false;
  staat_->inhoud.clear();
  staat_->inhoud.shrink_to_fit();
}

// --- Output side of the job ---

TAfdrukTaak::TAfdrukTaak(std::uint8_t soort, std::string bestand)
    : UitvoerSoort(soort), UitvoerBestand(std::move(bestand)), LaatWachtrijLopen(&LaatQtLopen) {
  Rtf.ZetTaak(this);
}

TAfdrukTaak::~TAfdrukTaak() { Rtf.ZetTaak(nullptr); }

std::shared_ptr<IUitvoerRoute> TAfdrukTaak::Route() const { return route_ ? route_ : UitvoerRoute(UitvoerSoort); }

bool TAfdrukTaak::OpenOutput() {
  AfdrukAfgebroken = false;
  Outputopen = true;
  bool ok = false;
  route_ = UitvoerRoute(UitvoerSoort);
  if (route_) ok = route_->Open(*this);
  const int reserve = UitvoerSoort == SoortRtf ? 8 : 3;
  maxopPagina_ = std::max(RegelsPerPagina - std::max(OnderRegels, reserve), KopTeller + 1);
  if (!ok) Outputopen = false;
  return ok;
}

void TAfdrukTaak::SluitOutput() {
  if (!Outputopen) return;
  Outputopen = false;
  try {
    if (auto route = Route()) route->Sluit(*this);
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout bij het sluiten van ") + UitvoerBestand + ":\r\n" + e.what());
  }
}

int TAfdrukTaak::MaxopPagina() {
  if (!Outputopen) throw EVynFouten("MaxopPagina aangeroepen terwijl Outputopen false is");
  return maxopPagina_;
}

void TAfdrukTaak::AfbrekenAfdruk() {
  AfdrukAfgebroken = true;
  if (auto route = Route()) route->Afbreken(*this);
}

void TAfdrukTaak::StuurNaarOutput(const std::string& regel) {
  try {
    if (auto route = Route()) route->StuurRegel(*this, regel);
    if (LaatWachtrijLopen) LaatWachtrijLopen();
  } catch (const std::exception& e) {
    AfbrekenAfdruk();
    ToonFout(std::string("Fout in StuurNaarOutput: ") + e.what());
  }
}

void TAfdrukTaak::BerekenGlobalePrintervariabelen() {
  switch (UitvoerSoort) {
    case SoortRtf:
      return;
    case SoortScherm:
    case SoortPrinter:
    case SoortPdf:
      break;
    default:
      ToonMelding("Foute aanroep van BerekenGlobalePrintervariabelen", TMsgDlgType::mtError, mbOK);
      return;
  }
  KolomWijdte = PrinterKolomWijdte;
  RegelHoogte = PrinterRegelHoogte;
  ExtraRegelruimte = PrinterExtraRegelruimte;
}

void TAfdrukTaak::InitUitvoerMaten() {
  if (!Outputopen) return;
  LeesPrinterGegevens();
  if (UitvoerSoort != SoortRtf) BerekenGlobalePrintervariabelen();
}

void TAfdrukTaak::LeesPrinterGegevens() {
  auto meting = HuidigePrinterMeting();
  TPrinterGegevens vast;
  try {
    vast.Liggend = meting && meting->Liggend();
  } catch (...) {
    vast.Liggend = false;
  }
  if (vast.Liggend) std::swap(vast.Breedte, vast.Hoogte);
  TPrinterGegevens g = vast;
  if (Wysiwyg && meting) {
    try {
      const TPrinterGegevens p = meting->LeesPrinter();
      if (p.ResolutieY < 72 || p.ResolutieY > 10000) throw EVynFouten("PrinterYResolutie: " + std::to_string(p.ResolutieY));
      if (p.ResolutieX < 72 || p.ResolutieX > 10000) throw EVynFouten("PrinterXResolutie: " + std::to_string(p.ResolutieX));
      if (p.MargeX < 0) throw EVynFouten("PrinterXmarge: " + std::to_string(p.MargeX));
      if (p.MargeY < 0) throw EVynFouten("PrinterYmarge: " + std::to_string(p.MargeY));
      g = p;
    } catch (const std::exception& e) {
      ToonFout(std::string("Fout bij ophalen gegevens printer:\r\n") + e.what() +
               "\r\n\r\nGa naar in menu Bestand naar Afdrukinstellingen, \r\nen verwijder het vinkje bij \r\n"
               "\"De papierafmetingen van de printer gebruiken\"");
      g = vast;
    }
  }
  TFontMeting f;
  if (meting) f = meting->MeetFont(StandaardFont, g.ResolutieY);
  // A font that measures nothing would divide by zero below.
  if (f.RegelHoogte <= 0) f.RegelHoogte = 16;
  if (f.SchermDpiY <= 0) f.SchermDpiY = 96;
  if (f.KolomBreedte <= 0) f.KolomBreedte = 50.0 * g.ResolutieX / 600;
  XMargeTwips = g.MargeX * 1440 / g.ResolutieX;
  YMargeTwips = g.MargeY * 1440 / g.ResolutieY;
  KolomWijdteTwips = static_cast<int>(std::lround(f.KolomBreedte * 1440.0 / g.ResolutieX));
  RegelHoogteTwips = f.RegelHoogte * 1440 / f.SchermDpiY;
  RegelsPerPagina = (g.Hoogte * f.SchermDpiY / g.ResolutieY) / f.RegelHoogte;
  PrinterRegelHoogte = f.RegelHoogte * g.ResolutieY / f.SchermDpiY;
  PrinterExtraRegelruimte = f.ExtraRuimte * g.ResolutieY / f.SchermDpiY;
  PrinterKolomWijdte = f.KolomBreedte;
}

bool ControleerLettertype(std::vector<std::string>& lijst, std::string& naam, const std::string& gekozen) {
  static const std::array<const char*, 6> reserve = {"Arial",       "Times New Roman", "Tahoma",
                                                     "Verdana",     "Courier New",     "Microsoft Sans Serif"};
  auto inLijst = [&](const std::string& n) {
    const std::string h = NaarHoofdletters(n);
    return std::any_of(lijst.begin(), lijst.end(), [&](const std::string& f) { return NaarHoofdletters(f) == h; });
  };
  std::string waarschuwing = "Het gekozen lettertype " + naam + " is niet beschikbaar. ";
  bool ontbrak = false;
  if (!lijst.empty()) {
    if (!inLijst(naam)) {
      ontbrak = true;
      for (std::size_t i = 0; i < reserve.size(); ++i) {
        naam = reserve[i];
        if (i + 1 == reserve.size() || inLijst(naam)) break;
      }
    }
  } else {
    waarschuwing = "Geen enkel lettertype gevonden. \r\nIs er een printer aangesloten?";
    ontbrak = true;
    lijst.assign(reserve.begin(), reserve.end());
  }
  if (!inLijst(gekozen)) naam = lijst.front();
  if (ontbrak) {
    if (ToonMelding(waarschuwing + "\r\nAls lettertype wordt gebruikt " + naam, TMsgDlgType::mtWarning, mbOKCancel) ==
        mrCancel)
      return false;
  }
  return true;
}

bool TAfdrukTaak::OpenTekstOutput(const std::string& soortTekst) {
  if (BestaatBestand(UitvoerBestand)) {
    if (ToonMelding("Het " + soortTekst + " is al aanwezig: \r\n" + GeefBestandsnaam(UitvoerBestand) +
                        "\r\nWilt u dit bestand overschrijven? ",
                    TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
      return false;
  }
  try {
    TekstBestand.Open(UitvoerBestand);
    return true;
  } catch (const std::exception& e) {
    ToonFout("Fout bij openen " + soortTekst + "\r\n" + UitvoerBestand + "\r\n" + e.what());
    return false;
  }
}

}  // namespace vyn
