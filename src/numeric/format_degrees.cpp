// The seconds S = x * 3600 * 10^P rounded to an integer, ties to even (big_integer.h), taken
// apart from the lowest end: P decimals, the seconds below 60, the minutes below 60, and the whole
// degrees that are left.
#include "numeric/format_degrees.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "numeric/big_integer.h"

namespace kat {

namespace {

constexpr std::uint32_t kDecimalBase = 10;

// The parts of the rounded seconds; `whole_degrees` holds the degrees that are left.
struct SplitSeconds {
  BigInteger whole_degrees;
  std::uint32_t minutes = 0;
  std::uint32_t seconds = 0;
  std::array<char, kMaxFixedPrecision> decimals{};
  bool zero = false;
};

void SplitInto(SplitSeconds& split, const ExtendedBits& bits, int precision) {
  BigInteger& n = split.whole_degrees;
  SetScaledMagnitude(n, bits, kSecondsPerDegree, precision);
  split.zero = n.count == 0;
  for (int index = precision; index-- > 0;) {
    split.decimals[static_cast<std::size_t>(index)] =
        static_cast<char>('0' + DivideBy(n, kDecimalBase));
  }
  split.seconds = DivideBy(n, kSecondsPerMinute);
  split.minutes = DivideBy(n, kSecondsPerMinute);
}

char* WriteTwoDigits(char* out, std::uint32_t value) {
  *out++ = static_cast<char>('0' + value / kDecimalBase);
  *out++ = static_cast<char>('0' + value % kDecimalBase);
  return out;
}

char* WriteMark(char* out, std::string_view mark) {
  return out + mark.copy(out, std::min(mark.size(), kMaxDegreeMarkLength));
}

// The whole degrees, at least one digit, written from their last digit back.
char* WriteWholeDegrees(char* out, BigInteger& whole_degrees) {
  DigitsFromLowest digits(whole_degrees);
  const int count = std::max(digits.Count(), 1);
  char* const end = out + count;
  for (char* digit = end; digit != out;) *--digit = digits.Next();
  return end;
}

}  // namespace

std::size_t FormatDegreesAt(char* text, const Extended& degrees, int precision,
                            const DegreeMarks& marks, DecimalMark mark) {
  const ExtendedBits bits = BitsOf(degrees);
  if (!IsFiniteClass(ClassOf(bits))) return FormatFixedAt(text, degrees, precision, mark);
  const int decimals = std::clamp(precision, 0, kMaxFixedPrecision);
  SplitSeconds split;
  SplitInto(split, bits, decimals);
  char* out = text;
  if (bits.negative && !split.zero) *out++ = '-';
  out = WriteMark(WriteWholeDegrees(out, split.whole_degrees), marks.degrees);
  out = WriteMark(WriteTwoDigits(out, split.minutes), marks.minutes);
  out = WriteTwoDigits(out, split.seconds);
  if (decimals > 0) {
    *out++ = MarkByte(mark);
    out = std::copy_n(split.decimals.begin(), decimals, out);
  }
  out = WriteMark(out, marks.seconds);
  return static_cast<std::size_t>(out - text);
}

}  // namespace kat
