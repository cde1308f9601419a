#pragma once
// Turns the engine's formatted lines into an RTF document: one paragraph per
// line, each field placed by a tab stop at its column.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/print/print_engine.h"
#include "tools/print/print_settings.h"

namespace vyn {

// Where the writer's lines go.
class IRtfRegels {
 public:
  virtual ~IRtfRegels() = default;
  virtual void SchrijfRegel(const std::string& regel) = 0;
};

// One field or style code of the line being written.
struct TTabInfo {
  bool Leeg = true;
  bool StijlCode = false;
  std::string Tekst;      // as the line gives it (lengths are taken of this)
  int TabPositie = 0;     // columns from the left margin
  int BeginKolom = 0;     // columns from the left margin, 0 = first column after it
  int EindKolom = 0;
  std::uint8_t Uitlijning = 0;  // 0 left, 1 right, 2 centre, 3 left without tab
  bool Gearceerd = false;
  std::string RtfTekst;   // the text as written
  std::string RtfTabs;
};

// A document of the other mode (lines kept in memory); this program only uses its first-page flag.
struct TRTFDocInfo {
  std::string Naam;
  bool KopOpEerstePagina = true;
  std::vector<std::string> Regels;
};

// The page-number field of the page header (68 characters, counted as three columns).
inline const std::string RtfPaginaVeld = "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";

// The measures of the page a document is laid out on, in twips; the print job
// gives its own. The defaults are those of a job before any printer is read.
struct TRtfPaginaMaten {
  int KolomWijdteTwips = 120;
  int XMargeTwips = 330;
  int YMargeTwips = 220;
  int RegelHoogteTwips = 230;
  int KopRegels = 4;  // the headings and the empty lines above them
};

class TWinRtf {
 public:
  static constexpr int MaxVelden = 65;

  TWinRtf();
  ~TWinRtf();

  bool BestandModus = true;
  std::string Naam;
  bool ParagraafSluiten = true;

  // Where the document takes its page measures from (unset: the defaults).
  void ZetMaten(std::function<TRtfPaginaMaten()> maten) { maten_ = std::move(maten); }
  void ZetInstellingen(const TAfdrukInstellingen& instellingen);
  const TAfdrukInstellingen& Instellingen() const { return instellingen_; }
  // Writes the head and the page setup; raises on a write error.
  bool BeginDocument(IRtfRegels* bestand);
  void BeginRegel(const std::string& regel);
  // Columns of the engine (margin included). Raises EVynFouten for a 66th record.
  void VoegVeldToe(const std::string& tekst, const std::string& regel, bool gearceerd, TVeldUitlijning uitlijning,
                   int eindKolom, int beginKolom);
  void StuurCode(unsigned char code);
  void SchrijfVelden();
  void LegeRegel();
  void NieuwePagina();
  void SchrijfKoptekst(const std::array<std::string, KopGrootte>& koppen, int aantal, bool opEerstePagina,
                       int bovenRegels);
  void EindDocument();
  void SchrijfRegel(const std::string& tekst);
  void SchrijfPaginaInstelling();
  std::string FontGrootteCode(int n) const;
  std::string StreepTekst(int aantal, bool onderstreept) const;

  TRTFDocInfo& HuidigDocument();
  TRTFDocInfo& NieuwDocument(const std::string& naam);
  void WisDocumenten();

  int AantalVelden() const { return aantal_; }
  const TTabInfo& VeldInfo(int i) const { return velden_[static_cast<std::size_t>(i)]; }

 private:
  IRtfRegels* bestand_ = nullptr;
  std::function<TRtfPaginaMaten()> maten_;
  TAfdrukInstellingen instellingen_;
  std::string regel_;
  std::array<TTabInfo, MaxVelden> velden_;
  int aantal_ = 0;
  std::vector<std::unique_ptr<TRTFDocInfo>> documenten_;

  std::string stijlTekst(int grootte, int vet, int cursief, int onderstreept) const;
};

// The line interpreter's RTF side: each line becomes a paragraph of the writer.
class TRtfRegelUitvoer : public IOpgemaakteRegelUitvoer {
 public:
  explicit TRtfRegelUitvoer(TWinRtf& rtf) : rtf_(rtf) {}
  void BeginRegel(const std::string& regel) override;
  void KleineWitregel() override;
  void StuurCode(unsigned char code) override;
  void Veld(const std::string& tekst, const std::string& regel, bool gearceerd, TVeldUitlijning uitlijning,
            int eindKolom, int beginKolom) override;
  void EindeRegel() override;

 private:
  TWinRtf& rtf_;
};

// The beep for an alignment or style code the writer cannot place (nullptr: silent).
void ZetRtfPieper(void (*pieper)());

// True when the printer is set to landscape (false on any error).
bool PrinterLiggend();

// A text with RTF's special characters escaped (backslash and braces).
std::string RtfEscape(const std::string& tekst);

}  // namespace vyn
