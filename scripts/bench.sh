#!/usr/bin/env bash
# Builds the Windows programs and runs every benchmark under Wine, printing
# each figure beside its budget (PASS or OVER). CPU and start-up are ratios to
# floor programs (bench/floor: the least each program must do under Wine),
# measured in turn with the programs in the same run. Start-up is measured
# twice: inside Wine to the first frame (bench/monitor), and from the host,
# the spawn of `wine PROGRAM` to its first window mapped (bench/host). It is
# not a test; it ends with 1 when any budgeted figure is over or could not be
# measured.
#   scripts/bench.sh            the short run (about ten minutes): resources over 60 s
#   scripts/bench.sh --long     resources over 20 minutes (About) and an hour (clock)
#   scripts/bench.sh --no-build measure what is built already
#   scripts/bench.sh --only cpu,startup --rounds 6 --dpi 96
#                               a quicker subset: of startup, cpu, frame, res and
#                               size; CPU rounds and starts (--starts N); the
#                               display scales (96, 192 and 288 DPI by default)
# The figures and the raw monitor output go to build/win32/bench-out/.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$ROOT"

long=0
build=1
only="startup,cpu,frame,res,size"
cpu_rounds=3
startup_runs=20
dpis="96 192 288"
usage() {
    echo "usage: scripts/bench.sh [--long] [--no-build] [--only startup,cpu,frame,res,size]" >&2
    echo "                        [--rounds N] [--starts N] [--dpi 96,192,288]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
    --long) long=1 ;;
    --no-build) build=0 ;;
    --only) [ $# -ge 2 ] || usage; only=$2; shift ;;
    --rounds) [ $# -ge 2 ] || usage; cpu_rounds=$2; shift ;;
    --starts) [ $# -ge 2 ] || usage; startup_runs=$2; shift ;;
    --dpi) [ $# -ge 2 ] || usage; dpis=$(echo "$2" | tr , ' '); shift ;;
    *) usage ;;
    esac
    shift
done
wanted() { case ",$only," in *",$1,"*) return 0 ;; esac; return 1; }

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
# The start-up as seen from outside Wine is timed by a host program of ours.
FIRST_WINDOW="$W/bench/first_window"
if [ "$build" = 1 ] || [ ! -x "$FIRST_WINDOW" ]; then
    mkdir -p "$W/bench"
    g++ -O2 -Wall -Wextra -Wshadow -Werror -o "$FIRST_WINDOW" bench/host/first_window.cpp -lX11
fi

# A display and Wine prefixes of our own: a test run at the same time must
# neither cover the screen we read pixels from nor stop the Wine server under
# us (the test command ends with wineserver -k on its prefix). One prefix a
# display scale: bench-wineprefix at 96 DPI, bench-wineprefix-DPI for others.
unset DISPLAY
BENCH_PREFIX=""
trap 'if [ -n "$BENCH_PREFIX" ]; then stop_wine || true; fi; stop_display' EXIT
ensure_display
# use_bench_prefix DPI: makes the prefix of that scale the current one, with
# its Wine server running.
use_bench_prefix() {
    if [ -n "$BENCH_PREFIX" ]; then stop_wine || true; fi
    if [ "$1" = 96 ]; then export WINEPREFIX="$W/bench-wineprefix"
    else export WINEPREFIX="$W/bench-wineprefix-$1"; fi
    ensure_prefix
    if [ ! -f "$WINEPREFIX/.log-pixels-$1" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
        wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
            /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.log-pixels-$1"
    fi
    BENCH_PREFIX=$WINEPREFIX
    start_wine || true
}

winpath() { winepath -w "$1" 2>/dev/null; }
PROCMON="$W/bench/procmon.exe"
procmon() { wine "$PROCMON" "$@" </dev/null 2>>"$OUT/stderr.txt" || true; }

# key FILE: the value after "key " in a monitor's output.
# Wine's console output ends its lines in CR LF; the CR is not part of a value.
get() { tr -d '\r' <"$2" | awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }'; }
# The value of field NAME= on the line that starts with KEY.
field() { tr -d '\r' <"$3" | awk -v k="$1" -v f="$2=" '$1 == k { for (i = 2; i <= NF; i++) if (index($i, f) == 1) { print substr($i, length(f) + 1); exit } }'; }

SUMMARY="$OUT/summary.txt"
: >"$SUMMARY"
row() { printf '%-50s %14s   %-22s %s\n' "$1" "$2" "$3" "$4" | tee -a "$SUMMARY"; }
# verdict VALUE MAX: PASS when VALUE <= MAX (numbers), OVER otherwise, ? when missing.
verdict() {
    if [ -z "$1" ] || [ "$1" = "-1" ]; then echo "NO FIGURE"; return; fi
    awk -v v="$1" -v m="$2" 'BEGIN { print (v + 0 <= m + 0) ? "PASS" : "OVER" }'
}
budget() { row "$1" "$2" "$3" "$(verdict "$2" "$4")"; }
report() { row "$1" "$2" "(reported)" ""; }

if [ "$long" = 1 ]; then about_res=1200; clock_shown=1800; clock_tray=1800; settle=60
else about_res=60; clock_shown=60; clock_tray=60; settle=10; fi
about_cpu_s=10
clock_cpu_s=20

median() { tr ' ' '\n' | { grep . || true; } | sort -g | awk '{ v[++n] = $1 } END { if (n) print (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }'; }
spread() { tr ' ' '\n' | { grep . || true; } | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { if (NR) print lo "-" hi }'; }
csv() { tr ' ' , | sed 's/,$//'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b + 0 <= 0) print ""; else printf "%.3f\n", a / b }'; }
# less A B: A - B, or nothing when either is missing.
less() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "") print ""; else print a - b }'; }

# The pictures a program's frame is compared with, at a scale: the generator's
# picture drawn at that scale (NAME_200.bmp, and NAME_300.bmp made for the
# bench) where there is one, else from 192 DPI the 200 % one, else the 96-DPI
# one (a program that does not scale shows that one).
picture_at() { # NAME DPI
    local f="$W/art/$1_$(($2 * 100 / 96)).bmp"
    [ -f "$f" ] || f="$W/art/$1_200.bmp"
    [ "$2" -ge 192 ] && [ -f "$f" ] || f="$W/art/$1.bmp"
    winpath "$f"
}

# measure DPI: start-up, CPU and frame figures in the prefix of that scale,
# into $OUT/*-DPI.txt.
measure() {
    local dpi=$1 sfx="-$1"
    use_bench_prefix "$dpi"
    local DISTW BENCHW ROSEW FACEW FLOOR_ABOUT FLOOR_CLOCK
    DISTW=$(winpath "$DIST"); BENCHW=$(winpath "$W/bench")
    ROSEW=$(picture_at rose "$dpi"); FACEW=$(picture_at face "$dpi")
    FLOOR_ABOUT="$BENCHW\\about_floor.exe"; FLOOR_CLOCK="$BENCHW\\clock_floor.exe"
    # one WHAT: a single watched start of the floor or a program; prints the monitor's output.
    one() {
        case "$1" in
        about-floor) procmon --watch floor "${@:2}" -- "$FLOOR_ABOUT" ;;
        clock-floor) procmon --watch floor "${@:2}" -- "$FLOOR_CLOCK" ;;
        about) procmon --watch about --background "$ROSEW" --cwd "$DISTW" "${@:2}" -- "$DISTW\\about.exe" ;;
        aboutframe) procmon --watch aboutframe --cwd "$DISTW" "${@:2}" -- "$DISTW\\about.exe" ;;
        clock) procmon --watch face --background "$FACEW" --cwd "$DISTW" "${@:2}" -- "$DISTW\\clock.exe" ;;
        esac
    }
    # outside WHAT: a start from the host, timed to the first window the X
    # server maps; prints first_window's output.
    outside() {
        case "$1" in
        about-floor) "$FIRST_WINDOW" -- wine "$W/bench/about_floor.exe" ;;
        clock-floor) "$FIRST_WINDOW" -- wine "$W/bench/clock_floor.exe" ;;
        about | clock) (cd "$DIST" && "$FIRST_WINDOW" -- wine "$DIST/$1.exe") ;;
        esac </dev/null 2>>"$OUT/stderr.txt" || true
    }
    log "$dpi DPI: warming the prefix: one start of each"
    for w in about-floor about clock-floor clock; do one "$w" >"$OUT/warm-$w$sfx.txt"; done

    if wanted startup; then
        log "$dpi DPI: start-up: $startup_runs starts of each, floor and program in turn"
        : >"$OUT/startup$sfx.txt"
        local order
        for r in $(seq "$startup_runs"); do
            # Each goes first every other round, as from outside below.
            if [ $((r % 2)) = 1 ]; then order="about-floor aboutframe about clock-floor clock"
            else order="aboutframe about-floor about clock clock-floor"; fi
            for w in $order; do
                one "$w" >"$OUT/start-$w$sfx.txt"
                echo "$w $(get startup.frame_ms "$OUT/start-$w$sfx.txt")" >>"$OUT/startup$sfx.txt"
            done
            echo "unroll_ticks $(get startup.unroll_ticks "$OUT/start-about$sfx.txt")" >>"$OUT/startup$sfx.txt"
            echo "screen_dpi $(get screen.dpi "$OUT/start-about$sfx.txt")" >>"$OUT/startup$sfx.txt"
        done
        # From outside, in a run of their own: the first start from the host
        # after the monitor's is several ms slower, whichever program it is,
        # so one start of each goes first, unmeasured, and the measured ones
        # follow each other, each first every other round.
        log "$dpi DPI: start-up from outside: $startup_runs starts of each, floor and program in turn"
        for w in about-floor about clock-floor clock; do outside "$w" >"$OUT/warm-outside-$w$sfx.txt"; done
        for r in $(seq "$startup_runs"); do
            if [ $((r % 2)) = 1 ]; then order="about-floor about clock-floor clock"
            else order="about about-floor clock clock-floor"; fi
            for w in $order; do
                outside "$w" >"$OUT/start-outside-$w$sfx.txt"
                echo "outside-$w $(get outside.window_ms "$OUT/start-outside-$w$sfx.txt")" >>"$OUT/startup$sfx.txt"
            done
        done
    fi

    # CPU in the steady state, from 8 s after the first frame on (the About box
    # has unrolled by then, and has drawn its rose for a scale above 100 %, the
    # clock its pictures for one above 200 %), for the floors alike.
    if wanted cpu; then
        log "$dpi DPI: CPU: $cpu_rounds rounds, floor and program in turn"
        : >"$OUT/cpu$sfx.txt"
        local r w order
        for r in $(seq "$cpu_rounds"); do
            # Each goes first every other round, so neither always meets the machine fresher.
            if [ $((r % 2)) = 1 ]; then order="about-floor about"; else order="about about-floor"; fi
            for w in $order; do
                one "$w" --seconds "$about_cpu_s" --after 8 --settle 2 >"$OUT/cpu-$w$sfx-$r.txt"
                echo "$w shown $(get cpu.shown.pct "$OUT/cpu-$w$sfx-$r.txt")" >>"$OUT/cpu$sfx.txt"
            done
            if [ $((r % 2)) = 1 ]; then order="clock-floor clock"; else order="clock clock-floor"; fi
            for w in $order; do
                if [ "$w" = clock ]; then
                    one clock --seconds "$clock_cpu_s" --tray "$clock_cpu_s" --after 8 --settle 2 >"$OUT/cpu-clock$sfx-$r.txt"
                    echo "clock shown $(get cpu.shown.pct "$OUT/cpu-clock$sfx-$r.txt")" >>"$OUT/cpu$sfx.txt"
                    echo "clock tray $(get cpu.tray.pct "$OUT/cpu-clock$sfx-$r.txt")" >>"$OUT/cpu$sfx.txt"
                    echo "clock entered_tray $(get tray.entered "$OUT/cpu-clock$sfx-$r.txt")" >>"$OUT/cpu$sfx.txt"
                else
                    one clock-floor --seconds "$clock_cpu_s" --after 8 --settle 2 >"$OUT/cpu-clock-floor$sfx-$r.txt"
                    echo "clock-floor shown $(get cpu.shown.pct "$OUT/cpu-clock-floor$sfx-$r.txt")" >>"$OUT/cpu$sfx.txt"
                fi
            done
        done
    fi

    if wanted frame; then
        log "$dpi DPI: frame benchmark: the styled lines and the large-font files"
        frame() { # frame NAME [ARGS]
            local name=$1; shift
            (cd "$W/bench" && wine ./frame_bench.exe "$@" </dev/null >"$OUT/frame-$name$sfx.txt" 2>>"$OUT/stderr.txt") || true
        }
        frame styled --frames 3000
        frame default --frames 2000 --credits "$(winpath "$DIST/dat.exe")"
        local f
        for f in size2000 size32767 wide72; do frame "$f" --frames 3000 --credits "$(winpath "$LARGE/$f.txt")"; done
    fi
}

LARGE="$OUT/large-fonts"
mkdir -p "$LARGE"
# 500 lines at 2000 points; one line at 32767 points; 500 different lines of
# about 4,000 pixels (a number and 42 W in Arial at 72 points); 500 lines of
# 42 CJK characters at 72 points, no character in two lines (UTF-8 with its
# mark), whose every new glyph the system caches.
awk 'BEGIN { for (i = 0; i < 500; i++) printf "%c%c<F.SIZEX:2000>\r\n", 65 + i % 26, 65 + (i + 1) % 26 }' >"$LARGE/size2000.txt"
printf 'AB<F.SIZEX:32767>\r\nIW<F.NAMEX:Arial><F.SIZEX:32767>\r\n' >"$LARGE/size32767.txt"
awk 'BEGIN { for (i = 1; i <= 500; i++) { printf "%d ", i; for (j = 0; j < 42; j++) printf "W"; printf "<F.NAMEX:Arial><F.SIZEX:72>\r\n" } }' >"$LARGE/wide72.txt"
LC_ALL=C awk 'BEGIN { printf "\357\273\277"
    for (i = 0; i < 500; i++) { for (j = 0; j < 42; j++) { c = 19968 + (i * 42 + j) % 20902
        printf "%c%c%c", 224 + int(c / 4096), 128 + int(c / 64) % 64, 128 + c % 64 }
        printf "<F.SIZEX:72>\r\n" } }' >"$LARGE/cjk72.txt"

if wanted startup || wanted cpu || wanted frame; then
    for dpi in $dpis; do measure "$dpi"; done
fi
use_bench_prefix 96
DISTW=$(winpath "$DIST")
ROSEW=$(winpath "$W/art/rose.bmp")

if wanted res; then
    log "About box resources, $about_res s"
    procmon --watch about --background "$ROSEW" --seconds "$about_res" --settle "$settle" --interval 1000 \
        --cwd "$DISTW" -- "$DISTW\\about.exe" >"$OUT/res-about.txt"
    for f in size2000 size32767 wide72 cjk72; do
        # The CJK lines' glyphs keep coming as long as the strip scrolls: the
        # long run watches them for as long as the About box's resources.
        secs=30; [ "$f" = cjk72 ] && [ "$long" = 1 ] && secs=$about_res
        procmon --watch none --seconds "$secs" --settle 5 --interval 1000 --cwd "$DISTW" -- "$DISTW\\about.exe" \
            "$(winpath "$LARGE/$f.txt")" >"$OUT/res-about-$f.txt"
    done
    clock_res="$OUT/res-clock.txt"
    if [ "$long" = 0 ] && [ -f "$OUT/cpu-clock-96-1.txt" ] && wanted cpu; then
        clock_res="$OUT/cpu-clock-96-1.txt" # the first CPU round's 20 s shown and 20 s in the tray
    elif [ "$long" = 1 ]; then
        log "clock resources, $clock_shown s shown and $clock_tray s in the tray"
        procmon --watch clock --seconds "$clock_shown" --tray "$clock_tray" --settle "$settle" --interval 5000 \
            --cwd "$DISTW" -- "$DISTW\\clock.exe" >"$clock_res"
    else
        log "clock resources, 40 s shown and 20 s in the tray"
        procmon --watch clock --seconds 40 --tray 20 --after 3 --settle 2 --interval 1000 \
            --cwd "$DISTW" -- "$DISTW\\clock.exe" >"$clock_res"
    fi
fi

echo
row "figure" "value" "budget" "verdict"
row "------" "-----" "------" "-------"
for dpi in $dpis; do
at=""; [ "$dpi" = 96 ] || at="@$dpi DPI "
sfx="-$dpi"
if wanted frame; then
    for f in styled default size2000 size32767 wide72; do
        x="$OUT/frame-$f$sfx.txt"
        case $f in
        styled) what="500 styled lines" ;;
        default) what="the default credits" ;;
        size2000) what="500 lines at 2000 points" ;;
        size32767) what="lines at 32767 points" ;;
        wide72) what="500 lines of 4,000 px" ;;
        esac
        budget "${at}frame, $what: median (ms)" "$(get frame.full.median_ms "$x")" "<= 0.25" 0.25
        budget "${at}frame, $what: p99 (ms)" "$(get frame.full.p99_ms "$x")" "<= 1" 1
        budget "${at}frame, $what: ratio to shown only" "$(get frame.ratio "$x")" "<= 1.3" 1.3
        report "  shown lines only: median / p99 (ms)" "$(get frame.shown.median_ms "$x")/$(get frame.shown.p99_ms "$x")"
        report "  identical frame buffers" "$(get frame.same_pixels "$x")"
    done
    f="$OUT/frame-styled$sfx.txt"
    report "${at}styled: lines on screen per frame (avg)" "$(get frame.lines_shown_avg "$f")"
    report "${at}styled: shown-only clear / print / copy (ms)" "$(get frame.shown.clear_ms "$f")/$(get frame.shown.print_ms "$f")/$(get frame.shown.copy_ms "$f")"
    report "${at}styled: shown-only refresh (ms)" "$(get frame.shown.refresh_ms "$f")"
    # What the slowest 1 % of frames did: how many of them rasterised a band
    # (or made one ahead), let a kept image go, spent most of the frame in the
    # copies to the screen (timed in the shown-only frame only), or none of these.
    report "${at}styled: frames making a band, full / shown only" "$(get frame.full.rasterising_frames "$f")/$(get frame.shown.rasterising_frames "$f")"
    report "${at}styled: slowest 1 %: n:band/let go/copy/other" "$(get frame.full.tail "$f")"
    report "  the shown-only frame's slowest 1 %" "$(get frame.shown.tail "$f")"
    report "${at}styled: p99 without a band made, full / shown (ms)" "$(get frame.full.plain.p99_ms "$f")/$(get frame.shown.plain.p99_ms "$f")"
fi

if wanted cpu; then
    cpu_of() { awk -v w="$1" -v k="$2" '$1 == w && $2 == k && $3 != "" && $3 >= 0 { print $3 }' "$OUT/cpu$sfx.txt" | tr '\n' ' '; }
    # The program against the floor measured beside it in the same round,
    # round by round (a machine whose speed drifts moves both alike), and
    # the median of those ratios.
    paired() { # PROGRAM KIND FLOOR
        awk -v p="$1" -v k="$2" -v f="$3" '
            $1 == f && $2 == "shown" && $3 != "" && $3 > 0 { fl[++nf] = $3 }
            $1 == p && $2 == k && $3 != "" && $3 >= 0 { pr[++np] = $3 }
            END { n = nf < np ? nf : np; for (i = 1; i <= n; i++) printf "%.3f ", pr[i] / fl[i] }' "$OUT/cpu$sfx.txt"
    }
    fa=$(cpu_of about-floor shown | median); pa=$(cpu_of about shown | median)
    report "${at}About floor CPU, median of $cpu_rounds x ${about_cpu_s} s (%)" "$fa"
    report "${at}About CPU scrolling, median (%)" "$pa"
    report "  rounds floor / About (%)" "$(cpu_of about-floor shown | csv)/$(cpu_of about shown | csv)"
    report "  each round's About / floor" "$(paired about shown about-floor | csv)"
    budget "${at}About CPU scrolling / floor (median of rounds)" "$(paired about shown about-floor | median)" "<= 1.1" 1.1
    fc=$(cpu_of clock-floor shown | median); pc=$(cpu_of clock shown | median); tc=$(cpu_of clock tray | median)
    report "${at}clock floor CPU, median of $cpu_rounds x ${clock_cpu_s} s (%)" "$fc"
    report "${at}clock CPU shown / in the tray, median (%)" "$pc/$tc"
    report "  rounds floor / shown / tray (%)" "$(cpu_of clock-floor shown | csv)/$(cpu_of clock shown | csv)/$(cpu_of clock tray | csv)"
    report "  the clock went into the tray (rounds)" "$(cpu_of clock entered_tray | csv)"
    report "  each round's shown / floor, tray / floor" "$(paired clock shown clock-floor | csv)/$(paired clock tray clock-floor | csv)"
    budget "${at}clock CPU shown / floor (median of rounds)" "$(paired clock shown clock-floor | median)" "<= 1.1" 1.1
    budget "${at}clock CPU in the tray / floor (median of rounds)" "$(paired clock tray clock-floor | median)" "<= 1.1" 1.1
fi

if wanted startup; then
    startup_of() { awk -v w="$1" '$1 == w && $2 != "" && $2 >= 0 { print $2 }' "$OUT/startup$sfx.txt" | tr '\n' ' '; }
    # Each round's start of PROGRAM over its floor's, the two started one
    # after the other: single starts spread by tens of ms from minute to
    # minute, which these ratios share less of than the two medians do.
    round_ratios() { # PROGRAM FLOOR
        awk -v p="$1" -v f="$2" '$1 == p && $2 != "" { a[++n] = $2 } $1 == f && $2 != "" { b[++m] = $2 }
            END { for (i = 1; i <= n && i <= m; i++) if (a[i] >= 0 && b[i] > 0) printf "%.3f ", a[i] / b[i] }' "$OUT/startup$sfx.txt"
    }
    sf=$(startup_of about-floor | median); sw=$(startup_of aboutframe | median); sa=$(startup_of about | median)
    sg=$(startup_of clock-floor | median); sc=$(startup_of clock | median)
    ticks=$(startup_of unroll_ticks | median)
    unroll_ms=$(awk -v t="$ticks" 'BEGIN { if (t != "") print t * 50 }')
    report "${at}screen DPI as the programs see it" "$(startup_of screen_dpi | median)"
    report "${at}start-up: About floor's first frame (ms, median)" "$sf"
    report "  spread floor (ms)" "$(startup_of about-floor | spread)"
    report "${at}start-up: About window's first frame (ms, median)" "$sw"
    report "  runs floor / About window (ms)" "$(startup_of about-floor | csv)/$(startup_of aboutframe | csv)"
    budget "${at}start-up: About first frame / floor" "$(ratio "$sw" "$sf")" "<= 1.1" 1.1
    report "  median of each round's About / floor" "$(round_ratios aboutframe about-floor | median)"
    report "${at}start-up: to the first credits (ms, median)" "$sa"
    report "  runs to the credits (ms)" "$(startup_of about | csv)"
    report "  designed unroll before the text window shows" "$ticks x 50 = $unroll_ms ms"
    report "${at}start-up: credits less the unroll / floor" "$(ratio "$(less "$sa" "$unroll_ms")" "$sf")"
    report "${at}start-up: clock floor's first frame (ms, median)" "$sg"
    report "${at}start-up: clock face painted (ms, median)" "$sc"
    report "  runs floor / clock (ms)" "$(startup_of clock-floor | csv)/$(startup_of clock | csv)"
    budget "${at}start-up: clock face / floor" "$(ratio "$sc" "$sg")" "<= 1.1" 1.1
    report "  median of each round's clock / floor" "$(round_ratios clock clock-floor | median)"
    # From the host: spawn of `wine PROGRAM` to its first window mapped.
    for p in about clock; do
        name=About; [ "$p" = clock ] && name=clock
        of=$(startup_of "outside-$p-floor" | median); op=$(startup_of "outside-$p" | median)
        report "${at}start-up from outside: $name floor (ms, median)" "$of"
        report "${at}start-up from outside: $name (ms, median)" "$op"
        report "  runs floor / $name (ms)" "$(startup_of "outside-$p-floor" | csv)/$(startup_of "outside-$p" | csv)"
        budget "${at}start-up from outside: $name / floor" "$(ratio "$op" "$of")" "<= 1.1" 1.1
        report "  median of each round's $name / floor" "$(round_ratios "outside-$p" "outside-$p-floor" | median)"
    done
fi
done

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
if wanted res; then
    resources "About" "$OUT/res-about.txt"
    resources "clock" "$clock_res"
    report "  GDI counted from / USER counted as" "$(get res.gdi_source "$OUT/res-about.txt" | tr ' ' _)/$(get res.user_source "$OUT/res-about.txt")"
    for f in size2000 size32767 wide72 cjk72; do
        secs=30; [ "$f" = cjk72 ] && [ "$long" = 1 ] && secs=$about_res
        budget "About private KB at most, $secs s of $f" "$(field res.max_after_settled private_kb "$OUT/res-about-$f.txt")" "< 65536" 65535
    done
fi
size_budget() { # EXE MAX_BYTES
    local exe="$DIST/$1.exe" stripped=1
    i686-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_' && stripped=0
    report "$1.exe carries no debug sections (1 yes)" "$stripped"
    [ "$stripped" = 1 ] || { row "$1.exe as shipped (bytes)" "$(stat -c %s "$exe")" "stripped" "OVER"; return; }
    budget "$1.exe as shipped (bytes)" "$(stat -c %s "$exe")" "<= $2" "$2"
}
if wanted size; then
    size_budget about 524288
    size_budget clock 524288
    report "  debug information beside them" "$(cd "$W/debug" 2>/dev/null && ls | tr '\n' ' ')"
fi
report "machine" "$(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo | tr ' ' _)"
report "Wine" "$(wine --version 2>/dev/null)"
echo
log "summary in $SUMMARY; monitor output in $OUT"
if grep -qE 'OVER$|NO FIGURE$' "$SUMMARY"; then
    log "over budget: $(grep -cE 'OVER$|NO FIGURE$' "$SUMMARY") figure(s)"
    exit 1
fi
exit 0
