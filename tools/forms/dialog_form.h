#pragma once
// The dialog base (TVynDlgForm) and the main form's dialog side
// (TVynDialoogHoofd): every dialog of the program is started through one of
// the starters here, which refuse while the page may not be left or while a
// dialog already has a child, keep the chain of openers and children, and
// show modal dialogs through the dialog service.
//
//   QPointer<TMijnDialoog> dlg;
//   hoofd->DoeModaleDialoog(dlg);          // made, shown, destroyed; dlg is null after
//   hoofd->Activeerdialoog(dlg, false);    // made once, kept in dlg, shown modeless
#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>
#include <QPointer>

#include "tools/controls/form_shell.h"
#include "tools/core/weak_ref.h"
#include "tools/paint/colours.h"

class QImage;
class QPainter;

namespace vyn {

class TPaginaNavigatie;
class TVynDialoogHoofd;
class TVynDlgForm;

// The dialog side of the main form a widget works for: that of the dialog it
// stands in, else of the main window it stands in or that owns its window;
// nullptr when there is none.
TVynDialoogHoofd* DialoogHoofdVan(const QWidget* w);

// Size and font of a dialog (PasAfmetingenAan) without a window.
struct TDialoogMaten {
  int Breedte = 0;
  int Hoogte = 0;
  std::string FontNaam;
  int FontGrootte = 8;
};
struct TDialoogScherm {
  bool HeeftHoofdForm = false;
  std::string HoofdFontNaam;
  int HoofdFontGrootte = 8;
  bool KleinScherm = false;  // screen class 0: below 800 x 600
  int PixelsPerInch = 96;
  bool NormaleStaat = true;  // the window is neither maximized nor minimized
  int MinBreedte = 760;      // the main window's minimum size of the screen metrics
  int MinHoogte = 586;
};
// Steps 1 to 4; the caps go to the debug trace.
TDialoogMaten BerekenDialoogMaten(TDialoogMaten ontwerp, const TDialoogScherm& scherm);

// The factor that fits a bitmap into 80 % of the page, scaled by the square
// root of the percentage.
double SchaalOpPagina(double paginaBreedte, double paginaHoogte, double bitmapBreedte, double percentage,
                      double bitmapHoogte);
// Draws the image at (x, y) multiplied by the factor (truncated); -1 centres it
// in that direction. Throws EVynFouten "Fout bij Afdrukken" when nothing could be drawn.
void DrukBitmapAf(QPainter& printer, const QImage& bitmap, int x, int y, double factor);

// What a dialog needs of the main form, and the main form's starters and
// commands for dialogs. The main form derives from it (or owns one) and
// fills the hooks; a dialog keeps the one it was started by (or the one of
// the window that owns it) for as long as that lives.
class TVynDialoogHoofd : public TZwakVerwijsbaar {
 public:
  virtual ~TVynDialoogHoofd();

  // The active modeless dialog (the top of the chain opened from the main form).
  QPointer<TVynDlgForm> ActieveDialoog;

  // --- Starters ---
  using TMaakDialoog = std::function<TVynDlgForm*(QWidget* eigenaar)>;
  // The caller's variable, read and filled by the starters.
  struct TVariabele {
    std::function<TVynDlgForm*()> Lees;
    std::function<void(TVynDlgForm*)> Zet;
  };
  bool ActiveerdialoogMetParameter(const TVariabele& dialoog, const TMaakDialoog& maak, void* parameter,
                                   bool modaal);
  int DoeModaleDialoogMetParameter(const TVariabele& dialoog, const TMaakDialoog& maak, void* parameter);

  template <class D>
  bool ActiveerdialoogMetParameter(QPointer<D>& dialoog, void* parameter, bool modaal);
  template <class D>
  bool Activeerdialoog(QPointer<D>& dialoog, bool modaal) {
    return ActiveerdialoogMetParameter(dialoog, nullptr, modaal);
  }
  template <class D>
  int DoeModaleDialoogMetParameter(QPointer<D>& dialoog, void* parameter);
  template <class D>
  int DoeModaleDialoog(QPointer<D>& dialoog) {
    return DoeModaleDialoogMetParameter(dialoog, nullptr);
  }

  void ZetActieveDialoog(TVynDlgForm* dialoog);
  // A dialog is destroyed: when it was the active one, the tab set comes back.
  void DialoogWeg(TVynDlgForm* dialoog);
  virtual void SluitActieveDialoog();
  // Shown: a hook that does nothing in this program.
  virtual void BijTonenDialoog(TVynDlgForm* /*dialoog*/) {}

  // --- Commands on the focused widget ---
  virtual void Knippen();
  virtual void Kopieren();
  virtual void Plakken();
  virtual void OngedaanMaken();
  // True only for a grid whose undo list is not empty.
  virtual bool KanOngedaanMaken();
  virtual void DrukSubFormAf() {}
  virtual void AfdrukScherm();
  virtual void Rekenmachine();
  virtual void Help();

  // --- What the main form supplies ---
  virtual QWidget* HoofdVenster() = 0;
  // The return the main window has open; by default that of the main form
  // HoofdVenster() is.
  virtual TDocument* HuidigDocument();
  // The main form's page navigation; none: the window has no pages.
  virtual TPaginaNavigatie* Navigatie() { return nullptr; }
  // A current sub-form exists / its page may be left (VerlaatPagOk).
  virtual bool HeeftHuidigeSubForm() { return false; }
  virtual bool MagPaginaVerlaten() { return true; }
  // The current sub-form shown and focused again.
  virtual void ActiveerHuidigeForm();
  // The current sub-form after a dialog: NaDialoog, then VerwerkUpdateStatus.
  virtual void SubFormNaDialoog() {}
  virtual void ZetTabSetEnabled(bool /*aan*/) {}
  virtual void ZetSpecialeTekst(const std::string& /*tekst*/) {}
  virtual void ZetWachtCursor(bool aan);
  virtual std::string HelpBestand() { return {}; }
  virtual void SubFormToonHelp() {}
  virtual TDialoogScherm DialoogScherm();
  virtual bool KadersOmVelden() { return false; }
  virtual char KleurLetter() { return ' '; }
  virtual TColor HoofdKleur();

 private:
  static void VerwijderDialoog(const TVariabele& dialoog);
};

class TVynDlgForm : public TVynFormQt<QDialog, TVynBasisForm> {
  Q_OBJECT
  friend class TVynDialoogHoofd;

 public:
  // Owner: the main window or the opening dialog; the dialog is an owned window.
  explicit TVynDlgForm(QWidget* eigenaar);
  ~TVynDlgForm() override;

  // Construction's second step: codes in captions, centred, size and font,
  // parent colour, grid frames.
  void Create() override;
  void Destroy() override;

  QPointer<TVynDlgForm> KindDialoog;
  bool Modaal = false;
  QPointer<QWidget> Opener;  // the main window or a TVynDlgForm
  bool CorrectGestart = false;
  bool OuderKleur = true;  // ParentColor

  // The main form's dialog side that started the dialog: its own, or that of
  // the window that owns it; nullptr when there is none (or no more).
  TVynDialoogHoofd* HoofdForm() const { return hoofd_.Get(); }
  void ZetHoofdForm(TVynDialoogHoofd* hoofd) { hoofd_ = hoofd; }

  bool CloseQuery(bool magSluiten) override;
  void VerwerkWijziging() override;
  // The return the main window the dialog works for has open.
  TDocument* HuidigDocument();
  // What the dialog's bound controls edit: that return, unless the dialog
  // edits data of its own and says so here.
  TDocument* BewerktDocument() override { return HuidigDocument(); }
  void ToetsEscape() override;
  void Activate() override;
  void Deactivate();
  void DoShow() override;

  bool RondGridAf();
  void PasAfmetingenAan();
  void Heractiveer(bool activeren);
  // The main form's colour as the dialog's, with a text colour readable on
  // it; true when the dialog had another colour.
  bool NeemHoofdKleurOver();
  void MeldBijOpeners();
  bool SluitKinderen();

  // Starters of a dialog opened from this one.
  bool ActiveerdialoogMetParameter(const TVynDialoogHoofd::TVariabele& dialoog,
                                   const TVynDialoogHoofd::TMaakDialoog& maak, void* parameter, bool modaal);
  int DoeModaleDialoogMetParameter(const TVynDialoogHoofd::TVariabele& dialoog,
                                   const TVynDialoogHoofd::TMaakDialoog& maak, void* parameter);
  template <class D>
  bool ActiveerdialoogMetParameter(QPointer<D>& dialoog, void* parameter, bool modaal);
  template <class D>
  bool Activeerdialoog(QPointer<D>& dialoog, bool modaal) {
    return ActiveerdialoogMetParameter(dialoog, nullptr, modaal);
  }
  template <class D>
  int DoeModaleDialoogMetParameter(QPointer<D>& dialoog, void* parameter);
  template <class D>
  int DoeModaleDialoog(QPointer<D>& dialoog) {
    return DoeModaleDialoogMetParameter(dialoog, nullptr);
  }

 protected:
  void InitFormVlaggen() override { ZetRegistreerAlsHuidig(false); }
  bool KeyPreview(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Centred over the main window at its size as it is shown, on the work area;
  // again by a dialog that takes another size once it shows, and once its
  // frame shows when it was centred without it.
  void CentreerBijTonen();

 public:
  // Accept and reject close the dialog only when its close question allows it.
  void done(int uitslag) override;

 private:
  TZwakkeRef<TVynDialoogHoofd> hoofd_;
  void GeefActivatieTerug();
  bool actief_ = false;
  // Our own message box took the activation (no deactivation; see changeEvent).
  bool meldingErboven_ = false;
  bool sluitGevraagd_ = false;
  bool gecentreerd_ = false;
};

// --- Templates: a dialog class as its factory ---

namespace dlgdetail {
template <class D>
TVynDialoogHoofd::TMaakDialoog Maker() {
  return [](QWidget* eigenaar) -> TVynDlgForm* { return new D(eigenaar); };
}
template <class D>
TVynDialoogHoofd::TVariabele Variabele(QPointer<D>& v) {
  return {[&v]() -> TVynDlgForm* { return v.data(); }, [&v](TVynDlgForm* d) { v = static_cast<D*>(d); }};
}
}  // namespace dlgdetail

template <class D>
bool TVynDialoogHoofd::ActiveerdialoogMetParameter(QPointer<D>& dialoog, void* parameter, bool modaal) {
  return ActiveerdialoogMetParameter(dlgdetail::Variabele(dialoog), dlgdetail::Maker<D>(), parameter, modaal);
}
template <class D>
int TVynDialoogHoofd::DoeModaleDialoogMetParameter(QPointer<D>& dialoog, void* parameter) {
  return DoeModaleDialoogMetParameter(dlgdetail::Variabele(dialoog), dlgdetail::Maker<D>(), parameter);
}
template <class D>
bool TVynDlgForm::ActiveerdialoogMetParameter(QPointer<D>& dialoog, void* parameter, bool modaal) {
  return ActiveerdialoogMetParameter(dlgdetail::Variabele(dialoog), dlgdetail::Maker<D>(), parameter, modaal);
}
template <class D>
int TVynDlgForm::DoeModaleDialoogMetParameter(QPointer<D>& dialoog, void* parameter) {
  return DoeModaleDialoogMetParameter(dlgdetail::Variabele(dialoog), dlgdetail::Maker<D>(), parameter);
}

}  // namespace vyn
