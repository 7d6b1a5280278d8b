#!/usr/bin/env bash
# Checks the Debian package of a release build as a user would meet it: lintian shows no tag at
# all, down to the pedantic ones; its description is a summary and one wrapped paragraph; it
# unpacks; the unpacked program answers a whole dialogue and each argument form byte for byte;
# both manual pages render without a warning; the README is the user part of README.md; and an
# endless line ends with the memory report. Then the build's installation without a package: with
# the prefix /usr and --strip it gives the package's program and the lintian override, with
# another prefix no override.
#
#   tools/check_package.sh BUILD_DIR     (a release build in which cpack has made the package)
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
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

# Every tag fails the check, whatever its level (a tag that cannot apply to this package is
# overridden in debian/lintian-overrides, with its reason).
echo "lintian -i -I --pedantic $(basename "$package")"
report=$(lintian -i -I --pedantic --fail-on none "$package" 2>&1) || fail "lintian failed: $report"
if grep -E '^[A-Z]: ' <<<"$report" | grep -q -v '^N: '; then
  fail "lintian tags:"$'\n'"$report"
fi

# The summary on the first line; each line of the extended description starts with exactly one
# space (with two or more, the line would be shown verbatim, unwrapped).
mapfile -t description < <(dpkg-deb -f "$package" Description)
[[ ${#description[@]} -gt 1 ]] || fail "description: no extended description"
[[ ${description[0]} =~ ^[^[:space:]] ]] || fail "description: summary '${description[0]}'"
for line in "${description[@]:1}"; do
  [[ $line =~ ^\ [^[:space:]] ]] || fail "description: line '$line' is not indented by one space"
done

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

label="kat rad 1.5 st"
run '' rad 1.5 st
expect 0 '85.9437st= 85stopni 56minut 37sekund \n' ''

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

echo "checking the documentation"
docs=$work/root/usr/share/doc/kat
cmp -s <(zcat "$docs/README.gz") <(sed '/^<!-- Building and developing -->$/Q' "$root/README.md") ||
  fail "README.gz is not the part of README.md before its part on building and developing"
[[ ! -e $docs/README.md ]] || fail "the developers' README.md is in the package"

label="endless line"
set +e
"$work/root/usr/bin/kat" </dev/zero >"$work/out" 2>"$work/err"
status=$?
set -e
[[ $status -eq 1 ]] || fail "$label: status $status"
grep -q '^Out of memory\.' "$work/err" || fail "$label: no out-of-memory report"

echo "installing without the package"
DESTDIR=$work/system cmake --install "$build_dir" --prefix /usr --strip >/dev/null
cmp -s "$work/system/usr/bin/kat" "$work/root/usr/bin/kat" ||
  fail "install --strip gives another program than the package's"
[[ -f $work/system/usr/share/lintian/overrides/kat ]] || fail "no lintian override in /usr"
cmake --install "$build_dir" --prefix "$work/local" >/dev/null
[[ -x $work/local/bin/kat && ! -e $work/local/share/lintian ]] ||
  fail "the installation with another prefix than /usr is not the program without the override"

echo "package check: $(basename "$package") passed"
