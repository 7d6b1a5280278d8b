#pragma once

#include <string_view>

#include "system/streams.h"

namespace kat {

// Writes all the bytes to the stream, continuing a partial write: the backends' WriteUnexamined.
// A failure gives up the rest, since nothing is left that could report it; so does a write that
// took nothing, which would only be repeated.
void WriteAllUnexamined(OutputStream& output, std::string_view bytes);

}  // namespace kat
