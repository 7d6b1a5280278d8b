#include "system/streams.h"

#include "system/linux_error_codes.h"
#include "system/stream_writes.h"
#include "system/wasm/host.h"

namespace kat {

namespace {

constexpr int kOutputDescriptor = 1;
constexpr int kErrorDescriptor = 2;

// The device kind of a stream of the kind that the host tells (host.h); a closed stream cannot be
// identified.
DeviceKind DeviceKindOfHost(int kind) {
  switch (kind) {
    case kHostCharacterDevice:
      return DeviceKind::Character;
    case kHostOtherDevice:
      return DeviceKind::Other;
    default:
      return DeviceKind::Unidentifiable;
  }
}

// A host's result: a count of bytes, or a failure as a negated error number.
template <typename Transfer>
Transfer TransferOf(int result) {
  if (result < 0) return {0, IoCodeOfLinuxError(-result)};
  return {static_cast<std::size_t>(result), 0};
}

class HostInput final : public InputStream {
 public:
  bool Attach() override { return kat_host_input_open() != 0; }

  StreamRead Read(unsigned char* buffer, std::size_t capacity) override {
    const int result = kat_host_read(buffer, capacity);
    // This test must come before TransferOf, which would take the negative kHostHalted for a
    // failed read with error number 65536.
    if (result == kHostHalted) HaltForHost();
    return TransferOf<StreamRead>(result);
  }
};

class HostOutput final : public OutputStream {
 public:
  constexpr explicit HostOutput(int descriptor) : descriptor_(descriptor) {}

  DeviceKind Attach() override { return DeviceKindOfHost(kat_host_output_kind(descriptor_)); }

  StreamWrite Write(const char* bytes, std::size_t count) override {
    return TransferOf<StreamWrite>(kat_host_write(descriptor_, bytes, count));
  }

 private:
  int descriptor_;
};

constinit HostInput host_input;
constinit HostOutput host_output{kOutputDescriptor};
// Reached through WriteUnexamined only; StandardOutputStream hands out host_output.
constinit HostOutput host_error{kErrorDescriptor};

}  // namespace

void WriteUnexamined(StandardStream stream, std::string_view bytes) {
  WriteAllUnexamined(stream == StandardStream::Output ? host_output : host_error, bytes);
}

InputStream& StandardInputStream() { return host_input; }

OutputStream& StandardOutputStream() { return host_output; }

}  // namespace kat
