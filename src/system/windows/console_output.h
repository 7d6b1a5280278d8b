#pragma once

#include <array>
#include <cstddef>

#include "system/streams.h"

namespace kat {

// Standard output's text, UTF-8, for a console whose output code page is another: converted
// through UTF-16 as the reports' text is (console_text.cpp), so that the degree sign shows as one.

// The bytes of a character that one write cut off, held for the next: at most 3 of UTF-8's 4.
constexpr std::size_t kMaxHeldBytes = 3;
struct HeldCharacter {
  std::array<char, kMaxHeldBytes> bytes{};
  std::size_t count = 0;
};

// The length of the UTF-8 text without a character that is cut off at its end.
std::size_t CompleteLength(const char* bytes, std::size_t count);

// The UTF-8 text in the code page, written at `converted`, which has room for twice as many bytes
// as the text has (a double-byte code page); returns the length. A character that the code page
// lacks becomes its default character.
std::size_t ToCodePage(unsigned code_page, const char* bytes, std::size_t count, char* converted);

// One write of up to a piece of the text, behind the bytes held: its complete characters converted
// to the code page and written whole with WriteFile, the bytes of a character cut off at its end
// held. Takes every byte of the piece, or fails.
StreamWrite WriteConverted(void* handle, unsigned code_page, HeldCharacter& held, const char* bytes,
                           std::size_t count);

}  // namespace kat
