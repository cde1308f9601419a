/*
 * Converts between the program's Windows-1252 byte strings and UTF-8 or QString, and gives case
 * and letter tests by that code page. Bytes outside 0x80..0x9F are their own code point, so only
 * that band goes through kC1, in both directions: naarUnicode indexes it and vanUnicode searches
 * it. Outgoing text is built byte by byte through appendUtf8. Incoming text is decoded, and any
 * character the code page cannot hold becomes '?'. Houdbaar detects that loss by a round trip.
 */
#include "platform/codepage.h"

#include <array>

namespace vyn::cp {
namespace {

// 0x80..0x9F; the undefined ones keep their C1 code point.
constexpr std::array<char32_t, 32> kC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes one code point in one to four bytes, chosen by its range; for example 0xE9 is below
// 0x800, so it gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t naarUnicode(unsigned char b) {
  // Only this band differs from Latin-1; every other byte is already its own code point.
  if (b >= 0x80 && b <= 0x9F) return kC1[b - 0x80];
  return b;
}

int vanUnicode(char32_t c) {
  // A code point inside 0x80..0x9F is not passed straight through: it maps only when kC1 holds it,
  // so U+0081 gives 0x81 but U+0080 gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t i = 0; i < kC1.size(); ++i)
    if (kC1[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

std::string naarUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char ch : ansi) appendUtf8(out, naarUnicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string vanUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t c = 0;
    int extra = 0;
    // The lead byte fixes how many continuation bytes follow and keeps its own payload bits; a
    // stray continuation byte or an invalid lead byte becomes one '?', and decoding goes on at the
    // next byte.
    if (b < 0x80) { c = b; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { out += '?'; ++i; continue; }
    // First checks that the whole sequence fits: with extra 2 at i 5 the last byte is s[7], so the
    // size must exceed 7.
    bool ok = i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto nb = static_cast<unsigned char>(s[i + k]);
      if ((nb & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (nb & 0x3F);
    }
    // A truncated or broken sequence costs one '?' for its lead byte only; the bytes after it are
    // decoded anew, so C3 A9 still gives 0xE9 through (3<<6)|0x29.
    if (!ok) { out += '?'; ++i; continue; }
    i += 1 + extra;
    int b1252 = vanUnicode(c);
    out += b1252 < 0 ? '?' : static_cast<char>(b1252);
  }
  return out;
}

// The round trip differs from the input both for characters 1252 cannot hold and for malformed
// UTF-8, since both come back as '?'.
bool Houdbaar(std::string_view utf8) { return naarUtf8(vanUtf8(utf8)) == utf8; }
bool Houdbaar(const QString& s) { return naarQString(vanQString(s)) == s; }

QString naarQString(std::string_view ansi) {
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  // Every 1252 byte maps to a code point below 0x10000, so a single UTF-16 unit holds it.
  for (char ch : ansi) out += QChar(static_cast<char16_t>(naarUnicode(static_cast<unsigned char>(ch))));
  return out;
}

std::string vanQString(const QString& s) {
  std::string out;
  out.reserve(static_cast<std::size_t>(s.size()));
  for (QChar ch : s) {
    int b = vanUnicode(ch.unicode());
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

char hoofdletter(char ch) {
  auto b = static_cast<unsigned char>(ch);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // Here the case pairs sit 32 apart, as in ASCII, with 0xF7 left as it is; for example 0xE9 - 32
  // = 0xC9.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  // The few bytes in 0x80..0x9F that have a case partner are paired one by one.
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
  }
}

char kleineLetter(char ch) {
  auto b = static_cast<unsigned char>(ch);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
  }
}

std::string hoofdletters(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = hoofdletter(c);
  return out;
}

std::string kleineLetters(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = kleineLetter(c);
  return out;
}

// A byte counts as upper case exactly when lowering it changes it.
bool isHoofdletter(char c) { return kleineLetter(c) != c; }
bool isKleineLetter(char c) {
  auto b = static_cast<unsigned char>(c);
  return hoofdletter(c) != c || b == 0xDF;  // ß has no capital in 1252
}
bool isLetter(char c) {
  auto b = static_cast<unsigned char>(c);
  // These four bytes have no case partner in the table, yet they are counted as letters.
  return isHoofdletter(c) || isKleineLetter(c) || b == 0x83 || b == 0xAA || b == 0xB5 || b == 0xBA;
}
// Only the ASCII digits, whatever the locale.
bool isCijfer(char c) { return c >= '0' && c <= '9'; }

}  // namespace vyn::cp
