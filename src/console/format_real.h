#pragma once

#include <cstdint>
#include <string_view>

#include "console/console_writer.h"
#include "console/extended.h"

constexpr int kMaxRealTextLength = 255;
constexpr int kMaxDecimals = 216;
constexpr int kMaxFixedDecimalExponent = 35;
constexpr int kDigitStringLength = 19;  // D[0], the lead digit, and D[1]..D[18]

// The text of a number, in a fixed area: a length and up to 255 bytes.
struct RealText {
  std::uint8_t length = 0;
  char bytes[kMaxRealTextLength] = {};
  std::string_view View() const { return {bytes, length}; }
};

// Fixed-point text with exactly the requested decimals, right-aligned in the width; from 2^120 on
// the exponent form; "+Inf", "-Inf" and "Nan" for the special values. Never fails.
RealText FormatReal(Extended value, int width, int decimals);

// Writes the text of FormatReal as one item of a write statement.
void WriteReal(ConsoleWriter& writer, Extended value, int width, int decimals);

struct ScaledReal {
  Extended scaled;  // 1 <= scaled < 16
  int exponent;     // the magnitude is about scaled * 10^exponent
};
// For a finite magnitude of 10 or more.
ScaledReal FindDecimalExponent(Extended magnitude);

// The digit string D[0..n] for a scaled value 0 <= s < 16 and n >= 1 wanted digits. `digits`
// must hold at least max(n + 1, 19) characters.
void MakeDigitString(Extended scaled, int n, char* digits);
