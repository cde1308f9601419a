#pragma once
// A settings world with the sending module's areas below a temporary folder T.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/codepage.h"
#include "settings/settings_fixture.h"
#include "support/fake_presenter.h"
#include "tools/sending/deferment.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/status_list.h"
#include "tools/sending/storage_areas.h"

namespace vyn::test {

class SendingTest : public SettingsTest, public IHoofdFormInstellingen {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    Zendaal() = TZendaalStaat{};
    StatusTijd().Wacht = [this](int ms) { wachten.push_back(ms); };
    StatusTijd().Nu = [this] { return nu; };
    nu = static_cast<int64_t>(std::time(nullptr));
  }
  void TearDown() override {
    StatusTijd() = TStatusTijd{};
    Zendaal() = TZendaalStaat{};
    ini_.reset();
    for (const std::string& thuis : thuizen_) std::filesystem::remove_all(thuis);
    SettingsTest::TearDown();
  }
  TKorvalisINI* Inibestand() override { return ini_.get(); }

  // The program's own settings object, as the main window holds it.
  void HoofdForm() {
    ini_ = std::make_unique<TKorvalisINI>();
    ini_->ProgrammaSectie = "Donavo2021";
    ZetHoofdFormInstellingen(this);
  }
  // Settings of its own for another account that a test's child becomes, as
  // every account has them (another's are closed to it): a home of its own,
  // outside the test's folder (which a test may open to everybody), with a
  // copy of this account's local settings. GebruikThuis, in the child, makes
  // them the child's.
  std::string ThuisVoor(uid_t account) {
    namespace fs = std::filesystem;
    const std::string thuis = (SettingsRoot() / ("thuis-" + std::to_string(account))).string();
    fs::remove_all(thuis);
    const std::string instellingen = thuis + "/Korvalis/Instellingen";
    fs::create_directories(instellingen);
    if (fs::exists(HaalLokaleIniNaam())) fs::copy_file(HaalLokaleIniNaam(), instellingen + "/KorvalisLokaal.ini");
    EXPECT_EQ(::chown(thuis.c_str(), account, account), 0);
    for (const auto& e : fs::recursive_directory_iterator(thuis)) ::lchown(e.path().c_str(), account, account);
    ::chmod(thuis.c_str(), 0700);
    thuizen_.push_back(thuis);
    return thuis;
  }
  void GebruikThuis(const std::string& thuis) {
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) ::setenv(xdg, thuis.c_str(), 1);
    HoofdForm();
  }
  std::string T(const std::string& sub = "") const { return (dir.path() / sub).string(); }
  // The same folder as the program holds it, in Windows-1252 (sub is UTF-8 source text).
  std::string W(const std::string& sub) const { return cp::vanUtf8(T(sub)); }
  void Lokaal(const std::string& inhoud) { schrijf(HaalLokaleIniNaam(), inhoud); }
  // A data area with the module installed (classic mode).
  void Module(const std::string& data = "zoru") {
    std::filesystem::create_directories(T(data) + "/DLL");
    WriteFileBytes(T(data) + "/DLL/ZendaalClassic", "");
    WriteFileBytes(T(data) + "/DLL/Zendaal.INI", "[Zendaal]\r\nZendaalMode=Classic\r\nVersie=13.2\r\n");
  }

  // The record of one gift-tax return of 2021: run `run` with message `id`.
  static TStatusRecord AangifteRecord(int32_t run, const std::string& id) {
    TStatusRecord r;
    r.ProgramID() = 203;
    r.Naam() = "J. Jansen";
    r.FiNummer() = "123456782";
    r.Periode() = 40;
    r.Jaar() = 2021;
    r.Soort() = 10;
    r.Runnummer() = run;
    r.BerichtID() = id;
    return r;
  }
  // One record of a status list, as its bytes: the message id with a status.
  static std::string LijstRecord(const std::string& id, int32_t status = 1) {
    TStatusRecord r;
    r.ProgramID() = 203;
    r.Status() = status;
    r.BerichtID() = id;
    return std::string(reinterpret_cast<const char*>(r.Data()), TStatusRecord::Grootte);
  }

  // Notes, as a hand-over of this account does, that it placed the message
  // at pad (UTF-8, as it stands now) for rec, with the report at verslag.
  static void Geplaatst(const TStatusRecord& rec, const std::string& pad, const std::string& verslag = "") {
    auto stempel = [](const std::string& p) {
      struct stat st {};
      EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
      return TTeVerwijderen{p, platform::StempelVan(st)};
    };
    TPlaatsing p{rec, stempel(pad), verslag.empty() ? TTeVerwijderen{} : stempel(verslag)};
    const TUitkomst genoteerd = NoteerPlaatsing(p);
    EXPECT_TRUE(genoteerd) << genoteerd.Reden();
  }
  std::vector<int> wachten;
  std::vector<std::string> thuizen_;
  int64_t nu = 0;
  // What the program's main window gives the Processing list's run: its year.
  TVerwerkHost verwerker = [] {
    TVerwerkHost h;
    h.BelastingJaar = 2021;
    return h;
  }();

 private:
  std::unique_ptr<TKorvalisINI> ini_;
};

}  // namespace vyn::test
