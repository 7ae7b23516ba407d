#!/usr/bin/env bash
# Builds the two programs and starts one of them under Wine:
#   scripts/run.sh                 the alarm clock
#   scripts/run.sh about [ARGS]    the About box, with the default credits, a
#                                  credits file, or an inline list ("a;b/B;/L")
# With a display, the program runs on it until you close it. Without one, it
# runs on a private Xvfb for a few seconds and a screenshot is saved.
# Installs what is missing first.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$ROOT"

program=clock
if [ "${1:-}" = "about" ] || [ "${1:-}" = "clock" ]; then program=$1; shift; fi

ensure_packages
build_preset win32 dist
dist="$BUILD/win32/dist"

headless=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then headless=1; fi
trap 'stop_display' EXIT
ensure_display
ensure_prefix
# A credits file given by its Linux path reaches the About box as the Windows
# path Wine gives it. Other argument text goes on as words: Wine would quote a
# single argument with spaces, and the About box keeps quotes as text.
if [ "$program" = about ] && [ $# -eq 1 ] && [ -f "$1" ]; then
    set -- "$(winepath -w "$(realpath "$1")" 2>/dev/null)"
elif [ $# -gt 0 ]; then
    read -ra words <<<"$*"
    set -- "${words[@]}"
fi

if [ "$headless" = 0 ]; then
    log "starting $program.exe on $DISPLAY (close it to end)"
    cd "$dist" && exec wine "./$program.exe" "$@"
fi

shots="$BUILD/screenshots"
mkdir -p "$shots"
log "no display: running $program.exe on Xvfb $DISPLAY for a few seconds"
(cd "$dist" && wine "./$program.exe" "$@" </dev/null >/dev/null 2>&1 &)
sleep 4
import -window root "$shots/$program.png"
sleep 2
import -window root "$shots/$program-later.png"
wineserver -k >/dev/null 2>&1 || true
log "screenshots saved: $shots/$program.png and $shots/$program-later.png"
