#include "tools/paint/screen.h"

#include <QBitmap>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"

namespace vyn {

std::int32_t SchermKlasseVoor(int w, int h) {
  if (w < 800 || h < 600) return 0;
  if (w < 1024 || h < 768) return 1;
  if (w < 1152 || h < 864) return 2;
  if (w < 1280 || h < 1024) return 3;
  if (w < 1600 || h < 1200) return 4;
  return 5;
}

void BepaalSchermKlasse() {
  if (QScreen* s = QGuiApplication::primaryScreen()) SchermKlasse = SchermKlasseVoor(s->size().width(), s->size().height());
}

std::string SchermResolutieTekst() {
  QScreen* s = QGuiApplication::primaryScreen();
  const QSize z = s ? s->size() : QSize(0, 0);
  return std::to_string(z.width()) + "x" + std::to_string(z.height());
}

bool IsSchermResolutie(const std::string& tekst) { return tekst == SchermResolutieTekst(); }

bool MeerDan256Kleuren() {
  QScreen* s = QGuiApplication::primaryScreen();
  return !s || s->depth() > 8;
}

std::int32_t StandaardFontGrootteVoor(double ppi) {
  if (!(ppi > 0)) return 8;
  // Halves go to the even neighbour, the rounding the stored font sizes were made with.
  return static_cast<std::int32_t>(std::nearbyint(8.0 * 96.0 / ppi));
}

std::int32_t StandaardFontGrootte() {
  QScreen* s = QGuiApplication::primaryScreen();
  return StandaardFontGrootteVoor(s ? s->logicalDotsPerInch() : 96.0);
}

std::int32_t MaxTekstPixels(const std::vector<std::string>& regels, const QFont& font) {
  const QFontMetrics fm(font);
  std::int32_t breedst = 0;
  for (const auto& r : regels) {
    QString q = cp::naarQString(r);
    if (font.italic()) q += ' ';
    breedst = std::max<std::int32_t>(breedst, fm.horizontalAdvance(q));
  }
  return breedst;
}

void BerekenGrootteVerschil(std::int32_t& hoogteVerschil, std::int32_t& breedteVerschil,
                            const std::vector<std::string>& regelsA, std::int32_t regelHoogte, const QFont& font,
                            const std::vector<std::string>& regelsB) {
  hoogteVerschil = (static_cast<std::int32_t>(regelsB.size()) - static_cast<std::int32_t>(regelsA.size())) * regelHoogte;
  breedteVerschil = MaxTekstPixels(regelsB, font) - MaxTekstPixels(regelsA, font);
}

void TekenLijn(QPainter& painter, QPoint van, QPoint naar) {
  const int dx = naar.x() - van.x(), dy = naar.y() - van.y();
  const int stappen = std::max(std::abs(dx), std::abs(dy));
  if (stappen == 0) return;
  // Stop one pixel short along the line: the end point belongs to the next stroke.
  const QPoint eind(van.x() + static_cast<int>(std::lround(dx * (stappen - 1) / static_cast<double>(stappen))),
                    van.y() + static_cast<int>(std::lround(dy * (stappen - 1) / static_cast<double>(stappen))));
  if (eind == van)
    painter.drawPoint(van);
  else
    painter.drawLine(van, eind);
}

void Slaap(std::int32_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
// Made once and kept: a cursor may be asked for until the very end.
const QCursor*& ProgrammaWachtCursor() {
  static const QCursor* cursor = nullptr;
  return cursor;
}
}  // namespace

QCursor WachtCursor() {
  const QCursor* eigen = ProgrammaWachtCursor();
  return eigen ? *eigen : QCursor(Qt::WaitCursor);
}

void LaadProgrammaWachtCursor() {
  if (ProgrammaWachtCursor()) return;
  // A still, two-colour hourglass: one small cursor for the display server,
  // where the desktop's busy cursor is a long row of animation frames.
  QBitmap beeld(32, 32);
  QBitmap masker(32, 32);
  beeld.fill(Qt::color0);
  masker.fill(Qt::color0);
  const QPolygon glas({{8, 3}, {23, 3}, {23, 6}, {17, 15}, {17, 16}, {23, 25}, {23, 28}, {8, 28}, {8, 25},
                       {14, 16}, {14, 15}, {8, 6}});
  {
    QPainter p(&masker);
    p.setPen(Qt::color1);
    p.setBrush(Qt::color1);
    p.drawPolygon(glas);
    p.drawRect(6, 1, 19, 2);
    p.drawRect(6, 28, 19, 2);
  }
  {
    QPainter p(&beeld);
    p.setPen(Qt::color1);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(glas);
    p.setBrush(Qt::color1);
    p.drawRect(6, 1, 19, 2);
    p.drawRect(6, 28, 19, 2);
    // The sand: a heap below, a little left above.
    p.drawPolygon(QPolygon({{15, 17}, {16, 17}, {21, 25}, {10, 25}}));
    p.drawPolygon(QPolygon({{11, 8}, {20, 8}, {16, 13}, {15, 13}}));
  }
  ProgrammaWachtCursor() = new QCursor(beeld, masker, 15, 15);
}

TZandloper::TZandloper() { QGuiApplication::setOverrideCursor(WachtCursor()); }
TZandloper::~TZandloper() { QGuiApplication::restoreOverrideCursor(); }

TVoorafDraad::TVoorafDraad(std::function<void()> werk) : draad_(std::move(werk)) {}
TVoorafDraad::~TVoorafDraad() {
  if (draad_.joinable()) draad_.join();
}
void TVoorafDraad::join() { draad_.join(); }

TVoorafDraad LaadFontconfiguratieVooraf() {
  return TVoorafDraad([] { FcInit(); });
}

TVoorafDraad LaadLettertypenVooraf() {
  // Both are guarded by Qt's own locks: a window thread that needs them
  // sooner waits for this one instead of doing the work twice.
  return TVoorafDraad([] {
    QFontDatabase::families();
    QImageReader::supportedImageFormats();
  });
}

}  // namespace vyn
