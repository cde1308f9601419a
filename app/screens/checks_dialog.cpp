/*
 * Builds the warnings dialog around a TLetOpDialoogKern core, which decides its messages, buttons
 * and outcome. The constructor lays out the message list above a panel of four buttons.
 * initialiseer hands the parameter to the core, then copies the core's messages and button states
 * into the widgets. Each button or link click reports to the core before the dialog closes.
 * Whenever the dialog is shown, and on each resize while it is visible, PasHoogteAn fits the
 * dialog's height to the list's content within the work area.
 */
#include "app/screens/checks_dialog.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "tools/controls/buttons.h"
#include "tools/controls/check_list.h"
#include "tools/controls/print_strings.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/scope_end.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/window_position.h"
#include "tools/text/dates.h"

namespace vyn {

// Paints on a transparent square pixmap whose side is grootte. The shape fills a rectangle inset
// by one pixel, so at 16 it spans 14 pixels from (1,1). Warnings get a triangle with a black
// glyph. Every other severity gets a circle with a white glyph, and an unknown severity falls to
// the default colour and "i".
QPixmap LetOpIcoon(int ernst, int grootte) {
  QPixmap p(grootte, grootte);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF vlak(1, 1, grootte - 2, grootte - 2);
  QColor kleur;
  QString teken;
  bool driehoek = false;
  switch (ernst) {
    case ErnstFout:
      kleur = QColor(0xC6, 0x28, 0x28);
      teken = "X";
      break;
    case ErnstWaarschuwing:
      kleur = QColor(0xE0, 0x9A, 0x00);
      teken = "!";
      driehoek = true;
      break;
    case ErnstOngewoon:
      kleur = QColor(0x2E, 0x7D, 0x32);
      teken = "?";
      break;
    default:
      kleur = QColor(0x15, 0x65, 0xC0);
      teken = "i";
      break;
  }
  g.setPen(Qt::NoPen);
  g.setBrush(kleur);
  if (driehoek) {
    QPainterPath pad;
    pad.moveTo(vlak.center().x(), vlak.top());
    pad.lineTo(vlak.right(), vlak.bottom());
    pad.lineTo(vlak.left(), vlak.bottom());
    pad.closeSubpath();
    g.drawPath(pad);
  } else {
    g.drawEllipse(vlak);
  }
  QFont f("Liberation Sans");
  f.setBold(true);
  // The glyph is two thirds of the icon: 16*2/3 gives 10 pixels in integer arithmetic.
  f.setPixelSize(grootte * 2 / 3);
  g.setFont(f);
  g.setPen(driehoek ? Qt::black : Qt::white);
  QRectF tekstVlak = vlak;
  // In the triangle the glyph's rectangle starts a sixth lower, about 2.7 pixels at size 16, which
  // moves the centred glyph toward the wider base.
  if (driehoek) tekstVlak.adjust(0, grootte / 6.0, 0, 0);
  g.drawText(tekstVlak, Qt::AlignCenter, teken);
  return p;
}

namespace {

// Buttons are centred vertically in the panel, at y = (41-25)/2 = 8.
constexpr int PanelHoogte = 41;
constexpr int KnopHoogte = 25;

QFont KnopFont() {
  QFont f("Arial");
  f.setPointSize(8);
  f.setBold(true);
  return f;
}

}  // namespace

TdlgSchLetOp::TdlgSchLetOp(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
  setObjectName("dlgSchLetOp");
  setWindowTitle(TLetOpDialoogKern::Titel);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont f("Arial");
  f.setPointSize(8);
  setFont(f);

  ImageList1.Width = 16;
  ImageList1.Height = 16;
  // The loop uses severity values directly as indexes, so each value it draws must be below ten;
  // the slots it skips stay empty pixmaps.
  ImageList1.Images.resize(10);
  for (int ernst : {ErnstInfo, ErnstOngewoon, ErnstWaarschuwing, ErnstFout})
    ImageList1.Images[static_cast<std::size_t>(ernst)] = LetOpIcoon(ernst, 16);

  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  VynCheckList1 = new TVynCheckList(this);
  VynCheckList1->setObjectName("VynCheckList1");
  VynCheckList1->Images = &ImageList1;
  VynCheckList1->ImageHints.assign(LetOpImageHints.begin(), LetOpImageHints.end());
  VynCheckList1->HighlightedFontColor = 0xFF0000;  // blue
  VynCheckList1->VerticalSpacing = 6;
  VynCheckList1->BorderSingle = false;
  VynCheckList1->setFrameShape(QFrame::NoFrame);
  VynCheckList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list reports the row index and the link text; the handler runs inside VangAf, like the
  // button slots below.
  VynCheckList1->OnHyperLinkCall = [this](int index, const std::string& link) {
    VangAf([&] { VynCheckList1HyperLinkCall(index, link); });
  };
  // The dialog's height follows the messages, however few.
  VynCheckList1->setMinimumHeight(1);
  laag->addWidget(VynCheckList1, 1);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(PanelHoogte);
  laag->addWidget(Panel1);
  bbOk = new TVynBitBtn("OK", Panel1);
  bbCancel = new TVynBitBtn("Annuleren", Panel1);
  sbPrint = new TVynSpeedButton(Panel1);
  sbPrint->setText("Afdrukken");
  bbTerug = new TVynBitBtn("Sluiten", Panel1);
  bbOk->setObjectName("bbOk");
  bbCancel->setObjectName("bbCancel");
  sbPrint->setObjectName("sbPrint");
  bbTerug->setObjectName("bbTerug");
  bbCancel->SetKind(TBitBtnKind::bkCancel);
  // These are the left edges of OK, Annuleren, Afdrukken and Sluiten, in the loop's order. Every
  // button is 96 wide until ZetKnop applies the core's position and width.
  const int links[] = {13, 115, 215, 400};
  int i = 0;
  for (QWidget* k : std::initializer_list<QWidget*>{bbOk, bbCancel, sbPrint, bbTerug}) {
    k->setFont(KnopFont());
    k->setGeometry(links[i++], (PanelHoogte - KnopHoogte) / 2, 96, KnopHoogte);
  }
  // None of the push buttons takes the default role, so Enter does not click one just because it
  // has focus.
  bbOk->setDefault(false);
  bbOk->setAutoDefault(false);
  bbTerug->setAutoDefault(false);
  bbCancel->setAutoDefault(false);

  connect(bbOk, &QPushButton::clicked, this, [this] { VangAf([&] { bbOkClick(); }); });
  connect(bbCancel, &QPushButton::clicked, this, [this] { VangAf([&] { bbCancelClick(); }); });
  connect(bbTerug, &QPushButton::clicked, this, [this] { VangAf([&] { bbTerugClick(); }); });
  connect(sbPrint, &QToolButton::clicked, this, [this] { VangAf([&] { sbPrintClick(); }); });

  // This is the starting size from the core; PasHoogteAan changes the height later.
  resize(TLetOpDialoogKern::Breedte, TLetOpDialoogKern::Hoogte);
}

void TdlgSchLetOp::initialiseer(void* parameter) {
  // Before the first layout the list can report width 0; the dialog's own width stands in then.
  const int lijstBreedte = VynCheckList1->width() > 0 ? VynCheckList1->width() : width();
  // A parameter's outcome says "stop" until a button says otherwise, also when the checks fail.
  kern_.Initialiseer(static_cast<TLetOpParameter*>(parameter), Vandaag(), lijstBreedte);
  setWindowTitle(TLetOpDialoogKern::Titel);
  // Each message passes through VoegMeldingToe, so an error is reported back to the core as it is
  // listed.
  for (const TLetOpMelding& m : kern_.Meldingen()) VoegMeldingToe(m.Ernst, m.Tekst, m.Link);
  ZetKnop(bbOk, kern_.Ok());
  ZetKnop(bbCancel, kern_.Annuleren());
  ZetKnop(sbPrint, kern_.Afdrukken());
  ZetKnop(bbTerug, kern_.Terug());
}

// Applies the core's state for one button: visibility, enabled state, a caption for real buttons,
// and a width. The left edge is clamped between 0 and the dialog width minus the button width
// minus 10. For example, in a 450-wide dialog a 96-wide button asked at 400 lands at min(400, 344)
// = 344.
void TdlgSchLetOp::ZetKnop(QWidget* knop, const TLetOpKnop& k) {
  knop->setVisible(k.Zichtbaar);
  knop->setEnabled(k.Aan);
  if (auto* b = qobject_cast<QAbstractButton*>(knop)) b->setText(QString::fromStdString(k.Opschrift));
  // A dialog made smaller for a small screen keeps its right-hand button inside.
  const int links = std::max(0, std::min(k.Links, width() - k.Breedte - 10));
  knop->setGeometry(links, knop->y(), k.Breedte, KnopHoogte);
}

void TdlgSchLetOp::VoegMeldingToe(int ernst, const std::string& tekst, const std::string& link) {
  VynCheckList1->VoegToe(tekst, link, "", false, static_cast<std::uint16_t>(ernst));
  if (ernst == ErnstFout) kern_.FoutGemeld();
}

// Each button tells the core first, so the outcome is recorded before the dialog closes. OK
// accepts; Annuleren and Sluiten both reject.
void TdlgSchLetOp::bbOkClick() {
  kern_.OkGeklikt();
  accept();
}

void TdlgSchLetOp::bbCancelClick() {
  kern_.AnnulerenGeklikt();
  reject();
}

void TdlgSchLetOp::bbTerugClick() {
  kern_.TerugGeklikt();
  reject();
}

void TdlgSchLetOp::ToetsEscape() {
  // Esc acts only through Sluiten, and only while that button is visible and enabled; otherwise
  // the key does nothing here.
  if (bbTerug->isVisible() && bbTerug->isEnabled()) bbTerug->click();
}

void TdlgSchLetOp::sbPrintClick() {
  std::vector<std::string> regels;
  // Nothing is printed when the list yields no text, or when the core turns it into no lines.
  if (!VynCheckList1->AlsTekst(regels)) return;
  const std::vector<std::string> afdruk = TLetOpDialoogKern::AfdrukRegels(regels, Vandaag());
  if (!afdruk.empty()) PrintStrings(afdruk);
}

void TdlgSchLetOp::VynCheckList1HyperLinkCall(int index, const std::string& link) {
  // A link without text lets the core choose the target for that row. The target is then opened as
  // a page through the main window's navigation, when there is one.
  const std::string doel = link.empty() ? kern_.LinkGeklikt(index) : link;
  if (TPaginaNavigatie* nav = HoofdForm() ? HoofdForm()->Navigatie() : nullptr) nav->GaNaarTocTekst(doel);
  // The outcome stays "stop": the print or send that opened the dialog stops.
  reject();
}

void TdlgSchLetOp::PasHoogteAan() {
  // An empty list is left alone. hoogteBezig_ stops re-entry, because setting the new size fires
  // resizeEvent, which calls back here. TNaAfloop clears the flag on every way out.
  if (hoogteBezig_ || VynCheckList1->Aantal() == 0) return;
  hoogteBezig_ = true;
  TNaAfloop klaar{[&] { hoogteBezig_ = false; }};
  // buiten is everything around the list's viewport, such as the panel and the frames. The new
  // height is this plus the list height the core allows.
  const int buiten = height() - VynCheckList1->viewport()->height();
  // The whole frame on the work area: what the list does not get there, it scrolls.
  TQtVensterPlaatsing plaatsing(*this);
  const std::vector<TWerkvlak> vlakken = plaatsing.Werkvlakken();
  const TVensterRand rand = plaatsing.Rand();
  // The usable height is the first work area's height minus the frame's top and bottom. With no
  // work area 768 is assumed, but the size is then left unchanged below.
  const int scherm = (vlakken.empty() ? 768 : vlakken.front().Hoogte) - rand.Boven - rand.Onder;
  const int h = TLetOpDialoogKern::PassendeHoogte(VynCheckList1->TotaleHoogte(), buiten, scherm);
  // When the height already matches, the method stops; this also ends the resize loop, because the
  // call made by its own resize finds nothing to change.
  if (h == height() || vlakken.empty()) return;
  // At its new height, centred on the main window again, as every dialog is.
  TVensterPlaats plaats = plaatsing.Plaats();
  plaats.Hoogte = h;
  plaatsing.ZetPlaats(PlaatsOpWerkvlak(plaats, rand, vlakken));
  CentreerBijTonen();
}

void TdlgSchLetOp::showEvent(QShowEvent* e) {
  TVynDlgForm::showEvent(e);
  // Runs after the base show, when the list has real sizes to measure.
  VangAf([&] { PasHoogteAan(); });
}

void TdlgSchLetOp::resizeEvent(QResizeEvent* e) {
  TVynDlgForm::resizeEvent(e);
  // Resizes made while the dialog is hidden, like the one in the constructor, are skipped.
  if (isVisible()) VangAf([&] { PasHoogteAan(); });
}

}  // namespace vyn
