#!/usr/bin/env bash
# Long, bounded runs beside the tests: the credits reader's fuzz target on its
# saved corpus, the About box scrolling and the clock ticking with its time sped
# up, each watched for growth in memory and GDI/USER objects.
#   scripts/soak.sh           a short run of each (a few minutes in all)
#   scripts/soak.sh --long    the long runs
set -euo pipefail
source "$(dirname "$0")/lib.sh"
here=$ROOT
ensure_packages
build_preset native
build_preset win32
trap stop_display EXIT
ensure_display
ensure_prefix
status=0
for soak in "$here"/tests/soak/*_soak.sh; do
    [ -e "$soak" ] || continue
    echo "== $(basename "$soak") $*"
    bash "$soak" "$@" || status=1
done
exit $status
