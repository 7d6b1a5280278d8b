# The compile and link options of the project's own targets. Each target takes them through
# kat_target_options(), so nothing is set for a whole directory.

# No math function of the program reports through errno, so GCC may inline llrint and friends.
# Each product and sum of doubles is rounded as it is written: never fused into one operation.
set(KAT_COMPILE_OPTIONS -Wall -Wextra -fno-math-errno -ffp-contract=off)
set(KAT_LINK_OPTIONS)
set(KAT_LINK_DEPENDS)  # files that the link reads besides the objects
set(KAT_SANITIZED OFF)

# Sanitized builds: every target (program, libraries, tests, fuzz targets) is built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a run stops at the first report. The fuzz
# targets need the same instrumentation in the libraries they link, so KAT_FUZZERS implies it.
if(KAT_SANITIZE OR KAT_FUZZERS)
  set(KAT_SANITIZED ON)
  set(sanitizer_options
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  list(APPEND KAT_COMPILE_OPTIONS ${sanitizer_options})
  list(APPEND KAT_LINK_OPTIONS ${sanitizer_options})
endif()

if(KAT_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KAT_FUZZERS needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage instrumentation for the fuzzer everywhere; only the fuzz targets link libFuzzer itself.
  list(APPEND KAT_COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
endif()

# The WebAssembly build: C++ exceptions in WebAssembly itself (no JavaScript frame between a
# function and its caller), and the return address of a call read from the host's stack trace as a
# position in the module's code (USE_OFFSET_CONVERTER). The linked module is optimized at -O1: at
# -O2 the optimizer inlines small functions of its own accord, failure points (KAT_FAILURE_POINT)
# among them, whose return address would then be their caller's caller's. The memory grows as a
# process's does (up to emscripten's limit of 2 GiB), and an allocation beyond it fails instead of
# aborting. Every program loads its module as node_loader.js says.
if(KAT_OS_BACKEND STREQUAL "wasm")
  list(APPEND KAT_COMPILE_OPTIONS -fwasm-exceptions)
  set(node_loader ${CMAKE_CURRENT_LIST_DIR}/node_loader.js)
  list(APPEND KAT_LINK_OPTIONS -fwasm-exceptions -sUSE_OFFSET_CONVERTER -O1 -sALLOW_MEMORY_GROWTH
       "SHELL:--pre-js ${node_loader}")
  list(APPEND KAT_LINK_DEPENDS ${node_loader})
endif()

function(kat_target_options target)
  target_compile_options(${target} PRIVATE ${KAT_COMPILE_OPTIONS})
  # A static PIE is made of position-independent code only, in sections of a function or object
  # each, so that the linker can leave out what the program never reaches.
  if(KAT_STATIC)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE ${KAT_LINK_OPTIONS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KAT_LINK_DEPENDS})
  endif()
  if(NOT KAT_SANITIZED)
    return()
  endif()
  # Lets a test skip what cannot work under the sanitizers, such as a limit on the address space
  # (AddressSanitizer reserves terabytes of it for its shadow memory).
  target_compile_definitions(${target} PRIVATE KAT_SANITIZED)
  # The runtime options are compiled into every executable, so that they hold however it is
  # started: by ctest, by hand, or as the program that an end-to-end test runs.
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
  endif()
endfunction()
