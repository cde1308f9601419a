#include "app/screens/change_announcement.h"

#include <utility>

#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"

namespace vyn {

TWijzigingsMelding::TWijzigingsMelding(TAangifte& aangifte) : aangifte_(aangifte) {
  luisteraar_ = aangifte_.Luister([this] {
    const std::int32_t nummer = nummer_;
    nummer_ = 0;
    GegevensWijzigingVerwerken(nummer);
  });
  vorigeMelder_ = std::exchange(WaardeGewijzigdMelder, [this](std::int32_t nummer) {
    nummer_ = nummer;
    aangifte_.Gewijzigd();
  });
}

TWijzigingsMelding::~TWijzigingsMelding() {
  WaardeGewijzigdMelder = std::move(vorigeMelder_);
  aangifte_.StopLuisteren(luisteraar_);
}

}  // namespace vyn
