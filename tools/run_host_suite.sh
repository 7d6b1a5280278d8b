#!/usr/bin/env bash
# Runs the end-to-end tests and the whole-program fuzz replay of a host development build
# (kat_process_tests and kat_replay_program) against another build's program: a cross build's under
# qemu, a Windows build's under Wine, the WebAssembly build's under Node, a package's. The tests
# start PROGRAM (KAT_PROGRAM) behind the words of LAUNCHER (KAT_PROGRAM_LAUNCHER), and FAULT_PROGRAM
# (KAT_FAULT_PROGRAM) to raise the processor faults; without these two, the program is started
# directly and the host build's own fault program raises them. The replay runs over the seed corpus
# (fuzz/corpus/program) and the saved findings (fuzz/regressions/program, when there are any), with
# --seed-corpus-only over the seed corpus alone. The arguments after PROGRAM go to the end-to-end
# tests.
#
#   tools/run_host_suite.sh [--launcher LAUNCHER] [--fault-program FAULT_PROGRAM]
#                           [--seed-corpus-only] HOST_BUILD PROGRAM [TEST_ARGUMENT...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
launcher="" fault_program="" replay_inputs=("$root/fuzz/corpus/program")
[[ -d $root/fuzz/regressions/program ]] && replay_inputs+=("$root/fuzz/regressions/program")
while [[ $# -gt 0 ]]; do
  case $1 in
    --launcher) launcher=$2; shift 2 ;;
    --fault-program) fault_program=$2; shift 2 ;;
    --seed-corpus-only) replay_inputs=("$root/fuzz/corpus/program"); shift ;;
    *) break ;;
  esac
done
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [--launcher LAUNCHER] [--fault-program FAULT_PROGRAM] [--seed-corpus-only]" \
    "HOST_BUILD PROGRAM [TEST_ARGUMENT...]" >&2
  exit 2
fi
host_build=$1
program=$2
shift 2

# An empty variable counts as unset.
export KAT_PROGRAM=$program KAT_PROGRAM_LAUNCHER=$launcher KAT_FAULT_PROGRAM=$fault_program
"$host_build/tests/process/kat_process_tests" "$@"
"$host_build/fuzz/kat_replay_program" "${replay_inputs[@]}"
