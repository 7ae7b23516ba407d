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

ensure_packages
build_preset win32 credits_preview >&2
trap 'stop_wine; stop_display; rm -f "${bmp:-}"' EXIT
ensure_display
ensure_prefix
start_wine

bmp=$(mktemp --suffix .bmp)
args=("${black[@]}")
if [ "$mode" = file ]; then
    args+=("$(winepath -w "$subject" 2>/dev/null)")
else
    args+=(--inline "$subject")
fi
size=$(wine "$BUILD/win32/tools/credits-preview.exe" "${args[@]}" "$(winepath -w "$bmp" 2>/dev/null)" </dev/null | tr -d '\r')
convert "$bmp" "$out"
echo "saved $out ($size)"
