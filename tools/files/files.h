#pragma once
// File services: special, current and temporary folders, copying and deleting
// files, file attributes, the file chooser and opening a file or address with
// its default program. Paths are Windows-1252 texts of POSIX paths.
//
// None of these raises to its caller: failures come back as the reason, are
// reported as described, or give false or an empty text.
#include <QUrl>
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "tools/core/outcome.h"

namespace vyn {

class TBekendeVersie;

// --- Folders ---

// The path of a special folder (platform/special_folders.h), without trailing slash; empty when unknown.
std::string GetSpecialFolderPath(std::int32_t csidl);

std::string HaalMijnDocumentenMap();
// The desktop; $HOME/Desktop when the system names none.
std::string HaalBureaubladMap();
// The path lies in the documents folder or on the desktop (compared in UNC
// form without trailing slash, without regard to case).
bool LigtInPersoonlijkeMap(const std::string& pad);
// The program's own folder is the desktop.
bool DraaitVanafBureaublad();
// The process's current folder; empty on failure.
std::string HaalHuidigeMap();
// The user's own temporary folder (mode 0700, below $TMPDIR or /tmp), without
// trailing slash; created when missing. Empty when it cannot be made safely
// (another account's, or reached through a link another account can have
// put) or its path is longer than 256 characters.
std::string HaalTempMap();

// --- Files ---

// Copies a file and gives the copy the source's time stamp: true. Nothing happens
// (false) when the source is absent or, with alleenAlsAfwezig, the target
// exists. The copy is written under a temporary name and renamed over the
// target, so a failed copy leaves the old target intact; copying a file onto
// itself is refused. Each file is reached once (platform/file_io.h): a link
// another account can have put, at the source or the target, is refused and
// nothing is read or written through it. A failure gives the reason ("Fout
// bij kopiëren bestand:" and the source; a refused link is named).
TUitkomstMet<bool> KopieerBestand(const std::string& bron, const std::string& doel, bool alleenAlsAfwezig);
// The same when the target is absent or has an older time stamp than the
// source as it was opened: true when a copy as new as the source stands at
// doel afterwards (copied now or before), false when there is no source.
TUitkomstMet<bool> KopieerAlsNieuwer(const std::string& bron, const std::string& doel);
// The source exists and the target is absent or has an older time stamp.
bool IsNieuwer(const std::string& bron, const std::string& doel);
// True when the file is gone afterwards (also when it was absent); a
// read-only file is made writable first. A link at the name is removed
// itself; a link on the way that another account can have put is refused.
// foutTekst says why a delete failed.
bool VerwijderBestand(const std::string& bestand, std::string& foutTekst);
bool VerwijderBestandStil(const std::string& bestand);

// Writes the bytes to the file atomically: a hidden temporary file in the
// same folder, flushed, renamed over the old one, whose permissions it keeps;
// then the folder is flushed. A symbolic link is written through to its
// target where no other account can have put it (platform/file_io.h), else
// refused. A read-only file, a folder, a pipe or a device is not replaced. On
// failure the old file is intact and foutTekst says why (the system's text).
// A save that is killed leaves at most the one temporary file, which the next
// save of the same file takes over. With versie, a save remembers there
// what it wrote.
bool SchrijfBestandVeilig(const std::string& bestand, const std::string& bytes, std::string& foutTekst,
                          TBekendeVersie* versie = nullptr);
// The same into a file reached before (platform::TGedeeldeMap::Bereik):
// through its folder and name, never by its path again.
bool SchrijfBestandVeilig(const platform::TPlek& plek, const std::string& bytes, std::string& foutTekst,
                          TBekendeVersie* versie = nullptr);

// --- File attributes ---

// The Windows attribute bits that callers pass. Only read-only has a meaning
// here (no write bits); hidden, system and archive are accepted and ignored.
inline constexpr std::int32_t faReadOnly = 0x01;
inline constexpr std::int32_t faHidden = 0x02;
inline constexpr std::int32_t faSysFile = 0x04;
inline constexpr std::int32_t faArchive = 0x20;

// A failure gives the reason, naming the routine and the file.
TUitkomst PlaatsBestandsKenmerken(const std::string& bestand, std::initializer_list<std::int32_t> kenmerken);
TUitkomst VerwijderBestandsKenmerken(const std::string& bestand, std::initializer_list<std::int32_t> kenmerken);

// --- File chooser ---

// What the open dialog is asked to show.
struct TBestandKeuze {
  std::string filterTekst;    // the filter as the user sees it: description + " (" + pattern + ") "
  std::string filterPatroon;  // "*.ext" or the one file name allowed
  std::string standaardExtensie;
  std::string beginMap;
  int helpContext = 0;  // 0: no help button
  // The save side: any name may be given, the proposed name (beginNaam)
  // stands in the name field and an existing file needs confirming.
  bool opslaan = false;
  std::string beginNaam;
  std::string titel;  // empty: the chooser's own caption
};

// The open and save dialog: the real one is a Qt file dialog, tests install a
// scripted one. Gives the full name of the confirmed file, nothing when cancelled.
class IBestandKiezer {
 public:
  virtual ~IBestandKiezer() = default;
  virtual std::optional<std::string> kies(const TBestandKeuze& keuze) = 0;
};

// Installs the chooser; returns the previous one. Without one every choice is cancelled.
std::shared_ptr<IBestandKiezer> ZetBestandKiezer(std::shared_ptr<IBestandKiezer> k);

// The installed chooser asked as it is; nothing when cancelled or when none is installed.
std::optional<std::string> VraagBestand(const TBestandKeuze& keuze);

// The file chooser. With alleenDezeNaam not empty only a file of that name
// (without regard to case) is accepted; another choice is refused, and the
// outcome says so for the caller to show. gekozen is the chosen file's full
// name, or empty (also when cancelled, which is no failure).
TUitkomst KiesBestand(const std::string& alleenDezeNaam, const std::string& omschrijving, const std::string& extensie,
                 std::string& gekozen, int helpContext, const std::string& beginMap, const std::string& titel = {});

// --- Opening with the default program ---

// Hands a file or address to the desktop; the program installs the desktop's
// (tools/services/desktop_opener.h), tests a recording one.
class IStandaardProgramma {
 public:
  virtual ~IStandaardProgramma() = default;
  virtual bool open(const QUrl& adres) = 0;
  // The same, and told whether the desktop took it: afloop runs once, with
  // true when the desktop's opener ended with success and false when it
  // failed (a desktop without a program for the address). False, and afloop
  // never runs, when nothing could be started. An opener that only starts
  // counts a start as taken.
  virtual bool openMetAfloop(const QUrl& adres, std::function<void(bool genomen)> afloop) {
    if (!open(adres)) return false;
    if (afloop) afloop(true);
    return true;
  }
};

// Installs the opener; returns the previous one. Until one is installed
// nothing opens (ENOEXEC).
std::shared_ptr<IStandaardProgramma> ZetStandaardProgramma(std::shared_ptr<IStandaardProgramma> p);
// The installed opener (null when none).
std::shared_ptr<IStandaardProgramma> StandaardProgramma();

enum class TOpenModus {
  Alles,          // the program's own files and addresses
  AlleenWebAdres  // an address from outside: only http, https and mailto
};

// Texts of four characters or less open nothing. A text with a scheme
// ("https://...", "mailto:...") is an address, anything else a file, which
// must exist.
bool OpenMetStandaardProgramma(const std::string& doel, TOpenModus modus = TOpenModus::Alles);
// 0 on success, else an error code: ENOENT (no such file), EINVAL (refused or
// malformed address), ENOEXEC (nothing could open it).
int OpenMetStandaardProgrammaEx(const std::string& doel, TOpenModus modus = TOpenModus::Alles);
// The same with the desktop's answer (IStandaardProgramma::openMetAfloop):
// afloop runs only after a 0, once the opener has ended.
int OpenMetStandaardProgrammaEx(const std::string& doel, TOpenModus modus, std::function<void(bool genomen)> afloop);

}  // namespace vyn
