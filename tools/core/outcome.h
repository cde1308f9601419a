#pragma once
// How readers and writers of outside files report: done, or why not. The reason is
// Dutch, names the file and says what is wrong; only screens and dialogs show it.
#include <optional>
#include <string>
#include <utility>

namespace vyn {

class [[nodiscard]] TUitkomst {
 public:
  // Done.
  TUitkomst() = default;
  // Not done; an empty reason still counts as a failure.
  static TUitkomst Fout(std::string reden) {
    TUitkomst u;
    u.reden_ = reden.empty() ? std::string("Onbekende fout.") : std::move(reden);
    return u;
  }

  bool Gelukt() const { return !reden_.has_value(); }
  explicit operator bool() const { return Gelukt(); }
  // Empty when done.
  const std::string& Reden() const {
    static const std::string geen;
    return reden_ ? *reden_ : geen;
  }

 private:
  std::optional<std::string> reden_;
};

// A value read from an outside file, or why it could not be.
template <class T>
class [[nodiscard]] TUitkomstMet {
 public:
  TUitkomstMet(T waarde) : waarde_(std::move(waarde)) {}  // NOLINT: a value is a success
  TUitkomstMet(TUitkomst fout) : fout_(std::move(fout)) {  // NOLINT: a failure passes up
    if (fout_.Gelukt()) fout_ = TUitkomst::Fout({});
  }

  bool Gelukt() const { return waarde_.has_value(); }
  explicit operator bool() const { return Gelukt(); }
  T& Waarde() { return *waarde_; }
  const T& Waarde() const { return *waarde_; }
  T* operator->() { return &*waarde_; }
  const T* operator->() const { return &*waarde_; }
  const std::string& Reden() const { return fout_.Reden(); }
  // The failure alone, to pass up from a caller that returns TUitkomst.
  TUitkomst Uitkomst() const { return Gelukt() ? TUitkomst() : fout_; }

 private:
  std::optional<T> waarde_;
  TUitkomst fout_;
};

}  // namespace vyn
