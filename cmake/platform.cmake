# The target platform, decided once for the whole build:
#   KAT_CPU_FAMILY  x86 (x86-64 and 32-bit x86, with the x87 unit), aarch64, arm, s390x, wasm
#                   (WebAssembly) or generic
#   KAT_OS_BACKEND  posix, windows or wasm (a JavaScript host): the implementation folder of
#                   src/system/
#   KAT_X87         ON when the extended format is computed by the x87 unit (x86 without
#                   KAT_SOFT_EXTENDED); otherwise the software backend computes it
# emscripten's platform file names a processor of its own choice (x86): WebAssembly comes first.
if(EMSCRIPTEN)
  set(KAT_CPU_FAMILY wasm)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|x86|i[3-6]86)$")
  set(KAT_CPU_FAMILY x86)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(KAT_CPU_FAMILY aarch64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
  set(KAT_CPU_FAMILY arm)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "s390x")
  set(KAT_CPU_FAMILY s390x)
else()
  set(KAT_CPU_FAMILY generic)
endif()

if(EMSCRIPTEN)
  set(KAT_OS_BACKEND wasm)
elseif(WIN32)
  set(KAT_OS_BACKEND windows)
else()
  set(KAT_OS_BACKEND posix)
endif()

if(KAT_CPU_FAMILY STREQUAL "x86" AND NOT KAT_SOFT_EXTENDED)
  set(KAT_X87 ON)
else()
  set(KAT_X87 OFF)
endif()
