#!/usr/bin/env bash
# Runs a command (a build whose test discovery runs Windows programs, or ctest) with the private
# Wine server of a prefix running around it.
#
#   tools/wine_session.sh PREFIX command [args...]
#
# Wine's helper processes inherit standard error and would hold a test's output pipe open for
# seconds after every run, for good if the server were started by the first test. So the server is
# started here first, detached from every pipe, and the prefix warmed up with wineboot (which
# creates it the first time, in some seconds); the runs inside then take milliseconds. The server
# is stopped at the end, whatever the command's outcome. The exit status is the command's.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX command [args...]" >&2
  exit 2
fi
mkdir -p "$1"
WINEPREFIX=$(cd "$1" && pwd)
shift
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
wineserver=/usr/lib/wine/wineserver

trap '"$wineserver" -k >/dev/null 2>&1 || true; "$wineserver" -w >/dev/null 2>&1 || true' EXIT
"$wineserver" -p </dev/null >/dev/null 2>&1
/usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1

status=0
"$@" || status=$?
exit "$status"
