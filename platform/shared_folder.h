#pragma once
// The folder operations every file access of the program goes through, made
// for folders that other accounts can write in (the sending module's areas,
// the deferment administration's folder, the folders of shared files with
// their lock companions). Everything in a folder is reached through the
// folder's own descriptor, opened once:
// - a name is looked at and opened without following a link;
// - what is opened is judged by its descriptor (a plain file, one name, the
//   owner expected) and read, written, changed in rights and compared only
//   through that descriptor;
// - a rename or deletion goes relative to the folder, after checking that the
//   name still leads to the file that was checked;
// - a file made here gets a fixed mode (GedeeldeModus), never one copied
//   from what stood at its name.
// Paths and names are system paths (UTF-8); a name is one entry of the folder.
// Who else may write where is judged by write_access.h; a path into this
// account's personal folder is reached as personal_folder.h says.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_basics.h"
#include "platform/path_text.h"

namespace vyn::platform {

// What a file made in a shared folder is for, which decides its mode.
enum class EGedeeld {
  Werk,      // lists, locks and their companions, status files: whoever shares
             // the folder reads and writes them
  Document,  // messages and reports handed over: whoever shares the folder
             // reads them, only the account that made them writes them, so
             // that no colleague rewrites a message in the outbox or once sent
};

// What a file opened in a shared folder must be, beside a plain file.
struct TEis {
  bool eenNaam = true;   // no second name (a hard link): FoutHardeKoppeling
  bool vanMij = false;   // this account's: FoutVanEenAnder
};

// An open plain file of a shared folder, with its status as opened.
class TGedeeldBestand {
 public:
  TGedeeldBestand() = default;
  TGedeeldBestand(TGedeeldBestand&& b) noexcept
      : fd_(std::exchange(b.fd_, -1)), st_(b.st_), naam_(std::move(b.naam_)) {}
  TGedeeldBestand& operator=(TGedeeldBestand&& b) noexcept;
  TGedeeldBestand(const TGedeeldBestand&) = delete;
  TGedeeldBestand& operator=(const TGedeeldBestand&) = delete;
  ~TGedeeldBestand() { Sluit(); }

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const struct stat& St() const { return st_; }
  const std::string& Naam() const { return naam_; }
  // Its status anew (size and time change as it is written). 0 or errno.
  int Ververs();
  // The whole file from its start, at most max bytes (EFBIG beyond); with
  // gelezen, its status as it was read.
  int LeesAlles(std::size_t max, std::string& inhoud, struct stat* gelezen = nullptr) const;
  // Hands the descriptor over; the object is closed after.
  int Neem() { return std::exchange(fd_, -1); }
  void Sluit();

 private:
  friend class TGedeeldeMap;
  int fd_ = -1;
  struct stat st_ {};
  std::string naam_;
};

struct TPlek;

class TGedeeldeMap {
 public:
  TGedeeldeMap() = default;
  TGedeeldeMap(TGedeeldeMap&& m) noexcept
      : fd_(std::exchange(m.fd_, -1)),
        st_(m.st_),
        pad_(std::move(m.pad_)),
        eigen_(m.eigen_),
        eigenNamen_(std::move(m.eigenNamen_)) {}
  TGedeeldeMap& operator=(TGedeeldeMap&& m) noexcept;
  TGedeeldeMap(const TGedeeldeMap&) = delete;
  TGedeeldeMap& operator=(const TGedeeldeMap&) = delete;
  ~TGedeeldeMap();

  // Opens the folder at pad. A link on the way is followed only where no
  // other account can have put it: in a folder that only this account or
  // root can write, or, in a sticky folder, a link of this account's or
  // root's; any other link gives FoutSymbolischeKoppeling. A folder whose
  // group only this account belongs to counts as one only it can write.
  // With maak, missing folders are made with modus (the default: less the
  // umask, in a group's share the group's; see OpenMap).
  // 0 or an error number; with waar, the part of the path the error
  // concerns.
  static int Open(const std::string& pad, TGedeeldeMap& uit, bool maak = false, std::string* waar = nullptr,
                  mode_t modus = 0777);

  // Opens the folder of the file at pad as Open does, and gives the file's
  // name in it (a bare name is in the working folder).
  static int OpenVan(const std::string& pad, TGedeeldeMap& uit, std::string& naam, bool maak = false,
                     std::string* waar = nullptr, mode_t modus = 0777);

  // Reaches the file at pad: its folder opened as Open does, and its name
  // there. A link at the name is followed (to its end) on the same terms as
  // a link on the way, so what stands at the name found is no link, or
  // nothing yet.
  static int Bereik(const std::string& pad, TPlek& uit, std::string* waar = nullptr);

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // The folder as it was given, ending in "/".
  const std::string& Pad() const { return pad_; }
  const struct stat& St() const { return st_; }
  std::string PadVan(std::string_view naam) const { return pad_ + std::string(naam); }

  // The mode of a file made here: read and write for the owner, read for
  // the group, and for Werk write for the group too. In a group's share (a
  // set-group-id folder its group writes) that whatever the umask, nothing
  // for others: every colleague's umask would otherwise lock the others out.
  // Elsewhere less the umask. Where the folder lets others write (the
  // accounts that share it are then no one group) others read too, and for
  // Werk write, less the umask. Never set-id, sticky or execute.
  mode_t GedeeldeModus(EGedeeld soort = EGedeeld::Werk) const;

  // What stands at naam, not followed when it is a link. 0, ENOENT or errno.
  int Kijk(std::string_view naam, struct stat& st) const;
  // What the link at naam says. 0 or an error number (EINVAL: no link).
  int LeesKoppeling(std::string_view naam, std::string& doel) const;
  // Opens the plain file at naam with vlaggen (O_RDONLY, O_RDWR, O_WRONLY,
  // with O_CREAT and O_EXCL; a file made here gets exactly modus, default
  // GedeeldeModus), never through a link (FoutSymbolischeKoppeling) and never
  // waiting on a pipe. A folder gives EISDIR, anything else but a plain file
  // FoutGeenGewoonBestand; then the demands of eis, and in the personal
  // files' own entries always both (personal_folder.h). O_TRUNC is refused
  // (EINVAL): it would empty what stands there before it is judged. 0 or an
  // error number.
  // With gezien, what a look just now found at naam: not looked at again.
  int OpenBestand(std::string_view naam, int vlaggen, const TEis& eis, TGedeeldBestand& uit,
                  mode_t modus = static_cast<mode_t>(-1), const struct stat* gezien = nullptr) const;
  // The whole plain file at naam, opened as OpenBestand does (max bytes at
  // most: EFBIG beyond); with st, its status as read.
  int Lees(std::string_view naam, std::size_t max, const TEis& eis, std::string& inhoud,
           struct stat* st = nullptr) const;
  // A new file under a name of its own: basis + "." + sixteen random
  // hexadecimal digits + achtervoegsel, made by an exclusive create with
  // exactly modus (the umask is the caller's to apply), and held by its
  // maker (see DoorMakerVastgehouden) while uit is open.
  int MaakNieuw(std::string_view basis, std::string_view achtervoegsel, mode_t modus, TGedeeldBestand& uit) const;
  // The name still leads to the file open in b (not replaced since).
  bool NogOnderNaam(const TGedeeldBestand& b) const;
  // Writes naam anew: vul fills a new file aside, made by MaakNieuw (a name
  // nobody can foresee, closed to others until it is held) and given modus
  // (default GedeeldeModus) before its first byte, which is flushed and
  // renamed over naam. What stands at naam is judged first, never followed:
  // a link gives FoutSymbolischeKoppeling, anything but a plain file EISDIR
  // or FoutGeenGewoonBestand, a plain file without any write bit EACCES
  // (read-only, also for root). What stands at any other name never delays
  // or blocks the save; this account's leftovers of stopped saves of naam
  // that no save holds are removed first. On failure naam is as it was,
  // except when the folder cannot be flushed after the rename: then the new
  // file stands at naam but may not have reached the disk, and the error is
  // given. With geschreven, the status of the file written, given once it
  // stands at naam (also when the flush after fails).
  int SchrijfOver(std::string_view naam, const std::function<int(int fd)>& vul, struct stat* geschreven = nullptr,
                  mode_t modus = static_cast<mode_t>(-1)) const;
  // The same with the mode chosen from the new file's status (its group);
  // with gezien, what a look just now found at naam (st_mode 0: nothing),
  // not looked at again. With alleenNieuw the new file takes naam only
  // while nothing stands there (renamed without replacing where nobody else
  // can replace it, else linked in by its descriptor): EEXIST when
  // something came meanwhile, which stays. With
  // zoals, the new file gets exactly zoals's owner, group and rights before
  // its first byte, and no ACL: EPERM when it cannot (the name as it was).
  int SchrijfOver(std::string_view naam, const std::function<int(int fd)>& vul, struct stat* geschreven,
                  const std::function<mode_t(const struct stat& nieuw)>& modusVoor,
                  const struct stat* gezien = nullptr, bool alleenNieuw = false,
                  const struct stat* zoals = nullptr) const;
  // Moves the file verwacht at van to naar in the folder doel, never over
  // what stands there (EEXIST). Where no other account can have swapped
  // another file in at van, by renameat2's RENAME_NOREPLACE. Elsewhere a
  // plain file is moved by its descriptor: it gets the new name through the
  // file opened at van (a link, so only the file looked at can land at naar,
  // whatever is swapped in at van), and then loses van while van still
  // leads to it. A folder, and a file that takes no link from us (another
  // account's file we may not write, or a file system without links), is
  // renamed by its name only where nobody else can replace an entry of ours
  // at naar (over
  // a stand-in of our own made there first where the file system cannot
  // rename without replacing): what lands there is then known to be what
  // stood at van, and a file swapped in at van goes back (FoutAnderBestand).
  // Nothing at naar is otherwise looked at after the move: a colleague's
  // file put there since is never moved back or removed. FoutAnderBestand
  // when van no longer leads to verwacht (nothing moved).
  int Verplaats(std::string_view van, const struct stat& verwacht, const TGedeeldeMap& doel,
                std::string_view naar) const;
  // Removes naam while it still leads to the file verwacht (a folder only
  // when empty). 0, ENOENT, FoutAnderBestand or errno.
  int Verwijder(std::string_view naam, const struct stat& verwacht) const;
  // The names of the folder that kies accepts ("." and ".." never).
  int Namen(const std::function<bool(std::string_view naam)>& kies, std::vector<std::string>& namen) const;
  // Removes the leftovers of stopped saves: each entry kies accepts that is
  // a plain file of this account (never through a link) and that no maker
  // holds. The number removed.
  int RuimRestenOp(const std::function<bool(std::string_view naam)>& kies) const;
  // Opens the folder naam in this folder, never through a link; with maak
  // it is made (with modus) when missing. A folder made with the default
  // modus in a group's share is the group's as a file made there is (02770);
  // one made with another modus has exactly that modus.
  int OpenMap(std::string_view naam, TGedeeldeMap& uit, bool maak = false, mode_t modus = 0777) const;
  // This folder, and every folder above it up to the root, lie where no
  // other account can rename or replace them (NiemandAndersErboven,
  // write_access.h). 0, or FoutVervangbareMap with waar the folder
  // concerned and wie who could.
  int NiemandAndersErboven(std::string* waar = nullptr, std::string* wie = nullptr) const;
  // A write test: a new file is made and removed again. 0 or an error number.
  int SchrijfTest() const;
  // Flushes the folder's entries to disk: 0 or the error number.
  int Spoel() const;

 private:
  int VerplaatsOverPlaatshouder(const std::string& van, const struct stat& verwacht, const TGedeeldeMap& doel,
                                const std::string& naar) const;
  // Gives the file open at fd the name naar in doel, never over what stands
  // there. 0 or an error number.
  static int KoppelDoorIngang(int fd, const TGedeeldeMap& doel, const std::string& naar);
  // Holds fd as the folder opened at pad, with its status: 0, or the error
  // of reading that status (fd closed, nothing held).
  int Houd(int fd, const std::string& pad);

  // Of the personal files (personal_folder.h): the folder is one of their
  // own entries or lies in one, or it is the personal folder itself and
  // these are its own entries.
  void ZetEigen(bool alles, std::shared_ptr<const std::vector<std::string>> namen);
  bool IsEigen(std::string_view naam) const;

  int fd_ = -1;
  struct stat st_ {};
  std::string pad_;
  bool eigen_ = false;
  std::shared_ptr<const std::vector<std::string>> eigenNamen_;
};

// A file reached once by its path (TGedeeldeMap::Bereik): what is read from
// it and written to it goes through this folder and name, never through the
// path again.
struct TPlek {
  TGedeeldeMap map;
  std::string naam;
  // What stood at the name when it was reached (st_mode 0: nothing).
  struct stat st {};
};

// The file open at fd, made by MaakNieuw under naam, is still held by its
// maker: it may be half written.
bool DoorMakerVastgehouden(int fd, std::string_view naam);

// An error number with the file or folder it concerns, in Dutch, for inside
// a message: "Toegang geweigerd: /pad".
std::string FoutBij(int fout, const std::string& waar);

// A group's share: a set-group-id folder that its group writes.
bool IsGroepsMap(const struct stat& map);

// Called before each step of the layer on a name (kijk, open, maak,
// hernoem, verwijder, map), and once a new file stands at a name that was
// free (gezet), with the folder and the name: a test changes what stands at
// a name at a chosen moment. Returns the previous one.
using TGedeeldeStap = std::function<void(std::string_view stap, const std::string& map, std::string_view naam)>;
TGedeeldeStap ZetGedeeldeStap(TGedeeldeStap stap);

// Called at the same moments: a non-zero error number makes a look, an open
// or a step into a folder (kijk, open, map) fail with it, as a network share
// or a full descriptor table can. Returns the previous one.
using TGedeeldeStapFout = std::function<int(std::string_view stap, const std::string& map, std::string_view naam)>;
TGedeeldeStapFout ZetGedeeldeStapFout(TGedeeldeStapFout fout);

// For tests: Verplaats moves a folder as on a file system without
// RENAME_NOREPLACE (over a stand-in). Returns the previous setting.
bool ZetVerplaatsDoorKoppeling(bool aan);

}  // namespace vyn::platform
