// The clock's platform calls and system readings.
#include "clock_platform.h"

#include <cstring>

#include "clock/time_text.h"

namespace clockwin {

namespace {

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

std::string SystemErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = n && text ? std::string(text, n) : "Error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

namespace {

// The whole path of `module`, in a buffer that grows until it fits.
DWORD ModulePath(HMODULE module, std::wstring& path) {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, &buf[0], static_cast<DWORD>(buf.size()));
        if (n == 0) {
            const DWORD error = GetLastError();
            return error ? error : ERROR_GEN_FAILURE;
        }
        if (n < buf.size()) {
            buf.resize(n);
            path = std::move(buf);
            return 0;
        }
        // Cut off: no path is longer than the system's longest, 32767.
        if (buf.size() > 32767) return ERROR_INSUFFICIENT_BUFFER;
        buf.resize(buf.size() * 2);
    }
}

} // namespace

DWORD ModuleFolder(HMODULE module, std::wstring& folder) {
    std::wstring path;
    if (const DWORD error = ModulePath(module, path)) return error;
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return ERROR_BAD_PATHNAME;
    folder = path.substr(0, slash);
    return 0;
}

std::string ProgramTitle() {
    std::wstring path;
    if (ModulePath(nullptr, path)) return std::string();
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

namespace {
// `axis` is LOGPIXELSX or LOGPIXELSY.
double TwipsPerPixel(int axis) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, axis);
    ReleaseDC(nullptr, screen);
    return 1440.0 / (dpi > 0 ? dpi : 96);
}
} // namespace

double TwipsPerPixelX() { return TwipsPerPixel(LOGPIXELSX); }
double TwipsPerPixelY() { return TwipsPerPixel(LOGPIXELSY); }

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
    return t;
}

DWORD ClockPlatform::ProgramFolder(std::wstring& folder) { return ModuleFolder(nullptr, folder); }

int ClockPlatform::ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type) {
    return MessageBoxA(owner, text.c_str(), caption, type);
}

BOOL ClockPlatform::NotifyIcon(DWORD message, NOTIFYICONDATAA* data) {
    return Shell_NotifyIconA(message, data);
}

SHORT ClockPlatform::AsyncKeyState(int vk) { return GetAsyncKeyState(vk); }

BOOL ClockPlatform::SetForeground(HWND hwnd) { return SetForegroundWindow(hwnd); }

UINT ClockPlatform::PopupMenu(HMENU menu, HWND owner) {
    POINT at{};
    GetCursorPos(&at);
    return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON,
                                            at.x, at.y, 0, owner, nullptr));
}

DWORD ClockPlatform::StartProgram(const std::wstring& path, const std::wstring& commandLine, int show) {
    std::wstring line = commandLine; // CreateProcessW may write into it
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        const DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}

} // namespace clockwin
