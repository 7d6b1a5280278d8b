/*
 * Hands a number to a console writer as formatted text.
 */
#include "console/write_real.h"

#include "numeric/format_real.h"

namespace kat {

void WriteReal(ConsoleWriter& writer, Extended value, int width, int decimals) {
  // The temporary RealText lives until this statement ends, so the view stays valid during the
  // call.
  writer.WriteText(FormatReal(value, width, decimals).View(), width);
}

}  // namespace kat
