#pragma once
// The print-line engine's vocabulary: the control bytes that mark fields,
// alignment, shading and fonts in a printed line, the field builders that need
// no layout, and the reader of a finished line. The job itself (buffers,
// paging, layout, output) is TAfdrukTaak in print_job.h.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/core/errors.h"

namespace vyn {

using Int64 = std::int64_t;

// --- Control bytes of a printed line ---
inline constexpr char kNadrukFont = '\x01';
inline constexpr char kLinks = '\x02';
inline constexpr char kMidden = '\x03';
inline constexpr char kRechts = '\x04';
inline constexpr char kVulVeld = '\x05';
inline constexpr char kKop2Font = '\x06';
inline constexpr char kPaginaInvoer = '\x0C';
inline constexpr char kVeldBegin = '\x0E';
inline constexpr char kVeldEinde = '\x0F';
inline constexpr char kArceringAan = '\x10';
inline constexpr char kArceringUit = '\x11';
inline constexpr char kCursiefAan = '\x14';
inline constexpr char kCursiefUit = '\x15';
inline constexpr char kOnderstreeptAan = '\x16';
inline constexpr char kOnderstreeptUit = '\x17';
inline constexpr char kVetAan = '\x18';
inline constexpr char kVetUit = '\x19';
inline constexpr char kStandaardFont = '\x1C';
inline constexpr char kKop1Font = '\x1D';
inline constexpr char kSubKopFont = '\x1E';
inline constexpr char kPaginaKopFont = '\x1F';

// The small empty line (a third of a line high).
inline const std::string KleineWitregelTekst{kVeldBegin, kVeldEinde};

// A failure of the printer itself; DrukAf shows it with its help context.
class EPrinter : public EVynFouten {
 public:
  explicit EPrinter(const std::string& tekst, int helpContext = 0) : EVynFouten(tekst), HelpContext(helpContext) {}
  int HelpContext;
};

// A font of the printouts, described without any device.
struct TAfdrukFont {
  std::string Naam = "Arial";
  int Grootte = 10;  // points
  bool Vet = false;
  bool Cursief = false;
  bool Onderstreept = false;
};

inline constexpr int HeapGrootte = 100;
inline constexpr int KopGrootte = 7;

// --- Field builders ---
std::string LinksVeld(const std::string& tekst, int breedte);
std::string RechtsVeld(const std::string& tekst, int breedte);
std::string RechtsVeldAfgekapt(const std::string& tekst, int breedte);
std::string GearceerdTekst(const std::string& tekst);
std::string GearceerdLinksVeld(const std::string& tekst, int breedte);
std::string GearceerdLabel(const std::string& label, int kolom);
std::string RekenStreepTekst(char bewerking, int breedte);
std::string StreepVeld(char teken, int breedte);
std::string KopRegelTekst(const std::string& tekst, int niveau);
void VulPaginaNummer(std::string& tekst, int pagina);

// --- Lines as fields ---
std::string NormaliseerRegel(const std::string& regel);

// Alignment of a field as the line gives it.
enum class TVeldUitlijning : std::uint8_t { Links, Midden, Rechts, Vul };

// What reading a formatted line produces; the canvas and the RTF writer each implement it.
class IOpgemaakteRegelUitvoer {
 public:
  virtual ~IOpgemaakteRegelUitvoer() = default;
  virtual void BeginRegel(const std::string& /*regel*/) {}
  virtual void KleineWitregel() = 0;
  virtual void StuurCode(unsigned char code) = 0;
  // Columns are those of the line (margin included), 1-based.
  virtual void Veld(const std::string& tekst, const std::string& regel, bool gearceerd, TVeldUitlijning uitlijning,
                    int eindKolom, int beginKolom) = 0;
  virtual void EindeRegel() = 0;
};
void DrukOpgemaakteRegel(const std::string& regel, IOpgemaakteRegelUitvoer& uitvoer);

// A byte of code 32 and above.
inline bool IsZichtbaar(char c) { return static_cast<unsigned char>(c) >= 32; }
// The columns a text takes: control bytes take none.
int ZichtbareLengte(const std::string& s);

}  // namespace vyn
