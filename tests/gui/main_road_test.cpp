// The main road with the real screens: a recipient and donor typed on the
// personal-data pages, then a gift on the overview whose tax shows at once;
// the tree, the tab set and the page buttons follow every step.
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app/return/return_fields.h"
#include "app/return/return_data.h"
#include "app/screens/checks_dialog.h"
#include "app/screens/earlier_gifts.h"
#include "app/screens/gift_screen.h"
#include "app/screens/personalia.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "gui/main_road_output.h"
#include "platform/codepage.h"
#include "platform/single_instance.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/check_list.h"
#include "tools/controls/graph_controls.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/status_bar.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/main_form.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

class HoofdWeg : public test::GuiTest {
 protected:
  HoofdWeg() { ProgrammaVersieTekst = "1.6.1"; }
  // The grid that has the keyboard (its cell editor or itself), else nullptr.
  static TKolomGrid* FocusGrid() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
      if (auto* g = qobject_cast<TKolomGrid*>(w)) return g;
    }
    return nullptr;
  }
  static std::string FocusNaam() {
    QWidget* w = QApplication::focusWidget();
    if (TKolomGrid* g = FocusGrid()) w = g;
    return w ? w->objectName().toStdString() : std::string("(geen)");
  }
  std::string Pad() const { return hoofd->TreeView->Selected ? hoofd->TreeView->Selected->Text2 : std::string(); }
  std::string Tab() const {
    const int i = hoofd->TabSet->TabIndex();
    const auto tabs = hoofd->TabSet->Tabs().Regels();
    return i >= 0 && i < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(i)] : std::string();
  }
};

TEST_F(HoofdWeg, ARecipientDonorAndGiftTypedByKeyboardShowTheTaxAtOnce) {
  TfSchMain& h = Maak();
  auto* personalia = dynamic_cast<TfPersonalia*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(personalia, nullptr);
  Verwerk();
  EXPECT_EQ(personalia->HuidigePagina, pgOntvanger);
  EXPECT_EQ(Pad(), "\\Personalia\\Ontvanger");
  EXPECT_EQ(Tab(), "Ontvanger");
  EXPECT_TRUE(h.bPersonalia->Down());
  EXPECT_FALSE(h.spbVorigePagina->isEnabled());
  EXPECT_FALSE(h.Opslaan1->isEnabled());
  Foto(&h, "hoofdweg_ontvanger");

  // The recipient, field after field.
  ASSERT_EQ(FocusNaam(), "kgDatSch1");
  Typ("01062021");
  ASSERT_EQ(FocusNaam(), "kgOntvVoorletters");
  Typ("P.");
  Toets(Qt::Key_Return);
  Typ("Jansen");
  Typ("123456782");
  ASSERT_EQ(FocusNaam(), "kgGebDatVerk");
  Typ("15081990");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::DatumSchenking).Waarde(), "01062021");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvVoorletters).Waarde(), "P.");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Jansen");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::SofiOntvanger).Waarde(), "123456782");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::GebDatOntvanger).Waarde(), "15081990");
  EXPECT_EQ(personalia->lbLeeftijd3->Caption(), "Leeftijd = 30");
  EXPECT_TRUE(personalia->lbLeeftijd3->isVisible());
  EXPECT_FALSE(personalia->lbFoutSofi3->isVisible());
  // An accepted entry counts as a change: the save command follows at once.
  EXPECT_TRUE(h.Opslaan1->isEnabled());

  // The donor on the next page.
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(personalia->HuidigePagina, pgSchenker);
  EXPECT_EQ(Pad(), "\\Personalia\\Schenker");
  EXPECT_EQ(Tab(), "Schenker");
  EXPECT_TRUE(h.spbVorigePagina->isEnabled());
  ASSERT_EQ(FocusNaam(), "kgDatSch2");
  EXPECT_EQ(Trim(personalia->Grid("kgDatSch2")->HaalCelTekst(0, 0)), "01/06/2021");
  Toets(Qt::Key_Return);
  ASSERT_EQ(FocusNaam(), "ergHerroepbaar");
  Toets(Qt::Key_Return);
  ASSERT_EQ(FocusNaam(), "kgSchVoorletters");
  Typ("K.");
  Toets(Qt::Key_Return);
  Typ("de Vries");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::SchVoorletters).Waarde(), "K.");
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::SchAchternaam).Waarde(), "de Vries");
  Foto(&h, "hoofdweg_schenker");

  // To the gift screen: its overview, with the tab set, tree and buttons along.
  Toets(Qt::Key_PageDown, Qt::AltModifier);
  auto* schenking = dynamic_cast<TfSchenking*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(schenking, nullptr);
  EXPECT_EQ(schenking->HuidigePagina, spOverzicht);
  EXPECT_EQ(Pad(), "\\Schenking\\Overzicht");
  EXPECT_EQ(Tab(), "Overzicht");
  EXPECT_TRUE(h.bSchenking->Down());
  EXPECT_TRUE(h.spbVorigePagina->isEnabled());
  ASSERT_EQ(FocusNaam(), "kgDatumSch");
  Toets(Qt::Key_Return);
  ASSERT_EQ(FocusNaam(), "kgSchenkingGeld");
  Typ("50000");
  // The computed rows skip the cursor and show their zeros.
  ASSERT_EQ(FocusNaam(), "kgTariefCat");
  auto* schenkingen = schenking->Control<TKolomGrid>("kgSchenkingen");
  for (int rij = 0; rij < 4; ++rij) EXPECT_EQ(Trim(schenkingen->HaalCelTekst(0, rij)), "0") << rij;
  const auto tekst = [&](const char* naam) {
    auto* l = schenking->Control<TVynCustomLabel>(naam);
    return l ? Trim(l->Caption()) : std::string("(geen ") + naam + ")";
  };
  EXPECT_EQ(tekst("clTotaal"), "50.000");
  Typ("a");
  EXPECT_EQ(h.Aangifte().AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode).Waarde(), "a");
  EXPECT_EQ(Trim(schenking->Control<TKolomGrid>("kgTariefCat")->HaalCelTekst(0, 0)), "A");
  EXPECT_EQ(tekst("clOvzVrijstelling"), "6.604");
  EXPECT_EQ(tekst("clOvzBelBedrag"), "43.396");
  EXPECT_EQ(tekst("clOvzBelasting"), "4.339");
  EXPECT_EQ(tekst("clOvzNaVerrek"), "4.339");
  EXPECT_EQ(tekst("lblOvzOmsTgVrij"), "kindvrijstelling");
  // The column of amounts and its total line end where the amount cells end.
  const auto rechts = [&](const char* naam) {
    QWidget* w = schenking->Control(naam);
    return w->mapTo(schenking, QPoint(w->width(), 0)).x();
  };
  for (const char* naam : {"kgSchenkingen", "clOV", "lnTotaal", "clTotaal", "clOvzBelasting"}) {
    EXPECT_EQ(rechts(naam), rechts("kgSchenkingGeld")) << naam;
  }
  Foto(&h, "hoofdweg_overzicht");

  // PgUp on the first page goes back to the last page of the screen before.
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(h.Navigatie->HuidigeSubForm, personalia);
  EXPECT_EQ(personalia->HuidigePagina, pgOndertekening);
  EXPECT_EQ(Pad(), "\\Personalia\\Ondertekening");
  EXPECT_TRUE(h.bPersonalia->Down());
  // The page button back; the tax is still on screen.
  Klik(h.spbVolgendePagina);
  Verwerk();
  EXPECT_EQ(h.Navigatie->HuidigeSubForm, schenking);
  EXPECT_EQ(Tab(), "Overzicht");
  EXPECT_EQ(tekst("clOvzBelasting"), "4.339");
  // A link label goes through the main window to its page.
  TNewLabel* effecten = nullptr;
  for (TNewLabel* l : schenking->Pagina(spOverzicht)->findChildren<TNewLabel*>()) {
    if (l->Caption() == "Effecten") effecten = l;
  }
  ASSERT_NE(effecten, nullptr);
  effecten->Click();
  Verwerk();
  EXPECT_EQ(schenking->HuidigePagina, spEffecten);
  EXPECT_EQ(Pad(), "\\Schenking\\Effecten");
  EXPECT_EQ(Tab(), "Effecten");
  // Ctrl+PgDn: the next tab.
  Toets(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(schenking->HuidigePagina, spPU);
  EXPECT_EQ(Tab(), "PU");
}

// Tab walks every page of the gift screen from top to bottom and comes back to
// the first field without leaving the page.
TEST_F(HoofdWeg, TabWalksEachGiftPageTopDown) {
  TfSchMain& h = Maak();
  h.resize(1024, 700);
  Toets(Qt::Key_PageDown, Qt::AltModifier);
  auto* schenking = dynamic_cast<TfSchenking*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(schenking, nullptr);
  for (int p = 0; p < AantalSchenkingPaginas; ++p) {
    ASSERT_EQ(schenking->HuidigePagina, p);
    // A stop is a control and, in a grid, its row.
    const auto stop = [] { return FocusNaam() + "/" + std::to_string(FocusGrid() ? FocusGrid()->Row() : 0); };
    const std::string eerste = stop();
    int vorigeY = -1;
    bool rond = false;
    for (int i = 0; i < 60 && !rond; ++i) {
      QWidget* w = schenking->Control(FocusNaam());
      ASSERT_NE(w, nullptr) << p << " " << FocusNaam();
      const int y = w->mapTo(schenking, QPoint()).y();
      EXPECT_GE(y, vorigeY) << p << " " << FocusNaam();
      vorigeY = y;
      Toets(Qt::Key_Tab);
      ASSERT_EQ(schenking->HuidigePagina, p) << FocusNaam();
      rond = stop() == eerste;
    }
    EXPECT_TRUE(rond) << p;
    Toets(Qt::Key_PageDown);
  }
}


// The whole road as an adviser goes it, by keys, clicks and menu commands only:
// a new return, the recipient and donor, a gift with its tax, the checks, save
// under a name, reopen from the recent list, quit.
TEST_F(HoofdWeg, TheWholeRoadFromStartToQuit) {
  MetBestandKiezer();
  // As the program starts: one running copy, its guard in a folder of the test's.
  std::filesystem::create_directory(map.file("run"));
  const QString runMap = QString::fromStdString(map.file("run"));
  auto enkel = std::make_unique<platform::TEnkeleInstantie>(kEnkeleInstantieNaam, runMap);
  ASSERT_TRUE(enkel->ControleerEnkeleInstantie());
  const QString lockPad = enkel->LockPad(), socketPad = enkel->SocketPad();
  EXPECT_TRUE(QFileInfo::exists(lockPad));
  // The build tree as ./run leaves it (the same target builds it): the program
  // with all it loads beside it, and the stand-in module with its installer.
  for (const char* deel : {"app/donavo2021", "app/vyn_pdf_poppler.so", "app/VlxRssReader", "app/Leesmij.txt",
                           "zendaal/module/libZendaal2002.so", "zendaal/module/zendaal",
                           "zendaal/module/zendaal-installeren"})
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VYN_PROGRAMMA_MAP).parent_path() / deel))
        << deel;
  // The printouts go to a texts folder of the test's; the sending module is the
  // stand-in, installed by its installer as the README says.
  std::filesystem::create_directories(map.file("teksten"));
  ZetInstelling("Dir_Teksten", cp::vanUtf8(map.file("teksten") + "/"));
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  // 1. Start without a file: the window with its tree, tab set and status bar.
  TfSchMain& h = Maak();
  h.resize(1024, 700);
  Verwerk();
  EXPECT_TRUE(h.isVisible());
  EXPECT_TRUE(h.TreeView->isVisible());
  EXPECT_TRUE(h.TabSet->isVisible());
  ASSERT_NE(h.StatusBalk, nullptr);
  EXPECT_TRUE(h.StatusBalk->isVisible());
  EXPECT_TRUE(h.Document.HuidigBestand().empty());
  EXPECT_TRUE(h.windowTitle().endsWith("(naamloos)")) << h.windowTitle().toStdString();
  ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"}));
  EXPECT_TRUE(meldingen->getoond.empty()) << meldingen->getoond.front().tekst;
  auto* personalia = dynamic_cast<TfPersonalia*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(personalia, nullptr);
  EXPECT_EQ(Pad(), "\\Personalia\\Ontvanger");

  // 2. The recipient.
  ASSERT_EQ(FocusNaam(), "kgDatSch1");
  Typ("01062021");
  ASSERT_EQ(FocusNaam(), "kgOntvVoorletters");
  Typ("P.");
  Toets("Return");
  ASSERT_EQ(FocusNaam(), "kgOntvAchternaam");
  Typ("Jansen");
  ASSERT_EQ(FocusNaam(), "kgSofiVerk");
  Typ("123456782");
  ASSERT_EQ(FocusNaam(), "kgGebDatVerk");
  Typ("15081990");
  ASSERT_EQ(FocusNaam(), "kgOntvStraat");
  Typ("Dorpsstraat");
  Typ("12");
  Toets("Return");
  ASSERT_EQ(FocusNaam(), "kgOntvPostcode");
  Typ("1234 ab");
  ASSERT_EQ(FocusNaam(), "kgOntvPlaats");
  Typ("Utrecht");
  // Stored and shown in upper case without the blank.
  EXPECT_EQ(Toont("kgOntvPostcode"), "1234AB");
  ASSERT_EQ(FocusNaam(), "kgOntvZipcode");
  Toets("Return");
  Toets("Return");
  Toets("Return");
  ASSERT_EQ(FocusNaam(), "kgVerwantVerk");
  Typ("kind");
  Foto(&h, "hoofdweg_weg_ontvanger");

  // The donor on the next page.
  Toets("PgDown");
  EXPECT_EQ(Pad(), "\\Personalia\\Schenker");
  ASSERT_EQ(FocusNaam(), "kgDatSch2");
  EXPECT_EQ(Toont("kgDatSch2"), "01/06/2021");
  Toets("Return");
  ASSERT_EQ(FocusNaam(), "ergHerroepbaar");
  Toets("Return");
  ASSERT_EQ(FocusNaam(), "kgSchVoorletters");
  Typ("K.");
  Toets("Return");
  Typ("de Vries");
  ASSERT_EQ(FocusNaam(), "kgSofiSch");
  Typ("111222333");
  // The contact person's telephone, by a click on its cell a few pages on.
  for (int i = 0; i < 5 && Pad() != "\\Personalia\\Contactpersoon"; ++i) Toets("PgDown");
  ASSERT_EQ(Pad(), "\\Personalia\\Contactpersoon");
  // Correspondence goes to the recipient: no separate contact address.
  ASSERT_EQ(FocusNaam(), "kgAanslagNaarOntv");
  Typ("j");
  QWidget* telefoon = Zichtbaar("kgCorrTelefoon");
  ASSERT_NE(telefoon, nullptr);
  Klik(qobject_cast<TKolomGrid*>(telefoon)->viewport(), QPoint(10, 8));
  ASSERT_EQ(FocusNaam(), "kgCorrTelefoon");
  Typ("030-1234567");
  EXPECT_EQ(Toont("kgCorrTelefoon"), "030-1234567");

  // 3. The gift: its date came along, 100.000 in money to a child.
  Toets("Alt+PgDown");
  auto* schenking = dynamic_cast<TfSchenking*>(h.Navigatie->HuidigeSubForm);
  ASSERT_NE(schenking, nullptr);
  EXPECT_EQ(Pad(), "\\Schenking\\Overzicht");
  ASSERT_EQ(FocusNaam(), "kgDatumSch");
  EXPECT_EQ(Toont("kgDatumSch"), "01/06/2021");
  Toets("Return");
  ASSERT_EQ(FocusNaam(), "kgSchenkingGeld");
  Typ("100000");
  ASSERT_EQ(FocusNaam(), "kgTariefCat");
  Typ("a");
  EXPECT_EQ(Toont("kgSchenkingGeld"), "100.000");
  EXPECT_EQ(Toont("kgTariefCat"), "A");
  EXPECT_EQ(Toont("lblOvzOmsTgVrij"), "kindvrijstelling");
  EXPECT_EQ(Toont("clTotaal"), "100.000");
  EXPECT_EQ(Toont("clOvzVrijstelling"), "6.604");
  EXPECT_EQ(Toont("clOvzBelBedrag"), "93.396");
  EXPECT_EQ(Toont("clOvzBelasting"), "9.339");
  EXPECT_EQ(Toont("clOvzNaVerrek"), "9.339");
  Foto(&h, "hoofdweg_weg_overzicht");

  // 4. F7: the checks list what is missing; a line chosen leads to its page.
  // The return has no name yet: the save question first, answered "Nee".
  meldingen->antwoorden.push_back(mrNo);
  struct TRegel {
    std::string tekst, link;
  };
  std::vector<TRegel> regels;
  const auto kiesRegel = [&](int kies) {
    BeantwoordDialoog([&regels, kies](QWidget* w) {
      auto* dlg = qobject_cast<TdlgSchLetOp*>(w);
      ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
      regels.clear();
      for (int i = 0; i < dlg->VynCheckList1->Aantal(); ++i) {
        regels.push_back({dlg->VynCheckList1->Item(i).Text, dlg->Kern().LinkGeklikt(i)});
      }
      if (kies < 0 || kies >= dlg->VynCheckList1->Aantal()) {
        QTest::keyClick(dlg, Qt::Key_Escape);
        return;
      }
      Foto(dlg, "hoofdweg_weg_controles");
      QTest::mouseClick(dlg->VynCheckList1->Item(kies).TextLabel, Qt::LeftButton);
    });
    Toets("F7");
    EXPECT_TRUE(AllesBeantwoord());
    Verwerk();
  };
  kiesRegel(-1);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_NE(meldingen->getoond[0].tekst.find("Wilt u het bestand opslaan?"), std::string::npos);
  // What the road left empty: the donor's birth date.
  const auto gemeld = [&](const char* stuk) {
    return std::any_of(regels.begin(), regels.end(),
                       [&](const TRegel& r) { return r.tekst.find(stuk) != std::string::npos; });
  };
  EXPECT_TRUE(gemeld("Geen geboortedatum schenker"));
  EXPECT_FALSE(gemeld("contactpersoon"));
  EXPECT_FALSE(gemeld("ontvanger")) << "the recipient is complete";
  const std::vector<TRegel> alle = regels;
  for (std::size_t i = 0; i < alle.size(); ++i) {
    if (alle[i].link.empty()) continue;
    kiesRegel(static_cast<int>(i));
    EXPECT_NE(Pad().find(alle[i].link), std::string::npos) << Pad() << " " << alle[i].tekst;
  }
  EXPECT_EQ(meldingen->getoond.size(), 1u);

  // 5. Save under a name, close the return, open it again from the recent list.
  // Named as on a system that ignores case; the return keeps the program's extension.
  BeantwoordBestandKiezer(map.file("jan.d21i"));
  const std::string bestand = map.file("jan.D21I");
  ASSERT_TRUE(KiesMenu({"Bestand", "Opslaan als..."}));
  EXPECT_TRUE(AllesBeantwoord());
  EXPECT_EQ(meldingen->getoond.size(), 1u) << meldingen->getoond.back().tekst;
  EXPECT_TRUE(std::filesystem::exists(bestand));
  EXPECT_TRUE(h.windowTitle().endsWith("jan.D21I")) << h.windowTitle().toStdString();
  ASSERT_TRUE(KiesMenu({"Bestand", "Nieuw"}));
  EXPECT_EQ(meldingen->getoond.size(), 1u) << meldingen->getoond.back().tekst;
  EXPECT_EQ(Pad(), "\\Personalia\\Ontvanger");
  EXPECT_EQ(Toont("kgOntvAchternaam"), "");
  ASSERT_TRUE(KiesMenu({"Bestand", "1."}));
  EXPECT_EQ(meldingen->getoond.size(), 1u) << meldingen->getoond.back().tekst;
  EXPECT_TRUE(h.windowTitle().endsWith("jan.D21I")) << h.windowTitle().toStdString();
  EXPECT_EQ(Pad(), "\\Personalia\\Ontvanger");
  const std::vector<std::pair<const char*, const char*>> ontvanger = {
      {"kgDatSch1", "01/06/2021"},    {"kgOntvVoorletters", "P."}, {"kgOntvAchternaam", "Jansen"},
      {"kgSofiVerk", "123456782"},    {"kgGebDatVerk", "15/08/1990"}, {"kgOntvStraat", "Dorpsstraat"},
      {"kgOntvHuisnr", "12"},         {"kgOntvPostcode", "1234AB"}, {"kgOntvPlaats", "Utrecht"},
      {"kgVerwantVerk", "kind"}};
  for (const auto& [naam, waarde] : ontvanger) EXPECT_EQ(Toont(naam), waarde) << naam;
  Toets("PgDown");
  EXPECT_EQ(Pad(), "\\Personalia\\Schenker");
  for (const auto& [naam, waarde] : std::vector<std::pair<const char*, const char*>>{
           {"kgSchVoorletters", "K."}, {"kgSchAchternaam", "de Vries"}, {"kgSofiSch", "111222333"}}) {
    EXPECT_EQ(Toont(naam), waarde) << naam;
  }
  Toets("Alt+PgDown");
  EXPECT_EQ(Pad(), "\\Schenking\\Overzicht");
  for (const auto& [naam, waarde] : std::vector<std::pair<const char*, const char*>>{
           {"kgDatumSch", "01/06/2021"}, {"kgSchenkingGeld", "100.000"}, {"kgTariefCat", "A"},
           {"clTotaal", "100.000"}, {"clOvzBelasting", "9.339"}, {"clOvzNaVerrek", "9.339"}}) {
    EXPECT_EQ(Toont(naam), waarde) << naam;
  }

  // 6. Print the return form, the computation and the earlier gifts to PDF.
  test::TUitvoerVerwachting verwacht;
  verwacht.ontvanger = "Jansen";
  ASSERT_NO_FATAL_FAILURE(test::DrukAfNaarPdf(h, *meldingen, verwacht));
  // 7. Send: the message to the stand-in module's outbox.
  ASSERT_NO_FATAL_FAILURE(test::VerzendAangifte(h, *meldingen, verwacht));

  // The earlier gifts: their screen by its button, a gift in its dialog by Enter.
  Klik(h.bHistorie);
  ASSERT_NE(dynamic_cast<TfHistorie*>(h.Navigatie->HuidigeSubForm), nullptr);
  EXPECT_TRUE(h.bHistorie->Down());
  EXPECT_FALSE(h.spbVolgendePagina->isEnabled());
  EXPECT_EQ(Pad().rfind("\\Historie", 0), 0u) << Pad();
  ASSERT_EQ(FocusNaam(), "BoxHistorie");
  std::string dialoog;
  BeantwoordDialoog([&dialoog](QWidget* w) {
    dialoog = w->metaObject()->className();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  QWidget* lijst = QApplication::focusWidget();
  QTest::keyPress(lijst, Qt::Key_Return);
  QTest::keyRelease(lijst, Qt::Key_Return);
  Verwerk();
  EXPECT_EQ(dialoog, "vyn::THistorieDlg");
  // Back to the gift screen's last page by the previous-page button; PgDn there comes here again.
  Klik(h.spbVorigePagina);
  Verwerk();
  EXPECT_NE(dynamic_cast<TfSchenking*>(h.Navigatie->HuidigeSubForm), nullptr);
  EXPECT_EQ(Pad(), "\\Schenking\\Belasting");
  Toets("PgDown");
  EXPECT_NE(dynamic_cast<TfHistorie*>(h.Navigatie->HuidigeSubForm), nullptr);

  // 8. Quit: no question, nothing half-written beside the return, the guard gone.
  const std::size_t gevraagd = meldingen->getoond.size();
  ASSERT_TRUE(KiesMenu({"Bestand", "Afsluiten"}));
  EXPECT_FALSE(h.isVisible());
  EXPECT_EQ(meldingen->getoond.size(), gevraagd) << meldingen->getoond.back().tekst;
  EXPECT_EQ(LeesInstelling("Correct_afgesloten"), "1");
  hoofd->Destroy();
  hoofd.reset();
  enkel.reset();  // the end of main()
  std::vector<std::string> naast;
  for (const auto& e : std::filesystem::directory_iterator(map.path())) {
    const std::string naam = e.path().filename().string();
    if (naam.rfind("jan", 0) == 0 || naam.rfind(".jan", 0) == 0) naast.push_back(naam);
  }
  EXPECT_EQ(naast, std::vector<std::string>{"jan.D21I"});
  EXPECT_FALSE(QFileInfo::exists(lockPad)) << lockPad.toStdString();
  EXPECT_FALSE(QFileInfo::exists(socketPad)) << socketPad.toStdString();
}

}  // namespace
}  // namespace vyn
