#!/usr/bin/env bash
# The release archive, checked as a user gets it: made by CPack, unpacked into
# an empty folder, and the delivered programs run from there under Wine: the
# clock starts, its About command shows the default credits, and the alarm
# rings with the shipped sound.
#   release_check.sh BUILD_DIR TEST_DIR
set -euo pipefail
build=$1 tests=$2
work="$build/release-check"
rm -rf "$work" && mkdir -p "$work/unpacked" "$work/audio"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
archive=$(ls "$work"/package/about-and-clock-*-win32.zip)
echo "archive: $archive"
(cd "$work/unpacked" && cmake -E tar xf "$archive")
ls "$work/unpacked"
export E2E_DIST
E2E_DIST=$(winepath -w "$work/unpacked" 2>/dev/null)
export XDG_CONFIG_HOME="$work/audio" # where the alarm test sends the sound
cd "$tests"
wine ./release_e2e_tests.exe
wine ./clock_e2e_tests.exe --gtest_filter='ClockAlarmE2E.ArmingAFreshClockRings*'
