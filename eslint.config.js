// The lint of the project's JavaScript (tools/check_style.sh): the recommended rules, with the
// globals that each kind of file is run with. @eslint/js and globals come from web/package.json.
'use strict';
const fs = require('fs');
const path = require('path');
const js = require('@eslint/js');
const globals = require('globals');

// The numbers of the WebAssembly host protocol, which the build makes into globals of kat.js from
// their one home, src/system/wasm/host.h (cmake/wasm_host_protocol.cmake).
const hostProtocolGlobals = Object.fromEntries(
  [...fs.readFileSync(path.join(__dirname, 'src/system/wasm/host.h'), 'utf8')
    .matchAll(/^constexpr int (kHost[A-Za-z]+) = -?[0-9]+;/gm)]
    .map((match) => [match[1], 'readonly']));

// What emscripten gives the files that it builds into kat.js (src/system/wasm/).
const emscriptenGlobals = {
  Module: 'readonly',
  HEAPU8: 'readonly',
  mergeInto: 'readonly',
  LibraryManager: 'readonly',
  thisProgram: 'readonly',
  stringToUTF8: 'readonly',
  lengthBytesUTF8: 'readonly',
  stackSave: 'readonly',
  stackRestore: 'readonly',
  createKat: 'readonly',
};

// What the page's scripts take from the scripts before them (index.html): xterm.js, kat.js, and
// kat_process.js for the form and the terminal.
const pageGlobals = {
  Terminal: 'readonly',
  createKat: 'readonly',
};

module.exports = [
  js.configs.recommended,
  {
    files: ['web/*.js', 'src/system/wasm/*.js'],
    languageOptions: { sourceType: 'script', globals: hostProtocolGlobals },
  },
  {
    files: ['web/*.js'],
    languageOptions: { globals: { ...globals.browser, ...pageGlobals } },
  },
  {
    // Its one top-level name, KatProcess, is for the scripts after it.
    files: ['web/kat_process.js'],
    rules: { 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['web/form.js', 'web/terminal.js'],
    languageOptions: { globals: { KatProcess: 'readonly' } },
  },
  {
    files: ['src/system/wasm/*.js'],
    languageOptions: { globals: { ...globals.node, ...emscriptenGlobals } },
  },
  {
    files: ['tests/**/*.js', 'bench/**/*.js', 'tools/**/*.js', 'eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
  {
    // The functions that the page's test and benchmark hand to the page run in the browser.
    files: ['tests/web/*.js', 'bench/web/*.js'],
    languageOptions: { globals: globals.browser },
  },
];
