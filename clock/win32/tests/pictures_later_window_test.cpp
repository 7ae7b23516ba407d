// The pictures the clock's first frame does not show (the knob turned either
// way, the switch on) are unpacked after it, or when first shown: each is
// there, at its size and with its pixels, the first time it shows, at the
// scale the test runs at and after a change of scale.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "art/packed_bitmap.h"
#include "clock_window.h"
#include "resource.h"
#include "test_platform.h"
#include "w32/gdi.h"

namespace {

using namespace clockwin;

// How many pixels of control `c`, as the window paints it, differ from the
// picture `id` at the window's DPI; -1 when the control is not the
// picture's size.
int PixelsOffPicture(const AlarmClock& clock, Ctl c, int id) {
    w32::Bitmap picture(artcodec::LoadPackedBitmapForDpi(GetModuleHandleA(nullptr), id,
                                                         IDB_AT_200(id), clock.Dpi()));
    BITMAP bm{};
    if (!picture || !GetObject(picture.Get(), sizeof bm, &bm)) return -1;
    const RECT r = clock.ControlRect(c);
    if (r.right - r.left != bm.bmWidth || r.bottom - r.top != bm.bmHeight) return -1;
    RECT client;
    GetClientRect(clock.Hwnd(), &client);
    w32::WindowDc screen;
    w32::Bitmap shot(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    w32::MemoryDc window(screen.Get());
    window.Select(shot.Get());
    SendMessageA(clock.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(window.Get()), PRF_CLIENT);
    w32::MemoryDc expected(screen.Get());
    expected.Select(picture.Get());
    // The knob's picture runs past the window's bottom edge: what shows.
    int off = 0;
    for (int y = 0; y < bm.bmHeight && r.top + y < client.bottom; ++y)
        for (int x = 0; x < bm.bmWidth && r.left + x < client.right; ++x)
            off += GetPixel(window.Get(), r.left + x, r.top + y) != GetPixel(expected.Get(), x, y);
    return off;
}

void Press(const AlarmClock& clock, Ctl c) {
    SendMessageA(clock.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                 clocktest::At(clocktest::Centre(clock.ControlRect(c))));
}

void Release(const AlarmClock& clock, Ctl c) {
    SendMessageA(clock.Hwnd(), WM_LBUTTONUP, 0,
                 clocktest::At(clocktest::Centre(clock.ControlRect(c))));
}

TEST(ClockPicturesLater, EachIsThereTheFirstTimeItShows) {
    const struct {
        bool finished; // the start-up finished before the first change
        bool rescaled; // the window went to another scale before it
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.finished ? "after" : "before") + " the start-up's end" +
                     (k.rescaled ? ", at another scale" : ""));
        clocktest::FakePlatform platform;
        auto clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create(true));
        if (k.finished) clock->FinishStartUp();
        if (k.rescaled) {
            const int from = clock->Dpi(), to = from == 96 ? 144 : 96;
            RECT r;
            GetWindowRect(clock->Hwnd(), &r);
            r.right = r.left + MulDiv(r.right - r.left, to, from);
            r.bottom = r.top + MulDiv(r.bottom - r.top, to, from);
            SendMessageA(clock->Hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to),
                         reinterpret_cast<LPARAM>(&r));
            ASSERT_EQ(clock->Dpi(), to);
        }
        EXPECT_EQ(PixelsOffPicture(*clock, KnobAtRest, IDB_KNOB_REST), 0) << "the knob at rest";
        EXPECT_EQ(PixelsOffPicture(*clock, SwitchOffPicture, IDB_SWITCH_OFF), 0)
            << "the switch off";

        Press(*clock, KnobRightHalf);
        ASSERT_TRUE(clock->ControlVisible(KnobTurnedRight));
        EXPECT_EQ(PixelsOffPicture(*clock, KnobTurnedRight, IDB_KNOB_RIGHT), 0) << "turned right";
        Release(*clock, KnobRightHalf);
        Press(*clock, KnobLeftHalf);
        ASSERT_TRUE(clock->ControlVisible(KnobTurnedLeft));
        EXPECT_EQ(PixelsOffPicture(*clock, KnobTurnedLeft, IDB_KNOB_LEFT), 0) << "turned left";
        Release(*clock, KnobLeftHalf);
        Press(*clock, SwitchOffPicture);
        Release(*clock, SwitchOffPicture);
        ASSERT_TRUE(clock->ControlVisible(SwitchOnPicture));
        EXPECT_EQ(PixelsOffPicture(*clock, SwitchOnPicture, IDB_SWITCH_ON), 0) << "the switch on";
    }
}

// The panel is laid out before its pictures are unpacked, from the sizes
// their headers give: each must be the size of the picture loaded, at the
// scales shipped, between them and above them (enlarged).
TEST(ClockPictures, TheSizeBeforeUnpackingIsThePicturesSize) {
    Pictures pictures;
    for (int id = IDB_FACE; id <= IDB_SWITCH_ON; ++id)
        for (int dpi : {96, 120, 144, 168, 192, 240, 288, 384, 480}) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(dpi));
            const SIZE size = pictures.SizeOf(id, dpi);
            w32::Bitmap picture(pictures.Load(id, dpi));
            BITMAP bm{};
            ASSERT_TRUE(picture && GetObject(picture.Get(), sizeof bm, &bm));
            EXPECT_EQ(size.cx, bm.bmWidth);
            EXPECT_EQ(size.cy, bm.bmHeight);
        }
    EXPECT_EQ(pictures.SizeOf(999, 96).cx, 0) << "a picture there is not";
}

} // namespace
