#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "app/screens/zendaal_areas_core.h"
#include "app/screens/zendaal_areas_dialog.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/group_share.h"
#include "sending/sending_fixture.h"
#include "tools/controls/buttons.h"
#include "tools/controls/labels.h"
#include "tools/files/ini_file.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/main_form.h"

using namespace vyn;
using G = TZendaalGebied;

namespace {

class ZendaalGebieden : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    HoofdForm();
    kern.KiesMap = [this](const std::string& titel, std::string& map, const std::string& standaard) {
      gevraagd.push_back({titel, standaard});
      if (keuzes.empty()) return false;
      map = keuzes.front();
      keuzes.erase(keuzes.begin());
      return true;
    };
  }
  // A data area D (made) with StartZendaal off, so no module is needed.
  void MetData(const std::string& data, const std::string& extra = "") {
    std::filesystem::create_directories(data + "/DLL");
    test::WriteFileBytes(data + "/DLL/ZendaalClassic", "");
    Lokaal("[Zoru]\r\nZoru_DIR=" + data + "\r\n" + extra + "[Donavo2021]\r\nStartZendaal=0\r\n");
  }
  std::string Lees(const std::string& sectie, const std::string& sleutel) {
    TIniFile ini(HaalLokaleIniNaam());
    return ini.ReadString(sectie, sleutel, "?");
  }

  TZendaalGebiedenKern kern;
  std::vector<std::string> keuzes;
  std::vector<std::pair<std::string, std::string>> gevraagd;
  test::ScopedFakePresenter boxen;
};

TEST_F(ZendaalGebieden, DefaultAreasFollowTheDataArea) {
  const std::string d = T("D/Z"), e = T("E/Z");
  std::filesystem::create_directories(e);
  std::filesystem::create_directories(T("eigen"));
  MetData(d);
  kern.Toon();
  ASSERT_TRUE(kern.Geinitialiseerd);
  EXPECT_EQ(kern.Rij(G::Data).Map, d + "/");
  EXPECT_EQ(kern.Rij(G::Data).Tekst, d + "/ ");
  EXPECT_EQ(kern.Rij(G::Data).Opmaak, TLabelOpmaak::loInfo);
  EXPECT_EQ(kern.Rij(G::Verzend).Map, d + "/Verzenden/EDIfact/");
  EXPECT_EQ(kern.Rij(G::Web).Map, d + "/Verzenden/EDIfact/");
  EXPECT_EQ(kern.Rij(G::Ontvangst).Map, d + "/EKA/");
  EXPECT_EQ(kern.Rij(G::Verslag).Map, d + "/Verzendverslagen/");
  EXPECT_FALSE(kern.Gewijzigd);

  keuzes = {e};
  kern.Wijzig(G::Data);
  ASSERT_EQ(gevraagd.size(), 1u);
  EXPECT_EQ(gevraagd[0].first, "Opslaggebied Zendaalmodule");
  EXPECT_EQ(gevraagd[0].second, d + "/");
  EXPECT_TRUE(kern.Gewijzigd);
  EXPECT_EQ(kern.Rij(G::Data).Map, e + "/");
  EXPECT_EQ(kern.Rij(G::Verzend).Map, e + "/Verzenden/EDIfact/");
  EXPECT_EQ(kern.Rij(G::Web).Map, e + "/Verzenden/EDIfact/");
  EXPECT_EQ(kern.Rij(G::Ontvangst).Map, e + "/EKA/");
  EXPECT_EQ(kern.Rij(G::Verslag).Map, e + "/Verzendverslagen/");

  // An area of its own stays where it is.
  keuzes = {T("eigen")};
  kern.Wijzig(G::Ontvangst);
  keuzes = {d};
  kern.Wijzig(G::Data);
  EXPECT_EQ(kern.Rij(G::Ontvangst).Map, T("eigen") + "/");
  EXPECT_EQ(kern.Rij(G::Verzend).Map, d + "/Verzenden/EDIfact/");
  EXPECT_TRUE(boxen->getoond.empty());
}

TEST_F(ZendaalGebieden, ChosenFoldersThatCannotServeAreRefused) {
  MetData(T("zoru"));
  kern.Toon();
  kern.UitDir = true;
  const std::string oud = kern.Rij(G::Verzend).Map;
  struct Geval {
    G gebied;
    std::string keuze;
    std::string melding;
  };
  const Geval gevallen[] = {
      {G::Verzend, "/", "U kunt niet de root kiezen als opslaggebied"},
      {G::Ontvangst, "//server/share", "Ongeldig opslaggebied:\r\n//server/share"},
      {G::Verslag, T("bestaat-niet"), "Ongeldig opslaggebied:\r\n" + T("bestaat-niet")},
      {G::Programma, T("zoru"), "Bestand niet gevonden:\r\n" + T("zoru") + "/ZendaalClassic"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.keuze);
    const std::string voor = kern.Rij(g.gebied).Map;
    boxen->getoond.clear();
    keuzes = {g.keuze};
    kern.Wijzig(g.gebied);
    ASSERT_EQ(boxen->getoond.size(), 1u);
    EXPECT_EQ(boxen->getoond[0].tekst, g.melding);
    EXPECT_EQ(kern.Rij(g.gebied).Map, voor);
  }
  EXPECT_EQ(kern.Rij(G::Verzend).Map, oud);
  EXPECT_TRUE(IsStationsRoot("//server/share/"));
  EXPECT_FALSE(IsStationsRoot("//server/share/map"));
  EXPECT_FALSE(IsStationsRoot(T("zoru")));
}

TEST_F(ZendaalGebieden, AFolderThatCannotBeMadeShowsWhyInItsLabel) {
  MetData(T("zoru"));
  test::WriteFileBytes(T("bestand"), "x");
  kern.Toon();
  kern.ZetMap(G::Verslag, T("bestand") + "/sub");
  EXPECT_EQ(kern.Rij(G::Verslag).Map, "");
  EXPECT_EQ(kern.Rij(G::Verslag).Opmaak, TLabelOpmaak::loAttentie);
  EXPECT_EQ(kern.Rij(G::Verslag).Tekst.rfind("Het opslaggebied (" + T("bestand") + "/sub) kon niet worden aangemaakt", 0),
            0u);
  kern.ZetMap(G::Verslag, "");
  EXPECT_EQ(kern.Rij(G::Verslag).Tekst, "");
}

TEST_F(ZendaalGebieden, RowsAreEnabledByTheBoxes) {
  MetData(T("zoru"));
  kern.Toon();
  struct Geval {
    bool opstarten, uitDir, webDir;
    bool data, verzend, web;
  };
  const Geval gevallen[] = {
      {false, false, false, true, false, false},
      {false, true, false, false, true, false},
      {true, true, true, true, true, true},
      {true, false, true, true, false, true},
  };
  for (const Geval& g : gevallen) {
    kern.Opstarten = g.opstarten;
    kern.UitDir = g.uitDir;
    kern.WebDir = g.webDir;
    kern.ToonStatus();
    EXPECT_EQ(kern.Rij(G::Data).RijAan, g.data);
    EXPECT_EQ(kern.Rij(G::Verzend).RijAan, g.verzend);
    EXPECT_EQ(kern.Rij(G::Verzend).KnopAan, g.verzend);
    EXPECT_EQ(kern.Rij(G::Web).RijAan, g.web);
    EXPECT_TRUE(kern.Rij(G::Programma).RijAan);
    EXPECT_FALSE(kern.VakjesZichtbaar);
    EXPECT_FALSE(kern.GeenRechten);
  }
  // Unticking the separate send area puts the default back.
  keuzes = {T("uit")};
  std::filesystem::create_directories(T("uit"));
  kern.UitDir = true;
  kern.Wijzig(G::Verzend);
  EXPECT_EQ(kern.Rij(G::Verzend).Map, T("uit") + "/");
  kern.UitDir = false;
  kern.VakjeClick();
  EXPECT_EQ(kern.Rij(G::Verzend).Map, T("zoru") + "/Verzenden/EDIfact/");
}

TEST_F(ZendaalGebieden, AReadOnlyNetworkFileLocksItsAreas) {
  std::filesystem::create_directories(T("net"));
  std::filesystem::create_directories(T("verslag"));
  schrijf(T("net") + "/KorvalisNetwerk.ini", "[Zoru]\r\nDir_Verzendverslag=" + T("verslag") + "\r\n");
  SetKorvalisNetwerkIniNaam(T("net") + "/KorvalisNetwerk.ini");
  MetData(T("zoru"));
  kern.Toon();
  EXPECT_TRUE(kern.NetIniBestaat);
  EXPECT_TRUE(kern.NetIniSchrijfbaar);
  EXPECT_TRUE(kern.VakjesZichtbaar);
  EXPECT_TRUE(kern.Rij(G::Verslag).VoorIedereen);
  EXPECT_FALSE(kern.Rij(G::Data).VoorIedereen);
  EXPECT_FALSE(kern.GeenRechten);
  // The same file without write rights (the test runs with rights everywhere).
  kern.NetIniSchrijfbaar = false;
  kern.ToonStatus();
  EXPECT_TRUE(kern.GeenRechten);
  for (const TGebiedRij& r : kern.Rijen) EXPECT_FALSE(r.VakjeAan);
  EXPECT_FALSE(kern.Rij(G::Verslag).KnopAan);
  EXPECT_TRUE(kern.Rij(G::Ontvangst).KnopAan);
  // OK leaves the shared file's area alone.
  const std::string net = test::ReadFileBytes(T("net") + "/KorvalisNetwerk.ini");
  EXPECT_TRUE(kern.Ok());
  EXPECT_EQ(test::ReadFileBytes(T("net") + "/KorvalisNetwerk.ini"), net);
  EXPECT_EQ(Lees("Zoru", "Dir_Verzendverslag"), "?");
}

// Another member of the office group put a link at the network file's name
// in the shared folder, to a private file of ours: the file is there but not
// ours to write, so its areas are locked, and OK writes nothing through it.
TEST_F(ZendaalGebieden, ANetworkFileThatIsAnotherAccountsLinkLocksItsAreas) {
  test::TempDir d;
  test::TGroepsMap groep(d.path());
  if (!groep.Klaar()) GTEST_SKIP() << groep.Reden();
  const std::string prive = groep.Prive("instellingen");
  test::WriteFileBytes(prive, "geheim\n");
  ASSERT_EQ(::chmod(prive.c_str(), 0600), 0);
  ASSERT_EQ(groep.KoppelingVanAnder("KorvalisNetwerk.ini", prive), "");
  SetKorvalisNetwerkIniNaam(groep.Gedeeld("KorvalisNetwerk.ini"));
  struct Herstel {
    ~Herstel() { SetKorvalisNetwerkIniNaam(""); }
  } herstel;
  MetData(T("zoru"));
  kern.Toon();
  EXPECT_TRUE(kern.NetIniBestaat);
  EXPECT_FALSE(kern.NetIniSchrijfbaar);
  EXPECT_TRUE(kern.GeenRechten);
  kern.ZetMap(G::Verslag, T("verslag"));
  kern.Ok();
  EXPECT_EQ(test::ReadFileBytes(prive), "geheim\n");
  struct stat st {};
  ASSERT_EQ(::stat(prive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_TRUE(std::filesystem::is_symlink(groep.Gedeeld("KorvalisNetwerk.ini")));
}

// A network file kept by the database may be writable on disk, but the main window has found
// that the program must not write it. The dialog takes that state: the areas of the file are
// locked and OK writes nothing into it, even for an area that changed in the dialog.
TEST_F(ZendaalGebieden, TheMainWindowsNetworkFileStateStands) {
  for (const char* m : {"net", "verslag", "ander"}) std::filesystem::create_directories(T(m));
  const std::string netNaam = T("net") + "/KorvalisNetwerk.ini";
  const std::string inhoud = "[Algemeen]\r\nProviderType=SQL\r\ndbAuthentication=4\r\n[Zoru]\r\nDir_Verzendverslag=" +
                             T("verslag") + "\r\n";
  schrijf(netNaam, inhoud);
  SetKorvalisNetwerkIniNaam(netNaam);
  MetData(T("zoru"));
  struct Herstel {
    ~Herstel() { SetKorvalisNetwerkIniNaam(""); }
  } herstel;
  TVynHoofdForm hoofd;
  hoofd.OpenNetwerkIni(netNaam);
  ASSERT_NE(hoofd.NetwerkIni(), nullptr);
  ASSERT_FALSE(hoofd.NetwerkIniSchrijfbaar);
  kern.Hoofd = &hoofd;  // the dialog's main form
  ZetHoofdFormInstellingen(this);  // the form above took its own place

  kern.Toon();
  EXPECT_TRUE(kern.NetIniBestaat);
  EXPECT_FALSE(kern.NetIniSchrijfbaar);
  EXPECT_TRUE(kern.GeenRechten);
  EXPECT_TRUE(kern.Rij(G::Verslag).VanNetwerk);
  EXPECT_FALSE(kern.Rij(G::Verslag).KnopAan);
  for (const TGebiedRij& r : kern.Rijen) EXPECT_FALSE(r.VakjeAan);

  kern.ZetMap(G::Verslag, T("ander"));
  EXPECT_TRUE(kern.Ok());
  EXPECT_EQ(test::ReadFileBytes(netNaam), inhoud);
}

TEST_F(ZendaalGebieden, OkChecksTheAreasThenStoresThem) {
  MetData(T("zoru"));
  kern.Toon();
  kern.ZetMap(G::Data, "");
  EXPECT_FALSE(kern.Ok());
  ASSERT_EQ(boxen->getoond.size(), 1u);
  EXPECT_EQ(boxen->getoond[0].tekst, "Opslaggebied gegevens Zendaalmodule niet opgegeven");
  EXPECT_EQ(boxen->getoond[0].soort, TMsgDlgType::mtWarning);

  kern.Opstarten = true;
  kern.ZetMap(G::Programma, "");
  boxen->getoond.clear();
  EXPECT_FALSE(kern.Ok());
  EXPECT_EQ(boxen->getoond.at(0).tekst, "Opslaggebied programmabestanden Zendaal niet opgegeven");

  kern.Opstarten = false;
  kern.ToonGegevensMap(T("nieuw"));
  kern.UitDir = true;
  kern.ZetMap(G::Verzend, "");
  boxen->getoond.clear();
  EXPECT_FALSE(kern.Ok());
  EXPECT_EQ(boxen->getoond.at(0).tekst, "Opslaggebied te verzenden bestanden niet opgegeven");

  kern.UitDir = false;
  kern.ZetMap(G::Programma, T("zoru") + "/DLL");
  boxen->getoond.clear();
  ASSERT_TRUE(kern.Ok());
  EXPECT_TRUE(boxen->getoond.empty()) << boxen->getoond.at(0).tekst;
  EXPECT_EQ(Lees("Zoru", "Zoru_DIR"), T("nieuw"));
  EXPECT_EQ(Lees("Zoru", "Uit_dir"), "?");
  EXPECT_EQ(Lees("Donavo2021", "StartZendaal"), "0");
  EXPECT_TRUE(std::filesystem::is_directory(T("nieuw") + "/Status"));
  EXPECT_TRUE(std::filesystem::is_directory(T("nieuw") + "/Verzenden/EDIfact"));
  EXPECT_EQ(HaalZendaalDataMap(), T("nieuw") + "/");

  // Only for this user: straight into the local file.
  kern.ECMlocal = true;
  ASSERT_TRUE(kern.Ok());
  EXPECT_EQ(Lees("Zoru", "LocalSettingsZoruDir"), "1");
  kern.ECMlocal = false;
  ASSERT_TRUE(kern.Ok());
  EXPECT_EQ(Lees("Zoru", "LocalSettingsZoruDir"), "?");
}

TEST_F(ZendaalGebieden, CancelAsksOnlyAfterAChange) {
  MetData(T("zoru"));
  kern.Toon();
  EXPECT_TRUE(kern.Annuleer());
  EXPECT_TRUE(boxen->getoond.empty());
  std::filesystem::create_directories(T("eka"));
  keuzes = {T("eka")};
  kern.Wijzig(G::Ontvangst);
  boxen->antwoorden = {mrNo, mrYes};
  EXPECT_FALSE(kern.Annuleer());
  EXPECT_TRUE(kern.Annuleer());
  ASSERT_EQ(boxen->getoond.size(), 2u);
  EXPECT_EQ(boxen->getoond[0].tekst, "Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?");
  EXPECT_EQ(boxen->getoond[0].knoppen, mbYes | mbNo);
}

// --- The dialog itself ---

class ZendaalGebiedenDialoog : public ZendaalGebieden {
 protected:
  std::string Tekst(QLabel* l) { return cp::vanQString(l->text()); }
};

TEST_F(ZendaalGebiedenDialoog, ShowsTheAreasAndSavesOnOk) {
  MetData(T("D/Z"));
  TfrmZoruOpslaggebieden dlg;
  dlg.SetOpstarten(false);
  dlg.show();
  test::Verwerk();
  EXPECT_EQ(dlg.windowTitle(), "Opslaggebieden Zendaalmodule");
  EXPECT_EQ(dlg.size(), QSize(504, 546));
  EXPECT_EQ(dlg.font().family(), "Liberation Sans");
  const auto& data = dlg.Rijen[static_cast<int>(G::Data)];
  const auto& verzend = dlg.Rijen[static_cast<int>(G::Verzend)];
  EXPECT_EQ(Tekst(data.Kop), "Opslaggebied gegevens Zendaalmodule");
  EXPECT_EQ(Tekst(data.Map), T("D/Z") + "/ ");
  EXPECT_TRUE(data.Map->font().italic());
  EXPECT_EQ(data.Wijzig->text(), "wijzigen...");
  EXPECT_FALSE(verzend.Kop->isEnabled());
  EXPECT_FALSE(verzend.Wijzig->isEnabled());
  EXPECT_FALSE(data.VoorIedereen->isVisible());
  EXPECT_TRUE(dlg.sbZoekDirVOZ->isVisible());
  EXPECT_EQ(dlg.sbZoekDirProg->toolTip(),
            "Het opslaggebied waarin de aangiften staan laten opzoeken door het programma");
  QDir().mkpath("screens");
  dlg.grab().save("screens/opslaggebieden_zendaal.png");

  // Ticking the separate send area opens its row; the real folder chooser answers.
  QTest::mouseClick(dlg.cbxUitDir, Qt::LeftButton, {}, QPoint(8, dlg.cbxUitDir->height() / 2));
  EXPECT_TRUE(verzend.Wijzig->isEnabled());
  std::filesystem::create_directories(T("uit"));
  {
    test::ScopedModaal antwoord([&](QDialog& d) {
      auto* kies = dynamic_cast<TDirDlg*>(&d);
      ASSERT_NE(kies, nullptr);
      EXPECT_EQ(kies->windowTitle(), "Opslaggebied met Zendaal te verzenden bestanden");
      kies->ESelectedDir->setText(QString::fromStdString(T("uit")));
      kies->SynchroniseerTekst();
      kies->accept();
    });
    verzend.Wijzig->click();
  }
  EXPECT_EQ(Tekst(verzend.Map), T("uit") + "/ ");
  dlg.grab().save("screens/opslaggebieden_zendaal_apart.png");
  dlg.bbOk->click();
  test::Verwerk();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Lees("Zoru", "Uit_dir"), T("uit"));
  EXPECT_TRUE(boxen->getoond.empty());
}

TEST_F(ZendaalGebiedenDialoog, WithTheNetworkFileEveryRowFits) {
  std::filesystem::create_directories(T("net"));
  std::filesystem::create_directories(T("zoru") + "/EKA");
  schrijf(T("net") + "/KorvalisNetwerk.ini", "[Zoru]\r\nIn_Dir=" + T("zoru") + "/EKA\r\n");
  SetKorvalisNetwerkIniNaam(T("net") + "/KorvalisNetwerk.ini");
  MetData(T("zoru"));
  TfrmZoruOpslaggebieden dlg;
  dlg.show();
  test::Verwerk();
  const auto& ontvangst = dlg.Rijen[static_cast<int>(G::Ontvangst)];
  EXPECT_TRUE(ontvangst.VoorIedereen->isVisible());
  EXPECT_TRUE(ontvangst.VoorIedereen->isChecked());
  EXPECT_TRUE(dlg.cbxECMlocal->isVisible());
  EXPECT_EQ(ontvangst.VoorIedereen->text(), "Instellen voor alle gebruikers (opslaan in KorvalisNetwerk.ini)");
  // Nothing overlaps the button panel or leaves the window.
  for (const auto& r : dlg.Rijen) {
    for (QWidget* w : std::initializer_list<QWidget*>{r.Kop, r.Map, r.Wijzig, r.VoorIedereen}) {
      const QRect vak(w->mapTo(&dlg, QPoint(0, 0)), w->size());
      EXPECT_LE(vak.bottom(), dlg.pnlKnoppen->y()) << w->objectName().toStdString();
      EXPECT_LE(vak.right(), dlg.width()) << w->objectName().toStdString();
    }
  }
  QDir().mkpath("screens");
  dlg.grab().save("screens/opslaggebieden_zendaal_netwerk.png");
}

TEST_F(ZendaalGebiedenDialoog, EscapeAsksAfterAChangeAndNoKeepsItOpen) {
  MetData(T("zoru"));
  std::filesystem::create_directories(T("eka"));
  TfrmZoruOpslaggebieden dlg;
  dlg.Kern.KiesMap = kern.KiesMap;
  dlg.show();
  test::Verwerk();
  keuzes = {T("eka")};
  dlg.Rijen[static_cast<int>(G::Ontvangst)].Wijzig->click();
  boxen->antwoorden = {mrNo, mrYes};
  QTest::keyClick(&dlg, Qt::Key_Escape);
  EXPECT_TRUE(dlg.isVisible());
  ASSERT_EQ(boxen->getoond.size(), 1u);
  dlg.bbCancel->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(Lees("Zoru", "In_Dir"), "?");
}

}  // namespace

// OK with a program area that lacks the module's program asks through the message box;
// "ignore" stores the area, OK leaves it as it was.
TEST_F(ZendaalGebieden, OkAsksAboutAProgramAreaWithoutTheModule) {
  MetData(T("zoru"));
  std::filesystem::create_directories(T("leeg"));
  struct Geval {
    int antwoord;
    std::string opgeslagen;
  };
  for (const Geval& g : {Geval{mrOk, "?"}, Geval{mrIgnore, T("leeg")}}) {
    SCOPED_TRACE(g.antwoord);
    Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n[Donavo2021]\r\nStartZendaal=0\r\n");
    kern.Toon();
    kern.ZetMap(G::Programma, T("leeg"));
    boxen->getoond.clear();
    boxen->antwoorden = {g.antwoord};
    EXPECT_TRUE(kern.Ok());
    ASSERT_EQ(boxen->getoond.size(), 1u);
    EXPECT_EQ(boxen->getoond[0].tekst, "Programmabestand Zendaalmodule \r\nniet gevonden in :\r\n" + T("leeg"));
    EXPECT_EQ(boxen->getoond[0].soort, TMsgDlgType::mtWarning);
    EXPECT_EQ(boxen->getoond[0].knoppen, mbOK | mbIgnore);
    EXPECT_EQ(Lees("Zoru", "Zoru_DIR_PROG"), g.opgeslagen);
  }
}

// A storage area that cannot be made is told with its reason; the other areas are still stored.
// A send area that cannot be made is told with the reason in Dutch.
TEST_F(ZendaalGebieden, OkTellsAnAreaThatCannotBeMadeInDutch) {
  MetData(T("zoru"));
  kern.Toon();
  std::filesystem::remove_all(T("zoru/Verzenden"));
  test::WriteFileBytes(T("zoru/Verzenden"), "x");  // a file took the send area's place
  boxen->getoond.clear();
  EXPECT_FALSE(kern.Ok());
  ASSERT_FALSE(boxen->getoond.empty());
  EXPECT_EQ(boxen->getoond.back().tekst, "Fout bij opslaan opslaggebieden Zendaal:\r\nKan opslaggebied niet aanmaken: " +
                                             T("zoru") + "/Verzenden/EDIfact/\r\nEen deel van het pad is geen map.");
}

TEST_F(ZendaalGebieden, OkTellsAFailedWriteAndGoesOn) {
  MetData(T("zoru"));
  kern.Toon();
  test::WriteFileBytes(T("bestand"), "x");
  kern.Rij(G::Ontvangst).Map = T("bestand") + "/eka/";  // stood in the dialog; a file took its place since
  std::filesystem::create_directories(T("verslag"));
  kern.ZetMap(G::Verslag, T("verslag"));
  boxen->getoond.clear();
  EXPECT_TRUE(kern.Ok());
  ASSERT_FALSE(boxen->getoond.empty());
  EXPECT_EQ(boxen->getoond[0].tekst.rfind("Fout bij het wijzigen of aanmaken van het opslaggebied\r\n" + T("bestand") +
                                              "/eka\r\n",
                                          0),
            0u)
      << boxen->getoond[0].tekst;
  EXPECT_EQ(boxen->getoond[0].soort, TMsgDlgType::mtError);
  EXPECT_EQ(Lees("Zoru", "Dir_Verzendverslag"), T("verslag"));
}

// --- Colleagues sharing the office file ---

namespace {

// Two colleagues of one office: each a settings folder of his own, one data
// area and one office file (KorvalisNetwerk.ini). Als(c) puts c at work: his
// settings folder, his settings object and the sending module's record as
// his own program holds it.
class ZendaalGebiedenKantoor : public ZendaalGebieden {
 protected:
  struct TCollega : IHoofdFormInstellingen {
    std::string thuis;
    std::unique_ptr<TKorvalisINI> ini;
    TZendaalStaat zendaal;
    TKorvalisINI* Inibestand() override { return ini.get(); }
  };

  void SetUp() override {
    ZendaalGebieden::SetUp();
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) oudeOmgeving_.emplace_back(xdg, std::getenv(xdg));
    std::filesystem::create_directories(T("net"));
    Module();
    schrijf(netNaam, "[Algemeen]\r\nOmschrijving=Kantoor\r\n");
    SetKorvalisNetwerkIniNaam(netNaam);
    for (TCollega* c : {&anna, &bram}) {
      c->thuis = T(c == &anna ? "thuis-anna" : "thuis-bram");
      std::filesystem::create_directories(c->thuis + "/Korvalis/Instellingen");
      Als(*c);
      c->ini = std::make_unique<TKorvalisINI>();
      c->ini->ProgrammaSectie = "Donavo2021";
      MetData(T("zoru"));
    }
  }
  void TearDown() override {
    for (const auto& [naam, waarde] : oudeOmgeving_) ::setenv(naam.c_str(), waarde.c_str(), 1);
    ZendaalGebieden::TearDown();
  }
  void Als(TCollega& c) {
    if (aanHetWerk_) aanHetWerk_->zendaal = Zendaal();
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) ::setenv(xdg, c.thuis.c_str(), 1);
    ZetHoofdFormInstellingen(&c);
    Zendaal() = c.zendaal;
    aanHetWerk_ = &c;
  }
  std::string Kantoor(const std::string& sleutel) { return TIniFile(netNaam).ReadString("Zoru", sleutel, "?"); }
  // A folder that can serve as any area, the module's program included.
  std::string Map(const std::string& naam) {
    std::filesystem::create_directories(T(naam));
    test::WriteFileBytes(T(naam) + "/ZendaalClassic", "");
    return T(naam);
  }

  const std::string netNaam = T("net") + "/KorvalisNetwerk.ini";
  TCollega anna, bram;

 private:
  TCollega* aanHetWerk_ = nullptr;
  std::vector<std::pair<std::string, std::string>> oudeOmgeving_;
};

// Bram sets the reports folder for all users while Anna has the dialog open;
// Anna then sets the receipts folder for all users: both stand in the office file.
TEST_F(ZendaalGebiedenKantoor, TwoColleaguesEachSetAnotherRowForAllUsers) {
  const std::string verslagen = Map("verslagen"), ontvangst = Map("ontvangst");
  TZendaalGebiedenKern vanAnna, vanBram;
  vanAnna.KiesMap = vanBram.KiesMap = kern.KiesMap;
  Als(anna);
  vanAnna.Toon();
  Als(bram);
  vanBram.Toon();
  ASSERT_TRUE(vanAnna.VakjesZichtbaar && vanBram.VakjesZichtbaar);

  keuzes = {verslagen};
  vanBram.Wijzig(G::Verslag);
  vanBram.Rij(G::Verslag).VoorIedereen = true;
  ASSERT_TRUE(vanBram.Ok());
  EXPECT_EQ(Kantoor("Dir_Verzendverslag"), verslagen);

  Als(anna);
  keuzes = {ontvangst};
  vanAnna.Wijzig(G::Ontvangst);
  vanAnna.Rij(G::Ontvangst).VoorIedereen = true;
  ASSERT_TRUE(vanAnna.Ok());
  EXPECT_EQ(Kantoor("In_Dir"), ontvangst);
  EXPECT_EQ(Kantoor("Dir_Verzendverslag"), verslagen);
  EXPECT_TRUE(boxen->getoond.empty()) << boxen->getoond.at(0).tekst;

  // Opened again, each sees both rows for all users.
  for (TCollega* c : {&anna, &bram}) {
    Als(*c);
    TZendaalGebiedenKern opnieuw;
    opnieuw.Toon();
    EXPECT_EQ(opnieuw.Rij(G::Verslag).Map, verslagen + "/");
    EXPECT_TRUE(opnieuw.Rij(G::Verslag).VoorIedereen);
    EXPECT_EQ(opnieuw.Rij(G::Ontvangst).Map, ontvangst + "/");
    EXPECT_TRUE(opnieuw.Rij(G::Ontvangst).VoorIedereen);
  }
}

// While Anna has the dialog open a colleague changes a row in the office file
// (sets it for all users, sets another folder, or takes it back). Anna changes
// another row only, and OK keeps the colleague's change. A reports or web
// folder that follows the data area is no row of its own: it moves along with
// a new data area and still leaves the colleague's change alone.
TEST_F(ZendaalGebiedenKantoor, ARowNotChangedKeepsAColleaguesChange) {
  const std::string x = Map("x"), y = Map("y"), eigen = Map("eigen");
  struct Geval {
    G gebied;
    const char* sleutel;
    std::string bijOpenen;  // in the office file when Anna opens; empty: not there
    std::string collega;    // what the colleague stores; empty: he takes it away
    G wijzigt;              // the row Anna changes, for herself
    const char* haarSleutel;
  };
  const Geval gevallen[] = {
      {G::Verslag, "Dir_Verzendverslag", "", y, G::Ontvangst, "In_Dir"},
      {G::Verslag, "Dir_Verzendverslag", x, y, G::Ontvangst, "In_Dir"},
      {G::Verslag, "Dir_Verzendverslag", x, "", G::Ontvangst, "In_Dir"},
      {G::Ontvangst, "In_Dir", "", y, G::Verslag, "Dir_Verzendverslag"},
      {G::Ontvangst, "In_Dir", x, y, G::Verslag, "Dir_Verzendverslag"},
      {G::Verzend, "Uit_dir", "", y, G::Ontvangst, "In_Dir"},
      {G::Verzend, "Uit_dir", x, y, G::Ontvangst, "In_Dir"},
      {G::Web, "Web_dir", "", y, G::Ontvangst, "In_Dir"},
      {G::Programma, "Zoru_DIR_PROG", "", y, G::Ontvangst, "In_Dir"},
      {G::Programma, "Zoru_DIR_PROG", x, y, G::Ontvangst, "In_Dir"},
      {G::Data, "Zoru_DIR", x, y, G::Ontvangst, "In_Dir"},
      {G::Verslag, "Dir_Verzendverslag", "", y, G::Data, "Zoru_DIR"},
      {G::Web, "Web_dir", "", y, G::Data, "Zoru_DIR"},
  };
  Als(anna);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.sleutel) + " " + (g.bijOpenen.empty() ? "not for all" : "for all") + " -> " +
                 (g.collega.empty() ? "taken away" : g.collega) + ", Anna changes " + g.haarSleutel);
    schrijf(netNaam, g.bijOpenen.empty() ? std::string("[Zoru]\r\n")
                                         : "[Zoru]\r\n" + std::string(g.sleutel) + "=" + g.bijOpenen + "\r\n");
    MetData(T("zoru"));
    TZendaalGebiedenKern dlg;
    dlg.KiesMap = kern.KiesMap;
    dlg.Toon();
    ASSERT_EQ(dlg.Rij(g.gebied).VoorIedereen, !g.bijOpenen.empty());

    {
      TIniFile net(netNaam);
      if (g.collega.empty())
        net.DeleteKey("Zoru", g.sleutel);
      else
        net.WriteString("Zoru", g.sleutel, g.collega);
    }

    keuzes = {eigen};
    dlg.Wijzig(g.wijzigt);
    boxen->getoond.clear();
    ASSERT_TRUE(dlg.Ok());
    EXPECT_TRUE(boxen->getoond.empty()) << boxen->getoond.at(0).tekst;
    EXPECT_EQ(Kantoor(g.sleutel), g.collega.empty() ? "?" : g.collega);
    // Anna's own change is stored for her alone.
    EXPECT_EQ(Lees("Zoru", g.haarSleutel), eigen);
    EXPECT_EQ(Kantoor(g.haarSleutel), "?");
  }
}

// The same through the real dialogs: Anna opens hers, Bram opens his and sets
// the reports folder for all users; Anna sets the send folder for all users.
TEST_F(ZendaalGebiedenKantoor, TwoOpenDialogsBothStoreTheirRow) {
  const std::string verslagen = Map("verslagen"), uit = Map("uit");
  const auto klik = [](QCheckBox* vakje) {
    ASSERT_TRUE(vakje->isVisible() && vakje->isEnabled()) << vakje->objectName().toStdString();
    QTest::mouseClick(vakje, Qt::LeftButton, {}, QPoint(8, vakje->height() / 2));
  };
  Als(anna);
  TfrmZoruOpslaggebieden vanAnna;
  vanAnna.Kern.KiesMap = kern.KiesMap;
  vanAnna.SetOpstarten(false);
  vanAnna.show();
  test::Verwerk();
  Als(bram);
  TfrmZoruOpslaggebieden vanBram;
  vanBram.Kern.KiesMap = kern.KiesMap;
  vanBram.SetOpstarten(false);
  vanBram.show();
  test::Verwerk();

  const auto& verslag = vanBram.Rijen[static_cast<int>(G::Verslag)];
  keuzes = {verslagen};
  verslag.Wijzig->click();
  klik(verslag.VoorIedereen);
  vanBram.bbOk->click();
  test::Verwerk();
  ASSERT_EQ(vanBram.result(), QDialog::Accepted);

  Als(anna);
  const auto& verzend = vanAnna.Rijen[static_cast<int>(G::Verzend)];
  klik(vanAnna.cbxUitDir);
  keuzes = {uit};
  verzend.Wijzig->click();
  klik(verzend.VoorIedereen);
  vanAnna.bbOk->click();
  test::Verwerk();
  ASSERT_EQ(vanAnna.result(), QDialog::Accepted);

  EXPECT_EQ(Kantoor("Dir_Verzendverslag"), verslagen);
  EXPECT_EQ(Kantoor("Uit_dir"), uit);
  EXPECT_TRUE(boxen->getoond.empty()) << boxen->getoond.at(0).tekst;
}

}  // namespace
