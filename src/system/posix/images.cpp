#include "system/images.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace kat {

namespace {

constexpr std::size_t kMaxLoadedImages = 64;
constexpr std::string_view kDirectorySeparators = "/";

struct LoadedImage {
  std::uintptr_t start = 0;  // the lowest loaded address
  std::uintptr_t end = 0;    // just behind the highest loaded address
  bool is_program = false;   // named by ProgramName(), read when first asked for
  ModuleName name;
};

struct ImageTable {
  LoadedImage images[kMaxLoadedImages];
  std::size_t count = 0;
};

ImageTable recorded_images;
ModuleName program_name;  // empty until a report first asks for it

ModuleName ReadProgramName() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return ModuleNameOf(
      length > 0 ? std::string_view(path, static_cast<std::size_t>(length)) : std::string_view(),
      kDirectorySeparators);
}

const ModuleName& ProgramModuleName() {
  if (program_name.length == 0) program_name = ReadProgramName();
  return program_name;
}

// The loader's callback, once per image: the range of its loadable segments and its name. The
// loader names the program itself with an empty string.
int RecordImage(dl_phdr_info* info, std::size_t /*info_size*/, void* /*data*/) {
  if (recorded_images.count == kMaxLoadedImages) return 1;
  LoadedImage image;
  image.start = UINTPTR_MAX;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    image.start = std::min<std::uintptr_t>(image.start, info->dlpi_addr + segment.p_vaddr);
    image.end =
        std::max<std::uintptr_t>(image.end, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
  }
  if (image.end == 0) return 0;
  image.is_program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
  if (!image.is_program) image.name = ModuleNameOf(info->dlpi_name, kDirectorySeparators);
  recorded_images.images[recorded_images.count++] = image;
  return 0;
}

}  // namespace

// The images are recorded into fixed tables once, at start-up: the loader's list must not be
// walked inside a signal handler. The program's own file name is read only when a report first
// asks for it, so that a run without a failure does not pay for the system call; readlink may be
// called inside a signal handler.
void RecordLoadedImages() {
  recorded_images.count = 0;
  dl_iterate_phdr(RecordImage, nullptr);
}

std::string_view ProgramName() { return ProgramModuleName().View(); }

bool LocateImage(const void* address, ImageLocation& location) {
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  for (std::size_t i = 0; i < recorded_images.count; ++i) {
    const LoadedImage& image = recorded_images.images[i];
    if (image.start <= value && value < image.end) {
      location.base = image.start;
      location.name = image.is_program ? ProgramModuleName() : image.name;
      return true;
    }
  }
  return false;
}

}  // namespace kat
