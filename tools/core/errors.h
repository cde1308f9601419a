#pragma once
// Exceptions of the toolkit.
#include <exception>
#include <stdexcept>
#include <string>

namespace vyn {

// Base of the toolkit's own errors.
class EVynFouten : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is no valid number or date.
class EConvertError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// An integer result that leaves its range.
class EIntOverflow : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// An error caught at the edge of a routine that reports under its own name:
// the text is the routine's heading ("Fout in X:" and a line break) followed
// by the reason; the caught error stays inside for a handler that asks.
class EFoutIn : public EVynFouten, public std::nested_exception {
 public:
  using EVynFouten::EVynFouten;
};

}  // namespace vyn
