#include "console/format_real.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "console/power_of_ten.h"

namespace {

constexpr long double kSmallestScaledMagnitude = 10.0L;
// FindDecimalExponent stops for a binary exponent E of 0 to 3, that is for 1 <= s < 16.
constexpr long double kLowestUnscaled = 1.0L;
constexpr long double kScaledLimit = 16.0L;
constexpr long double kDigitScale = 1e17L;  // 10^17, exact in the extended format
constexpr std::int64_t kLeadDigitUnit = 1'000'000'000'000'000'000;  // 10^18
constexpr std::uint64_t kHalfDigitUnit = 1'000'000'000;             // 10^9
constexpr int kDigitsAfterLead = 18;                                // D[1]..D[18]
constexpr int kHalfDigitCount = 9;
constexpr std::uint32_t kEightDigitUnit = 100'000'000;  // 10^8
constexpr std::uint32_t kFourDigitUnit = 10'000;        // 10^4

// 2^16 times the decimal logarithm of 2, rounded down: k = (E * 19728) >> 16 estimates the
// decimal exponent of a magnitude with binary exponent E without ever overestimating it.
constexpr int kLog10Of2Times65536 = 19728;
constexpr int kLog10Of2Shift = 16;

// The exponent form: n shown digits, and n + 8 bytes in all (sign or blank, point, "E", exponent
// sign and 4 exponent digits).
constexpr int kExponentFormExtraLength = 8;
constexpr int kMinExponentFormDigits = 2;
constexpr int kMaxExponentFormDigits = 18;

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
    const bool infinity =
        static_cast<std::uint32_t>(bits.significand >> 32) == kSpecialSignificandTop;
    return infinity ? ValueKind::Infinity : ValueKind::NotANumber;
  }
  if (bits.exponent_field != 0 && (bits.significand & kLeadingSignificandBit) == 0) {
    return ValueKind::NotANumber;
  }
  return ValueKind::Finite;
}

// FindDecimalExponent, given the exponent field of the magnitude as well. Like ScaledInteger it is
// always inlined into FormatReal: an extended argument is handed over through memory, and the
// processor reloads such a copy slowly, which would cost more than the arithmetic itself.
[[gnu::always_inline]] inline ScaledReal ScaleBelowSixteen(Extended magnitude, int exponent_field) {
  // 1.
  Extended scaled = magnitude;
  int exponent = 0;
  for (;;) {
    // 2. The binary exponent E, with 2^E <= a < 2^(E+1).
    const int binary_exponent = exponent_field - kExtendedExponentBias;
    // 3. k = floor(E * 19728 / 2^16); the shift of a negative product rounds down as well.
    const int k = (binary_exponent * kLog10Of2Times65536) >> kLog10Of2Shift;
    if (k == 0) return ScaledReal{scaled, exponent};
    // 4.
    exponent += k;
    scaled = ScaleByPowerOfTen(scaled, -k);
    // The next k is 0 exactly when 1 <= a < 16: a comparison tells so without storing the new
    // value to read its exponent field, and it is the usual way out of the loop.
    if (scaled.Value() >= kLowestUnscaled && scaled.Value() < kScaledLimit) {
      return ScaledReal{scaled, exponent};
    }
    exponent_field = BitsOf(scaled).exponent_field;
  }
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

// "00", "01", ... "99": two digits per division.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

const char* DigitPair(std::uint32_t value) { return &kDigitPairs[2 * std::size_t{value}]; }

// Writes the 4 decimal digits of a value below 10^4, with leading zeros.
void WriteFourDigits(std::uint32_t value, char* out) {
  std::memcpy(out, DigitPair(value / 100), 2);
  std::memcpy(out + 2, DigitPair(value % 100), 2);
}

// Writes the 9 decimal digits of a value below 10^9, with leading zeros: one digit and two groups
// of four, so that few divisions depend on one another.
void WriteNineDigits(std::uint32_t value, char* out) {
  out[0] = static_cast<char>('0' + value / kEightDigitUnit);
  const std::uint32_t last_eight = value % kEightDigitUnit;
  WriteFourDigits(last_eight / kFourDigitUnit, out + 1);
  WriteFourDigits(last_eight % kFourDigitUnit, out + 5);
}

// The 18 digits of a value below 10^18, as two 9-digit halves in 32-bit arithmetic.
void WriteEighteenDigits(std::uint64_t value, char* out) {
  WriteNineDigits(static_cast<std::uint32_t>(value / kHalfDigitUnit), out);
  WriteNineDigits(static_cast<std::uint32_t>(value % kHalfDigitUnit), out + kHalfDigitCount);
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

// Steps 1 and 2 of the digit string: P = s x 10^17 rounded to extended (below 1.6 x 10^18), then
// rounded to an integer with ties to even. The digits are made from this integer alone, so the
// floating-point work stays in FormatReal.
[[gnu::always_inline]] inline std::uint64_t ScaledInteger(Extended scaled) {
  const Extended product = scaled * Extended(kDigitScale);
  return static_cast<std::uint64_t>(RoundToInt64(product));
}

// Steps 3 to 6 of the digit string, from I.
void SpellDigitString(std::uint64_t integer, int n, char* digits) {
  // 3. The lead digit.
  digits[0] = '0';
  if (integer >= kLeadDigitUnit) {
    digits[0] = '1';
    integer -= kLeadDigitUnit;
  }
  // 4. D[1]..D[18].
  WriteEighteenDigits(integer, digits + 1);
  // 5. Zeros past D[18], without rounding.
  if (n >= kDigitsAfterLead) {
    std::memset(digits + kDigitStringLength, '0', static_cast<std::size_t>(n - kDigitsAfterLead));
    return;
  }
  // 6. Half up on the digit after D[n].
  if (digits[n + 1] >= '5') RoundUpAt(digits, n);
}

// Fixed point: the integer digits and exactly `decimals` decimals, from the scaled value's
// integer I and its decimal exponent e.
RealText FixedForm(bool negative, std::uint64_t integer, int exponent, int decimals, int width) {
  // 6. Digits down to the last decimal.
  const int n = exponent + 1 + decimals;
  char digits[kMaxDigitStringLength];
  SpellDigitString(integer, n, digits);

  // 7. A lead digit of "1" is one more integer digit.
  const bool lead_digit = digits[0] == '1';
  const char* shown = lead_digit ? digits : digits + 1;
  const int integer_count = exponent + 1 + (lead_digit ? 1 : 0);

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
RealText ExponentForm(bool negative, std::uint64_t integer, int exponent, int width) {
  // 1. The shown digit count; the decimals play no part.
  const int n =
      std::clamp(width - kExponentFormExtraLength, kMinExponentFormDigits, kMaxExponentFormDigits);
  // 2.
  char digits[kDigitStringLength];
  SpellDigitString(integer, n, digits);

  // 3. With a lead digit of "1" the digits start one place earlier and the last rounded one is
  //    dropped.
  const bool lead_digit = digits[0] == '1';
  const char* shown = lead_digit ? digits : digits + 1;
  if (lead_digit) ++exponent;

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
  WriteFourDigits(static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent), out);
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
  const Extended magnitude(std::fabs(value.Value()));

  // 4. A negative count cannot come from the program; it is taken as 0.
  const int d = std::clamp(decimals, 0, kMaxDecimals);

  // 5. Below 10 the value is its own scaled value; from 2^120 on the exponent form is used.
  if (magnitude.Value() < kSmallestScaledMagnitude) {
    return FixedForm(negative, ScaledInteger(magnitude), 0, d, width);
  }
  const ScaledReal scaled = ScaleBelowSixteen(magnitude, bits.exponent_field);
  const std::uint64_t integer = ScaledInteger(scaled.scaled);
  if (scaled.exponent > kMaxFixedDecimalExponent) {
    return ExponentForm(negative, integer, scaled.exponent, width);
  }
  return FixedForm(negative, integer, scaled.exponent, d, width);
}

void WriteReal(ConsoleWriter& writer, Extended value, int width, int decimals) {
  writer.WriteText(FormatReal(value, width, decimals).View(), width);
}

ScaledReal FindDecimalExponent(Extended magnitude) {
  return ScaleBelowSixteen(magnitude, BitsOf(magnitude).exponent_field);
}

void MakeDigitString(Extended scaled, int n, char* digits) {
  SpellDigitString(ScaledInteger(scaled), n, digits);
}
