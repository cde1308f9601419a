#pragma once
// The deletions a hand-over still has to do: the messages and reports of the
// Waiting-list records it replaced. Each is noted before the list without its
// record is written and carried out after it, so that a hand-over stopped in
// between leaves it to the next one. The notes lie in this account's own
// folder, where no other account can make or remove one.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/deletion_notes.h"
#include "tools/core/outcome.h"

namespace vyn {

// A file to delete: its full path as the system names it, and the file it
// was when it was noted.
struct TTeVerwijderen {
  std::string Pad;
  platform::TBestandsStempel Stempel;
};

// A note's bytes: the stamp's five numbers (device, inode, size, seconds and
// nanoseconds of its time) on the first line, the path on the second.
std::string VerwijdernotitieTekst(const TTeVerwijderen& t);
// False for bytes that are not one whole note.
bool LeesVerwijdernotitie(std::string_view bytes, TTeVerwijderen& t);

// The folder of this account's notes (ends in "/").
std::string VerwijdernotitieMap();

// The notes of one hand-over. Notes that are neither carried out nor kept
// when the object goes are removed: nothing is deleted for them.
class TVerwijderingen {
 public:
  TVerwijderingen() = default;
  ~TVerwijderingen() { Vergeet(); }
  TVerwijderingen(const TVerwijderingen&) = delete;
  TVerwijderingen& operator=(const TVerwijderingen&) = delete;

  // Notes each plain file of this account's in paden (system paths) as it
  // stands now; another account's is never deleted, so not noted. Fails
  // with the reason, naming the folder; then no note of this object stays.
  TUitkomst Noteer(const std::vector<std::string>& paden);
  // Deletes each noted file that is still the file noted; the notes go.
  void Uitvoeren();
  // The notes go; nothing is deleted.
  void Vergeet();

 private:
  std::vector<std::pair<std::string, TTeVerwijderen>> notities_;  // the note's path, what it says
};

// The most notes one sweep looks at; the rest wait for the next hand-over.
inline constexpr std::size_t MaxNotitiesPerRonde = 256;

// Carries out what stopped hand-overs of this account noted, under the
// Waiting list's lock. A note is acted on only when it is a note of this
// account's, for a message or report of the shape this program writes
// (<id> with a message's or report's extension) in this area's send or
// report folder, when that file is still the file noted and this account's,
// and when no list names its id (genoemd: the new record, the Waiting and
// the Processing list). A note for another area waits for a hand-over
// there; every other note of ours goes. Notes that an earlier version left
// beside the files in the shared folders are taken over into our folder
// first when they are ours; those of other accounts are left as they are.
// The number of files removed.
int VoerVerwijderingenUit(const std::set<std::string>& genoemd);

}  // namespace vyn
