#pragma once
// The window-less controls of the screens' look: the flat rounded button drawn
// from a strip of five state pictures (exclusive in groups, like the page
// buttons "Personalia", "Schenking", "Historie"), the line arrow in twelve
// styles, and the plain coloured area.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/paint/colours.h"
#include "tools/controls/theming.h"

namespace vyn {

// ---- the arrow's geometry, without a widget ----

enum TArrowStyle : std::uint8_t {
  arDownRight = 0, arDownLeft, arLeft, arRight, arUp, arDown,
  arUpRight, arUpLeft, arLeftDown, arRightDown, arLeftUp, arRightUp
};

struct TPijlVorm {
  bool Geldig = false;
  std::vector<QPoint> Schacht;  // joined in order
  QRect KopVierkant;            // left, top, side 2 × HeadSize
  std::array<QPoint, 3> Kop{};  // the filled triangle
};

// The shaft, head square and head of an arrow W × H with head size h.
TPijlVorm BerekenPijl(int stijl, int breedte, int hoogte, int headSize);

// ---- the state strip, without a widget ----

enum TGraphBtnState : std::uint8_t { gbNormal = 0, gbDisabled = 1, gbPressed = 2, gbDown = 3, gbHot = 4 };

class TCustomGraphBtn : public QWidget {
  Q_OBJECT
 public:
  explicit TCustomGraphBtn(QWidget* parent = nullptr);

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool aan);
  bool Highlight() const { return highlight_; }
  void SetHighlight(bool aan);
  bool Down() const { return down_; }
  void SetDown(bool down);
  TGraphBtnState State() const { return state_; }
  bool Pressing() const { return pressing_; }

  const QImage& StateStrip() const;
  bool StripHorizontal() const { return stripHorizontal_; }
  void SetStrip(const QImage& strip);
  void SetStripOrientation(bool horizontaal);
  // The picture of a state as it is cut from the strip.
  QImage Plaatje(TGraphBtnState s) const;

  void NotifyGroup();
  // Another button of the same parent went down (CM_BUTTONPRESSED).
  void ButtonPressed(int groupIndex, QObject* afzender);

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void changeEvent(QEvent*) override;

  TGraphBtnState state_ = gbNormal;
  // Called before the strip is read or painted, so a subclass can draw it late.
  virtual void WerkStripBij() {}
  // Takes the strip and the size of one picture, without asking for a paint.
  void NeemStrip(const QImage& strip);

 private:
  bool stripHorizontal_ = false;
  bool stripFixed_ = false;
  int groupIndex_ = 0;
  QImage strip_;
  bool allowAllUp_ = false;
  bool highlight_ = true;
  bool pressing_ = false;
  bool down_ = false;
};

class TCustomSpecBtn : public TCustomGraphBtn, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TCustomSpecBtn(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

  bool CanChangeColors = true;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  TColor Buttoncolor() const { return buttoncolor_; }
  void SetButtoncolor(TColor k);
  TColor ButtonDownColor() const { return buttonDownColor_; }
  void SetButtonDownColor(TColor k);
  TColor MoveOverTextColor() const { return moveOverTextColor_; }
  void SetMoveOverTextColor(TColor k);
  TColor TextColor() const { return textColor_; }
  void SetTextColor(TColor k);
  TColor GrayTextColor() const { return grayTextColor_; }
  void SetGrayTextColor(TColor k);
  int BorderSize() const { return borderSize_; }
  void SetBorderSize(int n);
  int RoundNess() const { return roundNess_; }
  void SetRoundNess(int n);
  int Tightness() const { return tightness_; }
  void SetTightness(int n);
  // The button's own background (the strip's fill).
  TColor Color() const { return color_; }
  void SetColor(TColor k);
  // The strip's fill is the parent's background instead of Color, so the
  // corners blend with whatever the button stands on; the scheme leaves Color alone.
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool aan);

  // Draws the five pictures, stacked, into the bitmap and gives it back.
  virtual QImage& BuildStrip(QImage& strip);
  // Rebuilds the strip now from the current size, caption, font and colours.
  void Herbouw();

 protected:
  void changeEvent(QEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void WerkStripBij() override;

 private:
  // The strip no longer matches the settings; it is drawn again when next read or painted.
  void Verouderd();
  void DrawStateFrame(QImage& strip, int k, TColor vlak, TColor tekst);
  template <class T>
  void Zet(T& veld, T waarde);

  std::string caption_;
  TColor buttoncolor_ = clBtnFace;
  TColor buttonDownColor_ = clWindow;
  TColor moveOverTextColor_ = clHighlightText;
  TColor textColor_ = clBtnText;
  TColor grayTextColor_ = clGrayText;
  int borderSize_ = 1;
  int roundNess_ = 0;
  int tightness_ = 1;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  bool bouwt_ = false;
  bool verouderd_ = true;
};

class TSpecBtn : public TCustomSpecBtn {
  Q_OBJECT
 public:
  using TCustomSpecBtn::TCustomSpecBtn;
};

class TVynArrow : public QWidget, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynArrow(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;

  // The right edge: always Left + Width.
  int Eind() const { return x() + width(); }
  void SetEind(int x);
  TColor LineColor() const { return lineColor_; }
  void SetLineColor(TColor k);
  int LineSize() const { return lineSize_; }
  void SetLineSize(int n);
  int HeadSize() const { return headSize_; }
  void SetHeadSize(int n);
  bool BestFit() const { return false; }
  void SetBestFit(bool);
  int ArrowStyle() const { return arrowStyle_; }
  void SetArrowStyle(int stijl);

  QRect GetHeadRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void PasAan();
  void Meld(const char* waar) const;
  TColor lineColor_ = clBlack;
  int lineSize_ = 2;
  int headSize_ = 4;
  int arrowStyle_ = arDownRight;
};

class TVynVlak : public QWidget, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynVlak(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;
  bool EigenAchterKleur(TColor& kleur) const override {
    kleur = ColorToRGB(color_);
    return true;
  }
  bool AutoColor = true;
  TColor Color() const { return color_; }
  void SetColor(TColor k);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TColor color_ = 0xE0E0E0;
};

}  // namespace vyn
