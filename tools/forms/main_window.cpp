#include "tools/forms/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <vector>

#include "platform/codepage.h"
#include "tools/binding/messages.h"
#include "tools/controls/palette.h"
#include "tools/controls/panel.h"
#include "tools/controls/status_bar.h"
#include "tools/controls/tab_strip.h"
#include "tools/controls/theming.h"
#include "tools/controls/tree_view.h"
#include "tools/controls/widget_helpers.h"
#include "tools/forms/form_theming.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/screen_metrics.h"
#include "tools/paint/colours.h"
#include "tools/paint/screen.h"

namespace vyn {

void TVynMenuBalk::initStyleOption(QStyleOptionMenuItem* optie, const QAction* actie) const {
  QMenuBar::initStyleOption(optie, actie);
  if (hasFocus() && (optie->state & QStyle::State_Selected)) optie->state |= QStyle::State_Sunken;
}

TVynHoofdVenster::TVynHoofdVenster(QWidget* ouder) : TVynFormQt<QMainWindow, TVynHoofdForm>(ouder), plaatsing_(*this) {
  setMenuBar(new TVynMenuBalk(this));
  // The window's own font from the start: what is built in it measures its
  // texts in the font the personal settings then confirm, not in the
  // desktop's, which would load a font nobody sees and measure twice.
  ZetVensterLettertype(SchermMaten().StandaardFont, SchermMaten().StandaardLetterGrootte);
  OpslaanTimer = new QTimer(this);
  OpslaanTimer->setInterval(300000);
  connect(OpslaanTimer, &QTimer::timeout, this, [this] { PostBericht(TBericht{VM_AUTOSAVE, 0, 0, 0}); });
  RSSTimer = new QTimer(this);
  RSSTimer->setInterval(100);
  connect(RSSTimer, &QTimer::timeout, this, [this] { VangAf([&] { OnRSSTimer(); }); });
  // Other listeners of the application's state stay connected beside this one.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState staat) {
    const Qt::ApplicationState vorige = toepassingsStaat_;
    toepassingsStaat_ = staat;
    if (staat == Qt::ApplicationActive && vorige != Qt::ApplicationActive) OldApplicationActivate();
    else if (staat != Qt::ApplicationActive && vorige == Qt::ApplicationActive) OnApplicationDeActivate();
  });
}

void BrengNaarVoren(QWidget* venster) {
  if (!venster) return;
  // From the task bar in the state it had: a maximised window stays so.
  if (venster->isMinimized())
    venster->setWindowState((venster->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  venster->show();
  // The modal windows over it stay over it: without a window manager that
  // keeps them there, the window raised alone would cover the box the user
  // must answer, and the program would look frozen. They come forward in
  // their own order, each over its owner, and the top one gets the keyboard.
  std::vector<QWidget*> stapel{venster};
  for (QWidget* w = QApplication::activeModalWidget(); w && w != venster;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    stapel.insert(stapel.begin() + 1, w);
  for (QWidget* w : stapel) w->raise();
  stapel.back()->activateWindow();
}

TVynHoofdVenster::~TVynHoofdVenster() = default;

TSchermGegevens TVynHoofdVenster::Scherm() const {
  TSchermGegevens s;
  QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!scherm) return s;
  s.Breedte = scherm->size().width();
  s.Hoogte = scherm->size().height();
  s.PixelsPerInch = static_cast<int>(scherm->logicalDotsPerInch() + 0.5);
  s.MeerDan256Kleuren = MeerDan256Kleuren();
  return s;
}

void TVynHoofdVenster::ZetOpslaanTimer(bool aan) {
  TVynHoofdForm::ZetOpslaanTimer(aan);
  if (aan) OpslaanTimer->start();
  else OpslaanTimer->stop();
}

void TVynHoofdVenster::ZetRSSTimer(bool aan) {
  TVynHoofdForm::ZetRSSTimer(aan);
  if (aan) RSSTimer->start();
  else RSSTimer->stop();
}

bool TVynHoofdVenster::ModaalVensterOpen() const { return QApplication::activeModalWidget() != nullptr; }

void TVynHoofdVenster::LaadWachtCursor() { LaadProgrammaWachtCursor(); }

void TVynHoofdVenster::ZetWachtCursor(bool aan) {
  if (aan) QApplication::setOverrideCursor(WachtCursor());
  else QApplication::restoreOverrideCursor();
}

bool TVynHoofdVenster::ToepassingStopt() const { return QCoreApplication::closingDown(); }

void TVynHoofdVenster::VerwerkBerichten() { QCoreApplication::processEvents(); }

namespace {
void ZetAchtergrond(QWidget* w, TColor kleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, KleurNaarQColor(kleur));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
}  // namespace

void TVynHoofdVenster::PasKleurenToe(TColor oudeBalk) {
  ZetAchtergrond(this, Palet.Achtergrond);
  QPalette p = palette();
  ZetTekstRol(p, QPalette::WindowText, LeesbareKleur(Palet.Tekst, Palet.Achtergrond), Palet.Achtergrond);
  setPalette(p);
  // The menu bar is the desktop's, not the scheme's.
  if (QWidget* menu = menuWidget()) ZetBureaubladPalet(menu);
  for (TVynBasisForm* sf : AangemaakteSubForms())
    if (QWidget* w = VensterVan(sf)) ZetAchtergrond(w, Palet.Achtergrond);
  // The bars: panels that had the old bar colour take the new one.
  const QColor balk = KleurNaarQColor(oudeBalk);
  for (QObject* o : children())
    if (auto* paneel = qobject_cast<TCustomPanel*>(o); paneel && paneel->palette().color(QPalette::Window) == balk)
      ZetAchtergrond(paneel, Palet.Balk);
  if (auto* tabs = qobject_cast<TNbTabset*>(TabSetWidget())) {
    tabs->SetSelectedColor(Palet.Selectie);
    tabs->SetSelectedTextcolor(Palet.Tekst);
    tabs->SetBackgroundColor(Palet.Balk);
    tabs->SetUnselectedColor(Palet.Knop);
  }
  // The navigation tree follows the scheme when it allows it.
  if (auto* boom = findChild<TVynTreeView*>(); boom && boom->CanChangeColors) {
    boom->Color = Palet.Balk;
    for (TScrollButtonState s : {sbsUp, sbsDown, sbsOver, sbsDisabled}) boom->SetVSBColor(s, Palet.Balk);
    boom->BackgroundColor = boom->MouseOverItemColor = Palet.Knop;
    boom->MouseOverItemFontColor = Palet.MuisOver;
    boom->ExpandedItemColor = boom->SelectedBackgroundColor = Palet.Selectie;
    boom->FontColor = boom->SelectedFontColor = Palet.Tekst;
    boom->GrayTextColor = Palet.Grijs;
    boom->update();
  }
  if (QWidget* w = VensterVan(HuidigScherm())) w->update();
  update();
}

void TVynHoofdVenster::ZetMelding(const std::string& tekst) {
  if (auto* balk = findChild<TInfoBar*>()) balk->SetMelding(tekst);
}

void TVynHoofdVenster::ZetVensterLettertype(const std::string& naam, int grootte) {
  QFont f(cp::naarQString(naam), grootte);
  setFont(f);
}

void TVynHoofdVenster::ZetVensterHints(bool aan) { setToolTipDuration(aan ? -1 : 1); }

void TVynHoofdVenster::CentreerVenster() {
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  vyn::CentreerVenster(plaatsing_);
}

void TVynHoofdVenster::closeEvent(QCloseEvent* e) {
  TVynFormQt<QMainWindow, TVynHoofdForm>::closeEvent(e);
  if (e->isAccepted()) NaSluiten();
}

void TVynHoofdVenster::resizeEvent(QResizeEvent* e) {
  VangAf([&] { VensterGrootteGewijzigd(width(), height()); });
  QMainWindow::resizeEvent(e);
  if (terugNaarNormaal_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    terugNaarNormaal_ = false;
    HoudMinimaleMaat();
  }
}

bool TVynHoofdVenster::event(QEvent* e) {
  const bool uit = TVynFormQt<QMainWindow, TVynHoofdForm>::event(e);
  if (e->type() == QEvent::Paint && !getekend_) {
    getekend_ = true;
    VangAf([&] { EersteKeerGetekend(); });
  }
  if (e->type() == QEvent::ApplicationPaletteChange) VangAf([&] { SysteemKleurenGewijzigd(); });
  // The layouts have just been brought up to date.
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::WindowStateChange) HoudMinimaleMaat();
  return uit;
}

QWidget* TVynHoofdVenster::VensterVan(TVynBasisForm* form) { return dynamic_cast<QWidget*>(form); }

void TVynHoofdVenster::PasOpmaakToeOpVensters(int grootte, const std::string& naam) {
  PasOpmaakToe(this, grootte, naam, this);
  // Sub-forms inside the window were reached by the walk already.
  for (TVynBasisForm* sf : AangemaakteSubForms())
    if (QWidget* w = VensterVan(sf); w && !isAncestorOf(w)) PasOpmaakToe(w, grootte, naam, this);
  if (QWidget* tabs = TabSetWidget()) {
    tabs->raise();
    QFont f = font();
    f.setBold(tabs->font().bold());
    f.setItalic(tabs->font().italic());
    f.setUnderline(tabs->font().underline());
    tabs->setFont(f);
    tabs->update();
  }
}

void TVynHoofdVenster::PasOpmaakToeOpSubForm(TVynSubForm& sf) {
  QWidget* w = VensterVan(&sf);
  if (!w) return;
  // The background first: the walk picks text colours that can be read on it.
  ZetAchtergrond(w, Palet.Achtergrond);
  PasOpmaakToe(w, LetterGrootte, Lettertype, this);
}

void TVynHoofdVenster::PasOpmaakToeOpPagina(QWidget& pagina) {
  PasOpmaakToe(&pagina, LetterGrootte, Lettertype, this);
}

void TVynHoofdVenster::BeginSchermUpdate() { BeginSchermSlot(this); }

void TVynHoofdVenster::EindSchermUpdate() { EindSchermSlot(this); }

void TVynHoofdVenster::HertekenVensters() {
  update();
  for (TVynBasisForm* sf : AangemaakteSubForms())
    if (QWidget* w = VensterVan(sf)) w->update();
}

void TVynHoofdVenster::ZetVensterHoogte(int hoogte) {
  // Kept as the window's minimum too, so that dragging stops there.
  minimaleHoogte_ = hoogte;
  HoudMinimaleMaat();
  resize(width(), hoogte);
}

void TVynHoofdVenster::HoudMinimaleMaat() {
  // A minimum set by hand overrules the one Qt takes from the layouts: it
  // must not let the window squeeze its pages, also when a page grows later.
  if (minimaleHoogte_ > 0) {
    const int nodig = std::max(minimaleHoogte_, layout() ? layout()->totalMinimumSize().height() : 0);
    if (minimumHeight() != nodig) setMinimumHeight(nodig);
  }
  // The width is the layouts' minimum, but in a maximised window no more than
  // its normal width: the tree takes all the width the window has, and a
  // minimum taken from that would keep the window from its normal size once it
  // is restored (the window manager holds a window to its minimum, and a
  // minimum raised above the window's width widens it). So until the window
  // has had its first resize in the normal state again, which narrows the
  // tree. Once set by hand, the minimum width is kept so from then on.
  const bool maximaal = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  // The normal width as it was while maximised: as the state changes back,
  // Qt takes the maximised size for the normal one.
  if (maximaal) {
    terugNaarNormaal_ = breedteZelf_ = true;
    if (normalGeometry().isValid()) normaleBreedte_ = normalGeometry().width();
  }
  if (!breedteZelf_ || !layout()) return;
  int nodig = layout()->totalMinimumSize().width();
  if (terugNaarNormaal_ && normaleBreedte_ > 0) nodig = std::min(nodig, normaleBreedte_);
  if (minimumWidth() != nodig) setMinimumWidth(nodig);
}

void TVynHoofdVenster::ZetVensterBreedte(int breedte) { resize(breedte, height()); }

void TVynHoofdVenster::PlaatsSubForms() {
  if (!Navigatie) return;
  for (const auto& [naam, sf] : Navigatie->SubForms) {
    if (!sf || !sf->HostControl) continue;
    auto* host = static_cast<QWidget*>(sf->HostControl);
    const TPaginaMaat maat = SubFormMaat(SchermMaten(), host->width(), host->height());
    sf->PlaatsInHost(host, maat.Breedte, maat.Hoogte);
  }
}

void TVynHoofdVenster::HerLayout() {
  // The layouts' pending requests first, so the window's minimum is the new one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (QWidget* midden = centralWidget(); midden && midden->layout()) midden->layout()->activate();
  if (layout()) layout()->activate();
}

void TVynHoofdVenster::SchaalVenster(int m, int d) {
  // Qt's layouts size the window's own controls; the tab strip keeps its
  // tab sizes in the strip and takes the scale itself.
  if (auto* tabs = qobject_cast<TNbTabset*>(TabSetWidget())) tabs->SchaalMet(m, d);
}

bool TVynHoofdVenster::KeyPreview(QKeyEvent* e) {
  TVynSubForm* sf = HuidigScherm();
  if (!sf || Afsluiten) return false;
  // Inside its own window the screen previews its keys itself.
  QWidget* venster = VensterVan(sf);
  if (venster && venster->isAncestorOf(QApplication::focusWidget())) return false;
  return ToetsNaarSubForm(e->key(), e->modifiers(), e->isAutoRepeat());
}

}  // namespace vyn
