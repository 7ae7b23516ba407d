// The display scale as each system offers it: user32's per-monitor calls
// looked up once, and the system-wide DPI, scaled metrics, icons and fonts
// for a DPI where those calls are missing.
#include "w32/dpi.h"

#include "w32/gdi.h"
#include "w32/units.h"

namespace w32 {

namespace {

// user32's per-monitor calls, when this system has them.
struct DpiCalls {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    UINT(WINAPI* dpiForSystem)() = nullptr;
    int(WINAPI* metricForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <typename F> void Find(HMODULE user32, const char* name, F& slot) {
    // The cast between function pointer types is how GetProcAddress is used.
    slot = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

const DpiCalls& Calls() {
    static const DpiCalls calls = [] {
        DpiCalls c;
        if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
            Find(user32, "GetDpiForWindow", c.dpiForWindow);
            Find(user32, "GetDpiForSystem", c.dpiForSystem);
            Find(user32, "GetSystemMetricsForDpi", c.metricForDpi);
            Find(user32, "AdjustWindowRectExForDpi", c.adjustForDpi);
        }
        return c;
    }();
    return calls;
}

} // namespace

int SystemDpi() {
    if (Calls().dpiForSystem) {
        const UINT dpi = Calls().dpiForSystem();
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return ScreenDpi(LOGPIXELSY);
}

int WindowDpi(HWND hwnd) {
    if (hwnd && Calls().dpiForWindow) {
        const UINT dpi = Calls().dpiForWindow(hwnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    RECT r{0, 0, clientWidth, clientHeight};
    const BOOL ok = Calls().adjustForDpi
                        ? Calls().adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))
                        : AdjustWindowRectEx(&r, style, FALSE, exStyle);
    if (!ok) r = RECT{0, 0, clientWidth, clientHeight};
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int SystemMetricForDpi(int index, int dpi) {
    if (Calls().metricForDpi) return Calls().metricForDpi(index, static_cast<UINT>(dpi));
    // Without the call the metric is the system's; scale it from the
    // system's DPI to the one asked for.
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

HICON LoadIconForDpi(HINSTANCE instance, int id, bool smallIcon, int dpi) {
    const int side = SystemMetricForDpi(smallIcon ? SM_CXSMICON : SM_CXICON, dpi);
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
}

HFONT MakeFontForDpi(const char* face, double points, bool bold, int dpi) {
    LOGFONTA lf{};
    lf.lfHeight = FontHeightForPoints(points, dpi);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // The bitmap face "MS Sans Serif" has no strikes for the larger scales
    // (it would stay at its largest); its outline twin keeps the size.
    if (dpi != kBaseDpi && lstrcmpiA(face, "MS Sans Serif") == 0) face = "Microsoft Sans Serif";
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

} // namespace w32
