#include "console/pending_io_error.h"

std::int32_t PendingIoError = 0;
