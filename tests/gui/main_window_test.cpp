// The main window at start-up and shut-down: first page, caption, storage
// folders, the sending module's detection, keys from anywhere in the window.
#include <QAction>
#include <QMenuBar>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <filesystem>

#include "app/return/return_fields.h"
#include "app/return/office_file.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/screens/change_announcement.h"
#include "app/screens/conversion_dialog.h"
#include "app/screens/office_dialog.h"
#include "app/screens/earlier_gifts.h"
#include "app/printouts/print_dialog.h"
#include "tools/print/gui/print_settings_dialog.h"
#include "tools/print/print_settings.h"
#include "app/return/return_file.h"
#include "app/screens/program_start.h"
#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "gui/main_road_output.h"
#include "screens/screens_fixture.h"
#include "support/fake_file_chooser.h"
#include "support/gift_return.h"
#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/check_box.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/palette.h"
#include "tools/controls/tab_strip.h"
#include "tools/controls/theming.h"
#include "tools/forms/search_dialogs.h"
#include "tools/forms/colour_schemes.h"
#include "tools/forms/dir_dialog.h"
#include "tools/controls/status_bar.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/forms/screen_metrics.h"
#include "tools/services/almanac.h"
#include "tools/services/almanac_dialog.h"
#include "tools/sending/deferment.h"
#include "tools/sending/module_library.h"
#include "tools/sending/status_list.h"
#include "tools/sending/storage_areas.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

using Scherm = test::VeldenScherm;

std::vector<TSchermRegistratie> TweeSchermen() {
  return {{"Personalia", [] { return std::make_unique<Scherm>(std::vector<std::string>{"Ontvanger", "Schenker"}); }},
          {"Schenking", [] { return std::make_unique<Scherm>(std::vector<std::string>{"Overzicht"}); }}};
}

class HoofdVenster : public test::GuiTest {
 protected:
  HoofdVenster() { ProgrammaVersieTekst = "1.6.1"; }
  bool Gemeld(const std::string& tekst) {
    for (const auto& m : meldingen->getoond) {
      if (m.tekst == tekst) return true;
    }
    return false;
  }
};

TEST_F(HoofdVenster, FreshStartShowsTheFirstPageAndClosesCleanly) {
  TfSchMain& h = Maak(TweeSchermen());
  ASSERT_NE(h.Navigatie, nullptr);
  ASSERT_NE(h.Navigatie->HuidigeSubForm, nullptr);
  EXPECT_EQ(h.Navigatie->HuidigeSubForm->FormNaam, "Personalia");
  EXPECT_EQ(h.Navigatie->HuidigeSubForm->HuidigePagina, 0);
  EXPECT_EQ(h.HuidigeSubForm, h.Navigatie->HuidigeSubForm);
  EXPECT_EQ(h.SubForms.size(), 2u);
  ASSERT_NE(h.TreeView->Selected, nullptr);
  EXPECT_EQ(h.TreeView->Selected->Text2, "\\Personalia\\Ontvanger");
  EXPECT_EQ(h.HuidigKnoopPad, "\\Personalia\\Ontvanger");
  EXPECT_EQ(h.pSubForms->currentWidget(), dynamic_cast<QWidget*>(h.HuidigeSubForm));
  EXPECT_TRUE(h.bPersonalia->isEnabled());
  EXPECT_TRUE(h.OnlineUpdatecheck1->isVisible());
  // The status bar: one line along the window's bottom, below the page buttons.
  ASSERT_NE(h.StatusBalk, nullptr);
  EXPECT_TRUE(h.StatusBalk->isVisible());
  EXPECT_GE(h.StatusBalk->height(), QFontMetrics(h.StatusBalk->font()).height());
  const QRect balk(h.StatusBalk->mapTo(&h, QPoint()), h.StatusBalk->size());
  EXPECT_EQ(balk.bottom(), h.rect().bottom());
  EXPECT_GT(balk.top(), h.spbVolgendePagina->mapTo(&h, QPoint()).y());
  EXPECT_EQ(LeesInstelling("Correct_afgesloten"), "0");
  // No Dir_Teksten: the return folder, with "/".
  EXPECT_EQ(h.TekstenMap, MaakMapPad(h.HuidigeMap));
  EXPECT_EQ(h.TekstenMap.back(), '/');
  EXPECT_EQ(h.KantoorMap, MaakMapPad(h.HuidigeMap));

  ASSERT_TRUE(Sluit());
  EXPECT_EQ(LeesInstelling("Correct_afgesloten"), "1");
}

TEST_F(HoofdVenster, PrintSettingsFolderFollowsTheOfficeFolder) {
  const std::string kantoor = cp::vanUtf8(map.file("kantoor"));
  ZetInstelling("Dir_Kantoor", kantoor);
  TfSchMain& h = Maak();
  // A setting naming a missing folder is used unchanged.
  EXPECT_EQ(h.KantoorMap, kantoor + "/");
  EXPECT_EQ(h.PrintInstellingenMap, kantoor + "/");
  EXPECT_TRUE(std::filesystem::is_directory(map.file("kantoor")));
  EXPECT_EQ(MaakMapPad(LeesInstelling("Afdrukinstellingen")), kantoor + "/");
}

// An office folder that cannot be made is told with the reason in Dutch.
TEST_F(HoofdVenster, APrintSettingsFolderThatCannotBeMadeIsToldInDutch) {
  test::WriteFileBytes(map.file("bestand"), "x");
  const std::string kantoor = cp::vanUtf8(map.file("bestand")) + "/kantoor";
  ZetInstelling("Dir_Kantoor", kantoor);
  Maak();
  std::vector<std::string> gemeld;
  for (const auto& m : meldingen->getoond)
    if (m.tekst.rfind("GetOpslaggebied: ", 0) == 0) gemeld.push_back(m.tekst);
  EXPECT_EQ(gemeld, std::vector<std::string>{"GetOpslaggebied: Kan opslaggebied niet aanmaken: " + kantoor +
                                              "/\r\nEen deel van het pad is geen map."});
}

TEST_F(HoofdVenster, CaptionShowsVersionDonorAndFile) {
  TfSchMain& h = Maak();
  // The personal-data screen clears the return at start-up: the donor comes after it.
  aangifte.AangifteTeksten.Tekst(Teksten::SchVoorletters) = "J.";
  aangifte.AangifteTeksten.Tekst(Teksten::SchVoorvoegsel) = "de";
  aangifte.AangifteTeksten.Tekst(Teksten::SchAchternaam) = "Vries";
  h.VulCaption();
  EXPECT_EQ(cp::vanQString(h.windowTitle()),
            "Brevito Ternosa2021 Zidazeze zuzavurazizevar 1.6.1   J. de Vries   (naamloos)");
  h.Document.ZetBestand("/tmp/a/Jansen ");
  h.VulCaption();
  EXPECT_EQ(cp::vanQString(h.windowTitle()),
            "Brevito Ternosa2021 Zidazeze zuzavurazizevar 1.6.1   J. de Vries   Jansen .D21I");
  const std::pair<const char*, const char*> namen[] = {
      {"/tmp/a/Jansen", "Jansen"}, {"/tmp/a/Jansen ", "Jansen"}, {"/tmp/a/De Vries 2021", "De Vries 2021"}, {"", ""}};
  for (const auto& [bestand, kaal] : namen) {
    h.Document.ZetBestand(bestand);
    std::string naam = "x";
    h.HaalKaleBestandsnaam(naam);
    EXPECT_EQ(naam, kaal) << bestand;
  }
}

TEST_F(HoofdVenster, AnOutdatedModuleIsStartedWithAWarning) {
  zendaal->gevonden = true;
  zendaal->versie = 13.1;
  TfSchMain& h = Maak();
  EXPECT_TRUE(Gemeld("Op papier aangifte doen mag m.i.v. 1 september 2018 niet meer vanuit Donavo.\r\n\r\n"
                     "Voor digitale verzending heeft u een verouderde versie van Zendaalmodule (13.1)\r\n"
                     "Download en/of installeer de meest recente versie."));
  EXPECT_FALSE(h.VerzendenToegestaan);
  EXPECT_TRUE(h.ZendaalGeactiveerd);
  EXPECT_EQ(zendaal->gestart, 1);
  EXPECT_EQ(zendaal->verwerkt, 1);
  ASSERT_TRUE(Sluit());
  EXPECT_EQ(zendaal->gesloten, 1);
}

TEST_F(HoofdVenster, MissingStorageAreasAreReportedWhenTheModuleMustStart) {
  ZetInstelling("StartZendaal", "1");
  zendaal->melding = "M";
  TfSchMain& h = Maak();
  EXPECT_TRUE(Gemeld("Fout bij ophalen opslaggebied Zendaalmodule\r\nM"));
  EXPECT_FALSE(h.ZendaalGeactiveerd);
  EXPECT_TRUE(h.VerzendenToegestaan);
  EXPECT_EQ(zendaal->gestart, 0);
  EXPECT_EQ(zendaal->verwerkt, 0);
  // Without an outbox the send items are off and the download is offered.
  EXPECT_FALSE(h.VerzendbestandAanmaken1->isEnabled());
  EXPECT_FALSE(h.StartZendaal1->isEnabled());
  EXPECT_TRUE(h.DownloadenZendaal1->isVisible());
}

TEST_F(HoofdVenster, AModuleNotToStartStillHasItsProcessedListHandled) {
  ZetInstelling("StartZendaal", "0");
  zendaal->gevonden = true;
  zendaal->verzendMap = map.file("uit") + "/";
  std::filesystem::create_directories(map.file("uit"));
  TfSchMain& h = Maak();
  EXPECT_EQ(zendaal->gestart, 0);
  EXPECT_EQ(zendaal->verwerkt, 1);
  EXPECT_FALSE(h.ZendaalGeactiveerd);
  EXPECT_TRUE(meldingen->getoond.empty() || !Gemeld("Fout bij ophalen opslaggebied Zendaalmodule\r\n"));
  EXPECT_TRUE(h.VerzendbestandAanmaken1->isEnabled());
  EXPECT_TRUE(h.StartZendaal1->isEnabled());
  EXPECT_FALSE(h.DownloadenZendaal1->isVisible());
}

TEST_F(HoofdVenster, TheStandInModuleIsFoundAndStarted) {
  MetStandInModule();
  TfSchMain& h = Maak();
  EXPECT_TRUE(h.ZendaalGeactiveerd);
  EXPECT_TRUE(h.VerzendenToegestaan);
  EXPECT_TRUE(ZendaalFormDLL().Geladen());
  ASSERT_TRUE(Sluit());
  EXPECT_FALSE(h.ZendaalGeactiveerd);
}

// Each window owns its return: a date typed in one is in no other window's
// return nor in a return made apart, and a value set in another leaves it be.
TEST_F(HoofdVenster, AReturnTypedInOneWindowIsNotSeenElsewhere) {
  TfSchMain& h = Maak();
  Verwerk();
  Typ("01062021");  // the gift date, the first field
  ASSERT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking), "01062021");
  const auto los = std::make_unique<TAangifte>();
  EXPECT_EQ(los->AangifteTeksten.Tekst(Teksten::DatumSchenking), "");
  {
    TfSchMain ander(nullptr, ProgrammaSchermen);
    EXPECT_NE(&ander.Aangifte(), &h.Aangifte());
    EXPECT_EQ(ander.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking), "");
    ander.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking) = "02062021";
  }
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking), "01062021");
}

// Two windows, each on a return of its own: the gift typed in the first goes
// into the first return, whose window shows the tax at once; the second
// window's return hears nothing, and no step of the first window's cycle
// reaches the second: its page warnings and its colour scheme stay as they
// were, and it paints nothing.
TEST_F(HoofdVenster, AKeystrokeInOneWindowRepaintsOnlyThatOne) {
  TfSchMain& eerste = Maak();
  auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
  tweede->Create();
  tweede->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tweede.get()));
  for (TfSchMain* h : {&eerste, tweede.get()}) {
    h->Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
    TfSchMain::GaNaarPagina(*h, "\\Schenking\\Overzicht");
    Verwerk();
  }
  const auto zichtbaar = [](TfSchMain& h, const char* naam) {
    for (QWidget* w : h.findChildren<QWidget*>(naam))
      if (w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  auto* belasting2 = qobject_cast<TCustomCalcLabel*>(zichtbaar(*tweede, "clOvzBelasting"));
  ASSERT_NE(belasting2, nullptr);
  const std::string toonde2 = belasting2->Caption();
  // A warning in each window's list: the cycle of the first empties the first's
  // only. The second shows its page read-only, in the scheme that goes with it.
  for (TfSchMain* h : {&eerste, tweede.get()}) h->Navigatie->Waarschuwingen.VoegToe(5, "Let op", 0, "", 0, false, "");
  tweede->Navigatie->HuidigeSubForm->ZetAlleenLezen(true);
  Verwerk();
  ASSERT_EQ(tweede->KleurLetter, 'R');
  ASSERT_NE(eerste.KleurLetter, 'R');

  // What reaches the second window from here on.
  int gehoord = 0;
  TAangifteLuistering luistering(tweede->Aangifte(), [&](const TAangifteWijziging&) { ++gehoord; });
  struct Verf : QObject {
    QWidget* venster;
    int geverfd = 0;
    explicit Verf(QWidget* v) : venster(v) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == venster) ++geverfd;
      return false;
    }
  } verf(tweede.get());

  QApplication::setActiveWindow(&eerste);
  auto* geld = qobject_cast<TKolomGrid*>(zichtbaar(eerste, "kgSchenkingGeld"));
  ASSERT_NE(geld, nullptr);
  Klik(geld->viewport(), QPoint(10, 8));
  Verwerk();
  qApp->installEventFilter(&verf);
  Typ("100000");
  Verwerk();
  qApp->removeEventFilter(&verf);

  EXPECT_EQ(eerste.Aangifte().AangifteBedragen.Bedrag(Bedragen::Geld), 100000);
  // The general exemption of 3.244 off, 30 % of the rest.
  EXPECT_EQ(eerste.Aangifte().AangifteBedragen.Bedrag(Bedragen::Belasting), 29026);
  auto* belasting1 = qobject_cast<TCustomCalcLabel*>(zichtbaar(eerste, "clOvzBelasting"));
  ASSERT_NE(belasting1, nullptr);
  EXPECT_EQ(Trim(belasting1->Caption()), "29.026");
  EXPECT_EQ(tweede->Aangifte().AangifteBedragen.Bedrag(Bedragen::Geld), 0);
  EXPECT_EQ(gehoord, 0);
  EXPECT_EQ(belasting2->Caption(), toonde2);
  EXPECT_EQ(eerste.Navigatie->Waarschuwingen.Count(), 0);
  ASSERT_EQ(tweede->Navigatie->Waarschuwingen.Count(), 1);
  EXPECT_EQ(tweede->Navigatie->Waarschuwingen.GetWaarschuwing(0).Melding, "Let op");
  EXPECT_EQ(tweede->KleurLetter, 'R');
  EXPECT_EQ(verf.geverfd, 0);
  tweede->Destroy();
}

// Two windows: closing one leaves what the other gave the sending code. The
// module the first window started works off a processed message with the
// first window's hand-over after the second (which started no module) is
// closed: the program's year brings the message into the client's deferment record.
TEST_F(HoofdVenster, ClosingOneWindowLeavesTheOthersSendHooks) {
  MetStandInModule();
  const std::string uitstel = map.file("uitstel");
  std::filesystem::create_directories(uitstel);
  ZetInstelling("Dir_Uitstel", uitstel + "/", UitstelSectie);
  std::string administratie(UitstelRecordGrootte, '\0');
  administratie[UitstelFiNummerOfs] = 9;
  administratie.replace(UitstelFiNummerOfs + 1, 9, "123456782");
  test::WriteFileBytes(uitstel + "/" + UitstelBestandsnaam, administratie);

  TfSchMain& eerste = Maak();
  ASSERT_TRUE(eerste.ZendaalGeactiveerd);
  {
    auto geen = std::make_shared<test::ScriptZendaal>();
    const auto echt = ZendaalModuleDienst().Zet(geen);
    auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
    tweede->Create();
    ZendaalModuleDienst().Zet(echt);
    tweede->show();
    ASSERT_TRUE(tweede->close());
    tweede->Destroy();
  }

  // A processed income-tax message of the client, handed to the module.
  TStatusRecord rec;
  rec.ProgramID() = 192;
  rec.Status() = 1;
  rec.FiNummer() = "123456782";
  rec.BerichtID() = "IB2021_123456782";
  test::WriteFileBytes(HaalVerzendMap() + "IB2021_123456782.xbrl", "<xbrl/>");
  test::WriteFileBytes(WachtlijstNaam(), std::string(reinterpret_cast<const char*>(rec.Data()), TStatusRecord::Grootte));
  // The module takes it on a tick of its timer and calls back in the same tick.
  while (std::filesystem::exists(WachtlijstNaam()) && std::filesystem::file_size(WachtlijstNaam()) > 0)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(test::ReadFileBytes(uitstel + "/" + UitstelBestandsnaam)[UitstelDatumIBOfs], 8);
  EXPECT_FALSE(std::filesystem::exists(VerwerklijstNaam()));
  ASSERT_TRUE(Sluit());
}

// The print choices are the window's. A "Toelichting" button asks the print
// dialog for the calculation at once: the dialog acts on it and nothing is
// asked any more once it is gone. Masking fiscal numbers is the user's option
// of the window: off at the start, and Nieuw, which empties the return, leaves it.
TEST_F(HoofdVenster, PrintChoicesAfterAToelichtingAndNieuw) {
  struct NepEditor : IAfdrukEditor {
    std::vector<std::string>& log;
    explicit NepEditor(std::vector<std::string>& l) : log(l) {}
    void SluitAlles() override {}
    void NieuwDocument(const TAfdrukDocument& d) override { log.push_back(d.DocumentTitel); }
    void LaadDocumenten() override {}
    void ToonEditor() override { log.push_back("Toon"); }
    void PrintAlles() override {}
  };
  std::vector<std::string> editor;
  auto venster = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen, AangifteVoorVenster());
  venster->Onderdelen.AfdrukEditor = [&editor](QWidget*) { return std::make_unique<NepEditor>(editor); };
  TfSchMain& h = Maak(std::move(venster));
  EXPECT_FALSE(h.AfdrukKeuzes().BSNVerminktPrinten);
  h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking) = "01062021";
  TfSchMain::GaNaarPagina(h, "\\Schenking\\Belasting");
  Verwerk();
  auto* toelichting = qobject_cast<QPushButton*>(Zichtbaar("SpecBtn2"));
  ASSERT_NE(toelichting, nullptr);
  TAfdrukKeuzes tijdens;
  BeantwoordDialoog([&](QWidget* w) {
    ASSERT_NE(dynamic_cast<TAfdrukDlg*>(w), nullptr);
    tijdens = h.AfdrukKeuzes();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  Klik(toelichting);
  Verwerk();
  ASSERT_TRUE(AllesBeantwoord());
  EXPECT_EQ(editor, (std::vector<std::string>{"Berekening", "Toon"}));
  EXPECT_FALSE(tijdens.DirectBerekening);  // the dialog acted on it
  EXPECT_FALSE(h.AfdrukKeuzes().DirectBerekening);
  EXPECT_FALSE(h.AfdrukKeuzes().DirectRekenhulpen);

  h.BSNVerminkt1->trigger();
  ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"}));
  Verwerk();
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking), "");
  EXPECT_FALSE(h.AfdrukKeuzes().DirectBerekening);
  EXPECT_FALSE(h.AfdrukKeuzes().DirectRekenhulpen);
  EXPECT_TRUE(h.AfdrukKeuzes().BSNVerminktPrinten);
  EXPECT_TRUE(h.BSNVerminkt1->isChecked());
}

// Torn down without closing (a failed start, a test): the module's library is
// closed with the window, not at exit after its own statics are gone.
TEST_F(HoofdVenster, AWindowTornDownWithoutClosingStopsTheModule) {
  MetStandInModule();
  Maak();
  ASSERT_TRUE(ZendaalFormDLL().Geladen());
  hoofd->Destroy();
  hoofd.reset();
  EXPECT_FALSE(ZendaalFormDLL().Geladen());
}

TEST_F(HoofdVenster, ScreenKeysWorkFromTheTreeAndPageButtonsFollow) {
  TfSchMain& h = Maak(TweeSchermen());
  auto* personalia = static_cast<Scherm*>(h.Navigatie->HuidigeSubForm);
  h.TreeView->setFocusPolicy(Qt::StrongFocus);
  h.TreeView->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), h.TreeView);
  QTest::keyClick(h.TreeView, Qt::Key_PageDown);
  EXPECT_EQ(personalia->HuidigePagina, 1);
  EXPECT_EQ(h.TreeView->Selected->Text2, "\\Personalia\\Schenker");
  QTest::keyClick(h.TreeView, Qt::Key_PageDown, Qt::AltModifier);
  EXPECT_EQ(h.Navigatie->HuidigeSubForm->FormNaam, "Schenking");
  EXPECT_EQ(h.HuidigeSubForm, h.Navigatie->HuidigeSubForm);
  TfSchMain::ZetHoofdFormKnoppen(h);
  EXPECT_TRUE(h.bSchenking->Down());

  // The page buttons and the tree go through the same navigation.
  Klik(h.spbVorigePagina);
  EXPECT_EQ(h.Navigatie->HuidigeSubForm, personalia);
  EXPECT_EQ(personalia->HuidigePagina, 1);
  TfSchMain::GaNaarPagina(h);
  EXPECT_EQ(personalia->HuidigePagina, 0);
  EXPECT_EQ(h.HuidigKnoopPad, "\\Personalia\\Ontvanger");
  TfSchMain::ZetHoofdFormKnoppen(h);
  EXPECT_FALSE(h.spbVorigePagina->isEnabled());
  EXPECT_TRUE(h.bPersonalia->Down());
}

// The almanac component lives on the main window with its settings, and its
// topic dialog opens through the window's own dialog side for the shown page.
TEST_F(HoofdVenster, TheAlmanacOpensItsTopicsForTheShownPage) {
  TfSchMain& h = Maak();
  ASSERT_NE(h.VynAlmanak1, nullptr);
  EXPECT_FALSE(h.VynAlmanak1->OfferColor);
  EXPECT_FALSE(h.VynAlmanak1->OfferVzq);
  EXPECT_TRUE(h.VynAlmanak1->ShowName);
  EXPECT_TRUE(h.VynAlmanak1->OfferVantor);
  EXPECT_TRUE(h.VynAlmanak1->CanShowAll);
  EXPECT_EQ(h.VynAlmanak1->MaxLength, 0);
  const std::string pagina = h.InvoerStaat().NaslagOnderwerp;
  EXPECT_EQ(pagina, "Verkrijger");
  h.VynAlmanak1->ToonAlmanak();
  QCoreApplication::processEvents();
  TAlmanakSelectDlg* dialoog = h.VynAlmanak1->Dialoog();
  ASSERT_NE(dialoog, nullptr);
  EXPECT_TRUE(dialoog->isVisible());
  EXPECT_EQ(dialoog->parentWidget(), &h);
  EXPECT_EQ(dialoog->PaginaSleutel, pagina);
  EXPECT_EQ(dialoog->Almanak, h.VynAlmanak1);
  dialoog->close();
}

// The screen buttons are one group: a click on the button that is down
// changes nothing and goes nowhere, not even to the screen's first page.
TEST_F(HoofdVenster, ASecondClickOnTheDownScreenButtonDoesNothing) {
  TfSchMain& h = Maak();
  EXPECT_TRUE(h.bPersonalia->Down());
  Klik(h.bSchenking);
  TVynSubForm* schenking = h.Navigatie->HuidigeSubForm;
  ASSERT_EQ(schenking->WeergaveNaam(), "Schenking");
  EXPECT_TRUE(h.bSchenking->Down());
  EXPECT_FALSE(h.bPersonalia->Down());
  EXPECT_FALSE(h.bHistorie->Down());
  Klik(h.spbVolgendePagina);
  ASSERT_EQ(h.Navigatie->HuidigeSubForm, schenking);
  const int pagina = schenking->HuidigePagina;
  ASSERT_GT(pagina, 0);
  const std::string pad = h.HuidigKnoopPad;
  const std::size_t terug = h.Navigatie->TerugLijst.size();

  Klik(h.bSchenking);
  EXPECT_EQ(h.Navigatie->HuidigeSubForm, schenking);
  EXPECT_EQ(schenking->HuidigePagina, pagina);
  EXPECT_EQ(h.HuidigKnoopPad, pad);
  EXPECT_EQ(h.Navigatie->TerugLijst.size(), terug);
  EXPECT_TRUE(h.bSchenking->Down());
  EXPECT_EQ(h.bSchenking->State(), gbDown);

  // The plain page buttons fire on every click.
  Klik(h.spbVorigePagina);
  EXPECT_EQ(schenking->HuidigePagina, pagina - 1);
}

// The screen and page buttons and the earlier-gift arrows take the scheme's
// colours; pictures of the window and the earlier gifts in two schemes.
TEST_F(HoofdVenster, ButtonsAndArrowsFollowTheColourScheme) {
  TfSchMain& h = Maak();
  h.resize(1024, 700);
  Klik(h.bHistorie);
  ASSERT_NE(dynamic_cast<TfHistorie*>(h.Navigatie->HuidigeSubForm), nullptr);
  for (const char letter : {'G', 'Z'}) {
    SCOPED_TRACE(letter);
    h.mKleurClick(letter);
    Verwerk();
    ASSERT_EQ(h.KleurLetter, letter);
    for (TSpecBtn* k : {h.bPersonalia, h.bSchenking, h.bHistorie, h.spbVorigePagina, h.spbVolgendePagina}) {
      SCOPED_TRACE(k->objectName().toStdString());
      EXPECT_EQ(k->Buttoncolor(), h.Palet.Knop);
      EXPECT_EQ(k->ButtonDownColor(), h.Palet.Selectie);
      EXPECT_EQ(k->TextColor(), h.Palet.Tekst);
      EXPECT_EQ(k->GrayTextColor(), h.Palet.Grijs);
      EXPECT_EQ(k->MoveOverTextColor(), h.Palet.MuisOver);
    }
    // The down button shows its down picture: the selection colour in its middle.
    const QImage beeld = h.bHistorie->grab().toImage();
    EXPECT_EQ(beeld.pixelColor(4, beeld.height() / 2), KleurNaarQColor(ColorToRGB(h.Palet.Selectie)));
    Foto(&h, std::string("hoofdvenster-historie-schema-") + letter);

    // The dialog of an earlier gift: its arrows are reached by the theming walk.
    BeantwoordDialoog([letter, &h](QWidget* w) {
      auto* d = dynamic_cast<THistorieDlg*>(w);
      ASSERT_NE(d, nullptr);
      Verwerk();
      Foto(w, std::string("historie-dialoog-schema-") + letter);
      EXPECT_EQ(d->aVorigeSchenking->ArrowStyle(), arUp);
      EXPECT_EQ(d->aVolgendeSchenking->ArrowStyle(), arDown);
      // The dialog takes the colours of the window that owns it.
      TOpmaak opmaak;
      opmaak.Palet = PaletVan(d);
      PasOpmaakToeOpKinderen(d, opmaak);
      for (TVynArrow* a : {d->aVorigeSchenking, d->aVolgendeSchenking}) {
        EXPECT_EQ(a->LineColor(), h.Palet.Tekst);
        EXPECT_EQ(a->size(), QSize(8, 15));
      }
      QTest::keyClick(w, Qt::Key_Escape);
    });
    auto* lijst = h.findChild<QWidget*>("BoxHistorie");
    ASSERT_NE(lijst, nullptr);
    lijst->setFocus();
    QTest::keyPress(lijst, Qt::Key_Return);
    QTest::keyRelease(lijst, Qt::Key_Return);
    Verwerk();
    EXPECT_TRUE(AllesBeantwoord());
  }
}

// The main window on a screen smaller than 800 x 600: the window is scaled
// and the tab strips take the small tab sizes.
class KleinSchermVenster : public TfSchMain {
 public:
  using TfSchMain::TfSchMain;

 protected:
  TSchermGegevens Scherm() const override {
    TSchermGegevens s = TfSchMain::Scherm();
    s.Breedte = 640;
    s.Hoogte = 480;
    return s;
  }
};

TEST_F(HoofdVenster, ASmallScreenGivesTheTabStripItsSmallSizes) {
  const TSchermMaten oudeMaten = SchermMaten();
  const int oud[] = {TabEdgeWidth, TabTextLead, TabTextTrail};
  SchermKlasse = 0;
  TfSchMain& h = Maak(std::make_unique<KleinSchermVenster>(nullptr, ProgrammaSchermen, AangifteVoorVenster()));
  Verwerk();
  EXPECT_EQ(SchermMaten().Schaal, 84);
  EXPECT_EQ(TabEdgeWidth, 7);
  EXPECT_EQ(TabTextLead, 8);
  EXPECT_EQ(TabTextTrail, 8);
  EXPECT_EQ(h.TabSet->EdgeImages()[0].width(), 7);
  EXPECT_LE(h.TabSet->StripHeight, 16);
  Foto(&h, "hoofdvenster-klein-scherm");
  hoofd->Destroy();
  hoofd.reset();
  SchermMaten() = oudeMaten;
  TabEdgeWidth = oud[0];
  TabTextLead = oud[1];
  TabTextTrail = oud[2];
}

TEST_F(HoofdVenster, AnOrdinaryScreenKeepsTheTabSizes) {
  TfSchMain& h = Maak();
  EXPECT_EQ(SchermMaten().Schaal, 100);
  EXPECT_EQ(TabEdgeWidth, 9);
  EXPECT_EQ(h.TabSet->EdgeImages()[0].width(), 9);
}

// Hiding the tree narrows the window in its normal state by the tree's width;
// a tree too wide for the screen is cut so that the window fits the screen.
TEST_F(HoofdVenster, TheTreesWidthChangesTheWindowsWidth) {
  TfSchMain& h = Maak();
  h.resize(1024, 700);
  Verwerk();
  const int venster = h.width();
  const int boom = h.Navigatie->BoomWijdte;
  ASSERT_GT(boom, 0);
  EXPECT_EQ(h.TreeView->width(), boom);

  // No narrower than the window's controls allow (Qt keeps its minimum width).
  h.Navigatie->ZetBoomGrootte(0);
  Verwerk();
  EXPECT_FALSE(h.TreeView->isVisible());
  EXPECT_EQ(h.Navigatie->BoomWijdte, 0);
  EXPECT_EQ(h.width(), std::max(venster - boom, h.minimumWidth()));
  EXPECT_LT(h.width(), venster);

  h.Navigatie->ZetBoomGrootte(boom);
  Verwerk();
  EXPECT_TRUE(h.TreeView->isVisible());
  EXPECT_EQ(h.TreeView->width(), boom);
  EXPECT_EQ(h.width(), std::max(venster, h.minimumWidth()));

  const int scherm = h.screen()->size().width();
  h.Navigatie->ZetBoomGrootte(scherm);
  Verwerk();
  EXPECT_EQ(h.Navigatie->BoomWijdte, scherm - SchermMaten().MinWijdte + SchermMaten().StandaardBoomWijdte);
  EXPECT_EQ(h.TreeView->width(), h.Navigatie->BoomWijdte);
  EXPECT_EQ(h.width(), std::max(scherm, h.minimumWidth()));
}

// Two windows, each on a return of its own from a file of its own: each saves
// its return to its own file, whichever opened or saved last, and each sends
// its message under the name of its own file. The messages wait in the
// outbox until the module's pass, which the test makes, not a timer of the
// module, takes both.
TEST_F(HoofdVenster, TwoWindowsSaveAndSendEachTheirOwnReturn) {
  test::TijdelijkeKiezer kiezer;
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  ASSERT_NO_FATAL_FAILURE(StandInZonderTimer());
  TfSchMain& eerste = Maak();
  auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
  tweede->Create();
  tweede->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tweede.get()));
  struct Venster {
    TfSchMain* h;
    std::string bestand;
    const char* bsn;
    const char* achternaam;
  } vensters[] = {{&eerste, "een", "111111110", "Eerste"}, {tweede.get(), "twee", "100000009", "Tweede"}};
  for (const Venster& v : vensters) {
    auto klant = std::make_unique<TAangifte>();
    test::VulR1(*klant);
    klant->AangifteTeksten.Tekst(Teksten::SofiOntvanger) = v.bsn;
    klant->AangifteTeksten.Tekst(Teksten::OntvAchternaam) = v.achternaam;
    klant->AangifteTeksten.Tekst(Teksten::CorrTelefoon) = "030-1234567";
    ASSERT_TRUE(SchrijfAangifte(*klant, cp::vanUtf8(map.file(v.bestand)), ""));
    ASSERT_TRUE(v.h->OpenBestand(cp::vanUtf8(map.file(v.bestand))));
  }
  // Each changes its return and saves it without a question.
  for (const Venster& v : vensters) {
    v.h->Aangifte().AangifteTeksten.Tekst(Teksten::OntvPlaats) = v.bestand;
    v.h->HerberekenHuidigeSubForm(true);
    ASSERT_TRUE(v.h->Opslaan());
  }
  EXPECT_TRUE(kiezer->gevraagd.empty());
  for (const Venster& v : vensters) {
    SCOPED_TRACE(v.bestand);
    EXPECT_EQ(v.h->Document.HuidigBestand(), cp::vanUtf8(map.file(v.bestand)));
    auto opSchijf = std::make_unique<TAangifte>();
    opSchijf->Wis();
    ASSERT_TRUE(LeesAangifte(*opSchijf, cp::vanUtf8(map.file(v.bestand)), "", true));
    EXPECT_EQ(opSchijf->AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), v.achternaam);
    EXPECT_EQ(opSchijf->AangifteTeksten.Tekst(Teksten::OntvPlaats).Waarde(), v.bestand);
  }

  std::vector<std::filesystem::path> berichten;
  for (const Venster& v : vensters) {
    SCOPED_TRACE(v.bestand);
    QApplication::setActiveWindow(v.h);
    Verwerk();
    test::TUitvoerVerwachting verwacht;
    verwacht.ontvanger = v.achternaam;
    verwacht.xbrlBedrag = "25000";
    test::TVerzonden verzonden;
    ASSERT_NO_FATAL_FAILURE(test::VerzendAangifte(*v.h, *meldingen, verwacht, &verzonden));
    const std::filesystem::path bericht = verzonden.bestand;
    EXPECT_EQ(bericht.filename(), "SchBel2021_" + std::string(v.bsn) + "01.xbrl");
    EXPECT_EQ(bericht.parent_path(), std::filesystem::path(cp::naarUtf8(HaalVerzendMap())).parent_path());
    EXPECT_EQ(verzonden.aangifteBestand, v.bestand + ".D21I");
    berichten.push_back(bericht);
  }
  // The pass takes both into Verzonden, their records into the Processing list.
  EXPECT_EQ(StandInPass(), 2);
  EXPECT_EQ(std::filesystem::file_size(cp::naarUtf8(WachtlijstNaam())), 0u);
  const std::string verwerkt = test::ReadFileBytes(cp::naarUtf8(VerwerklijstNaam()));
  for (const std::filesystem::path& bericht : berichten) {
    SCOPED_TRACE(bericht);
    EXPECT_FALSE(std::filesystem::exists(bericht));
    EXPECT_TRUE(std::filesystem::exists(cp::naarUtf8(HaalZendaalDataMap()) + "Verzonden/" + bericht.filename().string()));
    EXPECT_NE(verwerkt.find(bericht.stem().string()), std::string::npos);
  }
  tweede->Destroy();
}

// Two windows in schemes of their own: a scheme change in the second, and
// then a new font and a label turned into a heading in the first, leave the
// first in its own colours and the second in its.
TEST_F(HoofdVenster, TwoWindowsEachDrawInTheirOwnColourScheme) {
  TfSchMain& eerste = Maak();
  auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
  tweede->Create();
  tweede->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tweede.get()));
  eerste.mKleurClick('G');
  tweede->mKleurClick('Z');
  Verwerk();
  TKleurPalet g{}, z{};
  ASSERT_TRUE(KleurSchema('G', true, g));
  ASSERT_TRUE(KleurSchema('Z', true, z));
  ASSERT_NE(g.Knop, z.Knop);
  ASSERT_NE(g.Kop, z.Kop);

  auto* pagina = dynamic_cast<QWidget*>(eerste.HuidigeSubForm);
  ASSERT_NE(pagina, nullptr);
  auto* kop = new TNewLabel("Gegevens van de schenker", pagina);
  // A key and a cycle of the second window's page come between.
  QApplication::setActiveWindow(tweede.get());
  QTest::keyClick(tweede.get(), Qt::Key_PageDown);
  tweede->HerberekenHuidigeSubForm(true);
  Verwerk();
  kop->SetLabelOpmaak(TLabelOpmaak::loKleineKop);
  eerste.ZetLettertype(eerste.Lettertype, eerste.LetterGrootte);
  Verwerk();

  struct Verwacht {
    TfSchMain* h;
    const TKleurPalet& rij;
  } vensters[] = {{&eerste, g}, {tweede.get(), z}};
  for (const Verwacht& v : vensters) {
    SCOPED_TRACE(v.h == &eerste ? "eerste" : "tweede");
    for (TSpecBtn* k : {v.h->bPersonalia, v.h->bSchenking, v.h->spbVolgendePagina}) {
      SCOPED_TRACE(k->objectName().toStdString());
      EXPECT_EQ(k->Buttoncolor(), v.rij.Knop);
      EXPECT_EQ(k->ButtonDownColor(), v.rij.Selectie);
      EXPECT_EQ(k->TextColor(), v.rij.Tekst);
    }
    EXPECT_EQ(QColorNaarKleur(v.h->palette().color(QPalette::Window)), v.rij.Achtergrond);
    EXPECT_EQ(v.h->TabSet->UnselectedColor, v.rij.Knop);
  }
  EXPECT_EQ(kop->FontKleur(), g.Kop);
  tweede->Destroy();
}

// Two windows: a key in the first leaves the second's reference topic as its
// own page set it; each has its own text-search dialog; closing the second
// leaves the first its settings, its search dialog and the sending module.
TEST_F(HoofdVenster, TwoWindowsKeepTheirOwnTopicSettingsSearchAndModule) {
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  TfSchMain& eerste = Maak();
  auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
  tweede->Create();
  tweede->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tweede.get()));
  Verwerk();
  ASSERT_TRUE(eerste.ZendaalGeactiveerd);
  ASSERT_TRUE(tweede->ZendaalGeactiveerd);
  ASSERT_TRUE(ZendaalFormDLL().Geladen());

  // The almanac's topic dialog of a window, for the page it shows.
  auto onderwerp = [](TfSchMain& h) {
    h.VynAlmanak1->ToonAlmanak();
    QCoreApplication::processEvents();
    TAlmanakSelectDlg* dialoog = h.VynAlmanak1->Dialoog();
    if (!dialoog) return std::string("(geen dialoog)");
    const std::string sleutel = dialoog->PaginaSleutel;
    dialoog->close();
    QCoreApplication::processEvents();
    return sleutel;
  };
  ASSERT_EQ(onderwerp(*tweede), "Verkrijger");
  QApplication::setActiveWindow(&eerste);
  Verwerk();
  const int pagina = eerste.Navigatie->HuidigeSubForm->HuidigePagina;
  Toets(Qt::Key_PageDown);
  ASSERT_NE(eerste.Navigatie->HuidigeSubForm->HuidigePagina, pagina);
  const std::string eigen = onderwerp(eerste);
  EXPECT_NE(eigen, "Verkrijger");
  EXPECT_EQ(onderwerp(*tweede), "Verkrijger");
  EXPECT_EQ(onderwerp(eerste), eigen);

  // Each window searches in a dialog of its own.
  TekstZoeken(&eerste);
  Verwerk();
  ASSERT_EQ(eerste.findChildren<TZoekDlgExt1*>().size(), 1);
  QPointer<TZoekDlgExt1> zoekEerste = eerste.findChildren<TZoekDlgExt1*>().front();
  EXPECT_TRUE(zoekEerste->isVisible());
  TekstZoeken(tweede.get());
  Verwerk();
  ASSERT_EQ(tweede->findChildren<TZoekDlgExt1*>().size(), 1);
  EXPECT_TRUE(tweede->findChildren<TZoekDlgExt1*>().front()->isVisible());
  EXPECT_EQ(eerste.findChildren<TZoekDlgExt1*>().size(), 1);

  tweede->Destroy();
  tweede.reset();
  Verwerk();
  // The first keeps its settings, its search dialog and the module.
  TKorvalisINI* ini = HaalInibestand();
  EXPECT_EQ(ini, eerste.Inibestand());
  VrijInibestand(ini);
  ASSERT_FALSE(zoekEerste.isNull());
  EXPECT_TRUE(zoekEerste->isVisible());
  TekstZoeken(&eerste);
  Verwerk();
  ASSERT_EQ(eerste.findChildren<TZoekDlgExt1*>().size(), 1);
  EXPECT_EQ(eerste.findChildren<TZoekDlgExt1*>().front(), zoekEerste.data());
  EXPECT_TRUE(zoekEerste->isVisible());
  EXPECT_TRUE(eerste.ZendaalGeactiveerd);
  EXPECT_TRUE(ZendaalFormDLL().Geladen());
  zoekEerste->close();
}

// Two windows, each on a return in a folder of its own: the second opens its
// return after the first and picks a text folder and an office folder of its
// own. The first's Opslaan als still starts in its return's folder, and its
// text folder, the target of its conversion and its office folder are its own.
TEST_F(HoofdVenster, TwoWindowsKeepTheirOwnFolders) {
  test::TijdelijkeKiezer kiezer;
  const auto M = [&](const std::string& sub) { return cp::vanUtf8(map.file(sub)); };
  for (const char* sub : {"een", "twee", "teksten1", "teksten2", "kantoor1", "kantoor2"})
    std::filesystem::create_directories(map.path() / sub);
  ZetInstelling("Dir_Teksten", M("teksten1"));
  ZetInstelling("Dir_Kantoor", M("kantoor1"));
  for (const char* klant : {"een/klant", "twee/klant"}) {
    auto a = std::make_unique<TAangifte>();
    a->Wis();
    ASSERT_TRUE(SchrijfAangifte(*a, M(klant), ""));
  }
  TfSchMain& eerste = Maak();
  ASSERT_TRUE(eerste.OpenBestand(M("een/klant")));
  auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
  tweede->Create();
  tweede->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tweede.get()));
  ASSERT_TRUE(tweede->OpenBestand(M("twee/klant")));
  {
    // The folder chooser answers with the folder named last.
    std::string gekozen;
    test::ScopedModaal modaal([&](QDialog& d) {
      auto& kies = dynamic_cast<TDirDlg&>(d);
      kies.ESelectedDir->setText(cp::naarQString(gekozen));
      kies.SynchroniseerTekst();
      kies.accept();
    });
    gekozen = M("teksten2");
    tweede->mOpslagTekstenClick();
    gekozen = M("kantoor2");
    tweede->mOpslagKantoorClick();
  }
  ASSERT_EQ(tweede->TekstenMap, M("teksten2") + "/");

  QApplication::setActiveWindow(&eerste);
  Verwerk();
  // Opslaan als, cancelled.
  EXPECT_FALSE(eerste.OpslaanAls());
  ASSERT_FALSE(kiezer->gevraagd.empty());
  EXPECT_EQ(kiezer->gevraagd.back().beginMap, M("een") + "/");
  EXPECT_EQ(eerste.TekstenMap, M("teksten1") + "/");
  std::string doel, kantoor;
  {
    test::ScopedModaal modaal([&](QDialog& d) {
      if (auto* c = dynamic_cast<TConvertDlg*>(&d)) doel = c->DoelMap();
      if (auto* k = dynamic_cast<TdlgKantoor*>(&d)) kantoor = cp::vanQString(k->lbldir_Kantoor->text());
      d.reject();
    });
    eerste.Converteren1Click();
    Verwerk();
    eerste.KantoorgegevensClick();
    Verwerk();
  }
  EXPECT_EQ(doel, M("een") + "/");
  EXPECT_EQ(kantoor, DisplayPath(M("kantoor1") + "/"));
  // The second's are its own too.
  kiezer->gevraagd.clear();
  QApplication::setActiveWindow(tweede.get());
  Verwerk();
  EXPECT_FALSE(tweede->OpslaanAls());
  ASSERT_FALSE(kiezer->gevraagd.empty());
  EXPECT_EQ(kiezer->gevraagd.back().beginMap, M("twee") + "/");
  tweede->Destroy();
}

// Two windows whose print settings lie in folders of their own (the settings
// named another folder by the time the second started): each reads and
// writes the print-settings file of its own folder, for its print-settings
// dialog and for its prints, whichever window started last.
TEST_F(HoofdVenster, TwoWindowsKeepTheirOwnPrintSettingsFile) {
  const auto M = [&](const std::string& sub) { return cp::vanUtf8(map.file(sub)); };
  const auto bestand = [&](const char* sub) { return map.path() / sub / "Donavo2021.prs"; };
  for (const char* sub : {"afdruk1", "afdruk2"}) std::filesystem::create_directories(map.path() / sub);
  test::WriteFileBytes(bestand("afdruk1"), "[Printer]\r\nLinkerM=5\r\n");
  test::WriteFileBytes(bestand("afdruk2"), "[Printer]\r\nLinkerM=9\r\n");
  ZetInstelling("Afdrukinstellingen", M("afdruk1"));
  TfSchMain& eerste = Maak();
  ZetInstelling("Afdrukinstellingen", M("afdruk2"));
  auto tweede = std::make_unique<TfSchMain>(nullptr, ProgrammaSchermen);
  tweede->Create();
  tweede->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tweede.get()));
  ASSERT_EQ(eerste.PrintInstellingenMap, M("afdruk1") + "/");
  ASSERT_EQ(tweede->PrintInstellingenMap, M("afdruk2") + "/");

  // The print-settings dialog of each, closed as the user does: it shows the
  // margin of its own file and the folder of it, and saves there.
  const auto instellingen = [&](TfSchMain& h, const char* eigen, const char* ander, const char* linkerM) {
    SCOPED_TRACE(eigen);
    const std::string anderVoor = test::ReadFileBytes(bestand(ander));
    std::string getoond, opslag;
    {
      test::ScopedModaal modaal([&](QDialog& d) {
        auto* p = dynamic_cast<TfrmPrIns*>(&d);
        if (!p) {
          d.reject();
          return;
        }
        getoond = Trim(p->kgLinkerM->HaalCelTekst(0, 0));
        opslag = p->Lopslaggebied->Caption();
        p->cbWysiwyg->setFocus();
        QTest::keyClick(p->cbWysiwyg, Qt::Key_Escape);
      });
      QApplication::setActiveWindow(&h);
      Verwerk();
      h.mAfdrukinstellingenClick();
      Verwerk();
    }
    EXPECT_EQ(getoond, linkerM);
    EXPECT_EQ(opslag, DisplayPath(M(eigen) + "/"));
    const std::string eigenNa = test::ReadFileBytes(bestand(eigen));
    EXPECT_NE(eigenNa.find("Wysiwyg="), std::string::npos) << eigenNa;
    EXPECT_NE(eigenNa.find(std::string("LinkerM=") + linkerM + "\r\n"), std::string::npos) << eigenNa;
    EXPECT_EQ(test::ReadFileBytes(bestand(ander)), anderVoor);
  };
  instellingen(eerste, "afdruk1", "afdruk2", "5");
  instellingen(*tweede, "afdruk2", "afdruk1", "9");

  // A print of the first reads the first's settings.
  std::int32_t linkerM = -1;
  {
    test::ScopedModaal modaal([&](QDialog& d) {
      if (dynamic_cast<TAfdrukDlg*>(&d)) linkerM = AfdrukInstellingen.LinkerM;
      d.reject();
    });
    QApplication::setActiveWindow(&eerste);
    Verwerk();
    eerste.ToonAfdrukken();
    Verwerk();
  }
  EXPECT_EQ(linkerM, 5);
  tweede->Destroy();
}

}  // namespace
}  // namespace vyn
