# Sanitized builds: every target (program, library, tests, fuzz targets) is built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a run stops at the first report.
# The fuzz targets need the same instrumentation in the library they link, so KAT_FUZZERS implies it.
if(NOT (KAT_SANITIZE OR KAT_FUZZERS))
  return()
endif()

set(KAT_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${KAT_SANITIZER_FLAGS})
add_link_options(${KAT_SANITIZER_FLAGS})

# Lets a test skip what cannot work under the sanitizers, such as a limit on the address space
# (AddressSanitizer reserves terabytes of it for its shadow memory).
add_compile_definitions(KAT_SANITIZED)

# The runtime options are compiled into every executable, so that they hold however it is started:
# by ctest, by hand, or as the program that an end-to-end test runs.
add_library(kat_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
link_libraries(kat_sanitizer_defaults)

if(KAT_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KAT_FUZZERS needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage instrumentation for the fuzzer everywhere; only the fuzz targets link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
