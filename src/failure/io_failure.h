#pragma once

#include <cstdint>

#include "failure/failure_classes.h"

namespace kat {

// The EInOutError for a pending I/O code, with the message of the code's table entry, or
// "I/O error %d" for a code without one.
EInOutError MakeIoFailure(IoCode code, const void* failure_address);

}  // namespace kat
