// The main form's file commands on a one-screen document: save, save as, the
// save question, open, the lock of a read-only file, failing reads and writes,
// recent files, autosave and the file on the command line.
#include <functional>
#include <filesystem>
#include <optional>
#include <utility>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "support/fake_file_chooser.h"
#include "support/fake_presenter.h"
#include "support/group_share.h"
#include "support/test_env.h"
#include "tools/binding/messages.h"
#include "tools/controls/base_form.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "tools/files/file_attributes.h"
#include "tools/files/file_stamp.h"
#include "tools/files/files.h"
#include "tools/files/ini_file.h"
#include "tools/forms/file_commands.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/settings/settings.h"
#include "support/document_marks.h"

using namespace vyn;
namespace fs = std::filesystem;

namespace {

// The four-byte header that every document file in these tests starts with. LeesData refuses any
// file whose bytes do not begin with it and takes the value from byte 4 on, so a file holding
// "DOC:b" reads as the value "b".
const char* kKop = "DOC:";
// The text of the EOpenFout that LeesData throws for bytes without the header. The failing-read
// case expects it inside the open error, between the file line and the warning line.
const char* kLeesFout = "Het bestand kan niet worden gelezen of is geen aangiftebestand.";

// The document: one value, written as "DOC:" + value.
std::string DocWaarde;

// The form's only screen. It keeps the whole document in the global DocWaarde, reads and writes it
// as header plus value, and records a version stamp of exactly the bytes it read or wrote. It also
// counts its status updates, so a test can check that each command ends with exactly one.
class DocScherm : public TVynSubForm {
 public:
  DocScherm() : TVynSubForm("Gegevens") {}
  int updates = 0;
  // Starts true and is overwritten on each SchrijfData with the main form's OpslaanTimerAan at
  // that moment (false when hoofd is unset). The autosave case expects false here, which shows the
  // timer is paused during the write.
  bool timerBijSchrijven = true;
  const TVynHoofdForm* hoofd = nullptr;  // the main form it works for
  // Reads the document file found by DocumentOpSchijf for the name and the D21I extension. Only
  // when the read returns 0 is the version stamped, from the stat and the bytes actually read;
  // that stamp lets a later save notice another copy's change. After a failed read, bytes stays
  // empty, fails the header test below and throws the read error.
  void LeesData(const std::string& bestand, TBekendeVersie& versie) override {
    std::string bytes;
    struct stat gelezen {};
    if (platform::LeesGewoonBestand(DocumentOpSchijf(bestand, "D21I"), 1024, bytes, &gelezen) == 0)
      versie.Onthoud(StempelVan(gelezen, bytes));
    // rfind starting at position 0 can only match at the very start, so this is a prefix test. A
    // two-byte file such as "DO" fails it.
    if (bytes.rfind(kKop, 0) != 0) throw EOpenFout(kLeesFout);
    // Skips the four header bytes, so "DOC:" followed by the value leaves just the value.
    DocWaarde = bytes.substr(4);
  }
  // Writes header plus value to the given place through SchrijfVeilig. A nonzero error number
  // becomes a failed outcome carrying the system's error text, and nothing is stamped in that
  // case; the default-built outcome means success.
  TUitkomst SchrijfData(const std::string&, const platform::TPlek& plek, TBekendeVersie& versie) override {
    // Captures whether the main form's save timer is on while the write is in progress. The
    // autosave case reads this back to check that the timer is paused.
    timerBijSchrijven = hoofd && hoofd->OpslaanTimerAan;
    const std::string bytes = kKop + DocWaarde;
    platform::TVeiligOpslaan opslag;
    // The fill callback receives the open descriptor and reports 0 on success or errno on a short
    // or failed write. It captures bytes by reference, which holds because SchrijfVeilig calls it
    // before this function returns.
    opslag.vul = [&](int fd) { return platform::SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
    struct stat geschreven {};
    if (const int fout = platform::SchrijfVeilig(plek, opslag, &geschreven))
      return TUitkomst::Fout(platform::SysteemFoutTekst(fout));
    // The stamp comes from the stat of the file as written together with the bytes sent, so it
    // describes what this copy wrote and not whatever is on disk later.
    versie.Onthoud(StempelVan(geschreven, bytes));
    // The hook runs after the stamp is taken. A write by another copy inside it therefore counts
    // as a change on disk, and the next save asks about it.
    if (naSchrijven) naSchrijven();
    return {};
  }
  // Runs once the file is written, before the save has ended.
  std::function<void()> naSchrijven;
  // Clearing the global value is what makes New show an empty document (DocWaarde "" after
  // f.Nieuw()).
  void ResetGegevens() override { DocWaarde.clear(); }
  // Counts first, then does the base update, so each call is counted once whatever the base does.
  void VerwerkUpdateStatus() override {
    ++updates;
    TVynSubForm::VerwerkUpdateStatus();
  }
};

// The main form under test. It has the application name used as the settings section, titles, the
// D21I extension and a version that make up the caption, one registered "Gegevens" screen, and
// hooks that record menu rebuilds and files left.
class DocHoofdForm : public TVynHoofdForm {
 public:
  int menu = 0;
  std::vector<std::string> verlaten;
  void InitIniConst() override {
    // Set before the base call, so the base sets up its settings under this name. Instelling and
    // ZetInstelling read and write the "Donavo2021" section.
    Toepassing = "Donavo2021";
    TVynHoofdForm::InitIniConst();
    TKorvalisINI& ini = *Inibestand();
    // The long title and version form the caption: LangeTitel, a space, the version, two spaces,
    // then the path without extension or "(naamloos)".
    ini.LangeTitel = "Zidazeze zuzavurazizevar 2021";
    ini.KorteTitel = "Zidazeze zuzavurazizevar";
    ini.Extensie = "D21I";
    ini.pc_Versienummer = "1.6.1";
  }
  // The factory gives each new screen a pointer back to this form, so SchrijfData can see the
  // form's timer state.
  void RegistreerSubForms() override {
    Navigatie->RegistreerSubForm(
        "Gegevens",
        [this] {
          auto scherm = std::make_unique<DocScherm>();
          scherm->hoofd = this;
          return scherm;
        },
        &host_);
  }
  // Counts rebuilds of the recent-files menu. The recent-files case expects exactly one more after
  // an open.
  void WijzigBestandsMenu() override {
    ++menu;
    if (bijMenu) bijMenu();
  }
  // Runs when the recent files change: after a read, before the open has ended.
  std::function<void()> bijMenu;
  // Records every file the form leaves, in order, including the name of a save target that failed
  // or a file that could not be read.
  void BestandVerlaten(const std::string& b) override { verlaten.push_back(b); }
  // The static_cast holds because the only registered screen is a DocScherm. at(0) throws if no
  // screen has been registered.
  DocScherm& GegevensScherm() { return *static_cast<DocScherm*>(Navigatie->SubForms.at(0).second); }
  using TVynHoofdForm::ZetOpslaanTimer;

 protected:
  std::string ProgrammaPad() const override { return "/opt/donavo/donavo2021"; }
  std::vector<std::string> PrinterNamen() const override { return {}; }
  std::string StandaardPrinterNaam() const override { return {}; }

 private:
  int host_ = 0;
};

// Fixture for the file commands. The local settings file is removed before and after each test; a
// fake presenter collects messages and gives queued answers; a fake chooser gives queued file
// names; a temporary folder holds the documents.
class BestandsOpdrachten : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(HaalLokaleIniNaam().c_str());
    // Built only for its side effect; removing the settings file first means the form later starts
    // without settings left over from an earlier test.
    TKorvalisINI ini;  // makes the settings folder
  }
  void TearDown() override {
    // The form is destroyed before it is released, and only if a test made one.
    if (form_) form_->Destroy();
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
    // Both are globals shared by every test, so they are cleared here: otherwise the command-line
    // file or the last value would leak into the next test.
    ProgrammaParameters.clear();
    DocWaarde.clear();
  }
  // A fresh start for the next case: no form, no open file, no settings.
  void Opnieuw() {
    form_->Destroy();
    form_.reset();
    std::remove(HaalLokaleIniNaam().c_str());
  }
  DocHoofdForm& Maak() {
    form_ = std::make_unique<DocHoofdForm>();
    // Messages shown during Create (a start-up file, for instance) are cleared afterwards, so each
    // case checks only the messages of its own command.
    form_->Create();
    meldingen->getoond.clear();
    return *form_;
  }
  // Absolute path inside the test folder, given without extension wherever the form stores names.
  std::string Pad(const std::string& naam) const { return map.file(naam); }
  void Bewaar(const std::string& naam, const std::string& inhoud) { test::WriteFileBytes(Pad(naam), inhoud); }
  std::string Lees(const std::string& naam) const { return test::ReadFileBytes(Pad(naam)); }
  // The texts of all shown messages in the order they were shown; the tests compare whole lists,
  // so any extra message fails.
  std::vector<std::string> Teksten() {
    std::vector<std::string> t;
    for (const auto& m : meldingen->getoond) t.push_back(m.tekst);
    return t;
  }
  static std::string Instelling(const std::string& sleutel) {
    TIniFile ini(HaalLokaleIniNaam());
    // "<geen>" stands for a missing key, so a test can tell a key that is absent from one written
    // empty, like the cleared Bestandsnaam2 to Bestandsnaam9.
    return ini.ReadString("Donavo2021", sleutel, "<geen>");
  }
  static void ZetInstelling(const std::string& sleutel, const std::string& waarde) {
    TIniFile ini(HaalLokaleIniNaam());
    ini.WriteString("Donavo2021", sleutel, waarde);
  }
  // Sets the value and reports the change to the document, which is what makes GegevensGewijzigd
  // true.
  void Typ(const std::string& waarde) {
    DocWaarde = waarde;
    form_->Document.Wijziging();
  }

  test::ScopedFakePresenter meldingen;
  test::TijdelijkeKiezer kiezer;
  test::TempDir map;
  std::unique_ptr<DocHoofdForm> form_;
};

const std::string kGeenNaam = "U heeft geen bestandsnaam opgegeven";
const std::string kPunten = "U kunt geen punten in de bestandsnaam gebruiken";

TEST_F(BestandsOpdrachten, SaveAsChecksTheChosenNameAndAsksAgainUntilOneIsAccepted) {
  // A folder with a dot in its name, so that a dot in the folder is allowed while a dot in the
  // file name is refused.
  fs::create_directories(map.path() / "map.v2");
  struct Geval {
    const char* naam;
    std::vector<std::optional<std::string>> keuzes;  // relative to the test folder; nullopt cancels
    std::vector<std::string> meldingen;
    bool gelukt;
    std::string bestand;  // HuidigBestand afterwards, relative
  } gevallen[] = {
      {"dot in the file name", {"jan.piet.D21I", std::nullopt}, {kPunten}, false, ""},
      {"no name", {"", std::nullopt}, {kGeenNaam}, false, ""},
      {"dot in a folder, extension in lower case", {"map.v2/jan.d21i"}, {}, true, "map.v2/jan"},
      {"refused, then accepted", {"a.b", "goed"}, {kPunten}, true, "goed"},
      {"cancelled", {std::nullopt}, {}, false, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    DocHoofdForm& f = Maak();
    f.Nieuw();
    Typ("waarde");
    meldingen->getoond.clear();
    kiezer->gevraagd.clear();
    // An empty choice stays "" to trigger the no-name message; any other choice becomes an
    // absolute path; nullopt cancels. Each answer is used by one question, so the number of
    // questions must match the number of choices.
    for (const auto& k : g.keuzes) kiezer->antwoorden.push_back(k ? std::optional(k->empty() ? "" : Pad(*k)) : std::nullopt);
    EXPECT_EQ(f.OpslaanAls(), g.gelukt);
    EXPECT_EQ(Teksten(), g.meldingen);
    // Every refusal message carries help context 205.
    for (const auto& m : meldingen->getoond) EXPECT_EQ(m.helpContext, 205);
    EXPECT_EQ(kiezer->gevraagd.size(), g.keuzes.size());
    // The current file is kept without its extension: choosing "map.v2/jan.d21i" leaves
    // Pad("map.v2/jan").
    EXPECT_EQ(f.Document.HuidigBestand(), g.bestand.empty() ? "" : Pad(g.bestand));
    // A return that was not saved stays modified, also after a cancelled dialog.
    EXPECT_EQ(f.Document.GegevensGewijzigd(), !g.gelukt);
    if (g.gelukt) {
      // The file is read back with an upper-case .D21I even when the name was chosen with .d21i.
      EXPECT_EQ(Lees(g.bestand + ".D21I"), "DOC:waarde");
    }
    Opnieuw();
  }
}

TEST_F(BestandsOpdrachten, SaveDialogAsksWithTheProgramsFilterAndProposedName) {
  DocHoofdForm& f = Maak();
  f.HuidigeMap = map.path().string() + "/";
  Typ("x");
  // No answer is queued for the chooser, and Opslaan on an unnamed document ends without saving.
  EXPECT_FALSE(f.Opslaan());  // no file: save as, cancelled
  ASSERT_EQ(kiezer->gevraagd.size(), 1u);
  const TBestandKeuze& k = kiezer->gevraagd[0];
  EXPECT_TRUE(k.opslaan);
  EXPECT_EQ(k.filterTekst, "Aangiftebestanden (*.D21I)");
  EXPECT_EQ(k.filterPatroon, "*.[Dd]21[Ii]");
  EXPECT_EQ(k.standaardExtensie, "D21I");
  EXPECT_EQ(k.beginNaam, "Naamloos.D21I");
  EXPECT_EQ(k.beginMap, f.HuidigeMap);
  EXPECT_EQ(k.helpContext, 205);

  kiezer->antwoorden.push_back(Pad("jan.D21I"));
  ASSERT_TRUE(f.OpslaanAls());
  EXPECT_EQ(f.HuidigeMap, map.path().string() + "/");
  // Caption: long title, version, two spaces, and the path without extension.
  EXPECT_EQ(f.Caption, "Zidazeze zuzavurazizevar 2021 1.6.1  " + Pad("jan"));
  kiezer->antwoorden.push_back(std::nullopt);
  EXPECT_FALSE(f.OpslaanAls());
  EXPECT_EQ(kiezer->gevraagd.back().beginNaam, Pad("jan") + ".D21I");
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("jan"));
}

TEST_F(BestandsOpdrachten, AFailedSaveAsUnderANewNameKeepsTheOldFileAndAsksAgain) {
  DocHoofdForm& f = Maak();
  kiezer->antwoorden = {Pad("oud")};
  Typ("een");
  ASSERT_TRUE(f.OpslaanAls());
  Typ("twee");
  // The folder "weg" does not exist, so the write fails; the chooser is then asked again and
  // nullopt cancels it, giving 3 questions in all.
  kiezer->antwoorden = {Pad("weg/nieuw"), std::nullopt};
  meldingen->getoond.clear();
  EXPECT_FALSE(f.OpslaanAls());
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  // rfind at 0 is a prefix test: after the line break the message goes on with the system's error
  // text.
  EXPECT_EQ(meldingen->getoond[0].tekst.rfind("Fout bij het opslaan van " + Pad("weg/nieuw") + "\n\r", 0), 0u);
  EXPECT_EQ(meldingen->getoond[0].helpContext, 205);
  EXPECT_EQ(kiezer->gevraagd.size(), 3u);
  // After the failed save the old file stays current, keeps its content and the document stays
  // modified; only BestandVerlaten records the failed name.
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("oud"));
  EXPECT_EQ(f.HuidigeMap, map.path().string() + "/");
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
  EXPECT_EQ(Lees("oud.D21I"), "DOC:een");
  EXPECT_EQ(f.verlaten.back(), Pad("weg/nieuw"));
}

TEST_F(BestandsOpdrachten, RecentFilesFollowEveryOpenSaveAsAndNew) {
  // Two recent files are preset in the settings before the form starts and reads them.
  ZetInstelling("Bestandsnaam0", Pad("A"));
  ZetInstelling("Bestandsnaam1", Pad("B"));
  Bewaar("b.D21I", "DOC:b");
  Bewaar("C.D21I", "DOC:c");
  DocHoofdForm& f = Maak();
  // The unnamed document opened at start-up takes the first slot as "".
  EXPECT_EQ(f.RecenteBestanden, (std::vector<std::string>{"", Pad("A"), Pad("B")}));
  const int menu = f.menu;

  ASSERT_TRUE(f.OpenBestand(Pad("b.D21I")));
  // B and b are one file: the newest use stays.
  EXPECT_EQ(f.RecenteBestanden, (std::vector<std::string>{Pad("b"), Pad("A")}));
  EXPECT_EQ(f.menu, menu + 1);
  EXPECT_EQ(Instelling("Bestandsnaam0"), Pad("b"));
  EXPECT_EQ(Instelling("Bestandsnaam1"), Pad("A"));
  // Every slot past the list is written empty, so no stale name stays in the settings file.
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(Instelling("Bestandsnaam" + std::to_string(i)), "") << i;
  EXPECT_EQ(Instelling("Huidige_Bestand"), Pad("b"));
  // The folder of the last file is stored with a trailing slash.
  EXPECT_EQ(Instelling("Dir_DitJaar"), map.path().string() + "/");
  EXPECT_EQ(DocWaarde, "b");

  ASSERT_TRUE(f.OpenBestand(Pad("C.d21i")));  // the name as typed, the extension in any case
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("C"));
  // The name given without extension opens the same file and moves b back to the front, without a
  // duplicate.
  ASSERT_TRUE(f.OpenBestand(Pad("b")));
  EXPECT_EQ(f.RecenteBestanden, (std::vector<std::string>{Pad("b"), Pad("C"), Pad("A")}));

  ASSERT_TRUE(f.Nieuw());
  // New puts an unnamed "" at the front and clears both Bestandsnaam0 and Huidige_Bestand in the
  // settings.
  EXPECT_EQ(f.RecenteBestanden, (std::vector<std::string>{"", Pad("b"), Pad("C"), Pad("A")}));
  EXPECT_EQ(Instelling("Bestandsnaam0"), "");
  EXPECT_EQ(Instelling("Huidige_Bestand"), "");
  EXPECT_EQ(DocWaarde, "");
  EXPECT_EQ(f.Caption, "Zidazeze zuzavurazizevar 2021 1.6.1  (naamloos)");

  kiezer->antwoorden = {Pad("d")};
  ASSERT_TRUE(f.OpslaanAls());
  EXPECT_EQ(f.RecenteBestanden, (std::vector<std::string>{Pad("d"), Pad("b"), Pad("C"), Pad("A")}));
}

TEST_F(BestandsOpdrachten, AReadOnlyFileIsLockedAndNeverWritten) {
  Bewaar("ro.D21I", "DOC:vast");
  // Read-only for everyone, so opening it should lock the document.
  ASSERT_EQ(::chmod(Pad("ro.D21I").c_str(), 0444), 0);
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(Pad("ro.D21I")));
  EXPECT_EQ(Teksten(), (std::vector<std::string>{Pad("ro.D21I") + "\r\nDit is een alleen-lezen bestand.\r\n" +
                                                 "Veranderingen die u maakt kunnen niet worden opgeslagen. "}));
  EXPECT_EQ(meldingen->getoond[0].helpContext, 205);
  EXPECT_TRUE(f.Vergrendeld);
  EXPECT_TRUE(f.GegevensScherm().IsAlleenLezen());
  EXPECT_EQ(f.Caption, "Zidazeze zuzavurazizevar 2021 1.6.1  " + Pad("ro") + " (Vergrendeld)");

  Typ("nieuw");
  meldingen->getoond.clear();
  EXPECT_FALSE(f.Opslaan());
  EXPECT_EQ(Teksten(), (std::vector<std::string>{"Dit is een alleen-lezen bestand en kan niet worden opgeslagen"}));
  EXPECT_EQ(Lees("ro.D21I"), "DOC:vast");
  // Returns true without asking: a locked document cannot be saved, so there is nothing to ask
  // about.
  EXPECT_TRUE(f.VraagOpslaan());  // nothing could have been saved anyway
  f.Document.Wijziging();
  // Autosave delivered as a message through Bericht must not write the locked file either.
  TBericht autosave{VM_AUTOSAVE, 0, 0, 0};
  f.Bericht(autosave);
  EXPECT_EQ(Lees("ro.D21I"), "DOC:vast");

  // Saving it under the same name is refused; a new name unlocks.
  kiezer->antwoorden = {Pad("ro.D21I"), Pad("rw")};
  meldingen->getoond.clear();
  // The same name is refused with one message and the chooser is asked again; the new name unlocks
  // the document and clears the read-only state.
  ASSERT_TRUE(f.OpslaanAls());
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(Lees("ro.D21I"), "DOC:vast");
  EXPECT_FALSE(f.Vergrendeld);
  EXPECT_FALSE(f.GegevensScherm().IsAlleenLezen());
  EXPECT_EQ(f.Caption, "Zidazeze zuzavurazizevar 2021 1.6.1  " + Pad("rw"));
  EXPECT_EQ(Lees("rw.D21I"), "DOC:nieuw");
}

TEST_F(BestandsOpdrachten, AFailedWriteIsNotASave) {
  fs::create_directories(map.path() / "sub");
  test::WriteFileBytes(map.path() / "sub" / "x.D21I", "DOC:oud");
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(map.file("sub/x")));
  Typ("nieuw");
  // The folder is removed after the open, so the later write has nowhere to go.
  fs::remove_all(map.path() / "sub");

  EXPECT_FALSE(f.Opslaan());
  ASSERT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_EQ(meldingen->getoond[0].tekst.rfind("Fout bij het opslaan van " + map.file("sub/x") + "\n\r", 0), 0u);
  // The message must be longer than the prefix, which means the system's error text follows it.
  EXPECT_GT(meldingen->getoond[0].tekst.size(), ("Fout bij het opslaan van " + map.file("sub/x") + "\n\r").size());
  EXPECT_EQ(meldingen->getoond[0].helpContext, 205);
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
  EXPECT_EQ(f.Document.HuidigBestand(), map.file("sub/x"));

  // Autosave fails the same way, and closing is refused: the change has nowhere to go.
  f.ZetAutomatischeOpslag(true);
  meldingen->getoond.clear();
  EXPECT_FALSE(f.AutomatischOpslaan());
  EXPECT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
  // Closing is refused, and the change stays.
  EXPECT_FALSE(f.MagAfsluiten());
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
}

TEST_F(BestandsOpdrachten, AFileThatCannotBeReadLeavesNoFileOpen) {
  // Shorter than the header, so LeesData throws.
  Bewaar("kort.D21I", "DO");
  Bewaar("vorig.D21I", "DOC:vorig");
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(Pad("vorig")));
  meldingen->getoond.clear();

  EXPECT_FALSE(f.OpenBestand(Pad("kort.D21I")));
  // Open error: the name without extension, then the read error, then a warning, separated by
  // "\n\r".
  EXPECT_EQ(Teksten(), (std::vector<std::string>{"Fout bij openen van " + Pad("kort") + "\n\r" + kLeesFout + "\n\r" +
                                                 "Let op: Gegevens kunnen onjuist zijn."}));
  EXPECT_EQ(meldingen->getoond[0].helpContext, 205);
  // After the failed read no file is current: the caption shows "(naamloos)" and Huidige_Bestand
  // is cleared, so autosave later has no target.
  EXPECT_EQ(f.Document.HuidigBestand(), "");
  EXPECT_EQ(f.Caption, "Zidazeze zuzavurazizevar 2021 1.6.1  (naamloos)");
  EXPECT_EQ(Instelling("Huidige_Bestand"), "");
  EXPECT_EQ(f.verlaten.back(), Pad("kort"));

  // Nothing is written over it later.
  f.ZetAutomatischeOpslag(true);
  Typ("iets");
  EXPECT_FALSE(f.AutomatischOpslaan());
  EXPECT_EQ(Lees("kort.D21I"), "DO");

  // Marks the document as saved, so the next open asks no save question and its only message is
  // the not-found one.
  test::AlsOpgeslagen(f.Document);
  meldingen->getoond.clear();
  EXPECT_FALSE(f.OpenBestand(Pad("geen")));
  // The missing file is named with its extension.
  EXPECT_EQ(Teksten(), (std::vector<std::string>{"Bestand " + Pad("geen.D21I") + " niet gevonden"}));
}

// A return named where case does not count (jan.d21i) is the same return: it
// opens, and a save under a name whose file exists in another case asks first.
// In a folder the office group shares, another account put a link at the
// open return's name to a private file of ours: before the save, or while
// the save asked about another copy's save. Save and autosave are refused,
// naming the file and the link; the private file stays as it was; the
// typed value is still there and goes elsewhere with "Opslaan als". Opening
// the return through the link reads nothing of the private file.
TEST_F(BestandsOpdrachten, ALinkAnotherAccountPutAtTheReturnsNameInASharedFolderIsNeverFollowed) {
  test::TGroepsMap groep(map.path());
  // The shared group folder needs a setup this machine may not have, so the test is skipped with
  // the reason.
  if (!groep.Klaar()) GTEST_SKIP() << groep.Reden();
  const std::string prive = groep.Prive("geheim.D21I");
  test::WriteFileBytes(prive, "DOC:geheim");
  // Only the owner may read the private file, so any of its bytes showing up would have come
  // through the link.
  ASSERT_EQ(::chmod(prive.c_str(), 0600), 0);
  const std::string doc = groep.Gedeeld("doc");
  const std::string geweigerd = "Fout bij het opslaan van " + doc + "\n\rHet bestand " + doc +
                                ".D21I kan niet worden opgeslagen: Het opgegeven bestand is een symbolische koppeling.";
  // An empty result from KoppelingVanAnder means the link was put; any other text fails the case.
  const auto koppel = [&] { ASSERT_EQ(groep.KoppelingVanAnder("doc.D21I", prive), ""); };

  struct Geval {
    const char* wat;
    std::function<bool(DocHoofdForm&)> sla;
    std::vector<std::string> meldingen;
  };
  // Three ways to save after the link appears: a plain save, an autosave, and a save whose
  // question about another copy's save is used to put the link while it waits.
  const Geval gevallen[] = {
      {"Opslaan", [&](DocHoofdForm& f) { koppel(); return f.Opslaan(); }, {geweigerd}},
      {"autosave",
       [&](DocHoofdForm& f) {
         koppel();
         f.ZetAutomatischeOpslag(true);
         const bool opgeslagen = f.AutomatischOpslaan();
         f.ZetAutomatischeOpslag(false);
         return opgeslagen;
       },
       {geweigerd}},
      {"Opslaan, the link put while it asks about another copy's save",
       [&](DocHoofdForm& f) {
         // Another copy's content makes the save ask its Yes/No/Cancel question; bijTonen puts the
         // link at that moment, and Yes then goes on to the write.
         test::WriteFileBytes(doc + ".D21I", "DOC:zij");
         meldingen->antwoorden = {mrYes};
         meldingen->bijTonen = [&](const test::FakePresenter::Getoond& m) {
           if (m.knoppen == mbYesNoCancel) koppel();
         };
         const bool opgeslagen = f.Opslaan();
         meldingen->bijTonen = nullptr;
         return opgeslagen;
       },
       // The screen's write says why in its own words.
       {"", "Fout bij het opslaan van " + doc + "\n\rHet opgegeven bestand is een symbolische koppeling."}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    fs::remove(doc + ".D21I");
    test::WriteFileBytes(doc + ".D21I", "DOC:oud");
    DocHoofdForm& f = Maak();
    ASSERT_TRUE(f.OpenBestand(doc));
    Typ("getypt");
    EXPECT_FALSE(g.sla(f));
    std::vector<std::string> verwacht = g.meldingen;
    // The question about another copy's save is not checked here word for word.
    if (verwacht.size() == 2 && meldingen->getoond.size() == 2) verwacht[0] = meldingen->getoond[0].tekst;
    EXPECT_EQ(Teksten(), verwacht);
    EXPECT_EQ(meldingen->getoond.back().helpContext, 205);
    // The private file keeps both its bytes and its 0600 mode, and the link is left in place.
    EXPECT_EQ(test::ReadFileBytes(prive), "DOC:geheim");
    struct stat st {};
    ASSERT_EQ(::stat(prive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(fs::is_symlink(doc + ".D21I"));
    EXPECT_TRUE(f.Document.GegevensGewijzigd());
    EXPECT_EQ(f.Document.HuidigBestand(), doc);
    EXPECT_EQ(DocWaarde, "getypt");

    // Saved elsewhere, the typed value is kept.
    kiezer->antwoorden = {Pad("elders.D21I")};
    // The typed value is still in the document, so "Opslaan als" to a plain file writes it.
    ASSERT_TRUE(f.OpslaanAls());
    EXPECT_EQ(Lees("elders.D21I"), "DOC:getypt");
    EXPECT_EQ(test::ReadFileBytes(prive), "DOC:geheim");

    // Opened through the link: refused, naming the file; nothing of the private file read.
    meldingen->getoond.clear();
    EXPECT_FALSE(f.OpenBestand(doc));
    EXPECT_EQ(Teksten(), (std::vector<std::string>{"Het bestand " + doc +
                                                   ".D21I kan niet worden geopend: Het opgegeven bestand is een "
                                                   "symbolische koppeling."}));
    // The refused open must not have filled DocWaarde from the private file.
    EXPECT_NE(DocWaarde, "geheim");
    EXPECT_EQ(f.Document.HuidigBestand(), "");
    Opnieuw();
    meldingen->getoond.clear();
  }
}

// Our own link in our own folder (Documenten/jan.D21I to archief/jan.D21I)
// is opened and saved through as before: the file it leads to is updated,
// the link stays a link, and our own saves are no other copy's to the look.
TEST_F(BestandsOpdrachten, OurOwnLinkInOurOwnFolderIsOpenedAndSavedThrough) {
  fs::create_directories(map.path() / "Documenten");
  fs::create_directories(map.path() / "archief");
  Bewaar("archief/jan.D21I", "DOC:oud");
  // Our own link in our own folder, pointing to the real file in archief.
  fs::create_symlink(Pad("archief/jan.D21I"), Pad("Documenten/jan.D21I"));
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(Pad("Documenten/jan")));
  EXPECT_EQ(DocWaarde, "oud");
  Typ("nieuw");
  ASSERT_TRUE(f.Opslaan());
  Typ("nieuwer");
  f.ZetAutomatischeOpslag(true);
  // Both the save and the autosave go through the link without any message, so our own earlier
  // write does not count as another copy's change.
  EXPECT_TRUE(f.AutomatischOpslaan());
  EXPECT_TRUE(meldingen->getoond.empty());
  EXPECT_TRUE(fs::is_symlink(Pad("Documenten/jan.D21I")));
  EXPECT_EQ(Lees("archief/jan.D21I"), "DOC:nieuwer");
  // Nothing left beside either name.
  for (const char* m : {"Documenten", "archief"})
    EXPECT_EQ(std::distance(fs::directory_iterator(map.path() / m), fs::directory_iterator()), 1) << m;
}

TEST_F(BestandsOpdrachten, AReturnWithItsExtensionInLowerCaseOpensAndIsReplacedOnlyWhenAllowed) {
  Bewaar("jan.d21i", "DOC:jan");
  Bewaar("piet.d21i", "DOC:piet");
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(Pad("jan.d21i")));
  EXPECT_EQ(Teksten(), std::vector<std::string>{});
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("jan"));
  EXPECT_EQ(DocWaarde, "jan");
  Typ("nieuw");
  ASSERT_TRUE(f.Opslaan());
  // The save writes the lower-case name that is on disk and does not make a second upper-case
  // file.
  EXPECT_EQ(Lees("jan.d21i"), "DOC:nieuw");
  EXPECT_FALSE(fs::exists(Pad("jan.D21I")));

  const std::string vraag = "Het bestand " + Pad("piet.d21i") + " bestaat al.\r\nWilt u het vervangen?";
  // The chooser gives the upper-case name twice. The question names the lower-case file that
  // exists; No asks again, and Yes replaces it.
  kiezer->antwoorden = {Pad("piet.D21I"), Pad("piet.D21I")};
  meldingen->antwoorden = {mrNo, mrYes};
  ASSERT_TRUE(f.OpslaanAls());
  EXPECT_EQ(Teksten(), (std::vector<std::string>{vraag, vraag}));
  EXPECT_EQ(Lees("piet.d21i"), "DOC:nieuw");
  EXPECT_FALSE(fs::exists(Pad("piet.D21I")));
  // Chosen as it is on disk, the chooser itself asked: no second question.
  meldingen->getoond.clear();
  // Chosen exactly as it is on disk, the chooser handles the question itself, so no second
  // question follows.
  kiezer->antwoorden = {Pad("jan.d21i")};
  ASSERT_TRUE(f.OpslaanAls());
  EXPECT_EQ(Teksten(), std::vector<std::string>{});
}

TEST_F(BestandsOpdrachten, TheSaveQuestion) {
  const std::string vraag =
      "Zidazeze zuzavurazizevar 2021 : U heeft gegevens gewijzigd\n\rmaar het bestand nog niet opgeslagen.\n\r"
      "Wilt u het bestand opslaan?";
  struct Geval {
    const char* naam;
    bool benoemd, gewijzigd, autoOpslag;
    std::vector<int> antwoorden;
    std::vector<std::optional<std::string>> keuzes;
    bool gevraagd, uitkomst, gewijzigdNa;
    std::string inhoud;       // the named file afterwards
    bool blijftOpen = false;  // asked by a command that keeps the return open (print, the checks)
  } gevallen[] = {
      {"unmodified", true, false, false, {}, {}, false, true, false, "DOC:oud"},
      {"named, yes", true, true, false, {mrYes}, {}, true, true, false, "DOC:nieuw"},
      {"named, no", true, true, false, {mrNo}, {}, true, true, false, "DOC:oud"},
      {"named, cancel", true, true, false, {mrCancel}, {}, true, false, true, "DOC:oud"},
      {"named, autosave saves unasked", true, true, true, {}, {}, false, true, false, "DOC:nieuw"},
      {"unnamed, yes, save as cancelled", false, true, false, {mrYes}, {std::nullopt}, true, false, true, ""},
      {"unnamed, autosave still asks", false, true, true, {mrYes}, {std::nullopt}, true, false, true, ""},
      {"unnamed, yes, saved as", false, true, false, {mrYes}, {"nieuw"}, true, true, false, ""},
      {"kept open, unmodified", true, false, false, {}, {}, false, true, false, "DOC:oud", true},
      {"kept open, yes", true, true, false, {mrYes}, {}, true, true, false, "DOC:nieuw", true},
      {"kept open, no: still changed", true, true, false, {mrNo}, {}, true, true, true, "DOC:oud", true},
      {"kept open, cancel", true, true, false, {mrCancel}, {}, true, false, true, "DOC:oud", true},
      {"kept open, autosave saves unasked", true, true, true, {}, {}, false, true, false, "DOC:nieuw", true},
      {"kept open, unnamed, no", false, true, false, {mrNo}, {}, true, true, true, "", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Bewaar("doc.D21I", "DOC:oud");
    DocHoofdForm& f = Maak();
    if (g.benoemd) {
      ASSERT_TRUE(f.OpenBestand(Pad("doc")));
    }
    f.ZetAutomatischeOpslag(g.autoOpslag);
    if (g.gewijzigd) Typ("nieuw");
    meldingen->getoond.clear();
    for (int a : g.antwoorden) meldingen->antwoorden.push_back(a);
    for (const auto& k : g.keuzes) kiezer->antwoorden.push_back(k ? std::optional(Pad(*k)) : std::nullopt);
    // blijftOpen picks the question used by commands that keep the document open; the answers and
    // choices are queued beforehand and used in order.
    EXPECT_EQ(g.blijftOpen ? f.VraagOpslaanBlijftOpen() : f.VraagOpslaan(), g.uitkomst);
    // The question counts as asked only when the first message is exactly the save question.
    EXPECT_EQ(!meldingen->getoond.empty() && meldingen->getoond[0].tekst == vraag, g.gevraagd);
    if (g.gevraagd) {
      EXPECT_EQ(meldingen->getoond[0].knoppen, mbYesNoCancel);
      EXPECT_EQ(meldingen->getoond[0].helpContext, 205);
    }
    EXPECT_EQ(f.Document.GegevensGewijzigd(), g.gewijzigdNa);
    if (!g.inhoud.empty()) {
      EXPECT_EQ(Lees("doc.D21I"), g.inhoud);
    }
    // Every queued choice must have been used, so a case that expects a save as also proves the
    // chooser was asked.
    EXPECT_TRUE(kiezer->antwoorden.empty());
    // Closing asks the same.
    if (!g.uitkomst) {
      meldingen->antwoorden.push_back(mrCancel);
      // A refused question must refuse closing too; the queued Cancel answers the close question.
      EXPECT_FALSE(f.MagAfsluiten());
    }
    meldingen->antwoorden.clear();
    kiezer->antwoorden.clear();
    Opnieuw();
  }
}

TEST_F(BestandsOpdrachten, NoAtTheSaveQuestionLeavesTheReturnChangedUntilItIsLeft) {
  Bewaar("doc.D21I", "DOC:oud");
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(Pad("doc")));
  Typ("nieuw");
  meldingen->getoond.clear();
  meldingen->antwoorden = {mrNo};
  // No keeps the document changed and does not leave the file, since the command keeps it open.
  EXPECT_TRUE(f.VraagOpslaanBlijftOpen());
  EXPECT_EQ(meldingen->getoond.size(), 1u);
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
  EXPECT_TRUE(f.verlaten.empty());  // the file is not left
  // Declined once: a command that keeps it open does not ask again ...
  EXPECT_TRUE(f.VraagOpslaanBlijftOpen());
  EXPECT_EQ(meldingen->getoond.size(), 1u);
  // ... until the next change.
  MeldGegevensWijziging(&f.Document, f, 1);
  meldingen->antwoorden = {mrNo};
  EXPECT_TRUE(f.VraagOpslaanBlijftOpen());
  EXPECT_EQ(meldingen->getoond.size(), 2u);
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
  // Leaving it asks; "Nee" then lets it go unsaved.
  meldingen->antwoorden = {mrNo};
  // Leaving the document with No drops the change: the file is left, it is not written, and
  // GegevensGewijzigd turns false.
  EXPECT_TRUE(f.VraagOpslaan());
  EXPECT_EQ(meldingen->getoond.size(), 3u);
  EXPECT_FALSE(f.Document.GegevensGewijzigd());
  EXPECT_EQ(f.verlaten, std::vector<std::string>{Pad("doc")});
  EXPECT_EQ(Lees("doc.D21I"), "DOC:oud");
  // A save ends the declined state: a later change is asked about by print again.
  Typ("later");
  meldingen->antwoorden = {mrNo};
  EXPECT_TRUE(f.VraagOpslaanBlijftOpen());
  // A save ends the declined state, so a later change is asked about again, here with Cancel
  // giving false; 5 questions in all.
  ASSERT_TRUE(f.Opslaan());
  Typ("daarna");
  meldingen->antwoorden = {mrCancel};
  EXPECT_FALSE(f.VraagOpslaanBlijftOpen());
  EXPECT_EQ(meldingen->getoond.size(), 5u);
}

TEST_F(BestandsOpdrachten, AutosaveWritesOnlyANamedModifiedUnlockedReturn) {
  DocHoofdForm& f = Maak();
  f.ZetAutomatischeOpslag(true);
  const TBericht autosave{VM_AUTOSAVE, 0, 0, 0};
  auto stuur = [&] {
    TBericht b = autosave;
    f.Bericht(b);
  };

  Typ("naamloos");
  // An unnamed document is never autosaved: the folder stays empty.
  stuur();
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
  EXPECT_TRUE(fs::is_empty(map.path()));

  kiezer->antwoorden = {Pad("auto")};
  ASSERT_TRUE(f.OpslaanAls());
  Typ("later");
  f.ZetAutomatischeOpslag(false);
  // With autosave off, the message writes nothing, so the file still holds the value from the save
  // as.
  stuur();
  EXPECT_EQ(Lees("auto.D21I"), "DOC:naamloos");
  f.ZetAutomatischeOpslag(true);
  // Autosave on and the timer running: now the message writes the file.
  f.ZetOpslaanTimer(true);
  stuur();
  EXPECT_EQ(Lees("auto.D21I"), "DOC:later");
  EXPECT_FALSE(f.Document.GegevensGewijzigd());
  // The timer is paused while the file is written and runs again afterwards.
  EXPECT_FALSE(f.GegevensScherm().timerBijSchrijven);
  EXPECT_TRUE(f.OpslaanTimerAan);
  EXPECT_TRUE(meldingen->getoond.empty());
}

// Another copy saved the open file since it was read, and its save left the
// file's inode, size and time as they were (a whole-second file system, a
// freed inode given out again): the save asks and autosave leaves it alone.
TEST_F(BestandsOpdrachten, AnotherCopysSaveIsSeenWhenOnlyTheBytesDiffer) {
  Bewaar("doc.D21I", "DOC:oud");
  DocHoofdForm& f = Maak();
  ASSERT_TRUE(f.OpenBestand(Pad("doc")));
  // The content changes while inode, size and time stay the same, so only a comparison of the
  // bytes can show it.
  test::OverschrijfOngemerkt(Pad("doc.D21I"), "DOC:zij");
  Typ("wij");
  f.ZetAutomatischeOpslag(true);
  // Autosave refuses and shows a message; the save then asks Yes/No/Cancel, Cancel keeps the other
  // copy's bytes and the document stays modified.
  EXPECT_FALSE(f.AutomatischOpslaan());
  f.ZetAutomatischeOpslag(false);
  meldingen->antwoorden = {mrCancel};
  EXPECT_FALSE(f.Opslaan());
  ASSERT_EQ(meldingen->getoond.size(), 2u);
  EXPECT_EQ(meldingen->getoond[0].tekst.rfind("Automatische opslag: Het bestand " + Pad("doc.D21I") + " is gewijzigd", 0),
            0u)
      << meldingen->getoond[0].tekst;
  EXPECT_EQ(meldingen->getoond[1].knoppen, mbYesNoCancel);
  EXPECT_EQ(Lees("doc.D21I"), "DOC:zij");
  EXPECT_TRUE(f.Document.GegevensGewijzigd());
}

// Another copy saves while this one reads the file or writes it: the stamp is
// that of the bytes this copy read or wrote, so the next save asks.
TEST_F(BestandsOpdrachten, ASaveByAnotherCopyDuringOurReadOrWriteIsNotTakenForOurs) {
  bool gedaan = false;
  const auto andereKopie = [&] {
    // The exchange makes the other copy write only once, the first time the hook runs.
    if (std::exchange(gedaan, true)) return;
    std::string fout;
    ASSERT_TRUE(SchrijfBestandVeilig(Pad("doc.D21I"), "DOC:zij", fout)) << fout;
  };
  for (const bool bijLezen : {true, false}) {
    SCOPED_TRACE(bijLezen ? "while reading" : "while writing");
    Bewaar("doc.D21I", "DOC:oud");
    gedaan = false;
    DocHoofdForm& f = Maak();
    // Reading: the hook runs during the menu rebuild, after the file is read and before the open
    // ends.
    if (bijLezen) f.bijMenu = andereKopie;
    ASSERT_TRUE(f.OpenBestand(Pad("doc")));
    if (!bijLezen) {
      // Writing: the hook runs just after our stamp is taken.
      f.GegevensScherm().naSchrijven = andereKopie;
      Typ("eerst");
      ASSERT_TRUE(f.Opslaan());
    }
    EXPECT_TRUE(meldingen->getoond.empty());
    EXPECT_EQ(Lees("doc.D21I"), "DOC:zij");
    Typ("wij");
    meldingen->antwoorden = {mrCancel};
    EXPECT_FALSE(f.Opslaan());
    // One question, the one about another copy's save, proves the stamp was that of our own bytes
    // and not of theirs.
    EXPECT_EQ(meldingen->getoond.size(), 1u);
    EXPECT_EQ(Lees("doc.D21I"), "DOC:zij");
    Opnieuw();
  }
}

TEST_F(BestandsOpdrachten, OpenDialogWantsTheDocumentExtensionAndRechecksTheOpenFileOnCancel) {
  Bewaar("een.D21I", "DOC:een");
  Bewaar("twee.txt", "DOC:twee");
  DocHoofdForm& f = Maak();
  // The .txt choice is refused with a message and the chooser asked again; the lower-case .d21i
  // name is accepted.
  kiezer->antwoorden = {Pad("twee.txt"), Pad("een.d21i")};
  ASSERT_TRUE(f.OpenDialoog());
  EXPECT_EQ(Teksten(), (std::vector<std::string>{"Bestandsnaam moet eindigen op '.D21I'"}));
  ASSERT_EQ(kiezer->gevraagd.size(), 2u);
  EXPECT_FALSE(kiezer->gevraagd[0].opslaan);
  EXPECT_EQ(kiezer->gevraagd[0].filterTekst, "Aangiftebestanden (*.D21I)");
  EXPECT_EQ(kiezer->gevraagd[0].helpContext, 205);
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("een"));
  EXPECT_EQ(DocWaarde, "een");

  // Cancelled while the open file has gone meanwhile: it is closed.
  fs::remove(Pad("een.D21I"));
  meldingen->getoond.clear();
  // A cancelled open dialog checks the current file again; since it is gone, the document is
  // closed with a not-found message.
  EXPECT_FALSE(f.OpenDialoog());
  EXPECT_EQ(Teksten(), (std::vector<std::string>{"Bestand " + Pad("een.D21I") + " niet gevonden"}));
  EXPECT_EQ(f.Document.HuidigBestand(), "");
}

TEST_F(BestandsOpdrachten, EveryCommandEndsWithOneUpdateOfTheScreen) {
  Bewaar("doc.D21I", "DOC:oud");
  DocHoofdForm& f = Maak();
  DocScherm& s = f.GegevensScherm();
  struct Stap {
    const char* naam;
    std::function<void()> doe;
  } stappen[] = {
      {"open", [&] { f.OpenBestand(Pad("doc")); }},
      {"failed open", [&] { f.OpenBestand(Pad("geen")); }},
      {"save as cancelled inside save", [&] { f.Opslaan(); }},
      {"new", [&] { f.Nieuw(); }},
      {"open dialog cancelled", [&] { f.OpenDialoog(); }},
  };
  // Each step must raise the screen's update count by exactly 1, whatever the command's outcome.
  for (const Stap& stap : stappen) {
    SCOPED_TRACE(stap.naam);
    const int voor = s.updates;
    stap.doe();
    EXPECT_EQ(s.updates, voor + 1);
  }
}

TEST_F(BestandsOpdrachten, TheFileOnTheCommandLineIsReadAtStartUp) {
  Bewaar("mijn aangifte.D21I", "DOC:parameter");
  // The expected name joins the two parameters with a space into "mijn aangifte" and leaves out
  // the "/S" switch.
  ProgrammaParameters = {Pad("mijn"), "aangifte.D21I", "/S"};
  DocHoofdForm& f = Maak();
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("mijn aangifte"));
  EXPECT_EQ(DocWaarde, "parameter");
  EXPECT_EQ(f.RecenteBestanden.front(), Pad("mijn aangifte"));
  EXPECT_EQ(Instelling("Huidige_Bestand"), Pad("mijn aangifte"));
}

TEST_F(BestandsOpdrachten, AfterACrashTheLastFileIsReadAgain) {
  Bewaar("laatst.D21I", "DOC:laatst");
  // Settings that show the last run did not close properly, with its current file, so Create reads
  // that file again at start-up.
  ZetInstelling("Correct_afgesloten", "0");
  ZetInstelling("Huidige_Bestand", Pad("laatst"));
  DocHoofdForm& f = Maak();
  EXPECT_EQ(f.Document.HuidigBestand(), Pad("laatst"));
  EXPECT_EQ(DocWaarde, "laatst");
  // The reopened file is also the first file recorded as left.
  EXPECT_EQ(f.verlaten.front(), Pad("laatst"));
}

}  // namespace
