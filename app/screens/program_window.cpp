#include "app/screens/program_window.h"

#include "app/screens/program_start.h"
#include "platform/codepage.h"

namespace vyn {

TfSchMain::TfSchMain(QWidget* ouder) : TVynHoofdVenster(ouder) {
  setObjectName("fSchMain");
  resize(1024, 700);
}

void TfSchMain::InitIniConst() {
  Toepassing = "Donavo2021";
  TVynHoofdForm::InitIniConst();
  TKorvalisINI& ini = *Inibestand();
  ini.KorteTitel = "Donavo 2021";
  ini.ProgrammaSectie = Toepassing;
  ini.LangeTitel = std::string(kProgrammaTitel) + " 2021";
  ini.VorigJaarSectie = "Donavo2020";
  ini.Extensie = "D21I";
  ini.pc_Versienummer = ProgrammaVersieTekst.substr(0, 20);
}

void TfSchMain::VulCaption() {
  std::string titel = std::string(kProgrammaTitel) + " 2021";
  if (!HuidigBestand.empty()) titel += " - " + HuidigBestand;
  setWindowTitle(cp::naarQString(titel));
}

}  // namespace vyn
