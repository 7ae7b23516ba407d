// The clock's platform calls and system readings.
#include "clock_platform.h"

#include <cstring>

#include "clock/time_text.h"

namespace clockwin {

namespace {

// The model's file names are plain ASCII.
std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

SYSTEMTIME ToSystemTime(const clk::LocalTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wDayOfWeek = static_cast<WORD>(t.weekday);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    return st;
}

std::string FormatDate(const SYSTEMTIME& st, const char* picture) {
    char buf[128] = "";
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, picture, buf, sizeof buf);
    return buf;
}

} // namespace

std::string LongTimeText(const clk::LocalTime& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    char buf[128] = "";
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, sizeof buf);
    return buf;
}

std::string DateTipText(const clk::LocalTime& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    return clk::DateTooltip(FormatDate(st, "dddd"), FormatDate(st, "MMMM"), t.year);
}

std::string ProgramTitle() {
    std::wstring path;
    if (w32::ModulePath(nullptr, path)) return std::string();
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    // The message box takes its caption in the ANSI code page.
    const int n = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string title(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, &title[0], n, nullptr, nullptr);
    title.resize(std::strlen(title.c_str()));
    return title;
}

clk::LocalTime ClockPlatform::Now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    clk::LocalTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.weekday = st.wDayOfWeek;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.millisecond = st.wMilliseconds;
    return t;
}

DWORD ClockPlatform::ProgramFolder(std::wstring& folder) {
    return ModuleFolder(nullptr, folder);
}

int ClockPlatform::ShowMessage(HWND owner, const std::string& text, const char* caption,
                               UINT type) {
    return MessageBoxA(owner, text.c_str(), caption, type);
}

// The shell's library is loaded when the tray is first used, not with the
// program: it brings the common controls and more with it, most of the clock's
// start-up under Wine.
BOOL ClockPlatform::NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
    using Notify = BOOL(WINAPI*)(DWORD, NOTIFYICONDATAA*);
    static const Notify notify = [] {
        HMODULE lib = LoadLibraryW(L"shell32.dll");
        return lib ? reinterpret_cast<Notify>(
                         reinterpret_cast<void*>(GetProcAddress(lib, "Shell_NotifyIconA")))
                   : nullptr;
    }();
    if (!notify) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return notify(message, data);
}

SHORT ClockPlatform::AsyncKeyState(int vk) {
    return GetAsyncKeyState(vk);
}

BOOL ClockPlatform::SetForeground(HWND hwnd) {
    return SetForegroundWindow(hwnd);
}

void ClockPlatform::ArmTimer(HWND hwnd, UINT_PTR id, UINT ms) {
    SetTimer(hwnd, id, ms, nullptr);
}

UINT ClockPlatform::PopupMenu(HMENU menu, HWND owner) {
    POINT at{};
    GetCursorPos(&at);
    return PopupMenuAt(menu, owner, at);
}

UINT ClockPlatform::PopupMenuAt(HMENU menu, HWND owner, POINT at) {
    return static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at.x,
                       at.y, 0, owner, nullptr));
}

DWORD ClockPlatform::StartProgram(const std::wstring& path, const std::wstring& commandLine,
                                  int show) {
    std::wstring line = commandLine; // CreateProcessW may write into it
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        const DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}

// Runs inside the clock tick. Without the program's folder there is no
// sound to look for; never the current folder instead.
bool PlayFromProgramFolder(ClockPlatform& platform, const std::string& name) {
    SoundPlayer& player = platform.Player();
    std::wstring folder;
    return platform.ProgramFolder(folder) == 0 && player.SetFileName(folder + L"\\" + Wide(name)) &&
           player.Play();
}

// A folder that cannot be read fails as a start does.
DWORD StartFromProgramFolder(ClockPlatform& platform, const std::string& name) {
    const std::wstring wide = Wide(name);
    std::wstring folder;
    DWORD error = platform.ProgramFolder(folder);
    if (error == 0) error = platform.StartProgram(folder + L"\\" + wide, wide, SW_SHOWNORMAL);
    return error;
}

// The designed place, scaled, can leave part of the clock beyond the edge
// of a small screen at a large scale (1136 + 296 pixels at 200 % on a screen
// 1280 wide); it is moved just far enough to show whole. Wherever it fits, it
// stays where it was laid out.
RECT OnMonitor(const RECT& r) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi)) return r;
    const RECT& work = mi.rcWork;
    LONG x = r.left, y = r.top;
    if (r.right > work.right) x -= r.right - work.right;
    if (r.bottom > work.bottom) y -= r.bottom - work.bottom;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    return RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

void KeepOnMonitor(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r)) return;
    const RECT kept = OnMonitor(r);
    if (kept.left != r.left || kept.top != r.top)
        SetWindowPos(hwnd, nullptr, kept.left, kept.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace clockwin
