#pragma once
// One page form as the main window registers it: its name and how to make it.
#include <functional>
#include <memory>
#include <string>

#include "tools/forms/sub_form.h"

namespace vyn {

struct TSchermRegistratie {
  std::string Naam;
  std::function<std::unique_ptr<TVynSubForm>()> Maak;
};

}  // namespace vyn
