#pragma once
// Typed references to the program variables that controls are bound to: a text
// with its room, a 32-bit integer, an extended or a 64-bit integer. Each may be
// a plain variable or a field inside a byte image (a slot of a data block).
// A text that does not fit is cut to the room, so no control can write past
// the end of a slot.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "tools/core/byte_fields.h"
#include "tools/text/numbers.h"
#include "tools/core/value_kind.h"

namespace vyn {

class TTekstVar {
 public:
  // The longest text a bound variable holds.
  static constexpr Integer MaxCapaciteit = 255;

  // A plain text variable with room for `capaciteit` characters (1..255).
  TTekstVar(std::string& tekst, Integer capaciteit) : tekst_(&tekst), capaciteit_(capaciteit) {
    ControleerCapaciteit();
  }
  // A short-string field in a byte image.
  TTekstVar(TShortStringRef veld) : veld_(veld.Bytes()), capaciteit_(veld.Capaciteit()) { ControleerCapaciteit(); }

  Integer Capaciteit() const { return capaciteit_; }
  // Where the text lives: the field in its byte image, or the variable.
  const void* Adres() const { return veld_ ? static_cast<const void*>(veld_) : tekst_; }
  std::string Waarde() const {
    if (veld_) return LeesShortString(veld_, capaciteit_);
    return tekst_->substr(0, static_cast<std::size_t>(capaciteit_));
  }
  // Stores the text, cut to the room.
  void Zet(std::string_view tekst) const {
    if (veld_) {
      SchrijfShortString(veld_, capaciteit_, tekst);
    } else {
      tekst_->assign(tekst.substr(0, static_cast<std::size_t>(capaciteit_)));
    }
  }

 private:
  void ControleerCapaciteit() const {
    if (capaciteit_ < 1 || capaciteit_ > MaxCapaciteit) throw std::invalid_argument("Tekstlengte buiten 1..255");
  }
  std::string* tekst_ = nullptr;
  std::uint8_t* veld_ = nullptr;
  Integer capaciteit_;
};

class TIntegerVar {
 public:
  TIntegerVar(Integer& waarde) : waarde_(&waarde) {}
  TIntegerVar(TInt32Ref veld) : veld_(veld.Bytes()) {}

  const void* Adres() const { return veld_ ? static_cast<const void*>(veld_) : waarde_; }
  Integer Waarde() const { return veld_ ? LeesInt32(veld_) : *waarde_; }
  void Zet(Integer waarde) const {
    if (veld_) {
      SchrijfInt32(veld_, waarde);
    } else {
      *waarde_ = waarde;
    }
  }

 private:
  Integer* waarde_ = nullptr;
  std::uint8_t* veld_ = nullptr;
};

class TExtendedVar {
 public:
  TExtendedVar(Extended& waarde) : waarde_(&waarde) {}
  TExtendedVar(TExtendedRef veld) : veld_(veld.Bytes()) {}

  const void* Adres() const { return veld_ ? static_cast<const void*>(veld_) : waarde_; }
  Extended Waarde() const { return veld_ ? LeesExtended(veld_) : *waarde_; }
  void Zet(Extended waarde) const {
    if (veld_) {
      SchrijfExtended(veld_, waarde);
    } else {
      *waarde_ = waarde;
    }
  }

 private:
  Extended* waarde_ = nullptr;
  std::uint8_t* veld_ = nullptr;
};

class TInt64Var {
 public:
  TInt64Var(Int64& waarde) : waarde_(&waarde) {}

  const void* Adres() const { return waarde_; }
  Int64 Waarde() const { return *waarde_; }
  void Zet(Int64 waarde) const { *waarde_ = waarde; }

 private:
  Int64* waarde_;
};

// The variable of a binding, or none (a control bound for the tab order only).
using TVariabeleRef = std::variant<std::monostate, TTekstVar, TIntegerVar, TExtendedVar, TInt64Var>;

// Where a bound variable lives; nullptr for none.
inline const void* AdresVan(const TVariabeleRef& variabele) {
  return std::visit(
      [](const auto& v) -> const void* {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
        else return v.Adres();
      },
      variabele);
}

// Which kind of variable holds a value of the kind; Geen for the kinds that are never stored.
enum class TWaardeGroep { Tekst, Integer, Extended, Int64, Geen };
TWaardeGroep GroepVan(TvalType soort);

}  // namespace vyn
