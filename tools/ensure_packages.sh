#!/usr/bin/env bash
# Installs the Debian packages that a part of the work needs, when any of them is missing.
#
#   tools/ensure_packages.sh build    what building the program needs
#   tools/ensure_packages.sh test     what the tests, the style check and the package check need
#   tools/ensure_packages.sh bench    what the benchmarks need
set -euo pipefail

build=(cmake ninja-build g++)
test=("${build[@]}" clang libclang-rt-14-dev clang-format-14 clang-tidy-14 libgtest-dev libgmp-dev
      lintian groff man-db)
bench=("${build[@]}" libbenchmark-dev libgmp-dev time)

case "${1:-}" in
  build) packages=("${build[@]}") ;;
  test) packages=("${test[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  *)
    echo "usage: $0 build|test|bench" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_prefix=""
  [ "$(id -u)" -eq 0 ] || sudo_prefix="sudo"
  $sudo_prefix apt-get update -q
  $sudo_prefix apt-get install -y -q "${missing[@]}"
fi
