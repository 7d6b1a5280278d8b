#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "system/streams.h"

namespace kat {

// Attaches the input, whose stream holds exactly `bytes` and then its end, and reads both: the
// bytes in one read, then the end (no bytes, no failure).
inline void ExpectBytesThenEnd(InputStream& input, std::string_view bytes) {
  ASSERT_TRUE(input.Attach());
  unsigned char buffer[64];
  const StreamRead first = input.Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(buffer), first.count), bytes);
  EXPECT_EQ(first.failure, 0);
  const StreamRead end = input.Read(buffer, sizeof buffer);
  EXPECT_EQ(end.count, 0U);
  EXPECT_EQ(end.failure, 0);
}

}  // namespace kat
