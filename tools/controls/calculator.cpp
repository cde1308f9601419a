/*
 * Builds the calculator dialog at fixed pixel positions and wires every button to the TRekenKern
 * engine, which holds all the calculator state. Every click or key goes through Doe, which runs
 * the engine call and then Bijwerken. Bijwerken copies the display text, the pressed operator and
 * the enabled state of MR and Plak back from the engine. An event filter on the dialog and its
 * children turns printable keys, Escape, Delete and Backspace into engine keys, and turns Enter
 * into a click of the focused button. The scientific setting is read from the ini file at
 * construction and written back in the destructor.
 */
#include "tools/controls/calculator.h"

#include "tools/controls/labels.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <algorithm>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "platform/codepage.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/grid.h"
#include "tools/controls/toolkit_services.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// The section and key under which the scientific check box is stored as 0 or 1.
constexpr const char* kSectie = "RekenMachine";
constexpr const char* kSleutel = "Wetenschappelijk";

// Bold 9-point Arial, used by the window, the display label and the rate pictures.
QFont KnopFont() {
  QFont f("Arial");
  f.setPointSize(9);
  f.setBold(true);
  return f;
}

// The pictures of the captionless buttons: an arrow up or down beside a bar,
// and the two currency signs with an arrow between them.
QPixmap RondPlaatje(bool omhoog) {
  // A transparent 16x16 canvas: the triangle spans x 2 to 14, with the stem and bar below it for
  // up and mirrored above it for down.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter v(&p);
  v.setRenderHint(QPainter::Antialiasing);
  v.setPen(Qt::NoPen);
  v.setBrush(Qt::black);
  QPainterPath pijl;
  if (omhoog) {
    pijl.moveTo(8, 1);
    pijl.lineTo(14, 8);
    pijl.lineTo(2, 8);
    v.drawRect(6, 8, 4, 5);
    v.drawRect(2, 14, 12, 2);
  } else {
    pijl.moveTo(8, 15);
    pijl.lineTo(14, 8);
    pijl.lineTo(2, 8);
    v.drawRect(6, 3, 4, 5);
    v.drawRect(2, 0, 12, 2);
  }
  v.drawPath(pijl);
  return p;
}

QPixmap KoersPlaatje(const QString& van, const QString& naar) {
  // A 44x16 canvas: the source sign sits in the left 14 pixels, the target sign in the right 14,
  // and between them is a line from 16 to 27 with a two-stroke arrowhead pointing right.
  QPixmap p(44, 16);
  p.fill(Qt::transparent);
  QPainter v(&p);
  v.setFont(KnopFont());
  v.setPen(Qt::black);
  v.drawText(QRect(0, 0, 14, 16), Qt::AlignCenter, van);
  v.drawText(QRect(30, 0, 14, 16), Qt::AlignCenter, naar);
  v.drawLine(16, 8, 27, 8);
  v.drawLine(27, 8, 24, 5);
  v.drawLine(27, 8, 24, 11);
  return p;
}

}  // namespace

// The dialog is parented to the opener's top-level window, not the opener itself; with no opener
// it is a top-level window.
TRekenMachine::TRekenMachine(QWidget* eigenaar) : QDialog(eigenaar ? eigenaar->window() : nullptr) {
  setObjectName("RekenMachine");
  setWindowTitle("Calculator");
  // A tool window with only the system menu.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // A fixed size; the check box and help button block below may widen it.
  setFixedSize(188, 241);
  QPalette wit = palette();
  wit.setColor(QPalette::Window, Qt::white);
  setPalette(wit);
  setAutoFillBackground(true);
  setFont(KnopFont());

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(57, 6, 118, 25);
  Panel1->setAutoFillBackground(true);
  Panel1->setPalette(wit);
  NewLabelRekm = new TNewLabel(Panel1);
  NewLabelRekm->setObjectName("NewLabelRekm");
  NewLabelRekm->SetAutoSize(false);
  NewLabelRekm->SetAlignment(TAlignment::taRightJustify);
  NewLabelRekm->setFont(KnopFont());
  NewLabelRekm->setGeometry(14, 4, 102, 16);
  NewLabelRekm->SetCaption("0");

  MC1 = MaakKnop("MC1", "MC", 9, 36);
  MR1 = MaakKnop("MR1", "MR", 9, 63);
  MS1 = MaakKnop("MS1", "MS", 9, 90);
  MP1 = MaakKnop("MP1", "M+", 9, 117);
  MC1->setToolTip("Geheugen leegmaken (zie Help-F1)");
  MR1->setToolTip("Plaats geheugen in het uitkomstvenster (zie Help-F1)");
  MS1->setToolTip("Bewaar de uitkomst in het geheugen (zie Help-F1)");
  MP1->setToolTip("Tel de uitkomst op bij het getal in het geheugen (zie Help-F1)");
  // The memory keys get red caption text through their palette.
  for (TVynSpeedButton* m : {MC1, MR1, MS1, MP1}) {
    QPalette rood = m->palette();
    rood.setColor(QPalette::ButtonText, Qt::red);
    m->setPalette(rood);
  }
  // MR starts disabled; from then on Bijwerken follows MR1Aan.
  MR1->setEnabled(false);

  ButtonClear = MaakKnop("ButtonClear", "C", 56, 36);
  ButtonClear->setToolTip("Wist berekening (C)");
  ButtonClearOperand = MaakKnop("ButtonClearOperand", "CE", 86, 36);
  ButtonClearOperand->setToolTip("Wist laatste getal (Del)");
  ButtonBS = MaakKnop("ButtonBS", "BS", 116, 36);
  ButtonBS->setToolTip("Wist laatste cijfer (BkSp)");
  ButtonProcent = MaakKnop("ButtonProcent", "%", 146, 36);
  const int kolom[3] = {56, 86, 116};
  const int rij[3] = {105, 82, 59};
  // Digits 1 to 9 fill a 3x3 grid from the bottom up: 1 lands at column 56, row 105, 5 at 86/82,
  // and 9 at 116/59.
  for (int i = 1; i <= 9; ++i) {
    const std::string naam = "Button" + std::to_string(i);
    Button[i] = MaakKnop(naam.c_str(), QString::number(i), kolom[(i - 1) % 3], rij[(i - 1) / 3]);
  }
  ButtonDiv = MaakKnop("ButtonDiv", "/", 146, 59);
  ButtonMul = MaakKnop("ButtonMul", "x", 146, 82);
  ButtonMin = MaakKnop("ButtonMin", "-", 146, 105);
  ButtonSign = MaakKnop("ButtonSign", "+/-", 56, 128);
  ButtonSign->setToolTip("Maakt getal negatief of positief (M)");
  Button[0] = MaakKnop("Button0", "0", 86, 128);
  ButtonKomma = MaakKnop("ButtonKomma", ",", 116, 128);
  ButtonPlus = MaakKnop("ButtonPlus", "+", 146, 128);
  // A width of 60 instead of the default 30, so each conversion button holds its 44-pixel picture.
  ButFtoE = MaakKnop("ButFtoE", QString(), 56, 152, 60, 24);
  ButFtoE->setIcon(KoersPlaatje(QString::fromUtf8("ƒ"), QString::fromUtf8("€")));
  ButEtoF = MaakKnop("ButEtoF", QString(), 116, 152, 60, 24);
  ButEtoF->setIcon(KoersPlaatje(QString::fromUtf8("€"), QString::fromUtf8("ƒ")));
  for (TVynSpeedButton* k : {ButFtoE, ButEtoF}) k->setIconSize(QSize(44, 16));

  ButtonIs = MaakBitKnop("ButtonIs", "=", 56, 176);
  ButtonKapOmhoog = MaakBitKnop("ButtonKapOmhoog", QString(), 86, 176);
  ButtonKapOmhoog->setToolTip("Rondt bedrag omhoog af");
  ButtonKapOmhoog->setIcon(RondPlaatje(true));
  ButtonKapOmlaag = MaakBitKnop("ButtonKapOmlaag", QString(), 116, 176);
  ButtonKapOmlaag->setToolTip("Rondt bedrag omlaag af");
  ButtonKapOmlaag->setIcon(RondPlaatje(false));
  ButtonKopie = MaakBitKnop("ButtonKopie", "Plak", 146, 176);
  ButtonKopie->setToolTip("Plakt getal in veld");
  ButtonKopie->setEnabled(false);

  Wetenschappelijk1 = new QCheckBox("Wetenschappelijk", this);
  Wetenschappelijk1->setObjectName("Wetenschappelijk1");
  Wetenschappelijk1->setGeometry(12, 213, 106, 17);
  Wetenschappelijk1->setToolTip("Toepassen simpele of wetenschappelijke rekenmethode (zie F1-Help)");
  Wetenschappelijk1->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  QFont gewoon("Arial");
  gewoon.setPixelSize(10);
  Wetenschappelijk1->setFont(gewoon);
  // ZetWetenschappelijk resets the engine, and going through Doe redraws the display after that
  // reset.
  connect(Wetenschappelijk1, &QCheckBox::clicked, this,
          [this](bool aan) { Doe([&] { kern_.ZetWetenschappelijk(aan); }); });

  bbhelp = MaakBitKnop("bbhelp", "&Help", 118, 210, 60, 24);
  bbhelp->SetKind(TBitBtnKind::bkHelp);
  bbhelp->SetHelpContext(789);
  // The check box's caption whole, the help button beside it.
  Wetenschappelijk1->resize(std::max(106, Wetenschappelijk1->sizeHint().width()), 17);
  // With the default 106 width the check box's right edge is 117, so the help button moves from
  // 118 to 123 and its right edge becomes 182.
  bbhelp->move(std::max(bbhelp->x(), Wetenschappelijk1->geometry().right() + 6), bbhelp->y());
  // Keeps a 10-pixel margin: in the default case 182 + 10 widens the dialog from 188 to 192.
  if (bbhelp->geometry().right() + 10 > width()) setFixedSize(bbhelp->geometry().right() + 10, height());

  // NietZicht is never shown; it only serves as the checked member of the group when no operator
  // is pending.
  NietZicht = MaakKnop("NietZicht", QString(), 72, 100, 13, 17);
  NietZicht->hide();

  // The pending operator shows pressed; NietZicht pressed shows none.
  Bewerkingen = new QButtonGroup(this);
  Bewerkingen->setExclusive(true);
  // The keys are the engine's Ingedrukt values; 0 maps to the hidden button, because an exclusive
  // group cannot simply be unchecked.
  bewerkingKnop_ = {{'/', ButtonDiv}, {'*', ButtonMul}, {'-', ButtonMin}, {'+', ButtonPlus}, {0, NietZicht}};
  for (auto& [teken, knop] : bewerkingKnop_) {
    knop->setCheckable(true);
    Bewerkingen->addButton(knop);
  }

  // Clicks: the first character of the caption, with the exceptions of the table.
  for (TVynSpeedButton* k : {ButtonClear, ButtonProcent, ButtonDiv, ButtonMul, ButtonMin, ButtonPlus, ButtonKomma})
    Verbind(k, cp::hoofdletter(cp::vanQString(k->text())[0]));
  for (int i = 0; i <= 9; ++i) Verbind(Button[i], static_cast<char>('0' + i));
  Verbind(ButtonClearOperand, 'D');
  // 8 is the backspace code, which VerwerkToets and Invoer treat as deleting the last character.
  Verbind(ButtonBS, 8);
  Verbind(ButtonSign, 'M');
  Verbind(ButtonIs, '=');
  // H and L are the engine's round-up and round-down keys.
  Verbind(ButtonKapOmhoog, 'H');
  Verbind(ButtonKapOmlaag, 'L');
  Verbind(ButtonKopie, 'P');
  // The memory and conversion buttons call engine methods directly instead of sending key codes.
  connect(MC1, &QAbstractButton::clicked, this, [this] { Doe([&] { kern_.MC(); }); });
  connect(MR1, &QAbstractButton::clicked, this, [this] { Doe([&] { kern_.MR(); }); });
  connect(MS1, &QAbstractButton::clicked, this, [this] { Doe([&] { kern_.MS(); }); });
  connect(MP1, &QAbstractButton::clicked, this, [this] { Doe([&] { kern_.MPlus(); }); });
  connect(ButFtoE, &QAbstractButton::clicked, this, [this] { Doe([&] { kern_.GuldenNaarEuro(); }); });
  connect(ButEtoF, &QAbstractButton::clicked, this, [this] { Doe([&] { kern_.EuroNaarGulden(); }); });

  // "Plak" first, then the other focusable buttons in the order of the table.
  setTabOrder(ButtonKopie, ButtonIs);
  setTabOrder(ButtonIs, ButtonKapOmhoog);
  setTabOrder(ButtonKapOmhoog, ButtonKapOmlaag);
  setTabOrder(ButtonKapOmlaag, bbhelp);

  // The engine decides when the window closes: Plak closes with ok, and Escape or a failed paste
  // closes with annuleer.
  kern_.OnSluiten = [this](TRekenKern::TSluiten s) {
    if (s == TRekenKern::TSluiten::ok)
      done(QDialog::Accepted);
    else
      done(QDialog::Rejected);
  };

  // The window previews every key.
  installEventFilter(this);
  // The filter is installed on each child present at this point, so keys reach it whichever button
  // has focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  // The settings are read before the first Bijwerken, so a stored scientific mode is in place when
  // the display is first drawn.
  VangAf([&] { LeesInstellingen(); });
  Bijwerken();
  // The rate text comes from the engine's constructor; the guilder-to-euro tip shows it as a
  // divisor.
  const std::string koers = kern_.GuldenKoers;
  ButFtoE->setToolTip(cp::naarQString("Converteert huidig bedrag in Guldens naar Euro's (E)\r\nKoers = 1 / " + koers));
  ButEtoF->setToolTip(cp::naarQString("Converteert huidig bedrag in Euro's naar Guldens (F)\r\nKoers = " + koers));
}

// The setting is saved on destruction, which for the stack-held dialog in OpenCelRekenmachine
// happens when that method returns.
TRekenMachine::~TRekenMachine() { VangAf([&] { SchrijfInstellingen(); }); }

TVynSpeedButton* TRekenMachine::MaakKnop(const char* naam, const QString& tekst, int x, int y, int b, int h) {
  auto* k = new TVynSpeedButton(this);
  k->setObjectName(naam);
  k->setText(tekst);
  k->setGeometry(x, y, b, h);
  k->setAutoRaise(false);
  // Speed buttons take no focus, so Tab visits only the bit buttons, and the tab order set above
  // lists only those.
  k->setFocusPolicy(Qt::NoFocus);
  return k;
}

TVynBitBtn* TRekenMachine::MaakBitKnop(const char* naam, const QString& tekst, int x, int y, int b, int h) {
  auto* k = new TVynBitBtn(tekst, this);
  k->setObjectName(naam);
  k->setGeometry(x, y, b, h);
  // With autoDefault off a focused bit button does not become the dialog's default button; the
  // event filter handles Enter instead.
  k->setAutoDefault(false);
  k->SetHelpContext(789);
  return k;
}

void TRekenMachine::Verbind(QAbstractButton* knop, char teken) {
  connect(knop, &QAbstractButton::clicked, this, [this, teken] { Doe([&] { kern_.VerwerkToets(teken); }); });
}

void TRekenMachine::Doe(const std::function<void()>& actie) {
  // Bijwerken runs after VangAf returns, so the view matches the engine after every action.
  VangAf(actie);
  Bijwerken();
}

void TRekenMachine::Bijwerken() {
  NewLabelRekm->SetCaption(kern_.Scherm);
  // Any Ingedrukt value that has no button, as well as 0, checks NietZicht.
  auto it = bewerkingKnop_.find(kern_.Ingedrukt);
  (it != bewerkingKnop_.end() ? it->second : NietZicht)->setChecked(true);
  MR1->setEnabled(kern_.MR1Aan);
  ButtonKopie->setEnabled(kern_.PlakAan);
}

void TRekenMachine::ZetDoel(QObject* doel) {
  kern_.ZetDoel(doel);
  Bijwerken();
}

void TRekenMachine::StartMetWaarde(char bewerking, const std::string& tekst) {
  kern_.StartMetWaarde(bewerking, tekst);
  Bijwerken();
}

void TRekenMachine::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred on the screen.
  if (QScreen* scherm = screen()) move(scherm->availableGeometry().center() - rect().center());
  // The first enabled button of the tab order: "Plak" with a target, else "=".
  (ButtonKopie->isEnabled() ? static_cast<QWidget*>(ButtonKopie) : ButtonIs)->setFocus(Qt::OtherFocusReason);
}

bool TRekenMachine::eventFilter(QObject* object, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(object, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // Ctrl and Alt combinations pass through, so mnemonics such as Alt+H for &Help still work.
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const int toets = k->key();
  char teken = 0;
  switch (toets) {
    case Qt::Key_Escape:
      // 27 is the Escape code, which the engine answers by closing with annuleer.
      teken = 27;
      break;
    case Qt::Key_Delete:
      teken = 'D';
      break;
    case Qt::Key_Backspace:
      teken = 8;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Enter presses the focused button.
      auto* knop = qobject_cast<QAbstractButton*>(focusWidget());
      // Enter is consumed even when no enabled button has focus, so it never reaches QDialog's
      // default-button handling.
      if (knop && knop->isEnabled()) knop->click();
      return true;
    }
    default:
      // Only printable ASCII is accepted, because Qt's key codes for these equal their characters
      // (Key_5 is 0x35, '5'); space, 0x20, is left out.
      if (toets > 0x20 && toets < 0x7F) teken = static_cast<char>(toets);
      break;
  }
  // Unmapped keys return false, so the target widget still receives them.
  if (teken == 0) return false;
  Doe([&] { kern_.Toets(teken); });
  return true;
}

void TRekenMachine::LeesInstellingen() {
  TKorvalisINI ini;
  // Only a non-zero stored value switches scientific mode on; any other value leaves it off.
  if (ini.ReadInteger(kSectie, kSleutel, 0) != 0) {
    Wetenschappelijk1->setChecked(true);
    kern_.ZetWetenschappelijk(true);
  }
}

void TRekenMachine::SchrijfInstellingen() {
  TKorvalisINI ini;
  ini.WriteInteger(kSectie, kSleutel, Wetenschappelijk1->isChecked() ? 1 : 0);
}

// An amount cell opens the calculator on its value.
bool TVynInplaceEdit::OpenCelRekenmachine(char bewerking, const std::string& tekst) {
  // The dialog lives on the stack, with the cell's form as its opener.
  TRekenMachine rekenmachine(ParentForm(this));
  // 102 replaces the default 789 for the cell case.
  rekenmachine.HelpContext = 102;
  // The grid becomes the paste target, which also enables Plak.
  rekenmachine.ZetDoel(&grid_);
  // A bewerking of 0 makes StartMetWaarde do nothing, so the display stays at 0.
  rekenmachine.StartMetWaarde(bewerking, Trim(tekst));
  if (ToonModaal(rekenmachine) != QDialog::Accepted) return false;
  // The result arrives through the grid (VM_REKENUITKOMST). A text cell keeps its text, to which it is added.
  // A result of 0 is not handed over: the cell keeps what it was being given, so that what it
  // shows is what Enter or a move then stores.
  TvalType soort{};
  // RekenUitkomst is also "0" when Plak ran on a 0 display, and in that case nothing was posted to
  // the grid either.
  if (grid_.IsNumeriekeKolom(soort) && rekenmachine.Kern().RekenUitkomst != "0") clear();
  return true;
}

}  // namespace vyn
