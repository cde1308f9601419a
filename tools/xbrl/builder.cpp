/*
 * Writes the opening of each tax report: the root xbrli:xbrl element with its namespace
 * declarations, followed by a schemaRef to the report's entry point in the taxonomy. Each
 * WriteHeader override picks its prefixes and release folders, builds them with TaxonomieUri and
 * RootRegel, and adds them as lines through the builder's AddLine. TXBuilderCust::WriteXML chooses
 * which override runs from the report kind. Kinds without a taxonomy here throw EVynFouten, and
 * the indications header returns false, which stops the writer before any context is written.
 */
#include "tools/xbrl/builder.h"

#include <utility>
#include <vector>

namespace vyn::xbrl {

namespace {

using Decl = std::pair<const char*, std::string>;

// Namespace names of the standard XBRL, XLink and XML Schema vocabularies that the roots declare.
const std::string Link = "http://www.xbrl.org/2003/linkbase";
const std::string Xbrli = "http://www.xbrl.org/2003/instance";
const std::string Iso4217 = "http://www.xbrl.org/2003/iso4217";
const std::string Xlink = "http://www.w3.org/1999/xlink";
const std::string Xsi = "http://www.w3.org/2001/XMLSchema-instance";
const std::string XbrldtNs = "http://xbrl.org/2005/xbrldt";
const std::string XbrldtXsd = "http://www.xbrl.org/2005/xbrldt-2005.xsd";

// A schema in the nt15 taxonomy of owner bd; release is the dated folder that holds it.
std::string Nt15(const char* release, const char* map, const char* naam) {
  return TaxonomieUri("nt15", "bd", release, map, naam);
}

// "<xbrli:xbrl xml:lang="nl" " + each declaration and a blank + ">".
std::string RootRegel(const std::vector<Decl>& decls, const std::string& schemaLocation = {}) {
  std::string r = "<xbrli:xbrl xml:lang=\"nl\" ";
  for (const auto& [prefix, uri] : decls) {
    r += std::string("xmlns:") + prefix + "=\"" + uri + "\" ";
    // The schema location is written right after the xsi declaration, and only when it is given;
    // only WriteHeaderReturn passes one.
    if (std::string(prefix) == "xsi" && !schemaLocation.empty()) r += "xsi:schemaLocation=\"" + schemaLocation + "\" ";
  }
  // The root is only opened here; TXBuilderCust::WriteXML adds the closing tag after the facts.
  return r + ">";
}

}  // namespace

std::string TaxonomieUri(const std::string& nt, const std::string& eigenaar, const std::string& release,
                         const std::string& map, const std::string& naam) {
  return "http://www.nltaxonomie.nl/" + nt + "/" + eigenaar + "/" + release + "/" + map + "/" + naam;
}

std::string TXBuilder::SchemaRef(const std::string& entryPoint) const {
  // The entry point goes in as given, so callers pass a full taxonomy URI.
  return "<link:schemaRef xlink:type=\"simple\" xlink:href=\"" + entryPoint + "\"/>";
}

namespace {

// The gift and inheritance taxes share their namespaces.
std::string SchenkErfKop() {
  return RootRegel({{"link", Link},
                    {"xbrli", Xbrli},
                    {"iso4217", Iso4217},
                    {"bd-i", Nt15("20201209", "dictionary", "bd-data")},
                    {"bd-i-ext1", Nt15("20210217", "dictionary", "bd-data-ext1")},
                    {"bd-t", Nt15("20201209", "dictionary", "bd-tuples")},
                    {"bd-t-ext1", Nt15("20210217", "dictionary", "bd-tuples-ext1")},
                    {"nl-cd", TaxonomieUri("nt15", "sbr", "20200301", "dictionary", "nl-common-data")},
                    {"xlink", Xlink}});
}

}  // namespace

bool TXBuilder::WriteHeaderGift() {
  // The program that writes the gift message names its entry point; without one there is no header.
  const std::string entryPoint = GiftEntryPoint();
  if (entryPoint.empty()) return false;
  // The root must come before the schemaRef, because the schemaRef is written as its first child
  // line.
  AddLine(SchenkErfKop());
  AddLine(SchemaRef(entryPoint));
  return true;
}

// The inheritance message refers to its entry point in the 2021 release,
// whatever year the parameters carry.
bool TXBuilder::WriteHeaderInheritance() {
  AddLine(SchenkErfKop());
  AddLine(SchemaRef(Nt15("20210217", "entrypoints", "bd-rpt-erf-aangifte-2021.xsd")));
  return true;
}

bool TXBuilder::WriteHeaderReturn() {
  // Without parameters the kind is 0. Only 4, 5 and 6 have an entry point here; any other kind
  // reaches the throw, including 1, 2 and 7 in generation 2 or 3, which WriteXML also sends here.
  const uint8_t soort = Params ? Params->AangifteSoort : 0;
  const char* naam = nullptr;
  switch (soort) {
    case 4: naam = "bd-rpt-ob-aangifte-2021.xsd"; break;
    case 5: naam = "bd-rpt-ob-suppletie-2021.xsd"; break;
    case 6: naam = "bd-rpt-icp-opgaaf-2021.xsd"; break;
    default:
      // The dimensional kinds need the axes and members of their release, which this program does not carry.
      throw EVynFouten("TXBuilder.WriteHeaderReturn: aangiftesoort " + std::to_string(soort) + " niet beschikbaar");
  }
  // xsi is declared first, so the schemaLocation that pairs the xbrldt namespace with its schema
  // follows it directly.
  AddLine(RootRegel({{"xsi", Xsi},
                     {"link", Link},
                     {"bd-i", Nt15("20201209", "dictionary", "bd-data")},
                     {"bd-t", Nt15("20201209", "dictionary", "bd-tuples")},
                     {"xbrli", Xbrli},
                     {"iso4217", Iso4217},
                     {"xlink", Xlink}},
                    XbrldtNs + " " + XbrldtXsd));
  AddLine(SchemaRef(Nt15("20201209", "entrypoints", naam)));
  return true;
}

// Always throws, so a kind-7 report in generation 1 ends here before any line after the XML
// declaration.
bool TXBuilder::WriteHeaderGen1() { throw EVynFouten("Zet de Generatie tot 2 in XParams"); }

bool TXBuilder::WriteHeaderVpbChange() {
  AddLine(RootRegel({{"link", Link},
                     {"bd-i", Nt15("20201209", "dictionary", "bd-data")},
                     {"bd-t", Nt15("20201209", "dictionary", "bd-tuples")},
                     {"xbrli", Xbrli},
                     {"iso4217", Iso4217},
                     {"xlink", Xlink}}));
  AddLine(SchemaRef(Nt15("20201209", "entrypoints", "bd-rpt-vpb-verzoekwijzigingva-2021.xsd")));
  return true;
}

bool TXBuilder::WriteHeaderKvK() {
  // Always throws; kinds 13 and 14 cannot be written by this builder.
  throw EVynFouten("TXBuilder.WriteHeaderKvK: taxonomie niet beschikbaar");
}

bool TXBuilder::WriteHeaderSba() {
  // Always throws; kinds 9, 10 and 11 cannot be written by this builder.
  throw EVynFouten("TXBuilder.WriteHeaderSba: taxonomie niet beschikbaar");
}

bool TXBuilder::WriteHeaderDeferment() {
  // Mixes the 20201209 data dictionary with the 20210217 extension dictionaries; its entry point
  // lies in the later folder.
  AddLine(RootRegel({{"link", Link},
                     {"bd-i", Nt15("20201209", "dictionary", "bd-data")},
                     {"bd-t-ext1", Nt15("20210217", "dictionary", "bd-tuples-ext1")},
                     {"xbrli", Xbrli},
                     {"xlink", Xlink},
                     {"bd-i-ext1", Nt15("20210217", "dictionary", "bd-data-ext1")}}));
  AddLine(SchemaRef(Nt15("20210217", "entrypoints", "bd-rpt-ihz-vpb-uitstel-2020.xsd")));
  return true;
}

// Writes nothing and returns false, so WriteXML returns false for kind 16 straight after the XML
// declaration.
bool TXBuilder::WriteHeaderIndications() { return false; }

bool TXBuilder::WriteHeaderTsl() {
  // The TSL report uses the nt14 taxonomy, with the ext2 dictionaries from a later release than
  // the base ones.
  AddLine(RootRegel({{"bd-i", TaxonomieUri("nt14", "bd", "20191211", "dictionary", "bd-data")},
                     {"bd-i-ext2", TaxonomieUri("nt14", "bd", "20200916", "dictionary", "bd-data-ext2")},
                     {"bd-t", TaxonomieUri("nt14", "bd", "20191211", "dictionary", "bd-tuples")},
                     {"bd-t-ext2", TaxonomieUri("nt14", "bd", "20200916", "dictionary", "bd-tuples-ext2")},
                     {"iso4217", Iso4217},
                     {"xbrli", Xbrli},
                     {"link", Link},
                     {"xlink", Xlink}}));
  AddLine(SchemaRef(TaxonomieUri("nt14", "bd", "20200916", "entrypoints", "bd-rpt-tsl-2021.xsd")));
  return true;
}

bool TXBuilder::WriteHeaderUzgb() {
  // The uzgb report needs only four declarations from the nt13 taxonomy, and its entry point
  // carries no year.
  AddLine(RootRegel({{"bd-i", TaxonomieUri("nt13", "bd", "20181212", "dictionary", "bd-data")},
                     {"link", Link},
                     {"xlink", Xlink},
                     {"xbrli", Xbrli}}));
  AddLine(SchemaRef(TaxonomieUri("nt13", "bd", "20181212", "entrypoints", "bd-rpt-uzgb.xsd")));
  return true;
}

}  // namespace vyn::xbrl
