#pragma once

// Operands for testing an implementation of the 80-bit extended format, the way floating-point
// test generators make them: exponents at and next to every boundary, significands made of runs of
// ones and zeros, rounding ties, every special encoding, related pairs (cancellation, products and
// quotients at the edges of the range), and uniform random bits. Deterministic from the seed and
// made with integer arithmetic only, so every machine draws the same sequence. To keep it so, two
// draws never meet in the arguments of one function call, whose order of evaluation is unspecified:
// they go into separate statements or into one braced initializer, which is evaluated in order.
// The backend comparison (tests/backend/) and the exactness tests (tests/unit/) draw from it.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "numeric/extended_format.h"

namespace kat::test {

// splitmix64: small, fast, and the same on every machine.
class RandomBits {
 public:
  explicit RandomBits(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n), for a small n (the bias of the modulo is negligible here).
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Uniform in [low, high].
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Coin() { return (Next() & 1) != 0; }
  // True once in n draws.
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  std::uint64_t state_;
};

struct OperandPair {
  ExtendedBits a;
  ExtendedBits b;
};

// The generator's own draws are open to its users too, for the choices around an operand (a
// width, a count of digits).
class OperandGenerator : public RandomBits {
 public:
  explicit OperandGenerator(std::uint64_t seed) : RandomBits(seed) {}

  static std::span<const ExtendedBits> SpecialOperands() { return kSpecialOperands; }

  static std::span<const std::uint64_t> SpecialDoubleBits() { return kSpecialDoubleBits; }
  static std::span<const std::uint64_t> SpecialIntegerBits() { return kSpecialIntegerBits; }

  // Any encoding.
  ExtendedBits Operand() {
    if (OneIn(4)) return UniformOperand();
    if (OneIn(16)) return SpecialOperand();
    const int field = Exponent();
    return ExtendedBits{Coin(), static_cast<std::uint16_t>(field),
                        WithLeadingBit(field, Significand(64))};
  }

  // Any encoding, every bit drawn alike.
  ExtendedBits UniformOperand() {
    const std::uint64_t upper = Next();
    return ExtendedBits{(upper & 0x8000) != 0, static_cast<std::uint16_t>(upper & kMaxField),
                        Next()};
  }

  // A finite value other than zero whose exponent field lies in [low_field, high_field]: a normal
  // number above field 0, a denormal at it.
  ExtendedBits FiniteOperand(int low_field, int high_field) {
    const auto field = static_cast<std::uint16_t>(Between(low_field, high_field));
    std::uint64_t significand = Next();
    if (field == 0) {
      significand = (significand >> Between(1, 63)) | 1;
    } else {
      significand |= kLeading;
    }
    return ExtendedBits{Coin(), field, significand};
  }

  // For addition and subtraction: the second operand often shares the first's exponent or lies a
  // few places below or above it, with a significand close to the first's, so that the result
  // cancels or carries.
  OperandPair SumOperands() {
    const ExtendedBits a = Operand();
    if (Coin()) return OperandPair{a, Operand()};
    const int distance = OneIn(4) ? Between(-130, 130) : Between(-3, 3);
    return OperandPair{a, Near(a, a.exponent_field + distance)};
  }

  // An addend that makes a + b land exactly half-way between two neighbours of a's binade: its
  // lowest set bit weighs half a unit in the last place of a. For a of an exponent field above 64.
  ExtendedBits TieAddend(const ExtendedBits& a) {
    const int below = Between(1, 64);
    const std::uint64_t half_ulp_bit = std::uint64_t{1} << (below - 1);
    const std::uint64_t significand = ((Next() | kLeading) & ~(half_ulp_bit - 1)) | half_ulp_bit;
    return ExtendedBits{Coin(), static_cast<std::uint16_t>(a.exponent_field - below), significand};
  }

  // For multiplication: exponents whose sum lies at the edges of the range, for overflow,
  // denormal results and underflow to zero.
  OperandPair ProductOperands() {
    const ExtendedBits a = Operand();
    if (Coin()) return OperandPair{a, Operand()};
    return OperandPair{a, Near(a, ResultEdge() - a.exponent_field + kBias)};
  }

  // For division: the same, for the difference of the exponents. The divisor's significand is
  // often close to the dividend's, so that the quotient lies near a power of two.
  OperandPair QuotientOperands() {
    const ExtendedBits a = Operand();
    if (Coin()) return OperandPair{a, Operand()};
    return OperandPair{a, Near(a, a.exponent_field - ResultEdge() + kBias)};
  }

  // For the comparisons: often the same value, possibly in another encoding or of the other sign,
  // or a neighbour.
  OperandPair ComparisonOperands() {
    const ExtendedBits a = Operand();
    switch (Below(6)) {
      case 0:
        return OperandPair{a, a};
      case 1:
        return OperandPair{a, ExtendedBits{!a.negative, a.exponent_field, a.significand}};
      case 2:  // a pseudo-denormal and the normal number of the same value, either way round
        if (a.exponent_field <= 1) {
          return OperandPair{
              a, ExtendedBits{a.negative, static_cast<std::uint16_t>(1 - a.exponent_field),
                              a.significand}};
        }
        return OperandPair{a, Near(a, a.exponent_field)};
      case 3:
        return OperandPair{a, Near(a, a.exponent_field)};
      default:
        return OperandPair{a, Operand()};
    }
  }

  // For rounding to an integer: magnitudes from below one half to beyond 2^64, often with the bits
  // below the integer's last place at a tie, just below or just above it.
  ExtendedBits IntegerRoundingOperand() {
    if (!OneIn(4)) {
      const int field = kBias + Between(-3, 66);
      return ExtendedBits{Coin(), static_cast<std::uint16_t>(field),
                          WithLeadingBit(field, TieAt(kBias + 62 - field))};
    }
    return Operand();
  }

  // For storing to a double: the double's range and its edges, often at a rounding tie of the
  // double's significand (also for its denormals).
  ExtendedBits DoubleRoundingOperand() {
    if (!OneIn(4)) {
      int field = 0;
      switch (Below(4)) {
        case 0:  // the double's denormals and the values that round to them or to zero
          field = Between(kDoubleSmallestSubnormal - 3, kDoubleSmallestNormal + 1);
          break;
        case 1:
          field = kDoubleLargest + Between(-2, 2);
          break;
        default:
          field = Between(kDoubleSmallestNormal, kDoubleLargest);
          break;
      }
      // The double keeps 53 bits, fewer below its normal range.
      const int last_kept = 11 + std::max(0, kDoubleSmallestNormal - field);
      return ExtendedBits{Coin(), static_cast<std::uint16_t>(field),
                          WithLeadingBit(field, TieAt(last_kept - 1))};
    }
    return Operand();
  }

  // The bits of a double: every class, runs in the fraction, exponents at the edges.
  std::uint64_t DoubleBits() {
    if (OneIn(4)) return Next();
    constexpr int kDoubleExponents[] = {0, 1, 2, 0x3FE, 0x3FF, 0x400, 0x7FD, 0x7FE, 0x7FF};
    const int exponent =
        OneIn(3) ? Below(0x800) : kDoubleExponents[Below(std::size(kDoubleExponents))];
    const std::uint64_t sign = Coin() ? std::uint64_t{1} << 63 : 0;
    return sign | (static_cast<std::uint64_t>(exponent) << 52) | Significand(52);
  }

  // A 64-bit integer: runs of ones and zeros, powers of two and their neighbours, the extremes.
  std::uint64_t IntegerBits() {
    switch (Below(4)) {
      case 0:
        return Next();
      case 1: {
        const std::uint64_t power = std::uint64_t{1} << Below(64);
        return power + static_cast<std::uint64_t>(Between(-2, 2));
      }
      default: {
        const std::uint64_t bits = Significand(64);
        return Coin() ? bits : ~bits;
      }
    }
  }

 private:
  static constexpr int kBias = kExtendedExponentBias;
  static constexpr int kMaxField = kExtendedSpecialExponent;
  static constexpr std::uint64_t kLeading = kExtendedLeadingBit;
  static constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

  // The double's exponents written as extended exponent fields.
  static constexpr int kDoubleSmallestSubnormal = kBias - 1074;  // 2^-1074
  static constexpr int kDoubleSmallestNormal = kBias - 1022;     // 2^-1022
  static constexpr int kDoubleLargest = kBias + 1023;            // 2^1023

  // Exponent fields at the edges of the format and of the operations on it.
  static constexpr int kBoundaryExponents[] = {
      0,                         // zeros, denormals, pseudo-denormals
      1,                         // the smallest normal exponent
      64,                        // denormal results of a product or quotient of normal operands
      kBias / 2,                 // products and quotients that underflow
      kDoubleSmallestSubnormal,  // StoreAngle's denormal and zero results
      kDoubleSmallestNormal,     //
      kBias - 64,                // below the last fraction bit of an integer
      kBias - 1,                 // one half: ties of the integer rounding
      kBias,                     // one
      kBias + 62,                // the last exponents of 64-bit integers
      kBias + 63,                //
      kBias + 64,                //
      kDoubleLargest,            // StoreAngle's overflow
      kBias + kBias / 2 + 1,     // products and quotients that overflow
      kMaxField - 64,            //
      kMaxField - 1,             // the largest finite exponent
      kMaxField,                 // infinities and NaNs
  };

  // Encodings worth trying against every other: zeros, the smallest and largest of each class,
  // integers and halves, and the special encodings.
  static constexpr ExtendedBits kSpecialOperands[] = {
      {false, 0, 0},                                    // +0
      {true, 0, 0},                                     // -0
      {false, 0, 1},                                    // the smallest denormal
      {true, 0, 0x7FFFFFFFFFFFFFFF},                    // the largest denormal
      {false, 0, kLeading},                             // pseudo-denormal, the smallest
      {true, 0, kAllOnes},                              // pseudo-denormal, the largest
      {false, 1, kLeading},                             // the smallest normal
      {true, 1, kAllOnes},                              //
      {false, kBias - 1, kLeading},                     // 1/2
      {true, kBias - 1, 0xC000000000000000},            // -3/4
      {false, kBias, kLeading},                         // 1
      {true, kBias, kLeading},                          // -1
      {false, kBias, kAllOnes},                         // 2 - ulp
      {false, kBias + 1, 0xC000000000000000},           // 3
      {false, kBias + 62, kAllOnes},                    // 2^63 - 1/2
      {false, kBias + 63, kLeading},                    // 2^63
      {true, kBias + 63, kLeading},                     // -2^63
      {true, kBias + 63, kLeading | 1},                 // -2^63 - 1
      {false, kBias + 63, kAllOnes},                    // 2^64 - 1
      {false, kDoubleSmallestSubnormal, kLeading},      // 2^-1074
      {false, kDoubleSmallestSubnormal - 1, kLeading},  // 2^-1075: a tie between 0 and 2^-1074
      {false, kDoubleLargest, 0xFFFFFFFFFFFFF800},      // the largest double
      {false, kDoubleLargest, 0xFFFFFFFFFFFFFC00},      // halfway past it
      {false, kMaxField - 1, kAllOnes},                 // the largest finite
      {true, kMaxField - 1, kLeading},                  //
      {false, kMaxField, kLeading},                     // +infinity
      {true, kMaxField, kLeading},                      // -infinity
      {true, kMaxField, 0xC000000000000000},            // the indefinite NaN
      {false, kMaxField, 0xC000000000000000},           // quiet NaN, no payload
      {false, kMaxField, 0xC000000000000001},           // quiet NaNs with payloads
      {true, kMaxField, 0xC000000000000001},            //
      {false, kMaxField, kAllOnes},                     //
      {false, kMaxField, 0x8000000000000001},           // signalling NaNs
      {true, kMaxField, 0x8000000000000001},            //
      {false, kMaxField, 0xBFFFFFFFFFFFFFFF},           //
      {false, kMaxField, 0x8000000000000800},           // payload that survives a double
      {false, kMaxField, 0},                            // pseudo-infinity
      {true, kMaxField, 0x4000000000000000},            // pseudo-NaNs
      {false, kMaxField, 1},                            //
      {false, kBias, 0},                                // pseudo-zero
      {false, 1, 0},                                    //
      {true, kBias, 0x4000000000000000},                // unnormals
      {false, 1, 0x7FFFFFFFFFFFFFFF},                   //
      {false, kMaxField - 1, 1},                        //
  };

  // Doubles of every class and at the edges of each.
  static constexpr std::uint64_t kSpecialDoubleBits[] = {
      0x0000000000000000, 0x8000000000000000,  // zeros
      0x0000000000000001, 0x800FFFFFFFFFFFFF,  // subnormals, the smallest and the largest
      0x0010000000000000, 0x3FF0000000000000,  // the smallest normal, one
      0xBFF0000000000001, 0x7FEFFFFFFFFFFFFF,  // -1 - ulp, the largest finite
      0x7FF0000000000000, 0xFFF0000000000000,  // infinities
      0xFFF8000000000000, 0x7FF8000000000001,  // quiet NaNs
      0x7FFFFFFFFFFFFFFF, 0x7FF0000000000001,  //
      0xFFF7FFFFFFFFFFFF, 0x7FF4000000000000,  // signalling NaNs
  };

  // 64-bit integers at the edges of the signed, unsigned and 32-bit ranges.
  static constexpr std::uint64_t kSpecialIntegerBits[] = {
      0,          1,          kAllOnes,   kLeading,           kLeading - 1,     kLeading + 1,
      0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0xFFFFFFFF80000000, 0x20000000000001, kAllOnes - 1,
  };

  ExtendedBits SpecialOperand() {
    const std::span<const ExtendedBits> specials = SpecialOperands();
    return specials[static_cast<std::size_t>(Below(static_cast<int>(specials.size())))];
  }

  // An exponent field at or next to a boundary, near the bias, or anywhere.
  int Exponent() {
    switch (Below(4)) {
      case 0:
        return Below(kMaxField + 1);
      case 1:
        return Clamped(kBias + Between(-70, 70));
      default: {
        const int boundary = kBoundaryExponents[Below(std::size(kBoundaryExponents))];
        return Clamped(boundary + (Coin() ? 0 : Between(-3, 3)));
      }
    }
  }

  // An exponent near which the result of a product or quotient changes its kind: the smallest
  // normal, the denormals and below them zero, the largest finite exponent and beyond it overflow.
  int ResultEdge() {
    constexpr int kEdges[] = {1, 0, -62, -64, kMaxField - 1, kMaxField};
    return kEdges[Below(std::size(kEdges))] + Between(-2, 2);
  }

  // An operand of exponent `field` (if the field fits the format) whose significand is the same
  // as a's, a's plus or minus a little, or new.
  ExtendedBits Near(const ExtendedBits& a, int field) {
    if (field < 0 || field > kMaxField) return Operand();
    std::uint64_t significand = a.significand;
    switch (Below(4)) {
      case 0:
        break;
      case 1:
        significand += static_cast<std::uint64_t>(Between(-4, 4));
        break;
      case 2:
        significand ^= std::uint64_t{1} << Below(64);
        break;
      default:
        significand = WithLeadingBit(field, Significand(64));
        break;
    }
    return ExtendedBits{Coin(), static_cast<std::uint16_t>(field), significand};
  }

  // Most often the leading bit as a normal number has it (set, or clear for a denormal); now and
  // then the other way, for pseudo-denormals, unnormals, pseudo-infinities and pseudo-NaNs.
  std::uint64_t WithLeadingBit(int field, std::uint64_t significand) {
    const bool leading = (field != 0) != OneIn(8);
    return leading ? significand | kLeading : significand & ~kLeading;
  }

  // `width` low bits made of a pattern: runs of ones at the top or the bottom, a single bit, all
  // ones, or random bits ending in a run of ones or zeros.
  std::uint64_t Significand(int width) {
    const std::uint64_t mask = width == 64 ? kAllOnes : (std::uint64_t{1} << width) - 1;
    const int run = Between(1, width - 1);
    const std::uint64_t low_run = (std::uint64_t{1} << run) - 1;  // `run` ones at the bottom
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    switch (Below(8)) {
      case 0:
        return mask;
      case 1:
        return std::uint64_t{1} << Below(width);
      case 2:
        return ~low_run & mask;  // ones, then `run` zeros
      case 3:
        return top | low_run;  // the top bit, zeros, `run` ones
      case 4:
        return (Next() & ~low_run) & mask;  // random, ending in zeros
      case 5:
        return (Next() | low_run) & mask;  // random, ending in ones
      default:
        return Next() & mask;
    }
  }

  // A significand whose bits below position `half` are a rounding tie when bit `half` is the
  // half: exactly half, or a little below or above it. A position outside the significand gives
  // a pattern.
  std::uint64_t TieAt(int half) {
    if (half < 0 || half > 62) return Significand(64);
    const std::uint64_t below = (std::uint64_t{1} << half) - 1;
    const std::uint64_t kept = Next() & ~((below << 1) | 1);
    switch (Below(3)) {
      case 0:
        return kept | (std::uint64_t{1} << half);  // exactly half
      case 1:
        return kept | below;  // just below
      default:
        return kept | (std::uint64_t{1} << half) | (Next() & below) | 1;  // above
    }
  }

  static int Clamped(int field) { return std::clamp(field, 0, kMaxField); }
};

}  // namespace kat::test
