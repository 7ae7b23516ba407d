#!/usr/bin/env bash
# Builds the Windows programs and runs every benchmark under Wine, printing
# each figure beside its budget (PASS or OVER). It reports; it is not a test,
# so it ends with 0 even when a figure is over.
#   scripts/bench.sh            the short run (a few minutes): resources over 60 s
#   scripts/bench.sh --long     resources over 20 minutes (About) and an hour (clock)
#   scripts/bench.sh --no-build measure what is built already
# The figures and the raw monitor output go to build/win32/bench-out/.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$ROOT"

long=0
build=1
for arg in "$@"; do
    case "$arg" in
    --long) long=1 ;;
    --no-build) build=0 ;;
    *) echo "usage: scripts/bench.sh [--long] [--no-build]" >&2; exit 2 ;;
    esac
done

ensure_packages
if [ "$build" = 1 ]; then
    log "building win32"
    cmake --preset win32 >/dev/null
    cmake --build build/win32 -- -k 0 >/dev/null || log "the build had errors; measuring what was built"
fi
W="$BUILD/win32"
DIST="$W/dist"
OUT="$W/bench-out"
mkdir -p "$OUT"

# A display and a Wine prefix of our own: a test run at the same time must
# neither cover the screen we read pixels from nor stop the Wine server under
# us (the test command ends with wineserver -k on its prefix).
export WINEPREFIX="$W/bench-wineprefix"
unset DISPLAY
trap 'stop_wine; stop_display' EXIT
ensure_display
ensure_prefix
start_wine || true

winpath() { winepath -w "$1" 2>/dev/null; }
PROCMON="$W/bench/procmon.exe"
DISTW=$(winpath "$DIST")
ROSEW=$(winpath "$W/art/rose.bmp")
procmon() { wine "$PROCMON" "$@" </dev/null 2>>"$OUT/stderr.txt" || true; }

# key FILE: the value after "key " in a monitor's output.
# Wine's console output ends its lines in CR LF; the CR is not part of a value.
get() { tr -d '\r' <"$2" | awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }'; }
# The value of field NAME= on the line that starts with KEY.
field() { tr -d '\r' <"$3" | awk -v k="$1" -v f="$2=" '$1 == k { for (i = 2; i <= NF; i++) if (index($i, f) == 1) { print substr($i, length(f) + 1); exit } }'; }

SUMMARY="$OUT/summary.txt"
: >"$SUMMARY"
row() { printf '%-44s %14s   %-22s %s\n' "$1" "$2" "$3" "$4" | tee -a "$SUMMARY"; }
# verdict VALUE MAX: PASS when VALUE <= MAX (numbers), OVER otherwise, ? when missing.
verdict() {
    if [ -z "$1" ] || [ "$1" = "-1" ]; then echo "NO FIGURE"; return; fi
    awk -v v="$1" -v m="$2" 'BEGIN { print (v + 0 <= m + 0) ? "PASS" : "OVER" }'
}
budget() { row "$1" "$2" "$3" "$(verdict "$2" "$4")"; }
report() { row "$1" "$2" "(reported)" ""; }

if [ "$long" = 1 ]; then about_res=1200; clock_shown=1800; clock_tray=1800; settle=60
else about_res=60; clock_shown=60; clock_tray=60; settle=10; fi

log "sizes"
for exe in about clock; do
    cp "$DIST/$exe.exe" "$OUT/$exe.stripped.exe"
    i686-w64-mingw32-strip "$OUT/$exe.stripped.exe"
done

log "start-up, 5 runs each"
procmon --watch about --background "$ROSEW" --runs 5 --cwd "$DISTW" -- "$DISTW\\about.exe" >"$OUT/startup-about.txt"
procmon --watch clock --runs 5 --cwd "$DISTW" -- "$DISTW\\clock.exe" >"$OUT/startup-clock.txt"

log "frame benchmark"
(cd "$W/bench" && wine ./frame_bench.exe --frames 3000 </dev/null >"$OUT/frame.txt" 2>>"$OUT/stderr.txt") || true
# The same on the default credits, to set beside the About box's CPU.
(cd "$W/bench" && wine ./frame_bench.exe --frames 2000 --credits "$(winpath "$DIST/dat.exe")" </dev/null \
    >"$OUT/frame-default.txt" 2>>"$OUT/stderr.txt") || true

log "About box CPU, 10 s"
procmon --watch about --background "$ROSEW" --seconds 10 --settle 5 --cwd "$DISTW" -- "$DISTW\\about.exe" >"$OUT/cpu-about.txt"

log "About box resources, $about_res s"
procmon --watch about --background "$ROSEW" --seconds "$about_res" --settle "$settle" --interval 1000 \
    --cwd "$DISTW" -- "$DISTW\\about.exe" >"$OUT/res-about.txt"

log "clock CPU, 60 s shown and 60 s in the tray"
procmon --watch clock --seconds 60 --tray 60 --settle "$settle" --cwd "$DISTW" -- "$DISTW\\clock.exe" >"$OUT/cpu-clock.txt"
clock_res="$OUT/cpu-clock.txt"
if [ "$long" = 1 ]; then
    log "clock resources, $clock_shown s shown and $clock_tray s in the tray"
    procmon --watch clock --seconds "$clock_shown" --tray "$clock_tray" --settle "$settle" --interval 5000 \
        --cwd "$DISTW" -- "$DISTW\\clock.exe" >"$OUT/res-clock.txt"
    clock_res="$OUT/res-clock.txt"
fi

echo
row "figure" "value" "budget" "verdict"
row "------" "-----" "------" "-------"
f="$OUT/frame.txt"
budget "frame: tick median, 500 lines (ms)" "$(get frame.full.median_ms "$f")" "<= 0.75 (5% of 15 ms)" 0.75
report "frame: tick p99 (ms)" "$(get frame.full.p99_ms "$f")"
report "frame: shown lines only, median (ms)" "$(get frame.shown.median_ms "$f")"
report "frame: shown lines only, p99 (ms)" "$(get frame.shown.p99_ms "$f")"
budget "frame: ratio tick / shown lines only" "$(get frame.ratio "$f")" "<= 1.3" 1.3
report "frame: frames measured" "$(get frame.frames "$f")"
report "frame: lines on screen per frame (avg)" "$(get frame.lines_shown_avg "$f")"
report "frame: shown-only clear (ms)" "$(get frame.shown.clear_ms "$f")"
report "frame: shown-only text printing (ms)" "$(get frame.shown.print_ms "$f")"
report "frame: shown-only block copy (ms)" "$(get frame.shown.copy_ms "$f")"
report "frame: shown-only refresh (ms)" "$(get frame.shown.refresh_ms "$f")"
report "frame: refresh as one BitBlt to the DC (ms)" "$(get frame.probe.direct_refresh_ms "$f")"
report "frame: identical frame buffers" "$(get frame.same_pixels "$f")"

d="$OUT/frame-default.txt"
report "default credits: tick median (ms)" "$(get frame.full.median_ms "$d")"
report "default credits: text printing (ms)" "$(get frame.shown.print_ms "$d")"
report "default credits: refresh (ms)" "$(get frame.shown.refresh_ms "$d")"
report "default credits: refresh as one BitBlt (ms)" "$(get frame.probe.direct_refresh_ms "$d")"
budget "About CPU, 10 s scrolling (% of a core)" "$(get cpu.shown.pct "$OUT/cpu-about.txt")" "<= 3" 3
budget "clock CPU, 60 s shown (% of a core)" "$(get cpu.shown.pct "$OUT/cpu-clock.txt")" "<= 0.5" 0.5
budget "clock CPU, 60 s in the tray (% of a core)" "$(get cpu.tray.pct "$OUT/cpu-clock.txt")" "<= 0.5" 0.5
report "clock went into the tray (1 yes)" "$(get tray.entered "$OUT/cpu-clock.txt")"

report "About start-up to first window (ms, median)" "$(get startup.window_ms "$OUT/startup-about.txt")"
report "About start-up to credits on screen (ms)" "$(get startup.frame_ms "$OUT/startup-about.txt")"
report "  runs (ms)" "$(get startup.frame_ms.all "$OUT/startup-about.txt" | tr ' ' ,)"
report "clock start-up to first window (ms, median)" "$(get startup.window_ms "$OUT/startup-clock.txt")"
report "clock start-up to first tick drawn (ms)" "$(get startup.frame_ms "$OUT/startup-clock.txt")"
report "  runs (ms)" "$(get startup.frame_ms.all "$OUT/startup-clock.txt" | tr ' ' ,)"

resources() {
    local name=$1 file=$2
    for at in start settled end; do
        report "$name $at: t=$(field res.$at t "$file") s ws/private KB" \
            "$(field res.$at ws_kb "$file")/$(field res.$at private_kb "$file")"
        report "$name $at: GDI/USER objects" "$(field res.$at gdi "$file")/$(field res.$at user "$file")"
    done
    budget "$name growth after settling: GDI" "$(get res.growth.gdi "$file")" "<= 0" 0
    budget "$name growth after settling: USER" "$(get res.growth.user "$file")" "<= 0" 0
    budget "$name growth after settling: private KB" "$(get res.growth.private_kb "$file")" "<= 256" 256
    budget "$name growth after settling: WS KB" "$(get res.growth.ws_kb "$file")" "<= 1024" 1024
}
resources "About" "$OUT/res-about.txt"
resources "clock" "$clock_res"
report "  GDI counted from / USER counted as" "$(get res.gdi_source "$OUT/res-about.txt" | tr ' ' _)/$(get res.user_source "$OUT/res-about.txt")"

for exe in about clock; do
    report "$exe.exe stripped (bytes)" "$(stat -c %s "$OUT/$exe.stripped.exe")"
done
echo
log "summary in $SUMMARY; monitor output in $OUT"
exit 0
