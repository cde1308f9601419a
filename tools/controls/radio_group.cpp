/*
 * A radio group widget showing the state of its kern_, which holds the items, the chosen index and
 * each button's caption, enabled and checked state. Toon mirrors that state into one child
 * TGroupButton per item, and Indelen has kern_ arrange them with a font meter, then places them
 * and sizes the group. Keys and clicks on a button go back to the group (Toets, Teken,
 * KnopGekozen), which changes kern_ and calls Toon again, so the buttons never check themselves.
 * Focus moving between the group and its buttons counts as one entry, which shows a border and can
 * hand the focus to the checked button.
 */
#include "tools/controls/radio_group.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "platform/codepage.h"
#include "tools/binding/input_state.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/theming.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

namespace {

class FontMeter : public ITekstMeter {
 public:
  // Adapts QFontMetrics to ITekstMeter for kern_'s arrangement; every text counts as one line of
  // the font's height.
  FontMeter(const QFont& font, int ruimte) : fm_(font), ruimte_(ruimte) {}
  int TekstBreedte(std::string_view tekst) const override { return fm_.horizontalAdvance(cp::naarQString(tekst)); }
  int TekstHoogte(std::string_view) const override { return fm_.height(); }
  int RegelHoogte() const override { return fm_.height(); }
  int KnopRuimte() const override { return ruimte_; }

 private:
  QFontMetrics fm_;
  int ruimte_;
};

// The keys the group handles itself, rather than the button or Qt's focus chain.
bool IsGroepToets(int key) {
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- TGroupButton ---

TGroupButton::TGroupButton(TVynCustomRadioGroup* groep) : QRadioButton(groep), groep_(groep) {
  // Not auto-exclusive: checking comes only from kern_ through Toon. Click focus keeps Tab off the
  // single buttons; a button stays hidden until Indelen places it.
  setAutoExclusive(false);
  setFocusPolicy(Qt::ClickFocus);
  setProperty(EigenschapDeelVanControl, true);
  hide();
}

bool TGroupButton::event(QEvent* e) {
  // Tab and Backtab must be caught in event(), since QWidget::event spends them on the focus chain
  // before keyPressEvent sees them.
  if (e->type() == QEvent::KeyPress && IsGroepToets(static_cast<QKeyEvent*>(e)->key()) &&
      (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backtab)) {
    VangAf([&] { groep_->Toets(static_cast<QKeyEvent*>(e)); });
    return true;
  }
  return QRadioButton::event(e);
}

void TGroupButton::keyPressEvent(QKeyEvent* e) {
  // Qt's own button would walk the focus chain on the arrows; the group decides.
  if (IsGroepToets(e->key())) {
    VangAf([&] { groep_->Toets(e); });
    return;
  }
  bool gedaan = false;
  // Other keys may pick an item by its character; only a key the group leaves reaches the button
  // itself.
  VangAf([&] { gedaan = groep_->Teken(e); });
  if (!gedaan) QRadioButton::keyPressEvent(e);
}

void TGroupButton::nextCheckState() {
  // The group checks its buttons itself.
  if (inKlik_) return;
  inKlik_ = true;
  VangAf([&] { groep_->KnopGekozen(this); });
  inKlik_ = false;
}

void TGroupButton::focusInEvent(QFocusEvent* e) {
  QRadioButton::focusInEvent(e);
  VangAf([&] { groep_->FocusIn(e); });
}

void TGroupButton::focusOutEvent(QFocusEvent* e) {
  QRadioButton::focusOutEvent(e);
  VangAf([&] { groep_->FocusUit(e); });
}

// --- TVynCustomRadioGroup ---

TVynCustomRadioGroup::TVynCustomRadioGroup(QWidget* parent) : QWidget(parent) {
  // Starts 18 high; Indelen sets the real size.
  resize(width(), 18);
  // The group sizes itself; a layout takes that size.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  // kern_'s events reach OnClick and OnDataModify with the group as sender, when those are set.
  kern_.OnClick = [this] {
    if (OnClick) OnClick(this);
  };
  kern_.OnDataModify = [this] {
    if (OnDataModify) OnDataModify(this);
  };
}

TVynCustomRadioGroup::~TVynCustomRadioGroup() {
  // The callbacks capture this, and kern_ outlives the destructor's body, so they are cleared
  // first.
  kern_.OnClick = nullptr;
  kern_.OnDataModify = nullptr;
}

void TVynCustomRadioGroup::Toon() {
  const auto& staten = kern_.Knoppen();
  // Buttons are added, or below deleted, to match kern_'s count.
  const bool nieuw = knoppen_.size() < staten.size();
  while (knoppen_.size() < staten.size()) knoppen_.push_back(new TGroupButton(this));
  if (nieuw) {
    // New buttons join the focus chain at the window's end; they belong right after the group.
    QWidget* vorige = this;
    for (TGroupButton* k : knoppen_) {
      QWidget::setTabOrder(vorige, k);
      vorige = k;
    }
  }
  while (knoppen_.size() > staten.size()) {
    delete knoppen_.back();
    knoppen_.pop_back();
  }
  // The group itself takes Tab only while kern_ has it as a tab stop.
  setFocusPolicy(kern_.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  for (std::size_t i = 0; i < staten.size(); ++i) {
    TGroupButton* k = knoppen_[i];
    const QString tekst = cp::naarQString(staten[i].Caption);
    // The text is set only when it changed.
    if (k->text() != tekst) k->setText(tekst);
    k->setEnabled(staten[i].Enabled);
    k->setChecked(staten[i].Checked);
    // The checked button is the group's tab stop, unless the group is one itself.
    const bool tabStop = !kern_.TabStop() && static_cast<Integer>(i) == kern_.ItemIndex();
    k->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void TVynCustomRadioGroup::Indelen(bool resize) {
  // Guard: resizing inside Indelen brings a resizeEvent, which would call Indelen again; Terug
  // resets the flag on every exit, exceptions included.
  if (indelen_) return;
  indelen_ = true;
  struct Terug {
    bool& v;
    ~Terug() { v = false; }
  } terug{indelen_};
  Toon();
  if (knopRuimte_ < 0) {
    // What the style's radio button needs beside its text, once per font.
    QRadioButton proef;
    proef.setFont(font());
    proef.setText(QStringLiteral("X"));
    // The style's width of a radio button with "X" less the width of "X", at least 12; kept until
    // a font or style change resets it to -1.
    knopRuimte_ = std::max(12, proef.sizeHint().width() - QFontMetrics(font()).horizontalAdvance(QStringLiteral("X")));
  }
  const FontMeter meter(font(), knopRuimte_);
  const TIndeling ind = kern_.ArrangeButtons(meter, width(), height(), resize);
  for (std::size_t i = 0; i < ind.Knoppen.size() && i < knoppen_.size(); ++i) {
    const TKnopRechthoek& r = ind.Knoppen[i];
    knoppen_[i]->setGeometry(r.x, r.y, r.w, r.h);
    knoppen_[i]->show();
  }
  // GroepMaat is set only when kern_ gives the group a new size.
  if (ind.GroepMaat) {
    gepasteMaat_ = QSize(ind.GroepMaat->first, ind.GroepMaat->second);
    this->resize(gepasteMaat_);
    // The layout asks sizeHint again, which now answers the fitted size.
    updateGeometry();
  }
}

void TVynCustomRadioGroup::SetItems(const std::vector<std::string>& items) {
  kern_.SetItems(items);
  Toon();
  Indelen(true);
}

void TVynCustomRadioGroup::SetSoortgroep(TSoortGroep soort) {
  // The width becomes 120 when kern_ reports the kind changed.
  if (kern_.SetSoortgroep(soort)) resize(120, height());
  Toon();
  Indelen(false);
}

void TVynCustomRadioGroup::SetItemIndex(Integer index) {
  // inSelect_ stays set during the change, so a focus-in it causes draws no border and moves no
  // focus.
  inSelect_ = true;
  struct Terug {
    bool& v;
    ~Terug() { v = false; }
  } terug{inSelect_};
  kern_.SetItemIndex(index);
  Toon();
}

void TVynCustomRadioGroup::ZetItemIndexStil(Integer index) {
  kern_.ZetItemIndexStil(index);
  Toon();
}

void TVynCustomRadioGroup::SetSelectedCh(std::string_view tekst) {
  kern_.SetSelectedCh(tekst);
  Toon();
}

void TVynCustomRadioGroup::SetEnabledChars(std::string_view tekens) {
  kern_.SetEnabledChars(tekens);
  Toon();
  update();
}

void TVynCustomRadioGroup::KoppelTekst(TTekstVar tekst) {
  kern_.KoppelTekst(tekst);
  Toon();
}

void TVynCustomRadioGroup::SetArrangement(TArrangement a) {
  if (a == kern_.Arrangement()) return;
  kern_.SetArrangement(a);
  Indelen(true);
}

void TVynCustomRadioGroup::SetGapHorz(Integer gap) {
  // A negative gap is compared as 0, so an unchanged gap skips the relayout.
  if ((gap < 0 ? 0 : gap) == kern_.GapHorz()) return;
  kern_.SetGapHorz(gap);
  Indelen(false);
}

void TVynCustomRadioGroup::SetGapVert(Integer gap) {
  if ((gap < 0 ? 0 : gap) == kern_.GapVert()) return;
  kern_.SetGapVert(gap);
  Indelen(false);
}

void TVynCustomRadioGroup::SetOldHorzSizingMethod(bool aan) {
  kern_.SetOldHorzSizingMethod(aan);
  Indelen(false);
}

void TVynCustomRadioGroup::SetBestFit(bool) {
  // The argument is ignored: the width is nudged and restored, then the buttons are laid out with
  // resizing.
  resize(width() + 1, height());
  resize(width() - 1, height());
  Indelen(true);
}

void TVynCustomRadioGroup::SetBorderColor(TColor kleur) {
  if (kleur == borderColor_) return;
  borderColor_ = kleur;
  // Repainting matters only while the border shows.
  if (focusKader_) update();
}

void TVynCustomRadioGroup::SetStaatOpVynVlak(bool aan) {
  if (aan == staatOpVynVlak_) return;
  staatOpVynVlak_ = aan;
  ZetOpVynVlak(this, aan);
}

void TVynCustomRadioGroup::ZetAlleenLezen(bool aan) {
  kern_.ZetAlleenLezen(aan);
  Toon();
  update();
}

void TVynCustomRadioGroup::SetNegeerAlleenLezen(bool aan) {
  kern_.SetNegeerAlleenLezen(aan);
  Toon();
  update();
}

void TVynCustomRadioGroup::SetWaarde(const TWaardeRec& waarde) {
  try {
    kern_.SetWaarde(waarde);
  } catch (...) {
    // The buttons show kern_'s state also when the value is refused.
    Toon();
    throw;
  }
  Toon();
}

bool TVynCustomRadioGroup::KanFocusKrijgen() const { return KanFocus(this); }

void TVynCustomRadioGroup::ZetFocus() { setFocus(Qt::OtherFocusReason); }

void TVynCustomRadioGroup::VerlaatGroep(std::uint8_t richting) {
  // The group becomes a tab stop again, the focus is sent on to the next or previous control, and
  // the direction is recorded on the group.
  kern_.SetTabStop(true);
  Toon();
  PostVolgendeControl(this, richting == vrTerug);
  ZetVerlaatRichting(this, richting);
}

void TVynCustomRadioGroup::KnopGekozen(TGroupButton* knop) {
  // A button not in the list is ignored.
  for (std::size_t i = 0; i < knoppen_.size(); ++i) {
    if (knoppen_[i] == knop) {
      SetItemIndex(static_cast<Integer>(i));
      return;
    }
  }
}

int TVynCustomRadioGroup::KnopMetFocus() const {
  for (std::size_t i = 0; i < knoppen_.size(); ++i) {
    if (knoppen_[i]->hasFocus()) return static_cast<int>(i);
  }
  return -1;
}

void TVynCustomRadioGroup::FocusOpKnop() {
  const Integer i = kern_.ItemIndex();
  // Nothing happens when no item is chosen or the index has no button.
  if (i >= 0 && i < KnopAantal()) Knop(i)->setFocus(Qt::OtherFocusReason);
}

bool TVynCustomRadioGroup::Toets(QKeyEvent* e) {
  // Only Shift, Ctrl and Alt count.
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (!IsGroepToets(e->key())) return false;
  // With any of them held, a group not arranged vertically swallows the key.
  if (mods != Qt::NoModifier && kern_.Arrangement() != TArrangement::baVertical) {
    e->accept();  // ignored completely
    return true;
  }
  int key = e->key();
  // With WithShiftKey set, Ctrl+Down and Ctrl+Up act as Right and Left.
  if (kern_.WithShiftKey() && (mods & Qt::ControlModifier)) {
    if (key == Qt::Key_Down) key = Qt::Key_Right;
    if (key == Qt::Key_Up) key = Qt::Key_Left;
  }
  e->accept();
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      // An empty code clears the choice; the focus goes to the group, since no button is checked.
      SetSelectedCh("");
      setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Shift or Backtab leaves backwards; Tab, Return and Enter leave forwards.
      VerlaatGroep((mods & Qt::ShiftModifier) || key == Qt::Key_Backtab ? vrTerug : vrVooruit);
      return true;
    case Qt::Key_Up:
      // Up and Down leave the group rather than move within it.
      VerlaatGroep(vrTerug);
      return true;
    case Qt::Key_Down:
      VerlaatGroep(vrVooruit);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const bool vooruit = key == Qt::Key_Right;
      inSelect_ = true;
      struct Terug {
        bool& v;
        ~Terug() { v = false; }
      } terug{inSelect_};
      if (kern_.ItemIndex() == -1) {
        // With nothing chosen, Right chooses the first choosable item and Left the last.
        kern_.SetItemIndex(vooruit ? kern_.EersteKeuze() : kern_.LaatsteKeuze());
        Toon();
        FocusOpKnop();
      } else {
        // Steps from the focused button, else from the chosen one; a negative target means none,
        // and the key is still consumed.
        const int van = KnopMetFocus() >= 0 ? KnopMetFocus() : kern_.ItemIndex();
        const Integer doel = kern_.VolgendeKnop(van, vooruit);
        if (doel >= 0) {
          // A radio button that gets the focus this way is chosen.
          kern_.SetItemIndex(doel);
          Toon();
          Knop(doel)->setFocus(Qt::OtherFocusReason);
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool TVynCustomRadioGroup::Teken(QKeyEvent* e) {
  if (MetAltOfCtrl(e)) return false;
  char teken = 0;
  // Printable ASCII key codes are taken as they are; Qt gives letters their upper-case code, so a
  // and A pick the same item.
  if (e->key() > ' ' && e->key() <= '~') {
    teken = static_cast<char>(e->key());
  } else if (e->text().size() == 1) {
    // Else one typed character, turned into its code-page byte, counts when it lies above the
    // space.
    const int b = cp::vanUnicode(e->text().at(0).unicode());
    if (b > ' ') teken = static_cast<char>(b);
  }
  if (teken == 0) return false;
  // The item whose code is that character; none means the key is not handled here.
  const Integer index = kern_.IndexVanCode(teken);
  if (index < 0) return false;
  SetItemIndex(index);
  FocusOpKnop();
  return true;
}

bool TVynCustomRadioGroup::event(QEvent* e) {
  // Keys TabToets recognises go to Toets before Qt's focus handling.
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    VangAf([&] { Toets(static_cast<QKeyEvent*>(e)); });
    return true;
  }
  if (e->type() == QEvent::KeyPress &&
      (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backtab)) {
    // Tab with Ctrl or Alt: the group's table decides, never Qt's focus chain.
    VangAf([&] { Toets(static_cast<QKeyEvent*>(e)); });
    return true;
  }
  return QWidget::event(e);
}

void TVynCustomRadioGroup::keyPressEvent(QKeyEvent* e) {
  bool gedaan = false;
  VangAf([&] { gedaan = Toets(e) || Teken(e); });
  if (!gedaan) QWidget::keyPressEvent(e);
}

void TVynCustomRadioGroup::paintEvent(QPaintEvent*) {
  // Only the focus border is drawn, and not while read-only, disabled or unfocused; the -1 keeps
  // it inside the widget.
  if (AlleenLezenActief() || !isEnabled() || !focusKader_) return;
  QPainter p(this);
  p.setPen(KleurNaarQColor(borderColor_, palette()));
  p.drawRect(0, 0, width() - 1, height() - 1);
}

void TVynCustomRadioGroup::FocusIn(QFocusEvent* e) {
  // focusBinnen_ makes moves between the group and its buttons count as one entry.
  if (!IsBetredenOfVerlaten(e) || focusBinnen_) return;
  focusBinnen_ = true;
  AnnonceerControl(this);
  if (!inSelect_) {
    focusKader_ = true;
    update();
    // With a leave direction recorded on the group, the group not a tab stop and the group itself
    // focused, the focus passes on to the checked button.
    if (VerlaatRichtingVan(this) != vrGeen && !kern_.TabStop() && hasFocus()) FocusOpKnop();
  }
  ZetVerlaatRichting(this, vrGeen);
  // Raised so the border draws above neighbouring widgets.
  raise();
}

void TVynCustomRadioGroup::FocusUit(QFocusEvent* e) {
  if (!IsBetredenOfVerlaten(e)) return;
  QWidget* nieuw = QApplication::focusWidget();
  // Focus that stays on the group or one of its buttons is not leaving.
  if (nieuw && (nieuw == this || isAncestorOf(nieuw))) return;
  focusBinnen_ = false;
  focusKader_ = false;
  update();
}

void TVynCustomRadioGroup::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  VangAf([&] { FocusIn(e); });
}

void TVynCustomRadioGroup::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  VangAf([&] { FocusUit(e); });
}

void TVynCustomRadioGroup::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Relaid at the new size without resizing the group.
  VangAf([&] { Indelen(false); });
}

void TVynCustomRadioGroup::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    VangAf([&] {
      kern_.SetGroepEnabled(isEnabled());
      Toon();
    });
  } else if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
    // The measured button room depends on font and style, so it is measured anew.
    knopRuimte_ = -1;
    VangAf([&] { Indelen(true); });
  }
}

void TVynRadioGroupExt::SetItemTabbed(bool aan) {
  Kern().SetItemTabbed(aan);
  Indelen(true);
}

void TVynRadioGroupExt::SetItemTabs(const std::vector<std::string>& tabs) {
  Kern().SetItemTabs(tabs);
  Indelen(true);
}

}  // namespace vyn

namespace vyn {

// The fitted size once Indelen has set one, else the current size.
QSize TVynCustomRadioGroup::sizeHint() const { return gepasteMaat_.isValid() ? gepasteMaat_ : size(); }

// The theming walk: palette colours and the font.
void TVynCustomRadioGroup::PasOpmaakToe(const TOpmaak& o) {
  ZetVlakOfOuderKleur(this, StaatOpVynVlak());
  ZetFont(this, o.FontNaam, o.Grootte);
  ZetTekstKleur(this, o.Palet.Tekst);
  // The border takes the palette's text colour.
  SetBorderColor(o.Palet.Tekst);
  update();
}

}  // namespace vyn
