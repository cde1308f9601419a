/*
 * Holds the replaceable printer-measurement service, the text file a print job writes to and the
 * check of the chosen font. The measurement lives in one service slot whose default is the fixed
 * measurement, or whatever a maker installed with ZetStandaardPrinterMetingMaker returns. The text
 * file collects lines in memory between Open and Sluit and writes them in one save at Sluit; Open
 * checks the destination beforehand. ControleerLettertype swaps an unavailable font for the first
 * available fallback and lets the caller decide whether to go on.
 */
#include "tools/print/output_routes.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/service_slot.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// A reference to the one static maker pointer; nullptr means the fixed measurement is made.
std::shared_ptr<IPrinterMeting> (*&MetingMaker())() {
  static std::shared_ptr<IPrinterMeting> (*maker)() = nullptr;
  return maker;
}

// The measurement the slot made itself, so a later maker can replace it.
std::weak_ptr<IPrinterMeting>& StandaardGemaakt() {
  // A weak reference, so remembering the default never keeps it alive after the slot lets go of
  // it.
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

// Without a device: the fixed printer of TPrinterGegevens and a 16-pixel font.
class TVastePrinterMeting : public IPrinterMeting {
 public:
  bool Liggend() override { return false; }
  TPrinterGegevens LeesPrinter() override { return {}; }
  TFontMeting MeetFont(const TAfdrukFont&, int printerResolutieY) override {
    TFontMeting m;
    m.RegelHoogte = 16;
    // Column width follows the resolution: 50 at 600 dpi, 25 at 300 dpi.
    m.KolomBreedte = 50.0 * printerResolutieY / 600;
    return m;
  }
  std::vector<std::string> Lettertypen() override { return {}; }
};


}  // namespace

std::shared_ptr<IPrinterMeting> ZetPrinterMeting(std::shared_ptr<IPrinterMeting> m) { return Meting().Zet(std::move(m)); }
std::shared_ptr<IPrinterMeting> HuidigePrinterMeting() { return Meting().Huidig(); }
std::shared_ptr<IPrinterMeting> MaakVastePrinterMeting() { return std::make_shared<TVastePrinterMeting>(); }
void ZetStandaardPrinterMetingMaker(std::shared_ptr<IPrinterMeting> (*maker)()) {
  MetingMaker() = maker;
  // A default made before the maker came gives way; one a test installed stays.
  auto gemaakt = StandaardGemaakt().lock();
  // The slot is cleared only while it still holds that exact default object; a measurement set
  // through ZetPrinterMeting is a different object and stays.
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
  // Reopening drops lines gathered for an earlier destination that was never closed.
  Verwerp();
  if (Trim(bestand).empty()) throw EVynFouten(platform::SysteemFoutTekst(ENOENT));
  staat_->doel = cp::naarUtf8(bestand);
  // Refuse what cannot become the file before the job starts: a folder, a
  // missing folder, or a link that the save would refuse.
  struct stat st {};
  const int fout = platform::Status(staat_->doel, st);
  // A status error other than a symbolic link, such as a file that does not yet exist, is not
  // refused here; only the parent folder has to exist.
  if (fout == 0 && S_ISDIR(st.st_mode)) throw EVynFouten(platform::SysteemFoutTekst(EISDIR));
  if (fout == platform::FoutSymbolischeKoppeling) throw EVynFouten(platform::SysteemFoutTekst(fout));
  const auto schuine = staat_->doel.rfind('/');
  // The parent folder: "/tmp/a.txt" gives "/tmp", "/a.txt" gives "/" (the max keeps the root), and
  // a bare name gives ".".
  const std::string map = schuine == std::string::npos ? "." : staat_->doel.substr(0, std::max<std::size_t>(schuine, 1));
  if (!platform::IsMap(map)) throw EVynFouten(platform::SysteemFoutTekst(ENOENT));
  staat_->open = true;
}

bool TAfdrukTekstBestand::IsOpen() const { return staat_->open; }

void TAfdrukTekstBestand::SchrijfRegel(const std::string& regel) {
  if (!staat_->open) throw EVynFouten("Het afdrukbestand is niet geopend.");
  staat_->inhoud += regel;
  // Every line ends in CR LF, the last one too.
  staat_->inhoud += "\r\n";
}

void TAfdrukTekstBestand::Sluit() {
  if (!staat_->open) return;
  platform::TVeiligOpslaan opslag;
  const std::string& inhoud = staat_->inhoud;
  opslag.vul = [&inhoud](int fd) { return platform::SchrijfAlles(fd, inhoud.data(), inhoud.size()) ? 0 : errno; };
  const int f = platform::SchrijfVeilig(staat_->doel, opslag);
  // The state is dropped before the error is raised, so after a failed save the file is closed and
  // its lines are gone.
  Verwerp();
  if (f) throw EVynFouten(platform::SysteemFoutTekst(f));
}

void TAfdrukTekstBestand::Verwerp() {
  staat_->open = false;
  staat_->inhoud.clear();
  staat_->inhoud.shrink_to_fit();
}

// --- Output side of the job ---

bool ControleerLettertype(std::vector<std::string>& lijst, std::string& naam, const std::string& gekozen,
                          const std::function<bool(const std::string& waarschuwing)>& doorgaan) {
  // Tried in this order; the last entry is taken even when the list lacks it.
  static const std::array<const char*, 6> reserve = {"Arial",       "Times New Roman", "Tahoma",
                                                     "Verdana",     "Courier New",     "Microsoft Sans Serif"};
  auto inLijst = [&](const std::string& n) {
    // Font names compare without regard to case.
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
    // With no fonts reported, the fallback names themselves become the list.
    lijst.assign(reserve.begin(), reserve.end());
  }
  // Checked after the fallback: when gekozen is not in the list, naam becomes the list's first
  // entry whatever was picked above.
  if (!inLijst(gekozen)) naam = lijst.front();
  // The caller is asked only when the font was missing or no fonts were found; its answer is
  // returned. Without a callback, or with nothing missing, the result is true.
  if (ontbrak && doorgaan) return doorgaan(waarschuwing + "\r\nAls lettertype wordt gebruikt " + naam);
  return true;
}

}  // namespace vyn
