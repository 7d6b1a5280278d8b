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

// The loaded image (the program or a library) that holds an address.
struct ImageLocation {
  std::uintptr_t base = 0;  // the image's lowest address
  ModuleName name;
};

// Prepares the lookups below so that they never allocate and can run inside a fault handler.
// Called once at start-up.
void RecordLoadedImages();

// The program file's name without directories.
std::string_view ProgramName();

// The image that holds the address; false when none does or its name cannot be had.
bool LocateImage(const void* address, ImageLocation& location);

// The part of a path behind its last directory separator, cut to the longest module name.
ModuleName ModuleNameOf(std::string_view path, std::string_view separators);

}  // namespace kat
