#pragma once
// The questions of a print job as the user answers them: through the message
// box, so a test can answer them too.
#include <string>

#include "tools/print/print_job.h"

namespace vyn {

// Both questions of a job, asked of the user.
TAfdrukVragen GebruikersAfdrukVragen();
// The output file is there already: Yes replaces it.
bool VraagOverschrijven(const std::string& vraag);
// The font is not available: OK prints with the replacement, Cancel stops.
bool VraagAnderLettertype(const std::string& waarschuwing);

}  // namespace vyn
