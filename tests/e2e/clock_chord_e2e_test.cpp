// The mouse on the clock's knob and switch as a user gives it: with two
// buttons at once the knob turns while the button that started it is held,
// and stops with that button's release whatever the other button did in
// between; a double click on the switch switches it once.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace e2e;

constexpr POINT kLeftHalf{15, 176}; // client points on the knob's halves
constexpr POINT kRightHalf{33, 176};
constexpr POINT kFace{30, 40};
const RECT kKnob{8, 160, 45, 197};      // the knob's pictures
const RECT kDisplay{48, 160, 105, 185}; // the alarm's hour and minute
constexpr POINT kSwitch{125, 175};
const RECT kSwitchRect{112, 160, 138, 195};

class ClockChordE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = Program(DistDir() + "\\clock.exe", "", DistDir());
        ASSERT_TRUE(clock.Started());
        window = clock.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (clock.Running() && IsWindow(window)) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            clock.WaitExit(3000);
        }
    }
    POINT Screen(POINT client) const { return ClientToScreenPt(window, client.x, client.y); }
    Shot Part(const RECT& r) const {
        const POINT tl = Screen(POINT{r.left, r.top});
        return Capture(RECT{tl.x, tl.y, tl.x + r.right - r.left, tl.y + r.bottom - r.top});
    }
    Program clock;
    HWND window = nullptr;
};

void PointerAway() {
    MoveMouse(POINT{5, 5});
} // no tooltip over the knob

TEST_F(ClockChordE2E, ARightClickWhileTheLeftButtonTurnsTheKnobLeavesTheReleaseToTheLeftButton) {
    const struct {
        const char* what;
        POINT first, second;
    } cases[] = {
        {"both on the left half", kLeftHalf, kLeftHalf},
        {"left on the right half, right on the left half", kRightHalf, kLeftHalf},
        {"left on the left half, right on the face", kLeftHalf, kFace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointerAway();
        // The knob at rest, once the clock has painted it.
        ASSERT_TRUE(WaitStill([&] { return Part(kKnob); }, 50, 5000));
        const Shot rest = Part(kKnob);
        const Shot display = Part(kDisplay);

        MouseDown(Screen(c.first), 1);
        ASSERT_TRUE(WaitUntil([&] { return !Part(kDisplay).SameAs(display); }, 3000))
            << "the alarm moves while held";
        MouseDown(Screen(c.second), 2);
        MouseUp(Screen(c.second), 2);
        MouseUp(Screen(c.first), 1);
        PointerAway();

        EXPECT_TRUE(WaitUntil([&] { return Part(kKnob).SameAs(rest); }, 3000))
            << "the knob is back at rest";
        // Still for a while: a running repeat would step every 50 ms, so a
        // held-still display over half a second is the fact under test.
        const Shot stopped = Part(kDisplay);
        const bool moved = WaitUntil([&] { return !Part(kDisplay).SameAs(stopped); }, 500);
        EXPECT_FALSE(moved) << "the alarm stops with the left button's release";
        EXPECT_EQ(clock.WaitMessageBox(0), nullptr);
        EXPECT_EQ(clock.WaitWindow("#32768", 0), nullptr) << "no menu";
    }
}

TEST_F(ClockChordE2E, ADoubleClickOnTheSwitchSwitchesItOnce) {
    PointerAway();
    const Shot off = Part(kSwitchRect);
    DoubleClick(Screen(kSwitch));
    PointerAway();
    ASSERT_TRUE(WaitUntil([&] { return !Part(kSwitchRect).SameAs(off); }, 3000))
        << "the switch moves";
    // Both clicks are in by now or within a moment: half a second of the on
    // picture, never back to off, is the fact under test.
    const Shot on = Part(kSwitchRect);
    const bool flippedBack = WaitUntil([&] { return Part(kSwitchRect).SameAs(off); }, 500);
    EXPECT_FALSE(flippedBack) << "switched on once, not on and off again";
    EXPECT_TRUE(Part(kSwitchRect).SameAs(on));
}

} // namespace
