#pragma once
// The sending module's library loaded into this process: it creates the
// module's window, shows and closes it, and calls a registered procedure back
// (on the GUI thread) when it has processed messages.
//
// Entry points (plain C; handles and procedure addresses pointer-sized):
//   int32_t CreateZendaal(intptr_t venster)   module handle, 0 = failure
//   void ShowZendaal(int32_t) / UpdateZendaal(int32_t) / CloseZendaal(int32_t) / HideZendaal(int32_t)
//   void SetVerwerkProcZendaal(void (*)())
#include <cstdint>
#include <memory>
#include <string>

#include "platform/trusted_code.h"
#include "tools/core/outcome.h"
#include "tools/sending/deferment.h"
#include "tools/sending/storage_areas.h"

namespace vyn {

class TZendaalFormDLL {
 public:
  using TVerwerkProc = void (*)();
  using TCreate = int32_t (*)(intptr_t);
  using THandle = void (*)(int32_t);
  using TSetProc = void (*)(TVerwerkProc);

  TZendaalFormDLL();
  ~TZendaalFormDLL();  // Destroy: closes the module first
  TZendaalFormDLL(const TZendaalFormDLL&) = delete;
  TZendaalFormDLL& operator=(const TZendaalFormDLL&) = delete;

  // Loads the library and creates the module; fails with the reason. The
  // storage areas are read with what the starting window offers (host).
  TUitkomst Start(intptr_t venster, const TZendaalHost& host = {});
  void Toon();
  void SetVerwerkProc(TVerwerkProc proc);
  void Sluit();
  double GetVersie();

  TVerwerkProc VerwerkProc = nullptr;  // set by the caller before Start
  // Handed over by the window that starts the module, with it: what the
  // module's callback works with. Sluit lets go of it.
  TVerwerkHost Verwerker;
  const std::string& Mode() const { return mode_; }
  bool Geladen() const { return bibliotheek_.IsGeladen(); }
  int32_t ModuleHandle() const { return module_; }

 private:
  friend void VerwerkCallback();
  // The instance whose module the library calls back: the library keeps one
  // procedure for the whole process.
  static TZendaalFormDLL* terugroep_;
  platform::TBibliotheek bibliotheek_;
  int32_t module_ = 0;
  TCreate create_ = nullptr;
  THandle show_ = nullptr, update_ = nullptr, close_ = nullptr, hide_ = nullptr;
  TSetProc setProc_ = nullptr;
  std::string mode_;
  double versie_ = 0;
};

// The one instance of the run.
TZendaalFormDLL& ZendaalFormDLL();

// The procedure the main window registers before Start: works off the
// Processing list with the host handed over with the start (Verwerker of the
// instance that started the module), recalculates the window's page shown and
// lets pending events run.
void VerwerkCallback();

}  // namespace vyn
