#pragma once
// A file that colleagues read and change at once: the office's settings
// file, and every other settings file, which the same account's second
// workstation may change too. The rule:
// - A change is one whole: it holds the file for writing from before it
//   reads it until it has written it, so no colleague's change comes
//   between and is undone. A read holds it for reading, so it never sees a
//   rewrite in place half way.
// - The hold is an open-file-description lock on one byte far beyond any
//   contents, which binds every account. Whoever waits for it queues for
//   it, so a colleague who keeps changing the file lets a waiter in between
//   two changes. A change waits a few seconds for it; a read waits a second,
//   once a run per file as long as the holder does not let go, and then
//   reads without it: a version counts when two reads in a row agree. A
//   read never waits long on a colleague that hangs.
// - The file keeps its owner, group and rights, whoever changes it: the new
//   bytes go through a new file at the name only where that file can be
//   made exactly what the old one is (this account's or root's, no ACL);
//   otherwise, and where the folder refuses a new file, the file is
//   rewritten in place so that every step leaves the whole old or the whole
//   new settings, followed by blank lines at most.
// - A file that is missing is made only while nothing took its name: what
//   a colleague put there meanwhile is changed instead.
// - Where the file system keeps no locks (NFS mounted with nolock, CIFS
//   with nobrl) nothing is held, and the caller is told so: changes from
//   two machines can then undo each other.
// What holds for a file of at most one memory page (4 KiB): a kill at any
// moment, and a read without the hold, see the whole old or the whole new
// settings. A larger file is written page by page by the system: a kill
// inside the one write of the new bytes, or a read without the hold of a
// writer that stalls between two pages, can meet a mix of the two. Against
// a power loss the file is as safe as the file system keeps it.
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vyn::platform {

struct TPlek;

// What went on beside the outcome of a read or change of a shared file.
struct TGedeeldVerloop {
  // The file system keeps no locks: the file was read or changed without a hold.
  bool zonderSlot = false;
  // A failed rewrite in place whose old bytes could not be put back: that error.
  int nietTeruggezet = 0;
};

// Holds the file open at fd (F_RDLCK or F_WRLCK), waiting in the queue for
// it at most tijd (0: tried once): 0, FoutInGebruik when another still
// holds it then, ENOLCK or EOPNOTSUPP where the file system keeps no such
// locks, or another error number. Without tijd, the bound a change waits.
int NeemHerschrijfSlot(int fd, short soort, std::chrono::milliseconds tijd);
int NeemHerschrijfSlot(int fd, short soort);
// For tests: how long a change waits. Returns the previous bound.
std::chrono::milliseconds ZetHerschrijfWachttijd(std::chrono::milliseconds tijd);

// Reads the whole shared file (at most max bytes, EFBIG beyond) as the rule
// above says. 0 or an error number (FoutInGebruik when it stays held and
// no two reads agree); with gelezen, the status of the file read.
int LeesGedeeldBestand(const TPlek& plek, std::size_t max, std::string& inhoud, struct stat* gelezen = nullptr,
                       TGedeeldVerloop* verloop = nullptr);

// What a change makes of a shared file: oud is what the file holds (nullptr:
// there is none yet). Gives 0 with nieuw set to write it, 0 with nieuw empty
// to leave the file as it is, or an error number to stop with.
using TWijziging = std::function<int(const std::string* oud, std::optional<std::string>& nieuw)>;

// Changes the shared file (at most max bytes are read) as one whole, as the
// rule above says. A file this account may not write is refused (EACCES),
// also for root when it has no write bit. On a failure of a rewrite in
// place the old bytes are put back (verloop: when that failed too). 0 or an
// error number; with geschreven, the status of the file written.
int WijzigGedeeldBestand(const TPlek& plek, std::size_t max, const TWijziging& wijzig,
                         struct stat* geschreven = nullptr, TGedeeldVerloop* verloop = nullptr);

// For tests: called with "wacht" when a read of a shared file starts to wait
// for a colleague's hold, and with "lees" before each read of it without
// the hold. Returns the previous one.
using TGedeeldLezenStap = std::function<void(std::string_view stap, const TPlek& plek)>;
TGedeeldLezenStap ZetGedeeldLezenStap(TGedeeldLezenStap stap);
// For tests: a rewrite in place goes as on a file system without fallocate.
// Returns the previous setting.
bool ZetHerschrijvenZonderFallocate(bool aan);
// For tests: called before each step of a rewrite in place that changes the
// file ("fallocate", "pwrite", "ftruncate", "fsync"). Returns the previous one.
using THerschrijfStap = std::function<void(std::string_view stap)>;
THerschrijfStap ZetHerschrijfStap(THerschrijfStap stap);
// For tests: the lock calls of this file go as on a file system that keeps
// no locks. Returns the previous setting.
bool ZetZonderSloten(bool aan);

}  // namespace vyn::platform
