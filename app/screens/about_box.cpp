#include "app/screens/about_box.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/screens/program_start.h"
#include "platform/codepage.h"
#include "tools/controls/form_property.h"

namespace vyn {

namespace {
const char* const kMakerRegel = "Brevito Desktop - alle rechten voorbehouden";
constexpr double kBandHoogte = 48;
const char* const kMedewerking = "Het ontwikkelteam, de helpdesk en alle testers van de belastingadviespraktijk";
}  // namespace

TAboutDlg* StartSplash() {
  if (LeesSplashScreenInstelling() == 0) return nullptr;
  auto* splash = new TAboutDlg();
  splash->Toon(kProgrammaTitel, ProgrammaVersieTekst, true);
  return splash;
}

void TekenProductAfbeelding(QPainter& p, const QRect& vlak) {
  const double b = vlak.width();
  const double h = vlak.height();
  p.save();
  p.translate(vlak.topLeft());
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, b, h);
  g.setColorAt(0, QColor(0x1d, 0x3f, 0x6e));
  g.setColorAt(1, QColor(0x3b, 0x7d, 0xb8));
  // In bands: a fill of this size is spread over the painter's thread pool,
  // whose threads would be started for it, before the main window is made.
  // The brush is the whole area's, so the bands join without a seam.
  for (double y = 0; y < h; y += kBandHoogte) p.fillRect(QRectF(0, y, b, std::min(kBandHoogte, h - y)), g);
  // A gift box: a square with a ribbon, right of centre.
  QRectF doos(b * 0.64, h * 0.30, b * 0.22, b * 0.22);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf2, 0xf2, 0xf2));
  p.drawRoundedRect(doos, 6, 6);
  p.setBrush(QColor(0xd9, 0x4f, 0x3d));
  p.drawRect(QRectF(doos.center().x() - 7, doos.top(), 14, doos.height()));
  p.drawRect(QRectF(doos.left(), doos.center().y() - 7, doos.width(), 14));
  QPainterPath strik;
  strik.addEllipse(QPointF(doos.center().x() - 14, doos.top() - 8), 16, 9);
  strik.addEllipse(QPointF(doos.center().x() + 14, doos.top() - 8), 16, 9);
  p.drawPath(strik);
  p.restore();
}

namespace {
// The picture is painted straight onto the window, at whatever size the
// label has: a picture of its own would be one more large image to fill
// while the program starts.
class TProductLabel : public QLabel {
 public:
  explicit TProductLabel(QWidget* ouder) : QLabel(ouder) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TekenProductAfbeelding(p, rect());
  }
};
}  // namespace

TAboutDlg::TAboutDlg(QWidget* ouder) : QDialog(ouder) {
  setObjectName("AboutDlg");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(550, 319);
  // Colours through palettes, not style sheets: the first style sheet costs
  // the start a style of its own before the main window can begin.
  QPalette wit = palette();
  wit.setColor(QPalette::Window, Qt::white);
  setPalette(wit);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(rect());
  Panel1->setAutoFillBackground(true);
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0x8C, 0xC6));  // 13012223 as $BBGGRR
  Panel1->setPalette(pal);
  imAbout = new TProductLabel(Panel1);
  imAbout->setObjectName("imAbout");
  imAbout->setGeometry(1, 1, width() - 2, height() - 2);
  imAbout->installEventFilter(this);
  auto label = [this](const char* naam, int punten, bool vet) {
    auto* l = new QLabel(Panel1);
    l->setObjectName(naam);
    QFont f("Arial", punten);
    f.setBold(vet);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
  };
  lbAppName = label("lbAppName", 10, true);
  lbAppName->setGeometry(24, 200, 400, 22);
  LVersie = label("LVersie", 9, true);
  LVersie->setGeometry(24, 224, 300, 20);
  lbCopyright = label("lbCopyright", 8, false);
  lbCopyright->setGeometry(24, 284, 500, 18);
  lbCopyright->setCursor(Qt::PointingHandCursor);
  lbCopyright->installEventFilter(this);
  lblMetDankAan = label("lblMetDankAan", 9, true);
  lblMetDankAan->setGeometry(24, 10, 200, 20);
  lblMetDankAan->hide();
  lblMedewerking = label("lblMedewerking", 9, false);
  lblMedewerking->hide();
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TAboutDlg::ReleaseAbout);
  animatie_ = new QTimer(this);
  connect(animatie_, &QTimer::timeout, this, &TAboutDlg::Stap);
}

void TAboutDlg::Toon(const std::string& titel, const std::string& versie, bool splash) {
  lbAppName->setText(cp::naarQString(titel));
  LVersie->setText(cp::naarQString("Versie " + versie));
  lbCopyright->setText(kMakerRegel);
  lblMetDankAan->setText("Met dank aan:");
  if (!splash) setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
  splash_ = splash;
  // The splash goes by itself: a message box at the start is not its child.
  setProperty(EigenschapVoorbijgaand, splash);
  show();
  // Painted now, as the box promises. An X window can only be painted once
  // the server has exposed it, so its events are let in until then; a window
  // manager that takes its time is not waited for long.
  if (QWindow* venster = windowHandle()) {
    QTimer grens;
    grens.setSingleShot(true);
    grens.start(250);
    while (!venster->isExposed() && grens.isActive())
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
  repaint();
  if (splash) Timer1->start();
}

void TAboutDlg::ReleaseAbout() {
  Timer1->stop();
  animatie_->stop();
  close();
  deleteLater();
}

void TAboutDlg::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool TAboutDlg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == imAbout) {
      ReleaseAbout();
      return true;
    }
    if (o == lbCopyright) {
      lbCopyrightClick();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TAboutDlg::lbCopyrightClick() {
  if (!afbreken_) return;  // already running
  afbreken_ = false;
  lblMetDankAan->setVisible(true);
  lblMedewerking->setText(kMedewerking);
  lblMedewerking->adjustSize();
  lblMedewerking->move(width(), 40);
  lblMetDankAan->raise();
  lblMedewerking->raise();
  fase_ = 0;
  teller_ = 0;
  animatie_->start(10);
}

// One step of the credits: the picture sinks 41 pixels, the credits line
// scrolls through from the right, the picture rises again.
void TAboutDlg::Stap() {
  if (afbreken_) {
    animatie_->stop();
    return;
  }
  switch (fase_) {
    case 0:
      imAbout->move(imAbout->x(), imAbout->y() + 1);
      if (++teller_ == 41) {
        fase_ = 1;
        lblMedewerking->show();
        animatie_->setInterval(5);
      }
      break;
    case 1:
      lblMedewerking->move(lblMedewerking->x() - 1, lblMedewerking->y());
      if (lblMedewerking->x() <= -lblMedewerking->width()) {
        lblMedewerking->hide();
        lblMetDankAan->hide();
        fase_ = 2;
        teller_ = 0;
        animatie_->setInterval(10);
      }
      break;
    default:
      imAbout->move(imAbout->x(), imAbout->y() - 1);
      if (++teller_ == 41) {
        animatie_->stop();
        imAbout->setGeometry(1, 1, width() - 2, height() - 2);
        afbreken_ = true;
      }
      break;
  }
}

}  // namespace vyn
