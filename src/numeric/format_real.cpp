// The text of an extended value x in fixed point or exponent form.
//
// Symbols used throughout:
//   a     the magnitude |x|.
//   E     the binary exponent of a: 2^E <= a < 2^(E+1).
//   k     a decimal exponent estimated from E: floor(E * log10(2)), never above the true one.
//   s, e  a scaled value and its decimal exponent, a = s * 10^e (as rounded by the scaling steps):
//         a itself with e = 0 when a < 10, otherwise 1 <= s < 16.
//   P     s * 10^17 rounded to extended; below 1.6 * 10^18.
//   I     P rounded to an unsigned integer, ties to even.
//   D     the digit string D[0] D[1] ... D[n] of I: D[0] is the digit of 10^18 (0 or 1), D[1] to
//         D[18] the other 18 digits, zeros past D[18]. D[0] D[1] is the digit of 10^e, or of 10^e
//         and 10^(e+1) when D[0] is 1. D holds the digits' values, 0 to 9, and they become
//         characters when they are copied into the text.
//   n     the position of the last digit shown, rounded half up on D[n+1].
//   w, d  the requested width and count of decimals.
#include "numeric/format_real.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "numeric/byte_lanes.h"
#include "numeric/power_of_ten.h"
#include "numeric/wide_scaled.h"

namespace kat {

namespace {

constexpr std::uint64_t kDigitScale = 100'000'000'000'000'000;       // 10^17, exact in extended
constexpr std::uint64_t kLeadDigitUnit = 1'000'000'000'000'000'000;  // 10^18
constexpr std::uint64_t kHalfDigitUnit = 1'000'000'000;              // 10^9
constexpr int kDigitsAfterLead = 18;                                 // D[1]..D[18]
constexpr int kDigitStringLength = kDigitsAfterLead + 1;             // D[0]..D[18]
constexpr int kHalfDigitCount = 9;
constexpr std::uint32_t kEightDigitUnit = 100'000'000;  // 10^8
constexpr std::uint32_t kFourDigitUnit = 10'000;        // 10^4
constexpr int kEightDigits = 8;

// Whole numbers below 2^53 are written from their integer when no decimals are asked for.
constexpr std::uint64_t kLargestWholeShortcut = std::uint64_t{1} << 53;
constexpr double kLargestWholeAngleShortcut = 0x1p53;
// The digits of such a number: 2^53 is below 10^16.
constexpr int kMaxWholeDigits = 16;

// Blanks in front of a body are filled in one block of this length when it is enough: a fill of a
// fixed length is a single store, and the body overwrites what lies beyond the blanks.
constexpr int kBlankBlockLength = 16;

// Values below this are their own scaled value; the scaling stops once 1 <= s < 16.
constexpr int kSmallestScaledMagnitude = 10;
constexpr int kLowestScaled = 1;
constexpr int kScaledLimit = 16;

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

// The upper significand half of an infinity: the leading bit alone.
constexpr std::uint32_t kInfinitySignificandTop = kExtendedLeadingBit >> 32;

// Whether a value that is not finite is shown as an infinity, by its encoding alone, so that no
// arithmetic ever touches an invalid operand. An unsupported encoding is shown as a NaN. An
// infinity and a NaN are told apart by the upper 32 significand bits only, so a NaN whose payload
// lies wholly in the lower half is shown as an infinity.
bool ShownAsInfinity(const ExtendedBits& bits) {
  if (ClassOf(bits) == EncodingClass::Unsupported) return false;
  return static_cast<std::uint32_t>(bits.significand >> 32) == kInfinitySignificandTop;
}

struct ScaledReal {
  Extended s;
  int e;
};

// Scales a >= 10 into 1 <= s < 16, given the exponent field of a as well. Always inlined, like
// ScaledInteger: an extended argument is handed over through memory, and the processor reloads
// such a copy slowly, which would cost more than the arithmetic itself.
[[gnu::always_inline]] inline ScaledReal ScaleBelowSixteen(Extended a, int exponent_field) {
  // 1. Start from s = a, e = 0.
  ScaledReal scaled{a, 0};
  for (;;) {
    // 2. The binary exponent E of s.
    const int binary_exponent = exponent_field - kExtendedExponentBias;
    // 3. k = floor(E * 19728 / 2^16); the shift of a negative product rounds down as well. k is 0
    //    exactly when 1 <= s < 16.
    const int k = (binary_exponent * kLog10Of2Times65536) >> kLog10Of2Shift;
    if (k == 0) return scaled;
    // 4. Move k decimal places from s to e.
    scaled.e += k;
    scaled.s = ScaleByPowerOfTen(scaled.s, -k);
    // 5. The usual way out: a comparison shows 1 <= s < 16 without reading the exponent field
    //    again. Otherwise the estimate fell short and the loop goes round once more.
    if (scaled.s >= Extended(kLowestScaled) && scaled.s < Extended(kScaledLimit)) return scaled;
    exponent_field = BitsOf(scaled.s).exponent_field;
  }
}

// Writes the blanks that right-align a body of `body_length` bytes in a text of width w (at most
// 255) at `out`, which has room for 255 bytes; returns where the body goes and sets the length.
char* StartText(char* out, int width, int body_length, std::size_t& length) {
  const int blanks = std::max(width - body_length, 0);
  if (blanks <= kBlankBlockLength) {
    std::memset(out, ' ', kBlankBlockLength);
  } else {
    std::memset(out, ' ', static_cast<std::size_t>(blanks));
  }
  length = static_cast<std::size_t>(blanks) + static_cast<std::size_t>(body_length);
  return out + blanks;
}

std::size_t SpecialText(char* out, std::string_view body, int width) {
  std::size_t length = 0;
  body.copy(StartText(out, width, static_cast<int>(body.size()), length), body.size());
  return length;
}

// Copies digit values into the text as their characters, one at a time: they have just been
// stored one or two at a time, and a wider copy would have to wait until those stores are done.
void CopyDigits(char* out, const char* digits, int count) {
  for (int index = 0; index < count; ++index) out[index] = static_cast<char>('0' + digits[index]);
}

// The digit values of 00, 01, ... 99: two digits per division.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>(i / 10);
    pairs[2 * i + 1] = static_cast<char>(i % 10);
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
  out[0] = static_cast<char>(value / kEightDigitUnit);
  const std::uint32_t last_eight = value % kEightDigitUnit;
  WriteFourDigits(last_eight / kFourDigitUnit, out + 1);
  WriteFourDigits(last_eight % kFourDigitUnit, out + 5);
}

// The 18 digits of a value below 10^18, as two 9-digit halves in 32-bit arithmetic.
void WriteEighteenDigits(std::uint64_t value, char* out) {
  WriteNineDigits(static_cast<std::uint32_t>(value / kHalfDigitUnit), out);
  WriteNineDigits(static_cast<std::uint32_t>(value % kHalfDigitUnit), out + kHalfDigitCount);
}

// Adds one to D[last], carrying leftwards over nines. D[0] is 0 or 1 and never a nine, so the
// carry stops at D[0] at the latest.
void RoundUpAt(char* digits, int last) {
  int position = last;
  while (digits[position] == 9) {
    digits[position] = 0;
    --position;
  }
  ++digits[position];
}

// I from s: the only floating-point work of the digits, so it stays inlined into FormatReal.
[[gnu::always_inline]] inline std::uint64_t ScaledInteger(Extended s) {
  // 1. P = s * 10^17, one rounded product.
  const Extended p = s * Extended::FromUnsigned(kDigitScale);
  // 2. I = P rounded to an integer, ties to even.
  return static_cast<std::uint64_t>(RoundToInt64(p));
}

// Half a unit of D[n] for each n up to 8, in units of D[9]: 5 * 10^(8 - n).
constexpr std::array<std::uint32_t, kHalfDigitCount> kHalfUnitOfDigit = [] {
  std::array<std::uint32_t, kHalfDigitCount> halves{};
  std::uint32_t half = 5;
  for (int n = kHalfDigitCount - 1; n >= 0; --n, half *= 10) halves[n] = half;
  return halves;
}();

// D[0..n] from I, rounded half up at D[n]. `digits` holds at least max(n + 1, 19) digits; past
// D[n] they may be anything.
void SpellDigitString(std::uint64_t integer, int n, char* digits) {
  // 1. The few digits of a result: when the rounding digit D[n+1] is among D[1]..D[9], the
  //    rounding is one sum on the integer D[0]..D[9], I / 10^9, which is below 1.6 * 10^9. Half a
  //    unit of D[n] added carries into D[n] exactly when D[n+1] is 5 or more, and the carry runs
  //    on leftwards as far as the spelled one would; D[0]..D[n] are then its digits.
  if (n + 1 <= kHalfDigitCount) {
    const auto rounded = static_cast<std::uint32_t>(integer / kHalfDigitUnit) +
                         kHalfUnitOfDigit[static_cast<std::size_t>(n)];
    digits[0] = static_cast<char>(rounded / kHalfDigitUnit);
    WriteNineDigits(rounded % kHalfDigitUnit, digits + 1);
    return;
  }
  // 2. D[0]: whether I reaches 10^18; then D[1]..D[18], the rest of I.
  digits[0] = 0;
  if (integer >= kLeadDigitUnit) {
    digits[0] = 1;
    integer -= kLeadDigitUnit;
  }
  WriteEighteenDigits(integer, digits + 1);
  // 3. Past D[18] only zeros follow, and nothing is rounded.
  if (n >= kDigitsAfterLead) {
    std::memset(digits + kDigitStringLength, 0, static_cast<std::size_t>(n - kDigitsAfterLead));
    return;
  }
  // 4. Half up on D[n+1].
  if (digits[n + 1] >= 5) RoundUpAt(digits, n);
}

// What a fixed-point body shows besides its digits, in one argument, so that every argument of
// FixedForm still goes in a register.
struct FixedMarks {
  bool negative;
  char decimal_mark;
};

// Fixed point from I and e: the integer digits and exactly d decimals behind the decimal mark.
std::size_t FixedForm(char* text, FixedMarks marks, std::uint64_t integer, int exponent,
                      int decimals, int width) {
  const bool negative = marks.negative;
  // 1. The digits down to the last decimal: n = e + 1 + d.
  const int n = exponent + 1 + decimals;
  char digits[kMaxDigitStringLength];
  SpellDigitString(integer, n, digits);

  // 2. A D[0] of 1 is one more integer digit; a D[0] of 0 is not shown.
  const bool lead_digit = digits[0] == 1;
  const char* shown = lead_digit ? digits : digits + 1;
  const int integer_count = exponent + 1 + (lead_digit ? 1 : 0);

  // 3. The body: the sign, the integer digits, and the mark and decimals when d > 0.
  const int body_length = (negative ? 1 : 0) + integer_count + (decimals > 0 ? 1 + decimals : 0);

  // 4. Blanks to the width in front of the body.
  std::size_t length = 0;
  char* out = StartText(text, width, body_length, length);
  if (negative) *out++ = '-';
  CopyDigits(out, shown, integer_count);
  out += integer_count;
  if (decimals > 0) {
    *out++ = marks.decimal_mark;
    CopyDigits(out, shown + integer_count, decimals);
  }
  return length;
}

// The 8 decimal digits of a value below 10^8 as characters, with leading zeros, the first in the
// lowest byte: the value split into two halves of four digits, each half into two pairs, each pair
// into two digits, every step on all the lanes of one 64-bit integer at once. The quotients of a
// lane by 100 and by 10 are products by 10486 / 2^20 and 103 / 2^10, exact below 10^4 and 100.
std::uint64_t EightDigitCharacters(std::uint32_t value) {
  constexpr std::uint64_t kByHundred = 10486;
  constexpr int kByHundredShift = 20;
  constexpr std::uint64_t kHundredsLanes = 0x0000'007F'0000'007F;
  constexpr std::uint64_t kByTen = 103;
  constexpr int kByTenShift = 10;
  constexpr std::uint64_t kTensLanes = 0x000F'000F'000F'000F;
  constexpr std::uint64_t kZeroCharacters = 0x3030'3030'3030'3030;
  std::uint64_t lanes = (value / kFourDigitUnit) | (std::uint64_t{value % kFourDigitUnit} << 32);
  std::uint64_t upper = ((lanes * kByHundred) >> kByHundredShift) & kHundredsLanes;
  lanes = upper | ((lanes - upper * 100) << 16);
  upper = ((lanes * kByTen) >> kByTenShift) & kTensLanes;
  lanes = upper | ((lanes - upper * 10) << 8);
  return lanes | kZeroCharacters;
}

// The characters of the last `count` (1 to 8) digits of a value below 10^8 at `out`, then bytes of
// zero up to out + 8.
void StoreLastDigits(char* out, std::uint32_t value, int count) {
  StoreByteLanes(out, EightDigitCharacters(value) >> (kLaneBits * (kEightDigits - count)));
}

// The `count` digits of a whole number below 10^16 at `out`, written in blocks of 8 bytes that may
// reach up to 8 bytes past the digits: the upper digits, then the lower 8 over the end of the
// first block.
void StoreWholeDigits(char* out, std::uint64_t whole, int count) {
  if (count <= kEightDigits) {
    StoreLastDigits(out, static_cast<std::uint32_t>(whole), count);
    return;
  }
  const int upper_count = count - kEightDigits;
  StoreLastDigits(out, static_cast<std::uint32_t>(whole / kEightDigitUnit), upper_count);
  StoreLastDigits(out + upper_count, static_cast<std::uint32_t>(whole % kEightDigitUnit),
                  kEightDigits);
}

// A whole number of at most 16 digits, without decimals: its own digits, right-aligned in the
// width. Its length and sign cost no branch: the minus is stored where the body starts and
// stepped over only when it is shown, and the digits are stored in blocks (StoreWholeDigits),
// which may reach past the text into the room that the caller keeps; only where the text comes
// near that room's end are they stored aside and copied.
std::size_t WholeNumberText(char* text, bool negative, std::uint64_t whole, int width) {
  const int digit_count = std::max(DecimalDigitCount(whole), 1);
  std::size_t length = 0;
  char* out = StartText(text, width, (negative ? 1 : 0) + digit_count, length);
  *out = '-';
  out += negative ? 1 : 0;
  if (length + kEightDigits <= kMaxRealTextLength) {
    StoreWholeDigits(out, whole, digit_count);
  } else {
    char digits[kMaxWholeDigits + kEightDigits];
    StoreWholeDigits(digits, whole, digit_count);
    std::memcpy(out, digits, static_cast<std::size_t>(digit_count));
  }
  return length;
}

// Exponent form from I and e: d.ddE+xxxx with as many digits as the width leaves room for, from
// 2 to 18, the decimal mark behind the first. The count of decimals plays no part.
std::size_t ExponentForm(char* text, bool negative, std::uint64_t integer, int exponent, int width,
                         char mark) {
  // 1. The count of shown digits: n = w - 8, within 2 to 18.
  const int n =
      std::clamp(width - kExponentFormExtraLength, kMinExponentFormDigits, kMaxExponentFormDigits);
  char digits[kDigitStringLength];
  SpellDigitString(integer, n, digits);

  // 2. With a D[0] of 1 the shown digits start one place earlier, the exponent is one more and
  //    the last rounded digit D[n] is dropped.
  const bool lead_digit = digits[0] == 1;
  const char* shown = lead_digit ? digits : digits + 1;
  if (lead_digit) ++exponent;

  // 3. Blanks to the width, then a blank or minus, d.ddd, "E", the exponent sign and 4 digits.
  std::size_t length = 0;
  char* out = StartText(text, width, n + kExponentFormExtraLength, length);
  *out++ = negative ? '-' : ' ';
  CopyDigits(out++, shown, 1);
  *out++ = mark;
  CopyDigits(out, shown + 1, n - 1);
  out += n - 1;
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  char exponent_digits[kExponentDigitCount];
  WriteFourDigits(static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent), exponent_digits);
  CopyDigits(out, exponent_digits, kExponentDigitCount);
  return length;
}

}  // namespace

std::size_t FormatRealAt(char* text, const Extended& value, int width, int decimals,
                         DecimalMark mark) {
  // 1. Keep the text within 255 bytes; the writer adds any further blanks.
  width = std::min(width, kMaxRealTextLength);

  // 2. Infinities and NaNs by their encoding, without arithmetic. The encoding of a finite value
  //    is read only where step 7 needs it: on x87 processors the bytes of a value that has just
  //    been computed are read back slowly, and most texts need them not at all.
  if (!value.IsFinite()) {
    const ExtendedBits bits = BitsOf(value);
    return ShownAsInfinity(bits) ? SpecialText(text, bits.negative ? "-Inf" : "+Inf", width)
                                 : SpecialText(text, "Nan", width);
  }

  // 3. The sign bit alone decides the minus sign, so -0 keeps it; the rest works on a.
  const bool negative = value.IsNegative();
  const Extended magnitude = value.Abs();

  // 4. d within 0 to 216; a negative count cannot come from the program and is taken as 0.
  const int d = std::clamp(decimals, 0, kMaxDecimals);

  // 5. A whole a below 2^53 without decimals (the degrees, minutes and seconds of a result) is
  //    written from its integer, without the scaling: the digits of steps 6 and 7 are its digits
  //    all the same. Such an a has at most 16 digits, so e <= 15 and the exact a * 10^(17 - e) is
  //    an integer; s comes from at most two rounded quotients by exact powers of ten and P from one
  //    rounded product, so P lies within 3 * 2^-64 * 1.6 * 10^18 < 0.3 of it and I, P rounded to
  //    an integer, is that integer. Its digits past the shown ones are zeros, so nothing rounds.
  if (d == 0 && magnitude < Extended::FromUnsigned(kLargestWholeShortcut)) {
    const std::int64_t whole = RoundToInt64(magnitude);
    if (Extended::FromSigned(whole) == magnitude) {
      return WholeNumberText(text, negative, static_cast<std::uint64_t>(whole), width);
    }
  }

  // 6. Below 10, a is its own scaled value with e = 0.
  if (magnitude < Extended(kSmallestScaledMagnitude)) {
    return FixedForm(text, {negative, MarkByte(mark)}, ScaledInteger(magnitude), 0, d, width);
  }

  // 7. Otherwise scale into 1 <= s < 16. e exceeds 35 exactly when a >= 2^120 (E = 120 gives
  //    k = 36, and below it s < 16 is reached with e <= 35): from there on the exponent form.
  const ScaledReal scaled = ScaleBelowSixteen(magnitude, BitsOf(magnitude).exponent_field);
  const std::uint64_t integer = ScaledInteger(scaled.s);
  if (scaled.e > kMaxFixedDecimalExponent) {
    return ExponentForm(text, negative, integer, scaled.e, width, MarkByte(mark));
  }
  return FixedForm(text, {negative, MarkByte(mark)}, integer, scaled.e, d, width);
}

// The shortcut of step 5 taken on the double: it is whole and below 2^53 exactly when its widened
// value is, and its sign bit is the widened value's.
std::size_t FormatAngleAt(char* text, AngleValue angle, int width, int decimals, DecimalMark mark) {
  const double magnitude = std::fabs(angle.value);
  if (decimals <= 0 && magnitude < kLargestWholeAngleShortcut &&
      std::trunc(magnitude) == magnitude) {
    return WholeNumberText(text, std::signbit(angle.value), static_cast<std::uint64_t>(magnitude),
                           std::min(width, kMaxRealTextLength));
  }
  return FormatRealAt(text, Widen(angle), width, decimals, mark);
}

RealText FormatReal(Extended value, int width, int decimals, DecimalMark mark) {
  RealText text;
  text.length = static_cast<std::uint8_t>(FormatRealAt(text.bytes, value, width, decimals, mark));
  return text;
}

RealText FormatAngle(AngleValue angle, int width, int decimals, DecimalMark mark) {
  RealText text;
  text.length = static_cast<std::uint8_t>(FormatAngleAt(text.bytes, angle, width, decimals, mark));
  return text;
}

}  // namespace kat
