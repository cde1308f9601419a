#pragma once
// The print-line engine: printouts append lines in which control bytes mark
// fields, alignment, shading and fonts; the engine buffers them, breaks them
// into pages, repeats the page headings and hands each line to the output
// route of the job. Process-wide state, one job at a time, GUI thread only.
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

// --- Buffers ---
inline constexpr int HeapGrootte = 100;
inline constexpr int KopGrootte = 7;
extern std::array<std::string, HeapGrootte> HeapArray;
extern int RegelTeller;      // pending lines in use
extern int KleineWitregels;  // of which small empty lines
extern std::array<std::string, KopGrootte> KopArray;
extern int KopTeller;

// --- Job state ---
extern std::uint8_t UitvoerSoort;  // output kind (see output_routes.h); 2 before any job
extern std::string UitvoerBestand;
extern bool AfdrukBezig;
extern bool AfdrukAfgebroken;
extern int PaginaNummer;
extern int PaginasGeprint;
extern bool PaginaBovenaan;  // headings of a new page still due
extern bool PaginaHeeftInhoud;
extern int RegelsOpPagina;
extern bool KopOpEerstePagina;
// A footer printed on the last line of every printer page; this program sets none.
extern std::string PaginaVoetTekst;

// --- Layout state (filled by the print settings before a job) ---
extern std::string MargeTekst;
extern int BovenRegels;
extern int OnderRegels;
// The empty lines above the headings that a page of the open output can
// give: BovenRegels, less where the page would hold no line of text.
int BovenRegelsOpPagina();
extern char StreepTeken;
extern bool ValutaTekenTonen;
// The printouts' currency sign (the euro slot of the currency table); apart
// from the screen's ValutaTeken of the toolkit, which a form may see as well.
namespace afdruk {
extern char ValutaTeken;
}  // namespace afdruk
extern bool NulBlanco;
extern bool ZonderOpmaak;  // plain-text mode of the text-file outputs
extern std::string NihilTekst;
extern char OnderGetalTeken;
extern int OnderGetalLijn;  // 0 none, 1 thin, 2 thick
extern int RasterGrijs;     // 255: no shading
extern int RegelsPerPagina;

// The six fonts of the printouts.
extern TAfdrukFont StandaardFont;
extern TAfdrukFont NadrukFont;
extern TAfdrukFont Kop1Font;
extern TAfdrukFont Kop2Font;
extern TAfdrukFont SubKopFont;
extern TAfdrukFont PaginaKopFont;

// Layout constants shared with the printouts.
extern int RegelLengte;
extern int BedragKolom1;
extern int BedragKolom2;
extern int BedragKolom3;
extern int BedragLengte;
extern std::string JaTekst;
extern std::string NeeTekst;

// --- Job ---
// Runs one job: BeginAfdruk, the generator, SluitAfdruk (also when the
// generator raises). A printer error aborts the job, is shown and raised again.
void DrukAf(const std::function<void()>& generator);
bool BeginAfdruk();
void SluitAfdruk();

// --- Headings ---
void WisKoppen();
// Raises EVynFouten for an eighth heading.
void VoegKopToe(const std::string& tekst);

// --- Lines (columns are 1-based columns of the printout, margin not counted) ---
void PrintRegel(const std::string& tekst);
void PrintWitregel();
void PrintKleineWitregel();
void PrintRegelAls(const std::string& tekst, bool voorwaarde);
void PrintIngesprongen(int inspringing, const std::string& tekst);
void PrintLabelTekst(const std::string& label, const std::string& tekst, int kolom);
void PrintLabelVeld(const std::string& label, const std::string& waarde, int kolom);
void PrintBedrag(const std::string& label, int kolom, Int64 bedrag);
void PrintBedragAlsNietNul(const std::string& label, int kolom, Int64 bedrag);
void PrintBedragOfNihil(const std::string& label, int kolom, Int64 bedrag);
void PrintGearceerdBedrag(const std::string& label, int kolom, Int64 bedrag);
void PrintTweeBedragen(const std::string& label, int kolom, Int64 bedrag1, Int64 bedrag2);
void PrintTweeBedragenAlsNietNul(const std::string& label, int kolom, Int64 bedrag1, Int64 bedrag2);
void PrintRekenStreep(int inspringing, char bewerking);
void PrintMaalStreep(int inspringing);
void PrintPlusStreep(int inspringing);
void PrintMinStreep(int inspringing);
void PrintOnderGetalStreep(int inspringing);
void PrintKop(const std::string& tekst);
void PrintSectieKop(const std::string& tekst);

// --- Field builders ---
std::string LinksVeld(const std::string& tekst, int breedte);
std::string RechtsVeld(const std::string& tekst, int breedte);
std::string RechtsVeldAfgekapt(const std::string& tekst, int breedte);
std::string LabelWaardeTekst(const std::string& label, const std::string& waarde, int kolom);
std::string BedragVeld(int breedte, Int64 bedrag);
std::string BedragKolomVeld(Int64 bedrag);
std::string GearceerdTekst(const std::string& tekst);
std::string GearceerdBedragVeld(Int64 bedrag);
std::string GearceerdLinksVeld(const std::string& tekst, int breedte);
std::string GearceerdLabel(const std::string& label, int kolom);
std::string JaNeeVeld(bool vlag);
std::string JaOfLeegVeld(bool vlag);
std::string RekenStreepTekst(char bewerking, int breedte);
std::string StreepVeld(char teken, int breedte);
std::string StreepRegelTekst();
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

// --- Buffer control ---
void LeegBuffer();
void LeegBufferEnPagina();
void WisRegels();
int RuimteOpPagina();
int BepaalAfbreekpunt();
bool PastNiet();
void PrintKoppen();
void PaginaEinde();

// A byte of code 32 and above.
inline bool IsZichtbaar(char c) { return static_cast<unsigned char>(c) >= 32; }

}  // namespace vyn
