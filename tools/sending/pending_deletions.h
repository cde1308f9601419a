#pragma once
// What a hand-over may delete, and what it still has to. Every account of a
// send area writes its lists, so a record in them proves nothing: a hand-over
// deletes a message, and the report beside it, only where this account's own
// record of what it placed (TPlaatsing) shows that it placed that message for
// the same return and that it still stands there as placed, waiting to be
// sent. The deletions are noted before the list without the replaced record
// is written and carried out after it, so that a hand-over stopped in between
// leaves them to the next one. Both kinds of notes lie in folders of this
// account's own, where no other account can make or remove one.
//
// A colleague's hand-over may replace the record of a message of ours: that
// message is not the colleague's to delete, so this account's next hand-over
// removes every message it placed that no list names any more, once the
// hand-over that placed it has ended (see VoerVerwijderingenUit).
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/deletion_notes.h"
#include "tools/core/outcome.h"
#include "tools/sending/status_record.h"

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

// The folder of this account's notes of deletions (ends in "/").
std::string VerwijdernotitieMap();

// A message this account placed: the status record it handed over with it,
// and the message and its report (Pad empty: none) as written.
struct TPlaatsing {
  TStatusRecord Record;
  TTeVerwijderen Bericht;
  TTeVerwijderen Verslag;
};
// Its bytes: the record in hexadecimal digits on the first line, then for
// the message and for its report the stamp's five numbers and the length of
// the path on one line and the path on the next.
std::string PlaatsingTekst(const TPlaatsing& p);
bool LeesPlaatsing(std::string_view bytes, TPlaatsing& p);
// The folder of this account's records of placed messages (ends in "/").
std::string PlaatsingenMap();
// Notes that this account places the message p.Bericht.Pad (the file
// stamped, a plain file of this account's, which may still be about to take
// that name) with its report, for p.Record; a placement of the same message
// before is replaced. With vast, the note is held by the hand-over that
// placed it for as long as vast stays open: no sweep takes its message for
// one left behind. Fails with the reason, naming the file or folder.
TUitkomst NoteerPlaatsing(const TPlaatsing& p, platform::TFd* vast = nullptr);
// This account's placement of the message at pad (a system path), while the
// message still stands there as placed; its report only while that is still
// as written (else p.Verslag.Pad is empty). 0: found; ENOENT: none (no
// placement of ours, or the message or its note is another file now);
// otherwise a look failed (its error number, with waar the file or folder it
// concerns) and nothing is known.
int ZoekPlaatsing(const std::string& pad, TPlaatsing& p, std::string* waar = nullptr);

// The notes of one hand-over. Notes that are neither carried out nor kept
// when the object goes are removed: nothing is deleted for them.
class TVerwijderingen {
 public:
  TVerwijderingen() = default;
  ~TVerwijderingen() { Vergeet(); }
  TVerwijderingen(const TVerwijderingen&) = delete;
  TVerwijderingen& operator=(const TVerwijderingen&) = delete;

  // Notes each message to delete. Fails with the reason, naming the
  // folder; then no note of this object stays.
  TUitkomst Noteer(const std::vector<TTeVerwijderen>& teVerwijderen);
  // Deletes each noted message that is still the file noted, and before it
  // its report, where this account's placement of the message names it and
  // it is still as written. A note goes once that is done or the message is
  // gone; one whose deletion failed stays for a later hand-over.
  void Uitvoeren();
  // The notes go; nothing is deleted.
  void Vergeet();

 private:
  platform::TGedeeldeMap map_;
  std::vector<std::pair<platform::TGedeeldBestand, TTeVerwijderen>> notities_;
};

// The most notes of this area that one sweep looks at; the rest wait for the
// next hand-over. Notes for other areas are not looked at at all.
inline constexpr std::size_t MaxNotitiesPerRonde = 256;

// Carries out what stopped hand-overs of this account noted, under the
// Waiting list's lock. A note is acted on only when it is a note of this
// account's for a message of the shape this program writes (<id> with a
// message's extension) in one of this area's send folders, when that file is
// still the file noted and this account's, and when no list names its id
// (genoemd: the new record, the Waiting and the Processing list); its report
// goes only with it, never once the message has gone (sent). A note for
// another area waits for a hand-over there; every other note of ours goes; a
// deletion that fails keeps its note. Notes that earlier versions left are
// taken over after this area's own when they are ours; those of other
// accounts are left as they are.
// Then the messages this account placed in the area's send folder: one that
// still waits there as placed, that no list names and that no status file
// stands for, and whose hand-over has ended (stopped, or its record replaced
// since by a colleague's), goes with the report written with it; the
// placements of messages no longer there as placed (sent, or replaced) are
// dropped. The number of files removed.
int VoerVerwijderingenUit(const std::set<std::string>& genoemd);

}  // namespace vyn
