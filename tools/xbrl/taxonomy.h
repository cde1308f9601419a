#pragma once
// Rows of a taxonomy's element and item-type tables, and the data kinds of facts.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/core/errors.h"

namespace vyn::xbrl {

// Data kind of an element or item type.
enum TDataKind : uint8_t {
  dkTuple = 0,
  dkTekst = 1,
  dkBedrag = 2,
  dkGeheel = 3,
  dkBoolean = 4,
  dkPercentage = 5,
  dkDatum = 6,
  dkDecimaal = 7,
};

// One element of a taxonomy.
struct TXbrlRecord {
  uint16_t Id;
  uint16_t ParentId;
  uint16_t ItemTypeIndex;  // 0: a tuple, carries no value
  uint16_t Volgorde;
  const char* Naam;  // with its namespace prefix
  const char* Label;  // the Dutch text used in messages
  const char* Leeg;
  const char* Referentie;
  const char* Artikel;
  const char* Versie;
  const char* ConceptNummer;
  uint8_t DataKind;
  uint16_t VerplichtKopie;
  uint16_t MaxOccurs;
  uint16_t Niveau;
  uint16_t AantalKinderen;
  uint16_t Instant;
  int32_t Tuple;
  int32_t Verplicht;  // 1: written also when empty, false or zero
};

// One item type of a taxonomy.
struct TDataTypeRec {
  uint16_t Index = 0;
  uint16_t Aantal = 0;
  const char* TypeNaam = "";
  const char* BasisType = "";
  const char* Schema = "";
  const char* Patroon = "";  // for information; nothing checks it
  uint16_t MinLengte = 0;
  uint16_t MaxLengte = 0;
  uint16_t VasteLengte = 0;
  uint16_t Markering = 0;
  uint16_t Bovengrens = 0;
  uint16_t TotaalCijfers = 0;
  int16_t FractieCijfers = 0;
  uint8_t DataKind = 0;
};

// An element id or item-type index outside its table.
class ERangeError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

}  // namespace vyn::xbrl
