/*
 * Converts UTF-8 output to a console's code page and writes it, piece by piece. WriteConverted
 * joins the bytes held from the last call to the new ones, has CompleteLength find where the whole
 * characters end, holds the remainder, and passes the rest through ToCodePage to WriteWhole. The
 * caller must hand the same HeldCharacter to successive writes of a stream, or split characters
 * are lost.
 */
#include "system/windows/console_output.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "system/windows/error_codes.h"

namespace kat {

namespace {

// The most bytes of the text that one write converts.
constexpr std::size_t kMaxPiece = 4096;
constexpr std::size_t kMaxText = kMaxPiece + kMaxHeldBytes;
// A double-byte code page writes a UTF-16 unit in up to two bytes.
constexpr std::size_t kBytesPerUnit = 2;
constexpr std::size_t kMaxUtf8Length = 4;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
constexpr unsigned char kTwoByteLead = 0xC0;
constexpr unsigned char kThreeByteLead = 0xE0;
constexpr unsigned char kFourByteLead = 0xF0;

// The length of the character that a lead byte begins, 1 for any other byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= kFourByteLead) return 4;
  if (lead >= kThreeByteLead) return 3;
  if (lead >= kTwoByteLead) return 2;
  return 1;
}

// Writes all the bytes with WriteFile, continuing a partial write: 0 or the I/O code.
IoCode WriteWhole(HANDLE handle, const char* bytes, std::size_t count) {
  while (count > 0) {
    DWORD written = 0;
    if (WriteFile(handle, bytes, static_cast<DWORD>(count), &written, nullptr) == FALSE) {
      return IoCodeOfWindowsError(GetLastError());
    }
    // A successful write of nothing would repeat forever, so it is made a failure.
    if (written == 0) return IoCodeOfWindowsError(ERROR_WRITE_FAULT);
    bytes += written;
    count -= written;
  }
  return 0;
}

}  // namespace

std::size_t CompleteLength(const char* bytes, std::size_t count) {
  // Steps back over continuation bytes to the last lead byte. For E2 82 the lead is 2 from the end
  // but needs 3, so both bytes are cut off; a cut leaves at most 3 bytes, which HeldCharacter can
  // hold. Without a lead in the last four bytes, nothing is cut.
  for (std::size_t back = 1; back <= std::min(count, kMaxUtf8Length); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[count - back]);
    if ((byte & kContinuationMask) == kContinuationBits) continue;
    return SequenceLength(byte) > back ? count - back : count;
  }
  return count;
}

std::size_t ToCodePage(unsigned code_page, const char* bytes, std::size_t count, char* converted) {
  if (count == 0) return 0;
  wchar_t wide[kMaxText];
  const int units = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(count), wide,
                                        static_cast<int>(kMaxText));
  if (units <= 0) return 0;
  // Each UTF-8 byte yields at most one UTF-16 unit, so 2 * count bytes are enough room.
  const int length = WideCharToMultiByte(code_page, 0, wide, units, converted,
                                         static_cast<int>(kBytesPerUnit * count), nullptr, nullptr);
  return static_cast<std::size_t>(std::max(length, 0));
}

StreamWrite WriteConverted(void* handle, unsigned code_page, HeldCharacter& held, const char* bytes,
                           std::size_t count) {
  const std::size_t taken = std::min(count, kMaxPiece);
  char text[kMaxText];
  std::memcpy(text, held.bytes.data(), held.count);
  std::memcpy(text + held.count, bytes, taken);
  const std::size_t length = held.count + taken;
  const std::size_t complete = CompleteLength(text, length);
  // The held bytes were copied into text above, so they can be replaced now. A piece of C2 alone
  // is held and writes nothing; B0 in the next call completes it.
  held.count = length - complete;
  std::memcpy(held.bytes.data(), text + complete, held.count);
  char converted[kBytesPerUnit * kMaxText];
  const IoCode failure =
      WriteWhole(handle, converted, ToCodePage(code_page, text, complete, converted));
  if (failure != 0) return {0, failure};
  // Held bytes count as taken now and are not counted again when they are written later.
  return {taken, 0};
}

}  // namespace kat
