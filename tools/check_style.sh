#!/usr/bin/env bash
# Fails when clang-format or clang-tidy has anything to say about the project's own C++ sources
# (src, tests, bench, fuzz, tools, cmake). clang-tidy works from a compilation database of a build
# directory configured with clang and every optional part switched on (only configured, not built).
#
#   tools/check_style.sh [BUILD_DIR]     (default: build-tidy)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_dir=${1:-build-tidy}
jobs=${JOBS:-2}

mapfile -t sources < <(find src tests bench fuzz tools cmake -type f \
  \( -name '*.cpp' -o -name '*.h' \) -not -path 'fuzz/corpus*' 2>/dev/null | sort)

echo "clang-format: ${#sources[@]} files"
clang-format-14 --dry-run -Werror "${sources[@]}"

options=(-DCMAKE_CXX_COMPILER=clang++ -DKAT_TESTS=ON -DKAT_SANITIZE=ON -DKAT_TOOLS=ON)
if [[ -f bench/CMakeLists.txt ]]; then options+=(-DKAT_BENCHMARKS=ON); fi
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" > /dev/null

# Every translation unit of the project that this build compiles; headers are checked where they
# are included. The processor files of other CPUs (src/runtime/processor_*.cpp) are left to their
# own cross builds.
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$' |
  while read -r unit; do grep -q "\"file\": \"$root/$unit\"" "$build_dir/compile_commands.json" && echo "$unit"; done)
echo "clang-tidy: ${#units[@]} files"
# clang-tidy counts the warnings it suppresses in system headers on standard error; those counts
# are left out.
if ! printf '%s\n' "${units[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy-14 -p "$build_dir" --quiet --warnings-as-errors='*' 2>&1 |
  { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }; then
  echo "clang-tidy found problems" >&2
  exit 1
fi
echo "style: clean"
