#!/usr/bin/env bash
# Runs the 32-bit x86 Windows tests in the x86 guest: exactly the steps that a host whose kernel
# runs 32-bit code runs under its own Wine, tools/windows_run_tests.sh x86 and the win32 package's
# check (tools/check_windows_package.sh), inside a small x86-64 virtual machine under QEMU whose
# Debian kernel runs 32-bit code. The disk is built first when it is missing or its recipe changed
# (tools/x86_guest/image.sh, into build-x86-guest/).
#
#   tools/x86_guest/test_x86.sh HOST_BUILD DIGEST_OPERATIONS
#
# The guest gets the project's files (those git tracks, and new ones that it does not ignore), the
# x86 Windows build (the package included) and the host build's three test programs, all at the
# tree's own path in the guest's memory (no program runs from the share), and the Wine prefix that
# the disk keeps. Its output comes back on the share and is shown here; the exit status is the
# batch's.
set -euo pipefail

host_build=${1:?usage: $0 HOST_BUILD DIGEST_OPERATIONS}
digest_operations=${2:?usage: $0 HOST_BUILD DIGEST_OPERATIONS}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
build=build-windows-x86
guest=build-x86-guest

tools/ensure_packages.sh guest
tools/x86_guest/image.sh "$guest"

# The package, and the programs of its check, as `make package-check` makes them.
cmake --build --preset windows-x86 --target kat kat_windows_docs kat_fault_program \
  kat_handle_launcher
(cd "$build" && umask 022 && cpack --config CPackConfig.cmake > /dev/null)

share=$guest/share
rm -rf "$share"
mkdir -p "$share"
host_programs=("$host_build/tests/process/kat_process_tests"
               "$host_build/tests/backend/kat_backend_digest" "$host_build/fuzz/kat_replay_program")
{
  git ls-files --cached --others --exclude-standard
  find "$build" -path "$build/wineprefix" -prune -o -path "$build/_CPack_Packages" -prune \
    -o -type f -print
  printf '%s\n' "${host_programs[@]}"
} | tar -cf "$share/tree.tar" -T -

cat > "$share/batch.sh" <<BATCH
set -euo pipefail
mkdir -p "$root"
mount -t tmpfs tmpfs "$root"
tar -C "$root" -xf /share/tree.tar
ln -s /var/lib/kat-wineprefix "$root/$build/wineprefix"
cd "$root"
echo "== the x86 tests in the guest"
tools/wine_session.sh "$build/wineprefix" \
  tools/windows_run_tests.sh x86 "$host_build" "$digest_operations"
echo "== the win32 package's check in the guest"
tools/check_windows_package.sh "$build" "$host_build"
BATCH

status=0
tools/x86_guest/run.sh "$guest" "$share" || status=$?
cat "$share/batch.log" 2>/dev/null || true
if ((status != 0)); then
  echo "x86 guest: the x86 tests failed in the guest (status $status)" >&2
fi
exit "$status"
