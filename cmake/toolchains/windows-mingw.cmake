# The part shared by the Windows toolchain files: a native Windows build with Debian's mingw-w64
# cross compiler, whose programs and tests run on this machine under Wine.
#
# The including file sets KAT_MINGW_TRIPLET (the compiler's prefix, also the directory
# /usr/<triplet> that holds the Windows headers and libraries), CMAKE_SYSTEM_PROCESSOR and
# KAT_WINE_LOADER (Debian's Wine loader for the programs: they are not on PATH).

set(CMAKE_SYSTEM_NAME Windows)
# The -posix variants of the compilers: their C++ library has std::thread and std::mutex, which
# GoogleTest needs (the -win32 variants have neither). GoogleTest enables C as well as C++.
set(CMAKE_C_COMPILER ${KAT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAT_MINGW_TRIPLET}-g++-posix)

# CMake's searches go to the Windows files only, never to the machine's own libraries. Programs
# (such as Wine) are the machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${KAT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ library, libgcc and winpthreads are linked into every executable, so that it imports
# only KERNEL32.dll and msvcrt.dll and runs on any Windows (and under Wine) with no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest, and gtest_discover_tests while building, run the executables under Wine through
# tools/wine_run.sh, with the loader that the including file names and in a Wine prefix of the
# build folder (never ~/.wine). The prefix is passed on to try_compile's projects, whose own
# CMAKE_BINARY_DIR is a scratch folder. The build writes the same command to BUILD/wine_launcher
# for the scripts and tests that run its programs (see CMakeLists.txt).
if(NOT KAT_WINE_PREFIX)
  set(KAT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KAT_WINE_PREFIX)
get_filename_component(KAT_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../../tools/wine_run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KAT_WINE_RUN} --loader ${KAT_WINE_LOADER} --prefix
                                  ${KAT_WINE_PREFIX})
