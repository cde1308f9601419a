/*
 * Runs a multi-line text field whose text is kept in Windows-1252 with CR LF between lines. Typed
 * keys, input-method commits and pasted data are all filtered to characters the code page holds,
 * and the middle-button selection paste is swallowed. SetWaarde records the shown text in
 * laatsteTekst_; on leaving within the window, or through RondEditAf, Verlaten reads the value
 * back only when the text differs from it. Tab stores the leaving direction in the window's input
 * state before the next-control message moves the focus.
 */
#include "tools/controls/memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/input_state.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/small_controls_core.h"
#include "tools/controls/toolkit_services.h"
#include "tools/text/value_record.h"

namespace vyn {

// Newline and tab are kept even if the code page lookup rejects them; e.g. "é€漢" gives "é€".
QString AlleenWindows1252(const QString& tekst) {
  QString uit;
  uit.reserve(tekst.size());
  // toUcs4 makes a surrogate pair one code point, so a character outside the BMP is dropped whole.
  for (char32_t c : tekst.toUcs4()) {
    if (c == U'\n' || c == U'\t' || cp::vanUnicode(c) >= 0) uit += QString::fromUcs4(&c, 1);
  }
  return uit;
}

TVynMemo::TVynMemo(QWidget* parent) : TDataControlMixin(parent) { setAcceptDrops(false); }

void TVynMemo::SetWaarde(const TWaardeRec& waarde) {
  SetText(waarde.Tekst);
  // Taken back through Text() rather than from the record, so line-break conversion does not make
  // an unchanged text look edited on leaving.
  laatsteTekst_ = Text();
}

void TVynMemo::GetWaarde(TWaardeRec& waarde) {
  waarde.Wis();
  waarde.ZetTekst(Text());
  waarde.Soort = TvalType::valTekst;
}

std::string TVynMemo::Text() const { return MetCrLf(cp::vanQString(toPlainText())); }

void TVynMemo::SetText(const std::string& tekst) { setPlainText(cp::naarQString(ZonderCrLf(tekst))); }

void TVynMemo::Verlaten() {
  const std::string tekst = Text();
  if (tekst == laatsteTekst_) return;
  LeesWaardeTerug(koppelNummer_, this);
  // Updated only after the read-back returns; if it throws, the old text stays and the next leave
  // tries again.
  laatsteTekst_ = tekst;
}

bool TVynMemo::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    VangAf([&] {
      const bool terug = TabToets(static_cast<QKeyEvent*>(e)) == TTabToets::terug;
      // Set before the focus moves, so the direction is in the input state when focusOutEvent runs
      // Verlaten.
      ZetVerlaatRichting(this, terug ? vrTerug : vrVooruit);
      ZendVolgendeControl(this, terug);
    });
    return true;
  }
  return QPlainTextEdit::event(e);
}

void TVynMemo::keyPressEvent(QKeyEvent* e) {
  // A character that Windows-1252 cannot hold is refused.
  if (!e->text().isEmpty() && AlleenWindows1252(e->text()) != e->text() && !MetAltOfCtrl(e)) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TVynMemo::inputMethodEvent(QInputMethodEvent* e) {
  const QString toegestaan = AlleenWindows1252(e->commitString());
  if (toegestaan != e->commitString()) {
    // A new event keeps the preedit and its attributes and carries only the filtered commit.
    QInputMethodEvent gefilterd(e->preeditString(), e->attributes());
    gefilterd.setCommitString(toegestaan, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&gefilterd);
    return;
  }
  QPlainTextEdit::inputMethodEvent(e);
}

void TVynMemo::insertFromMimeData(const QMimeData* bron) {
  // Only text is inserted, filtered; other data is dropped, and the base insertion never runs.
  if (bron && bron->hasText()) insertPlainText(AlleenWindows1252(bron->text()));
}

void TVynMemo::mousePressEvent(QMouseEvent* e) {
  // The press is eaten as well as the release, so the base class sees no half of a middle click.
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  QPlainTextEdit::mousePressEvent(e);
}

void TVynMemo::mouseReleaseEvent(QMouseEvent* e) {
  // No paste of the selection with the middle button.
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(e);
}

void TVynMemo::focusInEvent(QFocusEvent* e) {
  if (IsBetredenOfVerlaten(e)) {
    VangAf([&] {
      // Entering clears the direction left over from the previous leave.
      ZetVerlaatRichting(this, vrGeen);
      AnnonceerControl(this);
    });
  }
  QPlainTextEdit::focusInEvent(e);
}

void TVynMemo::focusOutEvent(QFocusEvent* e) {
  // Only leaving within the window reads back; switching to another window does not.
  QPlainTextEdit::focusOutEvent(e);
  if (IsBetredenOfVerlaten(e)) VangAf([&] { Verlaten(); });
}

}  // namespace vyn
