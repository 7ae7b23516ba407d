#!/usr/bin/env bash
# The About box's soak: the credits reader's fuzz target for a bounded time on
# the saved corpus, then about.exe scrolling for a bounded time, on the
# shipped credits and on lines of mixed faces, sizes and colours, watched
# from outside by the process monitor: GDI and USER objects and memory once
# they have settled and at the end. Objects must not grow at all; private
# memory may move by a few heap pages, no more.
#   tests/soak/about_soak.sh          about two minutes
#   tests/soak/about_soak.sh --long   ten minutes of fuzzing, ten of each soak
#                                     (then on 500 styled lines)
# Build folders and the Wine prefix default to the project's own; set
# ABOUT_SOAK_NATIVE, ABOUT_SOAK_WIN32 or ABOUT_SOAK_PREFIX to use others.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
cd "$ROOT"

fuzz_seconds=30
soak_seconds=40
# Lines are drawn for the first time as they scroll in, and the font engine
# caches their glyphs then: memory counts from one whole pass of the strip on.
settle=20
styled_lines=30
if [ "${1:-}" = "--long" ]; then
    fuzz_seconds=600
    soak_seconds=600
    settle=300
    styled_lines=500
fi
# Wine's heap commits in pages; a steady program still settles a page or two late.
memory_slack_kb=64

NATIVE=${ABOUT_SOAK_NATIVE:-$BUILD/native}
WIN32=${ABOUT_SOAK_WIN32:-$BUILD/win32}
export WINEPREFIX=${ABOUT_SOAK_PREFIX:-$WIN32/wineprefix}
status=0
fail() { log "FAIL: $*"; status=1; }

# ---- the fuzz target ----------------------------------------------------------

log "fuzzing the credits reader for $fuzz_seconds s"
[ -f "$NATIVE/CMakeCache.txt" ] || cmake --preset native -B "$NATIVE" >/dev/null
if ! cmake --build "$NATIVE" --target about_markup_fuzzer >"$NATIVE/soak-build.log" 2>&1; then
    tail -n 30 "$NATIVE/soak-build.log" >&2
    log "FAIL: the build failed"
    exit 1
fi
fuzzer=$(find "$NATIVE" -name about_markup_fuzzer -type f -perm -u+x | head -n 1)
# New inputs stay in the build folder; the committed seeds are only read.
work="$NATIVE/about/core/fuzz_soak_corpus"
mkdir -p "$work"
if ! "$fuzzer" -max_total_time="$fuzz_seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -dict="$ROOT/about/core/fuzz/markup.dict" -artifact_prefix="$NATIVE/about/core/soak-" \
    "$work" "$ROOT/about/core/fuzz/corpus" >"$NATIVE/about/core/fuzz_soak.log" 2>&1; then
    fail "the fuzzer found a fault; the input is in $NATIVE/about/core/soak-*"
    tail -n 40 "$NATIVE/about/core/fuzz_soak.log" >&2
fi
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$NATIVE/about/core/fuzz_soak.log" || true

# ---- the About box scrolling ----------------------------------------------------

log "building the delivered folder and the process monitor"
[ -f "$WIN32/CMakeCache.txt" ] || cmake --preset win32 -B "$WIN32" >/dev/null
if ! cmake --build "$WIN32" --target dist procmon >"$WIN32/soak-build.log" 2>&1; then
    tail -n 30 "$WIN32/soak-build.log" >&2
    log "FAIL: the build failed"
    exit 1
fi

trap 'stop_wine; stop_display' EXIT
ensure_display
ensure_prefix
start_wine

winpath() { winepath -w "$1" 2>/dev/null; }
out="$WIN32/soak"
mkdir -p "$out"

# Lines of mixed faces, sizes, weights and colours that keep the fonts busy.
styled="$out/styled.txt"
faces=("MS Sans Serif" "Arial" "Times New Roman" "Courier New" "No Such Face")
: >"$styled"
for i in $(seq 1 "$styled_lines"); do
    face=${faces[$((i % 5))]}
    flags=""
    if [ $((i % 3)) = 0 ]; then flags="$flags<F.BOLD>"; fi
    if [ $((i % 4)) = 0 ]; then flags="$flags<F.ITALIC>"; fi
    if [ $((i % 7)) = 0 ]; then flags="$flags<F.UNDERLINE><F.STRIKETHROUGH>"; fi
    printf 'Line %d in %s<F.NAMEX:%s><F.SIZEX:%d><F.COLOR:%d><F.WGHT: %d>%s\r\n' \
        "$i" "$face" "$face" $((8 + i % 23)) $(((i * 2654435761) % 16777216)) $((100 * (i % 10))) "$flags" >>"$styled"
done

# key FILE: the value after "key " in the monitor's report.
get() { tr -d '\r' <"$2" | awk -v k="$1" '$1 == k { print $2; exit }'; }

soak() {
    local name=$1 args=$2 report="$out/$1.txt"
    log "About box on $name for $soak_seconds s"
    local dist
    dist=$(winpath "$WIN32/dist")
    local credits=()
    [ -n "$args" ] && credits=("$args")
    # The monitor tells the first drawn frame from the bare rose.
    wine "$WIN32/bench/procmon.exe" --watch about --background "$(winpath "$WIN32/art/rose.bmp")" --seconds "$soak_seconds" --settle "$settle" \
        --interval 1000 --cwd "$dist" -- "$dist\\about.exe" "${credits[@]}" </dev/null >"$report" 2>"$out/$name.err" || true
    tr -d '\r' <"$report" | grep -E '^res\.(settled|end) ' || true
    local alive gdi user private
    alive=$(get alive.at_end "$report")
    gdi=$(get res.growth.gdi "$report")
    user=$(get res.growth.user "$report")
    private=$(get res.growth.private_kb "$report")
    [ "$alive" = 1 ] || fail "$name: the About box did not survive the soak"
    [ "$gdi" = 0 ] || fail "$name: GDI objects grew by ${gdi:-?}"
    [ "$user" = 0 ] || fail "$name: USER objects grew by ${user:-?}"
    if [ -z "$private" ] || [ "$private" -gt "$memory_slack_kb" ]; then
        fail "$name: private memory grew by ${private:-?} KB"
    fi
}

soak shipped-credits ""
soak styled-credits "$(winpath "$styled")"

[ $status = 0 ] && log "About soak passed"
exit $status
