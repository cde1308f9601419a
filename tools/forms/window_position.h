#pragma once
// Where a window stands, kept in the settings: "WindowsState", "Breedte",
// "Hoogte", "PosX", "PosY" of one section.
#include <string>

#include "tools/files/ini_file.h"

class QWidget;

namespace vyn {

struct TVensterPlaats {
  int Links = 0;
  int Boven = 0;
  int Breedte = 0;
  int Hoogte = 0;
  bool operator==(const TVensterPlaats&) const = default;
};

// A stored placement pulled inside a screen of that size: the size at most the
// screen and at least 30 x 30, the corner so that the window lies on the screen.
TVensterPlaats KlemVensterPlaats(TVensterPlaats plaats, int schermBreedte, int schermHoogte);

// What the placement routines need of a window.
class IVensterPlaatsing {
 public:
  virtual ~IVensterPlaatsing() = default;
  virtual bool Gemaximaliseerd() const = 0;
  virtual bool Normaal() const = 0;  // neither maximised nor minimised
  virtual TVensterPlaats Plaats() const = 0;
  virtual void ZetPlaats(const TVensterPlaats& plaats) = 0;
  virtual void Maximaliseer() = 0;
  virtual int SchermBreedte() const = 0;
  virtual int SchermHoogte() const = 0;
};

// A maximised window stores only "WindowsState"=Maximaal. A write error is
// shown (help context 205) and the program goes on.
void BewaarVensterPositie(IVensterPlaatsing& form, TIniFile& ini, const std::string& sectie);
// Only for a window in the normal state.
void HerstelVensterPositie(IVensterPlaatsing& form, TIniFile& ini, const std::string& sectie);

// The same for a Qt window, on the screen it stands on.
class TQtVensterPlaatsing : public IVensterPlaatsing {
 public:
  explicit TQtVensterPlaatsing(QWidget& w) : w_(w) {}
  bool Gemaximaliseerd() const override;
  bool Normaal() const override;
  TVensterPlaats Plaats() const override;
  void ZetPlaats(const TVensterPlaats& plaats) override;
  void Maximaliseer() override;
  int SchermBreedte() const override;
  int SchermHoogte() const override;

 private:
  QWidget& w_;
};
void BewaarVensterPositie(QWidget& form, TIniFile& ini, const std::string& sectie);
void HerstelVensterPositie(QWidget& form, TIniFile& ini, const std::string& sectie);

// "Fout bij schrijven naar " + file + "\n\r" + "Is het bestand soms Alleen-lezen (Read-only)?"
void MeldSchrijfFout(const std::string& bestand);

}  // namespace vyn
