# The part shared by the cross toolchain files: a build for another processor with Debian's cross
# compiler (package g++-<triplet>), whose programs run on this machine under qemu-user.
#
# The including file sets KAT_CROSS_TRIPLET (the Debian multiarch triplet, also the compiler's
# prefix), CMAKE_SYSTEM_PROCESSOR and KAT_CROSS_EMULATOR (the qemu-user program for the processor).

set(CMAKE_SYSTEM_NAME Linux)
# GoogleTest, built from its sources for the target, enables C as well as C++.
set(CMAKE_C_COMPILER ${KAT_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KAT_CROSS_TRIPLET}-g++)

# The target's files live in two places: the cross C library and C++ library in /usr/<triplet>, and
# Debian's multiarch directories (/usr/lib/<triplet>, /usr/include/<triplet>), where packages of a
# foreign architecture such as libgmp-dev:arm64 install. The cross compiler searches both itself;
# CMake's searches go to the same places and never to the machine's own libraries. Programs (such
# as the emulator) are the machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE ${KAT_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH /usr/${KAT_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable is linked statically, so that qemu-user runs it without a root file system of
# the target (no dynamic loader, no shared library of the target is needed).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest, and gtest_discover_tests while building, run the target's executables through qemu-user.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${KAT_CROSS_EMULATOR})
