// The clock window laid out again at each display scale by the message the
// system sends when the scale changes (WM_DPICHANGED), in-process: the
// geometry tables, the hands, the pictures and icons, and back to 96 DPI
// as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "art/packed_bitmap.h"
#include "bare_picture_areas.h"
#include "clock/tray.h"
#include "clock_window.h"
#include "resource.h"
#include "test_platform.h"
#include "w32/dpi.h"
#include "w32test/sharpness.h"

namespace {

using namespace clockwin;

struct Layout {
    int dpi;
    SIZE window, face;
    RECT knobLeft, knobRight, switchOff, hourDisplay, knobRest, panel; // panel controls
    RECT timeLabel, closeLabel;                                        // face parts
    int pens[3];                                                       // second, minute, hour
    int smallIcon;
};

// The 96-DPI layout scaled by dpi / 96, each edge rounded to the nearest
// pixel (halves up); pictures take their own scaled size.
const Layout kLayouts[] = {
    {96,
     {148, 195},
     {147, 151},
     {8, 160, 25, 193},
     {24, 160, 41, 193},
     {112, 160, 138, 195},
     {48, 160, 73, 185},
     {8, 160, 45, 195},
     {0, 144, 147, 203},
     {40, 112, 113, 129},
     {136, 0, 145, 17},
     {1, 3, 5},
     16},
    {120,
     {185, 244},
     {184, 189},
     {10, 200, 31, 241},
     {30, 200, 51, 241},
     {140, 200, 173, 244},
     {60, 200, 91, 231},
     {10, 200, 56, 244},
     {0, 180, 184, 254},
     {50, 140, 141, 161},
     {170, 0, 181, 21},
     {1, 4, 6},
     20},
    {144,
     {222, 293},
     {221, 227},
     {12, 240, 38, 290},
     {36, 240, 62, 290},
     {168, 240, 207, 293},
     {72, 240, 110, 278},
     {12, 240, 68, 293},
     {0, 216, 221, 305},
     {60, 168, 170, 194},
     {204, 0, 218, 26},
     {2, 5, 8},
     24},
    {192,
     {296, 390},
     {294, 302},
     {16, 320, 50, 386},
     {48, 320, 82, 386},
     {224, 320, 276, 390},
     {96, 320, 146, 370},
     {16, 320, 90, 390},
     {0, 288, 294, 406},
     {80, 224, 226, 258},
     {272, 0, 290, 34},
     {2, 6, 10},
     32},
    {288,
     {444, 585},
     {441, 453},
     {24, 480, 75, 579},
     {72, 480, 123, 579},
     {336, 480, 414, 585},
     {144, 480, 219, 555},
     {24, 480, 135, 585},
     {0, 432, 441, 609},
     {120, 336, 339, 387},
     {408, 0, 435, 51},
     {3, 9, 15},
     48},
};

const Layout& At(int dpi) {
    for (const Layout& l : kLayouts)
        if (l.dpi == dpi) return l;
    return kLayouts[0];
}

// The scales in the order the window is moved through them: each in turn,
// then every change between 100 %, 200 % and 300 % both ways.
const int kVisits[] = {120, 144, 192, 288, 96, 288, 192, 96};

SIZE SizeOf(HWND h, bool client) {
    RECT r;
    if (client)
        GetClientRect(h, &r);
    else
        GetWindowRect(h, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

::testing::AssertionResult Same(const RECT& got, const RECT& want) {
    if (EqualRect(&got, &want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << got.left << "," << got.top << " " << got.right << "," << got.bottom << " instead of "
           << want.left << "," << want.top << " " << want.right << "," << want.bottom;
}

// A window's client area as it paints it (WM_PRINTCLIENT), pixel by pixel.
std::vector<COLORREF> Print(HWND h, SIZE& size) {
    size = SizeOf(h, true);
    w32::WindowDc screen;
    BITMAPINFO bi = w32::TopDownDib32(size.cx, size.cy);
    void* bits = nullptr;
    w32::Bitmap dib(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    w32::MemoryDc dc(screen.Get());
    dc.Select(dib.Get());
    SendMessageA(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
    GdiFlush();
    std::vector<COLORREF> px(static_cast<std::size_t>(size.cx) * size.cy);
    const auto* p = static_cast<const uint32_t*>(bits);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
    return px;
}

class ScaleWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.now = clocktest::Time(13, 30, 15);
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        if (clock->Dpi() != 96) GTEST_SKIP() << "starts from 96 DPI";
        SendMessageA(clock->Hwnd(), WM_TIMER, kClockTick, 0);
    }
    // What the system sends when the window's monitor has another scale: the
    // new DPI twice and the rectangle it suggests.
    void ChangeDpi(int dpi, RECT suggested) {
        SendMessageA(clock->Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    void ChangeDpi(int dpi) {
        RECT r;
        GetWindowRect(clock->Hwnd(), &r);
        ChangeDpi(dpi, RECT{r.left, r.top, r.left + w32::ScaleToDpi(148, dpi),
                            r.top + w32::ScaleToDpi(195, dpi)});
    }
    // Into the tray by the "~" on the face; back by a double click on the
    // icon, as the shell reports it.
    void PutInTray() {
        const RECT tilde = clock->Face().PartRect(LblClkMinimize);
        const LPARAM p = MAKELPARAM((tilde.left + tilde.right) / 2, (tilde.top + tilde.bottom) / 2);
        SendMessageA(clock->Face().Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, p);
        SendMessageA(clock->Face().Hwnd(), WM_LBUTTONUP, 0, p);
    }
    void RestoreFromTray() {
        SendMessageA(clock->Hwnd(), WM_MOUSEMOVE, clk::kTrayIconId, WM_LBUTTONDBLCLK);
    }
    clocktest::FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
};

TEST_F(ScaleWindow, EachScaleLaysOutTheWindowTheFaceAndThePanel) {
    for (int dpi : kVisits) {
        const Layout& l = At(dpi);
        SCOPED_TRACE(l.dpi);
        ChangeDpi(l.dpi);
        EXPECT_EQ(clock->Dpi(), l.dpi);
        const SIZE w = SizeOf(clock->Hwnd(), false), f = SizeOf(clock->Face().Hwnd(), true);
        EXPECT_EQ(w.cx, l.window.cx);
        EXPECT_EQ(w.cy, l.window.cy);
        EXPECT_EQ(f.cx, l.face.cx);
        EXPECT_EQ(f.cy, l.face.cy);
        EXPECT_TRUE(Same(clock->ControlRect(KnobLeftHalf), l.knobLeft)) << "knob's left half";
        EXPECT_TRUE(Same(clock->ControlRect(KnobRightHalf), l.knobRight)) << "knob's right half";
        EXPECT_TRUE(Same(clock->ControlRect(SwitchOffPicture), l.switchOff)) << "switch";
        EXPECT_TRUE(Same(clock->ControlRect(AlarmHour), l.hourDisplay)) << "alarm hour";
        EXPECT_TRUE(Same(clock->ControlRect(KnobAtRest), l.knobRest)) << "knob at rest";
        EXPECT_TRUE(Same(clock->ControlRect(PanelBackground), l.panel)) << "panel";
        EXPECT_TRUE(Same(clock->Face().PartRect(LblTime), l.timeLabel)) << "time";
        EXPECT_TRUE(Same(clock->Face().PartRect(LblCloseClk), l.closeLabel)) << "x";
        EXPECT_EQ(clock->Face().PenWidth(lineSec), l.pens[0]);
        EXPECT_EQ(clock->Face().PenWidth(lineMin), l.pens[1]);
        EXPECT_EQ(clock->Face().PenWidth(lineHour), l.pens[2]);
        ICONINFO ii{};
        ASSERT_TRUE(GetIconInfo(clock->SmallIcon(), &ii));
        BITMAP bm{};
        GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, l.smallIcon) << "the tray's icon";
        if (ii.hbmColor) DeleteObject(ii.hbmColor);
        if (ii.hbmMask) DeleteObject(ii.hbmMask);
    }
}

TEST_F(ScaleWindow, TheWindowTakesTheRectangleTheSystemSuggests) {
    ChangeDpi(144, RECT{300, 200, 530, 500});
    RECT r;
    GetWindowRect(clock->Hwnd(), &r);
    EXPECT_TRUE(Same(r, RECT{300, 200, 530, 500}));
}

TEST_F(ScaleWindow, HotSpotsAndTooltipsFollowTheScale) {
    ChangeDpi(144);
    const struct {
        POINT pt; // at 144 DPI
        int ctl;
    } cases[] = {
        {{36, 255}, KnobRightHalf}, // the shared columns go right
        {{35, 255}, KnobLeftHalf},      {{13, 241}, KnobLeftHalf},
        {{64, 255}, KnobAtRest}, // beyond the hot spots, still the knob
        {{180, 260}, SwitchOffPicture}, {{206, 292}, SwitchOffPicture},
        {{215, 225}, PanelBackground},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clock->HitTest(c.pt), c.ctl) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(clock->TooltipAt(clock->Face().Hwnd(), POINT{190, 8}), "Minimize to Sys tray");
    EXPECT_EQ(clock->TooltipAt(clock->Face().Hwnd(), POINT{210, 20}), "Close");
    EXPECT_EQ(clock->TooltipAt(clock->Face().Hwnd(), POINT{112, 180}), "Current Time");
}

TEST_F(ScaleWindow, HandsStartAtTheScaledCentreWithTheirScaledLengthsAndWidths) {
    // 13:30:15: the second hand points right, the minute hand down. At 96
    // DPI they start at pixel (75, 75), are 50 and 45 long, 1 and 3 wide.
    for (int dpi : {144, 192}) {
        SCOPED_TRACE(dpi);
        ChangeDpi(dpi);
        SIZE size;
        const std::vector<COLORREF> px = Print(clock->Face().Hwnd(), size);
        auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * size.cx + x]; };
        auto s = [&](double v) { return static_cast<int>((v + 0.5) * dpi / 96); };
        const COLORREF second = GetSysColor(COLOR_WINDOW), yellow = RGB(255, 255, 0);
        // Along the second hand, up to its scaled end and not beyond.
        const int cy = s(75.03);
        EXPECT_EQ(at(s(110), cy), second);
        EXPECT_EQ(at(s(124.5), cy), second);
        EXPECT_NE(at(s(128), cy), second);
        // Across the minute hand halfway down: as many yellow pixels as its pen is wide.
        int across = 0;
        for (int x = s(75) - 10; x <= s(75) + 10; ++x)
            across += at(x, s(100)) == yellow;
        EXPECT_EQ(across, clock->Face().PenWidth(lineMin));
        EXPECT_EQ(at(s(75), s(118)), yellow) << "the minute hand reaches 45 down";
        EXPECT_NE(at(s(75), s(123)), yellow) << "and stops there";
    }
}

TEST_F(ScaleWindow, PicturesTakeTheirScaledSizesAndTheTrayItsSmallIcon) {
    ChangeDpi(144);
    SIZE size;
    const std::vector<COLORREF> face = Print(clock->Face().Hwnd(), size);
    // The face picture, 225 pixels wide at 150 %, covers the box's width.
    for (int y = 0; y < 225; y += 8)
        EXPECT_NE(face[static_cast<std::size_t>(y) * size.cx + size.cx - 1], RGB(0, 0, 255)) << y;
    // Put away into the tray by the scaled "~": the record has the 24-pixel icon.
    PutInTray();
    ASSERT_TRUE(platform.shell.present);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(clock->TrayIconData().hIcon, &ii));
    BITMAP bm{};
    GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 24);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
}

TEST_F(ScaleWindow, BackAt96DpiEveryPixelIsAsBefore) {
    SIZE size;
    const std::vector<COLORREF> face96 = Print(clock->Face().Hwnd(), size);
    const std::vector<COLORREF> panel96 = Print(clock->Hwnd(), size);
    RECT before;
    GetWindowRect(clock->Hwnd(), &before);
    ChangeDpi(192);
    ChangeDpi(96, before);
    EXPECT_EQ(Print(clock->Face().Hwnd(), size), face96);
    EXPECT_EQ(Print(clock->Hwnd(), size), panel96);
    EXPECT_TRUE(Same(clock->ControlRect(PanelBackground), RECT{0, 144, 147, 203}));
}

// The icon's images, by side, as the resource holds them.
std::vector<int> IconSides() {
    std::vector<int> sides;
    HMODULE inst = GetModuleHandleA(nullptr);
    HRSRC res =
        FindResourceA(inst, MAKEINTRESOURCEA(IDI_CLOCK), MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    if (!res) return sides;
    const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(inst, res)));
    const int count = dir[4] | dir[5] << 8;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = dir + 6 + 14 * i; // GRPICONDIRENTRY
        sides.push_back(e[0] ? e[0] : 256);
    }
    return sides;
}

// The resource's own image of `side` pixels (none when it has no such
// image), not one the system scaled from another.
HICON ExactIconImage(int side) {
    HMODULE inst = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA(IDI_CLOCK), MAKEINTRESOURCEA(14));
    if (!res) return nullptr;
    const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(inst, res)));
    const int count = dir[4] | dir[5] << 8;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = dir + 6 + 14 * i;
        if ((e[0] ? e[0] : 256) != side) continue;
        HRSRC image =
            FindResourceA(inst, MAKEINTRESOURCEA(e[12] | e[13] << 8), MAKEINTRESOURCEA(3));
        if (!image) return nullptr;
        return CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(inst, image))),
                                        SizeofResource(inst, image), TRUE, 0x00030000, side, side,
                                        LR_DEFAULTCOLOR);
    }
    return nullptr;
}

// An icon drawn at its own size over `background`, pixel by pixel.
std::vector<uint32_t> DrawnIcon(HICON icon, int side, COLORREF background) {
    w32::WindowDc screen;
    BITMAPINFO bi = w32::TopDownDib32(side, side);
    void* bits = nullptr;
    w32::Bitmap dib(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    w32::MemoryDc dc(screen.Get());
    dc.Select(dib.Get());
    w32::Brush brush(CreateSolidBrush(background));
    RECT all{0, 0, side, side};
    FillRect(dc.Get(), &all, brush.Get());
    DrawIconEx(dc.Get(), 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    return std::vector<uint32_t>(p, p + side * side);
}

TEST(ClockIcon, HoldsEverySizeWindowsAsksForFrom100To500Percent) {
    std::vector<int> sides = IconSides();
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (std::vector<int>{16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128, 160, 256}));
}

TEST_F(ScaleWindow, TheTrayAndWindowIconsAreTheImagesDrawnForTheScale) {
    for (int dpi : {96, 120, 144, 168, 192, 240, 288, 384, 480}) {
        SCOPED_TRACE(dpi);
        ChangeDpi(dpi);
        const struct {
            HICON icon;
            int side;
        } icons[] = {
            {clock->SmallIcon(), w32::IconSideForDpi(16, dpi)},
            {reinterpret_cast<HICON>(SendMessageA(clock->Hwnd(), WM_GETICON, ICON_BIG, 0)),
             w32::IconSideForDpi(32, dpi)},
        };
        for (const auto& ic : icons) {
            SCOPED_TRACE(ic.side);
            ASSERT_EQ(clocktest::IconWidth(ic.icon), ic.side);
            w32::OwnedIcon exact(ExactIconImage(ic.side));
            ASSERT_TRUE(exact) << "no image of that size";
            // Over black and over white, so the mask is compared too.
            for (COLORREF bg : {RGB(0, 0, 0), RGB(255, 255, 255)})
                EXPECT_EQ(DrawnIcon(ic.icon, ic.side, bg), DrawnIcon(exact.Get(), ic.side, bg))
                    << "a scaled image, not the one drawn for " << ic.side << " pixels";
        }
    }
}

// The scale changes while the clock is hidden in the tray: it comes back
// laid out, sized and with its icons for the new one.
TEST_F(ScaleWindow, AScaleChangedInTheTrayIsTheOneTheClockIsRestoredAt) {
    const struct { int from, to; } changes[] = {{96, 192}, {192, 288}, {288, 96}};
    ShowWindow(clock->Hwnd(), SW_SHOW);
    for (const auto& c : changes) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        ASSERT_EQ(clock->Dpi(), c.from);
        PutInTray();
        ASSERT_FALSE(IsWindowVisible(clock->Hwnd()));
        ASSERT_TRUE(platform.shell.present);
        ChangeDpi(c.to);
        // The shell shows an icon of the size drawn for the new scale (at
        // 96 DPI the window's large one, which the shell shrinks).
        EXPECT_EQ(platform.shell.iconSide, c.to == 96 ? 32 : At(c.to).smallIcon)
            << "the tray's icon after the change";
        RestoreFromTray();
        ASSERT_TRUE(IsWindowVisible(clock->Hwnd()));
        ASSERT_FALSE(platform.shell.present);
        const Layout& l = At(c.to);
        EXPECT_EQ(clock->Dpi(), l.dpi);
        const SIZE w = SizeOf(clock->Hwnd(), false), f = SizeOf(clock->Face().Hwnd(), true);
        EXPECT_EQ(w.cx, l.window.cx);
        EXPECT_EQ(w.cy, l.window.cy);
        EXPECT_EQ(f.cx, l.face.cx);
        EXPECT_EQ(f.cy, l.face.cy);
        EXPECT_TRUE(Same(clock->ControlRect(KnobAtRest), l.knobRest)) << "knob at rest";
        EXPECT_TRUE(Same(clock->ControlRect(SwitchOffPicture), l.switchOff)) << "switch";
        EXPECT_TRUE(Same(clock->Face().PartRect(LblCloseClk), l.closeLabel)) << "x";
        EXPECT_EQ(clocktest::IconWidth(clock->SmallIcon()), l.smallIcon) << "small icon";
        EXPECT_EQ(clocktest::IconWidth(reinterpret_cast<HICON>(
                      SendMessageA(clock->Hwnd(), WM_GETICON, ICON_BIG, 0))),
                  w32::IconSideForDpi(32, c.to))
            << "large icon";
    }
}

// Pumps the thread's messages until `done` holds or `ms` have gone by.
template <typename F> bool PumpUntil(F done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (GetTickCount() - start > ms) return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

// Whether the top-left `w` x `h` of `print` (of `size`) from (x0, y0) holds
// the picture `bgr` (rows top first) of `pw` pixels a row.
bool Shows(const std::vector<COLORREF>& print, SIZE size, int x0, int y0, int w, int h,
           const std::vector<uint8_t>& bgr, int pw) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &bgr[(static_cast<std::size_t>(y) * pw + x) * 3];
            if (print[static_cast<std::size_t>(y0 + y) * size.cx + x0 + x] != RGB(p[2], p[1], p[0]))
                return false;
        }
    return true;
}

TEST_F(ScaleWindow, AboveTwoHundredPercentThePicturesAreDrawnForTheScale) {
    for (int dpi : {240, 288}) {
        SCOPED_TRACE(dpi);
        ChangeDpi(dpi);
        const double scale = dpi / 96.0;
        int kw = 0, kh = 0, fw = 0, fh = 0;
        std::vector<uint8_t> knob, face;
        artdraw::DrawClockPicture(artdraw::ClockPicture::KnobRest, scale, kw, kh, knob);
        artdraw::DrawClockPicture(artdraw::ClockPicture::Face, scale, fw, fh, face);
        const RECT k = clock->ControlRect(KnobAtRest);
        EXPECT_EQ(k.right - k.left, kw);
        EXPECT_EQ(k.bottom - k.top, kh);
        // The knob whole; of the face, a corner no hand or label reaches.
        const bool drawn = PumpUntil(
            [&] {
                SIZE panelSize, faceSize;
                const std::vector<COLORREF> panel = Print(clock->Hwnd(), panelSize);
                const std::vector<COLORREF> facePrint = Print(clock->Face().Hwnd(), faceSize);
                return Shows(panel, panelSize, k.left, k.top, kw, kh, knob, kw) &&
                       Shows(facePrint, faceSize, 0, 0, fw / 4, fh / 4, face, fw);
            },
            30000);
        EXPECT_TRUE(drawn) << "still the 200 % pictures enlarged";
    }
    // Back at 200 % the shipped pictures are shown again.
    ChangeDpi(192);
    const RECT k = clock->ControlRect(KnobAtRest);
    EXPECT_EQ(k.right - k.left, 74);
}

// A print's pixel as the picture's own bytes have it: blue, green, red.
bool SameColour(COLORREF c, const uint8_t* bgr) {
    return c == RGB(bgr[2], bgr[1], bgr[0]);
}

// The picture `p` as the window shows it at `dpi`: its print (the face box's
// or the window's) and where in it the picture lies.
struct Shown {
    std::vector<COLORREF> print;
    SIZE size{};
    int left = 0, top = 0;
    COLORREF At(int x, int y) const {
        return print[static_cast<std::size_t>(top + y) * size.cx + left + x];
    }
};

Shown ShownPicture(AlarmClock& clock, const clocktest::BarePicture& p, int dpi) {
    Shown s;
    s.print = Print(p.onFace ? clock.Face().Hwnd() : clock.Hwnd(), s.size);
    s.left = w32::ScaleToDpi(p.left, dpi);
    s.top = w32::ScaleToDpi(p.top, dpi);
    return s;
}

double Sharpness(const Shown& s, const std::vector<w32test::PixelArea>& areas, double scale) {
    return w32test::EdgeSharpness(areas, scale, [&](int x, int y) {
        const COLORREF c = s.At(x, y);
        return w32test::Grey(GetRValue(c), GetGValue(c), GetBValue(c));
    });
}

// Whether the bare areas show the picture drawn for the scale, pixel for pixel.
bool ShowsDrawn(const Shown& s, const std::vector<w32test::PixelArea>& areas, int w,
                const std::vector<uint8_t>& bgr) {
    for (const w32test::PixelArea& a : areas)
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                if (!SameColour(s.At(x, y), &bgr[(static_cast<std::size_t>(y) * w + x) * 3]))
                    return false;
    return true;
}

TEST_F(ScaleWindow, ThePicturesAreAsSharpAtEveryScaleAsAt96Dpi) {
    // Each picture shown in turn: the knob turned while a half is held, the
    // switch on after a click; back at rest and off after.
    auto show = [&](artdraw::ClockPicture p, bool on) {
        using artdraw::ClockPicture;
        const Ctl half = p == ClockPicture::KnobRight  ? KnobRightHalf
                         : p == ClockPicture::KnobLeft ? KnobLeftHalf
                                                       : static_cast<Ctl>(kNoCtl);
        if (half != kNoCtl) {
            const LPARAM at = clocktest::At(clocktest::Centre(clock->ControlRect(half)));
            SendMessageA(clock->Hwnd(), on ? WM_LBUTTONDOWN : WM_LBUTTONUP, on ? MK_LBUTTON : 0,
                         at);
        } else if (p == ClockPicture::SwitchOn) {
            const Ctl sw = on ? SwitchOffPicture : SwitchOnPicture;
            const LPARAM at = clocktest::At(clocktest::Centre(clock->ControlRect(sw)));
            SendMessageA(clock->Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageA(clock->Hwnd(), WM_LBUTTONUP, 0, at);
        }
    };
    const Ctl shownAs[] = {kNoCtl,         PanelBackground,  KnobAtRest,     KnobTurnedRight,
                           KnobTurnedLeft, SwitchOffPicture, SwitchOnPicture};
    std::vector<double> at96;
    for (int dpi : {96, 144, 192, 240, 288}) {
        SCOPED_TRACE(dpi);
        if (dpi != 96) ChangeDpi(dpi);
        const double scale = dpi / 96.0;
        for (const clocktest::BarePicture& p : clocktest::BarePictures()) {
            SCOPED_TRACE(p.name);
            show(p.picture, true);
            const Ctl ctl = shownAs[static_cast<int>(p.picture)];
            if (ctl != kNoCtl) {
                EXPECT_TRUE(clock->ControlVisible(ctl)) << "shown";
            }
            const std::vector<w32test::PixelArea> areas = clocktest::AreasAt(p, scale);
            if (dpi > artcodec::kLargestPackedDpi) {
                int w = 0, h = 0;
                std::vector<uint8_t> drawn;
                artdraw::DrawClockPicture(p.picture, scale, w, h, drawn);
                EXPECT_TRUE(PumpUntil(
                    [&] { return ShowsDrawn(ShownPicture(*clock, p, dpi), areas, w, drawn); },
                    30000))
                    << "still the 200 % picture enlarged";
            }
            const double figure = Sharpness(ShownPicture(*clock, p, dpi), areas, scale);
            show(p.picture, false);
            if (dpi == 96) {
                at96.push_back(figure);
                continue;
            }
            const double base = at96[&p - clocktest::BarePictures().data()];
            std::printf("%s at %d DPI: %.1f, at 96 DPI %.1f (%.2f)\n", p.name, dpi, figure, base,
                        figure / base);
            EXPECT_GE(figure, 0.8 * base) << figure << " against " << base << " at 96 DPI";
        }
    }
}

} // namespace
