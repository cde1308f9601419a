/*
 * Three button classes built on Qt's push and tool buttons. The two push-button types catch Tab in
 * event() and pass it, with Shift+Tab and the arrows, through keyPressEvent to
 * ZendVolgendeControl, while Enter clicks the button. The plain button also stores its leaving
 * direction and runs Betreden when IsBetredenOfVerlaten accepts a focus-in. The bitmap button
 * settles its caption and glyph kind once, through Loaded on its first show. The speed button
 * keeps a captionless button captionless when actions change, and passes mouse enter and leave to
 * optional callbacks.
 */
#include "tools/controls/buttons.h"

#include <QActionEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QStyle>

#include "platform/codepage.h"
#include "tools/binding/input_state.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

namespace {

// Tab, Shift+Tab and the arrows of a button: the direction, or 0 for another key.
std::uint8_t Richting(const QKeyEvent* e) {
  switch (TabToets(e)) {
    case TTabToets::vooruit: return vrVooruit;
    case TTabToets::terug: return vrTerug;
    case TTabToets::geen: break;
  }
  // Left and Up both count as back, Right and Down as forward, so a column and a row of buttons
  // step the same way.
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      return vrTerug;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return vrVooruit;
    default:
      return vrGeen;
  }
}

// With Alt held an arrow is not a focus move.
bool IsTabOfPijl(const QKeyEvent* e) { return !MetAlt(e) && Richting(e) != vrGeen; }

}  // namespace

// --- TVynButton ---

TVynButton::TVynButton(QWidget* parent) : QPushButton(parent) {}
TVynButton::TVynButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

bool TVynButton::event(QEvent* e) {
  // Tab must not reach Qt's own focus chain walk.
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    // keyPressEvent is called directly and true is returned, so the event counts as handled even
    // when keyPressEvent ignores it.
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QPushButton::event(e);
}

void TVynButton::keyPressEvent(QKeyEvent* e) {
  VangAf([&] {
    if (MetAlt(e)) {
      // The platform's button would walk the focus chain on an arrow itself.
      if (Richting(e) != vrGeen) {
        e->ignore();
      } else {
        QPushButton::keyPressEvent(e);
      }
      return;
    }
    // Enter is tested only after the Alt case, so Alt+Enter never clicks here; it goes to the
    // platform button instead.
    if (IsEnterToets(e)) {
      click();
      return;
    }
    if (!IsTabOfPijl(e)) {
      QPushButton::keyPressEvent(e);
      return;
    }
    const std::uint8_t richting = Richting(e);
    // The direction is stored on this button before ZendVolgendeControl runs; Betreden resets it
    // to vrGeen on the next entry.
    ZetVerlaatRichting(this, richting);
    // vrTerug sends the focus back and any other direction sends it forward.
    ZendVolgendeControl(this, richting == vrTerug);
  });
}

void TVynButton::focusInEvent(QFocusEvent* e) {
  // Only entries that IsBetredenOfVerlaten accepts run Betreden; the base handler always runs
  // afterwards.
  if (IsBetredenOfVerlaten(e)) VangAf([&] { Betreden(); });
  QPushButton::focusInEvent(e);
}

void TVynButton::Betreden() {
  ZetVerlaatRichting(this, vrGeen);
  AnnonceerControl(this);
}

// --- TVynBitBtn ---

TVynBitBtn::TVynBitBtn(QWidget* parent) : QPushButton(parent) {}
TVynBitBtn::TVynBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TVynBitBtn::SetGlyphSoort(TVynGlyphSoort soort) {
  glyphSoort_ = soort;
  update();
}

void TVynBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  QStyle::StandardPixmap beeld;
  switch (kind) {
    case TBitBtnKind::bkOK: beeld = QStyle::SP_DialogOkButton; break;
    case TBitBtnKind::bkCancel: beeld = QStyle::SP_DialogCancelButton; break;
    case TBitBtnKind::bkHelp: beeld = QStyle::SP_DialogHelpButton; break;
    case TBitBtnKind::bkYes: beeld = QStyle::SP_DialogYesButton; break;
    case TBitBtnKind::bkNo: beeld = QStyle::SP_DialogNoButton; break;
    case TBitBtnKind::bkClose: beeld = QStyle::SP_DialogCloseButton; break;
    case TBitBtnKind::bkAbort: beeld = QStyle::SP_DialogAbortButton; break;
    case TBitBtnKind::bkRetry: beeld = QStyle::SP_DialogRetryButton; break;
    case TBitBtnKind::bkIgnore: beeld = QStyle::SP_DialogIgnoreButton; break;
    case TBitBtnKind::bkAll: beeld = QStyle::SP_DialogYesToAllButton; break;
    // bkCustom and any unlisted value clear the icon and return before the style lookup, so beeld
    // is never read unset.
    case TBitBtnKind::bkCustom:
    default:
      setIcon(QIcon());
      return;
  }
  // The icon comes from the widget's current style when SetKind is called.
  setIcon(style()->standardIcon(beeld, nullptr, this));
}

// geladen_ is set first, so showEvent does not call Loaded again even if the rest of it does not
// finish.
void TVynBitBtn::Loaded() {
  geladen_ = true;
  const std::string caption = cp::vanQString(text());
  const TGlyphKeuze keuze = KiesGlyphSoort(caption, kind_, glyphSoort_);
  // The caption is replaced only when KiesGlyphSoort changed it.
  if (keuze.Caption != caption) setText(cp::naarQString(keuze.Caption));
  SetGlyphSoort(keuze.GlyphSoort);
}

bool TVynBitBtn::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  return QPushButton::event(e);
}

void TVynBitBtn::keyPressEvent(QKeyEvent* e) {
  VangAf([&] {
    if (!MetAlt(e) && IsEnterToets(e)) {
      click();
    } else if (IsTabOfPijl(e)) {
      ZendVolgendeControl(this, Richting(e) == vrTerug);
    } else if (Richting(e) != vrGeen) {
      // Unlike TVynButton, Alt is checked here only for Enter: Alt+arrow fails IsTabOfPijl and is
      // ignored, so it goes on to the parent, and no leaving direction is stored.
      e->ignore();
    } else {
      QPushButton::keyPressEvent(e);
    }
  });
}

void TVynBitBtn::showEvent(QShowEvent* e) {
  // Loaded runs only on the first show, before the base show handling.
  if (!geladen_) VangAf([&] { Loaded(); });
  QPushButton::showEvent(e);
}

// --- TVynSpeedButton ---

TVynSpeedButton::TVynSpeedButton(QWidget* parent) : QToolButton(parent) { setAutoRaise(true); }

// Whether the button is captionless is judged before setDefaultAction, which copies the action's
// text onto the button.
void TVynSpeedButton::ZetActie(QAction* actie) {
  zonderTekst_ = text().isEmpty();
  setDefaultAction(actie);
  if (zonderTekst_) setText(QString());
}

void TVynSpeedButton::enterEvent(QEnterEvent* e) {
  QToolButton::enterEvent(e);
  if (OnMouseEnter) VangAf([&] { OnMouseEnter(this); });
}

void TVynSpeedButton::leaveEvent(QEvent* e) {
  QToolButton::leaveEvent(e);
  update();
  if (OnMouseLeave) VangAf([&] { OnMouseLeave(this); });
}

void TVynSpeedButton::actionEvent(QActionEvent* e) {
  QToolButton::actionEvent(e);
  // A change to the button's actions can bring the action text back, so a captionless button
  // clears it again after the base handler.
  if (zonderTekst_) setText(QString());
}

}  // namespace vyn
