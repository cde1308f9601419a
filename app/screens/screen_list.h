#pragma once
// The program's page forms, in the order the main window registers them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/forms/sub_form.h"

namespace vyn {

class TAangifte;

struct TSchermRegistratie {
  std::string Naam;
  std::function<std::unique_ptr<TVynSubForm>()> Maak;
};

// "Personalia", "Schenking", "Historie": those that exist, working on `aangifte`.
std::vector<TSchermRegistratie> ProgrammaSchermen(TAangifte& aangifte);

}  // namespace vyn
