/*
 * Shows the dialog that explains the sending module was not detected and offers a line that opens
 * its download page. The constructor builds a fixed column of text labels above a panel holding
 * the single "Terug" button, in the designed cream colour. The first show runs FormShow once,
 * which may recolour the form, labels and panel from the main window's colour-scheme letter
 * through InfoDialoogKleuren. The link label reacts to a click through OnClick and to Enter,
 * Return or Space through this dialog's eventFilter, both ending in NewLabel4Click.
 */
#include "app/screens/zendaal_download.h"

#include <QBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPalette>

#include "app/screens/dialog_start.h"
#include "platform/codepage.h"
#include "tools/controls/buttons.h"
#include "tools/controls/labels.h"
#include "tools/controls/theming.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/paint/colours.h"
#include "tools/settings/message_box.h"

namespace vyn {

using namespace vyn::literals;

// Maps a scheme letter to a form colour and a panel colour; for 'B' the form becomes dark blue
// (0,0,128) and the panel light grey.
bool InfoDialoogKleuren(char letter, QColor& formKleur, QColor& paneelKleur) {
  TColor form = 0, paneel = 0;
  switch (letter) {
    case 'A': form = RGB(0, 255, 255), paneel = RGB(0, 128, 128); break;
    case 'B': form = RGB(0, 0, 128), paneel = RGB(192, 192, 192); break;
    case 'C': form = RGB(240, 240, 224), paneel = RGB(112, 128, 112); break;
    case 'G': form = RGB(192, 192, 192), paneel = RGB(0, 128, 128); break;
    case 'N': form = RGB(246, 246, 246), paneel = RGB(0, 0, 80); break;
    case 'S': form = clWindow, paneel = clBackground; break;
    case 'T': form = RGB(0, 128, 128), paneel = RGB(192, 192, 192); break;
    case 'W': form = RGB(255, 255, 255), paneel = RGB(128, 128, 128); break;
    // Any other letter returns false before either output is touched, so the caller's colours stay
    // as they were.
    default: return false;
  }
  formKleur = KleurNaarQColor(form);
  paneelKleur = KleurNaarQColor(paneel);
  return true;
}

TfZendaaldownloaden::TfZendaaldownloaden(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
  setObjectName("fZendaaldownloaden");
  setWindowTitle("Zendaal niet gedetecteerd");
  // Keeps the close box and drops the context-help button from the title bar.
  setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowContextHelpButtonHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  // The designed ground, the same cream the 'C' scheme gives the form.
  p.setColor(QPalette::Window, QColor(240, 240, 224));
  setPalette(p);

  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  auto* tekst = new QVBoxLayout;
  tekst->setContentsMargins(16, 12, 16, 12);
  tekst->setSpacing(2);
  // Creates a label, stores it in the member passed by reference and appends it to the text
  // column, so the call order below is the display order.
  auto regel = [&](TNewLabel*& label, const char* naam, const std::string& t) {
    label = new TNewLabel(t, this);
    label->setObjectName(naam);
    tekst->addWidget(label);
    return label;
  };
  regel(lblKoppelen, "lblKoppelen", "U kunt nu nog niet verzenden omdat de verzendmodule");
  regel(NewLabel1, "NewLabel1", "Zendaal niet wordt gedetecteerd door de aangiftesoftware.");
  // The only line with a non-ASCII character, built through the _w literal.
  regel(NewLabel2, "NewLabel2", "Waarschijnlijk is Zendaal nog niet geïnstalleerd."_w);
  tekst->addSpacing(8);
  regel(NewLabel3, "NewLabel3", "Om Zendaal te installeren moet Zendaal eerst worden gedownload.");
  regel(NewLabel7, "NewLabel7", "Kies bij voorkeur de Classic versie om te downloaden.");
  tekst->addSpacing(8);
  regel(NewLabel5, "NewLabel5", "Na downloaden van Zendaal kunt u deze installeren door op het");
  regel(NewLabel6, "NewLabel6", "gedownloade bestand te (dubbel)klikken.");
  regel(NewLabel10, "NewLabel10", "Vergeet niet uw certificaat in Zendaal bekend te maken.");
  regel(NewLabel11, "NewLabel11", "Zie daarvoor de help in Zendaal zelf.");
  tekst->addSpacing(8);
  regel(NewLabel8, "NewLabel8", "Na installatie van Zendaal moet u dit programma afsluiten en");
  regel(NewLabel9, "NewLabel9", "opnieuw opstarten om Zendaal te laten detecteren.");
  tekst->addSpacing(8);
  regel(NewLabel4, "NewLabel4", "Klik op deze regel om Zendaal te downloaden.");
  // A link: blue, hand cursor, underlined under the mouse; Enter or Space
  // follows it when it has the focus.
  NewLabel4->SetFontKleur(clBlue);
  NewLabel4->HotTrack = true;
  NewLabel4->MouseOverColor = clBlue;
  NewLabel4->MouseOverStyle = fsUnderline;
  NewLabel4->setCursor(Qt::PointingHandCursor);
  NewLabel4->setFocusPolicy(Qt::StrongFocus);
  // Lets eventFilter see this label's key presses, since a label has no keyboard activation of its
  // own.
  NewLabel4->installEventFilter(this);
  // Errors raised while opening the page are caught by VangAf instead of leaving the slot.
  NewLabel4->OnClick = [this] { VangAf([&] { NewLabel4Click(); }); };
  tekst->addStretch(1);
  laag->addLayout(tekst, 1);

  pnlKnop = new QWidget(this);
  pnlKnop->setObjectName("pnlKnop");
  // Needed for the panel's own Window palette colour, set in FormShow, to be painted.
  pnlKnop->setAutoFillBackground(true);
  auto* knop = new QHBoxLayout(pnlKnop);
  knop->setContentsMargins(0, 0, 0, 0);
  spbTerug = new TVynSpeedButton(pnlKnop);
  spbTerug->setText("Terug");
  spbTerug->setFocusPolicy(Qt::StrongFocus);
  spbTerug->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  spbTerug->setObjectName("spbTerug");
  spbTerug->setToolTip("Deze dialoog sluiten");
  spbTerug->setMinimumHeight(30);
  knop->addWidget(spbTerug);
  laag->addWidget(pnlKnop);
  connect(spbTerug, &QToolButton::clicked, this, [this] { VangAf([&] { spbTerugClick(); }); });

  resize(394, 287);
}

void TfZendaaldownloaden::NewLabel4Click() { OpenAdresOfMeld(ZendaalDownloadAdres); }

void TfZendaaldownloaden::spbTerugClick() { close(); }

void TfZendaaldownloaden::DoShow() {
  TVynDlgForm::DoShow();
  // Runs FormShow only on the first show, so showing again does not re-apply the scheme.
  if (!getoond_) {
    getoond_ = true;
    FormShow();
  }
}

void TfZendaaldownloaden::FormShow() {
  // The main window is looked up through the dialog head first and through the form chain
  // otherwise; with neither, the letter stays a space, which InfoDialoogKleuren rejects.
  VerwerkWijziging();
  // The main window's scheme, found through the owner or the owner's owner.
  QWidget* hoofdVenster = nullptr;
  char letter = ' ';
  if (TVynDialoogHoofd* hoofd = HoofdForm()) {
    hoofdVenster = hoofd->HoofdVenster();
    letter = hoofd->KleurLetter();
  } else if (TVynHoofdForm* hf = HoofdFormVan(this)) {
    hoofdVenster = dynamic_cast<QWidget*>(hf);
    letter = hf->KleurLetter;
  }
  QWidget* eigenaar = parentWidget();
  bool vanHoofd = false;
  // The scheme is taken only when the owner is the main window itself or a dialog owned directly
  // by it; any other owner keeps the designed colours.
  if (hoofdVenster && eigenaar) {
    if (eigenaar == hoofdVenster)
      vanHoofd = true;
    else if (auto* dlg = qobject_cast<TVynDlgForm*>(eigenaar))
      vanHoofd = dlg->parentWidget() == hoofdVenster;
  }
  if (vanHoofd && InfoDialoogKleuren(letter, FormKleur, PaneelKleur)) {
    // Its own colour from now on, not the main window's.
    OuderKleur = false;
    QPalette f = palette();
    f.setColor(QPalette::Window, FormKleur);
    setPalette(f);
    // Text stays readable on the dark schemes.
    const bool donker = FormKleur.lightness() < 128;
    for (TNewLabel* l : {lblKoppelen, NewLabel1, NewLabel2, NewLabel3, NewLabel7, NewLabel5, NewLabel6, NewLabel10,
                         NewLabel11, NewLabel8, NewLabel9})
      l->SetFontKleur(donker ? clWhite : clBlack);
    NewLabel4->SetFontKleur(donker ? clYellow : clBlue);
    // The hover colour follows the new link colour, so pointing at the link only underlines it.
    NewLabel4->MouseOverColor = NewLabel4->FontKleur();
    QPalette k = pnlKnop->palette();
    k.setColor(QPalette::Window, PaneelKleur);
    pnlKnop->setPalette(k);
    // The button's caption took the scheme's colour on the form's ground.
    ZetSchemaTekstKleur(spbTerug);
  }
}

bool TfZendaaldownloaden::eventFilter(QObject* doel, QEvent* e) {
  // Return, Enter and Space on the focused link act as a click and are consumed; every other event
  // goes to the base filter.
  if (doel == NewLabel4 && e->type() == QEvent::KeyPress) {
    const int toets = static_cast<QKeyEvent*>(e)->key();
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter || toets == Qt::Key_Space) {
      VangAf([&] { NewLabel4Click(); });
      return true;
    }
  }
  return TVynDlgForm::eventFilter(doel, e);
}

void DownloadenZendaal(QWidget* eigenaar) {
  // StartModaleDialoog is given the dialog type and the owner.
  StartModaleDialoog<TfZendaaldownloaden>(eigenaar);
}

}  // namespace vyn
