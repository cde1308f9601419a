#pragma once
// Joins a return to the forms that show it. A form bound to the return has
// the return announce what the user changed in it, naming the field; a form
// that shows the return listens to it and runs its update cycle for every
// announcement.
#include "app/return/aangifte.h"
#include "tools/binding/binding_list.h"

namespace vyn {

// A value the user changed through a binding of a form bound to `aangifte`:
// the return announces it, naming the field and the binding.
void KondigAanViaAangifte(TAangifte& aangifte, const TKoppelWijziging& wijziging);

// A listener on a return for as long as this object lives.
class TAangifteLuistering {
 public:
  TAangifteLuistering(TAangifte& aangifte, TAangifte::TLuisteraar luisteraar);
  ~TAangifteLuistering();
  TAangifteLuistering(const TAangifteLuistering&) = delete;
  TAangifteLuistering& operator=(const TAangifteLuistering&) = delete;

 private:
  TAangifte& aangifte_;
  int nummer_ = 0;
};

}  // namespace vyn
