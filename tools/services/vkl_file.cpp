/*
 * Reads and writes the link file's stream of typed values. LeesVkl wraps the bytes in a TLezer,
 * checks the signature string and hands the rest to LeesRest. LeesRest pulls every field in file
 * order into a scratch TVklInhoud, which is moved out only when all of it was read. TVklSchrijver
 * appends the same encodings to its byte string. Bestand writes the fields in exactly the order
 * LeesRest reads them, including three blank strings and two zero integers that reading checks and
 * then discards.
 */
#include "tools/services/vkl_file.h"

#include <cstring>
#include <optional>

namespace vyn {

namespace {

enum : unsigned char {
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
  vaDate = 17
};

// Every read checks the bytes left; a value of the wrong type ends the file.
class TLezer {
 public:
  explicit TLezer(std::string_view b) : b_(b) {}

  // A short string is type 6 with a one-byte length (0..255). A long one is type 12 with a
  // four-byte little-endian length, rejected when its top bit is set. For example the bytes 6, 3,
  // 'a', 'b', 'c' give "abc".
  std::optional<std::string> Tekst() {
    const auto type = Byte();
    if (!type) return std::nullopt;
    std::uint32_t lengte = 0;
    if (*type == vaString) {
      const auto l = Byte();
      if (!l) return std::nullopt;
      lengte = *l;
    } else if (*type == vaLString) {
      const auto l = Woord(4);
      if (!l || static_cast<std::int32_t>(*l) < 0) return std::nullopt;
      lengte = *l;
    } else {
      return std::nullopt;
    }
    // pos_ never passes the end, so the subtraction cannot wrap. A length beyond the remaining
    // bytes fails instead of reading past them.
    if (lengte > b_.size() - pos_) return std::nullopt;
    std::string t(b_.substr(pos_, lengte));
    pos_ += lengte;
    return t;
  }

  // Each width is read unsigned and then cast to its signed type, which sign-extends: the int16
  // bytes 0x38 0xFF give 0xFF38, which becomes -200.
  std::optional<std::int32_t> Geheel() {
    const auto type = Byte();
    if (!type) return std::nullopt;
    switch (*type) {
      case vaInt8: {
        const auto w = Woord(1);
        if (!w) return std::nullopt;
        return static_cast<std::int8_t>(*w);
      }
      case vaInt16: {
        const auto w = Woord(2);
        if (!w) return std::nullopt;
        return static_cast<std::int16_t>(*w);
      }
      case vaInt32: {
        const auto w = Woord(4);
        if (!w) return std::nullopt;
        return static_cast<std::int32_t>(*w);
      }
      default:
        return std::nullopt;
    }
  }

  std::optional<bool> Logisch() {
    const auto type = Byte();
    if (!type || (*type != vaFalse && *type != vaTrue)) return std::nullopt;
    return *type == vaTrue;
  }

  std::optional<double> Datum() {
    const auto type = Byte();
    if (!type || *type != vaDate || b_.size() - pos_ < 8) return std::nullopt;
    double d = 0;
    std::memcpy(&d, b_.data() + pos_, 8);  // little-endian, as on this platform
    pos_ += 8;
    return d;
  }

 private:
  std::optional<unsigned char> Byte() {
    if (pos_ >= b_.size()) return std::nullopt;
    return static_cast<unsigned char>(b_[pos_++]);
  }
  // Assembles n bytes least significant first. Callers pass at most 4, so the shifts stay within
  // 32 bits.
  std::optional<std::uint32_t> Woord(std::size_t n) {
    if (b_.size() - pos_ < n) return std::nullopt;
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w |= static_cast<std::uint32_t>(static_cast<unsigned char>(b_[pos_ + i])) << (8 * i);
    pos_ += n;
    return w;
  }

  std::string_view b_;
  std::size_t pos_ = 0;
};

// The chained conditionals stop at the first failed read, so no later read runs from a misplaced
// position. The skipped strings and the two integers after Kleur must still be well-formed, or the
// whole file counts as malformed.
bool LeesRest(TLezer& l, TVklInhoud& v) {
  auto titel = l.Tekst();
  auto datum = titel ? l.Datum() : std::nullopt;
  auto code = datum ? l.Tekst() : std::nullopt;
  auto naam = code ? l.Tekst() : std::nullopt;
  auto tekst = naam ? l.Tekst() : std::nullopt;
  auto groep = tekst ? l.Tekst() : std::nullopt;
  if (!groep) return false;
  for (int i = 0; i < 3; ++i)
    if (!l.Tekst()) return false;
  const auto kleur = l.Geheel();
  if (!kleur || !l.Geheel() || !l.Geheel()) return false;
  v.Titel = *titel;
  v.Datum = *datum;
  v.Code = *code;
  v.Weergavenaam = *naam;
  v.Tekst = *tekst;
  v.GroepVoorvoegsel = *groep;
  v.Kleur = *kleur;
  const auto n = l.Geheel();
  if (!n || *n < 0) return false;
  // Counts are checked against the bytes as they are read, never reserved ahead.
  for (std::int32_t i = 0; i < *n; ++i) {
    auto s = l.Tekst();
    if (!s) return false;
    v.ProgrammaSleutels.push_back(std::move(*s));
  }
  const auto m = l.Geheel();
  if (!m || *m < 0) return false;
  for (std::int32_t i = 0; i < *m; ++i) {
    TVklRecord r;
    // Index is the topic's position in the file, not a value stored in it.
    r.Index = i;
    const auto vlag = l.Logisch();
    if (!vlag) return false;
    r.Vlag = *vlag;
    for (std::string* t : {&r.Titel, &r.Subtitel, &r.Code, &r.ViewerTekstA, &r.ViewerTekstB}) {
      auto s = l.Tekst();
      if (!s) return false;
      *t = std::move(*s);
    }
    const auto k = l.Geheel();
    if (!k || *k < 0) return false;
    for (std::int32_t j = 0; j < *k; ++j) {
      auto s = l.Tekst();
      if (!s) return false;
      r.Sleutels.push_back(std::move(*s));
    }
    v.Onderwerpen.push_back(std::move(r));
  }
  return true;
}

}  // namespace

// inhoud is reset first, so every failure, a wrong signature included, leaves it empty.
TVklUitslag LeesVkl(std::string_view bytes, TVklInhoud& inhoud) {
  inhoud = TVklInhoud{};
  TLezer l(bytes);
  const auto handtekening = l.Tekst();
  if (!handtekening || *handtekening != VklHandtekening) return TVklUitslag::AndereHandtekening;
  TVklInhoud v;
  if (!LeesRest(l, v)) return TVklUitslag::Misvormd;
  inhoud = std::move(v);
  return TVklUitslag::Gelezen;
}

// Length 255 still fits one byte and goes as type 6. A length of 256 and up takes type 12 with
// four length bytes, least significant first.
TVklSchrijver& TVklSchrijver::Tekst(const std::string& t) {
  if (t.size() < 256) {
    bytes_ += static_cast<char>(vaString);
    bytes_ += static_cast<char>(t.size());
  } else {
    bytes_ += static_cast<char>(vaLString);
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((t.size() >> (8 * i)) & 0xFF);
  }
  bytes_ += t;
  return *this;
}

TVklSchrijver& TVklSchrijver::Geheel(std::int32_t g) {
  const auto u = static_cast<std::uint32_t>(g);
  int n = 4;
  // The narrowest type that holds the value is chosen: 100 takes one byte, -200 two (0x38 0xFF),
  // 40000 four. The bytes come from the unsigned copy, so negative values keep their
  // two's-complement pattern.
  if (g >= -128 && g <= 127) {
    bytes_ += static_cast<char>(vaInt8);
    n = 1;
  } else if (g >= -32768 && g <= 32767) {
    bytes_ += static_cast<char>(vaInt16);
    n = 2;
  } else {
    bytes_ += static_cast<char>(vaInt32);
  }
  for (int i = 0; i < n; ++i) bytes_ += static_cast<char>((u >> (8 * i)) & 0xFF);
  return *this;
}

TVklSchrijver& TVklSchrijver::Logisch(bool b) {
  bytes_ += static_cast<char>(b ? vaTrue : vaFalse);
  return *this;
}

TVklSchrijver& TVklSchrijver::Datum(double d) {
  bytes_ += static_cast<char>(vaDate);
  char b[8];
  std::memcpy(b, &d, 8);
  bytes_.append(b, 8);
  return *this;
}

std::string TVklSchrijver::Bestand(const TVklInhoud& v) {
  TVklSchrijver s;
  s.Tekst(VklHandtekening).Tekst(v.Titel).Datum(v.Datum).Tekst(v.Code).Tekst(v.Weergavenaam).Tekst(v.Tekst);
  s.Tekst(v.GroepVoorvoegsel).Tekst("").Tekst("").Tekst("").Geheel(v.Kleur).Geheel(0).Geheel(0);
  s.Geheel(static_cast<std::int32_t>(v.ProgrammaSleutels.size()));
  for (const std::string& k : v.ProgrammaSleutels) s.Tekst(k);
  s.Geheel(static_cast<std::int32_t>(v.Onderwerpen.size()));
  for (const TVklRecord& r : v.Onderwerpen) {
    s.Logisch(r.Vlag).Tekst(r.Titel).Tekst(r.Subtitel).Tekst(r.Code).Tekst(r.ViewerTekstA).Tekst(r.ViewerTekstB);
    s.Geheel(static_cast<std::int32_t>(r.Sleutels.size()));
    for (const std::string& k : r.Sleutels) s.Tekst(k);
  }
  return s.bytes_;
}

}  // namespace vyn
