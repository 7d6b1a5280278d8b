#!/usr/bin/env bash
# Fails when one of the given object files holds mutable static data: a non-empty .data, .bss,
# .tdata or .tbss section (or one of their .data.* / .bss.* variants). Read-only data, including
# .data.rel.ro (written only by the loader), is fine, and so is .data.rel.local.DW.ref.*: the
# compiler's pointer to the exception personality routine, which every unit with unwind tables has.
#
#   tools/check_static_data.sh OBJECT...
set -euo pipefail

findings=0
for object in "$@"; do
  while read -r name size; do
    if ((16#$size != 0)); then
      echo "$object: $name holds $((16#$size)) bytes of mutable static data" >&2
      findings=$((findings + 1))
    fi
  done < <(readelf -S -W "$object" |
    sed -E -n 's/^ *\[ *[0-9]+\] +(\S+) +\S+ +\S+ +\S+ +(\S+) .*/\1 \2/p' |
    grep -E '^\.(t?data|t?bss)(\.|\s)' | grep -v -E '^\.data\.rel\.(ro|local\.DW\.ref\.)')
done
if ((findings > 0)); then exit 1; fi
echo "static data check: $# object files without mutable static data"
