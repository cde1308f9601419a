#include "app/screens/sending_module_service.h"

#include "tools/sending/deferment.h"
#include "tools/sending/module_library.h"
#include "tools/sending/storage_areas.h"

namespace vyn {

namespace {

class TEchteZendaalModule : public IZendaalModule {
 public:
  bool HaalZendaaldirsUitINI(std::string& melding) override { return vyn::HaalZendaaldirsUitINI(melding); }
  double GetVersie() override { return ZendaalFormDLL().GetVersie(); }
  bool Start(std::intptr_t venster) override {
    ZendaalFormDLL().VerwerkProc = VerwerkCallback;
    return ZendaalFormDLL().Start(venster);
  }
  void Toon() override { ZendaalFormDLL().Toon(); }
  void Sluit() override { ZendaalFormDLL().Sluit(); }
  bool VerwerkVerwerklijst() override { return vyn::VerwerkVerwerklijst(); }
  std::string HaalVerzendMap() override { return vyn::HaalVerzendMap(); }
};

}  // namespace

TDienstPlaats<IZendaalModule>& ZendaalModuleDienst() {
  static TDienstPlaats<IZendaalModule> d([]() -> std::shared_ptr<IZendaalModule> {
    return std::make_shared<TEchteZendaalModule>();
  });
  return d;
}

}  // namespace vyn
