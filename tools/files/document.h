#pragma once
// One open document: its file, the version of that file its window holds,
// whether its data changed or a value is being typed into them, and what the
// user answered about saving it. The window shows the questions and writes
// the data; what an answer, a save or an edit means for the document is
// decided here, and nothing else sets or clears its changed mark. A dialog
// that edits data of its own (the office data, the print settings, a
// calculator) marks a document of its own, so the return's mark says only
// whether the return changed.
#include <functional>
#include <optional>
#include <string>

#include "tools/files/file_stamp.h"

namespace vyn {

class TDocument {
 public:
  enum class TAntwoord { Ja, Nee, Annuleren };
  // What autosave does now.
  enum class TAutoOpslaan {
    Niets,           // unchanged or unnamed
    Opslaan,         // save it
    Overslaan,       // another copy saved the file: leave it, already said
    OverslaanMelden  // the same, the first time for this version of the file: say so
  };

  // The document's file without extension; '' = new and unnamed.
  const std::string& HuidigBestand() const { return huidigBestand_; }
  // The data changed since they were read or saved.
  bool GegevensGewijzigd() const { return gegevensGewijzigd_; }
  // A value is being typed that the data do not hold yet (a cell still in its
  // editor); every command on the document takes it first.
  bool InvoerBezig() const { return invoerBezig_; }
  // Whether there is anything to save: the data changed, or a value is being
  // typed, which counts as a change until it is taken in or given up.
  bool Gewijzigd() const { return gegevensGewijzigd_ || invoerBezig_; }
  // A value changed since the last update cycle (the next one is a full one).
  bool GewijzigdSindsCyclus() const { return gewijzigdSindsCyclus_; }
  // The file as this window read it or last wrote it; readers and writers record it here.
  TBekendeVersie Versie;
  // Told each time Gewijzigd() turns (the window's save item follows it).
  std::function<void()> OnGewijzigd;

  // The document is the file `bestand` (without extension): the one about to
  // be read, or the name it is saved under; '' leaves it unnamed.
  void ZetBestand(const std::string& bestand) { huidigBestand_ = bestand; }
  // A bound value changed: the document is changed and an earlier "Nee" no
  // longer holds.
  void Wijziging();
  // The user began typing a value; it ends when the control reads it back or
  // the form commits its pending edit.
  void InvoerBegonnen();
  void InvoerAfgerond();
  void CyclusKlaar() { gewijzigdSindsCyclus_ = false; }
  // Afresh: no file, unchanged, no version known, no answer (new, a read, a reset).
  void Vergeet();

  // The file as it lies on disk, reached once for a save
  // (platform::TGedeeldeMap::Bereik), when another copy of the program saved
  // it since this window read or wrote it: the look and the save that
  // follows it judge the same file.
  std::optional<TBestandsStempel> EldersGewijzigd(const platform::TPlek& plek) const;

  // The save: schrijf writes the data and records in its argument what it
  // wrote. The data are then unchanged and no earlier answer holds; a value
  // still being typed (autosave takes none) is still to come. What schrijf
  // throws passes on, and the document stays changed.
  void Opslaan(const std::function<void(TBekendeVersie&)>& schrijf);

  // Autosave has something to write: the data changed and the document has a name.
  bool AutomatischOpTeSlaan() const { return gegevensGewijzigd_ && !huidigBestand_.empty(); }
  // With autosave on: save, or leave alone a file that another copy saved
  // (plek: the file reached once for the save that follows), which the user
  // hears of once per version.
  TAutoOpslaan AutomatischOpslaan(const platform::TPlek& plek);

  // The save question before a command. verlaten: the command leaves the
  // document (new, open, close, convert); otherwise it stays open (print, the
  // checks), a "Nee" keeps it changed, and such a command does not ask again
  // until the next change. automatisch: autosave is on, a named document is
  // saved without a question. vraag asks the user; opslaan saves and says
  // whether it did. True when the command may go on.
  bool VraagOpslaan(bool verlaten, bool automatisch, const std::function<TAntwoord()>& vraag,
                    const std::function<bool()>& opslaan);
  // The command that was to leave the document did not (its chooser or dialog
  // was cancelled): the data "Nee" let go are still shown, so they are changed
  // again. After a save there is nothing to undo.
  void NietVerlaten();

 private:
  // Sets the marks and tells OnGewijzigd when Gewijzigd() turned.
  void ZetMarkeringen(bool gegevens, bool invoer);

  std::string huidigBestand_;
  bool gegevensGewijzigd_ = false;
  bool invoerBezig_ = false;
  bool gewijzigdSindsCyclus_ = true;
  enum class TAfgeslagen { Niet, BlijftOpen, Verlaten };
  TAfgeslagen afgeslagen_ = TAfgeslagen::Niet;
  // The other copy's version that autosave last left alone.
  TBestandsStempel autoOverslagen_;
};

}  // namespace vyn
