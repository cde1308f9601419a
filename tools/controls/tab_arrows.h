#pragma once
// The program's pictures of the tab strip's arrows, by their resource names
// "SBTSLEFT", "SBTSLEFTDN", "SBTSLEFTDIS", "SBTSRIGHT", "SBTSRIGHTDN", "SBTSRIGHTDIS".
#include <QPixmap>
#include <string>

namespace vyn {

// A null pixmap for an unknown name.
QPixmap LaadTabPijl(const std::string& naam);

}  // namespace vyn
