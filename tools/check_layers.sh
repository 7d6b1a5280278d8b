#!/usr/bin/env bash
# Fails when a file in src/ includes a header of a layer it may not reach. This is the one
# statement of the program's layers: `allowed` below names, for each layer, the layers that its
# files may include (itself among them); main.cpp may include every layer. The layers' libraries in
# SRC_DIR/CMakeLists.txt must link along the same lines: each exactly the other layers it may
# include.
# A project header is included as "layer/file.h"; any other quoted include is a finding as well.
# Only system/ talks to the operating system: an operating system's header (<unistd.h>,
# <windows.h>, <csignal> ...) or errno anywhere else is a finding too.
#
#   tools/check_layers.sh [SRC_DIR]     (default: src)
set -euo pipefail

src=${1:-src}
declare -A allowed=(
  [failure]="failure"
  [system]="system failure"
  [numeric]="numeric failure"
  [console]="console system numeric failure"
  [runtime]="runtime console system numeric failure"
  [dialogue]="dialogue console numeric failure"
)
# The headers of an operating system (POSIX, Linux, Windows), of emscripten's host interface and the
# C library's errno.
os_headers='(unistd|fcntl|signal|csignal|ucontext|link|elf|dlfcn|termios|poll|pthread|windows|winbase|winnt|io|errno|cerrno|sys/[a-z_/]+|emscripten(/[a-z_/]+)?)\.?h?'


findings=0
report() {
  echo "$1" >&2
  findings=$((findings + 1))
}

for layer_dir in "$src"/*/; do
  layer=$(basename "$layer_dir")
  [[ -n "${allowed[$layer]+set}" ]] || report "$layer_dir: not one of the six layers"
done

# The words of a list, sorted, each followed by a space: `sorted_words WORD...`.
sorted_words() {
  (($# > 0)) || return 0
  printf '%s\n' "$@" | sort | tr '\n' ' '
}

cmake_lists=$src/CMakeLists.txt
for layer in "${!allowed[@]}"; do
  expected=()
  for other in ${allowed[$layer]}; do
    [[ $other == "$layer" ]] || expected+=("kat_$other")
  done
  mapfile -t linked < <(sed -n -E "s/^target_link_libraries\(kat_$layer PUBLIC (.*)\)$/\1/p" \
    "$cmake_lists" | tr ' ' '\n')
  if [[ $(sorted_words "${linked[@]}") != "$(sorted_words "${expected[@]}")" ]]; then
    report "$cmake_lists: kat_$layer links ${linked[*]:-nothing}, not ${expected[*]:-nothing}"
  fi
done

while IFS= read -r file; do
  relative=${file#"$src"/}
  layer=${relative%%/*}
  [[ "$relative" == */* ]] || layer=main
  while IFS=: read -r line include; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]*)".*/\1/' <<<"$include")
    target_layer=${target%%/*}
    if [[ "$target" != */* ]]; then
      report "$file:$line: \"$target\" names no layer"
    elif [[ "$layer" == main ]]; then
      [[ -n "${allowed[$target_layer]+set}" ]] || report "$file:$line: \"$target\" is in no layer"
    elif [[ " ${allowed[$layer]:-} " != *" $target_layer "* ]]; then
      report "$file:$line: $layer/ may not include \"$target\""
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
  [[ "$layer" == system ]] && continue
  while IFS=: read -r line include; do
    report "$file:$line: only system/ includes an operating system's header: $include"
  done < <(grep -n -E "^[[:space:]]*#[[:space:]]*include[[:space:]]+<$os_headers>" "$file" || true)
  while IFS=: read -r line text; do
    report "$file:$line: only system/ reads errno: $text"
  done < <(grep -n -E '\berrno\b' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

if ((findings > 0)); then
  echo "layer check: $findings finding(s) against the direction of the layers" >&2
  exit 1
fi
echo "layer check: every include and link points down, and only system/ includes an operating" \
  "system's headers"
