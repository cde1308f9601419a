#include "tools/paint/cell_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include "platform/codepage.h"

namespace vyn {

int TPainterCanvas::TekstBreedte(const std::string& tekst) {
  return painter_.fontMetrics().horizontalAdvance(cp::naarQString(tekst));
}

void TPainterCanvas::TekstInRect(const TCelRect& clip, int x, int y, const std::string& tekst) {
  if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
  painter_.save();
  painter_.setClipRect(QRect(clip.Left, clip.Top, clip.Right - clip.Left, clip.Bottom - clip.Top), Qt::IntersectClip);
  // drawText at a point places the baseline there; the caller gives the top.
  painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), cp::naarQString(tekst));
  painter_.restore();
}

}  // namespace vyn
