// 64-bit ARM: the registers of a fault.
#include <ucontext.h>

#include <cstdint>
#include <cstring>

#include "system/address.h"
#include "system/posix/fault_registers.h"

namespace kat {

namespace {

// The kernel appends records to the saved context, each a 32-bit magic number and a 32-bit size;
// the record of the exception syndrome holds the 64-bit syndrome register after its header. A
// magic of 0 ends the records.
constexpr std::uint32_t kSyndromeRecordMagic = 0x45535201;
constexpr std::size_t kRecordHeaderSize = 8;
// Exception classes of a data abort (from a lower level, from the same level), and bit 6 of the
// syndrome for them: the access was a write.
constexpr std::uint64_t kDataAbortLower = 0x24;
constexpr std::uint64_t kDataAbortSame = 0x25;
constexpr int kExceptionClassShift = 26;
constexpr std::uint64_t kWriteNotReadBit = std::uint64_t{1} << 6;

// Whether the syndrome record, if the kernel gave one, tells of a write.
bool SyndromeTellsWrite(const mcontext_t& context) {
  const auto* records = reinterpret_cast<const unsigned char*>(context.__reserved);
  std::size_t offset = 0;
  while (offset + kRecordHeaderSize <= sizeof context.__reserved) {
    std::uint32_t magic = 0;
    std::uint32_t size = 0;
    std::memcpy(&magic, records + offset, sizeof magic);
    std::memcpy(&size, records + offset + sizeof magic, sizeof size);
    if (magic == 0 || size < kRecordHeaderSize) return false;
    if (magic == kSyndromeRecordMagic) {
      std::uint64_t syndrome = 0;
      std::memcpy(&syndrome, records + offset + kRecordHeaderSize, sizeof syndrome);
      const std::uint64_t exception_class = syndrome >> kExceptionClassShift;
      const bool data_abort =
          exception_class == kDataAbortLower || exception_class == kDataAbortSame;
      return data_abort && (syndrome & kWriteNotReadBit) != 0;
    }
    offset += size;
  }
  return false;
}

}  // namespace

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const mcontext_t& context = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
  return {AddressIn(context.pc), AddressIn(context.sp), SyndromeTellsWrite(context)};
}

}  // namespace kat
