#!/usr/bin/env bash
# Fails when clang-format or clang-tidy has anything to say about the project's own C++ sources
# (src, tests, bench, fuzz, tools, cmake), or eslint about its JavaScript (eslint.config.js).
# clang-tidy works from a compilation database of a build directory configured with clang and every
# optional part switched on (only configured, not built). eslint is the one of web/package.json,
# installed by npm ci into ESLINT_MODULES (a node_modules folder).
#
#   [ESLINT_MODULES=FOLDER] tools/check_style.sh [BUILD_DIR]
#       (defaults: build-web/browser-test/node_modules, build-tidy)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_dir=${1:-build-tidy}
jobs=${JOBS:-2}
eslint_modules=${ESLINT_MODULES:-build-web/browser-test/node_modules}

mapfile -t sources < <(find src tests bench fuzz tools cmake -type f \
  \( -name '*.cpp' -o -name '*.h' \) -not -path 'fuzz/corpus*' 2>/dev/null | sort)

echo "clang-format: ${#sources[@]} files"
clang-format-14 --dry-run -Werror "${sources[@]}"

# The page's scripts, the WebAssembly host's, and the Node scripts of the tests, the benchmarks and
# the tools; the configuration takes @eslint/js and globals from the same folder.
scripts=(web src/system/wasm tests bench tools eslint.config.js)
echo "eslint: ${scripts[*]}"
eslint=$eslint_modules/.bin/eslint
[[ -x $eslint ]] || { echo "no eslint in $eslint_modules (make style installs it)" >&2; exit 1; }
NODE_PATH=$(realpath "$eslint_modules") "$eslint" --max-warnings 0 "${scripts[@]}"

options=(-DCMAKE_CXX_COMPILER=clang++ -DKAT_TESTS=ON -DKAT_SANITIZE=ON -DKAT_TOOLS=ON)
if [[ -f bench/CMakeLists.txt ]]; then options+=(-DKAT_BENCHMARKS=ON); fi
cmake -S . -B "$build_dir" -G Ninja "${options[@]}" > /dev/null

# The translation units of the project that a build compiles: `compiled_in BUILD_DIR`.
compiled_in() {
  printf '%s\n' "${sources[@]}" | grep '\.cpp$' |
    while read -r unit; do grep -q "\"file\": \"$root/$unit\"" "$1/compile_commands.json" && echo "$unit"; done
}

# clang-tidy over the units through a build's compilation database: `tidy BUILD_DIR UNIT...`. The
# counts of the warnings it suppresses in system headers, on standard error, are left out.
tidy() {
  local dir=$1
  shift
  echo "clang-tidy: $# files ($dir)"
  (($# > 0)) || return 0
  printf '%s\n' "$@" |
    xargs -P "$jobs" -n 1 clang-tidy-14 -p "$dir" --quiet --warnings-as-errors='*' 2>&1 |
    { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }
}

# Every unit that this build compiles; headers are checked where they are included.
mapfile -t units < <(compiled_in "$build_dir")
if ! tidy "$build_dir" "${units[@]}"; then
  echo "clang-tidy found problems" >&2
  exit 1
fi

# The units that only another CPU's build compiles (the registers of a fault), through that cross
# build's own database, configured here when it is not yet (clang-tidy takes the target from the
# cross compiler's name). The Windows backend is left to the Windows builds' compilers: clang-tidy
# 14 cannot read mingw-w64's C++ headers. So is the WebAssembly backend to emscripten's (its
# compilation database names em++, a driver that clang-tidy does not know).
for cpu in aarch64 arm s390x; do
  cross_dir=build-$cpu
  [[ -f $cross_dir/compile_commands.json ]] || cmake --preset "cross-$cpu" > /dev/null
  mapfile -t cross_units < <(comm -23 <(compiled_in "$cross_dir" | sort) <(printf '%s\n' "${units[@]}" | sort))
  if ! tidy "$cross_dir" "${cross_units[@]}"; then
    echo "clang-tidy found problems ($cpu)" >&2
    exit 1
  fi
done
echo "style: clean"
