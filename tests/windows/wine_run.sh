#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix scripts/windows-test made, and exits with the
# program's own exit code.
#   wine_run.sh PROGRAM.exe [ARGUMENTS...]
set -u
if [ -z "${WINEPREFIX:-}" ] || ! command -v wine >/dev/null; then
  echo "no Wine prefix: run through scripts/windows-test"
  exit 77
fi
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
