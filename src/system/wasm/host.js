// The JavaScript host of the program's system layer (src/system/wasm/host.h), under Node: the
// standard streams are the process's own descriptors, read and written synchronously.
mergeInto(LibraryManager.library, {
  $katHost: {
    // How long a read or write of a descriptor in non-blocking mode waits before it tries again.
    retryMilliseconds: 10,
    // EIO, negated as Node gives error numbers: for a failure that brings no number of its own.
    ioErrorNumber: -5,
    // The negated error number of a failed call, or null when it is to be made again.
    failureOf: function(error) {
      if (error.code === 'EAGAIN') {
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, katHost.retryMilliseconds);
        return null;
      }
      return typeof error.errno === 'number' ? error.errno : katHost.ioErrorNumber;
    },
    // Makes the call again while the descriptor is not ready.
    transfer: function(call) {
      for (;;) {
        try {
          return call();
        } catch (error) {
          if (error.code === 'EOF') return 0;
          var failure = katHost.failureOf(error);
          if (failure !== null) return failure;
        }
      }
    },
  },

  kat_host_input_open: function() {
    try {
      require('fs').fstatSync(0);
      return 1;
    } catch (error) {
      return 0;
    }
  },

  kat_host_read__deps: ['$katHost'],
  kat_host_read: function(buffer, capacity) {
    var fs = require('fs');
    return katHost.transfer(function() {
      return fs.readSync(0, HEAPU8, buffer, capacity, null);
    });
  },

  // 0 a character device (a terminal, /dev/null), 1 another kind, 2 a descriptor that is closed.
  kat_host_output_kind: function(descriptor) {
    try {
      return require('fs').fstatSync(descriptor).isCharacterDevice() ? 0 : 1;
    } catch (error) {
      return 2;
    }
  },

  kat_host_write__deps: ['$katHost'],
  kat_host_write: function(descriptor, bytes, count) {
    var fs = require('fs');
    return katHost.transfer(function() {
      return fs.writeSync(descriptor, HEAPU8, bytes, count);
    });
  },

  // Writes the name and its terminating zero into the buffer of `capacity` bytes.
  kat_host_program_name: function(buffer, capacity) {
    var name = thisProgram.replace(/^.*\//, '').replace(/\.js$/, '');
    stringToUTF8(name, buffer, capacity);
    return Math.min(lengthBytesUTF8(name), capacity - 1);
  },

  kat_host_exit: function(status) {
    process.exit(status);
  },
});
