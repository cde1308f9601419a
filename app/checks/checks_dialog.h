#pragma once
// What the "Waarschuwingen" dialog decides, without its widgets: the run of the checks on first
// show, the buttons of each mode, the outcome of each button, the icon hints, the lines it
// prints and its height. The dialog (a TVynDlgForm) draws these and passes the clicks on.
#include <array>
#include <string>
#include <vector>

#include "app/checks/checks.h"

namespace vyn {

// The start parameter of the checks dialog; the dialog cannot run without one.
// The dialog writes its outcome into it, for the opener to read when it is closed.
struct TLetOpParameter {
  int Modus = LetOpTonen;
  // The return the checks run over: the opener's.
  TAangifte* Aangifte = nullptr;
  TLetOpUitkomst Uitkomst{};
};

struct TLetOpKnop {
  bool Zichtbaar = true;
  bool Aan = true;
  std::string Opschrift;
  int Links = 0;
  int Breedte = 96;
};

// The caption of bbTerug in mode 1; its click lets printing go on.
inline constexpr const char* LetOpVerderAfdrukken = "Verder met afdrukken aangifte";

// ImageHints of the dialog's list, by severity index 0..4; further indexes take the list's own hint.
extern const std::array<const char*, 5> LetOpImageHints;
// The hint of a message's icon.
std::string LetOpHint(int ernst);

class TLetOpDialoogKern {
 public:
  static constexpr const char* Titel = "Waarschuwingen";
  static constexpr int Breedte = 526;
  static constexpr int Hoogte = 443;

  // The first show: requires the parameter (a missing one is a programming error:
  // std::logic_error "Geen parameter meegegeven", and nothing runs); runs the checks over the
  // return, sets the buttons for the mode and the outcome in the parameter (stop, unless a
  // button says otherwise). lijstBreedte places bbTerug in mode 1.
  void Initialiseer(TAangifte& aangifte, TLetOpParameter* parameter, const std::string& vandaag, int lijstBreedte);
  // The same over the parameter's return; a parameter without one is a programming error
  // as well: std::logic_error "Geen aangifte meegegeven".
  void Initialiseer(TLetOpParameter* parameter, const std::string& vandaag, int lijstBreedte);

  int Modus() const { return modus_; }
  const std::vector<TLetOpMelding>& Meldingen() const { return meldingen_; }
  const TLetOpKnop& Ok() const { return ok_; }
  const TLetOpKnop& Annuleren() const { return annuleren_; }
  const TLetOpKnop& Afdrukken() const { return afdrukken_; }
  const TLetOpKnop& Terug() const { return terug_; }

  // Button outcomes, written into the parameter; the buttons' modal results then close
  // the dialog. Esc clicks bbTerug; closing by the title bar clicks nothing.
  void OkGeklikt();
  void AnnulerenGeklikt();
  void TerugGeklikt();
  // A message's link was clicked: the page path to go to (GaNaarTocTekst); the dialog then
  // closes with Cancel and the outcome stays "stop", so a print or send stops.
  std::string LinkGeklikt(int index) const;
  // A message of severity 9 was added to the list.
  void FoutGemeld();
  // The outcome so far (as the opener will read it).
  const TLetOpUitkomst& Uitkomst() const { return uitkomst_ ? *uitkomst_ : geenUitkomst_; }

  // The lines to print from the list's text lines (TVynCheckList.AlsTekst): an empty line and
  // "Datum afdruk: dd-mm-yyyy" first; nothing when the list gave nothing.
  static std::vector<std::string> AfdrukRegels(const std::vector<std::string>& lijstRegels, const std::string& vandaag);
  // The dialog's height: what the list needs plus the rest of the dialog, at most the screen.
  static int PassendeHoogte(int lijstNodig, int buitenLijst, int schermHoogte);

 private:
  void ZetAfbreken(bool afbreken);
  int modus_ = LetOpTonen;
  std::vector<TLetOpMelding> meldingen_;
  TLetOpUitkomst* uitkomst_ = nullptr;  // in the opener's parameter
  TLetOpUitkomst geenUitkomst_;
  TLetOpKnop ok_{true, true, "OK", 13};
  TLetOpKnop annuleren_{true, true, "Annuleren", 115};
  TLetOpKnop afdrukken_{true, true, "Afdrukken", 215};
  TLetOpKnop terug_{true, true, "Sluiten", 400};
};

}  // namespace vyn
