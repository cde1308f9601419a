#pragma once
// Whole-euro arithmetic of the tax computation: 32-bit amounts, 64-bit intermediates,
// and an overflow error instead of a silently wrapped amount.
#include <cmath>
#include <cstdint>

#include "tools/core/errors.h"

namespace vyn::bedrag {

[[noreturn]] inline void Overloop() {
  throw EIntOverflow("Bedrag buiten het bereik van een geheel getal");
}

inline int32_t Naar32(int64_t x) {
  if (x < INT32_MIN || x > INT32_MAX) Overloop();
  return static_cast<int32_t>(x);
}

inline int32_t Som(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) Overloop();
  return r;
}

inline int32_t Verschil(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) Overloop();
  return r;
}

inline int32_t Product(int32_t a, int32_t b) {
  return Naar32(static_cast<int64_t>(a) * b);
}

// Whole part of x, toward zero; NaN and values outside the 32-bit range are an overflow.
inline int32_t Heel(long double x) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) Overloop();
  return static_cast<int32_t>(std::trunc(x));
}

// "Rounded up" of the valuation rules: the whole part of x + 0.9999.
inline int32_t NaarBoven(long double x) { return Heel(x + 0.9999L); }

// "Rounded": the whole part of x + 0.5.
inline int32_t Afgerond(long double x) { return Heel(x + 0.5L); }

// "Rounded down" with the small protection of exact products.
inline int32_t NaarBeneden(long double x) { return Heel(x + 0.0000001L); }

}  // namespace vyn::bedrag
