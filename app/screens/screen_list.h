#pragma once
// The program's page forms, in the order the main window registers them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/forms/sub_form.h"

namespace vyn {

struct TSchermRegistratie {
  std::string Naam;
  std::function<std::unique_ptr<TVynSubForm>()> Maak;
};

// "Personalia", "Schenking", "Historie": those that exist.
std::vector<TSchermRegistratie> ProgrammaSchermen();

}  // namespace vyn
