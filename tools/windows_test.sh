#!/usr/bin/env bash
# Builds the Windows programs for one CPU and tests them under Wine, in a private Wine server:
#   1. the programs import only system DLLs (KERNEL32.dll and the C runtime, msvcrt.dll);
#   2. the build's own tests (unit, system and backend tests) through ctest, under Wine;
#   3. the x87 digests of the Windows build against the Linux host's (kat_backend_digest --compare);
#   4. the end-to-end tests and the whole-program replay of the host's Linux build, run against
#      kat.exe, its fault program and its launcher under Wine (KAT_PROGRAM, KAT_FAULT_PROGRAM,
#      KAT_PROGRAM_LAUNCHER); the tests that cannot apply under Wine skip themselves.
# Steps 2 to 4 are tools/windows_run_tests.sh. Where this machine cannot run 32-bit x86 programs
# (a kernel without 32-bit support), or KAT_X86_GUEST=1, the x86 steps 2 to 4 and the win32
# package's check run in a small virtual machine instead (tools/x86_guest/test_x86.sh).
#
#   tools/windows_test.sh x64|x86 [HOST_BUILD] [DIGEST_OPERATIONS]
set -euo pipefail

cpu=$1
host_build=${2:-build}
digest_operations=${3:-1000000}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build-windows-$cpu

cmake --preset "windows-$cpu"
cmake --build --preset "windows-$cpu"

case $cpu in
  x64) objdump=x86_64-w64-mingw32-objdump ;;
  x86) objdump=i686-w64-mingw32-objdump ;;
  *) echo "usage: $0 x64|x86 [HOST_BUILD] [DIGEST_OPERATIONS]" >&2; exit 2 ;;
esac
for program in "$build"/*.exe; do
  imports=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')
  if [[ $imports != "KERNEL32.dll msvcrt.dll " ]]; then
    echo "windows_test: $program imports $imports" >&2
    exit 1
  fi
done
echo "windows_test: the $cpu programs import only KERNEL32.dll and msvcrt.dll"

# The build's Wine launcher: tools/wine_run.sh with the loader for the CPU and the build's prefix.
# The x86 tests run in the x86 guest (a small virtual machine whose kernel runs 32-bit code) where
# this machine's kernel does not run 32-bit programs, or where KAT_X86_GUEST=1 asks for it.
launcher=$(< "$build/wine_launcher")
guest_reason=""
if [[ $cpu == x86 && ${KAT_X86_GUEST:-0} == 1 ]]; then
  guest_reason="KAT_X86_GUEST=1 asks for it"
elif ! $launcher --can-run; then
  if [[ $cpu != x86 ]]; then
    echo "windows_test: this machine cannot run $cpu programs (Wine's loader does not start);" \
      "the $cpu tests are left out" >&2
    exit 0
  fi
  guest_reason="this machine's kernel does not run 32-bit programs (Wine's 32-bit loader does not start)"
fi
if [[ -n $guest_reason ]]; then
  echo "windows_test: the x86 tests run in the x86 guest: $guest_reason"
  exec tools/x86_guest/test_x86.sh "$host_build" "$digest_operations"
fi
echo "windows_test: the $cpu tests run under this machine's Wine"
tools/wine_session.sh "$build/wineprefix" \
  tools/windows_run_tests.sh "$cpu" "$host_build" "$digest_operations"
