#pragma once
// The sizes that follow the screen: the main window's minimum, the page size,
// the tree width and the standard font. Set once at start-up.
#include <cstdint>
#include <string>

namespace vyn {

struct TSchermMaten {
  std::int32_t Klasse = 2;
  std::int32_t MinWijdte = 760;
  std::int32_t MinHoogte = 586;
  std::int32_t SubFormWijdte = 660;
  std::int32_t SubFormHoogte = 426;
  std::int32_t StandaardBoomWijdte = 90;  // 0 or less: no tree
  std::int32_t StandaardLetterGrootte = 9;
  std::string StandaardFont = "Arial";
  // Percentage of the forms' design size; small screens get 84.
  std::int32_t Schaal = 100;
};

// The program's metrics.
TSchermMaten& SchermMaten();

inline constexpr const char* kSchermTeSmal =
    "Uw computer is ingesteld op een schermresolutie\r\nwaarbij dit programma niet functioneert. Ga naar\r\n"
    "Instellingen/configuratiescherm/beeldscherm/instellingen\r\nen kies voor \"kleine lettertypen\"";

// The metrics of a screen of that size and pixels per inch, from the start
// values in `maten`; true when the screen is narrower than the minimum width.
bool BerekenSchermMaten(TSchermMaten& maten, int breedte, int hoogte, double pixelsPerInch);

// BerekenSchermMaten on the program's metrics, with the warning (OK) when the
// screen is too narrow; the program goes on.
void ControleerScherm(int breedte, int hoogte, double pixelsPerInch);
// The same for the primary screen.
void ControleerScherm();

// What a sub-form gets: at least the page size, else the page area.
struct TPaginaMaat {
  int Breedte;
  int Hoogte;
};
TPaginaMaat SubFormMaat(const TSchermMaten& maten, int ruimteBreedte, int ruimteHoogte);

// What a resize of the main window asks for, one step at a time (the resize
// a step causes does the rest).
struct TGrootteStap {
  enum TSoort { Hoogte, Breedte, Boom, SubForms } Soort = SubForms;
  int Waarde = 0;
  bool operator==(const TGrootteStap&) const = default;
};
// Too low: the minimum height. Without a tree too narrow: the minimum width
// (the tab set goes to the host's left edge). With a tree: the tree takes what
// the window has beyond its minimum. Else the sub-forms are placed.
TGrootteStap BepaalGrootteStap(const TSchermMaten& maten, int breedte, int hoogte, bool boomAanwezig,
                               bool boomBezig, int boomWijdte);

}  // namespace vyn

namespace vyn {

// The largest size up to `grootte` at which "9999999999" in the font is no
// wider than in Arial (Courier New for itself) at that size, measured at the
// screen's pixels per inch. Errors are logged and give `grootte`.
int CalcFontSize(int grootte, const std::string& fontNaam, int pixelsPerInch);
int CalcFontSize(int grootte, const std::string& fontNaam);
// The same, remembered for the last size and name asked.
int GeefFontGrootte(int grootte, const std::string& fontNaam);

}  // namespace vyn
