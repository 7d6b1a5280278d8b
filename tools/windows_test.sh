#!/usr/bin/env bash
# Builds the Windows programs for one CPU and tests them under Wine, in a private Wine server:
#   1. the programs import only system DLLs (KERNEL32.dll and the C runtime, msvcrt.dll);
#   2. the build's own tests (unit, system and backend tests) through ctest, under Wine;
#   3. the x87 digests of the Windows build against the Linux host's (kat_backend_digest --compare);
#   4. the end-to-end tests and the whole-program replay of the host's Linux build, run against
#      kat.exe, its fault program and its launcher under Wine (KAT_PROGRAM, KAT_FAULT_PROGRAM,
#      KAT_PROGRAM_LAUNCHER); the tests that cannot apply under Wine skip themselves.
# Where this machine cannot run 32-bit x86 programs at all (a kernel without 32-bit support), the
# x86 build is built and checked (1) but not run, and says so.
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
launcher=$(< "$build/wine_launcher")
if ! $launcher --can-run; then
  echo "windows_test: this machine cannot run $cpu programs (Wine's loader does not start);" \
    "the $cpu tests are left out" >&2
  exit 0
fi

run_tests() {
  set -euo pipefail
  ctest --preset "windows-$cpu"
  "$host_build/tests/backend/kat_backend_digest" --compare "$digest_operations" \
    -- $launcher "$build/tests/backend/kat_backend_digest.exe"
  KAT_PROGRAM=$root/$build/kat.exe KAT_FAULT_PROGRAM=$root/$build/kat_fault_program.exe \
    KAT_PROGRAM_LAUNCHER=$launcher "$host_build/tests/process/kat_process_tests"
  KAT_PROGRAM=$root/$build/kat.exe KAT_PROGRAM_LAUNCHER=$launcher \
    "$host_build/fuzz/kat_replay_program" fuzz/corpus/program
}
export -f run_tests
export cpu build root host_build digest_operations launcher
tools/wine_session.sh "$build/wineprefix" bash -c run_tests
