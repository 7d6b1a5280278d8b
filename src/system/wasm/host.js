// The functions of the host (host.h), handed to the host object that runs this instance of the
// module: Node's own (node_host.js) when Node runs the program, or the web page's. A host object has
//   inputOpen()                 whether there is a standard input to read
//   read(bytes)                 one read into the Uint8Array: the count, 0 at the end, a negated
//                               error number, or kHostHalted (the page has no input yet)
//   outputKind(descriptor)      kHostCharacterDevice, kHostOtherDevice or kHostClosedStream
//   write(descriptor, bytes)    one write of the Uint8Array: the count taken, or a negated error
//   programName(path)           the name of the program started from the path
//   exit(status)                ends the process; a page's host records the status and returns
//   exitByBrokenPipe()          ends the process as a broken pipe ends a program on the host's
//                               system (Node's: SIGPIPE); a page's host records the shell's 141
//   halted                      whether the host has stopped the run (exit, or a halted read)
// The numbers are host.h's (host_protocol.js). The views into the module's memory are made at each
// call, since a growing memory replaces them.
mergeInto(LibraryManager.library, {
  kat_host_input_open: function() {
    return Module['katHost'].inputOpen() ? 1 : 0;
  },

  kat_host_read: function(buffer, capacity) {
    return Module['katHost'].read(HEAPU8.subarray(buffer, buffer + capacity));
  },

  kat_host_output_kind: function(descriptor) {
    return Module['katHost'].outputKind(descriptor);
  },

  kat_host_write: function(descriptor, bytes, count) {
    return Module['katHost'].write(descriptor, HEAPU8.subarray(bytes, bytes + count));
  },

  kat_host_program_name: function(buffer, capacity) {
    var name = Module['katHost'].programName(thisProgram);
    stringToUTF8(name, buffer, capacity);
    return Math.min(lengthBytesUTF8(name), capacity - 1);
  },

  kat_host_exit: function(status) {
    Module['katHost'].exit(status);
  },

  kat_host_exit_by_broken_pipe: function() {
    Module['katHost'].exitByBrokenPipe();
  },
});
