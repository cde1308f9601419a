/*
 * Turns the label styles and captions into Qt widgets. TVynCustomLabel gets a style from
 * BerekenLabelStijl and sets it as font, palette and geometry, keeping the label's left, right or
 * centre edge in place, and it draws its own text. Colour comes in two layers: fontKleur_ is the
 * colour asked for, and ToonFontKleur derives getoondeKleur_ and an optional plate from it against
 * ondergrond_, which is set by PasOpmaakToe or by the first showEvent. TCustomCalcLabel builds its
 * caption from Vorm() and paints number kinds through TekenCelTekst. TVynCustomEtiket keeps its
 * caption empty and lays out and paints its Lines itself.
 */
#include "tools/controls/labels.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <mutex>

#include "platform/codepage.h"
#include "tools/controls/grid.h"
#include "tools/controls/palette.h"
#include "tools/controls/toolkit_services.h"
#include "tools/paint/cell_canvas.h"
#include "tools/paint/screen.h"

namespace vyn {

void InstalleerLabelFonts() {
  // std::call_once registers the substitution once per process, however many labels are
  // constructed.
  static std::once_flag eenmaal;
  std::call_once(eenmaal, [] { QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")); });
}

// ---- TVynCustomLabel ----

TVynCustomLabel::TVynCustomLabel(QWidget* parent) : QLabel(parent) {
  // Runs before any font is set, so a number style that asks for "MS Sans Serif" resolves to the
  // substitute.
  InstalleerLabelFonts();
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(false);
  // ondergrond_ is still empty here, so the shown colour is the black that was asked for.
  SetFontKleur(clBlack);
}

void TVynCustomLabel::SetCaption(const std::string& tekst) {
  // An unchanged caption returns early, with no new layout and no repaint.
  if (tekst == caption_) return;
  caption_ = tekst;
  setText(cp::naarQString(tekst));
  // AdjustBounds measures text(), so setText must come first.
  AdjustBounds();
  update();
}

void TVynCustomLabel::SetCanChangeColors(bool aan) {
  canChangeColors_ = aan;
  // Turning colours off stores loGeen. The ZetOpmaak reached through SetLabelOpmaak returns at
  // once because canChangeColors_ is already false, so the font and colours stay as they are.
  if (!aan && labelOpmaak_ != TLabelOpmaak::loCustom) SetLabelOpmaak(TLabelOpmaak::loGeen);
}

void TVynCustomLabel::SetLabelOpmaak(TLabelOpmaak opmaak) {
  if (opmaak == labelOpmaak_) return;
  // The style is applied with the current size and font family. labelOpmaak_ is written only
  // afterwards, so ToonFontKleur inside ZetOpmaak still sees the previous style.
  ZetOpmaak(opmaak, opmaakGrootte_, FontNaam());
  labelOpmaak_ = (canChangeColors_ || opmaak == TLabelOpmaak::loCustom) ? opmaak : TLabelOpmaak::loGeen;
}

void TVynCustomLabel::ZetOpmaak(TLabelOpmaak opmaak, Integer grootte, const std::string& fontNaam) {
  ZetOpmaak(opmaak, grootte, fontNaam, PaletVan(this));
}

void TVynCustomLabel::ZetOpmaak(TLabelOpmaak opmaak, Integer grootte, const std::string& fontNaam,
                                const TKleurPalet& palet) {
  // Nothing is applied and OnChangeLabelOpmaak does not fire.
  if (!canChangeColors_) return;
  // The anchor is taken before AdjustBounds resizes the label. Example: a right-aligned label at
  // x=100 with width 50 gives anchor 150; if the new font makes it 70 wide, SetEind(150) moves it
  // to x=80.
  const int anker = alignment_ == TAlignment::taRightJustify ? Eind()
                    : alignment_ == TAlignment::taCenter     ? x() + width() / 2
                                                             : x();
  if (opmaak != TLabelOpmaak::loCustom) {
    // The current font style is passed so that loTotaal can keep it.
    const TLabelStijl s = BerekenLabelStijl(opmaak, grootte, fontNaam, StandaardFontGrootte(), FontStijl(), palet);
    opmaakGrootte_ = grootte;
    SetTransparent(s.Transparant);
    if (!s.Transparant) SetColor(s.Achtergrond);
    QFont f = font();
    f.setFamily(QString::fromStdString(s.FontNaam));
    // Clamped so that a zero or negative size from the table still gives a valid point size.
    f.setPointSize(std::max<Integer>(s.Grootte, 1));
    f.setBold(s.Stijl & fsBold);
    f.setItalic(s.Stijl & fsItalic);
    f.setUnderline(s.Stijl & fsUnderline);
    f.setStrikeOut(s.Stijl & fsStrikeOut);
    setFont(f);
    SetFontKleur(s.Kleur);
    // The hover colour follows the palette as well.
    MouseOverColor = palet.MuisOver;
    AdjustBounds();
  }
  // Fires for loCustom too, before the label is moved back to its anchor.
  if (OnChangeLabelOpmaak) OnChangeLabelOpmaak();
  switch (alignment_) {
    case TAlignment::taLeftJustify: move(anker, y()); break;
    case TAlignment::taRightJustify: SetEind(anker); break;
    case TAlignment::taCenter: move(anker - width() / 2, y()); break;
  }
}

void TVynCustomLabel::SetHyperlink(const std::string& tekst) {
  // Only the first hyperlink on a loGeen or loNormaal label switches it to loHtml. Labels with
  // other styles keep theirs.
  if (hyperlink_.empty() &&
      (labelOpmaak_ == TLabelOpmaak::loGeen || labelOpmaak_ == TLabelOpmaak::loNormaal))
    SetLabelOpmaak(TLabelOpmaak::loHtml);
  hyperlink_ = tekst;
}

void TVynCustomLabel::SetEind(int eind) {
  // Only the position changes. Example: x=10, width 40 and eind 80 give x=40.
  if (eind != Eind()) move(eind - width(), y());
}

void TVynCustomLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  update();
}

void TVynCustomLabel::SetAutoSize(bool aan) {
  autoSize_ = aan;
  // With AutoSize off, AdjustBounds returns at once and the current size stays.
  AdjustBounds();
}

void TVynCustomLabel::SetTransparent(bool aan) {
  transparent_ = aan;
  // Opacity changes what lies behind the text, so the readable colour is worked out again.
  VolgOndergrond();
  update();
}

void TVynCustomLabel::SetColor(TColor kleur) {
  color_ = kleur;
  VolgOndergrond();
  update();
}

// A label made readable on its ground follows a change of that ground.
void TVynCustomLabel::VolgOndergrond() {
  // Before the first show or theming walk there is no ground, so nothing is recalculated.
  if (!ondergrond_) return;
  const TColor nieuw = Grond();
  if (nieuw == *ondergrond_) return;
  ondergrond_ = nieuw;
  ToonFontKleur();
}

void TVynCustomLabel::SetFontKleur(TColor kleur) {
  fontKleur_ = kleur;
  ToonFontKleur();
}

TColor TVynCustomLabel::Grond() const {
  // An opaque label stands on its own colour. A transparent one stands on its parent's background,
  // or on clBtnFace when it has no parent.
  if (!transparent_) return ColorToRGB(color_);
  return parentWidget() ? KleurAchter(parentWidget()) : ColorToRGB(clBtnFace);
}

namespace {

// Threshold on HSV saturation, which runs from 0 to 1.
constexpr float Verzadigd = 0.5F;

// A colour with a hue of its own whose readable shade has lost it: a red
// lightened to pink or white.
bool VerliestTint(TColor gevraagd, TColor getoond) {
  // Example: a red of saturation 1.0 whose readable shade is a pink below 0.5 counts as having
  // lost its hue.
  return KleurNaarQColor(gevraagd).hsvSaturationF() >= Verzadigd &&
         KleurNaarQColor(getoond).hsvSaturationF() < Verzadigd;
}

// A colour that says something keeps its hue; plain text that cannot be read
// turns black or white, not a grey that looks disabled.
TColor Leesbaar(TColor tekst, TColor grond) {
  return KleurNaarQColor(tekst).hsvSaturationF() >= Verzadigd ? LeesbareTint(tekst, grond)
                                                              : LeesbareKleur(tekst, grond);
}

}  // namespace

void TVynCustomLabel::ToonFontKleur() {
  // The plate is cleared first, so each call derives afresh from fontKleur_ and never from the
  // previously shown colour.
  plaat_.reset();
  getoondeKleur_ = ondergrond_ ? Leesbaar(fontKleur_, *ondergrond_) : fontKleur_;
  // A plate is used only for a transparent loCustom label with a known ground. The tint is then
  // computed against the KleurVeld plate instead of the ground.
  if (ondergrond_ && transparent_ && labelOpmaak_ == TLabelOpmaak::loCustom &&
      VerliestTint(fontKleur_, getoondeKleur_)) {
    plaat_ = KleurVeld;
    getoondeKleur_ = LeesbareTint(fontKleur_, *plaat_);
  }
  QPalette p = palette();
  // The disabled colour stays the palette's: a disabled label is drawn greyed.
  p.setColor(QPalette::Active, QPalette::WindowText, KleurNaarQColor(getoondeKleur_));
  p.setColor(QPalette::Inactive, QPalette::WindowText, KleurNaarQColor(getoondeKleur_));
  setPalette(p);
  update();
}

TFontStyles TVynCustomLabel::FontStijl() const {
  const QFont& f = font();
  // Inverse of SetFontStijl. Example: bold and underlined give 1|4 = 5.
  return static_cast<TFontStyles>((f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) |
                                  (f.underline() ? fsUnderline : 0) | (f.strikeOut() ? fsStrikeOut : 0));
}

void TVynCustomLabel::SetFontStijl(TFontStyles stijl) {
  QFont f = font();
  f.setBold(stijl & fsBold);
  f.setItalic(stijl & fsItalic);
  f.setUnderline(stijl & fsUnderline);
  f.setStrikeOut(stijl & fsStrikeOut);
  setFont(f);
}

std::string TVynCustomLabel::FontNaam() const { return font().family().toStdString(); }

void TVynCustomLabel::AdjustBounds() {
  if (!autoSize_) return;
  const QFontMetrics fm(font());
  // An empty caption measures as one blank, as the platform label did.
  const QString t = caption_.empty() ? QStringLiteral(" ") : text();
  // A caption of several lines: the widest line, every line high.
  const QStringList regels = t.split(QChar('\n'));
  // The width is that of the widest line.
  int b = 0;
  for (const QString& r : regels) b = std::max(b, fm.horizontalAdvance(r));
  // Example: three lines with a lineSpacing of 16 give a height of 48.
  const int h = regels.size() == 1 ? fm.height() : fm.lineSpacing() * static_cast<int>(regels.size());
  // A right-aligned label keeps its right edge. Example: x=100, width 60 and a measured 80 give
  // left=80.
  const int left = alignment_ == TAlignment::taRightJustify ? x() + width() - b : x();
  setGeometry(left, y(), b, h);
}

void TVynCustomLabel::Click() {
  // The hyperlink wins over OnClick. A hyperlink without OnHyperlink falls through to OnClick.
  if (!hyperlink_.empty() && OnHyperlink)
    OnHyperlink(hyperlink_);
  else if (OnClick)
    OnClick();
}

int TVynCustomLabel::TekstVlaggen() const {
  const int h = alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                : alignment_ == TAlignment::taCenter     ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
  // The text is always top-aligned, and it wraps only when QLabel's wordWrap is on.
  return h | Qt::AlignTop | (wordWrap() ? Qt::TextWordWrap : 0);
}

void TVynCustomLabel::TekenAchtergrond(QPainter& p) {
  // An opaque fill takes precedence over the plate. The Disabled pen comes from the untouched
  // palette group.
  if (!transparent_) p.fillRect(rect(), KleurNaarQColor(color_));
  else if (plaat_) p.fillRect(rect(), KleurNaarQColor(*plaat_));
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
}

void TVynCustomLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TekenAchtergrond(p);
  // Draws text() itself, so QLabel's own painting is not used.
  p.drawText(rect(), TekstVlaggen(), text());
}

void TVynCustomLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  // Click fires only for a left-button release inside the label, and it runs through VangAf.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) VangAf([&] { Click(); });
}

void TVynCustomLabel::enterEvent(QEnterEvent* e) {
  QLabel::enterEvent(e);
  // A loHtml label turns HotTrack on for good at its first enter.
  if (labelOpmaak_ == TLabelOpmaak::loHtml) HotTrack = true;
  // muisBinnen_ stops a second enter from saving the hover colour as the colour to restore.
  if (!(HotTrack || OnClick) || muisBinnen_) return;
  muisBinnen_ = true;
  // The asked colour and style are saved here and restored on leave.
  bewaardeKleur_ = fontKleur_;
  bewaardeStijl_ = FontStijl();
  SetFontKleur(MouseOverColor);
  SetFontStijl(MouseOverStyle);
}

void TVynCustomLabel::leaveEvent(QEvent* e) {
  QLabel::leaveEvent(e);
  if (!muisBinnen_) return;
  muisBinnen_ = false;
  SetFontKleur(bewaardeKleur_);
  SetFontStijl(bewaardeStijl_);
}

void TVynCustomLabel::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  // A new font re-fits the size.
  if (e->type() == QEvent::FontChange) AdjustBounds();
}

// A label the scheme's walk never reached (on a dialog in the desktop's own
// colours) took the scheme's text colour all the same: it reads on what it
// stands on, as a walked label does.
void TVynCustomLabel::showEvent(QShowEvent* e) {
  QLabel::showEvent(e);
  // This happens only at the first show, and only for labels that change colours. Later shows keep
  // the ground found then.
  if (!canChangeColors_ || ondergrond_) return;
  ondergrond_ = Grond();
  ToonFontKleur();
}

// ---- TNewLabel ----

TNewLabel::TNewLabel(QWidget* parent) : TVynCustomLabel(parent) {
  // Starts as loNormaal, Arial 9, in the palette of the label's window.
  ZetOpmaak(TLabelOpmaak::loNormaal, 9, "Arial");
}

TNewLabel::TNewLabel(const std::string& caption, QWidget* parent) : TNewLabel(parent) { SetCaption(caption); }

// ---- TCustomCalcLabel ----

TCustomCalcLabel::TCustomCalcLabel(QWidget* parent) : TVynCustomLabel(parent) {
  // AutoSize follows the kind before the first mask is shown.
  SetAutoSize(CalcLabelAutoSize(hetType_));
  ToonLeegMasker();
}

void TCustomCalcLabel::SetHetType(TvalType soort) {
  if (soort == hetType_) return;
  hetType_ = soort;
  // Changing the kind does not rebuild the caption.
  SetAutoSize(CalcLabelAutoSize(soort));
}

Integer TCustomCalcLabel::MaxLength() const { return StandaardVeldLengte(lengte_, hetType_); }

void TCustomCalcLabel::SetMaxLength(Integer lengte) {
  // A length equal to the kind's default is stored as 0, so MaxLength keeps following the default
  // of whatever kind is current.
  lengte_ = lengte == StandaardVeldLengte(0, hetType_) ? 0 : lengte;
}

std::string TCustomCalcLabel::ValutaStr() const {
  switch (valutaDisp_) {
    case TValutaDisp::vdGeen: return {};
    case TValutaDisp::vdNormaal: return ValutaTeken;
    case TValutaDisp::vdSpeciaal: return eigenTeken_;
  }
  // Reached only for a value outside the enum.
  return {};
}

TCalcLabelVorm TCustomCalcLabel::Vorm() const {
  // A snapshot of the current settings. The caption changes only at the next ZetWaarde or
  // ToonLeegMasker.
  return {hetType_, MaxLength(), decimalen_, valutaDisp_, ValutaStr()};
}

void TCustomCalcLabel::ZetWaarde(const TWaardeRec& waarde) { SetCaption(CalcLabelTekst(waarde, Vorm())); }

void TCustomCalcLabel::ToonLeegMasker() {
  SetCaption(LeegMasker(Vorm()));
  // Without AutoSize, the width becomes the mask's width plus 4 pixels and the height stays.
  if (!AutoSize()) resize(QFontMetrics(font()).horizontalAdvance(text()) + 4, height());
}

void TCustomCalcLabel::Adjust() {
  TVynCustomGrid* grid = volger_.Grid();
  if (!grid || volger_.Kolom() < 0) return;
  try {
    // The column is clamped to the last one, so column 7 on a 5-column grid becomes 4. Any
    // exception from either step unlinks the follower.
    volger_.ZetKolom(std::min<Integer>(volger_.Kolom(), grid->ColCount() - 1));
    grid->SetSizeGridGoed();
  } catch (...) {
    volger_.MaakVrij();
  }
}

void TCustomCalcLabel::paintEvent(QPaintEvent* e) {
  // Kinds that are not drawn by the label itself use the plain text painting.
  if (!CalcLabelTekentZelf(hetType_)) {
    TVynCustomLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  TekenAchtergrond(p);
  TPainterCanvas canvas(p);
  const TCelRect r{0, 0, width(), height()};
  TekenCelTekst(Caption(), r, canvas, ValutaStr(), valutaDisp_, hetType_, 0, 2);
}

TCalcLabel::TCalcLabel(QWidget* parent) : TCustomCalcLabel(parent) {
  // The mask is shown again after loGetal because the style changed the font that the width is
  // measured with.
  SetAlignment(TAlignment::taRightJustify);
  SetLabelOpmaak(TLabelOpmaak::loGetal);
  ToonLeegMasker();
}

// ---- TVynCustomEtiket ----

TVynCustomEtiket::TVynCustomEtiket(QWidget* parent) : TVynCustomLabel(parent) {
  // This call already reaches the etiket's AdjustBounds, which sizes the label whatever autoSize_
  // holds.
  SetAutoSize(false);
  // Without a parent, regelHoogte_ keeps 16 until a ParentChange.
  MeetRegelHoogte();
}

void TVynCustomEtiket::SetLines(const std::vector<std::string>& regels) {
  lines_ = regels;
  HerLayout();
}

void TVynCustomEtiket::SetLineSpacing(Integer n) {
  lineSpacing_ = n;
  HerLayout();
}

Integer TVynCustomEtiket::Tussenruimte() const { return EtiketTussenruimte(font().pointSize(), lineSpacing_); }

void TVynCustomEtiket::MeetRegelHoogte() {
  if (!parentWidget()) return;
  const QFontMetrics fm(font());
  // Font height plus any positive leading.
  regelHoogte_ = fm.height() + std::max(0, fm.leading());
  // When the metrics give no height, the bounding height of a sample text is used.
  if (regelHoogte_ <= 0) regelHoogte_ = fm.boundingRect(cp::naarQString("\xC5p)j")).height();
}

void TVynCustomEtiket::ZetOpmaak(TLabelOpmaak opmaak, Integer grootte, const std::string& fontNaam,
                                 const TKleurPalet& palet) {
  TVynCustomLabel::ZetOpmaak(opmaak, grootte, fontNaam, palet);
  // The label is laid out again so that the new font's line height is measured.
  HerLayout();
}

void TVynCustomEtiket::AdjustBounds() {
  MeetRegelHoogte();
  const int b = MaxTekstPixels(lines_, font());
  const int h = EtiketHoogte(static_cast<Integer>(lines_.size()), regelHoogte_, Tussenruimte());
  int left = x();
  // Centred labels keep their centre. Example: x=0, width 100 and b=60 give left=20.
  if (Alignment() == TAlignment::taRightJustify)
    left = x() + width() - b;
  else if (Alignment() == TAlignment::taCenter)
    left = x() + (width() - b) / 2;
  setGeometry(left, y(), b, h);
}

void TVynCustomEtiket::HerLayout() {
  // The lines are drawn by paintEvent, so the inherited caption stays empty.
  if (!Caption().empty()) SetCaption({});
  AdjustBounds();
  update();
}

void TVynCustomEtiket::VervangCodes(const TCodeVervanger& vervang) {
  for (auto& r : lines_) r = vervang(r);
  HerLayout();
}

void TVynCustomEtiket::changeEvent(QEvent* e) {
  TVynCustomLabel::changeEvent(e);
  // A ParentChange counts too, because the line height is measured only once there is a parent.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::ParentChange) AdjustBounds();
}

void TVynCustomEtiket::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TekenAchtergrond(p);
  const int gap = Tussenruimte();
  int top = 0;
  // huidigeRegel_ holds the line being drawn during painting and -1 otherwise.
  for (huidigeRegel_ = 0; huidigeRegel_ < static_cast<Integer>(lines_.size()); ++huidigeRegel_) {
    p.drawText(QRect(0, top, width(), regelHoogte_), TekstVlaggen(), cp::naarQString(lines_[huidigeRegel_]));
    // Each line starts one line height plus the gap below the previous one.
    top += regelHoogte_ + gap;
  }
  huidigeRegel_ = -1;
}

TVynEtiket::TVynEtiket(QWidget* parent) : TVynCustomEtiket(parent) { ZetOpmaak(TLabelOpmaak::loNormaal, 9, "Arial"); }

bool TVynCustomLabel::EigenAchterKleur(TColor& kleur) const {
  // A plate counts as an own background even on a transparent label.
  if (plaat_) {
    kleur = *plaat_;
    return true;
  }
  if (Transparent()) return false;
  kleur = ColorToRGB(Color());
  return true;
}

// The theming walk: palette colours and the font.
void TVynCustomLabel::PasOpmaakToe(const TOpmaak& o) {
  // The label's current style is applied with the walk's size and font.
  ZetOpmaak(LabelOpmaak(), o.Grootte, o.FontNaam, o.Palet);
  // A heading, link or warning colour that vanishes on this background gives
  // way to a tint of it; the colour asked for stays the source of the tint.
  if (CanChangeColors()) ondergrond_ = Grond();
  else ondergrond_.reset();
  ToonFontKleur();
  // The walk's hyperlink action is attached only to labels that have a hyperlink.
  if (!Hyperlink().empty() && o.HyperlinkActie) OnHyperlink = o.HyperlinkActie;
}

}  // namespace vyn
