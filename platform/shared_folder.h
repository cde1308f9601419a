#pragma once
// Folders that other accounts can write in: the sending module's areas, the
// deferment administration's folder, the folders of shared files with their
// lock companions. Everything in such a folder is reached through the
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
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_basics.h"

namespace vyn::platform {

// What a file made in a shared folder is for, which decides its mode.
enum class EGedeeld {
  Werk,      // lists, locks and their companions, status files: whoever shares
             // the folder reads and writes them
  Document,  // messages and reports: whoever shares the folder reads them,
             // only the group that shares it may change them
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
  // The whole file from its start, at most max bytes (EFBIG beyond).
  int LeesAlles(std::size_t max, std::string& inhoud) const;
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
      : fd_(std::exchange(m.fd_, -1)), st_(m.st_), pad_(std::move(m.pad_)) {}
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

  // The mode of a file made here. In a group's share (a set-group-id folder
  // its group writes) read and write for owner and group whatever the
  // umask, nothing for others: every colleague's umask would otherwise lock
  // the others out. Elsewhere read and write for owner and group less the
  // umask. Where the folder lets others write (the accounts that share it
  // are then no one group) others read too, and for Werk write, less the
  // umask. Never set-id, sticky or execute.
  mode_t GedeeldeModus(EGedeeld soort = EGedeeld::Werk) const;

  // What stands at naam, not followed when it is a link. 0, ENOENT or errno.
  int Kijk(std::string_view naam, struct stat& st) const;
  // What the link at naam says. 0 or an error number (EINVAL: no link).
  int LeesKoppeling(std::string_view naam, std::string& doel) const;
  // Opens the plain file at naam with vlaggen (O_RDONLY, O_RDWR, O_WRONLY,
  // with O_CREAT and O_EXCL; a file made here gets exactly modus, default
  // GedeeldeModus), never through a link (FoutSymbolischeKoppeling) and never
  // waiting on a pipe. A folder gives EISDIR, anything else but a plain file
  // FoutGeenGewoonBestand; then the demands of eis. O_TRUNC is refused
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
  // not looked at again.
  int SchrijfOver(std::string_view naam, const std::function<int(int fd)>& vul, struct stat* geschreven,
                  const std::function<mode_t(const struct stat& nieuw)>& modusVoor,
                  const struct stat* gezien = nullptr) const;
  // Moves the file verwacht at van to naar in the folder doel, never over
  // what stands there (EEXIST): with renameat2's RENAME_NOREPLACE, or where
  // the file system lacks it, a link at naar and then the removal of van.
  // Afterwards naar leads to verwacht; another file that was swapped in at
  // van before the move is put back (at van, or beside it under a free name
  // when van is taken again) and the move gives FoutAnderBestand.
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
  // other account can rename or replace them (a folder of this account's or
  // root's that nobody else may write, counting this account's private group
  // as its own, or a sticky one with the entry this account's or root's):
  // none of them can have been put there by another account. 0, or
  // FoutVervangbareMap with waar the folder concerned.
  // With wie, who could (WieKanVervangen).
  int NiemandAndersErboven(std::string* waar = nullptr, std::string* wie = nullptr) const;
  // A write test: a new file is made and removed again. 0 or an error number.
  int SchrijfTest() const;
  // Flushes the folder's entries to disk: 0 or the error number.
  int Spoel() const;

 private:
  // Holds fd as the folder opened at pad, with its status: 0, or the error
  // of reading that status (fd closed, nothing held).
  int Houd(int fd, const std::string& pad);

  int fd_ = -1;
  struct stat st_ {};
  std::string pad_;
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

// Who besides this account and root could change the contents of the file
// st (open at fd), or rename or replace the entry st in the folder map (open
// at mapFd): "de gebruiker jan", "de groep kantoor" or "iedere gebruiker";
// empty when nobody. Write comes from the owner, the bits for others and
// for the group, and the entries of an access ACL (limited by its mask); a
// group that is this account's private group counts as this account.
std::string WieKanWijzigen(int fd, const struct stat& st);
std::string WieKanVervangen(int mapFd, const struct stat& map, const struct stat& st);
// An account for inside a message: "de gebruiker jan"; a group's name
// (its number when it has none).
std::string GebruikerTekst(uid_t uid);
std::string GroepNaam(gid_t gid);

// A group's share: a set-group-id folder that its group writes.
bool IsGroepsMap(const struct stat& map);

// Called before each step of the layer on a name (kijk, open, maak,
// hernoem, verwijder, map) with the folder and the name: a test changes what
// stands at a name at a chosen moment. Returns the previous one.
using TGedeeldeStap = std::function<void(std::string_view stap, const std::string& map, std::string_view naam)>;
TGedeeldeStap ZetGedeeldeStap(TGedeeldeStap stap);

// Called at the same moments: a non-zero error number makes a look, an open
// or a step into a folder (kijk, open, map) fail with it, as a network share
// or a full descriptor table can. Returns the previous one.
using TGedeeldeStapFout = std::function<int(std::string_view stap, const std::string& map, std::string_view naam)>;
TGedeeldeStapFout ZetGedeeldeStapFout(TGedeeldeStapFout fout);

// The accounts that belong to a group: its members and the accounts whose
// primary group it is; false for a group that is not known. Unset: the
// system's account and group databases. For tests; returns the previous one.
using TGroepsLeden = std::function<bool(gid_t groep, std::vector<uid_t>& leden)>;
TGroepsLeden ZetGroepsLeden(TGroepsLeden f);

// An account's name and primary group, and a group's name (false: not
// known). A group counts as this account's own, its private group, only
// when it is named as the account and is its primary group, and no other
// account belongs to it (TGroepsLeden). Unset: the system's databases. For
// tests; returns the previous ones.
struct TAccountGegevens {
  std::function<bool(uid_t account, std::string& naam, gid_t& primaireGroep)> account;
  std::function<bool(gid_t groep, std::string& naam)> groep;
};
TAccountGegevens ZetAccountGegevens(TAccountGegevens g);

// Where the accounts of a group are found: an account by its name (false:
// none known by it, or no answer), and the accounts whose primary group a
// group is, added to leden.
struct TGroepsBronnen {
  std::function<bool(const std::string& naam, uid_t& uid)> zoekNaam;
  std::function<void(gid_t groep, std::vector<uid_t>& leden)> metPrimaireGroep;
};
// The accounts of the group whose member list holds namen: each name as
// zoekNaam gives it (a name it does not give counts as another account,
// uid -1), then the accounts whose primary group it is.
std::vector<uid_t> GroepsLedenVan(gid_t groep, const std::vector<std::string>& namen, const TGroepsBronnen& bronnen);

// The folder of this account's own that holds its personal files (the
// settings folder, pad: absolute), once judged (KeurEigenMap, file_io.h).
// While it is set, a path at or below pad is reached from the folder held,
// anker (pad, or the deepest folder of pad that stood at the judgement),
// never walked from the root again: the names of rest, from anker down to
// pad, must be folders of this account's that nobody else may write, and
// are made closed (0700) where folders are made. With fout, every such path
// is refused with fout, so that nothing there is read or written. One at a
// time: the next replaces it. anker is held (closed with it).
void ZetEigenMap(const std::string& pad, int anker, std::vector<std::string> rest, int fout);
void LaatEigenMapLos();
// The personal folder set is pad's, and the folder it holds is not removed since.
bool EigenMapGeldig(const std::string& pad);

// For tests: Verplaats moves as on a file system without RENAME_NOREPLACE
// (by a link and a removal). Returns the previous setting.
bool ZetVerplaatsDoorKoppeling(bool aan);

}  // namespace vyn::platform
