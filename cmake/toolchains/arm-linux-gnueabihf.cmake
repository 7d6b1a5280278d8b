# Cross build for 32-bit ARM (ARMv7, hard-float ABI) with Debian's g++-arm-linux-gnueabihf; the
# programs and tests run under qemu-arm. Used by the cross-arm preset.
set(KAT_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(KAT_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
