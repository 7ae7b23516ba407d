#!/usr/bin/env bash
# Draws the whole credits strip of a file or an inline list as one tall PNG,
# every line in its style, exactly as the About box's own drawing code lays it
# out (run under Wine), over the rose or on black; prints where it saved it.
#
#   scripts/credits-preview.sh [--black] FILE [OUT.png]
#   scripts/credits-preview.sh [--black] --inline TEXT [OUT.png]
set -euo pipefail

usage() {
    echo "usage: $0 [--black] FILE [OUT.png]" >&2
    echo "       $0 [--black] --inline TEXT [OUT.png]" >&2
    exit 3
}

black=()
mode=file
subject=""
out=""
have_subject=0
while [ $# -gt 0 ]; do
    case "$1" in
    --black) black=(--black) ;;
    --inline)
        [ $# -ge 2 ] && [ "$have_subject" = 0 ] || usage
        mode=inline; subject=$2; have_subject=1; shift ;;
    -h|--help) usage ;;
    *)
        if [ "$have_subject" = 0 ]; then subject=$1; have_subject=1
        elif [ -z "$out" ]; then out=$1
        else usage; fi ;;
    esac
    shift
done
[ "$have_subject" = 1 ] || usage

# Paths as the caller typed them, before the libraries move us to the root.
if [ "$mode" = file ]; then
    [ -f "$subject" ] || { echo "$0: no such file: $subject" >&2; exit 2; }
    subject=$(cd "$(dirname "$subject")" && pwd)/$(basename "$subject")
fi
if [ -n "$out" ]; then
    mkdir -p "$(dirname "$out")"
    out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
fi

source "$(dirname "$0")/lib.sh"
cd "$ROOT"
if [ -z "$out" ]; then
    name=inline
    [ "$mode" = file ] && name=$(basename "${subject%.*}")
    mkdir -p "$BUILD/preview"
    out="$BUILD/preview/$name-strip.png"
fi

fail() { echo "$0: $*" >&2; exit 2; }
# Whatever stops the script says where, never in silence.
trap 'fail "failed: $BASH_COMMAND (line $LINENO)"' ERR

ensure_packages || fail "cannot install what the preview needs"
build_preset win32 credits_preview >&2 || fail "the Windows build of credits-preview failed"
# Only what this script started is stopped: its display, if it made one, and
# its own picture. The Wine server is shared with whatever else runs in the
# prefix (an About box, a test) and ends by itself once the last program has.
trap 'stop_display; rm -f "${bmp:-}"' EXIT
ensure_display || fail "no display: set DISPLAY or install Xvfb"
ensure_prefix || fail "cannot prepare the Wine prefix $WINEPREFIX"

bmp=$(mktemp --suffix .bmp)
args=("${black[@]}")
if [ "$mode" = file ]; then
    args+=("$(winepath -w "$subject" 2>/dev/null)")
else
    args+=(--inline "$subject")
fi
status=0
size=$(wine "$BUILD/win32/tools/credits-preview.exe" "${args[@]}" "$(winepath -w "$bmp" 2>/dev/null)" </dev/null | tr -d '\r') || status=$?
[ "$status" = 0 ] || fail "credits-preview.exe under Wine ended with status $status (its own words, if any, are above)"
[ -s "$bmp" ] || fail "credits-preview.exe wrote no picture"
convert "$bmp" "$out" || fail "cannot turn $bmp into $out"
echo "saved $out ($size)"
