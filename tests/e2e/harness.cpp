// End-to-end harness: processes, windows, pixels, message boxes and input.
#include "harness.h"

#include "w32test/temp_folder.h"

#include "w32/gdi.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace e2e {

namespace {

std::string ExeDir() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of("\\/"));
}

std::string Env(const char* name) {
    char buf[MAX_PATH * 2] = "";
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf) : std::string();
}

void MakeDirs(const std::string& dir) {
    for (std::size_t i = 3; i <= dir.size(); ++i)
        if (i == dir.size() || dir[i] == '\\') CreateDirectoryA(dir.substr(0, i).c_str(), nullptr);
}

void DeleteTree(const std::string& dir) {
    w32test::RemoveTree(FromAnsi(dir));
}

struct FindWindowsArgs {
    DWORD pid;
    bool visibleOnly;
    std::vector<HWND>* out;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
    auto* args = reinterpret_cast<FindWindowsArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == args->pid && (!args->visibleOnly || IsWindowVisible(hwnd)))
        args->out->push_back(hwnd);
    return TRUE;
}

void MouseEvent(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

DWORD DownFlag(int button) {
    return button == 2   ? MOUSEEVENTF_RIGHTDOWN
           : button == 4 ? MOUSEEVENTF_MIDDLEDOWN
                         : MOUSEEVENTF_LEFTDOWN;
}
DWORD UpFlag(int button) {
    return button == 2   ? MOUSEEVENTF_RIGHTUP
           : button == 4 ? MOUSEEVENTF_MIDDLEUP
                         : MOUSEEVENTF_LEFTUP;
}

} // namespace

std::string DistDir() {
    const std::string env = Env("E2E_DIST");
    return env.empty() ? ExeDir() + "\\..\\..\\dist" : env;
}

std::string ArtDir() {
    const std::string env = Env("E2E_ART");
    return env.empty() ? ExeDir() + "\\..\\..\\art" : env;
}

std::string ShotsDir() {
    std::string dir = Env("E2E_SHOTS");
    if (dir.empty()) dir = ExeDir() + "\\..\\..\\screenshots";
    MakeDirs(dir);
    return dir;
}

std::string FreshDir(const std::string& name) {
    const std::string dir = ExeDir() + "\\scratch\\" + name;
    DeleteTree(dir);
    MakeDirs(dir);
    return dir;
}

bool CopyDist(const std::string& dir, const std::vector<std::string>& skip) {
    const std::string from = DistDir();
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((from + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string name = fd.cFileName;
        bool skipped = false;
        for (const std::string& s : skip)
            skipped = skipped || lstrcmpiA(s.c_str(), name.c_str()) == 0;
        if (skipped) continue;
        ok = CopyFileA((from + "\\" + name).c_str(), (dir + "\\" + name).c_str(), FALSE) && ok;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return ok;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

WindowInfo Info(HWND hwnd) {
    WindowInfo w;
    char buf[256] = "";
    GetClassNameA(hwnd, buf, sizeof buf);
    w.className = buf;
    w.text = WindowText(hwnd);
    w.style = GetWindowLongA(hwnd, GWL_STYLE);
    w.exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
    GetWindowRect(hwnd, &w.window);
    RECT c;
    GetClientRect(hwnd, &c);
    POINT tl{0, 0};
    ClientToScreen(hwnd, &tl);
    w.client = RECT{tl.x, tl.y, tl.x + c.right, tl.y + c.bottom};
    w.visible = IsWindowVisible(hwnd) != FALSE;
    return w;
}

COLORREF Shot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Shot::SaveBmp(const std::string& path) const {
    const int stride = width * 3 + ((4 - width * 3 % 4) % 4);
    std::string file(54 + static_cast<std::size_t>(stride) * height, '\0');
    auto put32 = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::size_t row = 54 + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            file[row + x * 3 + 0] = static_cast<char>(p & 0xFF);
            file[row + x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
            file[row + x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
        }
    }
    return WriteFile(path, file);
}

Shot ReadBmp(const std::string& path) {
    const std::string file = ReadFile(path);
    auto get = [&](std::size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(file[at + i])) << (8 * i);
        return v;
    };
    Shot shot;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || get(28, 2) != 24 || get(30, 4) != 0)
        return shot;
    const int width = static_cast<int>(get(18, 4));
    const int height = static_cast<int>(get(22, 4)); // bottom-up
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t offset = get(10, 4);
    if (width <= 0 || height <= 0 || offset + stride * height > file.size()) return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x) * 3;
            shot.pixels[static_cast<std::size_t>(y) * width + x] = get(at, 3);
        }
    }
    return shot;
}

double EdgeSharpness(const Shot& shot, const std::vector<w32test::PixelArea>& areas, double scale) {
    return w32test::EdgeSharpness(areas, scale, [&](int x, int y) {
        const COLORREF c = shot.At(x, y);
        return w32test::Grey(GetRValue(c), GetGValue(c), GetBValue(c));
    });
}

bool SameIn(const Shot& shot, const std::vector<w32test::PixelArea>& areas,
            const std::vector<uint8_t>& bgr, int width) {
    for (const w32test::PixelArea& a : areas)
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
                if (x >= width || at + 2 >= bgr.size() ||
                    shot.At(x, y) != RGB(bgr[at + 2], bgr[at + 1], bgr[at]))
                    return false;
            }
    return true;
}

Shot Capture(const RECT& r) {
    Shot shot;
    shot.width = r.right - r.left;
    shot.height = r.bottom - r.top;
    if (shot.width <= 0 || shot.height <= 0) return Shot{};
    w32::WindowDc screen;
    BITMAPINFO bi = w32::TopDownDib32(shot.width, shot.height);
    void* bits = nullptr;
    // Declared before the DC, so that it is deleted after it.
    w32::Bitmap dib(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    w32::MemoryDc mem(screen.Get());
    if (!dib || !mem.Get()) return Shot{};
    w32::SelectScope select(mem.Get(), dib.Get());
    BitBlt(mem.Get(), 0, 0, shot.width, shot.height, screen.Get(), r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    shot.pixels.assign(p, p + static_cast<std::size_t>(shot.width) * shot.height);
    for (uint32_t& px : shot.pixels)
        px &= 0x00FFFFFF;
    return shot;
}

Shot CaptureWindow(HWND hwnd) {
    return Capture(Info(hwnd).window);
}
Shot CaptureClient(HWND hwnd) {
    return Capture(Info(hwnd).client);
}

void SaveScreen(const std::string& name) {
    const RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    Capture(all).SaveBmp(ShotsDir() + "\\" + name + ".bmp");
}

std::string ReadFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string();
    std::string out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

std::string DosPath(const std::string& unixPath) {
    using ToDos = WCHAR*(CDECL*)(const char*);
    const auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos || unixPath.empty()) return std::string();
    WCHAR* dos = toDos(unixPath.c_str());
    if (!dos) return std::string();
    char out[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, dos, -1, out, sizeof out, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, dos);
    return out;
}

std::string EnvVar(const std::string& name) {
    return Env(name.c_str());
}

std::wstring FromAnsi(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

void DeleteTreeW(const std::wstring& dir) {
    w32test::RemoveTree(dir);
}

const wchar_t kUnicodeUserName[] = L"\u0141ukasz \u674E";

std::wstring FreshUnicodeDist(const std::string& name) {
    const std::wstring folder = FromAnsi(FreshDir(name)) + L"\\" + kUnicodeUserName;
    DeleteTreeW(folder);
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return std::wstring();
    const std::wstring from = FromAnsi(DistDir());
    for (const wchar_t* file : {L"about.exe", L"clock.exe", L"dat.exe", L"alrmSnd.wav"})
        if (!CopyFileW((from + L"\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE))
            return std::wstring();
    return folder;
}

std::string AudioToFile(const std::string& name) {
    const std::string config = EnvVar("XDG_CONFIG_HOME");
    const std::string configDos = DosPath(config);
    if (configDos.empty()) return std::string();
    CreateDirectoryA(configDos.c_str(), nullptr);
    CreateDirectoryA((configDos + "\\alsa").c_str(), nullptr);
    const std::string sink = config + "/" + name + ".raw";
    DeleteFileA(DosPath(sink).c_str());
    WriteFile(configDos + "\\alsa\\asoundrc",
              "pcm.!default { type file; slave.pcm \"null\"; format \"raw\"; file \"|/bin/sh -c "
              "'cat >> " +
                  sink + "'\" }\n");
    return DosPath(sink);
}

Program::Program(const std::string& exePath, const std::string& args, const std::string& cwd) {
    // The command line is the quoted program path, then the raw argument text.
    std::string cmd = "\"" + exePath + "\"";
    if (!args.empty()) cmd += " " + args;
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    startTick_ = GetTickCount();
    if (CreateProcessA(exePath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       cwd.empty() ? nullptr : cwd.c_str(), &si, &pi)) {
        CloseHandle(pi.hThread);
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
        WaitForInputIdle(process_, 5000);
    }
}

Program::Program(const std::wstring& exePath, const std::wstring& args, const std::wstring& cwd) {
    std::wstring cmd = L"\"" + exePath + L"\"";
    if (!args.empty()) cmd += L" " + args;
    std::vector<wchar_t> line(cmd.begin(), cmd.end());
    line.push_back(L'\0');
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    startTick_ = GetTickCount();
    if (CreateProcessW(exePath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       cwd.empty() ? nullptr : cwd.c_str(), &si, &pi)) {
        CloseHandle(pi.hThread);
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
        WaitForInputIdle(process_, 5000);
    }
}

Program::~Program() {
    Kill();
    if (process_) CloseHandle(process_);
}

Program::Program(Program&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), pid_(other.pid_),
      startTick_(other.startTick_) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        Kill();
        if (process_) CloseHandle(process_);
        process_ = std::exchange(other.process_, nullptr);
        pid_ = other.pid_;
        startTick_ = other.startTick_;
    }
    return *this;
}

bool Program::Running() const {
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool Program::WaitExit(DWORD ms, DWORD* exitCode) const {
    if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(process_, exitCode);
    return true;
}

DWORD Program::MillisToExit() const {
    FILETIME created, exited, kernel, user;
    if (!process_ || !GetProcessTimes(process_, &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& f) {
        return ((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) /
               10000ull;
    };
    return static_cast<DWORD>(ms(exited) - ms(created));
}

void Program::Kill() {
    if (Running()) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
}

std::vector<HWND> Program::Windows(bool visibleOnly) const {
    std::vector<HWND> out;
    FindWindowsArgs args{pid_, visibleOnly, &out};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&args));
    return out;
}

HWND Program::WaitWindow(const char* className, DWORD ms) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND h : Windows(true))
                if (!className || Info(h).className == className) {
                    found = h;
                    return true;
                }
            return false;
        },
        ms);
    return found;
}

HWND Program::WaitMessageBox(DWORD ms) const {
    return WaitWindow("#32770", ms);
}

std::string WindowText(HWND hwnd) {
    char buf[4096] = "";
    // WM_GETTEXT reads another process's static controls too.
    SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return buf;
}

std::string MessageBoxText(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? WindowText(text) : std::string();
}

void PressOk(HWND box) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

bool IsStopBoxWithOk(HWND box) {
    int buttons = 0;
    bool ok = false;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpiA(cls, "Button") == 0 && IsWindowVisible(c)) {
            ++buttons;
            ok = ok || GetDlgCtrlID(c) == IDOK;
        }
    }
    // The icon is the static with SS_ICON. Under Wine each process loads its
    // own copy of the system's hand, so the handles differ; the stop icon is
    // told by its red disc instead.
    bool stop = false;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0 ||
            (GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            continue;
        const HICON shown = reinterpret_cast<HICON>(SendMessageA(c, STM_GETICON, 0, 0));
        if (shown == LoadIcon(nullptr, IDI_HAND)) stop = true;
        const Shot icon = CaptureWindow(c);
        int red = 0;
        for (uint32_t p : icon.pixels)
            red += ((p >> 16) & 0xFF) > 170 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
        stop = stop || red >= 40;
    }
    return buttons == 1 && ok && stop;
}

void MoveMouse(POINT p) {
    SetCursorPos(p.x, p.y);
    MouseEvent(MOUSEEVENTF_MOVE);
    ::Sleep(30);
}

void MouseDown(POINT p, int button) {
    SetCursorPos(p.x, p.y);
    MouseEvent(DownFlag(button));
}

void MouseUp(POINT p, int button) {
    SetCursorPos(p.x, p.y);
    MouseEvent(UpFlag(button));
}

void Click(POINT p, int button) {
    MoveMouse(p);
    MouseDown(p, button);
    ::Sleep(30);
    MouseUp(p, button);
}

void DoubleClick(POINT p) {
    Click(p, 1);
    ::Sleep(40);
    Click(p, 1);
}

void KeyPress(WORD vk) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

void MenuKeys(HWND menu, const std::vector<WORD>& keys) {
    for (WORD vk : keys) {
        PostMessageA(menu, WM_KEYDOWN, vk, 1);
        PostMessageA(menu, WM_KEYUP, vk, 0xC0000001);
        ::Sleep(60);
    }
}

void MenuChoose(HWND menu, char mnemonic) {
    PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(mnemonic)), 1);
}

std::vector<HWND> TrayIcons() {
    std::vector<HWND> icons;
    HWND tray = FindWindowA(nullptr, "Wine System Tray");
    if (!tray || !IsWindowVisible(tray)) return icons;
    for (HWND c = GetWindow(tray, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c) && Info(c).className == "__winex11_tray_icon") icons.push_back(c);
    return icons;
}

POINT Centre(HWND hwnd) {
    const RECT r = Info(hwnd).window;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT ClientToScreenPt(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

void Wait(DWORD ms) {
    ::Sleep(ms);
}

bool WaitDrawn(HWND hwnd, DWORD ms) {
    return WaitUntil(
        [&] {
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &result))
                return false;
            const Shot shot = CaptureClient(hwnd);
            for (uint32_t p : shot.pixels)
                if (p != shot.pixels.front()) return true;
            return false;
        },
        ms);
}

bool WaitMoving(HWND hwnd, DWORD ms) {
    const DWORD start = GetTickCount();
    if (!WaitDrawn(hwnd, ms)) return false;
    const Shot first = CaptureClient(hwnd);
    const DWORD spent = GetTickCount() - start;
    return WaitUntil([&] { return !CaptureClient(hwnd).SameAs(first); },
                     spent < ms ? ms - spent : 0);
}

bool HoldsPointer(HWND hwnd) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &gui)) return false;
    return gui.hwndCapture != nullptr || (gui.flags & GUI_INMOVESIZE) != 0;
}

namespace {
std::string Describe(HWND hwnd) {
    if (!hwnd) return "none";
    const WindowInfo w = Info(hwnd);
    char buf[64];
    snprintf(buf, sizeof buf, "%p", static_cast<void*>(hwnd));
    return std::string(buf) + " " + w.className + " \"" + w.text + "\"";
}
} // namespace

std::string DescribeInput() {
    const HWND fg = GetForegroundWindow();
    std::string s = "foreground " + Describe(fg);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (fg && GetGUIThreadInfo(GetWindowThreadProcessId(fg, nullptr), &gui)) {
        s += "; its focus " + Describe(gui.hwndFocus) + ", capture " + Describe(gui.hwndCapture);
        if (gui.flags & GUI_INMENUMODE) s += ", in a menu";
        if (gui.flags & GUI_INMOVESIZE) s += ", in a move loop";
    }
    POINT at{};
    GetCursorPos(&at);
    s += "; under the pointer (" + std::to_string(at.x) + "," + std::to_string(at.y) + ") " +
         Describe(WindowFromPoint(at));
    return s;
}

SYSTEMTIME Now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t;
}

bool SameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wDay == b.wDay && a.wHour == b.wHour && a.wMinute == b.wMinute;
}

SYSTEMTIME WaitForMinuteWithTimeLeft(int seconds) {
    SYSTEMTIME t = Now();
    if (60 - t.wSecond < seconds) {
        std::printf("waiting for a minute with %d seconds left (now :%02u)\n", seconds, t.wSecond);
        std::fflush(stdout);
    }
    while (60 - t.wSecond < seconds) {
        ::Sleep(100);
        t = Now();
    }
    return t;
}

bool WaitWindowOrBox(const Program& program, const char* className, HWND& window, HWND& box,
                     DWORD ms) {
    return WaitUntil(
        [&] {
            box = program.WaitMessageBox(0);
            window = program.WaitWindow(className, 0);
            return box || window || !program.Running();
        },
        ms);
}

} // namespace e2e
