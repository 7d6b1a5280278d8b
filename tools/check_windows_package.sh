#!/usr/bin/env bash
# Checks a Windows ZIP package as a user would meet it: it unpacks into one folder with the
# program, the licence, both user guides and both manual pages; every text has CR LF line ends;
# and the end-to-end tests and the whole-program replay of the host's development build pass
# against the unpacked kat.exe, run under Wine in the Windows build's private Wine server. Where
# this machine cannot run the package's programs (32-bit ones on a kernel without 32-bit support),
# the run is left out and the check says so.
#
#   tools/check_windows_package.sh BUILD_DIR HOST_BUILD
#       (a Windows build in which cpack has made the package and whose fault program and handle
#       launcher are built; a development build with the tests)
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR HOST_BUILD}" && pwd)
host_build=${2:?usage: $0 BUILD_DIR HOST_BUILD}
root=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t packages < <(find "$build_dir" -maxdepth 1 -name 'kat-*-win*.zip')
if [[ ${#packages[@]} -ne 1 ]]; then
  echo "expected one kat-*-win*.zip in $build_dir, found ${#packages[@]}" >&2
  exit 1
fi
package=${packages[0]}
folder=$(basename "$package" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "windows package check: $*" >&2
  exit 1
}

unzip -q "$package" -d "$work"
expected="CZYTAJ.txt LICENSE.txt README.txt kat.1.txt kat.exe kat.pl.1.txt "
files=$(cd "$work/$folder" && ls | tr '\n' ' ')
[[ $files == "$expected" ]] || fail "$folder/ holds $files, expected $expected"
for text in "$work/$folder"/*.txt; do
  lines=$(tr -cd '\n' < "$text" | wc -c)
  crlf=$(grep -c $'\r$' "$text" || true)
  ((lines > 0 && lines == crlf)) || fail "$(basename "$text"): $crlf of $lines lines end with CR LF"
done

launcher=$(< "$build_dir/wine_launcher")
if ! $launcher --can-run; then
  echo "windows package check: $(basename "$package") unpacked and checked;" \
    "this machine cannot run its program, so it is not run" >&2
  exit 0
fi

# The fault program is the build's; the handle launcher starts the kat.exe beside it, so it is put
# beside the unpacked one.
cp "$build_dir/kat_handle_launcher.exe" "$work/$folder/"
# As in the build's own tests under Wine, the replay runs over the seed corpus alone.
"$root/tools/wine_session.sh" "$build_dir/wineprefix" "$root/tools/run_host_suite.sh" \
  --launcher "$launcher" --fault-program "$build_dir/kat_fault_program.exe" --seed-corpus-only \
  "$host_build" "$work/$folder/kat.exe" --gtest_brief=1 ||
  fail "the end-to-end tests or the replay fail against the unpacked kat.exe"
echo "windows package check: $(basename "$package") unpacks, and its kat.exe passes the tests"
