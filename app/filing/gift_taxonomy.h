#pragma once
// The gift-tax taxonomy: the element table (ids 15001..15170) and the item-type
// table (indexes 1..139), and the tax data that answers the writer from them.
#include <array>
#include <cstdint>

#include "tools/xbrl/instance.h"

namespace vyn::filing {

inline constexpr uint16_t EersteElement = 15001;
inline constexpr uint16_t LaatsteElement = 15170;
inline constexpr int AantalDataTypes = 139;

extern const std::array<xbrl::TXbrlRecord, 170> SchenkenElementTabel;
extern const std::array<xbrl::TDataTypeRec, 139> SchenkenDataTypeTabel;

// The row of an element; ERangeError outside 15001..15170.
const xbrl::TXbrlRecord& SchenkenElement(uint16_t id);

class TSchenken_Custom : public xbrl::TTaxData {
 public:
  TSchenken_Custom() = default;

  uint16_t ElementId(uint16_t id) const override;
  std::string ElementName(uint16_t id) const override;
  std::string ElementLabel(uint16_t id) const override;
  uint8_t DataKind(uint16_t id) const override;
  uint16_t ItemTypeIndex(uint16_t id) const override;
  xbrl::TDataTypeRec ItemType(uint16_t index) const override;
  bool IsInstant(uint16_t id) const override;
  bool IsMandatory(uint16_t id) const override;
  uint16_t ParentId(uint16_t id) const override;
  std::string VersionText(uint16_t id) const override;
  uint16_t MaxOccurs(uint16_t id) const override;
  uint16_t SortOrder(uint16_t id) const override;

  int Soort = 7;  // kept for the family of taxonomies; nothing reads it
};

}  // namespace vyn::filing
