#include "tools/print/output_routes.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/service_slot.h"
#include "tools/print/print_settings.h"
#include "tools/print/rtf_writer.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {

bool Outputopen = false;
int RegelHoogte = 0;
double KolomWijdte = 0;
int ExtraRegelruimte = 0;
int KolomWijdteTwips = 120;
int RegelHoogteTwips = 230;
int XMargeTwips = 330;
int YMargeTwips = 220;
bool Wysiwyg = true;
std::string AfdrukTitel = "Brevito desktop software";
int PrinterRegelHoogte = 0;
int PrinterExtraRegelruimte = 0;
double PrinterKolomWijdte = 0;

namespace {

int MaxopPaginaWaarde = 0;

std::array<std::shared_ptr<IUitvoerRoute>, 256>& Routes() {
  static std::array<std::shared_ptr<IUitvoerRoute>, 256> routes;
  return routes;
}

TDienstPlaats<IPrinterMeting>& Meting() {
  static TDienstPlaats<IPrinterMeting> d(&MaakStandaardPrinterMeting);
  return d;
}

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
  bool Open() override {
    ToonFout("SchermAf niet aanwezig!");
    return false;
  }
  void Sluit() override {}
  void StuurRegel(const std::string&) override {}
  void NieuwePagina() override {}
};

// Kinds 3 and 6: the visible characters as lines of a text file.
class TTekstRoute : public IUitvoerRoute {
 public:
  explicit TTekstRoute(bool metStijl) : metStijl_(metStijl) {}
  bool Open() override {
    ZonderOpmaak = true;
    MargeTekst.clear();
    RegelsPerPagina = 60;
    OnderGetalTeken = '=';
    return OpenTekstOutput("tekstbestand");
  }
  void Sluit() override { SluitTekstBestand(); }
  void StuurRegel(const std::string& regel) override {
    if (regel == std::string(1, kPaginaInvoer)) {
      AfdrukTekstBestand().SchrijfRegel(regel);
    } else {
      AfdrukTekstBestand().SchrijfRegel(AlleenZichtbaar(regel, metStijl_));
    }
  }
  void NieuwePagina() override {}

  static void SluitTekstBestand() {
    if (AfdrukAfgebroken) {
      AfdrukTekstBestand().Verwerp();
    } else {
      AfdrukTekstBestand().Sluit();
    }
  }

 private:
  bool metStijl_;
};

// Kind 4: the RTF file of the RTF writer.
class TRtfRoute : public IUitvoerRoute {
 public:
  bool Open() override {
    ZonderOpmaak = false;
    OnderGetalTeken = '~';
    if (!OpenTekstOutput("editor bestand")) return false;
    InitUitvoerMaten();
    return true;
  }
  void Sluit() override { TTekstRoute::SluitTekstBestand(); }
  void StuurRegel(const std::string& regel) override { DrukOpgemaakteRegel(regel, RtfRegelUitvoer()); }
  void NieuwePagina() override { WinRtf().NieuwePagina(); }
};

class TRtfBestandUitvoer : public IRtfRegels {
 public:
  void SchrijfRegel(const std::string& regel) override { AfdrukTekstBestand().SchrijfRegel(regel); }
};

}  // namespace

IRtfRegels& RtfBestandUitvoer() {
  static TRtfBestandUitvoer uitvoer;
  return uitvoer;
}

std::shared_ptr<IUitvoerRoute> MaakSchermRoute() { return std::make_shared<TSchermRoute>(); }
std::shared_ptr<IUitvoerRoute> MaakTekstRoute(bool metStijl) { return std::make_shared<TTekstRoute>(metStijl); }
std::shared_ptr<IUitvoerRoute> MaakRtfRoute() { return std::make_shared<TRtfRoute>(); }

std::shared_ptr<IUitvoerRoute> ZetUitvoerRoute(std::uint8_t soort, std::shared_ptr<IUitvoerRoute> route) {
  auto oud = Routes()[soort];
  Routes()[soort] = std::move(route);
  return oud;
}

std::shared_ptr<IUitvoerRoute> UitvoerRoute(std::uint8_t soort) {
  auto& r = Routes()[soort];
  if (!r) r = MaakStandaardRoute(soort);
  return r;
}

std::shared_ptr<IPrinterMeting> ZetPrinterMeting(std::shared_ptr<IPrinterMeting> m) { return Meting().Zet(std::move(m)); }
std::shared_ptr<IPrinterMeting> HuidigePrinterMeting() { return Meting().Huidig(); }

// --- The job's text file ---

struct TAfdrukTekstBestand::Staat {
  std::string doel;  // system path
  bool open = false;
  std::string inhoud;
};

TAfdrukTekstBestand::TAfdrukTekstBestand() : staat_(std::make_unique<Staat>()) {}
TAfdrukTekstBestand::~TAfdrukTekstBestand() = default;

TAfdrukTekstBestand& AfdrukTekstBestand() {
  static TAfdrukTekstBestand bestand;
  return bestand;
}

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

// --- Output side ---

bool OpenOutput() {
  AfdrukAfgebroken = false;
  Outputopen = true;
  bool ok = false;
  if (auto route = UitvoerRoute(UitvoerSoort)) ok = route->Open();
  const int reserve = UitvoerSoort == SoortRtf ? 8 : 3;
  MaxopPaginaWaarde = std::max(RegelsPerPagina - std::max(OnderRegels, reserve), KopTeller + 1);
  if (!ok) Outputopen = false;
  return ok;
}

void SluitOutput() {
  if (!Outputopen) return;
  Outputopen = false;
  try {
    if (auto route = UitvoerRoute(UitvoerSoort)) route->Sluit();
  } catch (const std::exception& e) {
    ToonFout(std::string("Fout bij het sluiten van ") + UitvoerBestand + ":\r\n" + e.what());
  }
}

int MaxopPagina() {
  if (!Outputopen) throw EVynFouten("MaxopPagina aangeroepen terwijl Outputopen false is");
  return MaxopPaginaWaarde;
}

void AfbrekenAfdruk() {
  AfdrukAfgebroken = true;
  if (auto route = UitvoerRoute(UitvoerSoort)) route->Afbreken();
}

void StuurNaarOutput(const std::string& regel) {
  try {
    if (auto route = UitvoerRoute(UitvoerSoort)) route->StuurRegel(regel);
    if (LaatWachtrijLopen) LaatWachtrijLopen();
  } catch (const std::exception& e) {
    AfbrekenAfdruk();
    ToonFout(std::string("Fout in StuurNaarOutput: ") + e.what());
  }
}

void InitUitvoerMaten() {
  if (!Outputopen) return;
  LeesPrinterGegevens();
  if (UitvoerSoort != SoortRtf) BerekenGlobalePrintervariabelen();
}

void LeesPrinterGegevens() {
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

bool ControleerLettertype(std::vector<std::string>& lijst, std::string& naam) {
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
  if (!inLijst(AfdrukInstellingen.HetFont)) naam = lijst.front();
  if (ontbrak) {
    if (ToonMelding(waarschuwing + "\r\nAls lettertype wordt gebruikt " + naam, TMsgDlgType::mtWarning, mbOKCancel) ==
        mrCancel)
      return false;
  }
  return true;
}

bool OpenTekstOutput(const std::string& soortTekst) {
  if (BestaatBestand(UitvoerBestand)) {
    if (ToonMelding("Het " + soortTekst + " is al aanwezig: \r\n" + GeefBestandsnaam(UitvoerBestand) +
                        "\r\nWilt u dit bestand overschrijven? ",
                    TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
      return false;
  }
  try {
    AfdrukTekstBestand().Open(UitvoerBestand);
    return true;
  } catch (const std::exception& e) {
    ToonFout("Fout bij openen " + soortTekst + "\r\n" + UitvoerBestand + "\r\n" + e.what());
    return false;
  }
}

}  // namespace vyn
