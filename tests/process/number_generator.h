/*
 * Makes pseudo-random number texts as input for tests. Next draws one of six text forms and fills
 * it through Sign, Digits and Pick. Every random choice comes from the one engine random_, so an
 * extra draw anywhere changes the numbers after it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace kat {

// Numbers of every magnitude in plain and exponent form, the infinities beyond the tables, and
// values at the boundaries of the degree split.
class NumberGenerator {
 public:
  static constexpr std::uint32_t kSeed = 20261214;

  std::string Next() {
    switch (Pick(6)) {
      case 0:
        return Sign() + std::to_string(Pick(1000)) + "." + std::to_string(Pick(100000));
      case 1:
        return Sign() + Digits(1 + Pick(20)) + "e" + std::to_string(Pick(700) - 350);
      case 2:
        return Sign() + "1." + Digits(Pick(10)) + "E" + std::to_string(Pick(10500) - 5250);
      case 3:
        return Sign() + "0." + Digits(1 + Pick(60));
      case 4:
        // The index range follows the array, so an entry can be added without another change.
        return Sign() + kBoundaries[Pick(std::size(kBoundaries))];
      default:
        return Sign() + Digits(1 + Pick(30));
    }
  }
  // Uniform from 0 to count - 1: Pick(3) gives 0, 1 or 2. The count must be at least 1, since 0 -
  // 1 would wrap to the largest std::size_t.
  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

 private:
  static constexpr const char* kBoundaries[] = {"0",           "59.5",
                                                "59.49999999", "0.99999999999",
                                                "359.9999999", "3599.5",
                                                "0.00833333",  "1e5120",
                                                "2.5e-1",      "180",
                                                "57.2957795",  "200",
                                                "1e308",       "1.7976931348623157e308",
                                                "4.9e-324",    "9.2233720368547758e18"};

  std::string Sign() { return Pick(3) == 0 ? "-" : ""; }
  // Leading zeros can occur, and a count of 0 gives an empty string.
  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Pick(10));
    return digits;
  }

  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same cases in every run
  std::mt19937 random_{kSeed};
};

}  // namespace kat
