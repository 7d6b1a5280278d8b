#pragma once

#include <string>
#include <string_view>

namespace kat {

// Windows's UTF-16 text in UTF-8. An unpaired surrogate becomes U+FFFD (EF BF BD), as
// WideCharToMultiByte converts one without WC_ERR_INVALID_CHARS on every Windows since Vista.
std::string Utf8OfWide(std::wstring_view text);

}  // namespace kat
