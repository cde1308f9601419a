#pragma once
// The program's main window on the framework's main form. Its menus, pages and
// file commands come with their own screens; here it gives the settings
// identity of the program.
#include "tools/forms/main_window.h"

namespace vyn {

class TfSchMain : public TVynHoofdVenster {
  Q_OBJECT
 public:
  explicit TfSchMain(QWidget* ouder = nullptr);

 protected:
  void InitIniConst() override;
  void VulCaption() override;
};

}  // namespace vyn
