#pragma once
// Sparse storage of grid cells: memory only for the rows and cells that were
// written, so a grid of any declared size costs nothing until it is filled.
// TSparsePointerArray is a two-level array of item pointers, TSparseList puts a
// count on it, TStringSparseList holds text-and-object pairs, and TCelOpslag is
// a grid's store of rows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/core/errors.h"
#include "tools/text/numbers.h"

namespace vyn {

// "List index out of bounds (%d)".
class EListError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};
// An index beyond what the sparse array can address.
class ERangeError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

[[noreturn]] void LijstIndexFout(Integer index);
[[noreturn]] void BereikFout();

// Small: sections of 16 slots (65,536 indexes); large: 256 slots (1,048,576).
enum class TSPAQuantum : std::uint8_t { SPASmall, SPALarge };

template <class T>
class TSparsePointerArray {
 public:
  static constexpr Integer MaxSecties = 4096;

  explicit TSparsePointerArray(TSPAQuantum quantum)
      : shift_(quantum == TSPAQuantum::SPASmall ? 4 : 8), masker_((1 << shift_) - 1) {}

  // The item or nullptr; the last read is cached.
  T* GetAt(Integer index) const {
    if (index == cacheIndex_) return cacheItem_;
    T* item = nullptr;
    if (index >= 0) {
      const std::size_t slot = static_cast<std::size_t>(index >> shift_);
      if (slot < secties_.size() && secties_[slot]) item = secties_[slot][index & masker_];
    }
    cacheIndex_ = index;
    cacheItem_ = item;
    return item;
  }

  // The entry of the index, made when missing. Raises ERangeError beyond the limits.
  T*& MakeAt(Integer index) {
    if (index < 0 || (index >> shift_) >= MaxSecties) BereikFout();
    const std::size_t slot = static_cast<std::size_t>(index >> shift_);
    if (secties_.size() <= slot) secties_.resize(slot + 1);
    if (!secties_[slot]) secties_[slot] = std::make_unique<T*[]>(static_cast<std::size_t>(masker_) + 1);
    if (index > hoogste_) hoogste_ = index;
    cacheIndex_ = -1;
    return secties_[slot][index & masker_];
  }

  void PutAt(Integer index, T* item) {
    if (item || GetAt(index)) MakeAt(index) = item;
    if (!item) HerberekenHoogste();
  }

  // Calls f(index, item) for every item in ascending order; stops at the first
  // non-zero answer and returns it.
  Integer ForAll(const std::function<Integer(Integer, T*)>& f) const {
    for (std::size_t s = 0; s < secties_.size(); ++s) {
      if (!secties_[s]) continue;
      for (Integer i = 0; i <= masker_; ++i) {
        if (T* item = secties_[s][i]) {
          if (Integer r = f(static_cast<Integer>(s << shift_) + i, item)) return r;
        }
      }
    }
    return 0;
  }

  Integer HighBound() const { return hoogste_; }
  std::size_t AantalSecties() const {
    std::size_t n = 0;
    for (const auto& s : secties_) n += s ? 1 : 0;
    return n;
  }

 private:
  void HerberekenHoogste() {
    Integer i = hoogste_;
    while (i >= 0) {
      const std::size_t slot = static_cast<std::size_t>(i >> shift_);
      if (slot >= secties_.size() || !secties_[slot]) {
        i = static_cast<Integer>(slot << shift_) - 1;  // skip the whole missing section
        continue;
      }
      if (secties_[slot][i & masker_]) break;
      --i;
    }
    hoogste_ = i < 0 ? -1 : i;
  }

  const int shift_;
  const Integer masker_;
  std::vector<std::unique_ptr<T*[]>> secties_;
  Integer hoogste_ = -1;
  mutable Integer cacheIndex_ = -1;
  mutable T* cacheItem_ = nullptr;
};

// A list with a count over a sparse array; the items are not owned.
template <class T>
class TSparseList {
 public:
  explicit TSparseList(TSPAQuantum quantum) : quantum_(quantum), array_(std::make_unique<TSparsePointerArray<T>>(quantum)) {}

  Integer Count() const { return count_; }
  TSPAQuantum Quantum() const { return quantum_; }

  T* Get(Integer index) const {
    if (index < 0) LijstIndexFout(index);
    return array_->GetAt(index);
  }
  void Put(Integer index, T* item) {
    if (index < 0) LijstIndexFout(index);
    array_->PutAt(index, item);
    count_ = array_->HighBound() + 1;
  }
  void Delete(Integer index) {
    if (index < 0 || index >= count_) return;
    for (Integer i = index; i < count_ - 1; ++i) array_->PutAt(i, array_->GetAt(i + 1));
    array_->PutAt(count_ - 1, nullptr);
    --count_;
  }
  void Insert(Integer index, T* item) {
    if (index < 0) LijstIndexFout(index);
    for (Integer i = count_ - 1; i >= index; --i) array_->PutAt(i + 1, array_->GetAt(i));
    array_->PutAt(index, item);
    if (count_ < index) count_ = index;
    ++count_;
  }
  void Exchange(Integer a, Integer b) {
    if (a < 0) LijstIndexFout(a);
    if (b < 0) LijstIndexFout(b);
    T* ta = array_->GetAt(a);
    T* tb = array_->GetAt(b);
    array_->PutAt(a, tb);
    array_->PutAt(b, ta);
  }
  void Move(Integer van, Integer naar) {
    if (van == naar) return;
    T* item = Get(van);
    Delete(van);
    Insert(naar, item);
  }
  Integer ForAll(const std::function<Integer(Integer, T*)>& f) const { return array_->ForAll(f); }
  void Clear() {
    array_ = std::make_unique<TSparsePointerArray<T>>(quantum_);
    count_ = 0;
  }
  const TSparsePointerArray<T>& Array() const { return *array_; }

 private:
  TSPAQuantum quantum_;
  std::unique_ptr<TSparsePointerArray<T>> array_;
  Integer count_ = 0;
};

// A text with an object that is not owned.
struct TStrItem {
  std::string Tekst;
  void* Object = nullptr;
};

// A string list whose items exist only where written.
class TStringSparseList {
 public:
  explicit TStringSparseList(TSPAQuantum quantum) : lijst_(quantum) {}
  TStringSparseList(const TStringSparseList&) = delete;
  TStringSparseList& operator=(const TStringSparseList&) = delete;
  ~TStringSparseList();

  std::string Get(Integer index) const;
  Integer Count() const { return lijst_.Count(); }
  void* GetObject(Integer index) const;
  void Put(Integer index, const std::string& tekst);
  void PutObject(Integer index, void* object);
  void Delete(Integer index);
  void Exchange(Integer a, Integer b);
  void Insert(Integer index, const std::string& tekst);
  void Move(Integer van, Integer naar);
  void Clear();
  Integer ForAll(const std::function<Integer(Integer, TStrItem*)>& f) const { return lijst_.ForAll(f); }
  const TSparseList<TStrItem>& Lijst() const { return lijst_; }

  // Fires after every change.
  std::function<void()> OnChange;

 private:
  void Gewijzigd() {
    if (OnChange) OnChange();
  }
  TSparseList<TStrItem> lijst_;
};

// A grid's cells: a sparse list of rows (the full row index, fixed rows
// included), each a sparse string list indexed by column.
class TCelOpslag {
 public:
  // The quanta follow the grid's size when the store (a row) is made.
  TCelOpslag(Integer rijen, Integer kolommen);
  TCelOpslag(const TCelOpslag&) = delete;
  TCelOpslag& operator=(const TCelOpslag&) = delete;
  ~TCelOpslag();

  std::string Lees(Integer kolom, Integer rij) const;
  void Schrijf(Integer kolom, Integer rij, const std::string& tekst);
  void VerplaatsKolom(Integer van, Integer naar);
  void VerplaatsRij(Integer van, Integer naar);
  // The grid's column count decides the quantum of rows made from now on.
  void ZetKolommen(Integer kolommen) { kolommen_ = kolommen; }
  void Leegmaken();

  const TSparseList<TStringSparseList>& Rijen() const { return rijen_; }

 private:
  TSparseList<TStringSparseList> rijen_;
  Integer kolommen_;
};

}  // namespace vyn
