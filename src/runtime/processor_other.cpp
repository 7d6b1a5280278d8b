// Every processor without an x87 unit: the arithmetic needs no set-up.
#include "runtime/processor.h"

namespace kat {

void ResetFloatingPointUnit() {}

}  // namespace kat
