#!/usr/bin/env bash
# Runs every example that the documentation shows and compares the output shown with the output
# the program gives. An example is a command line that starts with "$ " followed by its output,
# up to the next command or the end of the example:
#   README.md        a fenced ```console block;
#   man/kat.1, man/pl/kat.1
#                    an .EX display whose first line starts with "$ ", its roff escapes read as
#                    the reader sees them; a line holding only \[u00A0] is an empty output line;
#   kat --help       a line "  $ COMMAND", then its output lines indented by two blanks, up to an
#                    empty line.
# Each command runs in bash in an empty folder, with the program on PATH as `kat`; standard output
# and standard error are taken together. The program's CR LF line ends are compared as line ends,
# an output that ends without one (the closing prompt) as if it had one, and the eight digits of a
# failure report's address as any address.
#
#   tools/check_doc_examples.sh [PROGRAM]     (default: kat on PATH)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(command -v "${1:-kat}") || { echo "no program ${1:-kat}" >&2; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
ln -s "$program" "$work/bin/kat"

# The extractors write each example as "$ COMMAND" and "| OUTPUT LINE" lines.
readme_examples() {
  awk '/^```/ { in_block = ($0 == "```console"); next }
       in_block { print (/^\$ / ? $0 : "| " $0) }' "$1"
}

# The escapes that the displays use, read as the reader sees them; any other is an error.
man_examples() {
  awk '/^\.EX$/ { in_display = 1; first = 1; next }
       /^\.EE$/ { in_display = 0; next }
       !in_display { next }
       first { first = 0; is_example = /^\$ / }
       !is_example { next }
       {
         line = $0
         gsub(/\\e/, "\001", line)
         gsub(/\\f[BIPR]|\\&|\\\[u00A0\]/, "", line)
         gsub(/\\\(aq/, "\047", line)
         gsub(/\\-/, "-", line)
         gsub(/\\~/, " ", line)
         if (line ~ /\\/) { print FILENAME ": unknown escape in " $0 > "/dev/stderr"; exit 1 }
         gsub(/\001/, "\\", line)
         print (line ~ /^\$ / ? line : "| " line)
       }' "$1"
}

help_examples() {
  "$program" --help | awk '{ sub(/\r$/, "") }
    /^  \$ / { in_example = 1; print substr($0, 3); next }
    $0 == "" { in_example = 0 }
    in_example { print "| " substr($0, 3) }'
}

# CR LF read as LF, a missing last line end added, a report's address made any address.
normalize() {
  sed -E 's/\r$//; s/ at [0-9A-F]{8}\.$/ at ADDRESS./' | awk '{ print }'
}

# Runs one example: its command, and the output shown, in $work/shown.
run_example() {
  local source=$1 command=$2
  env -C "$work/run" PATH="$work/bin:$PATH" bash -c "$command" </dev/null >"$work/output" 2>&1 ||
    true
  normalize <"$work/output" >"$work/actual"
  if ! diff -u <(normalize <"$work/shown") "$work/actual" >"$work/diff"; then
    echo "$source: \$ $command" >&2
    tail -n +3 "$work/diff" >&2
    failures=$((failures + 1))
  fi
}

# Runs the examples of one source, extracted into $work/examples; a source without any fails.
check_examples() {
  local source=$1 count=0 command="" line
  : >"$work/shown"
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      if [[ -n $command ]]; then
        run_example "$source" "$command"
        count=$((count + 1))
      fi
      command=${line#'$ '}
      : >"$work/shown"
    else
      printf '%s\n' "${line#'| '}" >>"$work/shown"
    fi
  done <"$work/examples"
  if [[ -n $command ]]; then
    run_example "$source" "$command"
    count=$((count + 1))
  fi
  echo "$source: examples run: $count"
  if ((count == 0)); then
    echo "$source: no example found" >&2
    failures=$((failures + 1))
  fi
}

failures=0
readme_examples "$root/README.md" >"$work/examples"
check_examples README.md
for page in man/kat.1 man/pl/kat.1; do
  man_examples "$root/$page" >"$work/examples"
  check_examples "$page"
done
help_examples >"$work/examples"
check_examples "kat --help"
((failures == 0)) || { echo "$failures documented examples differ" >&2; exit 1; }
echo "documented examples: each gives the output shown"
