#pragma once
// The device side of printing: printer and PDF jobs painted with QPainter, and
// the Qt measurement of printer and fonts.
#include <cstdint>
#include <memory>

#include "tools/print/output_routes.h"

namespace vyn {

// Kinds 2 (the printer service's device) and 5 (the PDF writer).
std::shared_ptr<IUitvoerRoute> MaakCanvasRoute(std::uint8_t soort);
// The printer and fonts as Qt measures them.
std::shared_ptr<IPrinterMeting> MaakStandaardPrinterMeting();
// Makes the canvas routes and the Qt measurement the defaults of the print jobs;
// what a test installed stays.
void InstalleerApparaatUitvoer();

}  // namespace vyn
