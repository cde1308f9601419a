#include "tools/text/currency_sign.h"

namespace vyn {

// Holds the program-wide currency sign, which starts as the euro sign.
std::string ProgrammaValutaTeken = "\x80";

}  // namespace vyn
