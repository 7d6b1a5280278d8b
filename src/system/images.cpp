/*
 * Cuts a path down to its file name and copies that into a fixed array.
 */
#include "system/images.h"

#include <algorithm>

namespace kat {

ModuleName ModuleNameOf(std::string_view path, std::string_view separators) {
  // Any one character of `separators` counts; a path that ends in one gives an empty name.
  const std::size_t separator = path.find_last_of(separators);
  const std::string_view name =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  ModuleName result;
  result.length = std::min(name.size(), kMaxModuleNameLength);
  // A name of full length leaves no terminating zero, so read it through View().
  std::copy_n(name.data(), result.length, result.bytes);
  return result;
}

}  // namespace kat
