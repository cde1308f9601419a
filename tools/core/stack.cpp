#include "tools/core/stack.h"

#include <new>
#include <string>

namespace vyn {

TVynStack::TVynStack(std::int32_t capaciteit) : capaciteit_(capaciteit) {
  if (capaciteit < 0) throw EVynOutOfMemory("Not enough memory to create stack");
  try {
    buffer_.assign(static_cast<std::size_t>(capaciteit) / 4, 0);
  } catch (const std::bad_alloc&) {
    throw EVynOutOfMemory("Not enough memory to create stack");
  }
}

void TVynStack::Push(std::int32_t waarde) {
  // 64-bit so that a capacity near the limit cannot wrap the test.
  if (std::int64_t{count_} * 4 > std::int64_t{capaciteit_} - 4) throw EVynStackError("Stack overflow");
  buffer_[static_cast<std::size_t>(count_++)] = waarde;
}

std::int32_t TVynStack::Pop() {
  if (count_ == 0) throw EVynStackError("Stack underflow");
  return buffer_[static_cast<std::size_t>(--count_)];
}

std::int32_t TVynStack::Top() const {
  // An empty stack has no top; reading below the buffer is no answer.
  if (count_ == 0) throw EVynStackError("Stack underflow");
  return buffer_[static_cast<std::size_t>(count_ - 1)];
}

std::int32_t TVynStack::Items(std::int32_t index) const {
  if (index < 0 || index >= count_) throw EVynStackError("Invalid index (" + std::to_string(index) + ")");
  return buffer_[static_cast<std::size_t>(index)];
}

}  // namespace vyn
