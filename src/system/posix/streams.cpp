#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/linux_error_codes.h"
#include "system/posix/descriptor_streams.h"
#include "system/stream_writes.h"

namespace kat {

namespace {

// One read(2) or write(2), made again when a signal interrupted it before it moved a byte: the
// bytes it moved, or the I/O code of its failure.
template <typename Transfer, typename Call>
Transfer Uninterrupted(Call call) {
  ssize_t moved;
  do {
    moved = call();
  } while (moved < 0 && errno == EINTR);
  if (moved < 0) return {0, IoCodeOfLinuxError(errno)};
  return {static_cast<std::size_t>(moved), 0};
}

constinit DescriptorInput standard_input_descriptor{STDIN_FILENO};
constinit DescriptorOutput standard_output_descriptor{STDOUT_FILENO};

}  // namespace

bool DescriptorInput::Attach() { return fcntl(descriptor_, F_GETFD) != -1; }

// 0 bytes is the end of the stream.
StreamRead DescriptorInput::Read(unsigned char* buffer, std::size_t capacity) {
  return Uninterrupted<StreamRead>([&] { return read(descriptor_, buffer, capacity); });
}

DeviceKind DescriptorOutput::Attach() {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) return DeviceKind::Unidentifiable;
  return S_ISCHR(status.st_mode) ? DeviceKind::Character : DeviceKind::Other;
}

StreamWrite DescriptorOutput::Write(const char* bytes, std::size_t count) {
  return Uninterrupted<StreamWrite>([&] { return write(descriptor_, bytes, count); });
}

InputStream& StandardInputStream() { return standard_input_descriptor; }

OutputStream& StandardOutputStream() { return standard_output_descriptor; }

void WriteUnexamined(StandardStream stream, std::string_view bytes) {
  DescriptorOutput output(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO);
  WriteAllUnexamined(output, bytes);
}

}  // namespace kat
