#!/usr/bin/env bash
# Runs a Windows program of the build under wine, in the build's own wine
# prefix (build-windows/wine unless WINEPREFIX says otherwise), quietly:
#
#   tools/windows/wine.sh PROGRAM.exe [ARGUMENTS...]
#
# ./dev test makes the prefix afresh and keeps a wine server running for the
# whole suite, so that each program starts in a fraction of a second.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$ROOT/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No dialog offering to install Mono or Gecko, which nothing here uses.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
