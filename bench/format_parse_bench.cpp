// ParseReal against strtold, FormatReal against snprintf("%*.*Lf") and FormatFixedAt against
// snprintf("%.*Lf") on the same values: the tokens the user types most and the numbers the result
// line writes. The C library's functions of its own extended type are the yardstick; the program's
// own results are first checked against the exact reference, so that no wrong result is timed.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "exact_reference.h"
#include "numeric/extended.h"
#include "numeric/format_fixed.h"
#include "numeric/format_real.h"
#include "numeric/parse_real.h"
#include "reference_fixed.h"
#include "reference_format.h"
#include "reference_parse.h"

namespace kat {

namespace {

const char* const kTokens[] = {"1.5", "12.25", "0.1", "57.29577951308232", "1e300"};
constexpr int kTokenCount = sizeof kTokens / sizeof kTokens[0];

// Typical numbers of a file of angles: 6 to 17 digits with a point, a whole part below 400, one
// in ten negative; seeded, so that every run reads the same ones.
constexpr int kMixCount = 4096;
constexpr int kMixSeed = 20270101;
constexpr int kMixFewestDigits = 6;
constexpr int kMixMostDigits = 17;
constexpr int kMixWholeLimit = 400;

std::vector<std::string> TypicalNumbers() {
  std::mt19937_64 random(kMixSeed);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same in every run
  std::uniform_int_distribution<int> digit_count(kMixFewestDigits, kMixMostDigits);
  std::uniform_int_distribution<int> whole_part(0, kMixWholeLimit - 1);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> tenth(0, 9);
  std::vector<std::string> numbers;
  for (int i = 0; i < kMixCount; ++i) {
    std::string number = tenth(random) == 0 ? "-" : "";
    const std::string whole = std::to_string(whole_part(random));
    number += whole + ".";
    const int digits = digit_count(random);
    for (int d = static_cast<int>(whole.size()); d < digits; ++d) {
      number += static_cast<char>('0' + digit(random));
    }
    numbers.push_back(number);
  }
  return numbers;
}

const std::vector<std::string>& Mix() {
  static const std::vector<std::string> kNumbers = TypicalNumbers();
  return kNumbers;
}

struct FormatCase {
  double value;  // a result is stored as a double before it is written
  int width;
  int decimals;
};

// The tokens' values at the result line's formats, then the result line's own numbers.
const FormatCase kFormats[] = {
    {1.5, 6, 4},
    {12.25, 6, 4},
    {0.1, 6, 4},
    {57.29577951308232, 6, 4},
    {1e300, 6, 4},
    {85.94366926962348, 6, 4},
    {1.5707963267948966, 6, 5},
    {57.0, 3, 0},
};
constexpr int kFormatCount = sizeof kFormats / sizeof kFormats[0];

std::string FormatLabel(const FormatCase& format) {
  char label[64];
  std::snprintf(label, sizeof label, "%.17g w%d d%d", format.value, format.width, format.decimals);
  return label;
}

std::string FixedLabel(double value, int precision) {
  char label[64];
  std::snprintf(label, sizeof label, "%.17g p%d", value, precision);
  return label;
}

void BM_ParseReal(benchmark::State& state) {
  std::string_view token = kTokens[state.range(0)];
  if (!SameBits(ParseReal(token).value, ReferenceParse(token).value)) {
    state.SkipWithError("ParseReal differs from the exact reference");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    benchmark::DoNotOptimize(token);
    benchmark::DoNotOptimize(ParseReal(token));
  }
  state.SetLabel(kTokens[state.range(0)]);
}

void BM_Strtold(benchmark::State& state) {
  const char* token = kTokens[state.range(0)];
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    benchmark::DoNotOptimize(token);
    benchmark::DoNotOptimize(std::strtold(token, nullptr));
  }
  state.SetLabel(token);
}

// One number of the mix per iteration, in turn; the figure is the mean over the mix.
void BM_ParseRealMix(benchmark::State& state) {
  for (const std::string& number : Mix()) {
    if (!SameBits(ParseReal(number).value, ReferenceParse(number).value)) {
      state.SkipWithError("ParseReal differs from the exact reference");
      return;
    }
  }
  std::size_t next = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    std::string_view token = Mix()[next];
    next = next + 1 == Mix().size() ? 0 : next + 1;
    benchmark::DoNotOptimize(token);
    benchmark::DoNotOptimize(ParseReal(token));
  }
  state.SetLabel("6 to 17 digits");
}

void BM_StrtoldMix(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    const char* token = Mix()[next].c_str();
    next = next + 1 == Mix().size() ? 0 : next + 1;
    benchmark::DoNotOptimize(token);
    benchmark::DoNotOptimize(std::strtold(token, nullptr));
  }
  state.SetLabel("6 to 17 digits");
}

void BM_FormatReal(benchmark::State& state) {
  const FormatCase& format = kFormats[state.range(0)];
  Extended value = FromDouble(format.value);
  if (FormatReal(value, format.width, format.decimals).View() !=
      ReferenceFormat(value, format.width, format.decimals)) {
    state.SkipWithError("FormatReal differs from the exact reference");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(FormatReal(value, format.width, format.decimals));
  }
  state.SetLabel(FormatLabel(format));
}

void BM_Snprintf(benchmark::State& state) {
  const FormatCase& format = kFormats[state.range(0)];
  // The C library's extended type, as the yardstick's own argument.
  long double value = format.value;
  char text[512];
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(
        std::snprintf(text, sizeof text, "%*.*Lf", format.width, format.decimals, value));
    benchmark::ClobberMemory();
  }
  state.SetLabel(FormatLabel(format));
}

// The number format's decimals in the filter benchmark (`-f number -p 10`).
constexpr int kFixedPrecision = 10;

// The same values as FormatReal's, with the number format's decimals.
void BM_FormatFixed(benchmark::State& state) {
  const FormatCase& format = kFormats[state.range(0)];
  Extended value = FromDouble(format.value);
  char text[kMaxFixedTextLength];
  if (std::string_view(text, FormatFixedAt(text, value, kFixedPrecision)) !=
      ReferenceFixed(value, kFixedPrecision)) {
    state.SkipWithError("FormatFixedAt differs from the exact reference");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(FormatFixedAt(text, value, kFixedPrecision));
    benchmark::ClobberMemory();
  }
  state.SetLabel(FixedLabel(format.value, kFixedPrecision));
}

void BM_SnprintfFixed(benchmark::State& state) {
  const FormatCase& format = kFormats[state.range(0)];
  long double value = format.value;
  char text[512];
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.*Lf", kFixedPrecision, value));
    benchmark::ClobberMemory();
  }
  state.SetLabel(FixedLabel(format.value, kFixedPrecision));
}

BENCHMARK(BM_ParseReal)->DenseRange(0, kTokenCount - 1);
BENCHMARK(BM_Strtold)->DenseRange(0, kTokenCount - 1);
BENCHMARK(BM_ParseRealMix);
BENCHMARK(BM_StrtoldMix);
BENCHMARK(BM_FormatReal)->DenseRange(0, kFormatCount - 1);
BENCHMARK(BM_Snprintf)->DenseRange(0, kFormatCount - 1);
BENCHMARK(BM_FormatFixed)->DenseRange(0, kFormatCount - 1);
BENCHMARK(BM_SnprintfFixed)->DenseRange(0, kFormatCount - 1);

}  // namespace

}  // namespace kat

BENCHMARK_MAIN();
