/*
 * Binds the two job questions to message boxes. Overwriting needs an explicit Yes, while any font
 * answer except Cancel lets the job go on.
 */
#include "tools/print/gui/print_questions.h"

#include "tools/settings/message_box.h"

namespace vyn {

bool VraagOverschrijven(const std::string& vraag) {
  return ToonMelding(vraag, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

bool VraagAnderLettertype(const std::string& waarschuwing) {
  return ToonMelding(waarschuwing, TMsgDlgType::mtWarning, mbOKCancel) != mrCancel;
}

TAfdrukVragen GebruikersAfdrukVragen() {
  TAfdrukVragen vragen;
  vragen.Overschrijven = &VraagOverschrijven;
  vragen.AnderLettertype = &VraagAnderLettertype;
  return vragen;
}

}  // namespace vyn
