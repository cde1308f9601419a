#pragma once
// Joins a return to the update cycle. A value the user changed in a bound
// control is announced through the return; every announcement of the return
// marks the document changed and runs the current form's update cycle.
#include <cstdint>
#include <functional>

#include "app/return/aangifte.h"

namespace vyn {

class TWijzigingsMelding {
 public:
  explicit TWijzigingsMelding(TAangifte& aangifte);
  ~TWijzigingsMelding();
  TWijzigingsMelding(const TWijzigingsMelding&) = delete;
  TWijzigingsMelding& operator=(const TWijzigingsMelding&) = delete;

 private:
  TAangifte& aangifte_;
  int luisteraar_ = 0;
  // The binding whose change is being announced; 0 for a change made by code.
  std::int32_t nummer_ = 0;
  std::function<void(std::int32_t)> vorigeMelder_;
};

}  // namespace vyn
