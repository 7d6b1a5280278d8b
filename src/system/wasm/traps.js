// Runs before the module starts (emcc --pre-js).
//
// A WebAssembly trap (there are no signals) ends the program's run with a JavaScript exception,
// which reaches the runtime's quit. It is reported by the module's fault handler, with the trap's
// kind as the host can tell it from the message, and the position of the failing instruction in the
// module's code as its address. The report runs on the top of the module's stack, as on a stack of
// its own: the trapped frames are never returned to.
//
// Each engine words its messages in its own way: V8 (Chromium, Node), SpiderMonkey (Firefox) and
// JavaScriptCore (Safari). A message of none of them is a trap of unknown kind, still a fault.
var katTraps = [
  // [pattern of the message, kind (host.h)]
  // V8: "divide by zero", "remainder by zero"; SpiderMonkey: "integer divide by zero";
  // JavaScriptCore: "Division by zero".
  [/(?:divide|remainder) by zero|Division by zero/, kHostDivideByZeroTrap],
  // V8: "divide result unrepresentable"; SpiderMonkey: "integer overflow"; JavaScriptCore:
  // "Integer overflow".
  [/divide result unrepresentable|[Ii]nteger overflow/, kHostIntegerOverflowTrap],
  // V8: "memory access out of bounds"; SpiderMonkey: "index out of bounds"; JavaScriptCore:
  // "Out of bounds memory access".
  [/memory access out of bounds|index out of bounds|Out of bounds memory access/,
   kHostMemoryAccessTrap],
  // V8 and JavaScriptCore: "Maximum call stack size exceeded" (a RangeError), V8 also "call stack
  // exhausted"; SpiderMonkey: "too much recursion" (an InternalError); JavaScriptCore: "Stack
  // overflow".
  [/call stack exhausted|Maximum call stack|too much recursion|Stack overflow/, kHostCallStackTrap],
];
var katStackTop = 0;

function katTrapKind(message) {
  for (var i = 0; i < katTraps.length; ++i) {
    if (katTraps[i][0].test(message)) return katTraps[i][1];
  }
  return kHostUnknownTrap;
}

// What a trap ends the run with: WebAssembly's RuntimeError, or for an exhausted call stack the
// engine's own error (RangeError, SpiderMonkey's InternalError).
function katIsTrap(thrown) {
  return thrown instanceof WebAssembly.RuntimeError || thrown instanceof RangeError ||
         (thrown instanceof Error && thrown.name === 'InternalError');
}

// The position in the module's code of the innermost WebAssembly frame of the stack trace.
function katTrapOffset(stack) {
  var match = /wasm-function\[\d+\]:0x([0-9a-f]+)/.exec(stack || '');
  return match ? parseInt(match[1], 16) : 0;
}

Module['onRuntimeInitialized'] = function() {
  katStackTop = stackSave();
};

// A run that the page's host halted ends with the trap of HaltForHost, which is no fault; so does
// the report of a trap, which ends through the host's exit.
Module['quit'] = function(status, thrown) {
  var host = Module['katHost'];
  if (host.halted) return;
  if (katIsTrap(thrown)) {
    stackRestore(katStackTop);
    try {
      Module['_kat_report_trap'](katTrapKind(thrown.message), katTrapOffset(thrown.stack));
    } catch (halt) {
      if (!host.halted) throw halt;
      return;
    }
  }
  host.exit(status);
};
