# Makes the JavaScript constants of the WebAssembly host protocol from the header that holds them,
# so that the numbers have one home: each line `constexpr int kHostName = N;` of the header becomes
# `var kHostName = N;`. The build puts the file ahead of the module's factory in each script of the
# WebAssembly build, where the host's scripts and the page's see the constants.
#
#   cmake -DHEADER=src/system/wasm/host.h -DOUTPUT=host_protocol.js -P wasm_host_protocol.cmake
file(READ ${HEADER} header)
set(definition "constexpr int (kHost[A-Za-z]+) = (-?[0-9]+)")
string(REGEX MATCHALL "\n${definition}" constants "${header}")
set(script "// The numbers of the host protocol, made by the build from src/system/wasm/host.h.\n")
foreach(constant ${constants})
  string(REGEX REPLACE "\n${definition}" "var \\1 = \\2;\n" line "${constant}")
  string(APPEND script "${line}")
endforeach()
file(WRITE ${OUTPUT} "${script}")
