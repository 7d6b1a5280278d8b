#include "system/streams.h"

#include "system/wasm/error_codes.h"
#include "system/wasm/host.h"

namespace kat {

namespace {

constexpr int kOutputDescriptor = 1;
constexpr int kErrorDescriptor = 2;

// The device kinds as the host numbers them (host.js).
enum class HostDeviceKind : int { Character = 0, Other = 1, Closed = 2 };

// A host's result: a count of bytes, or a failure as a negated error number.
template <typename Transfer>
Transfer TransferOf(int result) {
  if (result < 0) return {0, IoCodeOfHostError(-result)};
  return {static_cast<std::size_t>(result), 0};
}

class HostInput final : public InputStream {
 public:
  bool Attach() override { return kat_host_input_open() != 0; }

  StreamRead Read(unsigned char* buffer, std::size_t capacity) override {
    return TransferOf<StreamRead>(kat_host_read(buffer, capacity));
  }
};

class HostOutput final : public OutputStream {
 public:
  constexpr explicit HostOutput(int descriptor) : descriptor_(descriptor) {}

  DeviceKind Attach() override {
    switch (static_cast<HostDeviceKind>(kat_host_output_kind(descriptor_))) {
      case HostDeviceKind::Character:
        return DeviceKind::Character;
      case HostDeviceKind::Other:
        return DeviceKind::Other;
      case HostDeviceKind::Closed:
        break;
    }
    return DeviceKind::Unidentifiable;
  }

  StreamWrite Write(const char* bytes, std::size_t count) override {
    return TransferOf<StreamWrite>(kat_host_write(descriptor_, bytes, count));
  }

 private:
  int descriptor_;
};

constinit HostInput standard_input;
constinit HostOutput standard_output_stream{kOutputDescriptor};

}  // namespace

InputStream& StandardInputStream() { return standard_input; }

OutputStream& StandardOutputStream() { return standard_output_stream; }

void WriteUnexamined(StandardStream stream, std::string_view bytes) {
  HostOutput output(stream == StandardStream::Output ? kOutputDescriptor : kErrorDescriptor);
  while (!bytes.empty()) {
    const StreamWrite written = output.Write(bytes.data(), bytes.size());
    // A failure gives up the rest, since nothing is left that could report it; so does a write
    // that took nothing, which would only be repeated.
    if (written.failure != 0 || written.count == 0) return;
    bytes.remove_prefix(written.count);
  }
}

}  // namespace kat
