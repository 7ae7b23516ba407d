// The About box delivered into a folder whose name the ANSI code page cannot
// hold (a user's own name, "Łukasz 李", on a Western system), started there
// through the Unicode call the way the shell starts it: its own dat.exe, a
// credits file of that folder named on the command line, and the report of a
// missing dat.exe with the folder's name as written. And a credits file saved
// as UTF-8 with Latin, Greek, Cyrillic and CJK names: each name found on the
// screen, letter for letter, as the system draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "w32/gdi.h"

namespace {

using namespace e2e;

bool WriteFileW(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

// A fresh folder for the case, holding "Łukasz 李" with the delivered files.
struct UnicodeFolder {
    std::wstring parent;
    std::wstring path;

    explicit UnicodeFolder(const std::string& name) : parent(FromAnsi(FreshDir(name))) {
        path = parent + L"\\" + kUnicodeUserName;
        DeleteTreeW(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }

    bool CopyDelivered() const {
        const std::wstring from = FromAnsi(DistDir());
        bool ok = true;
        for (const wchar_t* file : {L"about.exe", L"dat.exe", L"clock.exe", L"alrmSnd.wav"})
            ok = CopyFileW((from + L"\\" + file).c_str(), (path + L"\\" + file).c_str(), FALSE) &&
                 ok;
        return ok;
    }
};

bool IsYellow(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 200 && g > 200 && b < 120;
}
bool IsCyan(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r < 100 && g > 200 && b > 200;
}

// The text window: 285 x 196 at (16, 24) of picOut's drawable area.
Shot TextWindow(HWND window) {
    const HWND picOut = GetDlgItem(GetDlgItem(window, 1), 2);
    const POINT tl = ClientToScreenPt(picOut, 16, 24);
    return Capture(RECT{tl.x, tl.y, tl.x + 285, tl.y + 196});
}

bool Unrolled(HWND window) {
    return Info(window).ClientHeight() == 306;
}

std::wstring WideText(HWND hwnd) {
    wchar_t buf[4096] = L"";
    SendMessageTimeoutW(hwnd, WM_GETTEXT, sizeof buf / sizeof buf[0], reinterpret_cast<LPARAM>(buf),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    std::wstring text = buf;
    text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
    return text;
}

// Waits for the About window or an error box; fails the test on a box.
HWND WindowWithoutBox(const Program& about) {
    HWND window = nullptr, box = nullptr;
    EXPECT_TRUE(WaitWindowOrBox(about, "AboutWindow", window, box, 20000))
        << "neither the window nor the error box came";
    if (box) {
        ADD_FAILURE() << "an error box: " << MessageBoxText(box);
        PressOk(box);
        window = about.WaitWindow("AboutWindow", 10000);
    }
    return window;
}

const std::string kCyan = "<F.COLOR:16776960>";

TEST(AboutInAUnicodeFolder, ShowsItsOwnDatExe) {
    const UnicodeFolder folder("unicode-default");
    ASSERT_TRUE(folder.CopyDelivered());
    Program about(folder.path + L"\\about.exe", L"", folder.path);
    ASSERT_TRUE(about.Started());
    const HWND window = WindowWithoutBox(about);
    ASSERT_NE(window, nullptr);

    // The credits move over the rose; an empty list would leave it still.
    ASSERT_TRUE(WaitUntil([&] { return Unrolled(window); }, 10000));
    const Shot first = TextWindow(window);
    EXPECT_TRUE(WaitUntil([&] { return !TextWindow(window).SameAs(first); }, 5000))
        << "the text window never changes: no credits were read";
    SaveScreen("about-unicode-folder");
}

TEST(AboutInAUnicodeFolder, ReadsACreditsFileOfThatFolderNamedOnTheCommandLine) {
    const UnicodeFolder folder("unicode-named");
    ASSERT_TRUE(folder.CopyDelivered());
    std::string lines;
    for (int i = 1; i <= 14; ++i)
        lines += "line " + std::to_string(i) + kCyan + "\r\n";
    const std::wstring credits = folder.path + L"\\Zo\xEB \x674E.txt";
    ASSERT_TRUE(WriteFileW(credits, lines));

    // Started from elsewhere, so only the full path can find the file.
    Program about(folder.path + L"\\about.exe", credits, folder.parent);
    ASSERT_TRUE(about.Started());
    const HWND window = WindowWithoutBox(about);
    ASSERT_NE(window, nullptr);

    bool cyan = false, yellow = false;
    WaitUntil(
        [&] {
            for (uint32_t p : TextWindow(window).pixels) {
                cyan = cyan || IsCyan(p);
                yellow = yellow || IsYellow(p);
            }
            return cyan || yellow;
        },
        8000);
    EXPECT_TRUE(cyan) << "the file's lines show";
    EXPECT_FALSE(yellow) << "the path is not shown as inline text";
}

TEST(AboutInAUnicodeFolder, AMissingDatExeIsReportedWithTheFolderAsWritten) {
    const UnicodeFolder folder("unicode-missing");
    ASSERT_TRUE(folder.CopyDelivered());
    ASSERT_TRUE(DeleteFileW((folder.path + L"\\dat.exe").c_str()));
    Program about(folder.path + L"\\about.exe", L"", folder.path);
    ASSERT_TRUE(about.Started());
    const HWND box = about.WaitMessageBox(20000);
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_TRUE(IsStopBoxWithOk(box));
    EXPECT_EQ(WideText(GetDlgItem(box, 0xFFFF)), folder.path + L"\\dat.exe\r53File not found");
    PressOk(box);
    EXPECT_NE(about.WaitWindow("AboutWindow", 10000), nullptr);
}

// ---- names in every script ---------------------------------------------------

// A name drawn by this process in the face and size the credits ask for,
// white on black: what the line must look like on the screen.
struct Glyphs {
    int width = 0, height = 0; // of the whole cell, margin included
    int margin = 0;            // columns left of the text position
    int advance = 0;           // the text's width, which centres it
    std::vector<uint8_t> coverage;
    int At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

Glyphs Draw(const std::wstring& text, const wchar_t* face, int points) {
    Glyphs g;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>((points * 20 * dpi + 720) / 1440);
    lf.lfWeight = 10; // the default style's weight
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    g.advance = size.cx;
    g.margin = size.cy;
    g.width = size.cx + 2 * g.margin;
    g.height = size.cy + g.margin;
    BITMAPINFO bi = w32::TopDownDib32(g.width, g.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, g.margin, 0, text.data(), static_cast<int>(text.size()));
    GdiFlush();
    const uint32_t* px = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < g.width * g.height; ++i) {
        const uint32_t p = px[i];
        const int c = std::max({static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                                static_cast<int>(p >> 16 & 0xFF)});
        g.coverage.push_back(static_cast<uint8_t>(c));
    }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteObject(font);
    return g;
}

bool IsPureCyan(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r < 60 && g > 200 && b > 200;
}

// Whether the text window shows `name`, centred as the box centres it, at any
// height, whole or with its top cut off by the window's edge: nearly every
// pixel the glyphs cover fully is cyan there, and nearly nothing cyan stands
// where they leave the cell empty.
bool Shows(const Shot& frame, const Glyphs& name) {
    int x0 = name.width, x1 = -1, y0 = name.height, y1 = -1, solid = 0;
    for (int y = 0; y < name.height; ++y)
        for (int x = 0; x < name.width; ++x)
            if (name.At(x, y) > 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
                solid += name.At(x, y) >= 250;
            }
    if (x1 < 0 || solid < 20) return false;
    const int centred = (frame.width - name.advance) / 2 - name.margin;
    for (int dx = -2; dx <= 2; ++dx)
        for (int top = -y1; top + y1 < frame.height; ++top) {
            const int left = centred + dx;
            if (left + x0 < 0 || left + x1 >= frame.width) continue;
            int hits = 0, strays = 0, visible = 0;
            // The cell and two columns either side, where a stray mark
            // (a "ï»¿" before the first letter, say) would show.
            for (int y = std::max(y0, -top); y <= y1; ++y)
                for (int x = x0 - 2; x <= x1 + 2; ++x) {
                    const int fx = left + x, fy = top + y;
                    if (fx < 0 || fx >= frame.width) continue;
                    const bool cyan =
                        IsPureCyan(frame.pixels[static_cast<std::size_t>(fy) * frame.width + fx]);
                    const int covered = x >= 0 && x < name.width ? name.At(x, y) : 0;
                    if (covered >= 250) {
                        ++visible;
                        hits += cyan;
                    } else if (covered < 16) {
                        strays += cyan;
                    }
                }
            // At least a third of the glyphs, and enough of them to tell.
            if (visible * 3 < solid || visible < 60) continue;
            if (hits * 100 >= visible * 95 && strays * 100 <= visible * 3) return true;
        }
    return false;
}

struct Name {
    const char* what;
    const char* utf8;
    const wchar_t* wide;
    const wchar_t* face;
    int points;
};

// The strip's top 59 pixels are above the window whenever it has come round,
// so the first line, where a misread mark would stand, is tall enough to show.
const Name kNames[] = {
    {"the first line", "Zo\xC3\xAB", L"Zo\xEB", L"Arial", 72},
    {"Latin", "\xC3\x85ngstr\xC3\xB6m Andr\xC3\xA9", L"\xC5ngstr\xF6m Andr\xE9", L"Arial", 14},
    {"Greek", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xCE\xA0\xCE\xB1\xCF\x80\xCE\xAC",
     L"\x3A9\x3BC\x3AD\x3B3\x3B1 \x3A0\x3B1\x3C0\x3AC", L"Arial", 14},
    {"Cyrillic",
     "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0 "
     "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0",
     L"\x416\x430\x43D\x43D\x430 \x418\x432\x430\x43D\x43E\x432\x430", L"Arial", 14},
    {"CJK", "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99 \xE7\x8E\x8B\xE8\x8A\xB3",
     L"\x674E\x5C0F\x9F99 \x738B\x82B3", L"WenQuanYi Micro Hei", 14},
    {"Polish", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87", L"\x141ukasz \x17B\xF3\x142\x107",
     L"Arial", 14},
    // Arial has no CJK letters: the system's font linking finds them.
    {"CJK in a Latin face", "Wang \xE7\x8E\x8B\xE8\x8A\xB3", L"Wang \x738B\x82B3", L"Arial", 14},
};

TEST(AboutUnicodeCredits, AUtf8FileShowsEveryNameAsWrittenAndNoMark) {
    const std::string dir = FreshDir("unicode-credits");
    ASSERT_TRUE(CopyDist(dir));
    std::string file = "\xEF\xBB\xBF";
    for (const Name& n : kNames) {
        int units = 0;
        for (const wchar_t* f = n.face; *f; ++f)
            ++units;
        const std::string face(n.face, n.face + units); // the faces are ASCII
        file += std::string(n.utf8) + "<F.NAMEX:" + face + "><F.SIZEX:" + std::to_string(n.points) +
                "><F.COLOR:&HFFFF00>\r\n";
    }
    ASSERT_TRUE(WriteFile(dir + "\\names.txt", file));

    std::vector<Glyphs> names;
    for (const Name& n : kNames)
        names.push_back(Draw(n.wide, n.face, n.points));

    Program about(dir + "\\about.exe", "names.txt", dir);
    ASSERT_TRUE(about.Started());
    const HWND window = WindowWithoutBox(about);
    ASSERT_NE(window, nullptr);

    // The strip comes round every two seconds; some frame holds all names.
    std::vector<bool> seen(names.size(), false);
    bool together = false;
    WaitUntil(
        [&] {
            const Shot frame = TextWindow(window);
            bool all = true;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const bool shown = Shows(frame, names[i]);
                seen[i] = seen[i] || shown;
                all = all && shown;
            }
            if (all) {
                together = true;
                SaveScreen("about-unicode-credits");
            }
            return together;
        },
        30000);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(seen[i]) << kNames[i].what << " name";
    EXPECT_TRUE(together) << "all names in one frame";
}

} // namespace
