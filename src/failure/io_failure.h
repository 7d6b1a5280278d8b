#pragma once

#include <cstdint>

#include "failure/failure_classes.h"

// Returns the pending I/O code and sets PendingIoError back to 0.
std::int32_t TakePendingIoError();

// Takes the pending I/O code and makes the EInOutError for it, with the message of the code's
// table entry, or "I/O error %d" for a code without one.
EInOutError MakeIoFailure(const void* failure_address);
