#!/usr/bin/env bash
# Compares the extended arithmetic of two builds through the digests of kat_backend_digest: the
# host's (the development build's, the x87 unit on x86-64) and a target's, run under its launcher
# (a qemu-user program for a cross build, or nothing). On a mismatch it replays the first differing
# chunk of the first differing operation kind on both sides, prints the first differing case from
# each, and fails. Prints one line when everything matches.
#
#   tools/compare_digests.sh HOST_DIGEST_PROGRAM TARGET_LAUNCHER TARGET_DIGEST_PROGRAM [COUNT]
#
# TARGET_LAUNCHER may be empty (""), or a command with arguments ("qemu-s390x -L /some/root").
# COUNT is the number of generated operations per kind (default: KAT_BACKEND_OPERATIONS, else
# 1000000).
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
  echo "usage: $0 HOST_DIGEST_PROGRAM TARGET_LAUNCHER TARGET_DIGEST_PROGRAM [COUNT]" >&2
  exit 2
fi
host_program=$1
target_program=$3
count=${4:-${KAT_BACKEND_OPERATIONS:-1000000}}
launcher=()
if [[ -n $2 ]]; then read -r -a launcher <<< "$2"; fi
if [[ ! $count =~ ^[0-9]+$ ]]; then
  echo "compare_digests: COUNT must be a whole number, not '$count'" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

host() { "$host_program" "$@"; }
# A Windows program writes its lines with CR LF (its C runtime's text mode): only the text counts.
target() { "${launcher[@]+"${launcher[@]}"}" "$target_program" "$@" | tr -d '\r'; }

# Both sides at once; each must succeed.
host "$count" > "$work/host" 2> "$work/host.err" &
host_pid=$!
target "$count" > "$work/target" 2> "$work/target.err" &
target_pid=$!
failed=0
if ! wait "$host_pid"; then
  echo "compare_digests: the host's digest program failed: $host_program" >&2
  cat "$work/host.err" >&2
  failed=1
fi
if ! wait "$target_pid"; then
  echo "compare_digests: the target's digest program failed: ${launcher[*]:-} $target_program" >&2
  cat "$work/target.err" >&2
  failed=1
fi
if ((failed)); then exit 1; fi

if cmp -s "$work/host" "$work/target"; then
  # Every line after the header: NAME CASES DIGEST CHUNK_DIGEST...
  awk 'NR > 1 { kinds++; cases += $2 }
       END { printf "backend digests match: %d operation kinds, %d cases (%s generated per kind)\n",
             kinds, cases, count }' count="$count" "$work/host"
  exit 0
fi

# Runs the awk statements END_STATEMENTS over the lines of two files, read into host[1..] and
# target[1..], with `lines` the count of the longer one.
#   compare_lines HOST_FILE TARGET_FILE END_STATEMENTS
compare_lines() {
  awk "NR == FNR { host[FNR] = \$0; lines = FNR; next }
       { target[FNR] = \$0; if (FNR > lines) lines = FNR }
       END { $3 }" "$1" "$2"
}

# The first differing line, and in it the first differing chunk digest (field 4 is chunk 0):
# "LINE KIND CHUNK", with "-" for the kind and chunk when the lines differ in more than a chunk.
read -r line kind chunk < <(compare_lines "$work/host" "$work/target" '
    for (i = 1; i <= lines; i++) {
      if (host[i] == target[i]) continue
      nh = split(host[i], h, " "); nt = split(target[i], t, " ")
      if (i == 1 || h[1] != t[1] || h[2] != t[2]) { print i, "-", "-"; exit }
      for (f = 4; f <= nh || f <= nt; f++) {
        if (h[f] != t[f]) { print i, h[1], f - 4; exit }
      }
      print i, "-", "-"; exit
    }
    print 0, "-", "-"')

echo "compare_digests: the digests differ" >&2
if ((line > 0)); then
  echo "  host:   $(sed -n "${line}p" "$work/host" | cut -c 1-100)" >&2
  echo "  target: $(sed -n "${line}p" "$work/target" | cut -c 1-100)" >&2
fi
# Every kind whose digest or case count differs, or that one side lacks.
differing=$(awk '
  NR == FNR { if (FNR > 1) host[$1] = $2 " " $3; next }
  FNR > 1 { seen[$1] = 1; if (host[$1] != $2 " " $3) printf " %s", $1 }
  END { for (name in host) if (!(name in seen)) printf " %s", name }' "$work/host" "$work/target")
echo "  operation kinds that differ:${differing:- (none)}" >&2

if [[ $kind == - ]]; then
  echo "compare_digests: the lines differ in more than their chunk digests (header, kind or case" \
    "count), so there is no chunk to replay" >&2
  exit 1
fi

if ! host --replay "$kind" "$chunk" "$count" > "$work/host.replay"; then
  echo "compare_digests: the host's replay of $kind chunk $chunk failed" >&2
  exit 1
fi
if ! target --replay "$kind" "$chunk" "$count" > "$work/target.replay"; then
  echo "compare_digests: the target's replay of $kind chunk $chunk failed" >&2
  exit 1
fi
# "LINE DIFFERING CASES": the first differing line of the replays (0 if none), the number of
# differing lines and the number of cases in the chunk.
read -r case_line differing_cases chunk_cases < <(compare_lines "$work/host.replay" \
  "$work/target.replay" '
    for (i = 1; i <= lines; i++) {
      if (host[i] == target[i]) continue
      if (!first) first = i
      differing++
    }
    print first + 0, differing + 0, lines + 0')
if ((case_line == 0)); then
  echo "compare_digests: $kind chunk $chunk differs in its digest but not in its replay" >&2
  exit 1
fi
echo "compare_digests: $kind chunk $chunk: $differing_cases of $chunk_cases cases differ;" \
  "the first:" >&2
echo "  host:   $(sed -n "${case_line}p" "$work/host.replay")" >&2
echo "  target: $(sed -n "${case_line}p" "$work/target.replay")" >&2
exit 1
