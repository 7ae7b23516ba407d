#!/bin/sh
# CTest's cross-compiling emulator: runs a Windows program under the build's own
# Wine prefix. scripts/test.sh prepares the prefix and the display first.
here=$(cd "$(dirname "$0")/.." && pwd)
: "${WINEPREFIX:=$here/build/win32/wineprefix}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
