#!/usr/bin/env bash
# Checks the Debian package of a release build as a user would meet it: lintian accepts it, it
# unpacks, the unpacked program answers a whole dialogue and each argument form byte for byte,
# both manual pages render without a warning, and an endless line ends with the memory report.
#
#   tools/check_package.sh BUILD_DIR     (a release build in which cpack has made the package)
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
mapfile -t packages < <(find "$build_dir" -maxdepth 1 -name 'kat_*.deb')
if [[ ${#packages[@]} -ne 1 ]]; then
  echo "expected one kat_*.deb in $build_dir, found ${#packages[@]}" >&2
  exit 1
fi
package=${packages[0]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package check: $*" >&2
  exit 1
}

# Runs the unpacked program with the input and arguments given; leaves its outputs in $work.
run() {
  local input=$1
  shift
  set +e
  printf '%b' "$input" | "$work/root/usr/bin/kat" "$@" >"$work/out" 2>"$work/err"
  status=$?
  set -e
}

expect() {  # expect STATUS STDOUT STDERR (printf %b forms)
  [[ $status -eq $1 ]] || fail "$label: status $status, expected $1"
  cmp -s "$work/out" <(printf '%b' "$2") || fail "$label: standard output differs"
  cmp -s "$work/err" <(printf '%b' "$3") || fail "$label: standard error differs"
}

echo "lintian $(basename "$package")"
lintian --fail-on error,warning "$package"

dpkg-deb -x "$package" "$work/root"

label="dialogue"
run 'rad\n1.5\nst\n\n'
expect 0 "Podaj pierwotna jednostke kata (rad/g/st)\r\n\r\nPodaj wartosc kata\r\n\r\n\
Wybierz nowa jednostke kata (rad/g/st)\r\n\r\n\r\n\
Wartosc kata: 85.9437st= 85stopni 56minut 37sekund \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\
*Nacisnij Enter, aby wyjsc z programu*" ""

label="--version"
run '' --version
expect 0 'kat 1.0.0\nCopyright (C) 2026 the kat developers.\nLicense MIT: this is free software, provided without warranty.\n' ''

label="--help"
run '' --help
[[ $status -eq 0 && -s "$work/out" && ! -s "$work/err" ]] || fail "--help: status $status"
grep -q -- '--version' "$work/out" || fail "--help does not mention --version"
! grep -q $'\r' "$work/out" || fail "--help has CR line ends"

for arguments in "--hlp" "--" "--he" "-h" "--help --version" "--version x"; do
  label="kat $arguments"
  read -r -a words <<<"$arguments"
  run '' "${words[@]}"
  [[ $status -eq 2 && ! -s "$work/out" ]] || fail "$label: status $status or output"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$label: not one line on standard error"
  grep -q -- "--help" "$work/err" || fail "$label: no pointer to --help"
done

for page in usr/share/man/man1/kat.1.gz usr/share/man/pl/man1/kat.1.gz; do
  echo "rendering $page"
  warnings=$(zcat "$work/root/$page" | groff -k -man -ww -Tutf8 -z 2>&1)
  [[ -z "$warnings" ]] || fail "groff on $page: $warnings"
  warnings=$(man --warnings -E UTF-8 -l "$work/root/$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man on $page: $warnings"
done

label="endless line"
set +e
"$work/root/usr/bin/kat" </dev/zero >"$work/out" 2>"$work/err"
status=$?
set -e
[[ $status -eq 1 ]] || fail "$label: status $status"
grep -q '^Out of memory\.' "$work/err" || fail "$label: no out-of-memory report"

echo "package check: $(basename "$package") passed"
