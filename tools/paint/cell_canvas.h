#pragma once
// The cell canvas of a QPainter: the grid and the value labels draw their
// cell texts through it.
#include <string>

#include "tools/text/canvas.h"

class QPainter;

namespace vyn {

// The canvas of a QPainter, in the painter's current font and pen.
class TPainterCanvas : public ICelCanvas {
 public:
  explicit TPainterCanvas(QPainter& painter) : painter_(painter) {}
  int TekstBreedte(const std::string& tekst) override;
  void TekstInRect(const TCelRect& clip, int x, int y, const std::string& tekst) override;

 private:
  QPainter& painter_;
};

}  // namespace vyn
