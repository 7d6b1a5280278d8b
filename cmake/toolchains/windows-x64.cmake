# Native Windows build for x86-64 with Debian's g++-mingw-w64-x86-64-posix; the programs and tests
# run under Wine's 64-bit loader. CMAKE_SYSTEM_PROCESSOR takes the value Windows itself reports.
set(KAT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(KAT_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
