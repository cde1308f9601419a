#pragma once
// The platform's panel (a frame with bevels, a colour and a one-line caption)
// and the toolkit's panel, which can fill itself with a vertical gradient.
#include <string>

#include <QFrame>

#include "tools/paint/colours.h"
#include "tools/text/numbers.h"

namespace vyn {

enum class TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TCustomPanel(QWidget* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Horizontal and vertical placement of the caption (centred by default).
  Qt::Alignment Alignment() const { return alignment_; }
  void SetAlignment(Qt::Alignment a);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel b);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel b);
  Integer BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(Integer w);
  Integer BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(Integer w);
  TColor Color() const { return color_; }
  void SetColor(TColor c);

  // The rectangle left inside the bevels and the border (right and bottom exclusive).
  QRect BinnenRechthoek() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Fills the inner rectangle; the platform's panel with its colour.
  virtual void VulBinnenkant(QPainter& p, const QRect& binnen);

 private:
  std::string caption_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
  TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
  TPanelBevel bevelInner_ = TPanelBevel::bvNone;
  Integer bevelWidth_ = 1;
  Integer borderWidth_ = 0;
  TColor color_ = clBtnFace;
};

class TPanel : public TCustomPanel {
  Q_OBJECT
 public:
  using TCustomPanel::TCustomPanel;
};

class TVynPanel : public TCustomPanel {
  Q_OBJECT
 public:
  explicit TVynPanel(QWidget* parent = nullptr);

  bool Gradient() const { return gradient_; }
  void SetGradient(bool aan);
  TColor ColorHigh() const { return colorHigh_; }
  void SetColorHigh(TColor c);
  TColor ColorLow() const { return colorLow_; }
  void SetColorLow(TColor c);

 protected:
  void VulBinnenkant(QPainter& p, const QRect& binnen) override;

 private:
  bool gradient_ = false;
  TColor colorHigh_ = clSilver;
  TColor colorLow_ = clGray;
};

}  // namespace vyn
