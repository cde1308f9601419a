#include "app/screens/sending_module_service.h"

#include <QFileInfo>

#include "platform/codepage.h"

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
  if (naam.empty() || !QFileInfo(cp::naarQString(naam)).isFile()) return false;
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
    ZendaalFormDLL().VerwerkProc = VerwerkCallback;
    ZendaalFormDLL().Verwerker = verwerker;
    const TUitkomst gestart = ZendaalFormDLL().Start(venster, host);
    if (!gestart) ToonFout(gestart.Reden());
    return gestart.Gelukt();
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
  void Sluit() override { ZendaalFormDLL().Sluit(); }
  bool VerwerkVerwerklijst(const TVerwerkHost& verwerker) override {
    const TUitkomstMet<bool> verwerkt = vyn::VerwerkVerwerklijst(verwerker);
    if (!verwerkt) ToonFout(verwerkt.Reden());
    return verwerkt && verwerkt.Waarde();
  }
  std::string HaalVerzendMap() override { return vyn::HaalVerzendMap(); }
};

}  // namespace

TZendaalHost ZendaalHulpVan(TVynHoofdForm* hoofd) {
  TZendaalHost h;
  if (!hoofd) return h;
  h.LogTijd = [hoofd](const std::string& t) { hoofd->LogTijd(t); };
  h.IniWaardeBestaat = [hoofd](const std::string& s, const std::string& k) { return hoofd->IniWaardeBestaat(s, k); };
  h.LeesMapInstelling = [hoofd](const std::string& s, const std::string& k) {
    std::string map;
    hoofd->LeesMapInstelling(s, k, map, "");
    return map;
  };
  return h;
}

TDienstPlaats<IZendaalModule>& ZendaalModuleDienst() {
  static TDienstPlaats<IZendaalModule> d([]() -> std::shared_ptr<IZendaalModule> {
    return std::make_shared<TEchteZendaalModule>();
  });
  return d;
}

}  // namespace vyn
