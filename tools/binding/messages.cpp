/*
 * Keeps one process-wide form sender, which ZetFormZender swaps, returning the previous one.
 */
#include "tools/binding/messages.h"

namespace vyn {

namespace {
IFormZender* formZender = nullptr;
}

IFormZender* ZetFormZender(IFormZender* zender) {
  IFormZender* oud = formZender;
  formZender = zender;
  return oud;
}

IFormZender* FormZender() { return formZender; }

}  // namespace vyn
