#!/usr/bin/env bash
# Runs a Windows program of the Windows builds under Wine: the emulator that ctest and
# gtest_discover_tests put before each executable (CMAKE_CROSSCOMPILING_EMULATOR).
#
#   tools/wine_run.sh [--prefix DIR] program.exe [args...]
#   tools/wine_run.sh --can-run program.exe    status 0 when this machine can run the program
#
# The Wine prefix is $WINEPREFIX when set (tools/wine_session.sh exports it), otherwise DIR; with
# neither the run is refused rather than falling back on ~/.wine. Standard input, output and error
# and the exit status are the program's own: the script ends by exec'ing Wine's loader.
#
# Runs are fast only with the prefix's server already running (see tools/wine_session.sh).
set -euo pipefail

can_run=false
if [ "${1:-}" = --can-run ]; then
  can_run=true
  shift
fi
prefix=""
if [ "${1:-}" = --prefix ] && [ $# -ge 2 ]; then
  prefix=$2
  shift 2
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--can-run | --prefix DIR] program.exe [args...]" >&2
  exit 2
fi
# Debian's loaders are not on PATH; the program's PE header tells which one it needs. The header's
# offset is stored at 0x3c, and its machine field follows the "PE\0\0" signature. One od reads the
# first KiB as numbers (each extra process costs about 10 ms a run).
loader=/usr/lib/wine/wine64
read -r -d '' -a bytes < <(od -An -v -t u1 -N 1024 -- "$1" 2>/dev/null) || true
if [ ${#bytes[@]} -ge 64 ]; then
  pe=$((bytes[60] + 256 * bytes[61]))
  if [ $((pe + 5)) -lt ${#bytes[@]} ] && [ "${bytes[pe]}${bytes[pe + 1]}" = 8069 ] &&
    [ $((bytes[pe + 4] + 256 * bytes[pe + 5])) -eq $((0x14c)) ]; then  # IMAGE_FILE_MACHINE_I386
    loader=/usr/lib/wine/wine
  fi
fi
# The loader itself must start: a kernel without 32-bit support cannot run the 32-bit one.
if $can_run; then exec "$loader" --version > /dev/null 2>&1; fi

export WINEPREFIX=${WINEPREFIX:-$prefix}
if [ -z "$WINEPREFIX" ]; then
  echo "$0: no Wine prefix: set WINEPREFIX or pass --prefix DIR" >&2
  exit 2
fi

# Of Wine's own messages only the errors of its virtual memory, which tell a start that failed in
# the loader (the test runner starts such a run again); no winedbg for a fault the program does
# not handle (it would wait for input): the fault shows in the exit status instead.
export WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES=winedbg.exe=d
exec "$loader" "$@"
