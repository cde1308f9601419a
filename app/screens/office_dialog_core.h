#pragma once
// The office data dialog's logic without its widgets: reading the office
// file at the first show, the BECON checks, the tax-office texts, the modified
// state of the return and the write at closing.
#include <string>

#include "tools/files/document.h"
#include "tools/files/file_stamp.h"

namespace vyn {

class TKantoorDialoogKern {
 public:
  static constexpr const char* kGeenOpslaggebied = "Geen (correct) opslaggebied kantoorgegevens opgegeven.";

  // The first show: reads the office file of KantoorMap; false (after the
  // warning) when the folder is unusable and the dialog must close at once.
  bool Initialiseer();
  // The changed state of the window's document (none: no document) is kept
  // aside while the dialog is shown.
  void BijTonen(TDocument* document);
  // Puts it back and writes the office file when a value was changed in the
  // dialog (an untouched dialog writes nothing: the file may hold a
  // colleague's later save). A file saved by another since it was read is
  // overwritten only when the user says so; otherwise that file is read in.
  void BijSluiten();
  // After every value change: the tax offices' texts from their numbers.
  void VerwerkWijziging();
  // A folder chosen with "wijzigen...": false when it is the same one. The
  // office file found there is read; otherwise the data shown go there.
  bool WisselMap(const std::string& map);

  // The error labels: shown for a filled number that fails its check.
  static bool BeconFout(const std::string& nummer);
  bool BeconKantoorFout() const;
  bool BeconVerzendFout() const;

  bool LeesMislukt() const { return leesMislukt_; }
  // A value was changed in the dialog.
  bool Gewijzigd = false;

 private:
  bool leesMislukt_ = false;
  TDocument* document_ = nullptr;
  bool bewaardGewijzigd_ = false;
  // The office file as read or last written.
  TBekendeVersie versie_;
};

}  // namespace vyn
