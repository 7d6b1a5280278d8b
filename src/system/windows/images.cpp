#include "system/images.h"

#include <windows.h>

namespace kat {

namespace {

constexpr std::string_view kDirectorySeparators = "\\/";

ModuleName program_name;

// The file name of a module, or an empty name when it has none.
ModuleName NameOfModule(HMODULE module) {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  return ModuleNameOf(std::string_view(path, length), kDirectorySeparators);
}

}  // namespace

void RecordLoadedImages() { program_name = NameOfModule(nullptr); }

std::string_view ProgramName() { return program_name.View(); }

// The address must lie in committed memory; the base of its allocation is the image's base.
bool LocateImage(const void* address, ImageLocation& location) {
  MEMORY_BASIC_INFORMATION memory{};
  if (VirtualQuery(address, &memory, sizeof memory) == 0) return false;
  if (memory.State != MEM_COMMIT || memory.AllocationBase == nullptr) return false;
  const auto module = static_cast<HMODULE>(memory.AllocationBase);
  location.name = NameOfModule(module);
  if (location.name.length == 0) return false;
  location.base = reinterpret_cast<std::uintptr_t>(memory.AllocationBase);
  return true;
}

}  // namespace kat
