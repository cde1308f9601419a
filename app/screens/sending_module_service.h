#pragma once
// How the main window reaches the sending module at start-up: its storage
// areas, its library and its processed list. The window gives what it offers
// with each call; the real one uses the sending library, tests install a
// scripted one.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/core/service_slot.h"
#include "tools/sending/deferment.h"
#include "tools/sending/storage_areas.h"

namespace vyn {

class IZendaalModule {
 public:
  virtual ~IZendaalModule() = default;
  // The storage areas could be read and are usable; else the reason in melding.
  virtual bool HaalZendaaldirsUitINI(std::string& melding, const TZendaalHost& host) = 0;
  // The installed module's version (13.2 and higher may send).
  virtual double GetVersie() = 0;
  // Registers the processing procedure, hands it the starting window's host
  // and loads and creates the module.
  virtual bool Start(std::intptr_t venster, const TZendaalHost& host, const TVerwerkHost& verwerker) = 0;
  virtual void Toon() = 0;
  // The window `venster` is done with the module; the last one closes it.
  virtual void Sluit(std::intptr_t venster) = 0;
  // Works off the module's list of processed messages.
  virtual bool VerwerkVerwerklijst(const TVerwerkHost& verwerker) = 0;
  // The outbox folder ("/" at the end).
  virtual std::string HaalVerzendMap() = 0;
};

TDienstPlaats<IZendaalModule>& ZendaalModuleDienst();

class TVynHoofdForm;
// What a main window offers the reading of the storage areas: its start-up
// timing and its settings; none: nothing.
TZendaalHost ZendaalHulpVan(TVynHoofdForm* hoofd);

}  // namespace vyn
