#pragma once
// What drawing a cell text needs of a canvas: text widths and clipped text
// output. The paint layer hands in a painter; tests record.
#include <string>

namespace vyn {

// A rectangle with the platform's edges: Right and Bottom lie just outside.
struct TCelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TCelRect&) const = default;
};

class ICelCanvas {
 public:
  virtual ~ICelCanvas() = default;
  // Width in pixels of a Windows-1252 text in the canvas's font.
  virtual int TekstBreedte(const std::string& tekst) = 0;
  // Draws a Windows-1252 text with its top left corner at (x, y), clipped to the rectangle.
  virtual void TekstInRect(const TCelRect& clip, int x, int y, const std::string& tekst) = 0;
};

}  // namespace vyn
