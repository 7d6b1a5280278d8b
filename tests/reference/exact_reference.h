#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <gmp.h>

#include "extended_bits.h"
#include "numeric/extended.h"

namespace kat {

// An exact reference for the extended format, on GMP rationals, written independently of the
// program's arithmetic: values are taken apart bit by bit and every rounding is done on integers.
// No operator or comparison of Extended is used here: values cross over only through their
// encoding (BitsOf, FromBits), and in FromDouble through the exact widening of a double.

// Own an mpz_t or an mpq_t for the length of a scope.
class ExactInteger {
 public:
  ExactInteger() { mpz_init(value_); }
  ~ExactInteger() { mpz_clear(value_); }
  ExactInteger(const ExactInteger&) = delete;
  ExactInteger& operator=(const ExactInteger&) = delete;
  mpz_ptr Get() { return value_; }
  mpz_srcptr Get() const { return value_; }

 private:
  mpz_t value_;
};

class ExactRational {
 public:
  ExactRational() { mpq_init(value_); }
  ~ExactRational() { mpq_clear(value_); }
  ExactRational(const ExactRational&) = delete;
  ExactRational& operator=(const ExactRational&) = delete;
  mpq_ptr Get() { return value_; }
  mpq_srcptr Get() const { return value_; }

 private:
  mpq_t value_;
};

// The exact value of a finite extended x (denormals and pseudo-denormals included): significand
// times 2^(max(exponent field, 1) - 16383 - 63), with the sign bit. Minus zero gives 0.
void ExactValue(mpq_t out, Extended x);

// The extended value nearest to `exact`, ties to even, with the 64-bit significand and the full
// exponent range including subnormal results. Beyond the largest finite value: an infinity. The
// sign follows `exact`; a result that rounds to zero keeps it, and an exact 0 gives +0.
Extended RoundToExtended(mpq_srcptr exact);

// The binary exponent E of a non-zero `exact`: 2^E <= |exact| < 2^(E+1).
long FloorLog2(mpq_srcptr exact);

// The double nearest to `exact`, ties to even, subnormals included; an infinity beyond the range.
// An exact 0 gives +0; a value that rounds to zero keeps the sign of `exact`.
double RoundToDouble(mpq_srcptr exact);

enum class Operation { Add, Subtract, Multiply, Divide };

// The exact result of a finite operation rounded to extended, ties to even; an exact zero is +0
// (as rounding to nearest gives for a sum of opposite values).
Extended ReferenceOperation(Operation operation, Extended a, Extended b);

// The extended value nearest to 10^power (power >= 0), ties to even.
Extended NearestPowerOfTen(int power);

// x times 10^k as three rounded table steps (10^(k mod 32), 10^(32 j), 10^(512 m)), each table
// entry the nearest extended power and each step one exactly rounded product or quotient; +inf
// for k >= 5120 and +0 for k <= -5120. An overflowing step gives an infinity.
Extended ReferenceScaleByPowerOfTen(Extended x, std::int32_t k);

// Values for the tests, made without the program's arithmetic.

// The exact value of a decimal [+|-]digits[.digits][(E|e)[+|-]digits] with at least one digit
// before the exponent and at most 6 exponent digits; false for any other text.
bool ExactDecimal(std::string_view text, mpq_t out);

// The extended value nearest to a decimal of ExactDecimal's form, ties to even. Throws
// std::invalid_argument for any other text (a mistake in a test, not in the program).
Extended NearestExtended(std::string_view decimal);

// The value `steps` places above a finite x in the order of the extended values (below it for a
// negative count), by counting on the encoding: subnormals and normals follow each other without
// a gap, the two zeros are one place between the smallest subnormals of either sign, and one
// place beyond the largest finite value is the infinity.
Extended NextExtended(Extended x, int steps);

// x stored as a double: the double nearest to x, ties to even, subnormals included; an infinity
// beyond the double range. A zero keeps the sign of x (also one that rounds to zero).
double ReferenceStore(Extended x);

}  // namespace kat
