#!/usr/bin/env bash
# The filter form against the tools that people use for a file of values instead: converts the
# same generated lines (radians into degrees, degrees into grads, grads into radians; numbers of 6
# to 17 digits) through `kat FROM TO`, through an awk one-liner of the conversion's formula in mawk
# and in gawk, and through a python3 loop over standard input with the same formula, side by side,
# and prints the medians of the wall times and their ratios to kat's; in the same turns kat with
# the formats `-f number -p 10` and, for a target st, `-f dms -p 2`, whose medians are then printed
# with their ratios to the result text's run. Then the angle field of a CSV file (five fields,
# radians in the third) through `kat -d, --field=3 rad st` against mawk, which sets the field and
# prints the line. Then the one-shot form
# `kat FROM NUMBER TO` in a shell loop over a small sample, per value, against the filter.
#
# Every output goes to a regular file; kat's goes to /dev/null as well, a character device, where
# the filter writes the same blocks as into a file. With --soft, a second build of kat (the
# software extended backend) takes its turn beside the first, into a regular file, and its times
# are set against the first one's and mawk's.
#
#   bench/filter_bench.sh [--soft SOFT_KAT] KAT [LINES]     (default: 1000000 lines per conversion)
set -euo pipefail

soft_kat=
if [[ ${1:-} == --soft ]]; then
  soft_kat=$(realpath "$2")
  shift 2
fi
kat=$(realpath "$1")
lines=${2:-1000000}
# Debian's python3 (tools/ensure_packages.sh bench), whatever else is first on PATH.
python3=/usr/bin/python3
repetitions=5
one_shot_values=1000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeded lines, the same in every run (filter_bench_lines.py).
"$python3" "$(dirname "$0")/filter_bench_lines.py" "$work" "$lines"

# Each tool computes the conversion's formula on the fields of a line (keyed by the source unit):
# radians into degrees, degrees, minutes and seconds into grads, grads into radians.
declare -A formulas=([rad]='$1*57.29577951308232' [st]='($1+$2/60+$3/3600)*10/9'
                     [g]='$1*0.015707963267948967')
awk_program() {
  echo "{printf \"%.4f\\n\", ${formulas[$1]}}"
}
# The same formula over the floats of the fields, f[0] for $1 and so on.
python_program() {
  local formula=${formulas[$1]}
  formula=${formula//\$1/f[0]}
  formula=${formula//\$2/f[1]}
  formula=${formula//\$3/f[2]}
  printf '%s\n' 'import sys' 'for line in sys.stdin:' \
    '    f = [float(field) for field in line.split()]' \
    "    sys.stdout.write(\"%.4f\\n\" % ($formula))"
}
csv_awk_program='{$3=sprintf("%.4f",$3*57.29577951308232)}1'

# (a) / (b), two arithmetic expressions, with six decimals.
quotient() {
  awk "BEGIN { printf \"%.6f\", ($1) / ($2) }"
}

# The wall time of one run in seconds, standard input from the file; a failed run ends the
# benchmark. The previous run's output is removed first, outside the time: truncating it at the
# redirection would free its pages within the run, a cost that grows with the previous tool's
# output rather than with this run's work.
# The output is the first argument: a file of $work, or /dev/null.
seconds_of() {
  local output=$1 input=$2 start end
  shift 2
  [[ $output == /dev/null ]] || rm -f "$output"
  start=$(date +%s%N)
  "$@" <"$input" >"$output" || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  quotient "$((end - start))" 1000000000
}

median() {
  printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"
}

# The medians of one conversion's runs; the tools take turns, so that a busy moment of the machine
# hits them alike.
declare -A medians
measure() {
  local source=$1 target=$2 input="$work/$1.txt" run
  local kat_runs=() null_runs=() soft_runs=() mawk_runs=() gawk_runs=() python_runs=()
  local number_runs=() dms_runs=() out="$work/out.txt"
  for ((run = 0; run < repetitions; run++)); do
    kat_runs+=("$(seconds_of "$out" "$input" "$kat" "$source" "$target")")
    number_runs+=("$(seconds_of "$out" "$input" "$kat" -f number -p 10 "$source" "$target")")
    [[ $target != st ]] ||
      dms_runs+=("$(seconds_of "$out" "$input" "$kat" -f dms -p 2 "$source" "$target")")
    null_runs+=("$(seconds_of /dev/null "$input" "$kat" "$source" "$target")")
    [[ -z $soft_kat ]] || soft_runs+=("$(seconds_of "$out" "$input" "$soft_kat" "$source" "$target")")
    mawk_runs+=("$(seconds_of "$out" "$input" mawk "$(awk_program "$source")")")
    gawk_runs+=("$(seconds_of "$out" "$input" gawk "$(awk_program "$source")")")
    python_runs+=("$(seconds_of "$out" "$input" "$python3" -c "$(python_program "$source")")")
  done
  medians=([kat]=$(median "${kat_runs[@]}") [null]=$(median "${null_runs[@]}")
           [mawk]=$(median "${mawk_runs[@]}")
           [gawk]=$(median "${gawk_runs[@]}") [python3]=$(median "${python_runs[@]}")
           [number]=$(median "${number_runs[@]}") [dms]="")
  ((${#dms_runs[@]} == 0)) || medians[dms]=$(median "${dms_runs[@]}")
  [[ -z $soft_kat ]] || medians[soft]=$(median "${soft_runs[@]}")
}

soft_rows=()
echo "== the filter form on $lines lines, medians of $repetitions runs (wall time, seconds)"
printf '%-10s %8s %9s %8s %8s %8s %11s %11s %11s\n' conversion kat kat\>null mawk gawk python3 \
  mawk/kat gawk/kat python3/kat
formats=()
for pair in "rad st" "st g" "g rad"; do
  measure $pair
  printf '%-10s %8.3f %9.3f %8.3f %8.3f %8.3f %10.2fx %10.2fx %10.2fx\n' "$pair" \
    "${medians[kat]}" "${medians[null]}" "${medians[mawk]}" "${medians[gawk]}" "${medians[python3]}" \
    "$(quotient "${medians[mawk]}" "${medians[kat]}")" \
    "$(quotient "${medians[gawk]}" "${medians[kat]}")" \
    "$(quotient "${medians[python3]}" "${medians[kat]}")"
  [[ $pair != "rad st" ]] || filter_seconds=${medians[kat]}
  formats+=("$(printf '%-10s %8.3f %14.3f %10.2fx' "$pair" "${medians[kat]}" "${medians[number]}" \
    "$(quotient "${medians[number]}" "${medians[kat]}")")")
  if [[ -n ${medians[dms]} ]]; then
    formats[-1]+=$(printf ' %11.3f %10.2fx' "${medians[dms]}" \
      "$(quotient "${medians[dms]}" "${medians[kat]}")")
  fi
  [[ -z $soft_kat ]] || soft_rows+=("$(printf '%-10s %8.3f %8.3f %8.3f %10.2fx %10.2fx' "$pair" \
    "${medians[kat]}" "${medians[soft]}" "${medians[mawk]}" \
    "$(quotient "${medians[soft]}" "${medians[kat]}")" \
    "$(quotient "${medians[mawk]}" "${medians[soft]}")")")
done

if [[ -n $soft_kat ]]; then
  echo "== the software extended backend's filter in the same runs (soft: $soft_kat)"
  printf '%-10s %8s %8s %8s %11s %11s\n' conversion kat soft mawk soft/kat mawk/soft
  printf '%s\n' "${soft_rows[@]}"
fi

echo "== the formats in the same runs: kat -f number -p 10, -f dms -p 2 (a target st only)"
printf '%-10s %8s %14s %11s %11s %11s\n' conversion text "number -p 10" number/text "dms -p 2" \
  dms/text
printf '%s\n' "${formats[@]}"

# The CSV file, the two tools taking turns as above.
csv_kat_runs=() csv_mawk_runs=()
for ((run = 0; run < repetitions; run++)); do
  csv_kat_runs+=("$(seconds_of "$work/out.txt" "$work/csv.txt" "$kat" -d, --field=3 rad st)")
  csv_mawk_runs+=("$(seconds_of "$work/out.txt" "$work/csv.txt" mawk -F, -v OFS=, \
    "$csv_awk_program")")
done
csv_kat=$(median "${csv_kat_runs[@]}")
csv_mawk=$(median "${csv_mawk_runs[@]}")
echo "== field 3 of $lines CSV lines of five fields, rad st, medians of $repetitions runs (seconds)"
printf '%-22s %8s %8s %9s\n' command kat mawk mawk/kat
printf '%-22s %8.3f %8.3f %8.2fx\n' "-d, --field=3 rad st" "$csv_kat" "$csv_mawk" \
  "$(quotient "$csv_mawk" "$csv_kat")"

# The one-shot form: one process for each value, in a shell loop over the first lines of radians.
head -n "$one_shot_values" "$work/rad.txt" >"$work/sample.txt"
one_shot_loop() {
  local value
  while read -r value; do "$kat" rad "$value" st; done
}
one_shot_seconds=$(seconds_of "$work/out.txt" "$work/sample.txt" one_shot_loop)
one_shot_microseconds=$(quotient "$one_shot_seconds * 1000000" "$one_shot_values")
filter_microseconds=$(quotient "$filter_seconds * 1000000" "$lines")
echo "== rad st per value: the one-shot form in a shell loop ($one_shot_values values), the filter"
printf 'one-shot %.1f us, filter %.3f us: the filter %.0fx faster\n' "$one_shot_microseconds" \
  "$filter_microseconds" "$(quotient "$one_shot_microseconds" "$filter_microseconds")"
