/*
 * Gives typed, in-place access to one fixed-size status record held in a single byte array: every
 * field is read or written at a fixed offset through the byte_fields.h helpers, and Data() hands
 * out the whole block for reading or writing a record as one piece.
 */
#pragma once
// The record of the sending module's Waiting and Processing lists: 753 bytes,
// little-endian, short strings zero-filled behind their text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/core/byte_fields.h"

namespace vyn {

// The longest id a status record holds.
inline constexpr std::size_t MaxBerichtIDLengte = 22;

class TStatusRecord {
 public:
  static constexpr int Grootte = 753;

  // A new record is all zero bytes, so every field reads as its zero-byte form until set.
  TStatusRecord() { bytes_.fill(0); }
  uint8_t* Data() { return bytes_.data(); }
  const uint8_t* Data() const { return bytes_.data(); }

// Each field gets two overloads: the non-const one returns a reference that writes into bytes_ at
// ofs, the const one copies the value out. Adjacent text fields sit cap+1 bytes apart, e.g. Naam
// at 0 with cap 40 and Achternaam at 41.
#define VYN_TEKST(naam, ofs, cap)                                      \
  TShortStringRef naam() { return {bytes_.data() + (ofs), (cap)}; }    \
  std::string naam() const { return LeesShortString(bytes_.data() + (ofs), (cap)); }
// Integer fields take four bytes: Runnummer at 277 is followed by FoutVlag at 281.
#define VYN_INT(naam, ofs)                                     \
  TInt32Ref naam() { return TInt32Ref(bytes_.data() + (ofs)); } \
  int32_t naam() const { return LeesInt32(bytes_.data() + (ofs)); }

  VYN_TEKST(Naam, 0, 40)
  VYN_TEKST(Achternaam, 41, 40)
  VYN_TEKST(FiNummer, 82, 9)
  VYN_TEKST(Bestandsnaam, 92, 40)
  VYN_TEKST(StatusDatum, 262, 8)
  VYN_TEKST(StatusTijd, 271, 4)
  uint8_t& Status() { return bytes_[276]; }
  uint8_t Status() const { return bytes_[276]; }
  VYN_INT(Runnummer, 277)
  VYN_INT(FoutVlag, 281)
  VYN_TEKST(FoutTekst, 285, 255)
  VYN_INT(ProgramID, 541)
  VYN_TEKST(BelastingNummer, 545, 22)
  VYN_TEKST(AanmaakTijd, 568, 4)
  VYN_INT(Jaar, 575)
  VYN_INT(Periode, 579)
  VYN_INT(Soort, 583)
  VYN_INT(SubPeriode, 587)
  VYN_INT(KlantAkkoordVia, 595)
  VYN_TEKST(AanmaakDatum, 603, 8)
  VYN_TEKST(ExtraKenmerk, 612, 22)
  VYN_TEKST(GebruikPin, 640, 1)
  VYN_TEKST(BerichtID, 659, 22)
  VYN_TEKST(VerzendMedium, 687, 1)
  VYN_TEKST(UitstelDatum, 697, 8)

#undef VYN_TEKST
#undef VYN_INT

 private:
  std::array<uint8_t, Grootte> bytes_;
};

}  // namespace vyn
