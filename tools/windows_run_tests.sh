#!/usr/bin/env bash
# Runs the tests of a Windows build under Wine, in the Wine server that tools/wine_session.sh keeps
# running around it: the build's own tests (unit, system and backend tests) through ctest; the x87
# digests of the Windows build against the Linux host build's (kat_backend_digest --compare); the
# end-to-end tests and the whole-program replay of the host build, run against kat.exe, its fault
# program and its launcher (tools/run_host_suite.sh). The same steps run on the host
# (tools/windows_test.sh) and in the x86 guest (tools/x86_guest/test_x86.sh).
#
#   tools/windows_run_tests.sh x64|x86 HOST_BUILD DIGEST_OPERATIONS
set -euo pipefail

cpu=$1
host_build=$2
digest_operations=$3
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build-windows-$cpu
launcher=$(< "$build/wine_launcher")

ctest --preset "windows-$cpu"
"$host_build/tests/backend/kat_backend_digest" --compare "$digest_operations" \
  -- $launcher "$build/tests/backend/kat_backend_digest.exe"
# Under Wine the replay runs over the seed corpus alone, without the saved findings.
tools/run_host_suite.sh --launcher "$launcher" \
  --fault-program "$root/$build/kat_fault_program.exe" --seed-corpus-only \
  "$host_build" "$root/$build/kat.exe"
