# Native Windows build for 32-bit x86 with Debian's g++-mingw-w64-i686-posix; the programs and tests
# run under Wine's 32-bit loader. CMAKE_SYSTEM_PROCESSOR takes the value Windows itself reports.
set(KAT_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(KAT_WINE_LOADER /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
