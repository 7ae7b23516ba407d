# Shared steps of scripts/run.sh and scripts/test.sh: install what is missing,
# build, give Wine a prefix inside the build folder, and find or start a display.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
export WINEPREFIX="$BUILD/win32/wineprefix"
# The display scales the tests run at besides 96 DPI, each in a prefix of its own.
TEST_DPIS="120 144 192 240 288"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev googletest
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine32:i386
  xvfb xauth xdotool x11-utils libx11-dev imagemagick fonts-wine fonts-liberation sox
  fonts-wqy-microhei clang-format git zlib1g-dev"

log() { printf '== %s\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    log "installing:$missing"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# The C++ sources as .clang-format has them; a difference fails, with the
# command that mends it.
check_format() {
    local files
    if ! files=$(git -C "$ROOT" ls-files '*.cpp' '*.h' '*.c' 2>/dev/null) || [ -z "$files" ]; then
        log "not a git checkout: format check skipped"
        return 0
    fi
    local bad
    bad=$(cd "$ROOT" && echo "$files" | xargs clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
    [ -z "$bad" ] && return 0
    printf '  %s\n' $bad >&2
    log "these files differ from .clang-format; to fix them: clang-format -i \$(git ls-files '*.cpp' '*.h' '*.c')"
    return 1
}

# build_preset PRESET [TARGET...]: configure and build (everything by default).
build_preset() {
    local preset=$1; shift
    log "building $preset"
    cmake --preset "$preset" -DWARNINGS_AS_ERRORS=ON >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset" -- -k 0
    fi
}

# A display for Wine: the user's own, or an Xvfb of ours that ends with the script.
XVFB_PID=""
# True when the X server that wrote lock file $1 still runs.
display_lock_live() {
    local pid
    pid=$(tr -dc '0-9' <"$1" 2>/dev/null)
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

ensure_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    local n
    for n in $(seq 91 190); do
        # A lock whose server has gone (a session ended, a machine restarted
        # with /tmp kept) is stale: Xvfb takes the display over.
        [ -e "/tmp/.X$n-lock" ] && display_lock_live "/tmp/.X$n-lock" && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
        if xdpyinfo >/dev/null 2>&1; then log "started Xvfb on $DISPLAY"; return 0; fi
        kill "$XVFB_PID" 2>/dev/null; XVFB_PID=""
    done
    log "could not start Xvfb"; return 1
}

stop_display() {
    [ -n "$XVFB_PID" ] && { kill "$XVFB_PID" 2>/dev/null || true; }
    XVFB_PID=""
}

# Fonts the prefix finds as Windows' own: Wine's, and a CJK face (WenQuanYi
# Micro Hei) for names in Chinese, Japanese and Korean. Copied afresh each time,
# so that a prefix made before a font was added gets it too.
install_prefix_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -u /usr/share/wine/fonts/* "$fonts/" 2>/dev/null
    cp -u /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts/" 2>/dev/null
    return 0
}

# Windows links its common faces to CJK faces for the letters they lack
# (FontLink\SystemLink); the prefix links them to its CJK face the same way.
link_prefix_fonts() {
    local mark="$WINEPREFIX/.font-links-1" face
    [ -f "$mark" ] && return 0
    for face in "Arial" "Times New Roman" "Courier New" \
                "Liberation Sans" "Liberation Serif" "Liberation Mono"; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    wineserver -w
    touch "$mark"
}

# The prefix: Wine draws its own window frames (no 2 s stall on hide without a
# window manager), the real bitmap fonts, and Arial mapped to Liberation Sans.
ensure_prefix() {
    local stamp="$WINEPREFIX/.prepared-1"
    [ -f "$stamp" ] && { install_prefix_fonts; link_prefix_fonts; return 0; }
    log "creating the Wine prefix in $WINEPREFIX"
    rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    install_prefix_fonts
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /d "Liberation Serif" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1
    wineserver -w
    link_prefix_fonts
    touch "$stamp"
}

# The prefix of a display scale: $WINEPREFIX itself at 96 DPI, else beside it
# with the DPI appended (build/win32/wineprefix-144; CMake's
# wine_test_at_dpi names the same).
prefix_for_dpi() {
    if [ "$1" = 96 ]; then echo "$WINEPREFIX"; else echo "$WINEPREFIX-$1"; fi
}

# ensure_dpi_prefix DPI: a copy of the 96-DPI prefix whose screen has DPI dots
# per inch. Wine 8 takes the DPI from LogPixels under HKCU\Control Panel\Desktop
# and, without it there, from the current hardware profile's Fonts key; both
# are set, so every part of Wine agrees.
ensure_dpi_prefix() {
    local dpi=$1 base="$WINEPREFIX"
    local prefix
    prefix=$(prefix_for_dpi "$dpi")
    [ "$prefix" = "$base" ] && return 0
    local stamp="$prefix/.prepared-dpi-1"
    if [ ! -f "$stamp" ]; then
        log "making the $dpi-DPI Wine prefix in $prefix"
        WINEPREFIX="$base" wineserver -k </dev/null >/dev/null 2>&1 || true
        WINEPREFIX="$base" wineserver -w </dev/null >/dev/null 2>&1 || true
        rm -rf "$prefix"
        cp -a --reflink=auto "$base" "$prefix"
        rm -f "$prefix"/.prepared-dpi-*
        (
            export WINEPREFIX="$prefix"
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
            wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
                /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
            wineserver -w
        )
        touch "$stamp"
    fi
    WINEPREFIX="$prefix" install_prefix_fonts
}

# Every prefix the tests use: the 96-DPI one and one per TEST_DPIS.
ensure_prefixes() {
    ensure_prefix
    local dpi
    for dpi in $TEST_DPIS; do ensure_dpi_prefix "$dpi"; done
}

# Start Wine's server and services outside CTest, so that they do not hold
# CTest's pipes open (it would hang waiting for them); one server a prefix.
start_wine() {
    local dpi prefix
    for dpi in 96 $TEST_DPIS; do
        prefix=$(prefix_for_dpi "$dpi")
        [ -d "$prefix" ] || continue
        WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1
        WINEPREFIX="$prefix" wine cmd /c exit </dev/null >/dev/null 2>&1
    done
}

stop_wine() {
    local dpi prefix
    for dpi in 96 $TEST_DPIS; do
        prefix=$(prefix_for_dpi "$dpi")
        [ -d "$prefix" ] || continue
        WINEPREFIX="$prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
    done
    return 0
}
