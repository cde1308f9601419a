#pragma once
// The Waiting and Processing lists that the sending module shares with the
// maker's programs, and their 5-byte lock files. Other processes read and write
// the same files, so nothing here may lose a list or leave it half written.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/shared_folder.h"
#include "tools/core/outcome.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/status_record.h"

namespace vyn {

// The questions taking a list's lock may raise. They belong to the layer that may
// ask the user; one left unset is not asked.
struct TLijstVragen {
  // The lock file could not be read (the reason): true takes the lock as free,
  // false as in use. Unset: taking the lock fails with the reason.
  std::function<bool(const std::string& reden)> LockFoutNegeren;
  // The list stays in use by another program (the question): mrAbort gives up,
  // mrRetry waits and tries again, mrIgnore releases the lock by force; any
  // other answer gives up. Unset: give up. A list this thread holds in a
  // frame below (a holder waiting while events run) is asked for at once,
  // Retry does not wait, and Ignore gives up: its holder is not robbed.
  std::function<int(const std::string& vraag)> InGebruik;
};

// Waits and "now" of the lists; tests install their own.
struct TStatusTijd {
  std::function<void(int ms)> Wacht;  // default: sleeps while pending events run
  std::function<int64_t()> Nu;  // seconds since the epoch
  // Called between the steps of taking and letting go of a list's lock, with
  // the step just done: a test sees what a kill at that moment would leave.
  std::function<void(const std::string& stap)> Stap;
};
TStatusTijd& StatusTijd();

class TStatuslijst {
 public:
  TStatuslijst() = default;
  ~TStatuslijst();
  TStatuslijst(const TStatuslijst&) = delete;
  TStatuslijst& operator=(const TStatuslijst&) = delete;

  void SetFileNaam(const std::string& naam);
  const std::string& FileNaam() const { return naam_; }
  std::string LockNaam() const;
  bool GetHeeftRechten() const;
  // Rights on the folder, and no read-only list or lock file in the way.
  TUitkomst KanSchrijven();

  // Mode 1: take the lock, then read; mode 2: read without the lock. A list that
  // stays in use fails with Bezet() set; one held in a frame below at once.
  TUitkomst ReadLijst(int mode, const TLijstVragen& vragen = {});
  // Writes the list aside and renames it over the old one, raises the counter
  // and releases the lock; fails when the list could not be written.
  TUitkomst WriteLijst();
  void AddRecord(const TStatusRecord& rec);
  // Removes the records of the message vervangt (the id of the return's
  // own earlier message; empty: none) that are of the same return as nieuw:
  // a record of another return is never one of them, whatever its fields.
  // A replaced record's message goes, with its report, only where this
  // account placed it for this return and it still waits there as placed
  // (see pending_deletions.h); a file still named by nieuw or by a record
  // that stays never. With teVerwijderen they are listed there instead of
  // deleted.
  bool VervangZelfdeAangifte(const TStatusRecord& nieuw, const std::string& vervangt,
                             std::vector<TTeVerwijderen>* teVerwijderen = nullptr);
  void VerwijderBestanden();
  // The list file, or its lock file, is removed from its folder (never
  // followed when it is a link); true when none stands there now.
  bool VerwijderLijstBestand();
  bool VerwijderLockBestand();
  void Leeg();

  int Count() const { return static_cast<int>(records_.size()); }
  TStatusRecord& Items(int i) { return *records_[static_cast<size_t>(i)]; }
  const TStatusRecord& Items(int i) const { return *records_[static_cast<size_t>(i)]; }
  void Delete(int i) { records_.erase(records_.begin() + i); }

  bool LockVastgehouden() const { return inGebruik_ != 0 && !lockVerzoek_; }
  uint8_t InGebruik() const { return inGebruik_; }
  int32_t Teller() const { return teller_; }
  bool Lijstgelezen() const { return gelezen_; }
  // The last ReadLijst gave up because another program kept the list.
  bool Bezet() const { return bezet_; }
  int Overgeslagen() const { return overgeslagen_; }

  // The lock as stored: free or in use, with its counter. A lock file that cannot
  // be read counts as in use, and the reason is given.
  TUitkomst LeesLock();
  // True: the lock is ours now; false: in use.
  TUitkomstMet<bool> BestandsToegang(const TLijstVragen& vragen = {});
  TUitkomst BestandVrijgeven();
  void SchrijfLock();
  void LeesRecords();

 private:
  uint8_t inGebruik_ = 0;
  int32_t teller_ = 0;
  bool lockVerzoek_ = false;
  bool lockGeweigerd_ = false;  // the last BestandsToegang found no lock file at the lock's name
  std::string naam_;
  bool rechten_ = false;
  bool naamGezet_ = false;
  // The list's folder, opened once by SetFileNaam: every file of the list is
  // reached through it. mapFout_ says why it could not be opened (mapWaar_: where).
  platform::TGedeeldeMap map_;
  int mapFout_ = 0;
  std::string mapWaar_;
  bool gelezen_ = false;
  bool bezet_ = false;
  int overgeslagen_ = 0;
  std::vector<std::unique_ptr<TStatusRecord>> records_;
  int houderFd_ = -1;  // holds the lock file's holder byte while the list is ours
  void LaatHouderLos();
  // houdt: this object holds the lock file while it reads it (see Wacht).
  TUitkomst LeesLockVan(const platform::TGedeeldBestand& lock, bool houdt = false);
  // Waits ms; houdt: this object holds the list's lock meanwhile, and what
  // runs on this thread while it waits finds the list held in a frame below.
  void Wacht(int ms, bool houdt);
  bool HoudtFrameEronder() const;
  // The lock file as it stands at its name (device and inode), when it does.
  std::optional<std::pair<dev_t, ino_t>> LockBestandId() const;
  bool LijstStaatEr() const;
  bool VerwijderBestandIn(const std::string& naam);
  void Merk(int fd, bool volgt);
  // Logged only: the list itself is as the caller wanted it.
  static void logFout(const TUitkomst& uitkomst);
};

// Can be the same return: same fiscal number, ProgramID, period and year (and
// sub-period, and for intra-community supplies the first 12 characters of the
// message id), and the same return file. One office files one return per
// donor, so one recipient can have several returns: which of them a record
// is of, only its message id tells (see VervangZelfdeAangifte).
bool ZelfdeAangifte(const TStatusRecord& nieuw, const TStatusRecord& oud);
// Adds the record to the Waiting list, replacing the records of the same return
// that name its earlier message vervangt (empty: none); the questions are those
// of the window that hands the message over. With bericht (the message the
// record stands for) the record goes in only while that message stands in the
// send area. The record's id must be its own: when a record that stays, the
// Processing list or the module's Verzonden holds it, the hand-over fails. A
// replaced record's message is deleted only when no record left in the list,
// nor the new one, names it, and only after the list without its record is
// written (see pending_deletions.h). A hand-over that fails leaves the list
// exactly as it was read.
TUitkomst StatusRecInStatusLijstZetten(const TStatusRecord& rec, const std::string& bericht = {},
                                       const TLijstVragen& vragen = {}, const std::string& vervangt = {});
// Whether a record of the Waiting or the Processing list names id, the lists
// read as they stand (without their locks). Fails when a list is there but
// cannot be read: then it is not known.
TUitkomstMet<bool> KenmerkInLijsten(const std::string& id);
// The overview lines of a list.
std::vector<std::string> OverzichtRegels(const TStatuslijst& lijst);
// Shows the overview of the Waiting list through `toon` (the results window of
// the window that asks: caption and lines); fails when the list cannot be read.
using TToonLijst = std::function<void(const std::string& titel, const std::vector<std::string>& regels)>;
TUitkomst ToonTeVerzendenAangiften(const TToonLijst& toon);

}  // namespace vyn
