#!/usr/bin/env bash
# Runs a Windows program under Wine, with the loader that the build's toolchain file names: the
# emulator of the Windows builds (CMAKE_CROSSCOMPILING_EMULATOR), whose command the build also
# writes to BUILD/wine_launcher for the scripts and tests that run its programs.
#
#   tools/wine_run.sh --loader LOADER [--prefix DIR] program.exe [args...]
#   tools/wine_run.sh --loader LOADER [--prefix DIR] --can-run   status 0 when the loader starts
#                                       (a kernel without 32-bit support cannot run the 32-bit one)
#
# The Wine prefix is $WINEPREFIX when set (tools/wine_session.sh exports it), otherwise DIR; with
# neither the run is refused rather than falling back on ~/.wine. Standard input, output and error
# and the exit status are the program's own: the script ends by exec'ing the loader.
#
# Runs are fast only with the prefix's server already running (see tools/wine_session.sh).
set -euo pipefail

loader="" prefix="" can_run=false
while [[ $# -gt 0 ]]; do
  case $1 in
    --loader) loader=$2; shift 2 ;;
    --prefix) prefix=$2; shift 2 ;;
    --can-run) can_run=true; shift ;;
    *) break ;;
  esac
done
if [[ -z $loader ]] || { ! $can_run && [[ $# -lt 1 ]]; }; then
  echo "usage: $0 --loader LOADER [--prefix DIR] (--can-run | program.exe [args...])" >&2
  exit 2
fi
if $can_run; then exec "$loader" --version > /dev/null 2>&1; fi

export WINEPREFIX=${WINEPREFIX:-$prefix}
if [[ -z $WINEPREFIX ]]; then
  echo "$0: no Wine prefix: set WINEPREFIX or pass --prefix DIR" >&2
  exit 2
fi
# Of Wine's own messages only the errors of its virtual memory, which tell a start that failed in
# the loader (the test runner starts such a run again); no winedbg for a fault the program does
# not handle (it would wait for input): the fault shows in the exit status instead.
export WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES=winedbg.exe=d
exec "$loader" "$@"
