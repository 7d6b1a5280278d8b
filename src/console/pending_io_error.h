#pragma once

#include <cstdint>

#include "failure/io_codes.h"

namespace kat {

// The pending I/O code: 0 means no failure, the other codes are those of failure/io_codes.h. The
// console operations set it when they fail (a later failure overwrites an earlier one) and never
// read or clear it; only the check below and the failure report read it and set it back to 0.
extern IoCode PendingIoError;

// Returns the pending I/O code and sets PendingIoError back to 0.
IoCode TakePendingIoError();

// The I/O check made after every console statement: returns when PendingIoError is 0, otherwise
// takes the code and raises its EInOutError, with the address just behind this call as its
// failure address.
void CheckPendingIoError();

}  // namespace kat
