// Loaded into the program with LD_PRELOAD: one read of standard input or one write of standard
// output fails with EIO, chosen by its number, counted from 1, in the environment:
// KAT_FAIL_READ=N or KAT_FAIL_WRITE=N. Every other call goes through untouched. So a test can stop
// the program at any one console statement.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

long NumberIn(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): one thread
  return value == nullptr ? 0 : std::strtol(value, nullptr, 10);
}

// Counts the call; true when it is the one that the environment variable names.
bool FailsNow(long& calls, const char* name) { return ++calls == NumberIn(name); }

long reads = 0;
long writes = 0;

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
  static const auto kNext = Next<ssize_t (*)(int, void*, size_t)>("read");
  if (descriptor == STDIN_FILENO && FailsNow(reads, "KAT_FAIL_READ")) {
    errno = EIO;
    return -1;
  }
  return kNext(descriptor, buffer, count);
}

extern "C" ssize_t write(int descriptor, const void* buffer, size_t count) {
  static const auto kNext = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (descriptor == STDOUT_FILENO && FailsNow(writes, "KAT_FAIL_WRITE")) {
    errno = EIO;
    return -1;
  }
  return kNext(descriptor, buffer, count);
}
