// Tooltips for windowless parts.
#include "tooltip.h"

#include <commctrl.h>

namespace clockwin {

Tooltips::~Tooltips() {
    if (tip_) DestroyWindow(tip_);
}

namespace {

// The common controls library, loaded when the first tooltip is made rather
// than with the program: its start-up is most of the clock's before its first
// frame. The program's manifest picks its version.
bool LoadCommonControls() {
    static const bool loaded = [] {
        HMODULE lib = LoadLibraryW(L"comctl32.dll");
        if (!lib) return false;
        using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init = reinterpret_cast<Init>(
            reinterpret_cast<void*>(GetProcAddress(lib, "InitCommonControlsEx")));
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        return init && init(&icc);
    }();
    return loaded;
}

} // namespace

bool Tooltips::Create(TextAt textAt) {
    textAt_ = std::move(textAt);
    if (!LoadCommonControls()) return false;
    // Not owned by the window it serves: under Wine a window that owns a
    // topmost pop-up can no longer be made topmost itself.
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    return tip_ != nullptr;
}

void Tooltips::AddWindow(HWND hwnd) {
    if (!tip_) return;
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    ti.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void Tooltips::Relay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const {
    if (!tip_ || msg < WM_MOUSEFIRST || msg > WM_MOUSELAST) return;
    const DWORD pos = GetMessagePos();
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = static_cast<DWORD>(GetMessageTime());
    m.pt = POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

bool Tooltips::OnNotify(LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (!tip_ || hdr->hwndFrom != tip_ || hdr->code != TTN_GETDISPINFOA) return false;
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
    HWND hwnd = reinterpret_cast<HWND>(hdr->idFrom);
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    buffer_ = textAt_ ? textAt_(hwnd, pt) : std::string();
    info->lpszText = const_cast<char*>(buffer_.c_str());
    return true;
}

void Tooltips::PartChanged(HWND hwnd, int part) {
    if (hwnd == lastWindow_ && part == lastPart_) return;
    lastWindow_ = hwnd;
    lastPart_ = part;
    if (tip_) SendMessageA(tip_, TTM_POP, 0, 0);
}

} // namespace clockwin
