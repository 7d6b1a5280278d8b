# Cross build for 64-bit ARM (AArch64) with Debian's g++-aarch64-linux-gnu; the programs and tests
# run under qemu-aarch64. Used by the cross-aarch64 preset.
set(KAT_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KAT_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
