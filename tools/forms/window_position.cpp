#include "tools/forms/window_position.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
  p.Links = ini.ReadInteger(sectie, "PosX", p.Links);
  p.Boven = ini.ReadInteger(sectie, "PosY", p.Boven);
  form.ZetPlaats(KlemVensterPlaats(p, form.SchermBreedte(), form.SchermHoogte()));
  if (ini.ReadString(sectie, "WindowsState", "") == "Maximaal") {
    form.ZetPlaats({0, 0, form.SchermBreedte(), form.SchermHoogte()});
    form.Maximaliseer();
  }
}

namespace {
QRect Scherm(const QWidget& w) {
  QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

bool TQtVensterPlaatsing::Gemaximaliseerd() const { return w_.isMaximized(); }
bool TQtVensterPlaatsing::Normaal() const { return !w_.isMaximized() && !w_.isMinimized() && !w_.isFullScreen(); }
TVensterPlaats TQtVensterPlaatsing::Plaats() const {
  QRect r = w_.geometry();
  QRect s = Scherm(w_);
  return {r.x() - s.x(), r.y() - s.y(), r.width(), r.height()};
}
void TQtVensterPlaatsing::ZetPlaats(const TVensterPlaats& p) {
  QRect s = Scherm(w_);
  w_.setGeometry(s.x() + p.Links, s.y() + p.Boven, p.Breedte, p.Hoogte);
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
