#pragma once

#include <cstddef>
#include <string_view>

#include "failure/io_codes.h"

namespace kat {

// The standard streams as the console sees them: bytes in, bytes out, and every failure as an I/O
// code (the operating system's error number already mapped by its backend). Nothing above this
// layer sees a descriptor, a handle or an error number of the operating system.
//
// The boundary has two kinds of parts. InputStream and OutputStream are interfaces: the console
// reads and writes through them, so that its tests can put a scripted stream in place of a real
// one. The functions at the end (StandardInputStream, StandardOutputStream, WriteUnexamined) are
// plain functions with one definition per backend (system/posix/, system/windows/, system/wasm/);
// a build compiles the backend of its platform only (KAT_OS_BACKEND).

// One read of a stream: bytes, the end of the stream, or a failure.
struct StreamRead {
  std::size_t count = 0;  // the bytes delivered; 0 without a failure is the end of the stream
  IoCode failure = 0;     // 0, or the I/O code of a failed read
};

class InputStream {
 public:
  // Obtains the stream; false when the process has none that could be read.
  virtual bool Attach() = 0;
  // One read of up to `capacity` bytes. The end of the stream is a result, not a failure.
  virtual StreamRead Read(unsigned char* buffer, std::size_t capacity) = 0;

 protected:
  ~InputStream() = default;
};

// What kind of device an output stream is: it decides when buffered output is written.
enum class DeviceKind {
  Character,       // a terminal, a console, the null device
  Other,           // a file, a pipe, a socket
  Unidentifiable,  // no stream, or one whose kind cannot be told
};

// One write to a stream: the bytes it took, or a failure.
struct StreamWrite {
  std::size_t count = 0;  // the bytes taken from the front; fewer than offered is a partial write
  IoCode failure = 0;     // 0, or the I/O code of a failed write
};

class OutputStream {
 public:
  // Obtains the stream and tells its kind.
  virtual DeviceKind Attach() = 0;
  // One write of up to `count` bytes; the caller continues a partial write with the rest.
  virtual StreamWrite Write(const char* bytes, std::size_t count) = 0;

 protected:
  ~OutputStream() = default;
};

InputStream& StandardInputStream();
OutputStream& StandardOutputStream();

enum class StandardStream { Output, Error };

// Writes all the bytes to standard output or standard error, continuing a partial write, for the
// reports and the texts of the command line. Their writers have no way left to report a failure,
// so a failure gives up the rest. Safe inside a fault handler: it neither allocates nor locks.
void WriteUnexamined(StandardStream stream, std::string_view bytes);

}  // namespace kat
