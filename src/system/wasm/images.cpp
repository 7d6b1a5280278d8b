#include "system/images.h"

#include "system/wasm/host.h"

namespace kat {

namespace {

ModuleName program_name;

}  // namespace

// The module is the only image, and an address is a position in its code, which starts at 0.
void RecordLoadedImages() {
  char name[kMaxModuleNameLength + 1];
  const std::size_t length = kat_host_program_name(name, sizeof name);
  program_name = ModuleNameOf({name, length}, {});
}

std::string_view ProgramName() { return program_name.View(); }

bool LocateImage(const void* /*address*/, ImageLocation& location) {
  location.base = 0;
  location.name = program_name;
  return true;
}

}  // namespace kat
