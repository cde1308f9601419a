#pragma once
// Independent checks of a gift-tax message, written from the element lists of the
// taxonomy (its own transcription, not the program's tables): the XML is well
// formed (xmllint), contexts and units are defined and used, fact names are known
// and stand in their tuple, units and decimals match the kind of value, values
// have the lexical form of their kind, tuple children come in name order.
#include <string>
#include <vector>

namespace vyn::test {

// Problems found; empty when the message is sound.
std::vector<std::string> ControleerBericht(const std::string& bericht);
// xmllint --noout over the message; empty when it is well formed, else its output.
std::string XmlLint(const std::string& bericht);

}  // namespace vyn::test
