#pragma once
// The stand-in sending module: what the real module does with the outbox, as far
// as the programs that hand messages to it can see. Each pass takes the
// Waiting list under its lock, moves the message file of every record whose
// message lies in the send area to the data area's "Verzonden/" folder (a
// plain folder, never a link; never over a message sent before; in a group's
// share the group's, see OpenVerzonden), then moves
// those records into the Processing list (with their status and date set)
// and leaves the other records waiting. Its reader and writer of the lists
// and locks are its own, written from the file layouts, so they catch the
// program's mistakes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared_folder.h"

namespace vyn::zendaal {

inline constexpr int RecordGrootte = 753;
inline constexpr int StatusOfs = 276;
inline constexpr int BerichtIDOfs = 659;
inline constexpr int UitstelDatumOfs = 697;
inline constexpr int ProgramIDOfs = 541;

// Folders and list names are file-system paths (UTF-8).
struct TModuleMappen {
  std::string Data;       // with "/"
  std::string Verzend;    // the send area, with "/"
  std::string Wachtlijst;
  std::string Verwerklijst;
  uint8_t Status = 3;     // the status a handled record gets
  int Interval = 1000;    // ms between the library's own passes; 0: none, passes only when asked
};

// The areas of a data area, or of a separate send area when one is given.
TModuleMappen MappenVan(const std::string& data, const std::string& uitDir = "");
// The areas as the module's settings file "Zendaal.INI" gives them ([Zoru]
// Zoru_DIR, Uit_dir, in Windows-1252; [StandIn] Status, Interval); false when
// it names no data area.
bool LeesModuleIni(const std::string& iniNaam, TModuleMappen& mappen);

// "ddmmyyyy" of today.
std::string Vandaag();

// The 5-byte lock of a list: "<list without extension>.inf".
std::string LockNaam(const std::string& lijst);
// Takes the lock (byte 1, counter kept); false when another holds it, or
// when the lock file is a link or no plain file (reden says which).
bool NeemLock(const std::string& lijst, int32_t& teller, std::string* reden = nullptr);
// Releases it with the given counter.
bool GeefLockVrij(const std::string& lijst, int32_t teller);

// The records of a list file (a short tail ignored, empty slots skipped).
// Written under the list's own name: a symbolic link or anything but a plain
// file at that name is refused by both, never read nor written through
// (reden names it).
bool LeesLijst(const std::string& lijst, std::vector<std::string>& records, std::string* reden = nullptr);
bool SchrijfLijst(const std::string& lijst, const std::vector<std::string>& records, std::string* reden = nullptr);

// The folder "Verzonden" of the data area data, opened, made when missing.
// In a group's share (a set-group-id folder its group writes) every
// colleague's pass moves messages into it and no one may remove or replace
// another's: it is made of the area's group, writable for it and sticky
// (03770), and one of ours of an earlier version is put right so. Elsewhere
// it is ours alone (0755). 0 or an error number; with uitleg, in Dutch, what
// keeps colleagues out of one of another account's, and what to do (empty
// when nothing does).
int OpenVerzonden(const platform::TGedeeldeMap& data, platform::TGedeeldeMap& verzonden, std::string* uitleg = nullptr);

// One pass over the outbox: the number of records handled, or -1 when a list
// was busy or its lock refused (nothing changed; the next pass tries again;
// reden says why). A message that could not go (one of an id already sent,
// another file swapped in at its name) stays in the outbox with its record
// waiting; reden then says which and why, one line each (for a "Verzonden"
// that refuses us, with what OpenVerzonden tells of it).
int VerwerkUitbak(const TModuleMappen& mappen, std::string* reden = nullptr);

}  // namespace vyn::zendaal
