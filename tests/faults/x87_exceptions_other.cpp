// Without an x87 unit there is nothing to unmask: the x87 faults do not happen.
#include "x87_exceptions.h"

const bool kHasX87 = false;

void UnmaskX87Exceptions() {}

void RaisePendingX87Exception() {}
