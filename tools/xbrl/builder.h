#pragma once
// The builder of the Dutch tax reports: the root element with its namespace
// declarations and the schema reference of each report kind.
#include <string>

#include "tools/xbrl/instance.h"

namespace vyn::xbrl {

// Published URI of a taxonomy schema: http://www.nltaxonomie.nl/<nt>/<owner>/<release>/<folder>/<name>.
std::string TaxonomieUri(const std::string& nt, const std::string& eigenaar, const std::string& release,
                         const std::string& map, const std::string& naam);

class TXBuilder : public TXBuilderCust {
 public:
  std::string SchemaRef(const std::string& entryPoint) const;

  bool WriteHeaderReturn() override;
  bool WriteHeaderGen1() override;
  bool WriteHeaderVpbChange() override;
  bool WriteHeaderKvK() override;
  bool WriteHeaderSba() override;
  bool WriteHeaderDeferment() override;
  bool WriteHeaderIndications() override;
  bool WriteHeaderTsl() override;
  bool WriteHeaderUzgb() override;
  // The namespaces of the gift and inheritance taxes and the entry point of
  // GiftEntryPoint(); false when that names none.
  bool WriteHeaderGift() override;
  bool WriteHeaderInheritance() override;

 protected:
  // The gift message's entry point (a full taxonomy URI), named by the program that writes it.
  virtual std::string GiftEntryPoint() const { return {}; }
};

}  // namespace vyn::xbrl
