#pragma once
// How the main window reaches the sending module at start-up: its storage
// areas, its library and its processed list. The real one uses the sending
// library; tests install a scripted one.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/core/service_slot.h"

namespace vyn {

class IZendaalModule {
 public:
  virtual ~IZendaalModule() = default;
  // The storage areas could be read and are usable; else the reason in melding.
  virtual bool HaalZendaaldirsUitINI(std::string& melding) = 0;
  // The installed module's version (13.2 and higher may send).
  virtual double GetVersie() = 0;
  // Registers the processing procedure and loads and creates the module.
  virtual bool Start(std::intptr_t venster) = 0;
  virtual void Toon() = 0;
  virtual void Sluit() = 0;
  // Works off the module's list of processed messages.
  virtual bool VerwerkVerwerklijst() = 0;
  // The outbox folder ("/" at the end).
  virtual std::string HaalVerzendMap() = 0;
};

TDienstPlaats<IZendaalModule>& ZendaalModuleDienst();

}  // namespace vyn
