#include "app/screens/program_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

#include "app/printouts/print_dialog.h"
#include "app/printouts/rtf_editor.h"
#include "app/return/office_file.h"
#include "app/return/return_helpers.h"
#include "app/screens/checks_dialog.h"
#include "app/screens/program_start.h"
#include "app/screens/sending_module_service.h"
#include "app/screens/zendaal_areas_dialog.h"
#include "app/screens/zendaal_download.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/errors.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/status_bar.h"
#include "tools/forms/form_theming.h"
#include "tools/forms/screen_metrics.h"
#include "tools/forms/small_windows.h"
#include "tools/print/gui/print_settings_dialog.h"
#include "tools/sending/deferment.h"
#include "tools/services/almanac.h"
#include "tools/services/rss_dialog.h"
#include "tools/services/rss_reader.h"
#include "tools/services/update_check.h"
#include "tools/sending/storage_areas.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"
#include "tools/text/versions.h"

namespace vyn {

namespace {

constexpr double kMinimaleZendaalVersie = 13.2;
constexpr const char* kStandaardPagina = "\\Personalia\\Ontvanger";

}  // namespace

QToolButton* TfSchMain::Knop(QWidget* ouder, const char* naam, const char* tekst, const char* hint) {
  auto* k = new QToolButton(ouder);
  k->setObjectName(naam);
  k->setText(QString::fromUtf8(tekst));
  k->setToolTip(QString::fromUtf8(hint));
  k->setFocusPolicy(Qt::NoFocus);
  k->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return k;
}

namespace {

// The screen buttons' group and the corners of every button of the window.
constexpr int kSchermGroep = 25;
constexpr int kRondheid = 15;

// A graphic button that keeps the size of its caption in its font (the
// scheme may give it another font).
class TKnopOpMaat : public TSpecBtn {
 public:
  using TSpecBtn::TSpecBtn;
  void PasMaatAan() {
    const QFontMetrics fm(font());
    setFixedSize(fm.horizontalAdvance(cp::naarQString(Caption())) + 24, fm.height() + 8);
  }

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange) PasMaatAan();
    TSpecBtn::changeEvent(e);
  }
};

}  // namespace

TSpecBtn* TfSchMain::SpecKnop(QWidget* ouder, const char* naam, const char* tekst, const char* hint, int groep) {
  auto* k = new TKnopOpMaat(ouder);
  k->setObjectName(naam);
  k->SetCaption(tekst);
  k->setToolTip(QString::fromUtf8(hint));
  k->SetRoundNess(kRondheid);
  // The panels carry the window's background: the corners take it.
  k->SetParentColor(true);
  k->SetGroupIndex(groep);
  k->PasMaatAan();
  return k;
}

namespace {

// Keeps the tab set's left edge over the page area's left edge: the space
// before the tab set (after the buttons there) follows the page area's moves.
// When the tree is narrower than those buttons the tabs follow the buttons.
class TTabSetUitlijning : public QObject {
 public:
  TTabSetUitlijning(QWidget& host, QWidget& ruimte, QBoxLayout& laag)
      : QObject(&host), host_(host), ruimte_(ruimte), laag_(laag) {
    host.installEventFilter(this);
    // The splitter moves the host's parent, not the host.
    if (QWidget* ouder = host.parentWidget()) ouder->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)) Lijn();
    return false;
  }

 private:
  void Lijn() {
    QWidget* paneel = ruimte_.parentWidget();
    if (!paneel || !host_.window()) return;
    laag_.activate();
    const int hostLinks = host_.mapTo(host_.window(), QPoint()).x() - paneel->mapTo(host_.window(), QPoint()).x();
    const int breedte = std::max(0, hostLinks - ruimte_.x() - laag_.spacing());
    if (breedte != ruimte_.width()) ruimte_.setFixedWidth(breedte);
  }
  QWidget& host_;
  QWidget& ruimte_;
  QBoxLayout& laag_;
};

}  // namespace

TfSchMain::TfSchMain(QWidget* ouder, const TSchermenMaker& schermen, std::unique_ptr<TAangifte> aangifte)
    : TVynHoofdVenster(ouder),
      aangifte_(aangifte ? std::move(aangifte) : std::make_unique<TAangifte>()),
      // Every change of the return marks the window's document changed and
      // runs the cycle of the form in front: the active dialog or the shown
      // page (VerwerkWijziging).
      wijzigingen_(std::make_unique<TAangifteLuistering>(*aangifte_,
                                                          [this](const TAangifteWijziging& w) {
                                                            MeldGegevensWijziging(&Document, *this, w.Koppeling);
                                                          })),
      schermen_(schermen ? schermen(*aangifte_, *this) : std::vector<TSchermRegistratie>{}) {
  setObjectName("fSchMain");

  // The screen buttons; one of them is down.
  auto* midden = new QWidget(this);
  auto* laag = new QVBoxLayout(midden);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  auto* knoppen = new QWidget(midden);
  knoppen->setObjectName("VynPanel2");
  auto* knoppenLaag = new QHBoxLayout(knoppen);
  knoppenLaag->setContentsMargins(4, 2, 4, 2);
  bPersonalia = SpecKnop(knoppen, "bPersonalia", "Personalia", "Personalia", kSchermGroep);
  bSchenking = SpecKnop(knoppen, "bSchenking", "Schenking", "Schenking", kSchermGroep);
  bHistorie = SpecKnop(knoppen, "bHistorie", "Historie", "Historie", kSchermGroep);
  for (TSpecBtn* k : {bPersonalia, bSchenking, bHistorie}) {
    knoppenLaag->addWidget(k);
    // A click on the button that is down does not come here. A screen that
    // may not be left keeps its own button down.
    k->OnClick = [this, scherm = k->Caption()] {
      VangAf([&] {
        WelkeTabSet(scherm);
        if (Navigatie && Navigatie->HuidigeSubForm && Navigatie->HuidigeSubForm->WeergaveNaam() != scherm)
          ZetHoofdFormKnoppen(*this);
      });
    };
  }
  knoppenLaag->addStretch();
  laag->addWidget(knoppen);

  // Tree | tab set, page area, page buttons.
  Splitter = new QSplitter(Qt::Horizontal, midden);
  TreeView = new TVynTreeView(Splitter);
  TreeView->setObjectName("TreeView");
  // The tree takes the colours of the scheme.
  TreeView->CanChangeColors = true;
  // Selected and expanded rows share a colour: the selected one is bold.
  TreeView->SelectedFont = TreeView->font();
  TreeView->SelectedFont.setBold(true);
  // The rows are made before the tree is first shown: they take this height.
  TreeView->ItemHeight = QFontMetrics(TreeView->font()).height() + 4;
  auto* rechts = new QWidget(Splitter);
  auto* rechtsLaag = new QVBoxLayout(rechts);
  rechtsLaag->setContentsMargins(0, 0, 0, 0);
  rechtsLaag->setSpacing(0);
  // The tab set's panel spans the window above the tree and the pages; the
  // tabs stand on its bottom edge and begin where the page area begins.
  auto* pTabSet = new QWidget(midden);
  pTabSet->setObjectName("pTabSet");
  auto* tabLaag = new QHBoxLayout(pTabSet);
  tabLaag->setContentsMargins(0, 2, 0, 0);
  auto* tabRuimte = new QWidget(pTabSet);
  tabRuimte->setObjectName("pTabSetRuimte");
  tabRuimte->setFixedWidth(0);
  tabLaag->addWidget(tabRuimte);
  TabSet = new TNbTabset(pTabSet);
  TabSet->setObjectName("TabSet");
  tabLaag->addWidget(TabSet, 1, Qt::AlignBottom);
  // A screen of one page hides its tab set: the room stays empty then.
  tabLaag->addStretch(0);
  pTabSet->setFixedHeight(QFontMetrics(TabSet->font()).height() + 8);
  pSubForms = new QStackedWidget(rechts);
  pSubForms->setObjectName("pSubForms");
  rechtsLaag->addWidget(pSubForms, 1);
  new TTabSetUitlijning(*pSubForms, *tabRuimte, *tabLaag);
  auto* onder = new QWidget(rechts);
  onder->setObjectName("pBottom");
  auto* onderLaag = new QHBoxLayout(onder);
  onderLaag->setContentsMargins(4, 2, 4, 2);
  spbVorigePagina = SpecKnop(onder, "spbVorigePagina", "Vorige", "Vorige pagina (PgUp)", 0);
  spbVolgendePagina = SpecKnop(onder, "spbVolgendePagina", "Volgende", "Volgende pagina (PgDn)", 0);
  onderLaag->addStretch();
  onderLaag->addWidget(spbVorigePagina);
  onderLaag->addWidget(spbVolgendePagina);
  rechtsLaag->addWidget(onder);
  spbVorigePagina->OnClick = [this] {
    VangAf([&] {
      if (Navigatie && Navigatie->HuidigeSubForm) Navigatie->HuidigeSubForm->VorigePagina();
    });
  };
  spbVolgendePagina->OnClick = [this] {
    VangAf([&] {
      if (Navigatie && Navigatie->HuidigeSubForm) Navigatie->HuidigeSubForm->VolgendePagina();
    });
  };
  Splitter->setStretchFactor(1, 1);
  Splitter->setCollapsible(1, false);
  laag->addWidget(pTabSet);
  laag->addWidget(Splitter, 1);
  StatusBalk = new TInfoBar(midden);
  StatusBalk->setObjectName("StatusBalk");
  // The text panels keep the desktop's button face: its text colour goes with it.
  StatusBalk->SetMeldingKleur(clBtnText);
  StatusBalk->SetSpeciaalKleur(clBtnText);
  // A panel has no size of its own: one line of text, as a status bar.
  StatusBalk->setFixedHeight(QFontMetrics(StatusBalk->font()).height() + 6);
  laag->addWidget(StatusBalk);
  setCentralWidget(midden);

  // A click on a node goes to its page unless it is the page shown.
  TreeView->OnNodeClick = [this](TVynTreeNode* knoop, bool&) {
    VangAf([&] {
      if (knoop && !knoop->Text2.empty() && knoop->Text2 != HuidigKnoopPad) GaNaarTocNaam(knoop->Text2);
    });
  };
  TreeView->OnNodeSelect = [this](TVynTreeNode* knoop, bool&) {
    VangAf([&] { OnthoudPagina(knoop); });
    if (knoop && !knoop->Text2.empty()) HuidigKnoopPad = knoop->Text2;
  };
  connect(Splitter, &QSplitter::splitterMoved, this, [this] {
    VangAf([&] {
      if (Navigatie) Navigatie->ZetBoomGrootte(TreeView->width());
    });
  });

  boomAdapter_ = std::make_unique<TBoomAdapter>(TreeView);
  TreeView->setMinimumWidth(60);
  Splitter->setSizes({SchermMaten().StandaardBoomWijdte > 0 ? 150 : 0, 874});
  resize(1024, 700);

  // Product news and the maker's web pages.
  ZetRSSLezer(std::make_unique<TRSSReader>(RSSStop, RSSResultaatFunctie(), this, RSSFeedAdres, &ToonRSSMeldingen));
  VynUpdate1 = std::make_unique<TVynUpdate>(this);
  VynUpdate1->ZetWebsite(MakerWebsite);
  VynUpdate1->ProdID = 0;
  VynUpdate1->Enabled = true;
  VynUpdate1->ModuleID = 3;
  VynUpdate1->ZetModuleName("Schenkingsaangifte");
  VynAlmanak1 = new TVynAlmanak(this);
  VynAlmanak1->OfferColor = false;
  VynAlmanak1->ShowName = true;
  VynAlmanak1->OfferVzq = false;
  VynAlmanak1->OfferVantor = true;
  VynAlmanak1->CanShowAll = true;
  VynAlmanak1->MaxLength = 0;
  BouwHoofdMenu();
  // "Opslaan" is there while there is something to save, a value being typed included.
  Document.OnGewijzigd = [this] {
    if (Opslaan1) Opslaan1->setEnabled(Document.Gewijzigd());
  };
}

TProgrammaOnderdelen ProgrammaOnderdelen() {
  TProgrammaOnderdelen o;
  o.ZendaalOpslag = &ToonOpslaggebiedenZendaal;
  o.ZendaalDownload = &DownloadenZendaal;
  o.AfdrukEditor = &MaakAfdrukEditor;
  return o;
}

TAfdrukHulp TfSchMain::AfdrukHulp() {
  TAfdrukHulp h;
  h.Keuzes = &afdrukKeuzes_;
  h.MaakEditor = Onderdelen.AfdrukEditor;
  h.MaakLetOpDialoog = [](QWidget* eigenaar) -> TVynDlgForm* { return new TdlgSchLetOp(eigenaar); };
  QPointer<TfSchMain> zelf(this);
  h.MaakInstellingenDialoog = [zelf](QWidget* eigenaar) -> TVynDlgForm* {
    // The print dialog goes with its window.
    if (!zelf) throw EVynFouten("Afdrukinstellingen zonder hoofdvenster");
    return new TfrmPrIns(eigenaar, zelf.data(), zelf->PrintInstellingenMap, zelf->PrintInstellingenBestand);
  };
  h.TekstMap = [zelf] { return zelf ? zelf->TekstenMap : std::string(); };
  h.KantoorMap = [zelf] { return zelf ? zelf->KantoorMap : std::string(); };
  h.KaleBestandsnaam = [zelf] {
    std::string naam;
    if (zelf) zelf->HaalKaleBestandsnaam(naam);
    return naam;
  };
  return h;
}

void TfSchMain::ToonAfdrukken() {
  QPointer<TAfdrukDlg> dialoog;
  Dialogen().DoeModaleDialoogMetParameter(
      dlgdetail::Variabele(dialoog),
      [this](QWidget* eigenaar) -> TVynDlgForm* { return new TAfdrukDlg(eigenaar, Aangifte(), AfdrukHulp()); }, nullptr);
}

TfSchMain::~TfSchMain() {
  Document.OnGewijzigd = nullptr;
  // A window torn down without closing still stops the module while its library is whole.
  if (ZendaalGeactiveerd) SluitZendaal();
  // The page forms go before the widgets that hold them.
  Navigatie.reset();
}

// ---------------------------------------------------------------- start-up

void TfSchMain::BouwVyn() {
  if (Navigatie) {
    tabAdapter_ = std::make_unique<TTabSetAdapter>(TabSet, *Navigatie);
    Navigatie->TabSet = tabAdapter_.get();
    Navigatie->Boom = boomAdapter_.get();
  }
  TVynHoofdVenster::BouwVyn();
  VynUpdate1->ProdIDStr = "KX21";
  VynUpdate1->ModuleID = 3;
  VynUpdate1->Versie = ProgrammaVersieTekst;
  ZetMenuVinkjes();
}

void TfSchMain::RegistreerSubForms() {
  for (const auto& s : schermen_) {
    if (Navigatie) Navigatie->RegistreerSubForm(s.Naam, s.Maak, pSubForms);
  }
  TVynHoofdVenster::RegistreerSubForms();
}

void TfSchMain::InitIniConst() {
  Toepassing = "Donavo2021";
  DocumentenSubmap = "Korvalis/2021";
  TVynHoofdVenster::InitIniConst();
  TKorvalisINI& ini = *Inibestand();
  ini.KorteTitel = kProgrammaTitel;
  ini.ProgrammaSectie = Toepassing;
  ini.LangeTitel = std::string(kProgrammaTitel) + " 2021";
  ini.VorigJaarSectie = "Donavo2020";
  ini.Extensie = "D21I";
  ini.pc_Versienummer = ProgrammaVersieTekst.substr(0, 20);
}

void TfSchMain::VerwerkIniBestand() {
  TVynHoofdVenster::VerwerkIniBestand();
  DetecteerZendaal();
  // An empty setting gives the return folder; a folder that is missing now is used unchanged.
  const std::string dezeMap = MaakMapPad(HuidigeMap);
  const std::string teksten = Trim(Inibestand()->ReadString(Toepassing, "Dir_Teksten", ""));
  TekstenMap = teksten.empty() ? dezeMap : MaakMapPad(teksten);
  const std::string kantoor = Trim(Inibestand()->ReadString(Toepassing, "Dir_Kantoor", ""));
  KantoorMap = kantoor.empty() ? dezeMap : MaakMapPad(kantoor);
  GetOpslaggebied("Afdrukinstellingen", KantoorMap, PrintInstellingenMap, "");
}

void TfSchMain::StartHetProgramma() {
  TVynHoofdVenster::StartHetProgramma();
  OnlineUpdatecheck1->setVisible(true);
  StartCommandos();
}

void TfSchMain::GeefProductenlijst(std::string& lijst) {
  TVynHoofdVenster::GeefProductenlijst(lijst);
  lijst += ";Ternosa2021;";
}

void TfSchMain::VulCaption() {
  TVynHoofdVenster::VulCaption();
  std::string titel = "Brevito Ternosa2021 " + std::string(kProgrammaTitel) + " " + ProgrammaVersieTekst + "   " +
                      NaamSchenker(aangifte_->AangifteTeksten) + "   ";
  if (Document.HuidigBestand().empty()) {
    titel += "(naamloos)";
  } else {
    titel += OpenBestandsnaam();
  }
  setWindowTitle(cp::naarQString(titel));
}

void TfSchMain::BijAfsluiten() {
  TVynHoofdVenster::BijAfsluiten();
  // The module's timer lives in its library: stopped while the application still runs.
  if (ZendaalGeactiveerd) SluitZendaal();
}

QWidget* TfSchMain::TabSetWidget() { return TabSet; }

void TfSchMain::PasOpmaakToeOpVensters(int grootte, const std::string& naam) {
  TVynHoofdVenster::PasOpmaakToeOpVensters(grootte, naam);
  if (QWidget* onder = spbVorigePagina ? spbVorigePagina->parentWidget() : nullptr) PasOpmaakToe(onder, grootte, naam, this);
}

// ---------------------------------------------------------------- sending module

TZendaalHost TfSchMain::ZendaalHulp() { return ZendaalHulpVan(this); }

TVerwerkHost TfSchMain::VerwerkHulp() {
  TVerwerkHost h;
  h.Zandloper = [this](bool aan) { ZetWachtCursor(aan); };
  // The run's own progress, over this window.
  auto voortgang = std::make_shared<TVoortgang>(this);
  h.InitVoortgang = [voortgang](const std::string& titel, int maximum) { voortgang->Init(titel, maximum, false); };
  h.StapVoortgang = [voortgang] { voortgang->Zet(0); };
  h.SluitVoortgang = [voortgang] { voortgang->Sluit(); };
  h.HerberekenHuidigeSubForm = [this] { HerberekenHuidigeSubForm(false); };
  h.MeldFout = [](const std::string& reden) { ToonFout(reden); };
  h.LockFoutNegeren = LijstVragen().LockFoutNegeren;
  h.BelastingJaar = 2021;
  h.Inibestand = [this] { return Inibestand(); };
  return h;
}

TLijstVragen TfSchMain::LijstVragen() {
  TLijstVragen v;
  v.LockFoutNegeren = [](const std::string& reden) {
    return ToonMelding(reden, TMsgDlgType::mtError, mbOK | mbIgnore) == mrIgnore;
  };
  v.InGebruik = [](const std::string& vraag) { return ToonMelding(vraag, TMsgDlgType::mtWarning, mbAbortRetryIgnore); };
  return v;
}

void TfSchMain::ToonLijst(const std::string& titel, const std::vector<std::string>& regels) {
  ToonResultaten(this, regels, titel, "", "");
}

void TfSchMain::DetecteerZendaal() {
  ZendaalGeactiveerd = false;
  VerzendenToegestaan = true;
  auto module = ZendaalModuleDienst().Huidig();
  if (!module) return;
  std::string melding;
  const bool gevonden = module->HaalZendaaldirsUitINI(melding, ZendaalHulp());
  if (Inibestand()->ReadBool(Toepassing, "StartZendaal", gevonden)) {
    if (gevonden) {
      if (module->GetVersie() < kMinimaleZendaalVersie) VerzendenToegestaan = false;
      ZendaalGeactiveerd = ActiveerZendaal();
    } else {
      ToonMelding("Fout bij ophalen opslaggebied Zendaalmodule\r\n" + melding, TMsgDlgType::mtError, mbOK);
    }
  }
  if (gevonden) module->VerwerkVerwerklijst(VerwerkHulp());
  Verzenden1->setEnabled(true);
  const std::string uit = module->HaalVerzendMap();
  const bool uitBestaat = !uit.empty() && platform::IsMap(cp::naarUtf8(uit));
  VerzendbestandAanmaken1->setEnabled(uitBestaat);
  StartZendaal1->setEnabled(uitBestaat);
  DownloadenZendaal1->setVisible(!uitBestaat);
}

bool TfSchMain::ActiveerZendaal() {
  auto module = ZendaalModuleDienst().Huidig();
  if (!module) return false;
  const bool gestart = module->Start(static_cast<std::intptr_t>(winId()), ZendaalHulp(), VerwerkHulp());
  if (gestart) {
    const double versie = module->GetVersie();
    if (versie < kMinimaleZendaalVersie) {
      ToonMelding(
          "Op papier aangifte doen mag m.i.v. 1 september 2018 niet meer vanuit Donavo.\r\n\r\n"
          "Voor digitale verzending heeft u een verouderde versie van Zendaalmodule (" +
              VersieNaarTekst(versie) + ")\r\nDownload en/of installeer de meest recente versie.",
          TMsgDlgType::mtWarning, mbOK);
    }
  }
  return gestart;
}

void TfSchMain::SluitZendaal() {
  if (auto module = ZendaalModuleDienst().Huidig()) module->Sluit(static_cast<std::intptr_t>(winId()));
  ZendaalGeactiveerd = false;
}

void TfSchMain::ToonZendaal() {
  if (auto module = ZendaalModuleDienst().Huidig()) module->Toon();
}

// ---------------------------------------------------------------- helpers

void TfSchMain::ZetHoofdFormKnoppen(TfSchMain& hoofd) {
  hoofd.spbVolgendePagina->setEnabled(true);
  hoofd.spbVorigePagina->setEnabled(true);
  TVynSubForm* sf = hoofd.Navigatie ? hoofd.Navigatie->HuidigeSubForm : nullptr;
  const std::string naam = sf ? sf->WeergaveNaam() : std::string();
  for (TSpecBtn* k : {hoofd.bPersonalia, hoofd.bSchenking, hoofd.bHistorie}) {
    if (k->Caption() == naam) k->SetDown(true);
  }
  if (naam == "Personalia" && sf->HuidigePagina == 0) hoofd.spbVorigePagina->setEnabled(false);
  if (naam == "Historie") hoofd.spbVolgendePagina->setEnabled(false);
  hoofd.Opslaan1->setEnabled(hoofd.Document.Gewijzigd());
}

void TfSchMain::ZetMenuVinkjes() {
  Opslaan1->setEnabled(Document.Gewijzigd());
  Hints1->setChecked(GeefHints());
  AutomatischOpslaan1->setChecked(AutoOpslaanAan);
  for (const auto& [letter, actie] : KleurItems) actie->setChecked(letter == KleurLetter);
}

void TfSchMain::GetOpslaggebied(const std::string& sleutel, const std::string& basis, std::string& map,
                                const std::string& submap) {
  Inibestand()->ReadDirectory(Toepassing, sleutel, map);
  if (!map.empty() && platform::IsMap(cp::naarUtf8(map))) return;
  try {
    map = MaakMapPad(basis) + submap;
    if (const TUitkomst u = Inibestand()->WriteDirectory(Toepassing, sleutel, map); !u) ToonFout(u.Reden());
    if (const int fout = platform::MaakMappen(cp::naarUtf8(map)))
      throw EVynFouten("Kan opslaggebied niet aanmaken: " + map + "\r\n" + platform::SysteemFoutTekst(fout));
  } catch (const std::exception& e) {
    ToonFout(std::string("GetOpslaggebied: ") + e.what(), 0);
  }
}

std::string TfSchMain::OpenBestandsnaam() const {
  // The open document is held without its extension.
  return GeefBestandsnaam(Document.HuidigBestand()) + "." + const_cast<TfSchMain*>(this)->Inibestand()->Extensie;
}

void TfSchMain::HaalKaleBestandsnaam(std::string& naam) const {
  naam.clear();
  if (Document.HuidigBestand().empty()) return;
  naam = OpenBestandsnaam();
  const auto punt = naam.rfind('.');
  if (punt != std::string::npos) naam = Trim(naam.substr(0, punt));
}

void TfSchMain::GaNaarPagina(TfSchMain& hoofd, const std::string& pad) {
  const std::string doel = pad.empty() ? std::string(kStandaardPagina) : pad;
  if (doel != hoofd.HuidigKnoopPad) hoofd.GaNaarTocNaam(doel);
}

}  // namespace vyn
