#pragma once

namespace kat {

// The byte between a number's integer digits and its decimals, as it is read and written: the
// point of the dialogue and of every form by default, or the comma that Polish users and their
// spreadsheets write.
enum class DecimalMark : char { Point = '.', Comma = ',' };

constexpr char MarkByte(DecimalMark mark) { return static_cast<char>(mark); }

}  // namespace kat
