// The module's recognition of a WebAssembly trap (src/system/wasm/traps.js), over the messages
// that each engine gives: the error that ends the run reaches the runtime's quit, which reports a
// trap with its kind and the position in the module's code, and hands any other end to the host.
//
//   node trap_messages_test.js HOST_PROTOCOL_JS TRAPS_JS
//
// HOST_PROTOCOL_JS is the build's host_protocol.js, the numbers of src/system/wasm/host.h.
'use strict';
const fs = require('fs');
const vm = require('vm');

const [protocolScript, trapsScript] = process.argv.slice(2);

// The position in a stack trace's innermost WebAssembly frame, as every engine writes it.
const kOffset = 0x4f6;
const kStack = `f@http://127.0.0.1/kat.wasm:wasm-function[12]:0x${kOffset.toString(16)}\n`;
const kStatus = 1;

// [engine, error class, message, kind of host.h (kHost...Trap), or null: no trap]
const kCases = [
  ['V8', 'RuntimeError', 'divide by zero', 'DivideByZero'],
  ['V8', 'RuntimeError', 'remainder by zero', 'DivideByZero'],
  ['V8', 'RuntimeError', 'divide result unrepresentable', 'IntegerOverflow'],
  ['V8', 'RuntimeError', 'memory access out of bounds', 'MemoryAccess'],
  ['V8', 'RangeError', 'Maximum call stack size exceeded', 'CallStack'],
  ['V8', 'RuntimeError', 'unreachable', 'Unknown'],
  ['V8', 'RuntimeError', 'float unrepresentable in integer range', 'Unknown'],
  ['SpiderMonkey', 'RuntimeError', 'integer divide by zero', 'DivideByZero'],
  ['SpiderMonkey', 'RuntimeError', 'integer overflow', 'IntegerOverflow'],
  ['SpiderMonkey', 'RuntimeError', 'index out of bounds', 'MemoryAccess'],
  ['SpiderMonkey', 'InternalError', 'too much recursion', 'CallStack'],
  ['SpiderMonkey', 'RuntimeError', 'unreachable executed', 'Unknown'],
  ['SpiderMonkey', 'RuntimeError', 'invalid conversion to integer', 'Unknown'],
  ['SpiderMonkey', 'RuntimeError', 'indirect call to null', 'Unknown'],
  ['JavaScriptCore', 'RuntimeError', 'Division by zero', 'DivideByZero'],
  ['JavaScriptCore', 'RuntimeError', 'Integer overflow', 'IntegerOverflow'],
  ['JavaScriptCore', 'RuntimeError', 'Out of bounds memory access', 'MemoryAccess'],
  ['JavaScriptCore', 'RangeError', 'Maximum call stack size exceeded.', 'CallStack'],
  ['JavaScriptCore', 'RuntimeError', 'Stack overflow', 'CallStack'],
  ['JavaScriptCore', 'RuntimeError', 'Unreachable code should not be executed', 'Unknown'],
  ['JavaScriptCore', 'RuntimeError', 'Out of bounds Trunc operation', 'Unknown'],
  ['any', 'TypeError', 'Module._main is not a function', null],
  ['any', 'Error', 'too much recursion', null],
];

// The runtime's quit, set up by traps.js in a context of its own, with a module that records
// what it is told. SpiderMonkey's InternalError is an Error of that name in the other engines.
function loadTraps() {
  const context = vm.createContext({ Module: {} });
  for (const script of [protocolScript, trapsScript]) {
    vm.runInContext(fs.readFileSync(script, 'utf8'), context, { filename: script });
  }
  vm.runInContext(`var stackRestore = () => {};
    var makeError = (errorClass, message, stack) => {
      let error;
      if (errorClass === 'RuntimeError') error = new WebAssembly.RuntimeError(message);
      else if (errorClass === 'InternalError') error = Object.assign(new Error(message), { name: errorClass });
      else error = new globalThis[errorClass](message);
      error.stack = stack;
      return error;
    };`, context);
  return context;
}

// What the quit does with the error: the trap that it reports ({kind, offset}) and the status with
// which it ends the run.
function quitWith(context, errorClass, message) {
  const told = {};
  context.Module.katHost = { halted: false, exit: (status) => { told.status = status; } };
  context.Module._kat_report_trap = (kind, offset) => { told.trap = { kind, offset }; };
  context.Module.quit(kStatus, context.makeError(errorClass, message, kStack));
  return told;
}

const context = loadTraps();
const failures = [];
for (const [engine, errorClass, message, kind] of kCases) {
  const told = quitWith(context, errorClass, message);
  const expected = kind === null ? { status: kStatus }
    : { trap: { kind: context[`kHost${kind}Trap`], offset: kOffset }, status: kStatus };
  if (kind !== null && expected.trap.kind === undefined) throw new Error(`no kHost${kind}Trap`);
  if (JSON.stringify(told) !== JSON.stringify(expected)) {
    failures.push(`${engine} ${errorClass} ${JSON.stringify(message)}: ` +
                  `told ${JSON.stringify(told)}, expected ${JSON.stringify(expected)}`);
  }
}
for (const failure of failures) console.error(failure);
console.log(`trap messages: ${kCases.length - failures.length} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
