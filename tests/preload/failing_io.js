// Run by Node before the WebAssembly program (node --require, through NODE_OPTIONS), as
// failing_io.cpp is loaded into a native program: one read of standard input or one write of
// standard output fails with EIO, chosen by its number, counted from 1, in the environment:
// KAT_FAIL_READ=N or KAT_FAIL_WRITE=N. Every other call goes through untouched.
'use strict';
const fs = require('fs');

const kInputDescriptor = 0;
const kOutputDescriptor = 1;
const kIoErrorNumber = -5; // EIO, negated as Node gives it

// The call, counted on the descriptor, fails when its number is the variable's.
function failingOnce(call, descriptor, variable) {
  let calls = 0;
  return function (fd, ...rest) {
    if (fd === descriptor && ++calls === Number(process.env[variable])) {
      const error = new Error('EIO: i/o error');
      error.code = 'EIO';
      error.errno = kIoErrorNumber;
      throw error;
    }
    return call.call(fs, fd, ...rest);
  };
}

fs.readSync = failingOnce(fs.readSync, kInputDescriptor, 'KAT_FAIL_READ');
fs.writeSync = failingOnce(fs.writeSync, kOutputDescriptor, 'KAT_FAIL_WRITE');
