#pragma once
// Record and file locks on a data file shared by several users.
//
// Names are Windows-1252 texts, like every path of the program.
//
// Two companion files lie next to the data file B: the guard B + "!" (empty;
// whoever holds it may change the slot file) and the slot file B + "#" (32-bit
// little-endian slots: 0 free, -1 the whole file claimed, else a locked record
// id). The names and the slot format are shared with the maker's other
// programs. The guard is held with an open-file-description lock over the
// whole file, which also reaches NFS and CIFS servers, and only while its
// name still leads to the file locked; its holder locks the slot file too,
// so that a guard removed and made anew while held lets nobody else in.
//
// Results: 0 success; 5 locked by someone else, or the guard stayed held for
// every try; any other value is the Windows-style error code of the failing
// open (3 for a missing folder, 87 for an id that is no record number).
// A companion file that cannot be created, a link (never followed) or
// anything but a plain file at a companion's name, one that this account may
// not open (a permission problem, never taken for a lock in use), and a read
// or write error on the slot file, throw EVynFouten (the file and the reason,
// in Dutch) after both files are closed. A slot file
// of more than lockMaxSlots slots is damaged: it is not read, and the
// operation throws EVynFouten saying so.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace vyn {

inline constexpr std::uint16_t lockGelukt = 0;
inline constexpr std::uint16_t lockBezet = 5;
inline constexpr std::uint16_t lockOngeldigId = 87;
// The most slots a slot file holds: more records than a shared data file has
// are never locked at once. With all of them taken a registration gives 5.
inline constexpr std::size_t lockMaxSlots = 16384;

// Registers the id (locks that record).
std::uint16_t MeldGebruikerAan(const std::string& basisNaam, std::int32_t id);
// Unregisters the id everywhere in the slot file.
std::uint16_t MeldGebruikerAf(const std::string& basisNaam, std::int32_t id);
// Claims the whole data file; refused while any record is locked.
std::uint16_t ClaimExclusief(const std::string& basisNaam);
// Releases an exclusive claim.
std::uint16_t GeefExclusiefVrij(const std::string& basisNaam);

// How the guard waits between tries: `slaap` sleeps the given milliseconds,
// `willekeurig` gives a number in 0..499. Tests install their own, and with
// `vastgehouden` see what others meet while an operation holds the guard
// (called then, before its body).
struct TLockWachten {
  std::function<void(int ms)> slaap;
  std::function<int()> willekeurig;
  std::function<void()> vastgehouden;
};
// Installs the waits (an empty member means the real one); returns the previous.
TLockWachten ZetLockWachten(TLockWachten wachten);

}  // namespace vyn
