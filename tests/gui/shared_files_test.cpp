// Two advisers, each with the program started from a home of their own, work
// on files in one shared folder: a return and the office data. Neither copy
// writes over what the other saved without asking.
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/return/aangifte.h"
#include "app/return/office_file.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/personalia.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "support/fake_file_chooser.h"
#include "support/group_share.h"
#include "tools/controls/kolom_grid.h"
#include "tools/files/file_stamp.h"
#include "tools/files/files.h"
#include "tools/forms/main_form.h"
#include "tools/settings/settings.h"

namespace vyn {
namespace {

namespace fs = std::filesystem;

std::vector<TSchermRegistratie> Personalia(TAangifte& aangifte) {
  return {{"Personalia", [&aangifte] { return std::make_unique<TfPersonalia>(aangifte); }}};
}

// While it stands, the program finds its settings in another home: the
// second adviser's copy is made (and reads its settings) under it.
class AndereThuis {
 public:
  explicit AndereThuis(const fs::path& thuis) {
    for (const char* naam : kNamen) {
      const char* w = std::getenv(naam);
      oud_.push_back(w ? std::optional<std::string>(w) : std::nullopt);
    }
    const std::string t = thuis.string();
    for (const std::string& m : {t, t + "/.config", t + "/.local/share", t + "/Documents"}) fs::create_directories(m);
    ::setenv("HOME", t.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (t + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (t + "/.local/share").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (t + "/Documents").c_str(), 1);
  }
  ~AndereThuis() {
    for (std::size_t i = 0; i < std::size(kNamen); ++i) {
      if (oud_[i])
        ::setenv(kNamen[i], oud_[i]->c_str(), 1);
      else
        ::unsetenv(kNamen[i]);
    }
  }
  AndereThuis(const AndereThuis&) = delete;
  AndereThuis& operator=(const AndereThuis&) = delete;

 private:
  static constexpr const char* kNamen[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"};
  std::vector<std::optional<std::string>> oud_;
};

// A file system that keeps whole seconds (ext4 with 128-byte inodes, as on
// many shares), loop-mounted below `map` while the object lives. Making it
// needs root, mkfs.ext4 and a loop device; Klaar() says whether it is there.
class HeleSecondenSchijf {
 public:
  explicit HeleSecondenSchijf(const fs::path& map) : beeld_(map / "ext4.img"), punt_(map / "ext4") {
    if (::geteuid() != 0) {
      reden_ = "needs root to mount a file system";
      return;
    }
    fs::create_directories(punt_);
    std::error_code ec;
    test::WriteFileBytes(beeld_, "");
    fs::resize_file(beeld_, 16u << 20, ec);
    if (ec || !Voer("mkfs.ext4", {"-q", "-F", "-I", "128", beeld_.c_str()}) ||
        !Voer("mount", {"-o", "loop", beeld_.c_str(), punt_.c_str()}))
      return;
    gekoppeld_ = true;
  }
  ~HeleSecondenSchijf() {
    if (gekoppeld_ && !Voer("umount", {punt_.c_str()})) Voer("umount", {"-l", punt_.c_str()});
  }
  HeleSecondenSchijf(const HeleSecondenSchijf&) = delete;
  HeleSecondenSchijf& operator=(const HeleSecondenSchijf&) = delete;

  bool Klaar() const { return gekoppeld_; }
  const std::string& Reden() const { return reden_; }
  const fs::path& Map() const { return punt_; }

 private:
  bool Voer(const QString& programma, const QStringList& argumenten) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programma, argumenten);
    // A bound against a hang only.
    const bool klaar = p.waitForFinished(300000);
    if (klaar && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    reden_ = (programma + " " + argumenten.join(' ') + ": " + p.errorString() + " " +
              QString::fromLocal8Bit(p.readAll()))
                 .toStdString();
    return false;
  }

  fs::path beeld_, punt_;
  bool gekoppeld_ = false;
  std::string reden_;
};

class GedeeldeBestanden : public test::GuiTest {
 protected:
  GedeeldeBestanden() { ProgrammaVersieTekst = "1.6.1"; }
  ~GedeeldeBestanden() override {
    if (b_) b_->Destroy();
    KantoorGegevens = {};
  }

  // Adviser A's copy is the test's main window; B's is made under B's home.
  TfSchMain& MaakA() { return Maak(Personalia(aangifte)); }
  TfSchMain& MaakB() {
    AndereThuis thuis(map.path() / "thuis-b");
    eigenIniB_ = HaalLokaleIniNaam();
    b_ = std::make_unique<TfSchMain>(nullptr, [](TAangifte& a, IProgrammaVenster&) { return Personalia(a); });
    b_->Create();
    b_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(b_.get()));
    Verwerk();
    return *b_;
  }

  // Types into a grid of the personal-data page of that adviser's window.
  static void TypBij(TfSchMain& h, const std::string& grid, const char* tekst) {
    QApplication::setActiveWindow(&h);
    Verwerk();
    auto* sf = dynamic_cast<TfPersonalia*>(h.HuidigScherm());
    ASSERT_NE(sf, nullptr);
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
  // Shift+F12 in that adviser's window: save.
  static void SlaOp(TfSchMain& h) {
    QApplication::setActiveWindow(&h);
    Verwerk();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->window(), &h);
    QTest::keyClick(w, Qt::Key_F12, Qt::ShiftModifier);
    Verwerk();
  }
  // Names of the return as it lies in the shared folder.
  static std::string OpSchijf(const std::string& naam, TTekstSlot veld) {
    auto a = std::make_unique<TAangifte>();
    EXPECT_TRUE(LeesAangifte(*a, naam, "", true).Gelukt());
    return a->AangifteTeksten.Tekst(veld).Waarde();
  }
  static std::string Achternaam(const std::string& naam) { return OpSchijf(naam, Teksten::OntvAchternaam); }
  static std::string Voorletters(const std::string& naam) { return OpSchijf(naam, Teksten::OntvVoorletters); }

  // The shared office folder, named in A's settings.
  std::string KantoorMapVoorA() {
    const std::string m = cp::vanUtf8(map.file("kantoor")) + "/";
    fs::create_directories(map.file("kantoor"));
    ZetInstelling("Dir_Kantoor", m);
    return m;
  }
  std::string KantoorInhoud() { return test::ReadFileBytes(map.file("kantoor/Kant2021")); }
  static TKantoorGegevens KantoorOpSchijf(const std::string& inhoud) {
    TKantoorGegevens k;
    LeesKantoorTekst(inhoud, k);
    return k;
  }
  // B's copy saves the office file as its own office dialog does (B's
  // record is B's own: the program's record here is A's).
  void BSlaatKantoorOp(const std::function<void(TKantoorGegevens&)>& wijzig) {
    TKantoorGegevens k = KantoorOpSchijf(KantoorInhoud());
    wijzig(k);
    std::string fout;
    ASSERT_TRUE(SchrijfBestandVeilig(cp::vanUtf8(map.file("kantoor/Kant2021")), MaakKantoorTekst(k), fout)) << fout;
  }
  // A opens Kantoorgegevens, `tijdens` runs while it is shown, then A closes it with "Sluiten".
  void KantoorDialoogVanA(const std::function<void(QWidget*)>& tijdens) {
    BeantwoordDialoog([&](QWidget* w) {
      Verwerk();
      tijdens(w);
      auto* sluiten = w->findChild<QPushButton*>("bbOk");
      ASSERT_NE(sluiten, nullptr);
      QTest::mouseClick(sluiten, Qt::LeftButton);
    });
    ASSERT_TRUE(KiesMenu({"Instellingen", "Kantoorgegevens bewerken"}));
    Verwerk();
    ASSERT_TRUE(AllesBeantwoord());
  }
  // Types into a grid of the dialog and leaves the cell with Enter.
  static void TypInDialoog(QWidget* dialoog, const char* grid, const char* tekst) {
    auto* g = dialoog->findChild<TKolomGrid*>(grid);
    ASSERT_NE(g, nullptr) << grid;
    g->SetFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), g->InplaceEditor()) << grid;
    QTest::keyClicks(g->InplaceEditor(), tekst);
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
    Verwerk();
  }

  test::TijdelijkeKiezer kiezer;
  std::unique_ptr<TfSchMain> b_;
  std::string eigenIniB_;
};

// A saves, then B, who read the return before A's save: B is asked what to do
// with A's save, and each answer does what it says.
TEST_F(GedeeldeBestanden, ASaveOverAnotherCopysSaveAsksFirst) {
  const std::string naam = cp::vanUtf8(map.file("gedeeld"));
  ASSERT_TRUE(SchrijfAangifte(aangifte, naam, ""));
  TfSchMain& a = MaakA();
  TfSchMain& b = MaakB();
  EXPECT_NE(eigenIniB_, HaalLokaleIniNaam());
  ASSERT_TRUE(a.OpenBestand(naam));
  ASSERT_TRUE(b.OpenBestand(naam));

  TypBij(a, "kgOntvAchternaam", "Jansen");
  SlaOp(a);  // nobody saved since A read it: no question
  EXPECT_TRUE(meldingen->getoond.empty());
  EXPECT_EQ(Achternaam(naam), "Jansen");

  TypBij(b, "kgOntvVoorletters", "P.");
  // Annuleren: nothing is written, B's change stays unsaved.
  meldingen->antwoorden = {mrCancel};
  SlaOp(b);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  const auto& vraag = meldingen->getoond[0];
  EXPECT_EQ(vraag.knoppen, mbYesNoCancel);
  EXPECT_NE(vraag.tekst.find("Het bestand " + naam + ".D21I is gewijzigd sinds u het opende"), std::string::npos)
      << vraag.tekst;
  EXPECT_NE(vraag.tekst.find("Nee: opslaan onder een andere naam"), std::string::npos) << vraag.tekst;
  EXPECT_EQ(Achternaam(naam), "Jansen");
  EXPECT_TRUE(b.Document.GegevensGewijzigd());

  // Nee: the save dialog; B's return goes under its own name, A's file stays.
  const std::string naamB = cp::vanUtf8(map.file("gedeeld-b"));
  kiezer->antwoorden.push_back(naamB + ".D21I");
  meldingen->antwoorden = {mrNo};
  SlaOp(b);
  ASSERT_EQ(kiezer->gevraagd.size(), 1u);
  EXPECT_TRUE(kiezer->gevraagd[0].opslaan);
  EXPECT_EQ(b.Document.HuidigBestand(), naamB);
  EXPECT_FALSE(b.Document.GegevensGewijzigd());
  EXPECT_EQ(Achternaam(naam), "Jansen");
  EXPECT_EQ(Voorletters(naam), "");
  EXPECT_EQ(Voorletters(naamB), "P.");

  // Ja: B (back on the shared return, read before A's next save) overwrites it.
  ASSERT_TRUE(b.OpenBestand(naam));
  TypBij(a, "kgOntvAchternaam", "Pietersen");
  SlaOp(a);
  TypBij(b, "kgOntvVoorletters", "Q.");
  meldingen->getoond.clear();
  meldingen->antwoorden = {mrYes};
  SlaOp(b);
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_FALSE(b.Document.GegevensGewijzigd());
  EXPECT_EQ(Voorletters(naam), "Q.");
  EXPECT_EQ(Achternaam(naam), "Jansen");
  // B's own save is no foreign one to B: the next save asks nothing; A is asked.
  TypBij(b, "kgOntvVoorletters", "R.");
  SlaOp(b);
  EXPECT_EQ(meldingen->getoond.size(), 1u);
  TypBij(a, "kgOntvPlaats", "Utrecht");
  meldingen->antwoorden = {mrCancel};
  SlaOp(a);
  EXPECT_EQ(meldingen->getoond.size(), 2u);
  EXPECT_EQ(Voorletters(naam), "R.");
  EXPECT_TRUE(AllesBeantwoord());
}

// On a file system of whole seconds, B saving twice within a second at the
// same size mostly gives the file back the inode, size and time that A read
// it with. A's autosave leaves B's save alone and A's save asks all the same.
TEST_F(GedeeldeBestanden, TwoSavesWithinASecondOnAWholeSecondFileSystemAreSeen) {
  HeleSecondenSchijf schijf(map.path());
  if (!schijf.Klaar()) GTEST_SKIP() << schijf.Reden();
  const std::string naam = cp::vanUtf8((schijf.Map() / "gedeeld").string());
  const std::string bestand = cp::naarUtf8(naam) + ".D21I";
  auto begin = std::make_unique<TAangifte>();
  begin->AangifteTeksten.Tekst(Teksten::OntvVoorletters) = "A.";
  TfSchMain& a = MaakA();
  TfSchMain& b = MaakB();
  const auto status = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(bestand.c_str(), &st), 0);
    return st;
  };
  // Rounds in which B's saves left what A's copy could see of the file as A read it.
  int misleidend = 0;
  for (int ronde = 0; ronde < 40 && misleidend < 3; ++ronde) {
    SCOPED_TRACE(ronde);
    ASSERT_TRUE(SchrijfAangifte(*begin, naam, ""));
    // A's change of the round before is left unsaved.
    if (a.Document.GegevensGewijzigd()) meldingen->antwoorden.push_back(mrNo);
    ASSERT_TRUE(a.OpenBestand(naam));
    ASSERT_TRUE(b.OpenBestand(naam));
    const struct stat gelezen = status();
    TypBij(b, "kgOntvVoorletters", "P.");
    SlaOp(b);
    TypBij(b, "kgOntvVoorletters", "Q.");
    SlaOp(b);
    const struct stat opgeslagen = status();
    if (opgeslagen.st_ino == gelezen.st_ino && opgeslagen.st_size == gelezen.st_size &&
        opgeslagen.st_mtim.tv_sec == gelezen.st_mtim.tv_sec && opgeslagen.st_mtim.tv_nsec == gelezen.st_mtim.tv_nsec)
      ++misleidend;

    meldingen->getoond.clear();
    TypBij(a, "kgOntvAchternaam", "Jansen");
    a.AutoOpslaanAan = true;
    EXPECT_FALSE(a.AutomatischOpslaan());
    a.AutoOpslaanAan = false;
    meldingen->antwoorden.push_back(mrCancel);
    SlaOp(a);
    // Autosave's note and the save's question.
    ASSERT_EQ(meldingen->getoond.size(), 2u);
    EXPECT_EQ(meldingen->getoond[1].knoppen, mbYesNoCancel);
    EXPECT_EQ(Voorletters(naam), "Q.");
    EXPECT_EQ(Achternaam(naam), "");
  }
  if (misleidend == 0) GTEST_SKIP() << "no round gave the file back its inode, size and time";
}

// Autosave leaves a file another copy saved alone and says so once for that
// save; after the user's own save it writes again.
TEST_F(GedeeldeBestanden, AutosaveLeavesAnotherCopysSaveAlone) {
  const std::string naam = cp::vanUtf8(map.file("gedeeld"));
  ASSERT_TRUE(SchrijfAangifte(aangifte, naam, ""));
  TfSchMain& a = MaakA();
  TfSchMain& b = MaakB();
  ASSERT_TRUE(a.OpenBestand(naam));
  ASSERT_TRUE(b.OpenBestand(naam));
  a.AutoOpslaanAan = b.AutoOpslaanAan = true;

  TypBij(a, "kgOntvAchternaam", "Jansen");
  EXPECT_TRUE(a.AutomatischOpslaan());
  TypBij(b, "kgOntvVoorletters", "P.");
  EXPECT_FALSE(b.AutomatischOpslaan());
  EXPECT_FALSE(b.AutomatischOpslaan());
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_NE(meldingen->getoond[0].tekst.find("Automatische opslag: Het bestand " + naam + ".D21I is gewijzigd"),
            std::string::npos)
      << meldingen->getoond[0].tekst;
  EXPECT_NE(meldingen->getoond[0].tekst.find("niet overschreven"), std::string::npos);
  EXPECT_TRUE(b.Document.GegevensGewijzigd());
  EXPECT_EQ(Achternaam(naam), "Jansen");
  EXPECT_EQ(Voorletters(naam), "");

  // A saves again: a new version, told once more.
  TypBij(a, "kgOntvPlaats", "Utrecht");
  EXPECT_TRUE(a.AutomatischOpslaan());
  EXPECT_FALSE(b.AutomatischOpslaan());
  EXPECT_EQ(meldingen->getoond.size(), 2u);

  // B chooses to overwrite with a save of its own; autosave then goes on as before.
  meldingen->antwoorden = {mrYes};
  SlaOp(b);
  EXPECT_EQ(meldingen->getoond.size(), 3u);
  TypBij(b, "kgOntvVoorletters", "Q.");
  EXPECT_TRUE(b.AutomatischOpslaan());
  EXPECT_EQ(meldingen->getoond.size(), 3u);
  EXPECT_EQ(Voorletters(naam), "Q.");
}

// Another member of the office group put a link at the open return's name
// in the shared folder, to a private file of ours. Opslaan and autosave are
// refused, naming the file and the link; the private file stays as it was;
// what was typed is still in the window, and "Opslaan als" puts it elsewhere.
TEST_F(GedeeldeBestanden, ASaveIntoALinkAnotherAccountPutInTheSharedFolderIsRefusedAndKeepsTheValues) {
  test::TGroepsMap groep(map.path());
  if (!groep.Klaar()) GTEST_SKIP() << groep.Reden();
  const std::string naam = cp::vanUtf8(groep.Gedeeld("jansen"));
  ASSERT_TRUE(SchrijfAangifte(aangifte, naam, ""));
  const std::string prive = groep.Prive("jansen.D21I");
  {
    auto geheim = std::make_unique<TAangifte>();
    geheim->Wis();
    geheim->AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Geheim";
    ASSERT_TRUE(SchrijfAangifte(*geheim, cp::vanUtf8(groep.Prive("jansen")), ""));
  }
  ASSERT_EQ(::chmod(prive.c_str(), 0600), 0);
  const std::string geheimeBytes = test::ReadFileBytes(prive);
  TfSchMain& a = MaakA();
  ASSERT_TRUE(a.OpenBestand(naam));
  TypBij(a, "kgOntvAchternaam", "Jansen");
  ASSERT_EQ(groep.KoppelingVanAnder("jansen.D21I", prive), "");

  const std::string geweigerd = "Fout bij het opslaan van " + naam + "\n\rHet bestand " + naam +
                                ".D21I kan niet worden opgeslagen: Het opgegeven bestand is een symbolische koppeling.";
  SlaOp(a);
  a.AutoOpslaanAan = true;
  EXPECT_FALSE(a.AutomatischOpslaan());
  a.AutoOpslaanAan = false;
  ASSERT_EQ(meldingen->getoond.size(), 2u);
  for (const auto& m : meldingen->getoond) {
    EXPECT_EQ(m.tekst, geweigerd);
    EXPECT_EQ(m.soort, TMsgDlgType::mtError);
  }
  EXPECT_TRUE(test::ReadFileBytes(prive) == geheimeBytes);
  struct stat st {};
  ASSERT_EQ(::stat(prive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_TRUE(fs::is_symlink(groep.Gedeeld("jansen.D21I")));
  EXPECT_TRUE(a.Document.GegevensGewijzigd());
  EXPECT_EQ(a.Document.HuidigBestand(), naam);
  EXPECT_EQ(Toont("kgOntvAchternaam"), "Jansen");

  // F12: saved under another name, with what was typed.
  const std::string elders = cp::vanUtf8(map.file("elders"));
  kiezer->antwoorden.push_back(elders + ".D21I");
  QApplication::setActiveWindow(&a);
  Verwerk();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
  Verwerk();
  EXPECT_EQ(a.Document.HuidigBestand(), elders);
  EXPECT_FALSE(a.Document.GegevensGewijzigd());
  EXPECT_EQ(Achternaam(elders), "Jansen");
  EXPECT_TRUE(test::ReadFileBytes(prive) == geheimeBytes);
  EXPECT_EQ(meldingen->getoond.size(), 2u);
}

// A and B both have Kantoorgegevens open; B saves a telephone number while
// A's dialog is shown. A closing without a change writes nothing; A closing
// with a change is asked, and "Nee" keeps B's save (and shows it to A next time).
TEST_F(GedeeldeBestanden, TheOfficeDialogKeepsAnotherCopysSave) {
  KantoorMapVoorA();
  TKantoorGegevens begin;
  begin.KantoorNaam = "Kantoor De Wit";
  test::WriteFileBytes(map.file("kantoor/Kant2021"), MaakKantoorTekst(begin));
  Maak();

  KantoorDialoogVanA([&](QWidget*) { BSlaatKantoorOp([](TKantoorGegevens& k) { k.TelFax = "030-1234567"; }); });
  EXPECT_EQ(KantoorOpSchijf(KantoorInhoud()).TelFax, "030-1234567");
  EXPECT_TRUE(meldingen->getoond.empty());

  struct Geval {
    int antwoord;
    const char* faxOpSchijf;
    const char* emailOpSchijf;
  };
  const Geval gevallen[] = {{mrNo, "", "b@kantoor.nl"}, {mrYes, "030-7654321", ""}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.antwoord);
    meldingen->getoond.clear();
    meldingen->antwoorden = {g.antwoord};
    KantoorDialoogVanA([&](QWidget* w) {
      BSlaatKantoorOp([](TKantoorGegevens& k) { k.Email = "b@kantoor.nl"; });
      TypInDialoog(w, "Kgfax", "030-7654321");
    });
    ASSERT_EQ(meldingen->getoond.size(), 1u);
    EXPECT_NE(meldingen->getoond[0].tekst.find("is gewijzigd sinds u de kantoorgegevens opende"), std::string::npos)
        << meldingen->getoond[0].tekst;
    const TKantoorGegevens opSchijf = KantoorOpSchijf(KantoorInhoud());
    EXPECT_EQ(opSchijf.Fax, g.faxOpSchijf);
    EXPECT_EQ(opSchijf.Email, g.emailOpSchijf);
    EXPECT_EQ(opSchijf.TelFax, "030-1234567");
    // What the program holds is what the file holds.
    EXPECT_EQ(KantoorGegevens, opSchijf);
    BSlaatKantoorOp([](TKantoorGegevens& k) { k.Email.clear(); k.Fax.clear(); });
  }
}

// Opened and closed without a change, the dialog leaves the file as it lies,
// byte for byte, and makes none where there was none.
TEST_F(GedeeldeBestanden, AnUntouchedOfficeDialogWritesNothing) {
  KantoorMapVoorA();
  Maak();
  KantoorDialoogVanA([](QWidget*) {});
  EXPECT_FALSE(fs::exists(map.file("kantoor/Kant2021")));

  TKantoorGegevens k;
  k.KantoorNaam = "Kantoor De Wit";
  const std::string bestand = cp::vanUtf8(map.file("kantoor/Kant2021"));
  test::WriteFileBytes(map.file("kantoor/Kant2021"), MaakKantoorTekst(k));
  const TBestandsStempel voor = StempelVan(bestand);
  KantoorDialoogVanA([](QWidget*) {});
  EXPECT_EQ(KantoorGegevens.KantoorNaam, "Kantoor De Wit");
  EXPECT_TRUE(StempelVan(bestand) == voor) << "the office file was written";
  EXPECT_TRUE(meldingen->getoond.empty());
}

}  // namespace
}  // namespace vyn
