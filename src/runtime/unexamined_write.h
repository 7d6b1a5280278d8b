#pragma once

#include <string_view>

namespace kat {

// One write of the bytes to the descriptor, safe inside a signal handler. The result is not
// examined: a report that cannot be written is lost, and the exit status stays as it is.
void WriteUnexamined(int descriptor, std::string_view bytes);

}  // namespace kat
