#!/usr/bin/env bash
# Soak of the clock: the in-process soak (the real window with a sped-up clock:
# set, arm, ring, tray cycles; one ring per armed due minute, no growth in GDI
# or USER objects or memory) run for a bounded real time, then clock.exe itself
# shown and in the tray, its memory and GDI and USER objects sampled from
# outside by the process monitor.
#   tests/soak/clock_soak.sh          about two minutes
#   tests/soak/clock_soak.sh --long   about twenty minutes
# Uses the build in build/win32 (BUILD_DIR=... for another) and its prefix
# (a WINEPREFIX set by the caller wins).
set -euo pipefail
caller_prefix=${WINEPREFIX:-}
source "$(dirname "$0")/../../scripts/lib.sh"
export WINEPREFIX=${caller_prefix:-$WINEPREFIX}
B=${BUILD_DIR:-$BUILD/win32}

inproc=40 shown=25 tray=25 settle=10 interval=2000
if [ "${1:-}" = "--long" ]; then
    inproc=600 shown=270 tray=270 settle=60 interval=5000
fi
# Growth allowed from the settled sample to the largest later one.
max_gdi=2 max_user=0 max_private_kb=1024

tests_exe="$B/clock/win32/clock_win32_tests.exe"
procmon_exe="$B/bench/procmon.exe"
[ -f "$tests_exe" ] || { log "no $tests_exe: build the win32 preset first"; exit 1; }

trap 'stop_wine; stop_display' EXIT
ensure_display
ensure_prefix
start_wine
status=0

log "clock in-process soak for ${inproc}s"
if ! CLOCK_SOAK_SECONDS=$inproc wine "$tests_exe" --gtest_filter='ClockSoak.*' </dev/null 2>&1 |
    grep -v '^ALSA lib'; then
    status=1
fi

if [ -f "$procmon_exe" ]; then
    log "clock.exe ${shown}s shown, ${tray}s in the tray"
    dist=$(winepath -w "$B/dist")
    out=$(wine "$procmon_exe" --watch clock --seconds "$shown" --tray "$tray" --settle "$settle" \
        --interval "$interval" --cwd "$dist" -- "$dist\\clock.exe" </dev/null 2>/dev/null | tr -d '\r')
    printf '%s\n' "$out" | grep -E '^(res\.growth|res\.(gdi|user)_source|res\.samples|tray\.entered|alive)'
    value() { printf '%s\n' "$out" | awk -v k="$1" '$1 == k { print $2 }'; }
    check() { # key limit
        local v
        v=$(value "$1")
        if [ -z "$v" ]; then
            log "FAIL: $1 not reported"; status=1
        elif [ "$v" -gt "$2" ]; then
            log "FAIL: $1 = $v (at most $2)"; status=1
        fi
    }
    check res.growth.gdi $max_gdi
    check res.growth.user $max_user
    check res.growth.private_kb $max_private_kb
    [ "$(value alive.at_end)" = 1 ] || { log "FAIL: clock.exe did not live to the end"; status=1; }
    [ "$(value tray.entered)" = 1 ] || { log "FAIL: clock.exe did not go into the tray"; status=1; }
else
    log "no $procmon_exe: clock.exe itself not watched"
fi
[ $status = 0 ] && log "clock soak passed" || log "clock soak FAILED"
exit $status
