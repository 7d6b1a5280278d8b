#!/usr/bin/env bash
# Fails when a file in src/ includes a header of a layer it may not reach. The layers, each
# allowed to include itself and the layers named after it:
#   failure:  -
#   numeric:  failure
#   console:  numeric failure
#   runtime:  console numeric failure
#   dialogue: console numeric failure
#   main.cpp: every layer
# A project header is included as "layer/file.h"; any other quoted include is a finding as well.
#
#   tools/check_layers.sh [SRC_DIR]     (default: src)
set -euo pipefail

src=${1:-src}
declare -A allowed=(
  [failure]="failure"
  [numeric]="numeric failure"
  [console]="console numeric failure"
  [runtime]="runtime console numeric failure"
  [dialogue]="dialogue console numeric failure"
)

findings=0
report() {
  echo "$1" >&2
  findings=$((findings + 1))
}

for layer_dir in "$src"/*/; do
  layer=$(basename "$layer_dir")
  [[ -n "${allowed[$layer]+set}" ]] || report "$layer_dir: not one of the five layers"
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
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

if ((findings > 0)); then
  echo "layer check: $findings include(s) against the direction of the layers" >&2
  exit 1
fi
echo "layer check: every include points down"
