#pragma once
// Typed views on fields inside packed byte images (file records, data blocks).
// The images keep the files' layout byte for byte: short strings
// (a length byte and a fixed room for characters), little-endian 32-bit integers
// at any offset, and 10-byte x87 extended floats. The views hold a pointer into
// the image; they never own it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace vyn {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Extended fields need the 80-bit x87 long double");

// Size of an extended float in an image.
inline constexpr int ExtendedGrootte = 10;

inline int32_t LeesInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

inline void SchrijfInt32(uint8_t* p, int32_t waarde) {
  const auto u = static_cast<uint32_t>(waarde);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16);
  p[3] = static_cast<uint8_t>(u >> 24);
}

inline long double LeesExtended(const uint8_t* p) {
  long double waarde = 0;  // the padding bytes of the 16-byte object stay zero
  std::memcpy(&waarde, p, ExtendedGrootte);
  return waarde;
}

inline void SchrijfExtended(uint8_t* p, long double waarde) {
  std::memcpy(p, &waarde, ExtendedGrootte);
}

// Text of a short string at p with room for `capaciteit` characters. A length byte
// above the room (a damaged file) is read as the full room, never beyond it.
inline std::string LeesShortString(const uint8_t* p, int capaciteit) {
  const int lengte = std::min<int>(p[0], capaciteit);
  return std::string(reinterpret_cast<const char*>(p + 1), static_cast<size_t>(lengte));
}

// Stores a text as a short string: cut to the room, the bytes after it zero, so no
// remains of an earlier, longer text stay behind in the image.
inline void SchrijfShortString(uint8_t* p, int capaciteit, std::string_view tekst) {
  const auto lengte = std::min<size_t>(tekst.size(), static_cast<size_t>(capaciteit));
  p[0] = static_cast<uint8_t>(lengte);
  if (lengte > 0) std::memcpy(p + 1, tekst.data(), lengte);
  std::memset(p + 1 + lengte, 0, static_cast<size_t>(capaciteit) - lengte);
}

// A short string field: reads as std::string, assignment truncates.
// Assigning one field to another copies the text, not the view.
class TShortStringRef {
 public:
  TShortStringRef(uint8_t* p, int capaciteit) : p_(p), capaciteit_(capaciteit) {}
  TShortStringRef(const TShortStringRef&) = default;

  std::string Waarde() const { return LeesShortString(p_, capaciteit_); }
  operator std::string() const { return Waarde(); }
  TShortStringRef& operator=(std::string_view tekst) {
    SchrijfShortString(p_, capaciteit_, tekst);
    return *this;
  }
  TShortStringRef& operator=(const std::string& tekst) { return *this = std::string_view(tekst); }
  TShortStringRef& operator=(const char* tekst) { return *this = std::string_view(tekst); }
  TShortStringRef& operator=(const TShortStringRef& ander) { return *this = ander.Waarde(); }

  int Capaciteit() const { return capaciteit_; }
  int Lengte() const { return std::min<int>(p_[0], capaciteit_); }
  bool IsLeeg() const { return Lengte() == 0; }
  void Wis() { SchrijfShortString(p_, capaciteit_, {}); }
  // The field's bytes: the length byte and the room, Capaciteit() + 1 in all.
  uint8_t* Bytes() const { return p_; }

  friend bool operator==(const TShortStringRef& a, std::string_view b) { return a.Waarde() == b; }

 private:
  uint8_t* p_;
  int capaciteit_;
};

// A 32-bit little-endian integer field at any alignment.
class TInt32Ref {
 public:
  explicit TInt32Ref(uint8_t* p) : p_(p) {}
  TInt32Ref(const TInt32Ref&) = default;

  int32_t Waarde() const { return LeesInt32(p_); }
  operator int32_t() const { return Waarde(); }
  TInt32Ref& operator=(int32_t waarde) {
    SchrijfInt32(p_, waarde);
    return *this;
  }
  TInt32Ref& operator=(const TInt32Ref& ander) { return *this = ander.Waarde(); }
  uint8_t* Bytes() const { return p_; }

 private:
  uint8_t* p_;
};

// A 10-byte extended float field.
class TExtendedRef {
 public:
  explicit TExtendedRef(uint8_t* p) : p_(p) {}
  TExtendedRef(const TExtendedRef&) = default;

  long double Waarde() const { return LeesExtended(p_); }
  operator long double() const { return Waarde(); }
  TExtendedRef& operator=(long double waarde) {
    SchrijfExtended(p_, waarde);
    return *this;
  }
  TExtendedRef& operator=(const TExtendedRef& ander) {
    std::memmove(p_, ander.p_, ExtendedGrootte);  // bit for bit, also for odd images
    return *this;
  }
  uint8_t* Bytes() const { return p_; }

 private:
  uint8_t* p_;
};

}  // namespace vyn
