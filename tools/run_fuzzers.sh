#!/usr/bin/env bash
# Runs every fuzz target of a KAT_FUZZERS build (those that the build lists in fuzz/fuzz_targets)
# for the given number of seconds, all at the same time, each on a working corpus that starts from
# its seed corpus (fuzz/corpus/<target>) and its saved findings (fuzz/regressions/<target>). Fails
# when any target reports a finding.
#
#   tools/run_fuzzers.sh BUILD_DIR SECONDS WORK_DIR
#
# WORK_DIR/<target>/corpus keeps what the fuzzer adds, so a later run goes on from there;
# WORK_DIR/<target>/artifacts receives the input of a finding, WORK_DIR/<target>/log the output.
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 BUILD_DIR SECONDS WORK_DIR" >&2
  exit 2
fi
build_dir=$1
seconds=$2
work_dir=$3
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ! -f $build_dir/fuzz/fuzz_targets ]]; then
  echo "no $build_dir/fuzz/fuzz_targets: configure with -DKAT_FUZZERS=ON first" >&2
  exit 2
fi
mapfile -t targets < "$build_dir/fuzz/fuzz_targets"

declare -A pids
for target in "${targets[@]}"; do
  binary="$build_dir/fuzz/kat_fuzz_$target"
  if [[ ! -x "$binary" ]]; then
    echo "missing $binary: build with -DKAT_FUZZERS=ON first" >&2
    exit 2
  fi
  dir="$work_dir/$target"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp -n "$root/fuzz/corpus/$target"/* "$dir/corpus/"
  if [[ -d "$root/fuzz/regressions/$target" ]]; then
    cp -n "$root/fuzz/regressions/$target"/* "$dir/corpus/"
  fi
  # -timeout is a backstop: the program target limits each run of the program itself.
  "$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" \
    > "$dir/log" 2>&1 < /dev/null &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  dir="$work_dir/$target"
  if wait "${pids[$target]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
    corpus=$(find "$dir/corpus" -type f | wc -l)
    echo "fuzz $target: ${runs:-?} runs in ${seconds} s, no finding; corpus $corpus inputs"
  else
    failed=1
    echo "fuzz $target: FINDING (inputs in $dir/artifacts/)"
    grep -E -m 5 'FINDING|ERROR|SUMMARY' "$dir/log" || tail -n 20 "$dir/log"
  fi
done
exit "$failed"
