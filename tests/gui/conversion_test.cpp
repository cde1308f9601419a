// Converting last year's return: the dialog's source and target, its
// refusals, a conversion that writes this year's file and opens it, and,
// through the menu of the program's own window, a conversion that cannot be
// done leaving the open return as it was.
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/return/return_fields.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "app/screens/conversion_dialog.h"
#include "app/screens/program_start.h"
#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/fake_file_chooser.h"
#include "tools/controls/kolom_grid.h"
#include "tools/files/files.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_form.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;

// The main window with the file commands it needs here.
class ConversieHoofd : public TfSchMain {
 public:
  using TfSchMain::TfSchMain;
  bool OpenBestand(const std::string& naam) override {
    geopend.push_back(naam);
    Document.ZetBestand(naam);
    return true;
  }
  void ResetAlles() override {
    ++gereset;
    TfSchMain::ResetAlles();
  }
  bool VraagOpslaan() override {
    ++gevraagd;
    return opslaanAntwoord;
  }
  std::vector<std::string> geopend;
  int gereset = 0, gevraagd = 0;
  bool opslaanAntwoord = true;
};

class Conversie : public test::GuiTest {
 protected:
  Conversie() {
    ProgrammaVersieTekst = "1.6.1";
    fs::create_directories(map.path() / "2020");
    fs::create_directories(map.path() / "2021");
  }
  ConversieHoofd& MaakHoofd() {
    // A window of its own each time, with a return of its own.
    auto h = std::make_unique<ConversieHoofd>(nullptr, [](TAangifte&, IProgrammaVenster&) {
      return std::vector<TSchermRegistratie>{{"Personalia", [] {
        return std::make_unique<test::VeldenScherm>(std::vector<std::string>{"Ontvanger", "Schenker"});
      }}};
    });
    ConversieHoofd* p = h.get();
    hoofd = std::move(h);
    hoofd->Create();
    hoofd->show();
    QCoreApplication::processEvents();
    return *p;
  }
  std::string M(const std::string& sub) const { return cp::vanUtf8(map.file(sub)); }
  // Last year's file from the seed of the reader's fuzz corpus (its first byte is the fuzzer's flag).
  void VorigJaarBestand(const std::string& naam, const char* zaad = "overnemen.S20S") {
    const std::string bytes =
        test::ReadFileBytes(fs::path(VYN_FIXTURES) / "../../fuzz/corpus/last_year" / zaad).substr(1);
    test::WriteFileBytes(map.file(naam), bytes);
  }
  // Runs the command; doe acts on the dialog, the folder chooser gets doelMap.
  void Converteer(const std::function<void(TConvertDlg&)>& doe, const std::string& doelMap = {}) {
    bool getoond = false;
    test::ScopedModaal modaal([&](QDialog& d) {
      if (auto* kies = dynamic_cast<TDirDlg*>(&d)) {
        kies->ESelectedDir->setText(cp::naarQString(doelMap));
        kies->SynchroniseerTekst();
        kies->accept();
        return;
      }
      auto* dlg = dynamic_cast<TConvertDlg*>(&d);
      ASSERT_NE(dlg, nullptr);
      getoond = true;
      doe(*dlg);
    });
    hoofd->Converteren1Click();
    test::Verwerk();
    EXPECT_TRUE(getoond);
  }
  void KiesBron(TConvertDlg& d, const std::string& pad) {
    kiezer->antwoord = pad;
    d.btnSourceDir->click();
  }
  void KiesDoel(TConvertDlg& d, const std::string& naam) {
    d.btnTargetDir->click();
    d.eTargetFile->setText(cp::naarQString(naam));
  }
  std::vector<std::string> Meldingen() {
    std::vector<std::string> uit;
    for (const auto& m : meldingen->getoond) uit.push_back(m.tekst);
    return uit;
  }

  test::TijdelijkeKiezer kiezer;
};

TEST_F(Conversie, SourceFolderFallsBackToLastYearsProgramAndChosenFileNamesTheTarget) {
  ZetInstelling("Dir_DitJaar", "/data/2020/", "Donavo2020");
  MaakHoofd();
  Converteer([&](TConvertDlg& d) {
    EXPECT_EQ(d.windowTitle(), "Converteren van Zidazeze zuzavurazizevar 2020 naar Zidazeze zuzavurazizevar 2021");
    EXPECT_EQ(d.BronPad, "/data/2020/*.S20S");
    EXPECT_FALSE(d.bStart->isEnabled());
    QTest::keyClicks(d.eTargetFile, "j");
    EXPECT_TRUE(d.bStart->isEnabled());
    d.eTargetFile->clear();
    EXPECT_FALSE(d.bStart->isEnabled());

    KiesBron(d, "/data/2020/jansen.S20S");
    ASSERT_EQ(kiezer->gevraagd.size(), 1u);
    EXPECT_EQ(kiezer->gevraagd[0].beginMap, "/data/2020/");
    EXPECT_EQ(kiezer->gevraagd[0].filterTekst, "Zidazeze zuzavurazizevar 2020 bestand (*.S20S) ");
    EXPECT_EQ(kiezer->gevraagd[0].titel, "Selecteer Zidazeze zuzavurazizevar 2020 (bron-)bestand");
    EXPECT_EQ(d.pSource->text(), "/data/2020/jansen.S20S");
    EXPECT_EQ(d.eTargetFile->text(), "jansen");
    EXPECT_TRUE(d.bStart->isEnabled());
    KiesBron(d, "/data/2019/x.s20s");
    EXPECT_EQ(d.eTargetFile->text(), "x");
    EXPECT_EQ(kiezer->gevraagd[1].beginMap, "/data/2020/");
    EXPECT_EQ(d.OpenStartMap, "/data/2019/");
    // The keys walk the controls in their order.
    d.btnSourceDir->setFocus();
    QWidget* volgorde[] = {d.eTargetFile, d.btnTargetDir, d.ecbHistorie, d.bStart};
    for (QWidget* verwacht : volgorde) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), verwacht) << verwacht->objectName().toStdString();
    }
    d.reject();
  });
  // Last year's own setting comes first.
  ZetInstelling("Dir_VorigJaar", M("2020") + "/");
  Converteer([&](TConvertDlg& d) {
    EXPECT_EQ(d.BronPad, M("2020") + "/*.S20S");
    d.reject();
  });
}

TEST_F(Conversie, RefusalsLeaveTheOpenReturnAlone) {
  ConversieHoofd& h = MaakHoofd();
  VorigJaarBestand("2020/piet.S20S");
  h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Open aangifte";
  ASSERT_TRUE(SchrijfAangifte(h.Aangifte(), M("2021/piet"), "").Gelukt());
  const std::string piet = test::ReadFileBytes(map.file("2021/piet.D21I"));
  h.Document.ZetBestand(M("2021/Jansen"));
  meldingen->antwoorden = {mrNo};
  Converteer(
      [&](TConvertDlg& d) {
        KiesBron(d, M("2020/weg.S20S"));
        d.ZetDoelMap(M("2021"));
        d.eTargetFile->setText("piet");
        EXPECT_EQ(d.pTargetDir->text().toStdString(), map.file("2021") + "/");
        d.bStart->click();
        KiesBron(d, M("2020/piet.S20S"));
        d.eTargetFile->setText("jansen");
        d.bStart->click();
        d.eTargetFile->setText("piet");
        d.bStart->click();
        EXPECT_TRUE(d.isVisible());
        d.reject();
      },
      M("2021"));
  const std::vector<std::string> verwacht = {
      "Kan bestand " + M("2020/weg.S20S") + " niet vinden",
      "Doel bestand " + M("2021/jansen") + " is in gebruik. Kies een andere bestandsnaam.",
      "Doel bestand " + M("2021/piet") + " bestaat al. Overschrijven?"};
  EXPECT_EQ(Meldingen(), verwacht);
  ASSERT_EQ(meldingen->getoond.size(), 3u);
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtInformation);
  EXPECT_EQ(meldingen->getoond[2].knoppen, mbYes | mbNo);
  EXPECT_EQ(h.gereset, 0);
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam), "Open aangifte");
  EXPECT_EQ(h.Document.HuidigBestand(), M("2021/Jansen"));
  EXPECT_EQ(test::ReadFileBytes(map.file("2021/piet.D21I")), piet);
  EXPECT_TRUE(h.geopend.empty());
}

TEST_F(Conversie, ConvertedReturnIsWrittenRememberedAndOpened) {
  for (const bool handhaven : {false, true}) {
    SCOPED_TRACE(handhaven);
    ConversieHoofd& h = MaakHoofd();
    // Last year's file may carry its extension in lower case (named where case does not count).
    const char* bron = handhaven ? "2020/piet.s20s" : "2020/piet.S20S";
    fs::remove(map.file("2020/piet.S20S"));
    VorigJaarBestand(bron);
    fs::remove(map.file("2021/piet.D21I"));
    meldingen->getoond.clear();
    // The seed's history is full: moving the gift in is agreed to (below).
    if (!handhaven) meldingen->antwoorden = {mrYes};
    Converteer(
        [&](TConvertDlg& d) {
          KiesBron(d, M(bron));
          KiesDoel(d, "piet");
          d.ecbHistorie->setChecked(handhaven);
          d.bStart->click();
          EXPECT_FALSE(d.isVisible());
        },
        M("2021"));
    EXPECT_EQ(Meldingen().size(), handhaven ? 0u : 1u);
    EXPECT_EQ(h.gevraagd, 1);
    ASSERT_EQ(h.geopend, std::vector<std::string>{M("2021/piet")});
    EXPECT_EQ(LeesInstelling("Dir_VorigJaar"), M("2020") + "/");
    h.Aangifte().Wis();
    ASSERT_TRUE(LeesAangifte(h.Aangifte(), M("2021/piet"), "", true).Gelukt());
    const TEerdereSchenkingRef r1 = h.Aangifte().EerdereSchenkingen.Record(1);
    if (handhaven) {
      EXPECT_EQ(r1.Waarde(), 1000);
    } else {
      EXPECT_EQ(r1.SchenkDatum(), "12082020");
      EXPECT_EQ(r1.Waarde(), 200000);
      EXPECT_EQ(r1.GehevenBelasting(), 17000);
    }
    ASSERT_TRUE(Sluit());
    hoofd.reset();
  }
}

TEST_F(Conversie, UnreadableSourceOrUnwritableTargetIsReported) {
  MaakHoofd();
  test::WriteFileBytes(map.file("2020/kapot.S20S"), "abc");
  VorigJaarBestand("2020/piet.S20S");
  test::WriteFileBytes(map.file("bestand"), "x");
  Converteer(
      [&](TConvertDlg& d) {
        KiesBron(d, M("2020/kapot.S20S"));
        d.bStart->click();
        KiesBron(d, M("2020/piet.S20S"));
        d.ZetDoelMap(M("bestand"));
        // Kept as a gift: the seed's full history asks nothing here.
        d.ecbHistorie->setChecked(true);
        d.bStart->click();
        EXPECT_TRUE(d.isVisible());
        d.reject();
      },
      M("2021"));
  // The reader's and the writer's own reason below the refusal.
  const std::vector<std::string> verwacht = {
      "Kan bestand " + M("2020/kapot.S20S") + " niet converteren.\r\nReden: Kon bestand niet lezen\r\nHet bestand " +
          M("2020/kapot.S20S") + " is geen goed aangiftebestand",
      "Kan bestand " + M("2020/piet.S20S") + " niet converteren.\r\nReden: De aangifte kon niet worden opgeslagen als \r\n" +
          M("bestand/piet") + "\r\nHet bestand " + M("bestand/piet.D21I") + " kan niet worden opgeslagen: "};
  const std::vector<std::string> getoond = Meldingen();
  ASSERT_EQ(getoond.size(), verwacht.size());
  for (std::size_t i = 0; i < verwacht.size(); ++i)
    EXPECT_EQ(getoond[i].substr(0, verwacht[i].size()), verwacht[i]) << getoond[i];
  EXPECT_FALSE(fs::exists(map.file("2021/kapot.D21I")));
  EXPECT_EQ(LeesInstelling("Dir_VorigJaar"), "");
}

// A file that ends early is converted as far as it goes: the converted return
// opens with the reader's warning that something may be missing.
TEST_F(Conversie, ACutShortFileIsConvertedWithTheReadersWarning) {
  ConversieHoofd& h = MaakHoofd();
  VorigJaarBestand("2020/kort.S20S", "kort_in_bedrijf.S20S");
  Converteer(
      [&](TConvertDlg& d) {
        KiesBron(d, M("2020/kort.S20S"));
        KiesDoel(d, "kort");
        d.bStart->click();
        EXPECT_FALSE(d.isVisible());
      },
      M("2021"));
  ASSERT_EQ(h.geopend, std::vector<std::string>{M("2021/kort")});
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].soort, TMsgDlgType::mtWarning);
  const std::string begin = "Het bestand " + M("2020/kort.S20S") + " is niet volledig";
  EXPECT_EQ(meldingen->getoond[0].tekst.substr(0, begin.size()), begin) << meldingen->getoond[0].tekst;
  EXPECT_TRUE(fs::exists(map.file("2021/kort.D21I")));
}

// Last year's file holds 20 earlier gifts. Before the open return is emptied
// or a file written, the adviser is told which gift would be lost; "Nee" (the
// default) stops there, "Ja" converts without that gift.
TEST_F(Conversie, AFullHistoryNamesTheGiftThatWouldBeLostBeforeAnythingIsWritten) {
  ConversieHoofd& h = MaakHoofd();
  VorigJaarBestand("2020/piet.S20S");
  const auto start = [&](TConvertDlg& d) {
    KiesBron(d, M("2020/piet.S20S"));
    KiesDoel(d, "piet");
    d.bStart->click();
  };
  meldingen->antwoorden = {mrNo};
  Converteer(
      [&](TConvertDlg& d) {
        start(d);
        EXPECT_TRUE(d.isVisible());
        d.reject();
      },
      M("2021"));
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  const auto& vraag = meldingen->getoond[0];
  EXPECT_EQ(vraag.knoppen, mbYes | mbNo);
  EXPECT_EQ(vraag.standaardKnop, mbNo);
  EXPECT_NE(vraag.tekst.find("eerdere schenking 20 van 01-01-2019, waarde " + cp::vanUtf8("€") + " 20.000 past dan niet "
                             "meer en gaat verloren"),
            std::string::npos)
      << vraag.tekst;
  EXPECT_EQ(h.gereset, 0);
  EXPECT_TRUE(h.geopend.empty());
  EXPECT_FALSE(fs::exists(map.file("2021/piet.D21I")));

  meldingen->antwoorden = {mrYes};
  Converteer([&](TConvertDlg& d) { start(d); }, M("2021"));
  ASSERT_EQ(h.geopend, std::vector<std::string>{M("2021/piet")});
  TAangifte a;
  ASSERT_TRUE(LeesAangifte(a, M("2021/piet"), "", true).Gelukt());
  EXPECT_EQ(a.EerdereSchenkingen.Record(1).Waarde(), 200000);
  for (int r = 2; r <= 20; ++r) EXPECT_EQ(a.EerdereSchenkingen.Record(r).Waarde(), (r - 1) * 1000) << r;
}

// The dialog says what it did and leaves the return shown alone, also after
// a conversion: replacing it is the main window's.
TEST_F(Conversie, TheDialogSaysWhatItDidAndLeavesTheReturnShownAlone) {
  ConversieHoofd& h = MaakHoofd();
  h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Open aangifte";
  test::WriteFileBytes(map.file("2020/kapot.S20S"), "abc");
  VorigJaarBestand("2020/piet.S20S");
  using U = TConversie::TUitslag;
  const struct {
    const char* naam;
    std::function<void(TConvertDlg&)> doe;
    U uitslag;
    std::string bestand;
  } gevallen[] = {
      {"closed", [](TConvertDlg& d) { d.reject(); }, U::Afgebroken, ""},
      {"damaged",
       [&](TConvertDlg& d) {
         KiesBron(d, M("2020/kapot.S20S"));
         d.bStart->click();
         d.reject();
       },
       U::Mislukt, ""},
      {"converted",
       [&](TConvertDlg& d) {
         KiesBron(d, M("2020/piet.S20S"));
         KiesDoel(d, "piet");
         d.ecbHistorie->setChecked(true);
         d.bStart->click();
       },
       U::Omgezet, M("2021/piet")},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    meldingen->getoond.clear();
    test::ScopedModaal modaal([&](QDialog& d) {
      if (auto* kies = dynamic_cast<TDirDlg*>(&d)) {
        kies->ESelectedDir->setText(cp::naarQString(M("2021")));
        kies->SynchroniseerTekst();
        kies->accept();
        return;
      }
      auto* dlg = dynamic_cast<TConvertDlg*>(&d);
      ASSERT_NE(dlg, nullptr);
      g.doe(*dlg);
    });
    const TConversie c = Converteren(&h);
    EXPECT_EQ(c.Uitslag, g.uitslag);
    EXPECT_EQ(c.Bestand, g.bestand);
    // A failure carries the message shown.
    EXPECT_EQ(c.Melding, g.uitslag == U::Mislukt ? Meldingen().at(0) : std::string());
    EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Open aangifte");
    EXPECT_EQ(h.gereset, 0);
    EXPECT_TRUE(h.geopend.empty());
  }
  EXPECT_TRUE(fs::exists(map.file("2021/piet.D21I")));
}

TEST_F(Conversie, NothingStartsWhenSavingIsCancelled) {
  ConversieHoofd& h = MaakHoofd();
  h.opslaanAntwoord = false;
  bool getoond = false;
  test::ScopedModaal modaal([&](QDialog&) { getoond = true; });
  h.Converteren1Click();
  EXPECT_FALSE(getoond);
  EXPECT_EQ(h.gevraagd, 1);
}

// What the window shows of its return and what it holds.
struct TBeeld {
  std::string titel;
  std::vector<std::string> cellen;  // grid, column, row: text, of every page made
  std::string gegevens;             // the return as it would be saved
  std::string bestand;
  bool gewijzigd = false;
  bool opslaanAan = false;
};

// Bestand > Converteren in the program's own window, with a changed return
// open and "Nee" to saving: a conversion that cannot be done (last year's file
// damaged or gone, the target in use or not writable, a question answered
// "Nee") leaves the return as it was: the title, every cell, what it holds
// and its changed mark. Only a conversion that went through replaces it.
class MisluktConverteren : public Conversie {
 protected:
  TBeeld Beeld(TfSchMain& h) {
    TBeeld b;
    b.titel = h.windowTitle().toStdString();
    for (TKolomGrid* g : h.findChildren<TKolomGrid*>())
      for (int k = 0; k < g->ColCount(); ++k)
        for (int r = 0; r < g->RowCount(); ++r)
          b.cellen.push_back(g->objectName().toStdString() + " " + std::to_string(k) + "," + std::to_string(r) + ": " +
                             g->HaalCelTekst(k, r));
    const std::string kopie = M("kopie");
    EXPECT_TRUE(SchrijfAangifte(h.Aangifte(), kopie, ""));
    b.gegevens = test::ReadFileBytes(map.file("kopie.D21I"));
    b.bestand = h.Document.HuidigBestand();
    b.gewijzigd = h.Document.GegevensGewijzigd();
    b.opslaanAan = h.Opslaan1->isEnabled();
    return b;
  }

  static void Vergelijk(const TBeeld& is, const TBeeld& was) {
    EXPECT_EQ(is.titel, was.titel);
    EXPECT_EQ(is.bestand, was.bestand);
    EXPECT_EQ(is.gewijzigd, was.gewijzigd);
    EXPECT_EQ(is.opslaanAan, was.opslaanAan);
    EXPECT_TRUE(is.gegevens == was.gegevens) << "the return holds other data";
    ASSERT_EQ(is.cellen.size(), was.cellen.size());
    int anders = 0;
    for (std::size_t i = 0; i < is.cellen.size() && anders < 5; ++i)
      if (is.cellen[i] != was.cellen[i]) {
        ++anders;
        ADD_FAILURE() << "was \"" << was.cellen[i] << "\", is \"" << is.cellen[i] << "\"";
      }
  }

  // Bestand > Converteren, "Nee" to saving; in the dialog the source is chosen,
  // `doel` (folder, name) set, `vooraf` done, and the conversion started; it is
  // left with Escape when it stays open. `antwoorden`: the answers to the
  // questions after the one about saving.
  void ViaMenu(const std::string& bron, const std::pair<std::string, std::string>& doel,
               std::vector<int> antwoorden = {}, const std::function<void(TConvertDlg&)>& vooraf = {}) {
    meldingen->antwoorden.assign({mrNo});
    meldingen->antwoorden.insert(meldingen->antwoorden.end(), antwoorden.begin(), antwoorden.end());
    BeantwoordDialoog([&](QWidget* w) {
      auto* d = qobject_cast<TConvertDlg*>(w);
      ASSERT_NE(d, nullptr) << w->metaObject()->className();
      KiesBron(*d, bron);
      d->ZetDoelMap(doel.first);
      d->eTargetFile->setText(cp::naarQString(doel.second));
      if (vooraf) vooraf(*d);
      d->bStart->click();
      if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
    });
    ASSERT_TRUE(KiesMenu({"Bestand", "Converteren..."}));
    EXPECT_TRUE(AllesBeantwoord());
    Verwerk();
  }

  std::string LaatsteMelding() {
    return meldingen->getoond.empty() ? std::string() : meldingen->getoond.back().tekst;
  }
};

TEST_F(MisluktConverteren, TheReturnStaysAsItWasAndOnlyAConversionThatWentThroughReplacesIt) {
  const std::string klant = map.file("2021/klant");
  test::WriteFileBytes(klant + ".D21I",
                       test::ReadFileBytes(fs::path(VYN_FIXTURES) / "../../fuzz/corpus/return_file/gevuld.D21I"));
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(klant));
  TfSchMain::GaNaarPagina(h, "\\Personalia\\Ontvanger");
  Verwerk();
  VulCel("kgOntvAchternaam", "Verloren");
  ASSERT_TRUE(h.Document.GegevensGewijzigd());
  const TBeeld voor = Beeld(h);
  ASSERT_NE(voor.titel.find("klant.D21I"), std::string::npos) << voor.titel;

  test::WriteFileBytes(map.file("2020/kapot.S20S"), "abc");
  VorigJaarBestand("2020/piet.S20S");
  VorigJaarBestand("2020/jan.S20S", "niet_overnemen.S20S");
  test::WriteFileBytes(map.file("2021/bestaat.D21I"), "x");
  test::WriteFileBytes(map.file("geen_map"), "x");
  const std::string jaar21 = M("2021");
  const auto houd = [](TConvertDlg& d) { d.ecbHistorie->setChecked(true); };
  const struct {
    const char* naam;
    std::function<void()> converteer;
    std::string melding;  // how the refusal begins
  } gevallen[] = {
      {"last year's file damaged", [&] { ViaMenu(M("2020/kapot.S20S"), {jaar21, "kapot"}); },
       "Kan bestand " + M("2020/kapot.S20S") + " niet converteren.\r\nReden: Kon bestand niet lezen"},
      {"last year's file gone", [&] { ViaMenu(M("2020/weg.S20S"), {jaar21, "weg"}); },
       "Kan bestand " + M("2020/weg.S20S") + " niet vinden"},
      {"the target is the open return", [&] { ViaMenu(M("2020/jan.S20S"), {jaar21, "KLANT"}); },
       "Doel bestand " + M("2021/KLANT") + " is in gebruik."},
      {"the target cannot be written", [&] { ViaMenu(M("2020/jan.S20S"), {M("geen_map"), "jan"}, {}, houd); },
       "Kan bestand " + M("2020/jan.S20S") + " niet converteren.\r\nReden: De aangifte kon niet worden opgeslagen"},
      {"\"Nee\" to overwriting the target", [&] { ViaMenu(M("2020/jan.S20S"), {jaar21, "bestaat"}, {mrNo}); },
       "Doel bestand " + M("2021/bestaat") + " bestaat al. Overschrijven?"},
      {"\"Nee\" to losing an earlier gift", [&] { ViaMenu(M("2020/piet.S20S"), {jaar21, "piet"}, {mrNo}); },
       "De historie van eerdere schenkingen in " + M("2020/piet.S20S") + " is vol."},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    g.converteer();
    EXPECT_EQ(LaatsteMelding().substr(0, g.melding.size()), g.melding) << LaatsteMelding();
    Vergelijk(Beeld(h), voor);
  }
  EXPECT_FALSE(fs::exists(map.file("2021/kapot.D21I")));
  EXPECT_EQ(test::ReadFileBytes(map.file("2021/bestaat.D21I")), "x");

  // The change is still the client's: saved into the client's file.
  Toets("Ctrl+S");
  EXPECT_FALSE(h.Document.GegevensGewijzigd());
  {
    TAangifte opSchijf;
    opSchijf.Wis();
    ASSERT_TRUE(LeesAangifte(opSchijf, klant, "", true));
    EXPECT_EQ(opSchijf.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Verloren");
  }

  // A conversion that can be done replaces the return with the file it wrote.
  ViaMenu(M("2020/jan.S20S"), {jaar21, "jan"}, {}, houd);
  EXPECT_EQ(h.Document.HuidigBestand(), M("2021/jan"));
  EXPECT_FALSE(h.Document.GegevensGewijzigd());
  EXPECT_NE(h.windowTitle().toStdString().find("jan.D21I"), std::string::npos) << h.windowTitle().toStdString();
  TAangifte omgezet;
  omgezet.Wis();
  ASSERT_TRUE(LeesAangifte(omgezet, M("2021/jan"), "", true));
  EXPECT_EQ(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(),
            omgezet.AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde());
  EXPECT_NE(h.Aangifte().AangifteTeksten.Tekst(Teksten::OntvAchternaam).Waarde(), "Verloren");
}

}  // namespace
}  // namespace vyn
