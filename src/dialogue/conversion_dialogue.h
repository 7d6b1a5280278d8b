#pragma once

namespace kat {

// Asks for the source unit, the angle and the target unit, writes the result behind
// "Wartosc kata: ", nine line breaks and the closing prompt, and waits for Enter.
void RunConversionDialogue();

}  // namespace kat
