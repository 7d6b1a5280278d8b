#pragma once

#include "console/console_writer.h"
#include "numeric/extended.h"

namespace kat {

// Writes the text of FormatReal as one item of a write statement, with blanks in front up to the
// width when the width is beyond the text's 255 bytes.
void WriteReal(ConsoleWriter& writer, Extended value, int width, int decimals);

}  // namespace kat
