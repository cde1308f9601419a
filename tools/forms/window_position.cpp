#include "tools/forms/window_position.h"

#include <QEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "tools/controls/file_chooser.h"
#include "tools/core/errors.h"
#include "tools/settings/message_box.h"

namespace vyn {

TVensterPlaats KlemVensterPlaats(TVensterPlaats p, int schermBreedte, int schermHoogte) {
  p.Breedte = std::max(30, std::min(p.Breedte, schermBreedte));
  p.Hoogte = std::max(30, std::min(p.Hoogte, schermHoogte));
  p.Links = std::max(0, std::min(p.Links, schermBreedte - p.Breedte));
  p.Boven = std::max(0, std::min(p.Boven, schermHoogte - p.Hoogte));
  return p;
}

namespace {

// The corner of a length at `pos` on a stretch from `begin` of `lengte`: on
// it as far as it fits, never before its beginning.
int OpVlak(int pos, int lengte, int begin, int ruimte) { return std::max(begin, std::min(pos, begin + ruimte - lengte)); }

int Overlap(int a, int aLengte, int b, int bLengte) {
  return std::max(0, std::min(a + aLengte, b + bLengte) - std::max(a, b));
}

}  // namespace

TVensterPlaats CentreerOpWerkvlak(TVensterPlaats p, const TVensterRand& rand, const TWerkvlak& vlak) {
  const int breedte = p.Breedte + rand.Links + rand.Rechts;
  const int hoogte = p.Hoogte + rand.Boven + rand.Onder;
  p.Links = std::max(vlak.Links, vlak.Links + (vlak.Breedte - breedte) / 2);
  p.Boven = std::max(vlak.Boven, vlak.Boven + (vlak.Hoogte - hoogte) / 2);
  return p;
}

TVensterPlaats PlaatsOpWerkvlak(TVensterPlaats p, const TVensterRand& rand, const std::vector<TWerkvlak>& vlakken) {
  if (vlakken.empty()) return p;
  // The title bar: the frame's top strip, one line when the frame is not known yet.
  const int balkBreedte = std::max(1, p.Breedte) + rand.Links + rand.Rechts;
  const int balkHoogte = std::max(1, rand.Boven);
  const TWerkvlak* vlak = &vlakken.front();
  long meest = 0;
  for (const TWerkvlak& v : vlakken) {
    const long deel = static_cast<long>(Overlap(p.Links, balkBreedte, v.Links, v.Breedte)) *
                      Overlap(p.Boven, balkHoogte, v.Boven, v.Hoogte);
    if (deel > meest) {
      meest = deel;
      vlak = &v;
    }
  }
  // The whole frame on the work area: the inside at most what the frame leaves of it.
  p.Breedte = std::max(30, std::min(p.Breedte, vlak->Breedte - rand.Links - rand.Rechts));
  p.Hoogte = std::max(30, std::min(p.Hoogte, vlak->Hoogte - rand.Boven - rand.Onder));
  p.Links = OpVlak(p.Links, p.Breedte + rand.Links + rand.Rechts, vlak->Links, vlak->Breedte);
  p.Boven = OpVlak(p.Boven, p.Hoogte + rand.Boven + rand.Onder, vlak->Boven, vlak->Hoogte);
  return p;
}

void MeldSchrijfFout(const std::string& bestand) {
  ToonMelding("Fout bij schrijven naar " + bestand + "\n\r" + "Is het bestand soms Alleen-lezen (Read-only)?",
              TMsgDlgType::mtError, mbOK, 205);
}

void BewaarVensterPositie(IVensterPlaatsing& form, TIniFile& ini, const std::string& sectie) {
  try {
    if (form.Gemaximaliseerd()) {
      ini.WriteString(sectie, "WindowsState", "Maximaal");
      return;
    }
    TVensterPlaats p = form.Plaats();
    ini.WriteString(sectie, "WindowsState", "Normaal");
    ini.WriteInteger(sectie, "Breedte", p.Breedte);
    ini.WriteInteger(sectie, "Hoogte", p.Hoogte);
    ini.WriteInteger(sectie, "PosX", p.Links);
    ini.WriteInteger(sectie, "PosY", p.Boven);
  } catch (const EVynFouten&) {
    MeldSchrijfFout(ini.FileName());
  }
}

void HerstelVensterPositie(IVensterPlaatsing& form, TIniFile& ini, const std::string& sectie) {
  if (!form.Normaal()) return;
  TVensterPlaats p = form.Plaats();
  p.Breedte = ini.ReadInteger(sectie, "Breedte", p.Breedte);
  p.Hoogte = ini.ReadInteger(sectie, "Hoogte", p.Hoogte);
  std::vector<TWerkvlak> vlakken = form.Werkvlakken();
  if (vlakken.empty()) vlakken.push_back({0, 0, form.SchermBreedte(), form.SchermHoogte()});
  const TWerkvlak eigen = vlakken.front();
  const TVensterRand rand = form.Rand();
  if (!ini.ReadString(sectie, "PosX", "").empty() && !ini.ReadString(sectie, "PosY", "").empty()) {
    p.Links = ini.ReadInteger(sectie, "PosX", p.Links);
    p.Boven = ini.ReadInteger(sectie, "PosY", p.Boven);
    form.ZetPlaats(PlaatsOpWerkvlak(p, rand, vlakken));
  } else {
    // No corner stored yet: the stored or current size, centred where the window opens.
    form.ZetPlaats(CentreerOpWerkvlak(PlaatsOpWerkvlak(p, rand, {eigen}), rand, eigen));
  }
  // Maximised over its normal placement, which un-maximising gives back.
  if (ini.ReadString(sectie, "WindowsState", "") == "Maximaal") form.Maximaliseer();
}

void CentreerVenster(IVensterPlaatsing& form) {
  const std::vector<TWerkvlak> vlakken = form.Werkvlakken();
  if (vlakken.empty()) return;
  form.ZetPlaats(CentreerOpWerkvlak(form.Plaats(), form.Rand(), vlakken.front()));
}

namespace {

// A window placed before its frame was known: the frame comes with the window
// manager once the window is mapped, and a placement made without it can leave
// the title bar's height below the work area, or a centred window half a title
// bar low. When the frame first shows, the placement's rule is applied again
// with it, once. One watch a window, and it goes as soon as it is done: the
// window placed with its frame, or shown and drawn without one (no window
// manager, or a window that has no frame, as a maximised one can be). A watch
// that stayed would move the window back over the user's own drag once a
// frame came later.
// What is placed again is the last placement of the program's own (a move of
// the widget, not a report of the window system): on the way to its place a
// window can be reported elsewhere for a moment, and a placement made from
// such a report would move it there for good.
class TFrameWacht : public QObject {
 public:
  static constexpr const char* Naam = "vyn_framewacht";
  static TFrameWacht* Van(QWidget& w) {
    return w.findChild<TFrameWacht*>(QString::fromLatin1(Naam), Qt::FindDirectChildrenOnly);
  }
  // The rule applied once the frame is known; the window's corner as it now stands is the program's own.
  static void Zet(QWidget& w, TPlaatsRegel regel) {
    TFrameWacht* wacht = Van(w);
    if (!wacht) wacht = new TFrameWacht(w);
    wacht->hoek_ = w.geometry().topLeft();
    wacht->regel_ = std::move(regel);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    // The frame can also come without a move of the window (the window
    // manager put its inside at the frame's corner): the first paint or
    // activation after it shows it then.
    const auto t = e->type();
    if (o != &w_ || (t != QEvent::Move && t != QEvent::Resize && t != QEvent::Show && t != QEvent::UpdateRequest &&
                     t != QEvent::Paint && t != QEvent::WindowActivate))
      return false;
    // Shown: the rule once more, at the size the window shows at (a dialog
    // laid out by its layouts, or a file dialog, takes it only now).
    // A maximised window keeps its normal placement for later: placed now,
    // it would be in the normal state again.
    if (t == QEvent::Show && !e->spontaneous() && regel_ && !FrameBekend(w_)) {
      const TPlaatsRegel regel = regel_;
      TQtVensterPlaatsing v(w_);
      if (!v.Normaal()) return false;
      v.ZetPlaats(regel(v));
      Zet(w_, regel);
      return false;
    }
    // A move of the program's own outside the placement routines: its
    // inside stands where it was moved (the frame not known yet).
    if (t == QEvent::Move && !e->spontaneous() && w_.geometry().topLeft() != hoek_) {
      const QPoint binnen = hoek_ = w_.geometry().topLeft();
      regel_ = [binnen](IVensterPlaatsing& v) {
        TVensterPlaats p = v.Plaats();
        const TVensterRand rand = v.Rand();
        p.Links = binnen.x() - rand.Links;
        p.Boven = binnen.y() - rand.Boven;
        return PlaatsOpWerkvlak(p, rand, v.Werkvlakken());
      };
    }
    if (FrameBekend(w_)) {
      const TPlaatsRegel regel = std::move(regel_);
      Klaar();
      TQtVensterPlaatsing v(w_);
      if (!v.Normaal() || !regel) return false;
      const TVensterPlaats op = regel(v);
      // Placed there again only when it stands elsewhere (a window manager
      // can also have taken the frame's corner for the inside's).
      if (!(op == v.Plaats())) v.ZetPlaats(op);
      return false;
    }
    // Mapped and drawn, and still no frame: none comes.
    const QWindow* venster = w_.windowHandle();
    if ((t == QEvent::UpdateRequest || t == QEvent::Paint || t == QEvent::WindowActivate) && venster &&
        venster->isExposed() && venster->frameMargins().isNull())
      Klaar();
    return false;
  }

 private:
  explicit TFrameWacht(QWidget& w) : QObject(&w), w_(w) {
    setObjectName(QString::fromLatin1(Naam));
    w.installEventFilter(this);
  }
  void Klaar() {
    w_.removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
  }

  QWidget& w_;
  QPoint hoek_;  // the corner last placed, as the widget's geometry has it
  TPlaatsRegel regel_;
};

QScreen* SchermVan(const QWidget& w) { return w.screen() ? w.screen() : QGuiApplication::primaryScreen(); }
QRect Scherm(const QWidget& w) {
  QScreen* s = SchermVan(w);
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
TWerkvlak Vlak(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
}  // namespace

bool TQtVensterPlaatsing::Gemaximaliseerd() const { return w_.isMaximized(); }
bool TQtVensterPlaatsing::Normaal() const { return !w_.isMaximized() && !w_.isMinimized() && !w_.isFullScreen(); }
TVensterPlaats TQtVensterPlaatsing::Plaats() const { return {w_.x(), w_.y(), w_.width(), w_.height()}; }
void TQtVensterPlaatsing::ZetPlaats(const TVensterPlaats& p) {
  // move() places the frame; setGeometry() would place the inside and leave
  // the title bar above it.
  w_.resize(p.Breedte, p.Hoogte);
  w_.move(p.Links, p.Boven);
  if (FrameBekend(w_)) return;
  // Without a known frame move() places the inside of a window whose handle
  // exists (one shown just now, or one whose handle the sending module was
  // given at the start): the window manager would put the title bar above
  // the corner, a title bar higher at every opening. Its platform window is
  // told that the corner is the frame's, with the new size first: the handle
  // can still have the size it was made at, and the window manager's answer
  // to a corner sent with that size would move the frame once the window
  // shows. A window without a handle yet takes move() as the frame's corner.
  if (QWindow* venster = w_.windowHandle()) {
    venster->resize(p.Breedte, p.Hoogte);
    venster->setFramePosition({p.Links, p.Boven});
  }
  // Once framed, the frame at the corner placed, on the work area.
  const QPoint hoek(p.Links, p.Boven);
  TFrameWacht::Zet(w_, [hoek](IVensterPlaatsing& v) {
    TVensterPlaats op = v.Plaats();
    op.Links = hoek.x();
    op.Boven = hoek.y();
    return PlaatsOpWerkvlak(op, v.Rand(), v.Werkvlakken());
  });
}

void PlaatsVenster(QWidget& w, const TPlaatsRegel& regel) {
  TQtVensterPlaatsing v(w);
  v.ZetPlaats(regel(v));
  if (!FrameBekend(w)) TFrameWacht::Zet(w, regel);
}

bool FrameWachtActief(QWidget& w) { return TFrameWacht::Van(w) != nullptr; }

std::shared_ptr<IBestandKiezer> MaakBestandKiezer() {
  return std::make_shared<QtBestandKiezer>(QtBestandKiezer::HelpFunctie{}, nullptr,
                                           [](QWidget& dialoog, QWidget* eigenaar) { CentreerOp(dialoog, eigenaar); });
}

void CentreerOp(QWidget& w, const QWidget* op) {
  QPointer<const QWidget> bij = op;
  PlaatsVenster(w, [&w, bij](IVensterPlaatsing& v) {
    const bool opVenster = bij && bij != &w && bij->isVisible() && !bij->isMinimized();
    QScreen* s = opVenster ? SchermVan(*bij) : SchermVan(w);
    const QRect vlak = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QPoint midden = opVenster ? bij->frameGeometry().center() : vlak.center();
    const TVensterRand rand = v.Rand();
    TVensterPlaats p = v.Plaats();
    const int b = p.Breedte + rand.Links + rand.Rechts, h = p.Hoogte + rand.Boven + rand.Onder;
    p.Links = std::clamp(midden.x() - b / 2, vlak.left(), std::max(vlak.left(), vlak.right() + 1 - b));
    p.Boven = std::clamp(midden.y() - h / 2, vlak.top(), std::max(vlak.top(), vlak.bottom() + 1 - h));
    return p;
  });
}

bool FrameBekend(const QWidget& w) {
  const QRect binnen = w.geometry(), buiten = w.frameGeometry();
  return w.isVisible() && buiten != binnen && buiten.contains(binnen);
}

TVensterRand TQtVensterPlaatsing::Rand() const {
  if (!FrameBekend(w_)) return {};
  const QRect binnen = w_.geometry();
  const QRect buiten = w_.frameGeometry();
  return {binnen.left() - buiten.left(), binnen.top() - buiten.top(), buiten.right() - binnen.right(),
          buiten.bottom() - binnen.bottom()};
}
std::vector<TWerkvlak> TQtVensterPlaatsing::Werkvlakken() const {
  std::vector<TWerkvlak> vlakken;
  QScreen* eigen = SchermVan(w_);
  if (eigen) vlakken.push_back(Vlak(eigen->availableGeometry()));
  for (QScreen* s : QGuiApplication::screens())
    if (s != eigen) vlakken.push_back(Vlak(s->availableGeometry()));
  if (vlakken.empty()) vlakken.push_back({0, 0, 1024, 768});
  return vlakken;
}
void TQtVensterPlaatsing::Maximaliseer() { w_.setWindowState(w_.windowState() | Qt::WindowMaximized); }
int TQtVensterPlaatsing::SchermBreedte() const { return Scherm(w_).width(); }
int TQtVensterPlaatsing::SchermHoogte() const { return Scherm(w_).height(); }

void BewaarVensterPositie(QWidget& form, TIniFile& ini, const std::string& sectie) {
  TQtVensterPlaatsing v(form);
  BewaarVensterPositie(v, ini, sectie);
}
void HerstelVensterPositie(QWidget& form, TIniFile& ini, const std::string& sectie) {
  TQtVensterPlaatsing v(form);
  HerstelVensterPositie(v, ini, sectie);
}

}  // namespace vyn
