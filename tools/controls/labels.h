#pragma once
// The labels that draw every text on the forms: TNewLabel (plain label with the
// named styles of the palette), TCalcLabel (a value in the display form of its
// kind, optionally under a column of a typed grid) and TVynEtiket (several
// lines with their own spacing). The style table and the captions are in
// label_core.h; this is the drawing and the widget side.
#include <QLabel>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/binding/data_control.h"
#include "tools/controls/column_follower.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/grid.h"
#include "tools/controls/label_core.h"
#include "tools/controls/theming.h"

namespace vyn {


enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// Maps "MS Sans Serif" to Liberation Sans (fontconfig knows Arial and Courier
// New already). Runs once; every label calls it before it takes a font.
void InstalleerLabelFonts();

class TVynCustomLabel : public QLabel, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynCustomLabel(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;
  // A transparent label shows what lies behind it.
  bool EigenAchterKleur(TColor& kleur) const override;

  // Windows-1252 caption; "&" is shown as it is.
  std::string Caption() const { return caption_; }
  virtual void SetCaption(const std::string& tekst);

  bool CanChangeColors() const { return canChangeColors_; }
  virtual void SetCanChangeColors(bool aan);
  TLabelOpmaak LabelOpmaak() const { return labelOpmaak_; }
  void SetLabelOpmaak(TLabelOpmaak opmaak);
  // Applies a style with a size and font name in the palette's colours (the
  // theming walk calls it for every label); without a palette, in those of
  // the label's window.
  virtual void ZetOpmaak(TLabelOpmaak opmaak, Integer grootte, const std::string& fontNaam,
                         const TKleurPalet& palet);
  void ZetOpmaak(TLabelOpmaak opmaak, Integer grootte, const std::string& fontNaam);
  Integer OpmaakGrootte() const { return opmaakGrootte_; }

  const std::string& Hyperlink() const { return hyperlink_; }
  void SetHyperlink(const std::string& tekst);

  bool HotTrack = false;
  TColor MouseOverColor = clBlue;
  TFontStyles MouseOverStyle = fsUnderline;
  std::function<void()> OnChangeLabelOpmaak;
  // Attached by the framework: called with Hyperlink on a click.
  std::function<void(const std::string&)> OnHyperlink;
  std::function<void()> OnClick;

  // Right edge; setting it moves the label, the width stays.
  int Eind() const { return x() + width(); }
  void SetEind(int eind);
  void SetBounds(int left, int top, int breedte, int hoogte) { setGeometry(left, top, breedte, hoogte); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool aan);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool aan);
  TColor Color() const { return color_; }
  void SetColor(TColor kleur);
  // The colour asked for; the walk of a colour scheme never changes it.
  TColor FontKleur() const { return fontKleur_; }
  void SetFontKleur(TColor kleur);
  // The colour drawn: FontKleur, or where the scheme's walk found it
  // unreadable on what lies behind, a tint of it that reads there. Always
  // derived from FontKleur, so switching schemes back and forth never drifts.
  TColor GetoondeKleur() const { return getoondeKleur_; }
  // A transparent label in its own colour (a warning) whose colour no shade
  // of which reads on what lies behind without losing its hue (red on teal
  // turns white) stands on a plate of the field colour; none otherwise.
  std::optional<TColor> Plaat() const { return plaat_; }
  TFontStyles FontStijl() const;
  void SetFontStijl(TFontStyles stijl);
  // The font name as asked for (before substitution).
  std::string FontNaam() const;

  // Fits the size to the caption when AutoSize is on, keeping a right-aligned label's right edge.
  virtual void AdjustBounds();
  // A click: the hyperlink event with Hyperlink, otherwise OnClick.
  virtual void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

  // Text drawing of the plain label: fills when opaque, draws the caption at its alignment.
  void TekenAchtergrond(QPainter& p);
  int TekstVlaggen() const;

 private:
  void ToonFontKleur();
  void VolgOndergrond();
  // What lies behind the label's text, its plate left out.
  TColor Grond() const;

  std::string caption_;
  bool canChangeColors_ = true;
  TLabelOpmaak labelOpmaak_ = TLabelOpmaak::loNormaal;
  Integer opmaakGrootte_ = 9;
  std::string hyperlink_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = true;
  bool transparent_ = true;
  TColor color_ = clBtnFace;
  TColor fontKleur_ = clBlack;
  TColor getoondeKleur_ = clBlack;
  // What the text was made readable on: by the scheme's walk, or when the
  // label is first shown; none before that or when it keeps its colours.
  std::optional<TColor> ondergrond_;
  std::optional<TColor> plaat_;
  bool muisBinnen_ = false;
  TColor bewaardeKleur_ = clBlack;
  TFontStyles bewaardeStijl_ = 0;
};

class TNewLabel : public TVynCustomLabel, public IVynCodeTeksten {
  Q_OBJECT
 public:
  explicit TNewLabel(QWidget* parent = nullptr);
  TNewLabel(const std::string& caption, QWidget* parent);
  void VervangCodes(const TCodeVervanger& vervang) override { SetCaption(vervang(Caption())); }
};

class TCustomCalcLabel : public TVynCustomLabel, public IDataControl {
  Q_OBJECT
 public:
  explicit TCustomCalcLabel(QWidget* parent = nullptr);

  // IDataControl
  TControlSoort ControlSoort() const override { return TControlSoort::csCalcLabel; }
  void SetWaarde(const TWaardeRec& waarde) override { ZetWaarde(waarde); }
  void GetWaarde(TWaardeRec&) override {}
  bool IsEnabled() const override { return isEnabled(); }
  void ZetEnabled(bool aan) override { setEnabled(aan); }
  bool KanFocusKrijgen() const override { return false; }
  void ZetFocus() override {}
  void ZetTabOrder(Integer) override {}
  void ZetKoppelNummer(Integer nummer) override { koppelNummer_ = nummer; }
  TvalType HetType() const override { return hetType_; }

  Integer KoppelNummer() const { return koppelNummer_; }
  void SetHetType(TvalType soort);
  // The kind's default length when none was asked for.
  Integer MaxLength() const;
  void SetMaxLength(Integer lengte);
  // The length as stored (0 = the kind's default).
  Integer OpgeslagenLengte() const { return lengte_; }
  Integer Decimalen() const { return decimalen_; }
  void SetDecimalen(Integer d) { decimalen_ = d; }
  TValutaDisp ValutaDisp() const { return valutaDisp_; }
  void SetValutaDisp(TValutaDisp v) { valutaDisp_ = v; }
  std::string ValutaStr() const;
  void SetValutaStr(const std::string& teken) { eigenTeken_ = NormaliseerValutaStr(teken); }

  TVynCustomGrid* KolomGrid() const { return volger_.Grid(); }
  void SetKolomGrid(TVynCustomGrid* grid) { volger_.Koppel(this, grid); }
  Integer KolomNr() const { return volger_.Kolom(); }
  void SetKolomNr(Integer nr) { volger_.ZetKolom(nr); }
  // Reading is always False; writing aligns the label under its column.
  bool GetAdjust() const { return false; }
  void SetAdjust(bool) { Adjust(); }
  void Adjust();

  // Shows the value in the display form of HetType; EvalFout for a kind that does not fit.
  void ZetWaarde(const TWaardeRec& waarde);
  // The caption of an unset label; without AutoSize the width follows the mask.
  void ToonLeegMasker();
  TCalcLabelVorm Vorm() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Integer koppelNummer_ = 0;
  TvalType hetType_ = TvalType::valInt;
  Integer lengte_ = 0;
  Integer decimalen_ = 0;
  TValutaDisp valutaDisp_ = TValutaDisp::vdGeen;
  std::string eigenTeken_;
  TKolomVolger volger_;
};

class TCalcLabel : public TCustomCalcLabel {
  Q_OBJECT
 public:
  explicit TCalcLabel(QWidget* parent = nullptr);
};

class TVynCustomEtiket : public TVynCustomLabel, public IVynCodeTeksten {
  Q_OBJECT
 public:
  explicit TVynCustomEtiket(QWidget* parent = nullptr);

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& regels);
  Integer LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(Integer n);
  Integer TekstHoogte() const { return 0; }
  void SetTekstHoogte(Integer) {}
  bool BestFit() const { return false; }
  void SetBestFit(bool) { HerLayout(); }
  Integer RegelHoogte() const { return regelHoogte_; }
  // Pixels between two lines at the current font size.
  Integer Tussenruimte() const;

  using TVynCustomLabel::ZetOpmaak;
  void ZetOpmaak(TLabelOpmaak opmaak, Integer grootte, const std::string& fontNaam,
                 const TKleurPalet& palet) override;
  void AdjustBounds() override;
  void VervangCodes(const TCodeVervanger& vervang) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void MeetRegelHoogte();
  void HerLayout();

  std::vector<std::string> lines_;
  Integer lineSpacing_ = 2;
  Integer regelHoogte_ = 16;
  Integer huidigeRegel_ = -1;
};

class TVynEtiket : public TVynCustomEtiket {
  Q_OBJECT
 public:
  explicit TVynEtiket(QWidget* parent = nullptr);
};

}  // namespace vyn
