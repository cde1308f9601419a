#pragma once
// Where a window stands, kept in the settings: "WindowsState", "Breedte",
// "Hoogte", "PosX", "PosY" of one section.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/files/ini_file.h"

class QWidget;

namespace vyn {

class IBestandKiezer;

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

// Placements are by the frame: Links and Boven are the corner of the window's
// frame (title bar included), Breedte and Hoogte the size of its inside, as
// the forms compute it. The frame adds this much around the inside.
struct TVensterRand {
  int Links = 0;
  int Boven = 0;  // the title bar
  int Rechts = 0;
  int Onder = 0;
  bool operator==(const TVensterRand&) const = default;
};

// The part of a screen that windows may take (without task bars and panels).
struct TWerkvlak {
  int Links = 0;
  int Boven = 0;
  int Breedte = 0;
  int Hoogte = 0;
};

// The frame centred on the work area, its corner kept on it.
TVensterPlaats CentreerOpWerkvlak(TVensterPlaats plaats, const TVensterRand& rand, const TWerkvlak& werkvlak);
// A stored placement on the screens: on the work area that holds most of its
// title bar, else on the first one (the window's own screen); there the size
// is at most what the frame leaves of the work area and at least 30 x 30, and
// the frame lies on it as far as it fits, its corner always.
TVensterPlaats PlaatsOpWerkvlak(TVensterPlaats plaats, const TVensterRand& rand,
                                const std::vector<TWerkvlak>& werkvlakken);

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
  // The frame around the inside, as far as it is known (none before the
  // window is first shown).
  virtual TVensterRand Rand() const { return {}; }
  // The work areas of the screens, the window's own first.
  virtual std::vector<TWerkvlak> Werkvlakken() const { return {{0, 0, SchermBreedte(), SchermHoogte()}}; }
};

// A maximised window stores only "WindowsState"=Maximaal. A write error is
// shown (help context 205) and the program goes on.
void BewaarVensterPositie(IVensterPlaatsing& form, TIniFile& ini, const std::string& sectie);
// Only for a window in the normal state. Without a stored corner (a first
// start) the window is centred on its work area; a stored one is put on the
// screens with PlaatsOpWerkvlak, so its title bar can always be reached. A Qt
// window placed before its frame is known is placed again, once, when the
// window manager has framed it. A window stored maximised is maximised over
// that normal placement.
void HerstelVensterPositie(IVensterPlaatsing& form, TIniFile& ini, const std::string& sectie);
// The window in the normal state, centred on its work area at its size.
void CentreerVenster(IVensterPlaatsing& form);

// The same for a Qt window, on the screen it stands on. Its corner is the
// frame's, also before the frame is known, so a window manager puts the title
// bar where the placement says, not above it; placed before, the window is
// placed again once, when the window manager has framed it.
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
  TVensterRand Rand() const override;
  std::vector<TWerkvlak> Werkvlakken() const override;

 private:
  QWidget& w_;
};
void BewaarVensterPositie(QWidget& form, TIniFile& ini, const std::string& sectie);
void HerstelVensterPositie(QWidget& form, TIniFile& ini, const std::string& sectie);
// The window shows with a frame the window system made around it: it is
// mapped, and its frame holds its inside (a frame read while the window
// manager was still making it is not).
bool FrameBekend(const QWidget& w);

// A placement that needs the frame (a centred one needs its size).
using TPlaatsRegel = std::function<TVensterPlaats(IVensterPlaatsing& venster)>;
// The window placed by the rule now, with the frame as far as it is known,
// and once more when the window manager has framed it.
void PlaatsVenster(QWidget& w, const TPlaatsRegel& regel);
// The window's frame centred on the frame of `op` when that is shown and not
// minimised, else on the work area; its corner kept on the work area.
void CentreerOp(QWidget& w, const QWidget* op);
// A placement of the window still waits for its frame.
bool FrameWachtActief(QWidget& w);
// The program's open and save dialog: owned by the window the user works in
// and centred on it, as every dialog of the program.
std::shared_ptr<IBestandKiezer> MaakBestandKiezer();

// "Fout bij schrijven naar " + file + "\n\r" + "Is het bestand soms Alleen-lezen (Read-only)?"
void MeldSchrijfFout(const std::string& bestand);

}  // namespace vyn
