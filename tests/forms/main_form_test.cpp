/*
 * Tests the main form's start, its settings on disk, shutdown, colour schemes, fonts, window
 * sizing, help folder choice and key routing. TestHoofdForm overrides the form's hooks for screen,
 * printers, folder choice and drawing, so each call is recorded instead of touching the machine.
 * HoofdFormTest deletes the local settings file around each test, and creates a form through Maak
 * with an optional step that runs before Create. A fake presenter records every message shown and
 * answers questions from a queue that the test fills in advance.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

#include "forms/forms_fixture.h"
#include "platform/codepage.h"
#include "tools/forms/small_windows.h"
#include <algorithm>
#include "support/child_process.h"
#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/binding/messages.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/palette.h"
#include "tools/core/errors.h"
#include "tools/forms/main_form.h"
#include "tools/forms/screen_metrics.h"
#include "tools/files/paths.h"
#include <QGuiApplication>

using namespace vyn;
using namespace vyn::literals;

namespace {

// The main form as the program derives it, with the window's parts recorded.
class TestHoofdForm : public TVynHoofdForm {
 public:
  // Runs after the base VerwerkIniBestand, so a test can change what the settings said before the
  // start acts on them, for example to fake an unclean shutdown.
  std::function<void(TestHoofdForm&)> naVerwerk;
  std::vector<std::string> heropend;
  int kleurenToegepast = 0;
  bool magSluiten = true;
  bool veelKleuren = true;
  std::vector<std::pair<int, std::string>> opgemaakt;  // the theming walks: size and font
  int hertekend = 0;
  std::vector<std::string> stappen;  // resize steps taken
  // The folder chooser: the answers in turn ("" cancels); folders under /net are not fixed.
  std::deque<std::string> mapKeuzes;
  std::vector<std::string> mapStart;
  void InitIniConst() override {
    Toepassing = "Donavo2021";
    TVynHoofdForm::InitIniConst();
    Inibestand()->LangeTitel = "Zidazeze zuzavurazizevar 2021";
  }
  void VerwerkIniBestand() override {
    TVynHoofdForm::VerwerkIniBestand();
    if (naVerwerk) naVerwerk(*this);
  }
  void HeropenNaCrash(const std::string& b) override { heropend.push_back(b); }
  using TVynHoofdForm::VerwerkWijziging;

 protected:
  void PasKleurenToe(TColor) override { ++kleurenToegepast; }
  TSchermGegevens Scherm() const override {
    TSchermGegevens s;
    s.MeerDan256Kleuren = veelKleuren;
    return s;
  }
  void PasOpmaakToeOpVensters(int grootte, const std::string& naam) override { opgemaakt.emplace_back(grootte, naam); }
  void HertekenVensters() override { ++hertekend; }
  void ZetVensterHoogte(int h) override { stappen.push_back("hoogte " + std::to_string(h)); }
  void ZetVensterBreedte(int b) override { stappen.push_back("breedte " + std::to_string(b)); }
  void LijnTabSetLinks() override { stappen.push_back("tabset links"); }
  void PlaatsSubForms() override { stappen.push_back("subforms"); }
  // Records the start folder of every call. An empty queue or an empty front answer cancels and
  // returns false without taking the answer off the queue.
  bool VraagMap(const std::string&, std::string& map, const std::string&) override {
    mapStart.push_back(map);
    if (mapKeuzes.empty() || mapKeuzes.front().empty()) return false;
    map = mapKeuzes.front();
    mapKeuzes.pop_front();
    return true;
  }
  // Any path containing /net/ counts as not on a fixed drive.
  bool VasteSchijf(const std::string& pad) const override { return pad.find("/net/") == std::string::npos; }
  bool FormMagSluiten() override { return magSluiten; }
  std::string ProgrammaPad() const override { return "/opt/donavo/donavo2021"; }
  // Counts calls through the mutable counter, so a test can see how often the print system was
  // asked.
  std::vector<std::string> PrinterNamen() const override {
    ++printerVragen;
    return {"Kantoor", "Thuis"};
  }
  std::string StandaardPrinterNaam() const override { return "Thuis"; }

 public:
  mutable int printerVragen = 0;
};

// A subform that counts each close question and refuses it when built with false, passing the
// combined answer on to the base class.
class SubForm : public TVynBasisForm {
 public:
  explicit SubForm(bool mag) : mag_(mag) {}
  bool CloseQuery(bool magSluiten) override {
    ++gevraagd;
    return TVynBasisForm::CloseQuery(magSluiten && mag_);
  }
  int gevraagd = 0;

 private:
  bool mag_;
};

class HoofdFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(HaalLokaleIniNaam().c_str());
    TKorvalisINI ini;  // makes the settings folder
  }
  void TearDown() override {
    if (form_) form_->Destroy();
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
  }
  // voorbereid runs between construction and Create, so hooks such as naVerwerk are in place
  // before the start uses them.
  TestHoofdForm& Maak(const std::function<void(TestHoofdForm&)>& voorbereid = {}) {
    form_ = std::make_unique<TestHoofdForm>();
    if (voorbereid) voorbereid(*form_);
    form_->Create();
    return *form_;
  }
  // <geen> marks a key that is absent from the local settings file.
  std::string Lokaal(const std::string& sleutel) {
    TIniFile ini(HaalLokaleIniNaam());
    return ini.ReadString("Donavo2021", sleutel, "<geen>");
  }
  void ZetLokaal(const std::string& sleutel, const std::string& waarde) {
    TIniFile ini(HaalLokaleIniNaam());
    ini.WriteString("Donavo2021", sleutel, waarde);
  }
  test::ScopedFakePresenter melding_;
  std::unique_ptr<TestHoofdForm> form_;
};

}  // namespace

// The clock is fixed at t and moved 1234 ms forward before Create (TDateTime counts days, so 1234
// / 86400000 of a day). The first entry therefore shows 1234 right-aligned in eight characters,
// and the next step took no time at all.
TEST_F(HoofdFormTest, StartLogMetTijden) {
  const TDateTime t = EncodeDate(2021, 3, 1) + EncodeTime(9, 0, 0, 0);
  test::ScopedFakeKlok klok(t);
  form_ = std::make_unique<TestHoofdForm>();
  klok.zet(t + 1234.0 / 86400000.0);
  form_->Create();
  ASSERT_GE(form_->OpstartLog.size(), 3u);
  EXPECT_EQ(form_->OpstartLog[0], "    1234  TVynHoofdForm.create");
  EXPECT_EQ(form_->OpstartLog[1], "       0  TVynHoofdForm.BouwVyn");
  // LogTime off: timing stops once it is read, and the log stays in memory.
  EXPECT_EQ(form_->OpstartLog.back(), "TVynHoofdForm.CreateIniBestanden");
  EXPECT_FALSE(form_->LogTijdAan);
  EXPECT_TRUE(form_->OpstartKlaar);
  EXPECT_TRUE(form_->OpslaanTimerAan);
  EXPECT_EQ(HaalInibestand(), form_->Inibestand());
  EXPECT_EQ(form_->InvoerStaat().HuidigForm, form_.get());
}

// With LogTime set, the start log is shown in a results dialog that the hook reads and accepts.
// Every line but the last empty one has its time in the first eight characters, followed by two
// spaces.
TEST_F(HoofdFormTest, StartLogInHetResultatenvenster) {
  ZetLokaal("LogTime", "1");
  std::vector<std::string> regels;
  QString titel;
  test::ScopedDialogen d([&](QDialog& dlg) {
    regels = static_cast<TfrmResults&>(dlg).Regels();
    titel = dlg.windowTitle();
    dlg.accept();
  });
  TestHoofdForm& f = Maak();
  EXPECT_EQ(titel, "Opstartresultaten");
  EXPECT_FALSE(f.LogTijdAan);
  ASSERT_GE(regels.size(), 8u);
  EXPECT_EQ(regels.back(), "");
  EXPECT_NE(std::find_if(regels.begin(), regels.end(),
                         [](const std::string& r) { return r.ends_with("  TVynHoofdForm.StartHetProgramma"); }),
            regels.end());
  for (std::size_t i = 0; i + 1 < regels.size(); ++i) EXPECT_EQ(regels[i].substr(8, 2), "  ") << regels[i];
}

// A first start shows nothing and writes the marker, version, name, program path and screen size
// to the local file. It picks colour letter C as the default.
TEST_F(HoofdFormTest, EersteStartZonderMeldingen) {
  TestHoofdForm& f = Maak();
  EXPECT_TRUE(melding_->getoond.empty());
  EXPECT_TRUE(f.heropend.empty());
  ASSERT_FALSE(f.RecenteBestanden.empty());
  EXPECT_EQ(f.RecenteBestanden[0], "");
  EXPECT_EQ(Lokaal("Correct_afgesloten"), "0");
  EXPECT_EQ(Lokaal("Versie"), HaalBestandsVersie(""));
  EXPECT_EQ(Lokaal("Naam"), "Zidazeze zuzavurazizevar 2021");
  EXPECT_EQ(Lokaal("Programma_naam"), "/opt/donavo/donavo2021");
  EXPECT_EQ(Lokaal("SchermAfmeting"), "1024x768");
  EXPECT_EQ(f.KleurLetter, 'C');
  EXPECT_EQ(f.Palet.Achtergrond, 0xF0FBFF);
  // The print system is asked when the printer is first needed, once.
  EXPECT_EQ(f.printerVragen, 0);
  std::string printer;
  f.GeefHuidigePrinter(printer);
  f.GeefHuidigePrinter(printer);
  EXPECT_EQ(printer, "Thuis");
  EXPECT_EQ(f.printerVragen, 1);
  EXPECT_EQ(f.HelpBestand, "");
  EXPECT_EQ(f.HuidigeMap.substr(f.HuidigeMap.size() - std::string("Korvalis/2021/Donavo2021").size()),
            "Korvalis/2021/Donavo2021");
}

// The crash case is faked after the settings are read: not closed cleanly and a previous file set.
// This gives exactly one warning naming the file, and HeropenNaCrash is called with it.
TEST_F(HoofdFormTest, HeropenenNaEenCrash) {
  TestHoofdForm& f = Maak([](TestHoofdForm& f) {
    f.naVerwerk = [](TestHoofdForm& g) {
      g.CorrectAfgesloten = false;
      g.VorigBestand = "/tmp/a/Jansen";
    };
  });
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].tekst,
            "Zidazeze zuzavurazizevar 2021 werd niet correct afgesloten.\r\nHet desbetreffende bestand wordt nu "
            "heropend: \r\n/tmp/a/Jansen\r\nControleer of er gegevens verloren zijn gegaan.");
  EXPECT_EQ(melding_->getoond[0].soort, TMsgDlgType::mtWarning);
  EXPECT_EQ(f.heropend, std::vector<std::string>{"/tmp/a/Jansen"});
  EXPECT_TRUE(f.RecenteBestanden.empty() || !f.RecenteBestanden[0].empty());
}

// An unclean mark without a previous file shows nothing and reopens nothing; the recent list is
// still read from Bestandsnaam0.
TEST_F(HoofdFormTest, CrashZonderBestandDoetNiets) {
  ZetLokaal("Correct_afgesloten", "0");
  ZetLokaal("Bestandsnaam0", "/data/Pietersen");
  TestHoofdForm& f = Maak();
  EXPECT_TRUE(melding_->getoond.empty());
  EXPECT_TRUE(f.heropend.empty());
  EXPECT_EQ(f.RecenteBestanden, std::vector<std::string>{"/data/Pietersen"});
}

// A stored 1.10 is higher than 1.6.1, because 10 beats 6 in the second part, so a warning appears
// and the stored version is set back to 1.6.1. The values 1.5.9, 1.6.1 and 1.6 give no message.
TEST_F(HoofdFormTest, Versiecontrole) {
  ZetLokaal("Versie", "1.10");
  Maak();
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].tekst.rfind(
                "Het versienummer is lager dan dat van de laatst gebruikte of \r\ngeïnstalleerde versie van dit programma."_w, 0),
            0u);
  EXPECT_EQ(Lokaal("Versie"), "1.6.1");
  EXPECT_EQ(Lokaal("Correct_afgesloten"), "0");
  form_->Destroy();
  form_.reset();
  melding_->getoond.clear();
  for (const char* v : {"1.5.9", "1.6.1", "1.6"}) {
    ZetLokaal("Versie", v);
    Maak();
    EXPECT_TRUE(melding_->getoond.empty()) << v;
    form_->Destroy();
    form_.reset();
  }
}

// What the next start (or another program) finds on disk: the run is marked
// as not ended cleanly once the window stands, painted or not, and later
// settings are not held back.
TEST_F(HoofdFormTest, StartInstellingenOpSchijf) {
  // Reads the raw bytes of the local file, to see what another process would find there.
  auto opSchijf = [] {
    std::ifstream in(HaalLokaleIniNaam(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Geval {
    const char* naam;
    bool getekend;
  };
  // Both a form that was painted and got VM_MAAKSUBFORMS and one destroyed unpainted must leave
  // the marker, name and colour on disk. After painting, a value written later reaches the disk
  // too.
  for (const Geval& g : {Geval{"na de eerste tekening", true}, Geval{"nooit getekend", false}}) {
    SCOPED_TRACE(g.naam);
    std::remove(HaalLokaleIniNaam().c_str());
    TestHoofdForm& f = Maak();
    if (g.getekend) {
      f.EersteKeerGetekend();
      TBericht b{VM_MAAKSUBFORMS, 0, 0, 0};  // as the window delivers it after the paint
      f.Bericht(b);
    } else {
      form_->Destroy();
    }
    const std::string bytes = opSchijf();
    EXPECT_NE(bytes.find("Correct_afgesloten=0"), std::string::npos);
    EXPECT_NE(bytes.find("Naam=Zidazeze zuzavurazizevar 2021"), std::string::npos);
    EXPECT_NE(bytes.find("Kleur=C"), std::string::npos) << bytes;  // written late in the start
    if (g.getekend) {
      ZetLokaal("Kleur", "W");
      EXPECT_NE(opSchijf().find("Kleur=W"), std::string::npos);
      form_->Destroy();
    }
    form_.reset();
  }
}

// Every subform is asked even after one refuses, and the form's own FormMagSluiten can refuse as
// well. Correct_afgesloten turns to 1 only in NaSluiten, which also suspends the subforms and
// stops the save timer.
TEST_F(HoofdFormTest, SluitenSchrijftCorrectAfgesloten) {
  TestHoofdForm& f = Maak();
  SubForm weigert(false), mag(true);
  f.SubForms = {&weigert, &mag};
  EXPECT_FALSE(f.MagAfsluiten());
  EXPECT_EQ(weigert.gevraagd, 1);
  EXPECT_EQ(mag.gevraagd, 1);
  f.SubForms = {&mag};
  f.magSluiten = false;  // the save question refused
  EXPECT_FALSE(f.MagAfsluiten());
  EXPECT_EQ(mag.gevraagd, 2);
  f.magSluiten = true;
  EXPECT_TRUE(f.MagAfsluiten());
  EXPECT_EQ(Lokaal("Correct_afgesloten"), "0");
  f.NaSluiten();
  EXPECT_EQ(Lokaal("Correct_afgesloten"), "1");
  EXPECT_TRUE(f.Afsluiten);
  EXPECT_TRUE(mag.Opgeschort());
  EXPECT_FALSE(f.OpslaanTimerAan);
  f.SubForms.clear();
}

// Letter R changes the palette and applies colours once, but leaves the stored letter and
// LaatsteKleur at C; setting R again applies nothing. Letter Z is stored.
TEST_F(HoofdFormTest, KleurSchemaWisselen) {
  TestHoofdForm& f = Maak();
  const int voor = f.kleurenToegepast;
  f.ZetKleur('R');
  EXPECT_EQ(f.Palet.Achtergrond, 0xE8FFE8);
  EXPECT_EQ(f.Palet.Selectie, 0xC0DCC0);
  EXPECT_EQ(Lokaal("Kleur"), "C");
  EXPECT_EQ(f.LaatsteKleur, 'C');
  EXPECT_EQ(f.kleurenToegepast, voor + 1);
  f.ZetKleur('R');
  EXPECT_EQ(f.kleurenToegepast, voor + 1);
  f.ZetKleur('Z');
  EXPECT_EQ(Lokaal("Kleur"), "Z");
  EXPECT_EQ(f.Palet.Tekst, 0xF6F6F6);
}

// With the simple currency setting on, the sign is a space. A second form turning the setting off
// changes only its own sign and writes 0 to the shared file, while the first form keeps its space.
TEST_F(HoofdFormTest, InstellingenEnValutaTeken) {
  ZetLokaal("GebruikEenvoudigValutaSymbool", "1");
  ZetLokaal("Kleur", "W");
  ZetLokaal("HuidigePrinter", "Kantoor");
  TestHoofdForm& f = Maak();
  EXPECT_EQ(f.ProgrammaValutaTeken, " ");
  EXPECT_TRUE(f.KadersOmVelden);
  std::string printer;
  f.GeefHuidigePrinter(printer);
  EXPECT_EQ(printer, "Kantoor");
  // Another window that switches the sign back on leaves this window's sign alone.
  TestHoofdForm ander;
  ander.Create();
  EXPECT_EQ(ander.ProgrammaValutaTeken, " ");
  ander.ZetEenvoudigValutaSymbool(false);
  EXPECT_EQ(ander.ProgrammaValutaTeken, "\x80");
  EXPECT_EQ(f.ProgrammaValutaTeken, " ");
  ander.Destroy();
  EXPECT_EQ(Lokaal("GebruikEenvoudigValutaSymbool"), "0");
  f.ZetRSSMode(1);
  EXPECT_EQ(Lokaal("RSS Productservice mode"), "1");
}

// Inibestand before Create throws EVynFouten. Network settings are read-only for SQL with
// authentication 3 or 4, and writable for SQL 2 or an empty provider; opening them must not change
// the file.
TEST_F(HoofdFormTest, InibestandVoorCreatieEnNetwerkbestand) {
  TestHoofdForm los;
  try {
    los.Inibestand();
    FAIL();
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "Inibestand nog niet gecreeerd");
  }
  test::TempDir map;
  struct Geval {
    const char* provider;
    const char* auth;
    bool schrijfbaar;
  } gevallen[] = {{"SQL", "3", false}, {"SQL", "4", false}, {"SQL", "2", true}, {"", "3", true}};
  // Each case a file of its own: no case sees what the one before wrote or probed.
  int nummer = 0;
  for (const Geval& g : gevallen) {
    const std::string bestand = map.file("net" + std::to_string(++nummer) + "/KorvalisNetwerk.ini");
    std::filesystem::create_directories(std::filesystem::path(bestand).parent_path());
    const std::string inhoud = std::string("[Algemeen]\r\nProviderType=") + g.provider +
                               "\r\ndbAuthentication=" + g.auth + "\r\n";
    test::WriteFileBytes(bestand, inhoud);
    los.OpenNetwerkIni(bestand);
    EXPECT_NE(los.NetwerkIni(), nullptr);
    EXPECT_EQ(los.NetwerkIniSchrijfbaar, g.schrijfbaar) << g.provider << g.auth;
    EXPECT_EQ(test::ReadFileBytes(bestand), inhoud) << "the probe leaves the file as it was";
  }
  // A missing network file gives no object and no write access. The global network file name is
  // cleared afterwards, so later tests do not use it.
  los.OpenNetwerkIni(map.file("bestaat-niet.ini"));
  EXPECT_EQ(los.NetwerkIni(), nullptr);
  EXPECT_FALSE(los.NetwerkIniSchrijfbaar);
  SetKorvalisNetwerkIniNaam("");
}

// The start applies the user's font along with the scheme, and each scheme change applies the
// current font once more.
TEST_F(HoofdFormTest, KleurSchemaThematiseertAlleVensters) {
  TestHoofdForm& f = Maak();
  // The start applied the user's font with the scheme.
  ASSERT_FALSE(f.opgemaakt.empty());
  EXPECT_EQ(f.opgemaakt.back(), (std::pair<int, std::string>{9, "Arial"}));
  f.ZetLettertype("Courier New", 11);
  EXPECT_EQ(f.opgemaakt.back(), (std::pair<int, std::string>{11, "Courier New"}));
  const std::size_t na = f.opgemaakt.size();
  f.ZetKleur('N');
  EXPECT_EQ(f.opgemaakt.size(), na + 1);
  EXPECT_EQ(f.opgemaakt.back().second, "Courier New");

  // On 256 colours the letters without a row change neither palette nor fonts.
  f.veelKleuren = false;
  const TColor achtergrond = f.Palet.Achtergrond;
  f.ZetKleur('A');
  EXPECT_EQ(f.opgemaakt.size(), na + 1);
  EXPECT_EQ(f.Palet.Achtergrond, achtergrond);
  f.ZetKleur('Z');
  EXPECT_EQ(f.Palet.Achtergrond, 0x000000);
  EXPECT_EQ(f.opgemaakt.size(), na + 2);
}

// Scheme S follows the system Base colour, stored as $BBGGRR, so RGB 12 34 56 becomes 0x563412.
// Other schemes keep their own colours and only repaint. The application palette is put back at
// the end.
TEST_F(HoofdFormTest, SysteemKleurenGewijzigd) {
  TestHoofdForm& f = Maak();
  const QPalette oud = QGuiApplication::palette();
  f.ZetKleur('S');
  QPalette p = oud;
  p.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
  QGuiApplication::setPalette(p);
  f.SysteemKleurenGewijzigd();
  EXPECT_EQ(f.Palet.Achtergrond, 0x563412u);  // window colour, $BBGGRR
  EXPECT_EQ(f.hertekend, 1);
  // Another scheme keeps its colours; the windows only repaint.
  f.ZetKleur('C');
  p.setColor(QPalette::Base, QColor(0x65, 0x43, 0x21));
  QGuiApplication::setPalette(p);
  f.SysteemKleurenGewijzigd();
  EXPECT_EQ(f.Palet.Achtergrond, 0xF0FBFFu);
  EXPECT_EQ(f.hertekend, 2);
  QGuiApplication::setPalette(oud);
}

// The default screen sizes are set for the test and restored at the end. The four resize calls
// together give the listed steps: sizes below the minimum are raised to it, and while Afsluiten is
// set a resize adds no step.
TEST_F(HoofdFormTest, VensterGrootteStappen) {
  TestHoofdForm& f = Maak();
  const TSchermMaten bewaard = SchermMaten();
  SchermMaten() = TSchermMaten{};  // 760 x 586, tree 90
  f.VensterGrootteGewijzigd(900, 500);
  f.VensterGrootteGewijzigd(700, 600);  // a tree by default, none made: the pages are placed
  SchermMaten().StandaardBoomWijdte = 0;
  f.VensterGrootteGewijzigd(700, 600);
  f.VensterGrootteGewijzigd(800, 600);
  f.Afsluiten = true;
  f.VensterGrootteGewijzigd(100, 100);
  f.Afsluiten = false;
  EXPECT_EQ(f.stappen,
            (std::vector<std::string>{"hoogte 586", "subforms", "tabset links", "breedte 760", "subforms"}));
  SchermMaten() = bewaard;
}

// A colleague's settings file left in our settings folder (open to the
// group under an earlier version) steers nothing at our start: the help file
// it names on the network is not copied into the folder it names (our
// home's .bashrc stays ours), the module's area it names is not ours, and
// the start says what was moved aside.
TEST_F(HoofdFormTest, AColleaguesSettingsFileSteersNothingAtTheStart) {
  // Runs only as root, because the settings file has to belong to another account.
  if (::geteuid() != 0) GTEST_SKIP() << "needs another account: runs as root";
  test::TempDir tmp;
  const std::string thuis = tmp.file("thuis"), net = tmp.file("net/collega");
  std::filesystem::create_directories(thuis);
  std::filesystem::create_directories(net);
  test::WriteFileBytes(thuis + "/.bashrc", "van mij\n");
  test::WriteFileBytes(net + "/.bashrc", "van de collega\n");
  // Newer than ours: a help copy would take it.
  std::filesystem::last_write_time(net + "/.bashrc",
                                   std::filesystem::last_write_time(thuis + "/.bashrc") + std::chrono::hours(1));
  const std::string lokaal = HaalLokaleIniNaam();
  test::WriteFileBytes(lokaal, "[Algemeen]\r\nHelpDir=" + thuis + "\r\n[Donavo2021]\r\nHelpbestand=" + net +
                                   "/.bashrc\r\n[Zoru]\r\nZoru_DIR=" + net + "/\r\n");
  // The file gets another owner and is made world-writable, and the settings folders are made
  // group-writable with the setgid bit. InitInstellingenStaat then clears what the process already
  // knew, as at a real start.
  ASSERT_EQ(::chown(lokaal.c_str(), test::AnderAccount, test::AnderAccount), 0);
  ASSERT_EQ(::chmod(lokaal.c_str(), 0666), 0);
  for (const std::string& m : {HaalInstellingenMap(), HaalInstellingenSubmap()}) ASSERT_EQ(::chmod(m.c_str(), 02770), 0);
  InitInstellingenStaat();  // as a new start finds it
  TestHoofdForm& f = Maak();
  // Our .bashrc keeps its content, the module folder and help file are ignored, and exactly one
  // message names the file and its owner.
  EXPECT_EQ(test::ReadFileBytes(thuis + "/.bashrc"), "van mij\n");
  EXPECT_EQ(f.Inibestand()->ReadString("Zoru", "Zoru_DIR", "-"), "-");
  EXPECT_EQ(f.HelpBestand, "");
  const auto gemeld = std::count_if(melding_->getoond.begin(), melding_->getoond.end(), [&](const auto& m) {
    return m.tekst.find("stonden bestanden die niet van u alleen zijn") != std::string::npos &&
           m.tekst.find(lokaal + " (van de gebruiker " + std::to_string(test::AnderAccount) + ")") != std::string::npos;
  });
  EXPECT_EQ(gemeld, 1);
}

TEST_F(HoofdFormTest, LokaleHelpMapKiezen) {
  TestHoofdForm& f = Maak();
  TKorvalisINI& ini = *f.Inibestand();
  const std::string standaard = HaalHelpMap();
  test::TempDir tmp;
  const std::string lokaal = tmp.file("data");
  const std::string netwerk = tmp.file("net/help");  // not on a fixed drive
  std::filesystem::create_directories(lokaal);
  std::filesystem::create_directories(netwerk);
  std::filesystem::create_directories(standaard);
  const std::string vraag = "Het gekozen opslaggebied bevindt zich niet op een lokale schijf. \r\n(" + netwerk +
                            ")\r\nDe help kan dan alleen worden gebruikt in combinatie met een \r\nspeciale "
                            "systeeminstelling. Wil u dit opslaggebied gebruiken? ";

  // A network folder refused, then a local one: HelpDir written, the network permission gone.
  ini.WriteBool("Algemeen", "IgnoreNetwerkHelp", true);
  f.mapKeuzes = {netwerk, lokaal};
  melding_->antwoorden = {mrNo};
  std::string map;
  ASSERT_TRUE(f.KiesLokaleHelpMap(map));
  EXPECT_EQ(f.mapStart, (std::vector<std::string>{standaard, netwerk}));
  ASSERT_EQ(melding_->getoond.size(), 1u);
  EXPECT_EQ(melding_->getoond[0].tekst, vraag);
  EXPECT_EQ(melding_->getoond[0].knoppen, mbYesNo);
  EXPECT_FALSE(ini.ValueExists("Algemeen", "IgnoreNetwerkHelp"));
  std::string helpDir;
  ini.ReadDirectory("Algemeen", "HelpDir", helpDir);
  EXPECT_TRUE(ZelfdePad(helpDir, lokaal)) << helpDir;

  // The network folder accepted: used from then on without asking.
  f.mapKeuzes = {netwerk};
  f.mapStart.clear();
  melding_->antwoorden = {mrYes};
  ASSERT_TRUE(f.KiesLokaleHelpMap(map));
  EXPECT_TRUE(ZelfdePad(f.mapStart[0], lokaal)) << f.mapStart[0];
  EXPECT_TRUE(ini.ReadBool("Algemeen", "IgnoreNetwerkHelp", false));
  EXPECT_EQ(map, netwerk);

  // The default folder is not stored; cancelling gives false.
  f.mapKeuzes = {standaard};
  ASSERT_TRUE(f.KiesLokaleHelpMap(map));
  EXPECT_FALSE(ini.ValueExists("Algemeen", "HelpDir"));
  f.mapKeuzes = {""};
  EXPECT_FALSE(f.KiesLokaleHelpMap(map));
}

namespace {
// A subform that counts how often F2 reaches it.
class Scherm : public TVynSubForm {
 public:
  Scherm() : TVynSubForm("Scherm") {}
  int f2 = 0;
  void ToetsF2() override { ++f2; }
};
}  // namespace

// Without a current subform no key is handled. F2 is passed on, a repeated F2 is reported as
// handled without a second call, and A is not handled.
TEST_F(HoofdFormTest, ToetsenEerstNaarHetHuidigeScherm) {
  TestHoofdForm& f = Maak();
  EXPECT_FALSE(f.ToetsNaarSubForm(Qt::Key_F2, Qt::NoModifier, false));
  Scherm sf;
  f.HuidigeSubForm = &sf;
  EXPECT_TRUE(f.ToetsNaarSubForm(Qt::Key_F2, Qt::NoModifier, false));
  EXPECT_TRUE(f.ToetsNaarSubForm(Qt::Key_F2, Qt::NoModifier, true));  // a held key acts once
  EXPECT_FALSE(f.ToetsNaarSubForm(Qt::Key_A, Qt::NoModifier, false));
  EXPECT_EQ(sf.f2, 1);
  f.HuidigeSubForm = nullptr;
}
