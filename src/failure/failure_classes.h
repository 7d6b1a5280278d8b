#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "failure/io_codes.h"

namespace kat {

// A message is never longer than a whole report, which is cut to its limit anyway.
constexpr std::size_t kMaxMessageLength = 1023;

// The root of every failure of the program. The message lives inside the object, so a failure can
// be made and thrown when the heap is exhausted (the exception itself then comes from the runtime's
// emergency pool) and can be copied inside a signal handler.
class Exception {
 public:
  Exception(std::string_view message, const void* failure_address);
  virtual ~Exception() = default;

  virtual const char* ClassName() const { return "Exception"; }
  std::string_view Message() const { return {message_, message_length_}; }
  // The point of the program's code at which the failure arose.
  const void* FailureAddress() const { return failure_address_; }
  void SetFailureAddress(const void* address) { failure_address_ = address; }

 private:
  char message_[kMaxMessageLength];
  std::size_t message_length_;
  const void* failure_address_;
};

class EHeapException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EHeapException"; }
};

class EOutOfMemory : public EHeapException {
 public:
  using EHeapException::EHeapException;
  const char* ClassName() const override { return "EOutOfMemory"; }
};

class EInvalidPointer : public EHeapException {
 public:
  using EHeapException::EHeapException;
  const char* ClassName() const override { return "EInvalidPointer"; }
};

class EInOutError : public Exception {
 public:
  EInOutError(IoCode code, std::string_view message, const void* failure_address)
      : Exception(message, failure_address), code_(code) {}
  const char* ClassName() const override { return "EInOutError"; }
  IoCode Code() const { return code_; }  // the pending I/O code that caused it

 private:
  IoCode code_;
};

// The failures of processor faults, delivered to the process as signals.
class EExternal : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EExternal"; }
};

class EExternalException : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EExternalException"; }
};

class EIntError : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EIntError"; }
};

class EDivByZero : public EIntError {
 public:
  using EIntError::EIntError;
  const char* ClassName() const override { return "EDivByZero"; }
};

class ERangeError : public EIntError {
 public:
  using EIntError::EIntError;
  const char* ClassName() const override { return "ERangeError"; }
};

class EIntOverflow : public EIntError {
 public:
  using EIntError::EIntError;
  const char* ClassName() const override { return "EIntOverflow"; }
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EMathError"; }
};

class EInvalidOp : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const override { return "EOverflow"; }
};

class EUnderflow : public EMathError {
 public:
  using EMathError::EMathError;
  const char* ClassName() const override { return "EUnderflow"; }
};

class EAccessViolation : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EAccessViolation"; }
};

class EPrivilege : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EPrivilege"; }
};

class EStackOverflow : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EStackOverflow"; }
};

class EControlC : public EExternal {
 public:
  using EExternal::EExternal;
  const char* ClassName() const override { return "EControlC"; }
};

}  // namespace kat
