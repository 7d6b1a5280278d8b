// x86: the x87 control word with overflow, division by zero and invalid operation unmasked.
#include <cstdint>

#include "x87_exceptions.h"

namespace {

constexpr std::uint16_t kUnmaskedControlWord = 0x1332;

}  // namespace

const bool kHasX87 = true;

void UnmaskX87Exceptions() {
  const std::uint16_t control_word = kUnmaskedControlWord;
  asm volatile("fldcw %0" : : "m"(control_word));
}

void RaisePendingX87Exception() { asm volatile("fwait"); }
