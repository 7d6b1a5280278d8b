# Cross build for IBM Z (s390x, 64-bit big-endian) with Debian's g++-s390x-linux-gnu; the programs
# and tests run under qemu-s390x. Used by the cross-s390x preset.
set(KAT_CROSS_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KAT_CROSS_EMULATOR qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
