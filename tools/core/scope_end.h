#pragma once
// A step that runs when the scope ends, also when an exception leaves it:
// `TNaAfloop herstel{[&] { ZetWachtCursor(false); }};`

namespace vyn {

template <class F>
struct TNaAfloop {
  F f;
  ~TNaAfloop() { f(); }
};
template <class F>
TNaAfloop(F) -> TNaAfloop<F>;

}  // namespace vyn
