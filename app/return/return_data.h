#pragma once
// The return in memory: the process-wide data blocks of the one open return.
//
// Each block is a byte image with a fixed layout; the return file stores the
// images as they stand, so every size and offset here is part of the file format.
// Screens, the computation, printouts and filing address the fields through the
// typed accessors: texts by slot number (1-based), amounts by byte offset
// ("amount 28" is the tax) or by slot number, records and groups by number.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tools/core/byte_fields.h"

namespace vyn {

// A field that does not lie inside its block: a programming error.
[[noreturn]] void BlokGrensFout(int offset, int breedte, int grootte);

// A block of N bytes with typed access by byte offset.
template <int N>
class TDataBlok {
 public:
  static constexpr int Grootte = N;

  constexpr TDataBlok() = default;

  uint8_t* Data() { return bytes_.data(); }
  const uint8_t* Data() const { return bytes_.data(); }
  std::span<uint8_t, N> Bytes() { return bytes_; }
  std::span<const uint8_t, N> Bytes() const { return bytes_; }
  void Wis() { bytes_.fill(0); }

  TInt32Ref Int32Op(int offset) { return TInt32Ref(Veld(offset, 4)); }
  int32_t Int32Op(int offset) const { return LeesInt32(Veld(offset, 4)); }
  TExtendedRef ExtendedOp(int offset) { return TExtendedRef(Veld(offset, ExtendedGrootte)); }
  long double ExtendedOp(int offset) const { return LeesExtended(Veld(offset, ExtendedGrootte)); }
  TShortStringRef TekstOp(int offset, int capaciteit) {
    return TShortStringRef(Veld(offset, capaciteit + 1), capaciteit);
  }
  std::string TekstOp(int offset, int capaciteit) const {
    return LeesShortString(Veld(offset, capaciteit + 1), capaciteit);
  }
  uint8_t& ByteOp(int offset) { return *Veld(offset, 1); }
  uint8_t ByteOp(int offset) const { return *Veld(offset, 1); }

 protected:
  uint8_t* Veld(int offset, int breedte) {
    Controleer(offset, breedte);
    return bytes_.data() + offset;
  }
  const uint8_t* Veld(int offset, int breedte) const {
    Controleer(offset, breedte);
    return bytes_.data() + offset;
  }

 private:
  static void Controleer(int offset, int breedte) {
    if (offset < 0 || breedte < 0 || offset > N - breedte) BlokGrensFout(offset, breedte, N);
  }
  std::array<uint8_t, N> bytes_{};
};

// Slots of text[Cap]: slot k at byte (Cap + 1) * (k - 1).
template <int Aantal, int Cap>
class TTekstBlok : public TDataBlok<Aantal*(Cap + 1)> {
 public:
  static constexpr int AantalSlots = Aantal;
  static constexpr int Capaciteit = Cap;
  static constexpr int SlotOffset(int k) { return (Cap + 1) * (k - 1); }

  TShortStringRef Tekst(int k) { return this->TekstOp(SlotOffset(k), Cap); }
  std::string Tekst(int k) const { return this->TekstOp(SlotOffset(k), Cap); }
};

// 32-bit slots: slot k at byte 4 * (k - 1); usually named by the byte offset.
template <int N>
class TBedragBlok : public TDataBlok<N> {
 public:
  static constexpr int SlotOffset(int k) { return 4 * (k - 1); }

  TInt32Ref Bedrag(int offset) { return this->Int32Op(offset); }
  int32_t Bedrag(int offset) const { return this->Int32Op(offset); }
  TInt32Ref Slot(int k) { return this->Int32Op(SlotOffset(k)); }
  int32_t Slot(int k) const { return this->Int32Op(SlotOffset(k)); }
};

// 150 texts of 40 characters: personal data, dates, numbers of the return.
class TAangifteTeksten : public TTekstBlok<150, 40> {};

// 20 lines of 79 characters.
class TAangifteRegels : public TTekstBlok<20, 79> {
 public:
  TShortStringRef Regel(int k) { return Tekst(k); }
  std::string Regel(int k) const { return Tekst(k); }
};

// 40 one-letter answers ("j", "n", a code letter) or empty.
class TAangifteAntwoorden : public TTekstBlok<40, 1> {
 public:
  TShortStringRef Antwoord(int k) { return Tekst(k); }
  std::string Antwoord(int k) const { return Tekst(k); }
};

// 150 amounts in whole euros.
class TAangifteBedragen : public TBedragBlok<600> {};

// 50 extended floats of 10 bytes.
class TAangifteFactoren : public TDataBlok<500> {
 public:
  static constexpr int SlotOffset(int k) { return ExtendedGrootte * (k - 1); }

  TExtendedRef Factor(int offset) { return ExtendedOp(offset); }
  long double Factor(int offset) const { return ExtendedOp(offset); }
  TExtendedRef Slot(int k) { return ExtendedOp(SlotOffset(k)); }
  long double Slot(int k) const { return ExtendedOp(SlotOffset(k)); }
};

// Business succession: inputs and results, stored with the return.
class TBedrijfsopvolgingData : public TBedragBlok<505> {};

// Business succession: the computation's work values, never stored.
class TBedrijfsopvolgingWerk : public TBedragBlok<200> {};

// Last year's business block as read from last year's file; kept, never interpreted.
class TBedrijfsopvolgingVorigJaar : public TDataBlok<8010> {};

// Seven asset groups of 804 bytes: ten lines of 79 characters, then a value.
class TVermogensGroepen : public TDataBlok<5628> {
 public:
  static constexpr int AantalGroepen = 7;
  static constexpr int GroepGrootte = 804;
  static constexpr int AantalRegels = 10;
  static constexpr int RegelCapaciteit = 79;
  static constexpr int WaardeOffset = 800;
  static constexpr int GroepOffset(int g) { return GroepGrootte * (g - 1); }
  static constexpr int RegelOffset(int g, int j) { return GroepOffset(g) + (RegelCapaciteit + 1) * (j - 1); }

  TShortStringRef Regel(int g, int j) {
    Controleer(g, j);
    return TekstOp(RegelOffset(g, j), RegelCapaciteit);
  }
  std::string Regel(int g, int j) const {
    Controleer(g, j);
    return TekstOp(RegelOffset(g, j), RegelCapaciteit);
  }
  TInt32Ref Waarde(int g) {
    Controleer(g, 1);
    return Int32Op(GroepOffset(g) + WaardeOffset);
  }
  int32_t Waarde(int g) const {
    Controleer(g, 1);
    return Int32Op(GroepOffset(g) + WaardeOffset);
  }

 private:
  static void Controleer(int g, int j);
};

// One earlier gift: a view on a 254-byte record inside EerdereSchenkingen.
class TEerdereSchenkingRef {
 public:
  static constexpr int Grootte = 254;
  // Byte offsets within the record.
  static constexpr int OfsOmschrijving1 = 0;      // text[40]
  static constexpr int OfsOmschrijving2 = 41;     // text[40]
  static constexpr int OfsSchenkDatum = 82;       // text[8]
  static constexpr int OfsDatumAangifte = 91;     // text[8]
  static constexpr int OfsVrijstelling = 100;     // 32-bit
  static constexpr int OfsSoortVrijstelling = 104;  // text[1]
  static constexpr int OfsNummer = 106;           // text[34]
  static constexpr int OfsVoorRekeningVan = 141;  // text[1]
  static constexpr int OfsOverdrachtsbelasting = 143;  // 32-bit
  static constexpr int OfsWaarde = 147;           // 32-bit
  static constexpr int OfsGehevenBelasting = 151;  // 32-bit
  static constexpr int OfsWaardeOnroerend = 155;  // 32-bit
  static constexpr int OfsDagNummer = 159;        // 32-bit
  static constexpr int OfsSchenkerOfEcht = 163;   // text[1]
  static constexpr int OfsSlot = 165;             // byte

  explicit TEerdereSchenkingRef(uint8_t* p) : p_(p) {}

  TShortStringRef Omschrijving1() const { return {p_ + OfsOmschrijving1, 40}; }
  TShortStringRef Omschrijving2() const { return {p_ + OfsOmschrijving2, 40}; }
  // Gift date, "ddmmyyyy".
  TShortStringRef SchenkDatum() const { return {p_ + OfsSchenkDatum, 8}; }
  // Date of the return filed for the gift; empty when none was filed.
  TShortStringRef DatumAangifte() const { return {p_ + OfsDatumAangifte, 8}; }
  TInt32Ref Vrijstelling() const { return TInt32Ref(p_ + OfsVrijstelling); }
  // "a" supplementary, "e" one-time increased, "w" own home, "n" normal (any case).
  TShortStringRef SoortVrijstelling() const { return {p_ + OfsSoortVrijstelling, 1}; }
  TShortStringRef Nummer() const { return {p_ + OfsNummer, 34}; }
  // "o" the recipient, "s" the donor.
  TShortStringRef VoorRekeningVan() const { return {p_ + OfsVoorRekeningVan, 1}; }
  TInt32Ref Overdrachtsbelasting() const { return TInt32Ref(p_ + OfsOverdrachtsbelasting); }
  TInt32Ref Waarde() const { return TInt32Ref(p_ + OfsWaarde); }
  TInt32Ref GehevenBelasting() const { return TInt32Ref(p_ + OfsGehevenBelasting); }
  TInt32Ref WaardeOnroerend() const { return TInt32Ref(p_ + OfsWaardeOnroerend); }
  // Day number of the gift date, written by the computation.
  TInt32Ref DagNummer() const { return TInt32Ref(p_ + OfsDagNummer); }
  // "s" the donor, "e" the donor's partner.
  TShortStringRef SchenkerOfEcht() const { return {p_ + OfsSchenkerOfEcht, 1}; }
  // The record's own position 1..20, by which the file reader places it.
  uint8_t& Slot() const { return p_[OfsSlot]; }

  uint8_t* Bytes() const { return p_; }
  std::span<uint8_t, Grootte> Image() const { return std::span<uint8_t, Grootte>(p_, Grootte); }

 private:
  uint8_t* p_;
};

// Twenty earlier gifts of the same donor, record r at byte 254 * (r - 1).
class TEerdereSchenkingen : public TDataBlok<5080> {
 public:
  static constexpr int AantalRecords = 20;
  static constexpr int RecordOffset(int r) { return TEerdereSchenkingRef::Grootte * (r - 1); }

  TEerdereSchenkingRef Record(int r);
  // For a reader: a const view only offers the readers of the record.
  const TEerdereSchenkingRef Record(int r) const { return const_cast<TEerdereSchenkingen*>(this)->Record(r); }
};


// True when the earlier gift in slot 1..20 holds anything worth storing.
bool EerdereSchenkingGevuld(const TEerdereSchenkingen& eerdere, int slot);

}  // namespace vyn
