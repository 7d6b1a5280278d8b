// Runs before the module starts (emcc --pre-js): the host of a program that Node runs (node
// PROGRAM.js ARGUMENTS...). The standard streams are the process's own descriptors, read and
// written synchronously; exit ends the process. A page gives its own host instead.
if (!Module['katHost'] && typeof process == 'object' && process.versions && process.versions.node) {
  Module['katHost'] = (function() {
    var fs = require('fs');
    // How long a read or write of a descriptor in non-blocking mode waits before it tries again.
    var retryMilliseconds = 10;
    // EIO, negated as Node gives error numbers: for a failure that brings no number of its own.
    var ioErrorNumber = -5;

    // The negated error number of a failed call, or null when it is to be made again.
    function failureOf(error) {
      if (error.code === 'EAGAIN') {
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, retryMilliseconds);
        return null;
      }
      return typeof error.errno === 'number' ? error.errno : ioErrorNumber;
    }

    // Makes the call again while the descriptor is not ready.
    function transfer(call) {
      for (;;) {
        try {
          return call();
        } catch (error) {
          if (error.code === 'EOF') return 0;
          var failure = failureOf(error);
          if (failure !== null) return failure;
        }
      }
    }

    return {
      inputOpen: function() {
        try {
          fs.fstatSync(0);
          return true;
        } catch {
          return false;
        }
      },
      read: function(bytes) {
        return transfer(function() {
          return fs.readSync(0, bytes, 0, bytes.length, null);
        });
      },
      outputKind: function(descriptor) {
        try {
          var character = fs.fstatSync(descriptor).isCharacterDevice();
          return character ? kHostCharacterDevice : kHostOtherDevice;
        } catch {
          return kHostClosedStream;
        }
      },
      write: function(descriptor, bytes) {
        return transfer(function() {
          return fs.writeSync(descriptor, bytes, 0, bytes.length);
        });
      },
      programName: function(path) {
        return path.replace(/^.*\//, '').replace(/\.js$/, '');
      },
      exit: function(status) {
        process.exit(status);
      },
      // Node ignores SIGPIPE; a listener added and removed again gives the signal its default
      // action back, so that the signal sent to the process ends it as it ends a program on its
      // system; should it not, the process ends with the status that a shell shows for it.
      exitByBrokenPipe: function() {
        var listener = function() {};
        process.on('SIGPIPE', listener);
        process.removeListener('SIGPIPE', listener);
        process.kill(process.pid, 'SIGPIPE');
        process.exit(kHostBrokenPipeStatus);
      },
    };
  })();
}
