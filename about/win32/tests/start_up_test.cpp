// The About box's start-up order: asked to, it puts its opening strip on
// screen before it unpacks the rose and lays the credits out, and has both
// done when Show returns, before any tick.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "about_window.h"
#include "test_support.h"
#include "win32_platform.h"

namespace {

using namespace abouttest;

int RoseUnderTheTextWindow(const aboutwin::AboutWindow& box) {
    const aboutwin::Canvas& saved = box.picBgBuffer().Picture();
    const aboutwin::Canvas& out = box.picOut().Picture();
    int rose = 0;
    for (int y = 0; y < 196; y += 7)
        for (int x = 0; x < 285; x += 5)
            rose += saved.Pixel(x, y) == out.Pixel(16 + x, 24 + y) && saved.Pixel(x, y) != 0;
    return rose;
}

// An About window on the credits "x;y", created for a show that has not
// come yet.
class AboutStartUp : public ::testing::Test {
  protected:
    void SetUp() override {
        process.arguments = "x;y";
        process.folder = dir.Path();
        ASSERT_TRUE(box.Create(true));
    }
    ScratchDir dir{"start-up"};
    FixedProcess process;
    aboutwin::Win32FileSystem files;
    RecordedErrors errors;
    aboutwin::Win32SystemColors colors;
    RecordingShell shell;
    aboutwin::AboutWindow box{aboutwin::AboutPlatform{process, files, errors, colors, shell}};
};

TEST_F(AboutStartUp, ThePicturesWaitForTheOpeningStripAndAreThereBeforeTheFirstTick) {
    EXPECT_EQ(RoseUnderTheTextWindow(box), 0) << "not unpacked yet";
    box.Show(SW_SHOWNORMAL);
    EXPECT_GT(RoseUnderTheTextWindow(box), 50) << "unpacked and saved under the text window";
    // The strip is laid out: a tick far enough in prints the credits.
    const aboutwin::Canvas& background = box.picBgBuffer().Picture();
    int text = 0;
    for (int i = 0; i < 250 && text == 0; ++i) {
        SendMessageA(box.Hwnd(), WM_TIMER, aboutwin::AboutWindow::kScroll, 0);
        const aboutwin::Canvas& frame = box.picBuffer().Picture();
        for (int y = 0; y < 196; y += 2)
            for (int x = 0; x < 285; x += 2)
                text += frame.Pixel(x, y) != background.Pixel(x, y);
    }
    EXPECT_GT(text, 0) << "the credits show as they scroll";
}

// What the opening strip does not show waits for it: the window's icons at
// its scale and every surface's image; all are there when Show returns.
TEST_F(AboutStartUp, TheIconsAndTheSurfacesImagesWaitForTheOpeningStrip) {
    const aboutwin::PictureSurface* surfaces[] = {&box.Picture1(), &box.picOut(),
                                                  &box.picBgBuffer(), &box.picBuffer()};
    auto icon = [&](WPARAM which) { return SendMessageA(box.Hwnd(), WM_GETICON, which, 0); };
    EXPECT_EQ(icon(ICON_SMALL), 0);
    EXPECT_EQ(icon(ICON_BIG), 0);
    for (const aboutwin::PictureSurface* s : surfaces)
        EXPECT_FALSE(s->HasImage()) << "surface " << GetDlgCtrlID(s->Hwnd());
    box.Show(SW_SHOWNORMAL);
    EXPECT_NE(icon(ICON_SMALL), 0);
    EXPECT_NE(icon(ICON_BIG), 0);
    for (const aboutwin::PictureSurface* s : surfaces) {
        EXPECT_TRUE(s->HasImage()) << "surface " << GetDlgCtrlID(s->Hwnd());
        EXPECT_EQ(s->Picture().Width(), s->ScaleWidth());
        EXPECT_EQ(s->Picture().Height(), s->ScaleHeight());
    }
    // The frame's own back colour where nothing is drawn: Picture1's
    // border area around picOut.
    EXPECT_EQ(box.Picture1().Picture().Pixel(2, 2), RGB(0x80, 0, 0));
}

} // namespace
