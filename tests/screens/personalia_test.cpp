// The personal-data screen on the offscreen platform: bindings per page, the
// update cycle's steps, the page keys and the pictures of its six pages.
#include "app/return/return_fields.h"
#include "app/screens/personalia.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <filesystem>

#include "app/return/office_file.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "app/screens/change_announcement.h"
#include "app/screens/program_context.h"
#include "app/printouts/print_dialog.h"
#include "platform/shared_folder.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/buttons.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/files/file_stamp.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/main_form.h"
#include "tools/forms/form_theming.h"
#include "tools/forms/page_navigation.h"
#include "tools/paint/screen.h"
#include "tools/text/strings.h"
#include "support/document_marks.h"

namespace vyn {
namespace {

// The main form as far as the screen needs it: value changes go to the
// screen, and they mark its document.
class Hoofd : public TVynForm {
 public:
  // The screen under test, set only after placing, so value changes made while the screen is being
  // built reach no update cycle.
  TVynBasisForm* sf = nullptr;
  TDocument document;
  // The document that GegevensGewijzigd and AlsOpgeslagen are checked on; the listener in the
  // fixture marks this same object.
  TDocument* BewerktDocument() override { return &document; }

 protected:
  // Forwards each value change to the screen's update cycle, which is what refreshes labels, ages
  // and visibility after Typ commits a cell.
  void VerwerkWijziging() override {
    if (sf) sf->VerwerkUpdateStatus();
  }
};

// Navigation around the fake main form; SluitBestand is counted and clears the file name, so a
// test can see that a failed read closed the open file.
class Nav : public TPaginaNavigatie {
 public:
  Hoofd hoofd;
  int gesloten = 0;
  TVynForm* HoofdFormKern() override { return &hoofd; }
  std::string HuidigBestand() override { return hoofd.document.HuidigBestand(); }
  void SluitBestand() override {
    ++gesloten;
    hoofd.document.ZetBestand("");
  }
};

// Five rounds of event processing let focus changes and posted updates settle before a test
// asserts on widgets.
void Verwerk() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The main window as far as the screen asks it: its office folder.
class NepVenster : public IProgrammaVenster {
 public:
  // Returned as the office storage area; the copy test points it at a temporary folder with a
  // trailing slash, so the office file name is appended directly.
  std::string kantoorMap;
  TAfdrukKeuzes keuzes;
  QWidget* Venster() override { return nullptr; }
  void NaarPagina(const std::string&) override {}
  void WerkKnoppenBij() override {}
  void ToonAfdrukken() override {}
  TAfdrukKeuzes& AfdrukKeuzes() override { return keuzes; }
  void OpmaakVoorPagina(QWidget&) override {}
  std::string KantoorOpslaggebied() override { return kantoorMap; }
};

// Members are built in declaration order and the navigation comes after the listener, but the
// listener's lambda only reaches nav when a change arrives, which first happens after SetUp.
// TearDown destroys the subforms while host, nav and the return still live.
class PersonaliaScherm : public ::testing::Test {
 protected:
  TAangifte aangifte;
  NepVenster venster;
  // The main window's listening to its return: a change marks it changed.
  TAangifteLuistering luistering{aangifte, [this](const TAangifteWijziging& w) {
                                   MeldGegevensWijziging(&nav.hoofd.document, nav.hoofd, w.Koppeling);
                                 }};
  void SetUp() override {
    // Year texts are set before the screen is placed because captions read them at build time,
    // e.g. kgDatSch2 shows "(in 2021)".
    BepaalSchermKlasse();
    ZetJaarTeksten("2020", "2021", "2022", "2019");
    host.setFont(QFont("Liberation Sans", 9));
    // A palette that greys disabled labels, as the program's appearance does.
    stijl.reset(QStyleFactory::create("Fusion"));
    host.setPalette(stijl->standardPalette());
    host.resize(700, 520);
    // The factory gives the screen the fixture's own return and fake window, so every test
    // inspects the same TAangifte the screen edits.
    nav.RegistreerSubForm(
        "Personalia", [this] { return std::make_unique<TfPersonalia>(aangifte, nullptr, &venster); }, &host);
    // Going to page 0 creates the screen; only afterwards can sf be fetched and hooked into the
    // main form.
    ASSERT_TRUE(nav.GaNaarSubForm("Personalia", "", 0));
    sf = static_cast<TfPersonalia*>(nav.GeefSubForm("Personalia"));
    nav.hoofd.sf = sf;
    sf->resize(host.size());
    host.show();
    // The host must be the active window, or focusWidget would not report the grid's in-place
    // editor and Typ's focus assertion would fail.
    QApplication::setActiveWindow(&host);
    Verwerk();
  }
  void TearDown() override {
    nav.VernietigSubForms();
  }
  // A reference into the return's text slots; assigning through it bypasses the screen, so the
  // screen must be rebuilt to show the new value.
  TShortStringRef T(int k) { return aangifte.AangifteTeksten.Tekst(k); }
  // Types a text into a grid and leaves it with Enter.
  void Typ(const std::string& grid, const char* tekst) {
    TKolomGrid* g = sf->Grid(grid);
    ASSERT_NE(g, nullptr) << grid;
    g->SetFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), g->InplaceEditor()) << grid;
    g->InplaceEditor()->selectAll();
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Backspace);
    QTest::keyClicks(g->InplaceEditor(), tekst);
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
    Verwerk();
  }
  // Sends the key to whatever holds focus, so PageDown and PageUp go through the current editor
  // just as a user's key would.
  void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
    Verwerk();
  }
  // Goes to a page as the table of contents would.
  void NaarPagina(int p) {
    ASSERT_TRUE(nav.GaNaarSubForm("Personalia", "", p));
    Verwerk();
    ASSERT_EQ(sf->HuidigePagina, p);
  }
  // Captures message boxes, so a warning raised by the screen cannot block the test.
  test::ScopedFakePresenter meldingen;
  std::unique_ptr<QStyle> stijl;
  QWidget host;
  Nav nav;
  TfPersonalia* sf = nullptr;
};

// The table of contents has one entry more than there are pages, because entry 0 is the screen
// itself; page 3 therefore sits at entry 4 and page 5 at entry 6.
TEST_F(PersonaliaScherm, PagesTabsAndTableOfContents) {
  EXPECT_EQ(sf->Paginas, (std::vector<std::string>{"Ontvanger", "Schenker", "APV", "Akte", "Contactpersoon",
                                                    "Ondertekening"}));
  ASSERT_EQ(nav.Inhoudsopgave.size(), 7u);
  EXPECT_EQ(nav.Inhoudsopgave[0]->Omschrijving, "Personalia");
  EXPECT_EQ(nav.Inhoudsopgave[4]->Omschrijving, "Notari\xEBle akte");
  EXPECT_EQ(nav.Inhoudsopgave[4]->Pad, "\\Personalia\\Notari\xEBle akte");
  EXPECT_EQ(nav.Inhoudsopgave[6]->Pagina, 5);
  // Year codes in the captions.
  EXPECT_EQ(sf->LabelVan("kgDatSch2")->Caption(), "Datum schenking (in 2021)");
}

// Each page binds one entry more than its field table; entries from index 1 follow the table order
// with the matching grid or radio group, and capacity depends on the block: 'a' gives 1, 'g' gives
// 79, any other gives 40.
TEST_F(PersonaliaScherm, OnlyTheShownPageIsBoundInTableOrder) {
  for (int p = 0; p < AantalPersonaliaPaginas; ++p) {
    NaarPagina(p);
    const auto& velden = PersonaliaVelden(p);
    ASSERT_EQ(sf->Bindingen().Gebruikt(), static_cast<Integer>(velden.size()) + 1) << p;
    for (std::size_t i = 0; i < velden.size(); ++i) {
      const TTransClass& e = sf->Bindingen().Item(static_cast<Integer>(i) + 1);
      QWidget* verwacht = velden[i].Radio ? static_cast<QWidget*>(sf->Radio(velden[i].Naam))
                                          : static_cast<QWidget*>(sf->Grid(velden[i].Naam));
      EXPECT_EQ(dynamic_cast<QWidget*>(e.Control.Get()), verwacht) << velden[i].Naam;
      const auto* tekst = std::get_if<TTekstVar>(&e.Variabele);
      ASSERT_NE(tekst, nullptr) << velden[i].Naam;
      EXPECT_EQ(tekst->Capaciteit(), velden[i].Blok == 'a' ? 1 : velden[i].Blok == 'g' ? 79 : 40);
    }
  }
}

// The gift date is clamped into the return's year: 15-06-2020 becomes 01-01-2021 and 05-01-2022
// becomes 31-12-2021, and the second page shows the stored value as dd/mm/yyyy.
TEST_F(PersonaliaScherm, GiftDateIsClampedAndShownOnBothPages) {
  Typ("kgDatSch1", "15062020");
  EXPECT_EQ(T(Teksten::DatumSchenking).Waarde(), "01012021");
  EXPECT_TRUE(nav.hoofd.document.GegevensGewijzigd());
  Toets(Qt::Key_PageDown);
  ASSERT_EQ(sf->HuidigePagina, pgSchenker);
  EXPECT_EQ(sf->Grid("kgDatSch2")->HaalCelTekst(0, 0), "01/01/2021");
  Typ("kgDatSch2", "05012022");
  EXPECT_EQ(T(Teksten::DatumSchenking).Waarde(), "31122021");
}

// With a gift on 01-06-2021, a birth on 15-08-1990 gives age 30 because the birthday is still to
// come, and 02-02-1985 gives 36.
TEST_F(PersonaliaScherm, RecipientLabelsAfterTheCycle) {
  Typ("kgDatSch1", "01062021");
  Typ("kgGebDatVerk", "15081990");
  EXPECT_TRUE(sf->lbLeeftijd3->isVisible());
  EXPECT_EQ(sf->lbLeeftijd3->Caption(), "Leeftijd = 30");
  EXPECT_TRUE(sf->LabelVan("kgVerwantVerk")->isEnabled());
  Typ("kgGebDatVerkEcht", "02021985");
  EXPECT_EQ(sf->lbLeeftijd4->Caption(), "Leeftijd = 36");

  // The relationship text decides the extra fields: "ex-partner" shows the ex-partner radio group
  // and tariff label, while "KIND" hides the radio group again.
  Typ("kgVerwantVerk", "ex-partner");
  EXPECT_TRUE(sf->Radio("ergRegExP")->isVisible());
  EXPECT_TRUE(sf->lbPartnerTarief3->isVisible());
  Typ("kgVerwantVerk", "KIND");
  EXPECT_FALSE(sf->Radio("ergRegExP")->isVisible());

  // Stored values are normalised: the postcode is put in upper case and the two-letter country
  // code "nl" is stored as "NLD".
  Typ("kgOntvPostcode", "1234ab");
  EXPECT_EQ(T(Teksten::OntvPostcode).Waarde(), "1234AB");
  Typ("kgOntvLandcode", "nl");
  EXPECT_EQ(T(Teksten::LandcodeOntvanger).Waarde(), "NLD");

  // Of the two numbers, the first fails the screen's number check and shows the warning, and the
  // second passes and hides it.
  Typ("kgSofiVerk", "123456789");
  EXPECT_TRUE(sf->lbFoutSofi3->isVisible());
  Typ("kgSofiVerk", "123456782");
  EXPECT_FALSE(sf->lbFoutSofi3->isVisible());

  // Without a birth date: no age, relationship labels disabled.
  T(Teksten::GebDatOntvanger) = "";
  sf->HerOpbouwen(true);
  Verwerk();
  EXPECT_FALSE(sf->lbLeeftijd3->isVisible());
  EXPECT_FALSE(sf->LabelVan("kgVerwantVerk")->isEnabled());
  EXPECT_FALSE(sf->lbVerwantUitleg->isEnabled());
}

// A Dutch postcode as people write it, with a blank: the cell takes all of it
// and the page stores it in upper case without the blank.
TEST_F(PersonaliaScherm, APostcodeTypedWithABlankKeepsItsLetters) {
  // Each case pairs a page, its postcode grid and the text slot that grid stores into.
  const struct {
    int pagina;
    const char* grid;
    int slot;
  } gevallen[] = {{pgOntvanger, "kgOntvPostcode", 69}, {pgSchenker, "kgSchPostcode", 77}};
  for (const auto& g : gevallen) {
    NaarPagina(g.pagina);
    Typ(g.grid, "1234 ab");
    EXPECT_EQ(T(g.slot).Waarde(), "1234AB") << g.grid;
    EXPECT_EQ(Trim(sf->Grid(g.grid)->HaalCelTekst(0, 0)), "1234AB") << g.grid;
  }
}

// The help topic stays "Personalia" on the donor, APV and deed pages and changes only on the
// contact page.
TEST_F(PersonaliaScherm, ApvPageIsLeftOnlyWithAValidOrEmptyRsin) {
  NaarPagina(pgSchenker);
  EXPECT_EQ(sf->InvoerStaat().NaslagOnderwerp, "Personalia");
  Toets(Qt::Key_PageDown);
  ASSERT_EQ(sf->HuidigePagina, pgAPV);
  EXPECT_EQ(sf->InvoerStaat().NaslagOnderwerp, "Personalia");

  // An invalid RSIN shows lblAPV_RSIN_OK and refuses PageDown; the page stays put and the cycle
  // still ends Klaar.
  Typ("kgRsinAPV", "123456789");
  EXPECT_TRUE(sf->lblAPV_RSIN_OK->isVisible());
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(sf->HuidigePagina, pgAPV);
  EXPECT_EQ(sf->UpdateStatus(), TUpdateStatus::Klaar);
  EXPECT_TRUE(sf->lblAPV_RSIN_OK->isVisible());

  Typ("kgRsinAPV", "123456782");
  EXPECT_FALSE(sf->lblAPV_RSIN_OK->isVisible());
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(sf->HuidigePagina, pgAkte);
  EXPECT_EQ(sf->InvoerStaat().NaslagOnderwerp, "Personalia");
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(sf->InvoerStaat().NaslagOnderwerp, "Contactpersoon");

  // An emptied RSIN lets the user go too.
  NaarPagina(pgAPV);
  // The block works in both directions: "1" keeps PageUp on the APV page, while an emptied RSIN
  // lets it through.
  Typ("kgRsinAPV", "1");
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(sf->HuidigePagina, pgAPV);
  Typ("kgRsinAPV", "");
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(sf->HuidigePagina, pgSchenker);
}

TEST_F(PersonaliaScherm, CopyButtonsFillTheContactAndShowIt) {
  test::TempDir map;
  venster.kantoorMap = map.path().string() + "/";
  TKantoorGegevens kg;
  kg.KantoorNaam = "Kantoor Jansen";
  kg.Straat = "Dorpsstraat";
  kg.HuisNr = "12";
  // The office file is named Kant2021 in the storage area that the window reports.
  test::WriteFileBytes(map.file("Kant2021"), MaakKantoorTekst(kg));
  NaarPagina(pgContactpersoon);
  Typ("kgCorrVoorletters", "J.");
  // The document is marked as saved here, so the later changed-check proves the copy button itself
  // marked it.
  test::AlsOpgeslagen(nav.hoofd.document);
  // This button fills the correspondence address from the office details, prefixing the street
  // with "p/a " and keeping the initials that were typed.
  sf->VynButton1->click();
  Verwerk();
  EXPECT_EQ(T(Teksten::CorrVoorletters).Waarde(), "J.");
  EXPECT_EQ(T(Teksten::CorrStraat).Waarde(), "p/a Dorpsstraat");
  EXPECT_EQ(sf->Grid("kgCorrStraat")->HaalCelTekst(0, 0), "p/a Dorpsstraat");
  EXPECT_TRUE(nav.hoofd.document.GegevensGewijzigd());
  // Copying from the office puts the office name in the surname and clears the initials.
  sf->btnKopieerUitKantoor->click();
  Verwerk();
  EXPECT_EQ(sf->Grid("kgCorrAchternaam")->HaalCelTekst(0, 0), "Kantoor Jansen");
  EXPECT_EQ(sf->Grid("kgCorrVoorletters")->HaalCelTekst(0, 0), "");
  // The office details are global and loaded by the button, so they are reset to keep them out of
  // later tests.
  KantoorGegevens = TKantoorGegevens{};
}

TEST_F(PersonaliaScherm, ContactLabelsFollowTheCorrespondenceAnswer) {
  NaarPagina(pgContactpersoon);
  // The answer "n" enables the correspondence address labels; "j" disables the street label but
  // leaves the phone label enabled.
  Typ("kgAanslagNaarOntv", "n");
  EXPECT_EQ(aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanslagNaarOntvanger).Waarde(), "n");
  EXPECT_TRUE(sf->LabelVan("kgCorrStraat")->isEnabled());
  Typ("kgAanslagNaarOntv", "j");
  EXPECT_FALSE(sf->LabelVan("kgCorrStraat")->isEnabled());
  EXPECT_TRUE(sf->LabelVan("kgCorrTelefoon")->isEnabled());
  // Postcodes from other countries are also put in upper case with the blank removed: "sw1a 1aa"
  // is stored as "SW1A1AA".
  Typ("kgCorrPostcode", "sw1a 1aa");
  EXPECT_EQ(T(Teksten::CorrPostcode).Waarde(), "SW1A1AA");
}

// Tab walks every field of a page from top to bottom, the copy buttons last.
TEST_F(PersonaliaScherm, TabReachesEveryFieldInTableOrder) {
  // A birth date and relationship are set beforehand so that the fields which depend on them are
  // shown and take part in the tab order.
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "15081990";
  aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "OVERIG";
  for (int p = 0; p < AantalPersonaliaPaginas; ++p) {
    NaarPagina(p);
    std::vector<std::string> verwacht;
    for (const auto& v : PersonaliaVelden(p)) verwacht.push_back(v.Naam);
    if (p == pgContactpersoon) {
      verwacht.push_back("btnKopieerUitKantoor");
      verwacht.push_back("VynButton1");
    }
    // Start on the first field.
    Verwerk();
    std::vector<std::string> gezien;
    // Focus usually lies on an inner editor, so the walk goes up the parents to the first widget
    // named as a grid, radio group or copy button; a widget with no such parent becomes "?".
    const auto naamVan = [this](QWidget* w) -> std::string {
      for (; w && w != sf; w = w->parentWidget()) {
        const std::string n = w->objectName().toStdString();
        if (sf->Grid(n) || sf->Radio(n) || n == "btnKopieerUitKantoor" || n == "VynButton1") return n;
      }
      return "?";
    };
    // Exactly one Tab per expected field; the final check on HuidigePagina proves that tabbing off
    // the last field did not move to another page.
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr) << "page " << p;
      gezien.push_back(naamVan(f));
      QTest::keyClick(f, Qt::Key_Tab);
      Verwerk();
    }
    EXPECT_EQ(gezien, verwacht) << "page " << p;
    EXPECT_EQ(sf->HuidigePagina, p);
  }
}

TEST_F(PersonaliaScherm, EveryPageLiesWithinTheForm) {
  aangifte.AangifteTeksten.Tekst(Teksten::GebDatOntvanger) = "15081990";
  aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "OVERIG";
  // Both a small and a large size are checked, because the layout must fit either way.
  for (QSize maat : {QSize(700, 520), QSize(1024, 700)}) {
    host.resize(maat);
    sf->resize(maat);
    for (int p = 0; p < AantalPersonaliaPaginas; ++p) {
      NaarPagina(p);
      if (p == pgSchenker) {
        // With no partner data entered, the partner's number label on the donor page is disabled.
        TNewLabel* l = sf->LabelVan("kgSofiEcht");
        EXPECT_FALSE(l->isEnabled());
      }
      // Nothing of the page lies outside the form.
      const QRect binnen = sf->rect();
      // Hidden widgets are skipped; every visible child of the page must lie entirely within the
      // form's rectangle.
      for (QWidget* w : sf->Pagina(p)->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const QRect r(w->mapTo(sf, QPoint(0, 0)), w->size());
        EXPECT_TRUE(binnen.contains(r)) << w->objectName().toStdString() << " page " << p;
      }
    }
  }
}

// A file open at placing is read by the screen; one that cannot be read leaves
// the return empty and no file open.
// The personal-data screen registered with a navigation, on a return of its own.
class PersonaliaPlaatsen : public ::testing::Test {
 protected:
  // The factory here has no window, and no screen is created at construction; each test places it
  // itself with CreateSubForm.
  PersonaliaPlaatsen() {
    nav.RegistreerSubForm("Personalia", [this] { return std::make_unique<TfPersonalia>(aangifte); }, &host);
  }
  ~PersonaliaPlaatsen() override {
  }
  test::ScopedFakePresenter meldingen;
  test::TempDir map;
  QWidget host;
  Nav nav;
  // The return lives on the heap and is reached through the aangifte reference.
  std::unique_ptr<TAangifte> aangiftePtr = std::make_unique<TAangifte>();
  TAangifte& aangifte = *aangiftePtr;
};

TEST_F(PersonaliaPlaatsen, ReadsTheOpenFileOrClosesIt) {
  aangifte.Wis();
  aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
  // File names are given without the .D21I extension that the files on disk carry; "kort.D21I"
  // holds three bytes, too few to read.
  ASSERT_TRUE(SchrijfAangifte(aangifte, map.file("goed"), "").Gelukt());
  aangifte.Wis();
  test::WriteFileBytes(map.file("kort.D21I"), "abc");

  nav.hoofd.document.ZetBestand(map.file("goed"));
  nav.CreateSubForm("Personalia");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");
  EXPECT_EQ(nav.gesloten, 0);
  nav.VernietigSubForms();

  aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
  // The failed read is answered by closing the file (one close, an empty name) and by wiping the
  // return, even though a value was set just before.
  nav.hoofd.document.ZetBestand(map.file("kort"));
  nav.CreateSubForm("Personalia");
  EXPECT_EQ(nav.gesloten, 1);
  EXPECT_EQ(nav.hoofd.document.HuidigBestand(), "");
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "");
  nav.VernietigSubForms();
}

// The screen saves the return it shows, not another one, and its personal data
// go with it.
TEST_F(PersonaliaPlaatsen, SavesAndWipesTheReturnItShows) {
  nav.CreateSubForm("Personalia");
  auto* sf = static_cast<TfPersonalia*>(nav.GeefSubForm("Personalia"));
  ASSERT_NE(sf, nullptr);

  aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen";
  const std::string opgeslagen = map.file("opgeslagen");
  TBekendeVersie versie;
  platform::TPlek plek;
  // Bereik must succeed before writing; the same place is then passed to SchrijfData.
  ASSERT_EQ(platform::TGedeeldeMap::Bereik(opgeslagen + ".D21I", plek), 0);
  const TUitkomst geschreven = sf->SchrijfData(opgeslagen, plek, versie);
  ASSERT_TRUE(geschreven) << geschreven.Reden();
  // The version the window holds is the file the screen wrote.
  EXPECT_FALSE(versie.EldersGewijzigd(opgeslagen + ".D21I"));
  auto gelezen = std::make_unique<TAangifte>();
  ASSERT_TRUE(LeesAangifte(*gelezen, opgeslagen, "", true).Gelukt());
  EXPECT_EQ(gelezen->AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");

  // A folder that went after the file was reached.
  const std::string zonderMap = map.file("geen-map/x");
  // The folder exists when the place is reached and is removed before writing, so the write fails
  // and its reason names the path.
  std::filesystem::create_directories(map.file("geen-map"));
  ASSERT_EQ(platform::TGedeeldeMap::Bereik(zonderMap + ".D21I", plek), 0);
  std::filesystem::remove_all(map.file("geen-map"));
  const TUitkomst mislukt = sf->SchrijfData(zonderMap, plek, versie);
  EXPECT_FALSE(mislukt);
  EXPECT_NE(mislukt.Reden().find(zonderMap), std::string::npos) << mislukt.Reden();

  nav.VernietigSubForms();
  // Destroying the screen wipes the personal data of the return it showed.
  EXPECT_EQ(aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "");
}

}  // namespace

// The scheme's walk gives every label the scheme's text colour, but a
// warning keeps its red (a shade darker where the background asks for it).
TEST_F(PersonaliaScherm, TheSchemesWalkLeavesTheBsnWarningRed) {
  // An invalid number first makes the warning visible before the colour scheme is applied.
  Typ("kgSofiVerk", "123456789");
  ASSERT_TRUE(sf->lbFoutSofi3->isVisible());
  PasOpmaakToe(sf, 8, "Arial");
  for (TVynCustomLabel* l : {sf->lbFoutSofi1, sf->lbFoutSofi2, sf->lbFoutSofi3, sf->lbFoutSofi4}) {
    int b, g, r;
    // The components come back in blue, green, red order; all four warning labels must stay pure
    // red, with red above 150.
    KleurComponenten(ColorToRGB(l->GetoondeKleur()), b, g, r);
    EXPECT_GT(r, 150) << l->objectName().toStdString();
    EXPECT_EQ(g, 0) << l->objectName().toStdString();
    EXPECT_EQ(b, 0) << l->objectName().toStdString();
  }
}

}  // namespace vyn
