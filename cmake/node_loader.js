// Runs before the module starts (emcc --pre-js), in every program of the WebAssembly build.
//
// Under Node the module's code is read from the file beside the script (PROGRAM.js, PROGRAM.wasm):
// the runtime would fetch it, and Node's fetch takes no file name.
if (typeof process == 'object' && process.versions && process.versions.node) {
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}
