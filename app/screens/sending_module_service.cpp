/*
 * Wraps the process-wide sending-module library behind IZendaalModule and counts the windows that
 * use it, so the library is started once and closed only when its last user closes. Start
 * registers a window with its processing host, and Sluit removes it and hands the library's
 * callback host to the next window in the list. ZendaalHulpVan builds the settings callbacks that
 * the module reads through a main form. ZendaalModuleDienst holds one service place, and by
 * default it makes TEchteZendaalModule.
 */
#include "app/screens/sending_module_service.h"

#include <vector>

#include "platform/codepage.h"
#include "platform/file_io.h"

#include "tools/sending/deferment.h"
#include "tools/sending/module_library.h"
#include "tools/sending/storage_areas.h"
#include "tools/files/ini_file.h"
#include "tools/forms/main_form.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

bool IsStandIn() {
  const std::string naam = ZendaalIniNaam();
  // Without a name or a regular file, the answer is false and the ini file is never opened.
  if (naam.empty() || !platform::IsGewoonBestand(cp::naarUtf8(naam))) return false;
  TIniFile ini(naam);
  return ini.ReadBool("Zendaal", "StandIn", false);
}

class TEchteZendaalModule : public IZendaalModule {
 public:
  bool HaalZendaaldirsUitINI(std::string& melding, const TZendaalHost& host) override {
    return vyn::HaalZendaaldirsUitINI(melding, host);
  }
  double GetVersie() override { return ZendaalFormDLL().GetVersie(); }
  bool Start(std::intptr_t venster, const TZendaalHost& host, const TVerwerkHost& verwerker) override {
    // Dropping this window's earlier entry first keeps a repeated Start from listing the window
    // twice.
    std::erase_if(gebruikers_, [venster](const TGebruiker& g) { return g.venster == venster; });
    // One library for the process: a second window uses the module already loaded.
    if (!ZendaalFormDLL().Geladen()) {
      // The callback and host are set only when the library loads, so a later window's host waits
      // until Sluit moves the callback to it.
      ZendaalFormDLL().VerwerkProc = VerwerkCallback;
      ZendaalFormDLL().Verwerker = verwerker;
      // On failure the window is not added to the list, so a later Sluit for it finds nothing to
      // remove.
      const TUitkomst gestart = ZendaalFormDLL().Start(venster, host);
      if (!gestart) {
        ToonFout(gestart.Reden());
        return false;
      }
    }
    gebruikers_.push_back({venster, verwerker});
    return true;
  }
  void Toon() override {
    ZendaalFormDLL().Toon();
    // The stand-in has no window of its own: the program says what it is.
    if (IsStandIn())
      ToonMelding("Dit is de stand-in van de Zendaalmodule, om het programma te proberen; de echte "
                  "Zendaalmodule is een apart product.\r\nDe stand-in neemt de aangiften uit de uitbak (" +
                      vyn::HaalVerzendMap() + ") maar verzendt niets.",
                  TMsgDlgType::mtInformation, mbOK);
  }
  void Sluit(std::intptr_t venster) override {
    // Only the front entry's host is the one the library calls back with.
    const bool eigenHost = !gebruikers_.empty() && gebruikers_.front().venster == venster;
    std::erase_if(gebruikers_, [venster](const TGebruiker& g) { return g.venster == venster; });
    // With windows A then B, closing A makes B the front and gives its host to the library;
    // closing B then empties the list and closes the library.
    if (gebruikers_.empty()) {
      ZendaalFormDLL().Sluit();
    } else if (eigenHost) {
      // The module stays for the other windows; its callback works for one of them.
      ZendaalFormDLL().Verwerker = gebruikers_.front().verwerker;
    }
  }
  bool VerwerkVerwerklijst(const TVerwerkHost& verwerker) override {
    const TUitkomstMet<bool> verwerkt = vyn::VerwerkVerwerklijst(verwerker);
    if (!verwerkt) ToonFout(verwerkt.Reden());
    // The result is true only when processing ran without error and reported true.
    return verwerkt && verwerkt.Waarde();
  }
  std::string HaalVerzendMap() override { return vyn::HaalVerzendMap(); }

 private:
  // The windows that started the module and have not closed it, the one whose
  // host the callback works with first.
  struct TGebruiker {
    std::intptr_t venster;
    TVerwerkHost verwerker;
  };
  std::vector<TGebruiker> gebruikers_;
};

}  // namespace

TZendaalHost ZendaalHulpVan(TVynHoofdForm* hoofd) {
  TZendaalHost h;
  // A null form gives a host whose callbacks are all empty.
  if (!hoofd) return h;
  h.LogTijd = [hoofd](const std::string& t) { hoofd->LogTijd(t); };
  h.IniWaardeBestaat = [hoofd](const std::string& s, const std::string& k) { return hoofd->IniWaardeBestaat(s, k); };
  h.LeesMapInstelling = [hoofd](const std::string& s, const std::string& k) {
    std::string map;
    hoofd->LeesMapInstelling(s, k, map, "");
    return map;
  };
  h.Inibestand = [hoofd] { return hoofd->Inibestand(); };
  return h;
}

TDienstPlaats<IZendaalModule>& ZendaalModuleDienst() {
  // As a function-local static, it is built once on the first call, and C++11 makes that
  // initialisation thread-safe.
  static TDienstPlaats<IZendaalModule> d([]() -> std::shared_ptr<IZendaalModule> {
    return std::make_shared<TEchteZendaalModule>();
  });
  return d;
}

}  // namespace vyn
