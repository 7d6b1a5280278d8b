// One run of kat in the page, as a process: a fresh instance of the module (createKat, kat.js),
// its arguments, its standard input as a list of reads, and its standard output and error
// collected in the order written.
//
// A page cannot block while the program waits for input. A run that reads beyond the reads given
// halts there and reports that it is waiting; the caller runs the program again from the start
// with more input. The program gives the same output for the same input, so the second run writes
// first exactly what the first one wrote.
//
// The numbers of the host protocol (kHostHalted, the device kinds) come with kat.js, made from
// src/system/wasm/host.h.
'use strict';

const KatProcess = (() => {
  const kErrorDescriptor = 2;

  let moduleCode = null;

  // Fetches the module's code once, for all runs (the first runs may start together).
  async function fetchModule() {
    const response = await fetch('kat.wasm');
    if (!response.ok) throw new Error(`kat.wasm: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  function load() {
    moduleCode = moduleCode || fetchModule().catch((error) => {
      moduleCode = null;
      throw error;
    });
    return moduleCode;
  }

  // The host of one run (see src/system/wasm/host.js). `reads` holds Uint8Arrays, each what one
  // read delivers (an empty one: the end of input, as Ctrl-D gives it on a terminal). A read
  // larger than the program's buffer is delivered in parts, as a terminal does.
  function makeHost(reads, terminal, outcome) {
    let readIndex = 0;
    let readOffset = 0;
    return {
      halted: false,
      inputOpen: () => true,
      read(bytes) {
        if (readIndex >= reads.length) {
          this.halted = true;
          outcome.waiting = true;
          return kHostHalted;
        }
        const chunk = reads[readIndex];
        const count = Math.min(bytes.length, chunk.length - readOffset);
        bytes.set(chunk.subarray(readOffset, readOffset + count));
        readOffset += count;
        if (readOffset >= chunk.length) {
          readIndex += 1;
          readOffset = 0;
        }
        return count;
      },
      outputKind: () => (terminal ? kHostCharacterDevice : kHostOtherDevice),
      write(descriptor, bytes) {
        outcome.writes.push({ error: descriptor === kErrorDescriptor, bytes: bytes.slice() });
        return bytes.length;
      },
      programName: () => 'kat',
      exit(status) {
        this.halted = true;
        outcome.status = status;
      },
      // Its writes never fail, so no run of a page meets a broken pipe.
      exitByBrokenPipe() {
        this.exit(kHostBrokenPipeStatus);
      },
    };
  }

  // Runs the program to its end or to a read that it must wait for. The outcome: `status` (null
  // while waiting), `waiting`, and `writes` ({error, bytes} in the order written).
  async function run(args, reads = [], { terminal = false } = {}) {
    const bytes = await load();
    const outcome = { status: null, waiting: false, writes: [] };
    const silent = () => {};
    await createKat({
      arguments: args,
      wasmBinary: bytes,
      katHost: makeHost(reads, terminal, outcome),
      print: silent,
      printErr: silent,
    });
    return outcome;
  }

  // The text of one stream of an outcome.
  function textOf(outcome, error) {
    const decoder = new TextDecoder();
    return outcome.writes
      .filter((write) => write.error === error)
      .map((write) => decoder.decode(write.bytes, { stream: true }))
      .join('') + decoder.decode();
  }

  return {
    run,
    output: (outcome) => textOf(outcome, false),
    errors: (outcome) => textOf(outcome, true),
  };
})();
