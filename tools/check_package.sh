#!/usr/bin/env bash
# Checks the Debian package of a release build as a user would meet it: lintian shows no tag at
# all, down to the pedantic ones; its description is a summary and one wrapped paragraph; it
# unpacks; the end-to-end tests and the whole-program replay of a development build pass against
# the unpacked program; both manual pages render without a warning; and the README is the user part
# of README.md. Then the build's installation without a package: with the prefix /usr and --strip
# it gives the package's program and the lintian override, with another prefix no override.
#
#   tools/check_package.sh BUILD_DIR HOST_BUILD
#       (a release build in which cpack has made the package; a development build with the tests)
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR HOST_BUILD}
host_build=${2:?usage: $0 BUILD_DIR HOST_BUILD}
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

# The end-to-end tests and the whole-program replay of the development build, run against the
# unpacked program. It is static, so the tests with a preloaded library skip themselves; the fault
# program is the build's own.
echo "end-to-end tests and replay against the unpacked program"
"$root/tools/run_host_suite.sh" "$host_build" "$work/root/usr/bin/kat" --gtest_brief=1 ||
  fail "the end-to-end tests or the replay fail against the unpacked program"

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

echo "installing without the package"
DESTDIR=$work/system cmake --install "$build_dir" --prefix /usr --strip >/dev/null
cmp -s "$work/system/usr/bin/kat" "$work/root/usr/bin/kat" ||
  fail "install --strip gives another program than the package's"
[[ -f $work/system/usr/share/lintian/overrides/kat ]] || fail "no lintian override in /usr"
cmake --install "$build_dir" --prefix "$work/local" >/dev/null
[[ -x $work/local/bin/kat && ! -e $work/local/share/lintian ]] ||
  fail "the installation with another prefix than /usr is not the program without the override"

echo "package check: $(basename "$package") passed"
