#pragma once

#include <cstddef>

#include "system/streams.h"

namespace kat {

// Standard input's text when it is a console: read as the console holds it, in UTF-16
// (ReadConsoleW), and delivered in UTF-8, so that a typed degree sign or prime arrives as the same
// bytes as from a file, a pipe or a Linux terminal, whatever the console's input code page. ASCII
// arrives as ReadFile gives it.

// The most UTF-8 bytes of one UTF-16 unit (a surrogate pair, two units, takes four).
constexpr std::size_t kMaxUtf8PerUnit = 3;

// One read of up to `capacity` bytes, at least one character's 4: as many units as leave room for
// their UTF-8, and a high surrogate at the end completed by its low one, which the console holds
// already. The console's end of input, a read of no characters, is the end of the stream.
StreamRead ReadConsoleText(void* handle, unsigned char* buffer, std::size_t capacity);

}  // namespace kat
