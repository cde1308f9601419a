/*
 * Ties Qt's QComboBox to the widget-free rules of combo_core: values come in through
 * ComboSetWaarde and go back out through ComboGetWaarde, with the items passed as Windows-1252
 * strings. Changes the code makes itself run under a Stil guard, so only user changes reach Change
 * and set gewijzigd_. Focus entry records the index and text that undo and the next drop-down
 * restore; focus loss stores history and reads the value back. While the list is open, an event
 * filter on the view and its container sends Tab, Enter, paging, Shift+arrows, menu shortcuts and
 * type-ahead keys to the box's own event and keyPressEvent. The context menu is rebuilt on every
 * request, and its keyboard shortcuts trigger its actions, so both obey the same enabled rules.
 */
#include "tools/controls/combo_box.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/input_state.h"
#include "tools/controls/clipboard_service.h"
#include "tools/controls/memo.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/toolkit_services.h"

namespace vyn {

namespace {

// Only these kinds store typed text as history when focus leaves an editable box.
bool IsTekstSoort(TvalType s) { return s == TvalType::valTekst || s == TvalType::valTekstMetAcc; }

// Sets the flag for its scope and restores the earlier value afterwards, so nested guards keep it
// raised. For example, the outer guard saves false and the inner one saves true; when the inner
// one ends, the flag stays true until the outer one ends.
struct Stil {
  explicit Stil(bool& v) : v_(v), oud_(v) { v_ = true; }
  ~Stil() { v_ = oud_; }
  bool& v_;
  bool oud_;
};

}  // namespace

// Starts as a read-only list showing 8 rows. Both change signals are caught by VangAf and ignored
// while stil_ is set. Edit-text changes count only while the box is editable.
TVynCustomComboBox::TVynCustomComboBox(QWidget* parent) : TDataControlMixin(parent) {
  setEditable(false);
  setInsertPolicy(QComboBox::NoInsert);
  setFont(QFont("Courier New", 10));
  resize(width(), 20);
  setMaxVisibleItems(8);
  zoeken_.ZoekBuffer.clear();
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!stil_) VangAf([&] { Change(); });
  });
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (!stil_ && isEditable()) VangAf([&] { Change(); });
  });
}

// The signal goes out before gewijzigd_ is set, so its handlers still see the earlier flag.
void TVynCustomComboBox::Change() {
  emit Changed();
  gewijzigd_ = true;
}

// The new kind may force read-only, so the widget's editability is re-applied from e_.
void TVynCustomComboBox::SetHetType(TvalType soort) {
  e_.SetHetType(soort);
  SetAlleenLezen(e_.AlleenLezen);
}

// Toggling editability creates or drops the line edit; the guard keeps any signals from this
// silent. With its menu disabled, right-clicks reach the box's own contextMenuEvent.
void TVynCustomComboBox::SetAlleenLezen(bool aan) {
  e_.SetAlleenLezen(aan);
  Stil stil(stil_);
  setEditable(!e_.AlleenLezen);
  if (lineEdit()) lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);  // our own menu
}

// Each item is converted to Windows-1252, the form combo_core works on.
std::vector<std::string> TVynCustomComboBox::ItemTeksten() const {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) items.push_back(cp::vanQString(itemText(i)));
  return items;
}

// After a refill nothing is selected, and no change event is emitted.
void TVynCustomComboBox::SetItemTeksten(const std::vector<std::string>& items) {
  Stil stil(stil_);
  clear();
  for (const auto& item : items) addItem(cp::naarQString(item));
  setCurrentIndex(-1);
}

std::string TVynCustomComboBox::Text() const { return cp::vanQString(currentText()); }

// ComboSetWaarde throws EvalError before anything changes. The pushed index also becomes the undo
// partner and the drop-down's starting row.
void TVynCustomComboBox::SetWaarde(const TWaardeRec& waarde) {
  const TComboKeuze keuze = ComboSetWaarde(e_, ItemTeksten(), waarde, cp::vanQString(objectName()));
  Stil stil(stil_);
  setCurrentIndex(keuze.Index);
  if (isEditable()) setEditText(cp::naarQString(keuze.Tekst));
  vorigeIndex_ = keuze.Index;
  openIndex_ = keuze.Index;
}

void TVynCustomComboBox::GetWaarde(TWaardeRec& waarde) { ComboGetWaarde(e_, ItemTeksten(), currentIndex(), Text(), waarde); }

// While the read-only lock is on, the call returns before recording the wished state.
void TVynCustomComboBox::SetEnabled(bool aan) {
  if (alleenLezenActief_) return;
  gewenstEnabled_ = aan;
  setEnabled(aan);
}

// Locking disables the box; unlocking restores the last wished enabled state.
void TVynCustomComboBox::ZetAlleenLezen(bool aan) {
  if (negeerAlleenLezen_) return;
  alleenLezenActief_ = aan;
  setEnabled(aan ? false : gewenstEnabled_);
}

// Turning the ignore on first releases an active lock, because ZetAlleenLezen refuses every call
// afterwards.
void TVynCustomComboBox::SetNegeerAlleenLezen(bool aan) {
  if (aan && alleenLezenActief_) ZetAlleenLezen(false);
  negeerAlleenLezen_ = aan;
}

// The core refuses text that equals an existing item apart from blanks at either end. Otherwise
// the text is inserted at the top and selected silently.
void TVynCustomComboBox::BewaarGeschiedenis() {
  if (!geschiedenisOpslaan_) return;
  const std::string tekst = Text();
  std::vector<std::string> items = ItemTeksten();
  if (!vyn::BewaarGeschiedenis(items, tekst)) return;
  Stil stil(stil_);
  insertItem(0, cp::naarQString(tekst));
  setCurrentIndex(0);
}

// The area covered is the box plus one row height per visible item. For example, a 20-pixel box
// with 16-pixel rows and 8 rows gives 148 pixels, plus one at each far edge. A pointer inside it
// is moved 10 pixels in from the right edge, halfway down.
void TVynCustomComboBox::VerplaatsMuis() {
  // With no items, the font's line height is used as the row height.
  const int itemHoogte = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height();
  QRect gebied(mapToGlobal(QPoint(0, 0)), size());
  gebied.setHeight(gebied.height() + itemHoogte * maxVisibleItems());
  // Edges included, as the platform's point test does.
  gebied.adjust(0, 0, 1, 1);
  if (gebied.contains(QCursor::pos())) QCursor::setPos(mapToGlobal(QPoint(width() - 10, height() / 2)));
}

// No item is chosen for empty text, text starting with Escape, or an empty list. A beep means no
// item started with the text.
void TVynCustomComboBox::ZoekItem(std::string_view tekst) {
  VerplaatsMuis();
  const TZoekUitkomst uit = vyn::ZoekItem(ItemTeksten(), tekst);
  if (uit.Index < 0) return;
  if (uit.Piep) Piep();
  KiesItem(uit.Index);
}

// The index is set silently and Change is called once afterwards, so each choice gives exactly one
// change event.
void TVynCustomComboBox::KiesItem(Integer index) {
  // The list drops down, then the item is selected in the box and the list.
  if (!view()->isVisible()) showPopup();
  {
    Stil stil(stil_);
    setCurrentIndex(index);
  }
  // The open list's highlighted row is moved as well.
  if (view()->isVisible()) view()->setCurrentIndex(model()->index(index, modelColumn()));
  Change();
}

void TVynCustomComboBox::showPopup() {
  VangAf([&] {
    VerplaatsMuis();
    QComboBox::showPopup();
    // While the list is down the keyboard is the list's: the box hears it
    // first (the filter installed last is asked first).
    view()->installEventFilter(this);
    if (QWidget* houder = view()->parentWidget()) houder->installEventFilter(this);
    // openIndex_ starts at -2. With -2, neither branch runs. An index of 0 or more highlights that
    // row; -1 on an editable box restores the saved text.
    if (openIndex_ >= 0) view()->setCurrentIndex(model()->index(openIndex_, modelColumn()));
    if (openIndex_ == -1 && isEditable()) {
      Stil stil(stil_);
      setEditText(cp::naarQString(bewaardeTekst_));
    }
  });
}

// Only closing a visible list saves the text and index for the next opening and reads the value
// back.
void TVynCustomComboBox::hidePopup() {
  const bool open = view()->isVisible();
  QComboBox::hidePopup();
  if (!open) return;
  VangAf([&] {
    bewaardeTekst_ = Text();
    openIndex_ = currentIndex();
    LeesWaardeTerug(koppelNummer_, this);
  });
}

// The index from before closing is re-applied silently. Then one Change is emitted, the leaving
// direction is recorded, and focus moves on.
void TVynCustomComboBox::Tab(bool terug) {
  const int index = currentIndex();
  hidePopup();
  {
    Stil stil(stil_);
    setCurrentIndex(index);
  }
  Change();
  ZetVerlaatRichting(this, terug ? vrTerug : vrVooruit);
  ZendVolgendeControl(this, terug);
}

// Shift, Control and Alt are masked, and exactly Control must remain. For example, Ctrl+Shift+C
// gives false.
bool TVynCustomComboBox::IsMenuSneltoets(const QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (mods != Qt::ControlModifier) return false;
  switch (e->key()) {
    case Qt::Key_Z:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
      return true;
    default:
      return false;
  }
}

// A temporary menu applies the current enabled state. The key counts as consumed even when its
// action is disabled or absent, as with Ctrl+V on a read-only box, which has no Plak item.
bool TVynCustomComboBox::MenuSneltoets(QKeyEvent* e) {
  if (!IsMenuSneltoets(e)) return false;
  // The menu's own items with their state as the menu would open now.
  std::unique_ptr<QMenu> menu(MaakContextMenu());
  const QKeySequence toets(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(e->key())));
  for (QAction* a : menu->actions()) {
    if (a->shortcut() == toets) {
      if (a->isEnabled()) a->trigger();
      break;
    }
  }
  return true;
}

// Only key presses and shortcut overrides while the list is visible are examined. vanBox marks the
// keys the box handles itself.
bool TVynCustomComboBox::eventFilter(QObject* o, QEvent* e) {
  const bool toets = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
  if (!toets || !view()->isVisible()) return QComboBox::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  bool vanBox = TabToets(k) != TTabToets::geen || IsMenuSneltoets(k);
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      vanBox = true;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Shift+Up and Shift+Down toggle the list; plain arrows stay with the list.
      vanBox = vanBox || mods == Qt::ShiftModifier;
      break;
    default:
      // Type-ahead goes on while the list is down.
      vanBox = vanBox || (e_.AlleenLezen && !MetAltOfCtrl(k) && k->text().size() == 1 && k->text().at(0) >= QChar(' '));
      break;
  }
  if (!vanBox) return QComboBox::eventFilter(o, e);
  if (e->type() == QEvent::ShortcutOverride) {
    // The list's own handling of Enter would come first.
    e->accept();
    return true;
  }
  // The copy goes to event(), so Tab keys pass through its Tab branch. Returning true keeps the
  // original from the list.
  QKeyEvent kopie(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
  event(&kopie);
  return true;
}

// Tab keys are handled here, before the base class moves focus itself.
bool TVynCustomComboBox::event(QEvent* e) {
  // The context menu's shortcuts belong to the box, before the window's menu.
  if (e->type() == QEvent::ShortcutOverride && IsMenuSneltoets(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress && TabToets(static_cast<QKeyEvent*>(e)) != TTabToets::geen) {
    VangAf([&] { Tab(TabToets(static_cast<QKeyEvent*>(e)) == TTabToets::terug); });
    return true;
  }
  return QComboBox::event(e);
}

// Every branch either returns, and the key is then accepted, or sets verder to pass the key to
// QComboBox. An exception caught by VangAf leaves verder false.
void TVynCustomComboBox::keyPressEvent(QKeyEvent* e) {
  bool verder = false;
  VangAf([&] {
    if (MenuSneltoets(e)) return;
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool shift = mods & Qt::ShiftModifier;
    switch (e->key()) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: {
        // The form's page navigation.
        hidePopup();
        QKeyEvent kopie(QEvent::KeyPress, e->key(), e->modifiers());
        // The copy keeps the key and modifiers but carries no text. It is sent at once to the
        // enclosing form.
        if (QWidget* form = ParentForm(this); form && form != this) QCoreApplication::sendEvent(form, &kopie);
        return;
      }
      case Qt::Key_Left:
      case Qt::Key_Right:
        // In an editable box, Left and Right go to the line edit.
        if (!e_.AlleenLezen) break;
        if (!shift) {
          Piep();
          return;
        }
        // The whole text selected, or the selection removed; the key goes on.
        tekstGeselecteerd_ = !tekstGeselecteerd_;
        break;
      case Qt::Key_Up:
      case Qt::Key_Down:
        // Plain Up and Down leave the control like Shift+Tab and Tab, through the posting call
        // rather than Tab's sending one.
        if (mods == Qt::NoModifier) {
          const bool terug = e->key() == Qt::Key_Up;
          ZetVerlaatRichting(this, terug ? vrTerug : vrVooruit);
          PostVolgendeControl(this, terug);
          return;
        }
        if (mods == Qt::ShiftModifier) {
          if (view()->isVisible()) {
            hidePopup();
          } else {
            showPopup();
          }
          return;
        }
        break;
      case Qt::Key_Backspace:
      case Qt::Key_Delete:
        // With MustBeSelected these keys do nothing. A read-only box clears its selection and
        // type-ahead buffer and emits one Change.
        if (e_.MustBeSelected) return;
        if (e_.AlleenLezen) {
          {
            Stil stil(stil_);
            setCurrentIndex(-1);
          }
          zoeken_.ZoekBuffer.clear();
          Change();
          return;
        }
        break;
      case Qt::Key_Insert:
        // Shift+Insert is swallowed by a read-only box.
        if (shift && e_.AlleenLezen) return;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter acts as Tab, and Shift+Enter as Shift+Tab.
        Tab(shift);
        return;
      default:
        if (e_.AlleenLezen && !MetAltOfCtrl(e) && e->text().size() == 1 && e->text().at(0) >= QChar(' ')) {
          // A character with no Windows-1252 code gives a negative result; it is dropped, but the
          // key is still consumed.
          const int teken = cp::vanUnicode(e->text().at(0).unicode());
          if (teken >= 0) {
            zoeken_.ZoekToets(static_cast<char>(teken));
            ZoekItem(zoeken_.ZoekBuffer);
          }
          return;
        }
        break;
    }
    verder = true;
  });
  if (verder) {
    QComboBox::keyPressEvent(e);
  } else {
    e->accept();
  }
}

// Releases of keys that the press handling consumed are not passed on.
void TVynCustomComboBox::keyReleaseEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      if (e_.MustBeSelected || e_.AlleenLezen) return;
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return;
    default:
      break;
  }
  QComboBox::keyReleaseEvent(e);
}

// Only a real entry announces the control and resets type-ahead. After the base handling, it saves
// the entry index for undo and the index and text for the drop-down.
void TVynCustomComboBox::focusInEvent(QFocusEvent* e) {
  const bool betreden = IsBetredenOfVerlaten(e);
  if (betreden) {
    VangAf([&] { AnnonceerControl(this); });
    zoeken_.ZoekBuffer.clear();
  }
  QComboBox::focusInEvent(e);
  if (!betreden) return;
  heeftFocus_ = true;
  tekstGeselecteerd_ = false;
  indexBijBinnenkomst_ = currentIndex();
  openIndex_ = currentIndex();
  bewaardeTekst_ = Text();
  // Caret at the start, nothing selected.
  if (lineEdit()) {
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(0);
  }
}

void TVynCustomComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  // heeftFocus_ makes this leave work run once per entry.
  if (!IsBetredenOfVerlaten(e) || !heeftFocus_) return;
  VangAf([&] {
    // History is kept only for editable text kinds.
    if (!e_.AlleenLezen && IsTekstSoort(e_.HetType)) BewaarGeschiedenis();
    LeesWaardeTerug(koppelNummer_, this);
  });
  heeftFocus_ = false;
}

// The caller owns the returned menu. Without a line edit, the selection state comes from
// tekstGeselecteerd_, which Shift+Left and Shift+Right toggle.
QMenu* TVynCustomComboBox::MaakContextMenu() {
  auto* menu = new QMenu(this);
  QLineEdit* edit = lineEdit();
  const bool geselecteerd = edit ? edit->hasSelectedText() : tekstGeselecteerd_;
  const bool bewerkbaar = !e_.AlleenLezen && edit;

  QAction* ongedaan = menu->addAction(QStringLiteral("Ongedaan maken"), this, [this] { VangAf([&] { Ongedaan(); }); });
  ongedaan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // When read-only, undo needs an index that differs from the one at entry. With MustBeSelected,
  // the entry index must also be a real item; for example, entry -1 and current 2 leave undo
  // disabled. When editable, it follows gewijzigd_, which only Change sets.
  ongedaan->setEnabled(e_.AlleenLezen ? currentIndex() != indexBijBinnenkomst_ &&
                                            (!e_.MustBeSelected || indexBijBinnenkomst_ != -1)
                                      : gewijzigd_);
  menu->addSeparator();
  QAction* kopieer = menu->addAction(QStringLiteral("Kopieer"), this, [this, edit] {
    if (edit) {
      edit->copy();
    } else if (auto klembord = KlembordDienst().Huidig()) {
      klembord->ZetTekst(Text());
    }
  });
  kopieer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  kopieer->setEnabled(geselecteerd);
  // Paste and cut appear only on editable boxes. Pasted text is limited to Windows-1252.
  if (!e_.AlleenLezen) {
    QAction* plak = menu->addAction(QStringLiteral("Plak"), this, [edit] {
      if (edit) edit->insert(AlleenWindows1252(QGuiApplication::clipboard()->text()));
    });
    plak->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    plak->setEnabled(bewerkbaar && !QGuiApplication::clipboard()->text().isEmpty());
    QAction* knip = menu->addAction(QStringLiteral("Knip"), this, [edit] {
      if (edit) edit->cut();
    });
    knip->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    knip->setEnabled(bewerkbaar && geselecteerd);
  }
  return menu;
}

// A read-only box returns to its entry index. An editable box swaps the current index with
// vorigeIndex_, so a second undo redoes: with 1 and 3, the box goes to 1 and remembers 3.
void TVynCustomComboBox::Ongedaan() {
  {
    Stil stil(stil_);
    if (e_.AlleenLezen) {
      setCurrentIndex(indexBijBinnenkomst_);
    } else {
      if (lineEdit()) lineEdit()->deselect();
      const int nu = currentIndex();
      setCurrentIndex(vorigeIndex_);
      vorigeIndex_ = nu;
    }
  }
  Change();
}

void TVynCustomComboBox::contextMenuEvent(QContextMenuEvent* e) {
  // The menu is deleted once exec returns.
  QMenu* menu = MaakContextMenu();
  menu->exec(e->globalPos());
  delete menu;
}

// The theming walk: palette colours and the font.
void TVynCustomComboBox::PasOpmaakToe(const TOpmaak& o) {
  // The background takes the fixed KleurVeld; the text takes the palette's Tekst colour.
  ZetVeldKleur(this, KleurVeld);
  ZetTekstKleur(this, o.Palet.Tekst);
  ZetFont(this, o.FontNaam, o.Grootte);
}

}  // namespace vyn
