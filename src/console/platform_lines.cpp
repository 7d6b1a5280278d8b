#include "console/platform_lines.h"

#include <algorithm>
#include <string>

#include "console/console_writer.h"
#include "system/console_text.h"
#include "system/streams.h"

namespace kat {

void EndPlatformLine() {
  standard_output.WriteText(kPlatformLineEnd);
  standard_output.EndWrite();
}

// Each line of the text as an item, ended by the platform's line end.
void WritePlatformLines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t line_end = std::min(text.find('\n'), text.size());
    standard_output.WriteText(text.substr(0, line_end));
    if (line_end == text.size()) break;
    standard_output.WriteText(kPlatformLineEnd);
    text.remove_prefix(line_end + 1);
  }
  standard_output.EndWrite();
}

void WriteErrorLine(std::string_view text) {
  std::string line(text);
  line += kPlatformLineEnd;
  WriteUnexamined(StandardStream::Error, line);
}

}  // namespace kat
