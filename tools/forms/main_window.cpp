#include "tools/forms/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include "platform/codepage.h"
#include "tools/binding/messages.h"
#include "tools/controls/palette.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/screen_metrics.h"
#include "tools/paint/colours.h"
#include "tools/paint/screen.h"

namespace vyn {

TVynHoofdVenster::TVynHoofdVenster(QWidget* ouder) : TVynFormQt<QMainWindow, TVynHoofdForm>(ouder), plaatsing_(*this) {
  OpslaanTimer = new QTimer(this);
  OpslaanTimer->setInterval(300000);
  connect(OpslaanTimer, &QTimer::timeout, this, [this] { PostBericht(TBericht{VM_AUTOSAVE, 0, 0, 0}); });
  RSSTimer = new QTimer(this);
  RSSTimer->setInterval(100);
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

void TVynHoofdVenster::ZetWachtCursor(bool aan) {
  if (aan) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

bool TVynHoofdVenster::ToepassingStopt() const { return QCoreApplication::closingDown(); }

void TVynHoofdVenster::VerwerkBerichten() { QCoreApplication::processEvents(); }

void TVynHoofdVenster::PasKleurenToe(TColor) {
  QPalette p = palette();
  p.setColor(QPalette::Window, KleurNaarQColor(KleurAchtergrond));
  p.setColor(QPalette::WindowText, KleurNaarQColor(KleurTekst));
  setPalette(p);
  setAutoFillBackground(true);
  update();
}

void TVynHoofdVenster::ZetVensterLettertype(const std::string& naam, int grootte) {
  QFont f(cp::naarQString(naam), grootte);
  setFont(f);
}

void TVynHoofdVenster::ZetVensterHints(bool aan) { setToolTipDuration(aan ? -1 : 1); }

void TVynHoofdVenster::CentreerVenster() {
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s) move(s->geometry().center() - rect().center());
}

bool TVynHoofdVenster::KeyPreview(QKeyEvent* e) {
  TVynSubForm* sf = Navigatie ? Navigatie->HuidigeSubForm : nullptr;
  if (!sf || Afsluiten) return false;
  // Inside the page form its own key preview has seen the key already.
  auto* pagina = dynamic_cast<QWidget*>(sf);
  QWidget* focus = QApplication::focusWidget();
  if (pagina && focus && (focus == pagina || pagina->isAncestorOf(focus))) return false;
  return sf->ToetsNeer(e->key(), e->modifiers(), e->isAutoRepeat());
}

void TVynHoofdVenster::closeEvent(QCloseEvent* e) {
  TVynFormQt<QMainWindow, TVynHoofdForm>::closeEvent(e);
  if (e->isAccepted()) NaSluiten();
}

void TVynHoofdVenster::resizeEvent(QResizeEvent* e) {
  if (!Afsluiten && height() < SchermMaten().MinHoogte && height() > 0) setMinimumHeight(SchermMaten().MinHoogte);
  QMainWindow::resizeEvent(e);
}

}  // namespace vyn
