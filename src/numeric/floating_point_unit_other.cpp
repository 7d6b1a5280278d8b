// Every processor without an x87 unit: the arithmetic needs no set-up.
#include "numeric/floating_point_unit.h"

namespace kat {

void ResetFloatingPointUnit() {}

}  // namespace kat
