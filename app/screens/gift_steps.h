#pragma once
// What the gift screen decides on every update cycle, without widgets: the page
// steps and the common step before the display (they write into the return's
// blocks and compute it), the texts, flags and colours of the labels after it,
// the page table, the category labels and the capitalised periodic benefits.
#include <array>
#include <cstdint>
#include <string>

#include "tools/forms/table_of_contents.h"

namespace vyn {

class TAangifte;

// The pages of the gift screen, in notebook order.
enum TSchenkingPagina : int {
  spOverzicht = 0,
  spOV = 1,
  spOV2 = 2,
  spOV3 = 3,
  spOZ = 4,
  spNSW = 5,
  spEffecten = 6,
  spPU = 7,
  spAnders = 8,
  spVrij = 9,
  spBelasting = 10,
};
inline constexpr int AantalSchenkingPaginas = 11;

struct TSchenkingPaginaInfo {
  const char* Naam;      // notebook page; "_": no tab
  const char* TocTekst;  // table of contents
  const char* Naslag;    // almanac topic; nullptr: the key stays as it is
};
const std::array<TSchenkingPaginaInfo, AantalSchenkingPaginas>& SchenkingPaginas();

// The screen's 12 table-of-contents records: "Schenking", then one per page.
// Made once, kept for the program's life.
const TTocList& SchenkingTocRecords();

// The 17 category labels of page "Vrij": 0 is "> Geen keus = overig" (no code),
// 1..16 the codes a b c e f h i j k l m n o p q r.
inline constexpr int AantalCategorieLabels = 17;
// The code a label stands for ("" for label 0).
std::string CategorieCode(int label);
// The label of a code (first character, any case); 0 for none and for codes without a label.
int CategorieLabel(const std::string& code);
// The label's caption.
std::string CategorieTekst(int label);
// Colour of the current category label: RGB(120, 193, 191) as $BBGGRR.
inline constexpr std::uint32_t KleurHuidigeCategorie = 0xBFC178;

// The outcome of the steps for the labels of the shown page.
struct TSchenkingWeergave {
  // "Overzicht"
  std::string ReedsBesteedTekst;    // NewLabel122
  std::string NogTeBestedenTekst;   // NewLabel15
  std::string OvzOmsTgVrij;         // lblOvzOmsTgVrij
  bool NogAangifteTeDoen = false;   // lblNogaangifteteDoen
  // Common step (shown on the overview)
  std::string EenmaligOK;            // lblEenmaligOK
  std::string EenmaligWoningStudie;  // lblEenmaligWoningStudie
  // "OV" .. "_OV3" and the overview's BOR amounts
  bool BsnRsinFout = false;                // lblOV_BSNRSIN_OK
  bool OndVermSubKop = false;              // etiOndernemingsVerm as a sub-heading
  bool TekstLatentieEnabled = false;       // NlTekstLatentie
  bool ToepassingInfo = false;             // NlToepassingInfo
  bool AttentieBorMag = false;             // NlAttentieBORMAG
  bool AlarmBorMag = false;                // NlAlarmBorMag
  bool VrijstellingBor = false;            // NlVrijstellingBOR, ClVrijstellingBOR
  bool LatenteBelastingSchuld = false;     // NlLatenteBelastingSchuld, ClLatenteBelastingschuld
  bool LatentieEvenredigEnabled = false;   // NlLatentiEvenredig
  bool VerkrijgingsprijsEnabled = false;   // "Verkrijgingsprijs overgedr.ond.verm.", clLatentie shown
  // "OZ"
  bool WoningVragenEnabled = false;        // the nine dwelling questions
  bool VruchtgebruikEnabled = false;       // "vruchtgebruik", "waarde bloot eigendom"
  // "_NSW"
  bool NswEnabled = false;                 // the page's labels
  // "PU"
  std::string AfhLevenOntvTekst;           // NewLabel71
  std::string AfhLevenSchTekst;            // NewLabel118
  bool LangstKortstEnabled = false;        // the two questions on the longest and shortest living
  // "Vrij"
  bool Samenwonend = false;                // NlSamenwonend
  int HuidigeCategorie = 0;                // the highlighted category label
  std::string TariefgroepVrijstelling;     // lblTariefgroepVrijstelling
  bool AndereVrijstellingEnabled = false;  // the three labels of the other exemption
};

// Page step of VoorBijwerken for the page (writes the return's blocks).
void SchenkingPaginaStap(TAangifte& aangifte, int pagina, TSchenkingWeergave& w);
// The two exclusive questions: business assets and substantial-interest shares;
// the one answered "j" last wins (the return's OVGekozen and ABGekozen).
void ExclusieveVragen(TAangifte& aangifte);
// The ownership fraction of the real estate into factor +0.
void EigendomsBreuk(TAangifte& aangifte);
// Real-estate country code, the domestic real-estate amount and the country name.
void OnroerendLandCode(TAangifte& aangifte);
// The capitalised values of the periodic benefit into the return's screen values.
void BerekenPeriodiekeUitkeringen(TAangifte& aangifte);
// Common step of VoorBijwerken on every page: the defaults, the computation and
// the one-time exemption messages.
void SchenkingGemeenschappelijkeStap(TAangifte& aangifte, TSchenkingWeergave& w);
// NaBijwerken for the page.
void SchenkingNaBijwerkenStap(TAangifte& aangifte, int pagina, TSchenkingWeergave& w);

// Page "OV" may be left only with an empty or valid company BSN/RSIN.
bool SchenkingPaginaMagVerlaten(TAangifte& aangifte, int pagina);
// Sets the window's reference topic `onderwerp` for the page ("_OV3" leaves it alone).
void SchenkingNaslagOnderwerp(std::string& onderwerp, int pagina);

}  // namespace vyn
