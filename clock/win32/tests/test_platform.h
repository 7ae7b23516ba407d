// A clock platform for in-process tests: a time set by the test, and
// recorders in place of the calls that would block or reach outside (sound,
// message boxes, the shell's tray, program start, key state, pop-up menus).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "clock_window.h"
#include "w32/gdi.h"

namespace clocktest {

// The face as it would be painted (WM_PRINTCLIENT into a bitmap of its size),
// read back by `read`, which gets the bitmap's DC. The bitmap outlives the DC
// that holds it.
template <typename F> auto ReadFacePrint(HWND face, F read) {
    w32::WindowDc screen;
    w32::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), 160, 160));
    w32::MemoryDc dc(screen.Get());
    dc.Select(bitmap.Get());
    SendMessageA(face, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
    return read(dc.Get());
}

// The tests write paths in UTF-8; the clock takes them as UTF-16.
inline std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], n);
    return w;
}
inline std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &s[0], n,
                            nullptr, nullptr);
    return s;
}

inline clk::LocalTime Time(int hour, int minute, int second) {
    clk::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 24;
    t.weekday = 4; // Thursday
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// Records the three operations; each can be told to fail.
class FakePlayer : public clockwin::SoundPlayer {
  public:
    std::vector<std::string> calls; // "set <path in UTF-8>", "play", "stop"
    bool setOk = true;
    bool playOk = true;
    std::function<void()> onPlay;
    bool SetFileName(const std::wstring& path) override {
        calls.push_back("set " + Utf8(path));
        return setOk;
    }
    bool Play() override {
        calls.push_back("play");
        if (onPlay) onPlay();
        return playOk;
    }
    void Stop() override { calls.push_back("stop"); }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.rfind(call, 0) == 0;
        return n;
    }
};

// The width of an icon's image; 0 for no icon.
inline int IconWidth(HICON icon) {
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii)) return 0;
    BITMAP bm{};
    GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    return bm.bmWidth;
}

// The notification area as the shell keeps it: one icon per window and id,
// a second add fails and keeps the first.
struct FakeShell {
    bool available = true; // false: no notification area, every add fails
    bool present = false;
    std::string tip; // of the icon present
    // The side of the image the icon present shows, read when it is handed
    // over (the shell keeps a copy).
    int iconSide = 0;
    std::vector<std::string> records; // the first 88 bytes of each add's record
    int adds = 0, failedAdds = 0, deletes = 0;
    bool visibleAtLastDelete = false;
};

struct StartCall {
    std::string path, commandLine; // UTF-8
    int show;
};

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

class FakePlatform : public clockwin::ClockPlatform {
  public:
    clk::LocalTime now = Time(13, 30, 15);
    FakePlayer player;
    std::string folder = "C:\\clockdir"; // UTF-8
    DWORD folderError = 0;               // when set, the folder cannot be read
    std::vector<MessageBoxCall> boxes;
    std::function<void()> duringBox; // runs while the "modal" box is open

    FakeShell shell;
    std::vector<std::string>
        log; // "add", "delete", "foreground", "menu clock", "menu tray", "start"
    SHORT f10 = 0;
    std::function<UINT(HMENU)> chooseFromMenu = [](HMENU) { return 0u; };
    std::vector<StartCall> starts;
    DWORD startError = 0;

    clk::LocalTime Now() override { return now; }
    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data) override {
        if (message == NIM_ADD) {
            log.push_back("add");
            ++shell.adds;
            shell.records.emplace_back(reinterpret_cast<const char*>(data), 88);
            if (shell.present || !shell.available) {
                ++shell.failedAdds;
                return FALSE;
            }
            shell.present = true;
            shell.tip = data->szTip;
            shell.iconSide = IconWidth(data->hIcon);
            return TRUE;
        }
        if (message == NIM_MODIFY) {
            log.push_back("modify");
            if (!shell.present) return FALSE;
            if (data->uFlags & NIF_ICON) shell.iconSide = IconWidth(data->hIcon);
            return TRUE;
        }
        if (message == NIM_DELETE) {
            log.push_back("delete");
            ++shell.deletes;
            shell.visibleAtLastDelete = IsWindowVisible(data->hWnd) != FALSE;
            const bool was = shell.present;
            shell.present = false;
            return was;
        }
        return FALSE;
    }
    SHORT AsyncKeyState(int vk) override { return vk == VK_F10 ? f10 : 0; }
    struct Armed {
        UINT_PTR id;
        UINT ms;
    };
    std::vector<Armed> armed; // every timer armed, in order; they run as well
    void ArmTimer(HWND hwnd, UINT_PTR id, UINT ms) override {
        armed.push_back({id, ms});
        ClockPlatform::ArmTimer(hwnd, id, ms);
    }
    // The wait the clock tick was last armed for, or 0.
    UINT LastTickWait() const {
        for (auto it = armed.rbegin(); it != armed.rend(); ++it)
            if (it->id == clk::kClockTick) return it->ms;
        return 0;
    }
    BOOL SetForeground(HWND) override {
        log.push_back("foreground");
        return TRUE;
    }
    UINT PopupMenu(HMENU menu, HWND) override {
        log.push_back(GetMenuItemCount(menu) == 3 ? "menu tray" : "menu clock");
        return chooseFromMenu(menu);
    }
    POINT menuAt{}; // where the last menu opened from the keyboard opened
    UINT PopupMenuAt(HMENU menu, HWND, POINT at) override {
        log.push_back(GetMenuItemCount(menu) == 3 ? "menu tray at" : "menu clock at");
        menuAt = at;
        return chooseFromMenu(menu);
    }
    DWORD StartProgram(const std::wstring& path, const std::wstring& commandLine,
                       int show) override {
        log.push_back("start");
        starts.push_back({Utf8(path), Utf8(commandLine), show});
        return startError;
    }
    clockwin::SoundPlayer& Player() override { return player; }
    DWORD ProgramFolder(std::wstring& out) override {
        if (folderError) return folderError;
        out = Wide(folder);
        return 0;
    }
    int ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type) override {
        boxes.push_back({owner, text, caption ? caption : "(null)", type});
        if (duringBox) duringBox();
        return IDOK;
    }
};

// Runs the thread's messages for `ms` milliseconds of real time.
inline void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// Runs the thread's messages until `fact` holds; false at the deadline.
template <typename F> bool PumpUntil(F fact, DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (!fact()) {
        if (GetTickCount() - start > ms) return false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    }
    return true;
}

// The knob picture that shows, or kNoCtl unless exactly one of the three does.
inline clockwin::Ctl ShownKnob(const clockwin::AlarmClock& clock) {
    using namespace clockwin;
    int shown = 0;
    Ctl which = KnobAtRest;
    for (Ctl c : {KnobAtRest, KnobTurnedRight, KnobTurnedLeft})
        if (clock.ControlVisible(c)) {
            ++shown;
            which = c;
        }
    return shown == 1 ? which : static_cast<Ctl>(kNoCtl);
}

inline LPARAM At(POINT p) {
    return MAKELPARAM(p.x, p.y);
}

inline POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace clocktest
