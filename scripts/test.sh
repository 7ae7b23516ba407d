#!/usr/bin/env bash
# Builds everything and runs every test: the portable cores natively (with
# sanitizers and a short fuzz run), then the Windows programs, their Win32 tests
# and the end-to-end tests under Wine. Installs what is missing first.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$ROOT"

ensure_packages
log "format check"
check_format

build_preset native
log "native tests"
ctest --preset native -j "$(nproc)"

build_preset win64 # the Windows code must also compile clean for x86_64
build_preset win32

trap 'stop_wine; stop_display' EXIT
ensure_display
ensure_prefixes
start_wine
log "Windows tests under Wine"
E2E_SHOTS="$(winepath -w "$BUILD/screenshots" 2>/dev/null)" \
    ctest --preset win32 </dev/null
log "screenshots are in $BUILD/screenshots"
