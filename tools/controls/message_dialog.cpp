/*
 * Builds and shows the program's modal message box. The constructor adds an icon for the kind, the
 * text as a plain selectable label and one button per set bit in the table's order; each button
 * closes with its result except Help, which calls the help function and stays open. Enter presses
 * OK, else Yes, else Retry unless ZetStandaardKnop picks another, a button's underlined letter
 * presses it without Alt, and Escape maps through AfbreekResultaat. QtMeldingPresenter creates the
 * box under EigenaarVoorMelding's owner, runs exec and deletes it, treating a box destroyed during
 * exec as dismissed.
 */
#include "tools/controls/message_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/controls/form_property.h"

namespace vyn {
namespace {

// One button of the table: its bit in the button set, its caption with the "&" mnemonic, and the
// dialog result its click returns.
struct KnopDef {
  TMsgDlgButtons bit;
  const char* tekst;
  int resultaat;  // 0: Help, which does not close
};

// In the order the dialog shows them.
constexpr KnopDef KnopDefs[] = {
    {mbYes, "&Ja", mrYes},           {mbNo, "&Nee", mrNo},
    {mbOK, "Ok", mrOk},              {mbCancel, "Annuleren", mrCancel},
    {mbAbort, "Af&breken", mrAbort}, {mbRetry, "&Opnieuw", mrRetry},
    {mbIgnore, "&Negeren", mrIgnore}, {mbAll, "&Allemaal", mrAll},
    {mbNoToAll, "N&ee op alles", mrNoToAll}, {mbYesToAll, "Ja op &alles", mrYesToAll},
    {mbHelp, "&Help", 0},
};

// Line breaks come as CR LF, LF CR or a lone CR or LF; a label wants LF.
QString schermTekst(const std::string& tekst) {
  // Pairs are replaced before the lone CR: "a\r\nb" gives "a\nb", whereas replacing CR first would
  // give "a\n\nb", an extra blank line.
  QString s = cp::naarQString(tekst);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

}  // namespace

QString TMeldingDialoog::Titel(TMsgDlgType soort) {
  switch (soort) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Waarschuwing");
    case TMsgDlgType::mtError: return QStringLiteral("Fout");
    case TMsgDlgType::mtInformation: return QStringLiteral("Informatie");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Bevestigen");
    // The custom kind, like any value not listed, falls through to the application's display name.
    case TMsgDlgType::mtCustom: break;
  }
  return QGuiApplication::applicationDisplayName();
}

TMeldingDialoog::TMeldingDialoog(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext,
                                 HelpFunctie help, QWidget* parent)
    : QDialog(parent), knoppen_(knoppen) {
  setWindowTitle(Titel(soort));
  setModal(true);
  // A fixed-size frame, and no "?" button in the title bar.
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

  auto* boven = new QHBoxLayout;
  // Value-initialised; read only when metPictogram stays true.
  QStyle::StandardPixmap pictogram{};
  bool metPictogram = true;
  switch (soort) {
    case TMsgDlgType::mtWarning: pictogram = QStyle::SP_MessageBoxWarning; break;
    case TMsgDlgType::mtError: pictogram = QStyle::SP_MessageBoxCritical; break;
    case TMsgDlgType::mtInformation: pictogram = QStyle::SP_MessageBoxInformation; break;
    case TMsgDlgType::mtConfirmation: pictogram = QStyle::SP_MessageBoxQuestion; break;
    case TMsgDlgType::mtCustom: metPictogram = false; break;
  }
  if (metPictogram) {
    auto* icoon = new QLabel(this);
    icoon->setObjectName(QStringLiteral("pictogram"));
    int maat = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icoon->setPixmap(style()->standardIcon(pictogram, nullptr, this).pixmap(maat, maat));
    icoon->setAlignment(Qt::AlignTop);
    boven->addWidget(icoon);
  }
  auto* label = new QLabel(schermTekst(tekst), this);
  label->setObjectName(QStringLiteral("tekst"));
  // Plain text, so characters that look like markup are shown as they are.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  boven->addWidget(label, 1);

  auto* onder = new QHBoxLayout;
  onder->addStretch(1);
  for (const KnopDef& d : KnopDefs) {
    if (!(knoppen & d.bit)) continue;
    auto* knop = new QPushButton(QString::fromLatin1(d.tekst), this);
    // The map lets Knop, ZetStandaardKnop and keyPressEvent find a shown button by its bit.
    knopPerBit_[d.bit] = knop;
    onder->addWidget(knop);
    // A result of 0 marks Help: the click calls the help function, if any, and the dialog stays
    // open.
    if (d.resultaat == 0) {
      connect(knop, &QPushButton::clicked, this, [help, helpContext]() {
        if (help) help(helpContext);
      });
    } else {
      int r = d.resultaat;
      // done(r) ends exec() with the button's result.
      connect(knop, &QPushButton::clicked, this, [this, r]() { done(r); });
    }
  }
  onder->addStretch(1);

  // Enter presses OK, else Yes, else Retry.
  for (TMsgDlgButtons b : {mbOK, mbYes, mbRetry}) {
    // The first of OK, Yes and Retry that is shown wins; with none of them no button is the
    // default.
    if (QPushButton* k = Knop(b)) {
      k->setDefault(true);
      k->setFocus();
      break;
    }
  }

  auto* hoofd = new QVBoxLayout(this);
  hoofd->addLayout(boven);
  hoofd->addSpacing(8);
  hoofd->addLayout(onder);
  // The dialog keeps exactly its layout's size.
  hoofd->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* TMeldingDialoog::Knop(TMsgDlgButtons knop) const {
  auto it = knopPerBit_.find(knop);
  return it == knopPerBit_.end() ? nullptr : it->second;
}

void TMeldingDialoog::ZetStandaardKnop(TMsgDlgButtons knop) {
  QPushButton* nieuw = Knop(knop);
  // A bit whose button is not shown leaves the constructor's default in place.
  if (!nieuw) return;
  // Every default flag is cleared first, so exactly one button is the default.
  for (const auto& [bit, k] : knopPerBit_) k->setDefault(false);
  nieuw->setDefault(true);
  nieuw->setFocus();
}

void TMeldingDialoog::reject() { done(AfbreekResultaat(knoppen_)); }

void TMeldingDialoog::keyPressEvent(QKeyEvent* e) {
  // Shift and the keypad flag are ignored, so "j" and "J" both count; with Ctrl or Alt the key
  // goes to QDialog.
  const Qt::KeyboardModifiers anders = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (anders == Qt::NoModifier) {
    for (const KnopDef& d : KnopDefs) {
      QPushButton* k = Knop(d.bit);
      if (!k || !k->isVisible() || !k->isEnabled()) continue;
      // "&Ja" gives Alt+J, whose key part is Key_J. No and Ignore both use N; the table order
      // makes No win when both are shown.
      const QKeySequence letter = QKeySequence::mnemonic(k->text());
      if (!letter.isEmpty() && letter[0].key() == e->key()) {
        k->click();
        return;
      }
    }
  }
  QDialog::keyPressEvent(e);
}

void TMeldingDialoog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
  if (scherm) {
    QRect r = frameGeometry();
    // Centred on the screen's available area once shown, when the frame geometry is known.
    r.moveCenter(scherm->availableGeometry().center());
    move(r.topLeft());
  }
}

namespace {

// The box's owner: the active window, unless that one goes by itself. A
// window that goes by itself steps aside, so nothing covers the box.
QWidget* EigenaarVoorMelding() {
  // Every visible window with the transient property is hidden before the owner is chosen.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->property(EigenschapVoorbijgaand).toBool()) w->hide();
  QWidget* actief = QApplication::activeWindow();
  // A transient, hidden or absent active window gives no owner, and the box becomes a top-level
  // window.
  return actief && actief->isVisible() && !actief->property(EigenschapVoorbijgaand).toBool() ? actief : nullptr;
}

}  // namespace

int QtMeldingPresenter::toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext) {
  return toonDialoog(new TMeldingDialoog(tekst, soort, knoppen, helpContext, help_, EigenaarVoorMelding()), knoppen);
}

int QtMeldingPresenter::toonMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen,
                                     const std::string& titel, TMsgDlgButtons standaardKnop, int helpContext) {
  // An empty title keeps the kind's caption.
  auto* d = new TMeldingDialoog(tekst, soort, knoppen, helpContext, help_, EigenaarVoorMelding());
  if (!titel.empty()) d->setWindowTitle(cp::naarQString(titel));
  d->ZetStandaardKnop(standaardKnop);
  return toonDialoog(d, knoppen);
}

int QtMeldingPresenter::toonDialoog(TMeldingDialoog* dialoog, TMsgDlgButtons knoppen) {
  // Owned by the active window, which may close during exec(): then the box
  // counts as dismissed.
  QPointer<TMeldingDialoog> d = dialoog;
  const int uitkomst = d->exec();
  // The QPointer is null when the owner destroyed the box during exec(); the cancel result is
  // returned.
  if (!d) return AfbreekResultaat(knoppen);
  // Deleted here, since the owner would keep it alive until the owner itself goes.
  delete d.data();
  return uitkomst;
}

}  // namespace vyn
