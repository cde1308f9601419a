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
    SettingsTest::TearDown();
  }
  TKorvalisINI* Inibestand() override { return ini_.get(); }

  // The program's own settings object, as the main window holds it.
  void HoofdForm() {
    ini_ = std::make_unique<TKorvalisINI>();
    ini_->ProgrammaSectie = "Donavo2021";
    ZetHoofdFormInstellingen(this);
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
  // The folders of this account's own notes, made for another account that
  // hands over from the same settings (a test's child that takes it).
  static void EigenMappenVoor(uid_t account) {
    for (const std::string& map : {VerwijdernotitieMap(), PlaatsingenMap()}) {
      const std::string pad = platform::SysteemPad(map);
      std::filesystem::create_directories(pad);
      EXPECT_EQ(::chown(pad.c_str(), account, account), 0) << pad;
      ::chmod(pad.c_str(), 0700);
    }
  }

  std::vector<int> wachten;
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
