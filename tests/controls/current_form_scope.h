#pragma once
// Makes a form the current one, the one told which control was entered, for a scope.
#include "tools/controls/base_form.h"

namespace vyn::test {

class AlsHuidigForm {
 public:
  explicit AlsHuidigForm(IBerichtOntvanger& form) : oud_(HuidigForm) { HuidigForm = &form; }
  ~AlsHuidigForm() { HuidigForm = oud_; }
  AlsHuidigForm(const AlsHuidigForm&) = delete;
  AlsHuidigForm& operator=(const AlsHuidigForm&) = delete;

 private:
  IBerichtOntvanger* oud_;
};

}  // namespace vyn::test
