#include "console/format_real.h"

#include <algorithm>
#include <cstring>

#include "console/power_of_ten.h"

namespace {

constexpr long double kSmallestScaledMagnitude = 10.0L;
constexpr long double kDigitScale = 1e17L;                  // 10^17, exact in the extended format
constexpr std::int64_t kLeadDigitUnit = 1'000'000'000'000'000'000;  // 10^18
constexpr std::uint64_t kHalfDigitUnit = 1'000'000'000;             // 10^9
constexpr int kDigitsAfterLead = 18;                                // D[1]..D[18]
constexpr int kHalfDigitCount = 9;

// 2^16 times the decimal logarithm of 2, rounded down: k = (E * 19728) >> 16 estimates the
// decimal exponent of a magnitude with binary exponent E without ever overestimating it.
constexpr int kLog10Of2Times65536 = 19728;
constexpr int kLog10Of2Shift = 16;

// The exponent form: n shown digits, and n + 8 bytes in all (sign or blank, point, "E", exponent
// sign and 4 exponent digits).
constexpr int kExponentFormExtraLength = 8;
constexpr int kMinExponentFormDigits = 2;
constexpr int kMaxExponentFormDigits = 18;
constexpr int kExponentDigitCount = 4;

// The longest digit string used: D[0] to D[n] with n = 35 + 1 + 216.
constexpr int kMaxDigitStringLength = kMaxFixedDecimalExponent + 2 + kMaxDecimals;

constexpr std::uint32_t kSpecialSignificandTop = 0x80000000;  // the upper significand half of ±Inf
constexpr std::uint64_t kLeadingSignificandBit = std::uint64_t{1} << 63;

enum class ValueKind { Finite, Infinity, NotANumber };

// The kind by the encoding alone, so that no arithmetic ever touches an invalid operand. Only the
// upper 32 significand bits tell an infinity from a NaN. An "unnormal" (exponent field neither 0
// nor all ones, leading bit clear) is an invalid operand for the processor and is shown as a NaN;
// a pseudo-denormal (exponent field 0, leading bit set) is an ordinary value.
ValueKind KindOf(const ExtendedBits& bits) {
  if (bits.exponent_field == kExtendedSpecialExponent) {
    const bool infinity = static_cast<std::uint32_t>(bits.significand >> 32) == kSpecialSignificandTop;
    return infinity ? ValueKind::Infinity : ValueKind::NotANumber;
  }
  if (bits.exponent_field != 0 && (bits.significand & kLeadingSignificandBit) == 0) {
    return ValueKind::NotANumber;
  }
  return ValueKind::Finite;
}

// Starts a text of `width` (at most 255) with the blanks that right-align a body of
// `body_length` bytes, and returns where the body goes.
char* StartText(RealText& text, int width, int body_length) {
  const int blanks = std::max(width - body_length, 0);
  std::memset(text.bytes, ' ', static_cast<std::size_t>(blanks));
  text.length = static_cast<std::uint8_t>(blanks + body_length);
  return text.bytes + blanks;
}

RealText SpecialText(const char* body, int width) {
  RealText text;
  const int body_length = static_cast<int>(std::strlen(body));
  std::memcpy(StartText(text, width, body_length), body, static_cast<std::size_t>(body_length));
  return text;
}

// Writes `count` decimal digits of `value`, with leading zeros.
void WriteDigits(std::uint32_t value, int count, char* out) {
  for (int position = count - 1; position >= 0; --position) {
    out[position] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// The 18 digits of a value below 10^18, as two 9-digit halves in 32-bit arithmetic.
void WriteEighteenDigits(std::uint64_t value, char* out) {
  WriteDigits(static_cast<std::uint32_t>(value / kHalfDigitUnit), kHalfDigitCount, out);
  WriteDigits(static_cast<std::uint32_t>(value % kHalfDigitUnit), kHalfDigitCount,
              out + kHalfDigitCount);
}

// Adds one to D[last], carrying leftwards over nines. D[0] is "0" or "1" and never a nine, so the
// carry stops at D[0] at the latest.
void RoundUpAt(char* digits, int last) {
  int position = last;
  while (digits[position] == '9') {
    digits[position] = '0';
    --position;
  }
  ++digits[position];
}

// Fixed point: the integer digits and exactly `decimals` decimals.
RealText FixedForm(bool negative, ScaledReal scaled, int decimals, int width) {
  // 6. Digits down to the last decimal.
  const int n = scaled.exponent + 1 + decimals;
  char digits[kMaxDigitStringLength];
  MakeDigitString(scaled.scaled, n, digits);

  // 7. A lead digit of "1" is one more integer digit.
  const bool lead_digit = digits[0] == '1';
  const char* shown = lead_digit ? digits : digits + 1;
  const int integer_count = scaled.exponent + 1 + (lead_digit ? 1 : 0);

  // 8. Sign, integer digits, and the point and decimals when there are any.
  const int body_length = (negative ? 1 : 0) + integer_count + (decimals > 0 ? 1 + decimals : 0);

  // 9. Blanks to the width in front.
  RealText text;
  char* out = StartText(text, width, body_length);
  if (negative) *out++ = '-';
  std::memcpy(out, shown, static_cast<std::size_t>(integer_count));
  out += integer_count;
  if (decimals > 0) {
    *out++ = '.';
    std::memcpy(out, shown + integer_count, static_cast<std::size_t>(decimals));
  }
  return text;
}

// d.ddE+xxxx with as many digits as the width leaves room for, from 2 to 18.
RealText ExponentForm(bool negative, ScaledReal scaled, int width) {
  // 1. The shown digit count; the decimals play no part.
  const int n = std::clamp(width - kExponentFormExtraLength, kMinExponentFormDigits,
                           kMaxExponentFormDigits);
  // 2.
  char digits[kDigitStringLength];
  MakeDigitString(scaled.scaled, n, digits);

  // 3. With a lead digit of "1" the digits start one place earlier and the last rounded one is
  //    dropped.
  const bool lead_digit = digits[0] == '1';
  const char* shown = lead_digit ? digits : digits + 1;
  const int exponent = scaled.exponent + (lead_digit ? 1 : 0);

  // 4. Blank or minus, d.ddd, "E", the exponent sign and 4 exponent digits.
  RealText text;
  char* out = StartText(text, width, n + kExponentFormExtraLength);  // 5. blanks in front
  *out++ = negative ? '-' : ' ';
  *out++ = shown[0];
  *out++ = '.';
  std::memcpy(out, shown + 1, static_cast<std::size_t>(n - 1));
  out += n - 1;
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  WriteDigits(static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent), kExponentDigitCount,
              out);
  return text;
}

}  // namespace

RealText FormatReal(Extended value, int width, int decimals) {
  // 1. The text stays within 255 bytes; WriteReal adds any further blanks.
  width = std::min(width, kMaxRealTextLength);

  // 2. Infinities and NaNs by their encoding, without arithmetic.
  const ExtendedBits bits = BitsOf(value);
  switch (KindOf(bits)) {
    case ValueKind::Infinity:
      return SpecialText(bits.negative ? "-Inf" : "+Inf", width);
    case ValueKind::NotANumber:
      return SpecialText("Nan", width);
    case ValueKind::Finite:
      break;
  }

  // 3. The sign bit alone decides the minus sign, so minus zero keeps it.
  const bool negative = bits.negative;
  const Extended magnitude = FromBits({false, bits.exponent_field, bits.significand});

  // 4. A negative count cannot come from the program; it is taken as 0.
  const int d = std::clamp(decimals, 0, kMaxDecimals);

  // 5. Below 10 the value is its own scaled value; from 2^120 on the exponent form is used.
  if (magnitude.Value() < kSmallestScaledMagnitude) {
    return FixedForm(negative, ScaledReal{magnitude, 0}, d, width);
  }
  const ScaledReal scaled = FindDecimalExponent(magnitude);
  if (scaled.exponent > kMaxFixedDecimalExponent) return ExponentForm(negative, scaled, width);
  return FixedForm(negative, scaled, d, width);
}

void WriteReal(ConsoleWriter& writer, Extended value, int width, int decimals) {
  writer.WriteText(FormatReal(value, width, decimals).View(), width);
}

ScaledReal FindDecimalExponent(Extended magnitude) {
  // 1.
  ScaledReal result{magnitude, 0};
  for (;;) {
    // 2. The binary exponent E, with 2^E <= a < 2^(E+1).
    const int binary_exponent = BitsOf(result.scaled).exponent_field - kExtendedExponentBias;
    // 3. k = floor(E * 19728 / 2^16); the shift of a negative product rounds down as well.
    const int k = (binary_exponent * kLog10Of2Times65536) >> kLog10Of2Shift;
    if (k == 0) return result;
    // 4.
    result.exponent += k;
    result.scaled = ScaleByPowerOfTen(result.scaled, -k);
  }
}

void MakeDigitString(Extended scaled, int n, char* digits) {
  // 1. One rounded product, below 1.6 * 10^18.
  const Extended product = scaled * Extended(kDigitScale);
  // 2. Ties to even.
  std::int64_t integer = RoundToInt64(product);
  // 3. The lead digit.
  digits[0] = '0';
  if (integer >= kLeadDigitUnit) {
    digits[0] = '1';
    integer -= kLeadDigitUnit;
  }
  // 4. D[1]..D[18].
  WriteEighteenDigits(static_cast<std::uint64_t>(integer), digits + 1);
  // 5. Zeros past D[18], without rounding.
  if (n >= kDigitsAfterLead) {
    std::memset(digits + kDigitStringLength, '0', static_cast<std::size_t>(n - kDigitsAfterLead));
    return;
  }
  // 6. Half up on the digit after D[n].
  if (digits[n + 1] >= '5') RoundUpAt(digits, n);
}
