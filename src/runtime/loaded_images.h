#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kat {

constexpr std::size_t kMaxModuleNameLength = 260;

// A file name without directories, in a fixed area.
struct ModuleName {
  char bytes[kMaxModuleNameLength] = {};
  std::size_t length = 0;

  std::string_view View() const { return {bytes, length}; }
};

// A loaded image (the program or a shared library): its address range and its file name.
struct LoadedImage {
  std::uintptr_t start = 0;  // the lowest loaded address
  std::uintptr_t end = 0;    // just behind the highest loaded address
  ModuleName name;
};

// Records the program file's name and the images loaded now into fixed tables, so that the
// lookups below never allocate and can run inside a signal handler. Called once at start-up.
void RecordLoadedImages();

// The program file's name without directories.
std::string_view ProgramName();

// The recorded image that holds the address, or nullptr.
const LoadedImage* FindImage(const void* address);

}  // namespace kat
