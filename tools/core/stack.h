#pragma once
// A stack of 32-bit integers in a fixed buffer.
#include <cstdint>
#include <vector>

#include "tools/core/errors.h"

namespace vyn {

// Overflow, underflow or a bad index of a TVynStack.
class EVynStackError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// The buffer of a TVynStack could not be had.
class EVynOutOfMemory : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

class TVynStack {
 public:
  // Holds at most capaciteit / 4 entries.
  explicit TVynStack(std::int32_t capaciteit);

  void Push(std::int32_t waarde);
  std::int32_t Pop();
  std::int32_t Top() const;
  // Counted from the bottom, 0 to Count() - 1.
  std::int32_t Items(std::int32_t index) const;
  void Clear() { count_ = 0; }

  std::int32_t Count() const { return count_; }
  std::int32_t Capaciteit() const { return capaciteit_; }

 private:
  std::int32_t capaciteit_;
  std::int32_t count_ = 0;
  std::vector<std::int32_t> buffer_;
};

}  // namespace vyn
