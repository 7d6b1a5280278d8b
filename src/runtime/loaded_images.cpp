#include "runtime/loaded_images.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace kat {

namespace {

constexpr std::size_t kMaxLoadedImages = 64;

struct ImageTable {
  LoadedImage images[kMaxLoadedImages];
  std::size_t count = 0;
};

ImageTable Images;
ModuleName Program;

// The part of the path behind its last '/', cut to the longest module name.
ModuleName NameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  ModuleName result;
  result.length = std::min(name.size(), kMaxModuleNameLength);
  std::copy_n(name.data(), result.length, result.bytes);
  return result;
}

ModuleName ReadProgramName() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return NameOf(length > 0 ? std::string_view(path, static_cast<std::size_t>(length))
                           : std::string_view());
}

// The loader's callback, once per image: the range of its loadable segments and its name. The
// loader names the program itself with an empty string.
int RecordImage(dl_phdr_info* info, std::size_t /*info_size*/, void* /*data*/) {
  if (Images.count == kMaxLoadedImages) return 1;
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
  const bool is_program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
  image.name = is_program ? Program : NameOf(info->dlpi_name);
  Images.images[Images.count++] = image;
  return 0;
}

}  // namespace

void RecordLoadedImages() {
  Program = ReadProgramName();
  Images.count = 0;
  dl_iterate_phdr(RecordImage, nullptr);
}

std::string_view ProgramName() { return Program.View(); }

const LoadedImage* FindImage(const void* address) {
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  for (std::size_t i = 0; i < Images.count; ++i) {
    if (Images.images[i].start <= value && value < Images.images[i].end) return &Images.images[i];
  }
  return nullptr;
}

}  // namespace kat
