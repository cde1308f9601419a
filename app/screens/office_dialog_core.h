#pragma once
// The office data dialog's logic without its widgets: reading the office
// file at the first show, the BECON checks, the tax-office texts and the write
// at closing. The dialog edits a copy of the office data, which goes back to
// the file (and to KantoorGegevens) at closing; the office file is the
// dialog's document: what is typed marks it, never the return of the window
// the dialog is opened from.
#include <string>

#include "app/return/office_file.h"
#include "tools/files/document.h"

namespace vyn {

class TKantoorDialoogKern {
 public:
  static constexpr const char* kGeenOpslaggebied = "Geen (correct) opslaggebied kantoorgegevens opgegeven.";

  // map: the office folder of the window the dialog is opened from; choosing
  // another folder in the dialog changes it.
  explicit TKantoorDialoogKern(std::string& map) : map_(map) {}

  // The first show: reads the office file of the folder into Gegevens; false
  // (after the warning) when the folder is unusable and the dialog must close
  // at once.
  bool Initialiseer();
  // Writes Gegevens to the office file when a value was changed in the dialog
  // (an untouched dialog writes nothing: the file may hold a colleague's later
  // save). A file saved by another since it was read is overwritten only when
  // the user says so; otherwise that file is read in.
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
  const std::string& Map() const { return map_; }
  // The office file: its name, the version read or last written, and whether
  // a value was changed in the dialog.
  TDocument& Document() { return kantoor_; }
  const TDocument& Document() const { return kantoor_; }

  // The office data the dialog shows and edits.
  TKantoorGegevens Gegevens;

 private:
  // The office file's name; empty when the folder is unusable.
  std::string Pad() const;
  std::string& map_;
  bool leesMislukt_ = false;
  TDocument kantoor_;
};

}  // namespace vyn
