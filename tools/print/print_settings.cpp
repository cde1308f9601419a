#include "tools/print/print_settings.h"

namespace vyn {

TAfdrukInstellingen AfdrukInstellingen;

}  // namespace vyn
