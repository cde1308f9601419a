#pragma once
// Exceptions of the toolkit.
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

}  // namespace vyn
