# The WebAssembly build with Debian's emscripten (package emscripten: clang 14, libc++ 13), whose
# programs run under Node. Used by the web preset.
#
# emscripten's own platform file sets the compilers (em++), the suffix .js of a program (beside it
# its .wasm) and Node as the emulator. Debian's emscripten ships its system libraries prebuilt, in
# a frozen cache that it only reads (so a build works as root or not, with nothing to write there).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc optimizes the JavaScript it writes with a Node script that loads Debian's Node modules
# (acorn, from /usr/share/nodejs), which a Node installed elsewhere does not search.
set(kat_emscripten_environment env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${kat_emscripten_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${kat_emscripten_environment})
