#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/posix/descriptor_streams.h"
#include "system/posix/error_codes.h"

namespace kat {

bool DescriptorInput::Attach() { return fcntl(descriptor_, F_GETFD) != -1; }

// An interrupted read is repeated; 0 bytes is the end of the stream.
StreamRead DescriptorInput::Read(unsigned char* buffer, std::size_t capacity) {
  ssize_t received;
  do {
    received = read(descriptor_, buffer, capacity);
  } while (received < 0 && errno == EINTR);
  if (received < 0) return {0, IoCodeOfErrno(errno)};
  return {static_cast<std::size_t>(received), 0};
}

DeviceKind DescriptorOutput::Attach() {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) return DeviceKind::Unidentifiable;
  return S_ISCHR(status.st_mode) ? DeviceKind::Character : DeviceKind::Other;
}

// A short write or an interrupted call is continued; only a real error stops it.
IoCode DescriptorOutput::Write(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(descriptor_, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return IoCodeOfErrno(errno);
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return 0;
}

namespace {

constinit DescriptorInput standard_input_descriptor{STDIN_FILENO};
constinit DescriptorOutput standard_output_descriptor{STDOUT_FILENO};

}  // namespace

InputStream& StandardInputStream() { return standard_input_descriptor; }

OutputStream& StandardOutputStream() { return standard_output_descriptor; }

void WriteUnexamined(StandardStream stream, std::string_view bytes) {
  const int descriptor = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  if (write(descriptor, bytes.data(), bytes.size()) < 0) return;
}

}  // namespace kat
