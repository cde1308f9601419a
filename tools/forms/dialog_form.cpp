#include "tools/forms/dialog_form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QImage>
#include <QPainter>
#include <QLayout>
#include <QScreen>

#include "tools/binding/toolkit_state.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/message_dialog.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/theming.h"
#include "tools/controls/toolkit_services.h"
#include "tools/controls/widget_helpers.h"
#include "tools/core/errors.h"
#include "tools/core/scope_end.h"
#include "tools/forms/form_theming.h"
#include "tools/forms/main_form.h"
#include "tools/forms/window_position.h"
#include "tools/paint/screen.h"
#include "tools/settings/message_box.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

constexpr std::uint32_t EM_CANUNDO = 198;

// The program's message box is the modal window over the dialog: shown by it
// (a refused cell, an overflow), so the user has not left the dialog.
bool MeldingErboven(const QWidget* dialoog) {
  const auto* doos = qobject_cast<const TMeldingDialoog*>(QApplication::activeModalWidget());
  if (!doos) return false;
  for (const QWidget* w = doos->parentWidget(); w; w = w->parentWidget())
    if (w == dialoog) return true;
  return false;
}

TDialoogScherm SchermZonderHoofdForm(const QWidget* w) {
  TDialoogScherm s;
  s.KleinScherm = SchermKlasse == 0;
  const QScreen* scherm = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (scherm) s.PixelsPerInch = static_cast<int>(std::lround(scherm->logicalDotsPerInch()));
  return s;
}

}  // namespace

// --- Size and font ---

TDialoogMaten BerekenDialoogMaten(TDialoogMaten m, const TDialoogScherm& s) {
  if (s.HeeftHoofdForm) {
    m.FontGrootte = s.HoofdFontGrootte;
    m.FontNaam = s.HoofdFontNaam;
  }
  if (s.KleinScherm) {
    const int ontwerpHoogte = m.Hoogte;
    const int ontwerpBreedte = m.Breedte;
    m.Hoogte = m.Hoogte * 84 / 100;
    m.Breedte = m.Breedte * 84 / 100;
    if (s.NormaleStaat) {
      if (ontwerpHoogte >= 480) m.Hoogte = 480;
      if (ontwerpBreedte >= 640) m.Breedte = 640;
    }
    m.FontNaam = "MS Sans Serif";
    m.FontGrootte = 8;
  }
  if (s.NormaleStaat && s.PixelsPerInch != 96) {
    const Extended f = std::sqrt(static_cast<Extended>(s.PixelsPerInch) / 96.0L);
    m.Hoogte = RondAf((m.Hoogte + 1) * f);
    m.Breedte = RondAf((m.Breedte + 1) * f);
    m.FontGrootte = 8;
  }
  if (m.Hoogte > s.MinHoogte) {
    DebugMelding("hoogte dialoog (" + std::to_string(m.Hoogte) + ") is groter dan toegestaan (" +
                 std::to_string(s.MinHoogte) + ")");
    m.Hoogte = s.MinHoogte;
  }
  if (m.Breedte > s.MinBreedte) {
    DebugMelding("breedte dialoog (" + std::to_string(m.Breedte) + ") is groter dan toegestaan (" +
                 std::to_string(s.MinBreedte) + ")");
    m.Breedte = s.MinBreedte;
  }
  return m;
}

double SchaalOpPagina(double paginaBreedte, double paginaHoogte, double bitmapBreedte, double percentage,
                      double bitmapHoogte) {
  const double f = std::min(0.8 * paginaHoogte / bitmapHoogte, 0.8 * paginaBreedte / bitmapBreedte);
  return f * std::sqrt(percentage / 100.0);
}

void DrukBitmapAf(QPainter& printer, const QImage& bitmap, int x, int y, double factor) {
  const int b = KapAf(static_cast<Extended>(bitmap.width()) * factor);
  const int h = KapAf(static_cast<Extended>(bitmap.height()) * factor);
  if (!printer.isActive() || bitmap.isNull() || b <= 0 || h <= 0 || !printer.device())
    throw EVynFouten("Fout bij Afdrukken");
  if (x == -1) x = (printer.device()->width() - b) / 2;
  if (y == -1) y = (printer.device()->height() - h) / 2;
  // A device-independent copy, released when drawn.
  const QImage dib = bitmap.convertToFormat(QImage::Format_RGB32);
  printer.drawImage(QRect(x, y, b, h), dib);
}

// --- The main form's side ---

TVynDialoogHoofd* DialoogHoofdVan(const QWidget* w) {
  return ZoekInVensters(w, [](QWidget* venster) -> TVynDialoogHoofd* {
    if (auto* d = qobject_cast<TVynDlgForm*>(venster)) return d->HoofdForm();
    if (auto* h = dynamic_cast<TVynDialoogHoofd*>(venster)) return h;
    if (auto* hf = dynamic_cast<TVynHoofdForm*>(venster)) return hf->DialoogHoofd();
    return nullptr;
  });
}

TVynDialoogHoofd::~TVynDialoogHoofd() = default;

TDocument* TVynDialoogHoofd::HuidigDocument() {
  TVynHoofdForm* hoofd = HoofdFormVan(HoofdVenster());
  return hoofd ? &hoofd->Document : nullptr;
}

void TVynDialoogHoofd::ZetWachtCursor(bool aan) {
  if (aan) {
    QGuiApplication::setOverrideCursor(WachtCursor());
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

TDialoogScherm TVynDialoogHoofd::DialoogScherm() {
  QWidget* venster = HoofdVenster();
  TDialoogScherm s = SchermZonderHoofdForm(venster);
  s.HeeftHoofdForm = true;
  if (venster) {
    s.HoofdFontNaam = venster->font().family().toStdString();
    s.HoofdFontGrootte = venster->font().pointSize();
  }
  return s;
}

TColor TVynDialoogHoofd::HoofdKleur() {
  QWidget* v = HoofdVenster();
  if (!v) return 0;
  const QColor c = v->palette().color(QPalette::Window);
  return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void TVynDialoogHoofd::VerwijderDialoog(const TVariabele& dialoog) {
  TVynDlgForm* d = dialoog.Lees();
  dialoog.Zet(nullptr);
  if (!d) return;
  d->Destroy();
  delete d;
}

bool TVynDialoogHoofd::ActiveerdialoogMetParameter(const TVariabele& dialoog, const TMaakDialoog& maak,
                                                   void* parameter, bool modaal) {
  if (HeeftHuidigeSubForm() && !MagPaginaVerlaten()) return false;
  if (!dialoog.Lees()) {
    ZetWachtCursor(true);
    TNaAfloop herstel{[&] { ZetWachtCursor(false); }};
    TVynDlgForm* d = maak(HoofdVenster());
    dialoog.Zet(d);
    d->ZetHoofdForm(this);
    d->Create();
  }
  TVynDlgForm& d = *dialoog.Lees();
  d.CorrectGestart = true;
  d.Modaal = modaal;
  d.Opener = HoofdVenster();
  d.StartParameter = parameter;
  if (modaal) {
    ToonModaal(d);
  } else {
    d.show();
    d.raise();
    d.activateWindow();
  }
  return true;
}

int TVynDialoogHoofd::DoeModaleDialoogMetParameter(const TVariabele& dialoog, const TMaakDialoog& maak,
                                                   void* parameter) {
  if (HeeftHuidigeSubForm() && !MagPaginaVerlaten()) return 0;
  // Whatever happens, no instance stays behind.
  TNaAfloop opruimen{[&] { VerwijderDialoog(dialoog); }};
  {
    ZetWachtCursor(true);
    TNaAfloop herstel{[&] { ZetWachtCursor(false); }};
    TVynDlgForm* d = maak(HoofdVenster());
    dialoog.Zet(d);
    d->ZetHoofdForm(this);
    d->CorrectGestart = true;
    d->Modaal = true;
    d->Opener = HoofdVenster();
    d->Create();
    // After Create, which starts every form without a parameter.
    d->StartParameter = parameter;
  }
  const int uitslag = ToonModaal(*dialoog.Lees());
  QCoreApplication::processEvents();
  return uitslag;
}

void TVynDialoogHoofd::ZetActieveDialoog(TVynDlgForm* dialoog) {
  if (!ActieveDialoog && dialoog) {
    ActieveDialoog = dialoog;
    ZetTabSetEnabled(false);
    ZetSpecialeTekst("Esc - sluit venster");
  } else if (ActieveDialoog && !dialoog) {
    SluitActieveDialoog();
  } else {
    ActieveDialoog = dialoog;
  }
}

void TVynDialoogHoofd::DialoogWeg(TVynDlgForm* dialoog) {
  if (!dialoog || ActieveDialoog.data() != dialoog) return;
  ActieveDialoog = nullptr;
  ZetTabSetEnabled(true);
  ZetSpecialeTekst("");
}

void TVynDialoogHoofd::SluitActieveDialoog() {
  if (!HeeftHuidigeSubForm()) return;
  if (ActieveDialoog && !ActieveDialoog->SluitKinderen()) return;
  ActieveDialoog = nullptr;
  ZetTabSetEnabled(true);
  ZetSpecialeTekst("");
  SubFormNaDialoog();
}

void TVynDialoogHoofd::ActiveerHuidigeForm() {
  if (ActieveDialoog) SluitActieveDialoog();
}

bool TVynDialoogHoofd::KanOngedaanMaken() {
  QWidget* w = QApplication::focusWidget();
  // The grid's editor counts as the grid.
  while (w && w->property(EigenschapDeelVanControl).toBool()) w = w->parentWidget();
  if (!w) return false;
  std::uint16_t antwoord = 0;
  ZendBericht(w, EM_CANUNDO, 0, reinterpret_cast<std::intptr_t>(&antwoord));
  return antwoord != 0;
}

void TVynDialoogHoofd::AfdrukScherm() {
  ZetWachtCursor(true);
  TNaAfloop herstel{[&] { ZetWachtCursor(false); }};
  DrukSchermAf(HoofdVenster());
}

void TVynDialoogHoofd::Rekenmachine() {
  QWidget* v = HoofdVenster();
  if (!v) return;
  vormdetail::OpenRekenMachine(v, vormdetail::DataControlVan(v->focusWidget(), v));
}

void TVynDialoogHoofd::Help() {
  if (HelpBestand().empty()) {
    ToonMelding("Geen help beschikbaar", TMsgDlgType::mtInformation, mbOK);
  } else if (ActieveDialoog) {
    ActieveDialoog->ToonHelp();
  } else {
    SubFormToonHelp();
  }
}

// --- The dialog ---

TVynDlgForm::TVynDlgForm(QWidget* eigenaar)
    : TVynFormQt<QDialog, TVynBasisForm>(eigenaar), hoofd_(DialoogHoofdVan(eigenaar)) {
  // The dialog's controls share the input state of the window that opens it, as
  // the page forms share their main form's.
  if (TVynForm* opener = ZoekInVensters(eigenaar, [](QWidget* v) { return dynamic_cast<TVynForm*>(v); }))
    DeelInvoerStaat(*opener);
}

TVynDlgForm::~TVynDlgForm() = default;

void TVynDlgForm::Create() {
  TVynBasisForm::Create();
  VervangCodesInControls(this);
  PasAfmetingenAan();
  OuderKleur = true;
  // The main form's colour before the walk, which picks text colours readable on it.
  NeemHoofdKleurOver();
  PasOpmaakToe(this, font().pointSize(), font().family().toStdString());
  if (TVynDialoogHoofd* h = HoofdForm()) {
    const char kleur = h->KleurLetter();
    if (h->KadersOmVelden() || kleur == 'W' || kleur == 'Z') ZetGridBorderStyle(this, TBorderStyle::bsSingle);
  }
  BreedGenoegVoorTitel(this);
  // Centred on the screen.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect vlak = s->availableGeometry();
    move(vlak.center() - QPoint(width() / 2, height() / 2));
  }
}

void TVynDlgForm::Destroy() {
  if (HoofdForm()) HoofdForm()->DialoogWeg(this);
  TVynBasisForm::Destroy();
}

void TVynDlgForm::PasAfmetingenAan() {
  TDialoogScherm scherm = HoofdForm() ? HoofdForm()->DialoogScherm() : SchermZonderHoofdForm(this);
  scherm.NormaleStaat = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  TDialoogMaten m{width(), height(), font().family().toStdString(), font().pointSize()};
  m = BerekenDialoogMaten(m, scherm);
  resize(m.Breedte, m.Hoogte);
  // Qt passes the form's font on to its controls: the theming walk.
  QFont f = font();
  if (!m.FontNaam.empty()) f.setFamily(QString::fromStdString(m.FontNaam));
  if (m.FontGrootte > 0) f.setPointSize(m.FontGrootte);
  setFont(f);
}

bool TVynDlgForm::RondGridAf() {
  IDataControl* actief = ActiefControl();
  if (!actief || !actief->AlsGrid()) return true;
  InvoerStaat().WaardeTeruggelezen = true;
  actief->RondEditAf();
  return InvoerStaat().WaardeTeruggelezen;
}

bool TVynDlgForm::CloseQuery(bool magSluiten) {
  const bool mag = TVynBasisForm::CloseQuery(magSluiten) && RondGridAf();
  if (mag && HoofdForm() && Opener && Opener.data() == HoofdForm()->HoofdVenster())
    vyn::PostBericht(Opener.data(), VM_ACTIVEERHOOFDFORM);
  return mag;
}

TDocument* TVynDlgForm::HuidigDocument() {
  // The main window among the dialog's owners; else the main form's side that
  // started it.
  if (TVynHoofdForm* hoofd = HoofdFormVan(this)) return &hoofd->Document;
  TVynDialoogHoofd* hoofd = HoofdForm();
  return hoofd ? hoofd->HuidigDocument() : nullptr;
}

void TVynDlgForm::VerwerkWijziging() {
  if (isActiveWindow() || !KindDialoog) {
    VerwerkUpdateStatus();
  } else {
    KindDialoog->VerwerkWijziging();
  }
}

void TVynDlgForm::ToetsEscape() {
  if (RondGridAf()) close();
}

void TVynDlgForm::Activate() {
  // The box was no leaving, so its going is no coming back: nothing to
  // rebuild, and the cursor stays where the box's cause put it (a refused
  // cell takes it back).
  if (std::exchange(meldingErboven_, false) && actief_) return;
  // The platform may report an activation after the dialog was hidden.
  if (isVisible()) Heractiveer(true);
}

void TVynDlgForm::Heractiveer(bool activeren) {
  if (!CorrectGestart)
    DebugMelding("Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog");
  if (KindDialoog && !KindDialoog->SluitKinderen()) return;
  if (activeren) actief_ = true;
  // The rebuild runs also after an error of the steps before it. Its own error
  // (a sum that cannot be held) goes to the caller's handler like any other:
  // thrown from a destructor it would end the program.
  std::exception_ptr fout;
  try {
    KindDialoog = nullptr;
    MeldBijOpeners();
    if (activeren) TVynBasisForm::Activate();
    // A dialog kept since another scheme was in force is themed anew: its
    // texts read on the new colour.
    if (OuderKleur && NeemHoofdKleurOver()) PasOpmaakToe(this, font().pointSize(), font().family().toStdString());
  } catch (...) {
    fout = std::current_exception();
  }
  Opbouwen();
  if (fout) std::rethrow_exception(fout);
}

bool TVynDlgForm::NeemHoofdKleurOver() {
  if (!HoofdForm()) return false;
  const TColor k = HoofdForm()->HoofdKleur();
  QPalette p = palette();
  const bool anders = p.color(QPalette::Window) != KleurNaarQColor(k);
  p.setColor(QPalette::Window, KleurNaarQColor(k));
  // Text that the walk does not reach stays readable on it.
  ZetTekstRol(p, QPalette::WindowText, LeesbareKleur(PaletVan(HoofdForm()->HoofdVenster()).Tekst, k), k);
  setPalette(p);
  return anders;
}

void TVynDlgForm::MeldBijOpeners() {
  TVynDlgForm* kind = this;
  QWidget* opener = Opener.data();
  while (opener) {
    if (auto* d = qobject_cast<TVynDlgForm*>(opener)) {
      d->KindDialoog = kind;
      kind = d;
      opener = d->Opener.data();
    } else if (HoofdForm() && opener == HoofdForm()->HoofdVenster()) {
      HoofdForm()->ZetActieveDialoog(kind);
      return;
    } else {
      DebugMelding("Onbekend dialoogType");
      return;
    }
  }
}

bool TVynDlgForm::SluitKinderen() {
  if (!RondGridAf()) return false;
  if (KindDialoog && !KindDialoog->SluitKinderen()) return false;
  hide();
  KindDialoog = nullptr;
  return true;
}

void TVynDlgForm::Deactivate() {
  if (!RondGridAf()) return;
  actief_ = false;
  // A modal dialog still on screen lost the activation to a box or window of
  // its own (a message, the editor) or to another program: it stays open.
  // Its hiding hands the activation back (hideEvent).
  if (Modaal && !KindDialoog && !isVisible()) GeefActivatieTerug();
}

void TVynDlgForm::GeefActivatieTerug() {
  if (auto* d = qobject_cast<TVynDlgForm*>(Opener.data())) {
    d->Heractiveer(false);
  } else if (HoofdForm() && Opener && Opener.data() == HoofdForm()->HoofdVenster()) {
    HoofdForm()->ActiveerHuidigeForm();
  }
}

void TVynDlgForm::DoShow() {
  if (!gecentreerd_) CentreerBijTonen();
  if (HoofdForm()) HoofdForm()->BijTonenDialoog(this);
  TVynBasisForm::DoShow();
}

void TVynDlgForm::CentreerBijTonen() {
  gecentreerd_ = true;
  // A dialog laid out by its layouts has its size only now: centred at
  // creation, its corner stood where its centre belongs.
  if (layout()) layout()->activate();
  CentreerOp(*this, HoofdForm() ? HoofdForm()->HoofdVenster() : nullptr);
}

void TVynDlgForm::changeEvent(QEvent* e) {
  TVynFormQt<QDialog, TVynBasisForm>::changeEvent(e);
  // A box of our own over the dialog takes the activation without the user
  // leaving: committing the cell again would tell its fault a second time.
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && actief_ && isVisible()) {
    if (MeldingErboven(this)) {
      meldingErboven_ = true;
    } else {
      VangAf([&] { Deactivate(); });
    }
  }
}

void TVynDlgForm::hideEvent(QHideEvent* e) {
  TVynFormQt<QDialog, TVynBasisForm>::hideEvent(e);
  // A closed modal dialog hands the activation back, whether or not the
  // platform told it of its deactivation.
  if (!e->spontaneous() && Modaal && !KindDialoog) {
    actief_ = false;
    VangAf([&] { GeefActivatieTerug(); });
  }
}

void TVynDlgForm::closeEvent(QCloseEvent* e) {
  sluitGevraagd_ = true;
  TNaAfloop klaar{[&] { sluitGevraagd_ = false; }};
  TVynFormQt<QDialog, TVynBasisForm>::closeEvent(e);
}

void TVynDlgForm::done(int uitslag) {
  if (!sluitGevraagd_) {
    bool mag = true;
    VangAf([&] { mag = CloseQuery(MagSluiten()); });
    if (!mag) return;
  }
  QDialog::done(uitslag);
}

bool TVynDlgForm::KeyPreview(QKeyEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  bool klaar = false;
  VangAf([&] {
    if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
      // Handled here: the dialog closed, or its grid kept the user in the cell.
      ToetsEscape();
      klaar = true;
    } else if (e->key() == Qt::Key_F5 && mods == Qt::ShiftModifier) {
      ToetsShiftF5();
    } else if (e->key() == Qt::Key_F12 && mods == Qt::AltModifier) {
      DrukSchermAf(this);
      klaar = true;
    } else if (e->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
      ToonHelp();
      klaar = true;
    } else if (e->key() == Qt::Key_F5 && mods == Qt::NoModifier && HoofdForm()) {
      RondEditAf();
      HoofdForm()->Rekenmachine();
      klaar = true;
    }
  });
  return klaar;
}

// --- Starting from a dialog ---

bool TVynDlgForm::ActiveerdialoogMetParameter(const TVynDialoogHoofd::TVariabele& dialoog,
                                              const TVynDialoogHoofd::TMaakDialoog& maak, void* parameter,
                                              bool modaal) {
  if (!RondGridAf()) return false;
  if (KindDialoog) {
    DebugMelding("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
    return false;
  }
  if (!dialoog.Lees()) {
    TVynDialoogHoofd* h = HoofdForm();
    if (h) h->ZetWachtCursor(true);
    TNaAfloop herstel{[&] {
      if (h) h->ZetWachtCursor(false);
    }};
    TVynDlgForm* d = maak(h && h->HoofdVenster() ? h->HoofdVenster() : this);
    dialoog.Zet(d);
    if (h) d->ZetHoofdForm(h);
    d->Create();
  }
  TVynDlgForm& d = *dialoog.Lees();
  d.CorrectGestart = true;
  d.Modaal = modaal;
  d.Opener = this;
  d.StartParameter = parameter;
  // The child is known before it shows, so this dialog's deactivation does not hand the activation back.
  KindDialoog = &d;
  if (modaal) {
    ToonModaal(d);
  } else {
    d.show();
    d.raise();
    d.activateWindow();
  }
  return true;
}

int TVynDlgForm::DoeModaleDialoogMetParameter(const TVynDialoogHoofd::TVariabele& dialoog,
                                              const TVynDialoogHoofd::TMaakDialoog& maak, void* parameter) {
  if (!RondGridAf()) return 0;
  if (KindDialoog) {
    DebugMelding("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
    return 0;
  }
  TNaAfloop opruimen{[&] {
    TVynDlgForm* d = dialoog.Lees();
    dialoog.Zet(nullptr);
    if (d) {
      d->Destroy();
      delete d;
    }
  }};
  {
    TVynDialoogHoofd* h = HoofdForm();
    if (h) h->ZetWachtCursor(true);
    TNaAfloop herstel{[&] {
      if (h) h->ZetWachtCursor(false);
    }};
    TVynDlgForm* d = maak(this);
    dialoog.Zet(d);
    if (h) d->ZetHoofdForm(h);
    d->CorrectGestart = true;
    d->Modaal = true;
    d->Opener = this;
    d->Create();
    d->StartParameter = parameter;
  }
  KindDialoog = dialoog.Lees();
  const int uitslag = ToonModaal(*dialoog.Lees());
  QCoreApplication::processEvents();
  return uitslag;
}

}  // namespace vyn
