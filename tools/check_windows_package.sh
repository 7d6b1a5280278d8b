#!/usr/bin/env bash
# Checks a Windows ZIP package as a user would meet it: it unpacks into one folder with the
# program, the licence, both user guides and both manual pages; every text has CR LF line ends;
# and the unpacked kat.exe, run under Wine, answers a dialogue and --version byte for byte as the
# Linux program does. Where this machine cannot run the package's programs (32-bit ones on a
# kernel without 32-bit support), the run is left out and the check says so.
#
#   tools/check_windows_package.sh BUILD_DIR LINUX_PROGRAM
#       (a Windows build in which cpack has made the package; the Linux kat to compare with)
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR LINUX_PROGRAM}
linux_program=${2:?usage: $0 BUILD_DIR LINUX_PROGRAM}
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

run_unpacked() {
  set -euo pipefail
  local program=$work/$folder/kat.exe
  printf 'rad\n1.5\nst\n\n' | $launcher "$program" > "$work/dialogue.exe"
  printf 'rad\n1.5\nst\n\n' | "$linux_program" > "$work/dialogue.linux"
  cmp -s "$work/dialogue.exe" "$work/dialogue.linux" ||
    { echo "the unpacked kat.exe answers the dialogue differently" >&2; return 1; }
  $launcher "$program" --version > "$work/version.exe"
  "$linux_program" --version | sed 's/$/\r/' > "$work/version.linux"
  cmp -s "$work/version.exe" "$work/version.linux" ||
    { echo "the unpacked kat.exe gives another --version" >&2; return 1; }
}
export -f run_unpacked
export work folder root linux_program launcher
"$root/tools/wine_session.sh" "$build_dir/wineprefix" bash -c run_unpacked
echo "windows package check: $(basename "$package") unpacks, and its kat.exe answers as on Linux"
