#pragma once

namespace kat {

// The start-up of the run, before the dialogue: the last-resort and fallback handlers, the
// floating-point unit, the two reusable memory-failure objects, the table of loaded images and the
// fault handlers. The standard streams need no start-up: the reader and the writer attach to them
// when they are first used.
void StartProgram();

}  // namespace kat
