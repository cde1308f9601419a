/*
 * Loads the sending module's shared library, binds its entry points and gives it a callback that
 * brings the Processing list into the deferment administration. Start reads the storage areas,
 * checks the library file, makes its folder the working folder (THerstelMap puts the old one back
 * on every exit), loads it and creates the module. It then registers VerwerkProc and points
 * terugroep_ at itself, which is where VerwerkCallback takes its host from. Sluit undoes each of
 * these steps and clears the host.
 */
#include "tools/sending/module_library.h"

#include <QCoreApplication>
#include <cerrno>
#include <cmath>
#include <exception>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/core/errors.h"
#include "tools/files/ini_file.h"
#include "tools/sending/deferment.h"
#include "tools/sending/storage_areas.h"
#include "tools/settings/settings.h"
#include "tools/text/numbers.h"

namespace vyn {

namespace {

// Used only by GetVersie, to skip reading a settings file that is not there.
bool bestaat(const std::string& p) { return platform::Bestaat(platform::SysteemPad(p)); }

void verwerkGebeurtenissen() {
  // Does nothing when no Qt application object exists.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Puts the current folder back whatever way Start ends.
class THerstelMap {
 public:
  // An empty result leaves the working folder untouched on destruction.
  THerstelMap() : map_(platform::Werkmap()) {}
  ~THerstelMap() {
    if (!map_.empty()) platform::ZetWerkmap(map_);
  }

 private:
  std::string map_;
};

}  // namespace

TZendaalFormDLL* TZendaalFormDLL::terugroep_ = nullptr;

TZendaalFormDLL::TZendaalFormDLL() = default;

TZendaalFormDLL::~TZendaalFormDLL() { Sluit(); }

TUitkomst TZendaalFormDLL::Start(intptr_t venster, const TZendaalHost& host) {
  THerstelMap herstel;
  try {
    std::string melding;
    if (!HaalZendaaldirsUitINI(melding, host)) throw EVynFouten("Fout bij ophalen opslaggebieden Zendaal:\r\n" + melding);
    // Entry points are cleared first, so a failed start leaves none of an earlier load callable.
    module_ = 0;
    create_ = nullptr;
    show_ = update_ = close_ = hide_ = nullptr;
    setProc_ = nullptr;
    const std::string map = HaalZendaalProgrammaMap();
    const std::string bestand = map + "libZendaal2002.so";
    struct stat st {};
    // A nonzero result is the error number; ENOENT and ENOTDIR get the short message, others add
    // the system's text.
    if (const int fout = platform::Status(platform::SysteemPad(bestand), st)) {
      // Missing, or reached only through a link another account can have put.
      if (fout == ENOENT || fout == ENOTDIR) throw EVynFouten("Kan programma-bestand niet vinden:\r\n" + bestand);
      throw EVynFouten("Kan programma-bestand niet vinden:\r\n" + bestand + "\r\n" + platform::SysteemFoutTekst(fout));
    }
    if (const int fout = platform::ZetWerkmap(platform::SysteemPad(map)))
      throw EVynFouten("Kan het opslaggebied niet wijzigen naar:\n\r" + map + "\r\n" + platform::SysteemFoutTekst(fout));
    verwerkGebeurtenissen();
    // Loaded only from a file no other account can change, in folders no
    // other account can change, and from the very file judged.
    std::string reden;
    // Laad returns true on failure, with a UTF-8 reason converted to the local code page for the
    // message.
    if (bibliotheek_.Laad(platform::SysteemPad(bestand), reden)) {
      throw EVynFouten(cp::vanUtf8(reden));
    }
    auto zoek = [&](const char* naam) { return bibliotheek_.Functie(naam); };
    create_ = reinterpret_cast<TCreate>(zoek("CreateZendaal"));
    show_ = reinterpret_cast<THandle>(zoek("ShowZendaal"));
    update_ = reinterpret_cast<THandle>(zoek("UpdateZendaal"));
    close_ = reinterpret_cast<THandle>(zoek("CloseZendaal"));
    setProc_ = reinterpret_cast<TSetProc>(zoek("SetVerwerkProcZendaal"));
    hide_ = reinterpret_cast<THandle>(zoek("HideZendaal"));
    // Only create, show and update are required; close, hide and setProc may stay null, and Toon,
    // Sluit and SetVerwerkProc check for that.
    for (const auto& [ptr, naam] : {std::pair<bool, const char*>{create_ != nullptr, "CreateZendaal"},
                                    {show_ != nullptr, "ShowZendaal"},
                                    {update_ != nullptr, "UpdateZendaal"}})
      if (!ptr) throw EVynFouten(std::string("Kan procedure ") + naam + " niet vinden in DLL:\n\r" + bestand);
    module_ = create_(venster);
    if (module_ == 0) throw EVynFouten("Fout bij creeren Zendaalmodule");
    SetVerwerkProc(VerwerkProc);
    // Set only after every step succeeded, so the callback never reaches a half-started instance.
    terugroep_ = this;
    return {};
  } catch (const std::exception& e) {
    Verwerker = TVerwerkHost{};  // no module: nothing will call back
    return TUitkomst::Fout("Fout bij opstarten Zendaalmodule.\n\r" + std::string(e.what()));
  }
}

void TZendaalFormDLL::Toon() {
  if (show_) show_(module_);
}

void TZendaalFormDLL::SetVerwerkProc(TVerwerkProc proc) {
  if (setProc_) setProc_(proc);
}

void TZendaalFormDLL::Sluit() {
  // After a first call close_ is null, so the destructor's later call does not call into the
  // module again.
  if (close_) close_(module_);
  bibliotheek_.Sluit();
  module_ = 0;
  create_ = nullptr;
  show_ = update_ = close_ = hide_ = nullptr;
  setProc_ = nullptr;
  Verwerker = TVerwerkHost{};
  // Cleared only when this instance registered itself.
  if (terugroep_ == this) terugroep_ = nullptr;
}

double TZendaalFormDLL::GetVersie() {
  // A versie_ of zero means not yet read; a file whose version reads as 0 is read again on each
  // call.
  if (std::fabs(versie_) < 0.00000001 && bestaat(ZendaalIniNaam())) {
    try {
      TIniFile ini(ZendaalIniNaam());
      versie_ = static_cast<double>(PuntTekstNaarExt(NormaliseerVersie(ini.ReadString("Zendaal", "Versie", "0.0"))));
      mode_ = ini.ReadString("Zendaal", "ZendaalMode", "*");
    } catch (const std::exception&) {
      versie_ = 0;  // read again next time
    }
  }
  return versie_;
}

TZendaalFormDLL& ZendaalFormDLL() {
  // Created on first use and shared by every caller.
  static TZendaalFormDLL dll;
  return dll;
}

void VerwerkCallback() {
  // A copy: the module may be closed, and its hand-over let go, while the run is under way.
  const TVerwerkHost host = TZendaalFormDLL::terugroep_ ? TZendaalFormDLL::terugroep_->Verwerker : TVerwerkHost{};
  try {
    const TUitkomstMet<bool> verwerkt = VerwerkVerwerklijst(host);
    // A run that fails is reported; false without an error means nothing was done and shows
    // nothing. The page is recalculated either way.
    if (!verwerkt && host.MeldFout) host.MeldFout(verwerkt.Reden());
    if (host.HerberekenHuidigeSubForm) host.HerberekenHuidigeSubForm();
    verwerkGebeurtenissen();
  } catch (const std::exception& e) {
    // Called from the module's code: nothing may be thrown back into it.
    if (host.MeldFout) host.MeldFout("Fout in VerwerkCallback:\r\n" + std::string(e.what()));
  }
}

}  // namespace vyn
