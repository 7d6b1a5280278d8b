#!/usr/bin/env bash
# Checks that the Debian package is reproducible: two clones of the commit checked out here (HEAD),
# each built in a directory of its own, at another time and with another umask, must give the same
# package byte for byte. Each clone builds the release preset, which holds only what the package
# needs (the program and its documents), and CPack makes the package.
#
#   tools/check_reproducible.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "reproducibility check: $*" >&2
  exit 1
}

# Clones the commit into $work/NAME, builds it there with the umask given and makes its package:
# `build_package NAME UMASK`. The output goes to $work/NAME.log, shown on a failure. CPack gives
# the members of the package's ar archive the modes of its own files, which follow its umask, so
# the package is made under the usual 022, as `make package` does.
build_package() {
  local clone=$work/$1
  echo "building the package of ${commit:0:12} in a clone (umask $2)"
  if ! (umask "$2" &&
    git clone -q --no-checkout "$root" "$clone" &&
    git -C "$clone" checkout -q --detach "$commit" &&
    cd "$clone" && cmake --preset release && cmake --build --preset release &&
    umask 022 && cpack --preset release) >"$clone.log" 2>&1; then
    cat "$clone.log" >&2
    fail "the build in the clone $1 failed"
  fi
}

# The files of a package with their modes, owners and full dates: `files PACKAGE`.
files() {
  dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
}

build_package first 022
build_package second 002

first=$(find "$work/first/build-release" -maxdepth 1 -name 'kat_*.deb')
[[ -n $first ]] || fail "the first build made no package"
package=$(basename "$first")
second=$work/second/build-release/$package
[[ -f $second ]] || fail "the second build made no $package"
if ! cmp "$first" "$second"; then
  # What differs: the ar members' modes and dates, the files' names, modes, owners and dates (to
  # the second), and their contents.
  diff <(ar tv "$first") <(ar tv "$second") >&2 || true
  diff <(files "$first") <(files "$second") >&2 || true
  diff <(dpkg-deb -I "$first" md5sums) <(dpkg-deb -I "$second" md5sums) >&2 || true
  fail "two builds of ${commit:0:12} gave different packages ($package)"
fi
echo "reproducibility check: $package is the same in both builds"
