#!/usr/bin/env bash
# Installs the Debian packages that parts of the work need, when any of them is missing: those of
# every group named (`tools/ensure_packages.sh test web browser` installs what `make test` needs).
#
#   tools/ensure_packages.sh build    what building the program needs
#   tools/ensure_packages.sh test     what the tests, the style check and the package check need
#   tools/ensure_packages.sh bench    what the benchmarks need
#   tools/ensure_packages.sh cross    what the builds for other CPUs and their runs under qemu need
#   tools/ensure_packages.sh windows  what the Windows builds and their runs under Wine need
#   tools/ensure_packages.sh web      what the WebAssembly build and its runs under Node need
#   tools/ensure_packages.sh browser  what the web page's tests in a headless browser need
#   tools/ensure_packages.sh guest    what the x86 test guest (tools/x86_guest/) needs
set -euo pipefail

build=(cmake ninja-build g++)
# The cross compilers, qemu-user, GoogleTest's sources (built for each target) and GMP of each
# target's Debian architecture (name:architecture, a multiarch package).
cross_only=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user googletest
            libgmp-dev:arm64 libgmp-dev:armhf libgmp-dev:s390x)
cross=("${build[@]}" "${cross_only[@]}")
# The mingw-w64 compilers (-posix: GoogleTest needs std::mutex), GoogleTest's sources, Wine with
# both loaders (wine64 for the x86-64 build, wine32, an i386 package, for the x86 build), groff for
# the manual pages as text in the ZIP packages, and unzip to check them.
windows_only=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine64 wine32:i386
              groff unzip)
windows=("${build[@]}" "${windows_only[@]}")
# The style check configures the benchmarks too, so the test group holds Google Benchmark, and
# runs eslint under Node; the documented examples are run by python3.
test=("${build[@]}" clang libclang-rt-14-dev clang-format-14 clang-tidy-14 libgtest-dev libgmp-dev
      libbenchmark-dev lintian groff man-db python3 nodejs "${cross_only[@]}" "${windows_only[@]}")
# The filter benchmark sets the program against mawk, gawk and python3 on the same lines.
bench=("${build[@]}" libbenchmark-dev libgmp-dev time mawk gawk python3)
# emscripten (its clang and libc++) builds the WebAssembly program; Node runs it.
web=("${build[@]}" emscripten nodejs)
# Chromium and Firefox ESR, and the fonts that the page asks for, for the page's tests
# (puppeteer-core, from npm, drives both; python3 types the same dialogues into the native program
# on a pseudo-terminal).
browser=(chromium firefox-esr fonts-dejavu-core python3)
# The x86 test guest: its disk from debootstrap and mke2fs, booted under QEMU's emulation.
guest=(qemu-system-x86 debootstrap e2fsprogs)

usage="usage: $0 build|test|bench|cross|windows|web|browser|guest..."
[[ $# -gt 0 ]] || { echo "$usage" >&2; exit 2; }
packages=()
for group in "$@"; do
  case $group in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    cross) packages+=("${cross[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    web) packages+=("${web[@]}") ;;
    browser) packages+=("${browser[@]}") ;;
    guest) packages+=("${guest[@]}") ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

# apt-get waits this long for the package lock that another apt or dpkg holds, instead of failing.
apt_lock_wait_seconds=600
apt_options=(-o "DPkg::Lock::Timeout=$apt_lock_wait_seconds")
apt_lock_retry_seconds=5

# `apt-get update` also takes the lock of the package lists, for which apt has no timeout: while
# another process holds that lock, the update is tried again, for up to the same time.
update_package_lists() {
  local deadline=$((SECONDS + apt_lock_wait_seconds)) output
  until output=$($sudo_prefix env LC_ALL=C apt-get "${apt_options[@]}" update -q 2>&1); do
    if [[ $output != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
      printf '%s\n' "$output" >&2
      return 1
    fi
    echo "Waiting for the lock of the package lists"
    sleep "$apt_lock_retry_seconds"
  done
  printf '%s\n' "$output"
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_prefix=""
  [ "$(id -u)" -eq 0 ] || sudo_prefix="sudo"
  # A package of another architecture needs that architecture added to dpkg, and the C library of
  # that architecture at exactly the version of the machine's own (the two are installed side by
  # side and must match; the newest of one architecture on the mirror can lag behind another's).
  # Other libraries shared by the two architectures need no pin: apt brings the machine's own copy
  # to the mirror's version along with the foreign one.
  host_libc=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)")
  for package in "${missing[@]}"; do
    [[ $package == *:* ]] || continue
    architecture=${package##*:}
    dpkg --print-foreign-architectures | grep -qx "$architecture" ||
      $sudo_prefix dpkg --add-architecture "$architecture"
    missing+=("libc6:$architecture=$host_libc")
  done
  update_package_lists
  # Without recommends: wine64 would otherwise pull in wine32:armhf (and an armhf C library).
  $sudo_prefix apt-get "${apt_options[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
