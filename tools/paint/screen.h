#pragma once
// Screen size class, resolution, font size and text measuring.
#include <QFont>
#include <QPoint>
#include <cstdint>
#include <string>
#include <functional>
#include <thread>
#include <vector>

class QCursor;
class QPainter;

namespace vyn {

// Sets SchermKlasse from the primary screen; leaves it alone when there is
// no screen yet. Run once, after the application object exists.
void BepaalSchermKlasse();
// The class of a screen of w x h pixels, 0 (below 800x600) to 5.
std::int32_t SchermKlasseVoor(int breedte, int hoogte);

// "1024x768"; "0x0" without a screen.
std::string SchermResolutieTekst();
bool IsSchermResolutie(const std::string& tekst);
// The screen has more than 8 bits per pixel (true when no screen is known).
bool MeerDan256Kleuren();

// The size that keeps the pixel height of 8 points at 96 pixels per inch.
std::int32_t StandaardFontGrootte();
std::int32_t StandaardFontGrootteVoor(double pixelsPerInch);

// The width in pixels of the widest line (Windows-1252) in the font; an
// italic line gets a space more for its slant. 0 for no lines.
std::int32_t MaxTekstPixels(const std::vector<std::string>& regels, const QFont& font);
// Growth from lines A to lines B: line count times line height, and widest width.
void BerekenGrootteVerschil(std::int32_t& hoogteVerschil, std::int32_t& breedteVerschil,
                            const std::vector<std::string>& regelsA, std::int32_t regelHoogte, const QFont& font,
                            const std::vector<std::string>& regelsB);

// A straight line with the painter's pen, the end point itself not drawn.
void TekenLijn(QPainter& painter, QPoint van, QPoint naar);

void Slaap(std::int32_t milliseconden);

// The wait cursor of every lengthy operation (the screen's cursor 1): the
// system's busy cursor until LaadProgrammaWachtCursor has put the program's
// own hourglass in its place.
QCursor WachtCursor();
void LaadProgrammaWachtCursor();

// The wait cursor for as long as the object lives.
class TZandloper {
 public:
  TZandloper();
  ~TZandloper();
  TZandloper(const TZandloper&) = delete;
  TZandloper& operator=(const TZandloper&) = delete;
};

// A thread joined when the object goes, as std::jthread is, without the stop
// request of std::jthread: an optimised build puts that request's wake-up
// inline, as a raw system call, and only the file layer makes those.
class TVoorafDraad {
 public:
  explicit TVoorafDraad(std::function<void()> werk);
  ~TVoorafDraad();
  TVoorafDraad(const TVoorafDraad&) = delete;
  TVoorafDraad& operator=(const TVoorafDraad&) = delete;
  // Waits for the work; once only.
  void join();

 private:
  std::thread draad_;
};

// Reads the system's font configuration on a thread of its own, while the
// application object connects to the display; Qt's font database, filled
// later, finds it read. Touches nothing of Qt. Join it once the application
// object exists.
TVoorafDraad LaadFontconfiguratieVooraf();

// Fills Qt's font database and its list of picture readers on a thread of its
// own, while the window's thread makes the splash and waits for the desktop's
// answers; else the first text measured and the first picture read do it on
// the window's thread. Start it once the application object exists and its
// held messages are passed on; the thread is joined when the returned object
// goes, so keep that until the end of main.
TVoorafDraad LaadLettertypenVooraf();

}  // namespace vyn
