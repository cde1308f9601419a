#pragma once
// The Waiting and Processing lists that the sending module shares with the
// maker's programs, and their 5-byte lock files. Other processes read and write
// the same files, so nothing here may lose a list or leave it half written.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/sending/status_record.h"

namespace vyn {

// Waits and "now" of the lists; tests install their own.
struct TStatusTijd {
  std::function<void(int ms)> Wacht;  // default: sleeps while pending events run
  std::function<int64_t()> Nu;  // seconds since the epoch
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
  bool KanSchrijven();

  // Mode 1: take the lock, then read; mode 2: read without the lock.
  bool ReadLijst(int mode, bool stil);
  // Writes the list aside and renames it over the old one, raises the counter
  // and releases the lock; false when the list could not be written.
  bool WriteLijst();
  void AddRecord(const TStatusRecord& rec);
  // With teVerwijderen the replaced records' files are listed there instead of deleted.
  bool VervangZelfdeAangifte(const TStatusRecord& nieuw, std::vector<std::string>* teVerwijderen = nullptr);
  void VerwijderBestanden();
  void Leeg();

  int Count() const { return static_cast<int>(records_.size()); }
  TStatusRecord& Items(int i) { return *records_[static_cast<size_t>(i)]; }
  const TStatusRecord& Items(int i) const { return *records_[static_cast<size_t>(i)]; }
  void Delete(int i) { records_.erase(records_.begin() + i); }

  bool LockVastgehouden() const { return inGebruik_ != 0 && !lockVerzoek_; }
  uint8_t InGebruik() const { return inGebruik_; }
  int32_t Teller() const { return teller_; }
  bool Lijstgelezen() const { return gelezen_; }
  int Overgeslagen() const { return overgeslagen_; }

  // The lock as stored: free or in use, with its counter.
  void LeesLock();
  bool BestandsToegang();
  void BestandVrijgeven();
  void SchrijfLock();
  void LeesRecords();

 private:
  uint8_t inGebruik_ = 0;
  int32_t teller_ = 0;
  bool lockVerzoek_ = false;
  std::string naam_;
  bool rechten_ = false;
  bool naamGezet_ = false;
  bool gelezen_ = false;
  int overgeslagen_ = 0;
  std::vector<std::unique_ptr<TStatusRecord>> records_;
  int houderFd_ = -1;  // holds the lock file's holder byte while the list is ours
  void LaatHouderLos();
};

// Same return: same fiscal number, ProgramID, period and year (and sub-period, and
// for intra-community supplies the first 12 characters of the message id).
bool ZelfdeAangifte(const TStatusRecord& nieuw, const TStatusRecord& oud);
// Adds the record to the Waiting list, replacing the records of the same return.
bool StatusRecInStatusLijstZetten(const TStatusRecord& rec);
// The overview lines of a list.
std::vector<std::string> OverzichtRegels(const TStatuslijst& lijst);
// Shows the overview of the Waiting list in the results window.
void ToonTeVerzendenAangiften();

// An id that can name a file in the send area: no "/", no control character, not "." or "..".
bool IsVeiligBerichtID(const std::string& id);

}  // namespace vyn
