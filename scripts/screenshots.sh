#!/usr/bin/env bash
# Makes the README's screenshots again: builds, runs the screenshot tests on a
# private Xvfb (so your own desktop never shows up in them) and writes
# docs/screenshots/clock.png, clock-tray.png and about.png, and the clock at
# 150 % (a 144-DPI prefix) as clock-150.png, and at 300 % (288 DPI) as
# clock-300.png; the About box at 150 % and 300 % as about-150.png and
# about-300.png.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$ROOT"

ensure_packages
build_preset win32 dist readme_shots_tests about_scale_e2e_tests
unset DISPLAY
trap 'stop_wine; stop_display' EXIT
ensure_display
ensure_prefix
ensure_dpi_prefix 144
ensure_dpi_prefix 288
start_wine
shots="$BUILD/screenshots"
rm -f "$shots"/readme-*.bmp
E2E_SHOTS="$(winepath -w "$shots" 2>/dev/null)" \
    ctest --test-dir "$BUILD/win32" -R readme_shots --output-on-failure </dev/null
mkdir -p docs/screenshots
for name in clock tray about clock-150 clock-300; do
    out=$name
    [ "$name" = tray ] && out=clock-tray
    convert "$shots/readme-$name.bmp" "docs/screenshots/$out.png"
done
# The About box at 150 % (about-150.png) and 300 % (about-300.png), in the
# 144- and 288-DPI prefixes.
E2E_SHOTS="$(winepath -w "$shots" 2>/dev/null)" \
    ctest --test-dir "$BUILD/win32" -R 'about_scale_e2e_tests_at_(144|288)' --output-on-failure </dev/null
for pct in 150 300; do
    convert "$shots/readme-about-$pct.bmp" "docs/screenshots/about-$pct.png"
done
log "screenshots written to docs/screenshots/"
