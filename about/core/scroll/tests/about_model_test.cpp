// The About window's model: its pause, its unroll, its ends and the double
// click's colour, driven by events as the window sends them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "about/about_model.h"
#include "about/scroll.h"

namespace {

using about::AboutModel;
using about::AboutRequest;
using about::AboutRequests;

std::vector<AboutRequest::Kind> Kinds(const AboutRequests& requests) {
    std::vector<AboutRequest::Kind> kinds;
    for (const AboutRequest& r : requests)
        kinds.push_back(r.kind);
    return kinds;
}

// A model past its load, both timers running, as the window has it at start.
AboutModel Started(double heightTwips = 4995) {
    AboutModel model;
    model.Load(heightTwips);
    model.Start();
    return model;
}

TEST(AboutModel, LoadRecordsTheHeightCollapsesAndStartStartsBothTimers) {
    AboutModel model;
    const AboutRequests load = model.Load(4994.5);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].kind, AboutRequest::kSetHeight);
    EXPECT_EQ(load[0].heightTwips, about::kCollapsedHeightTwips);
    EXPECT_EQ(model.DesignHeight(), 4994) << "halves go to even";
    EXPECT_FALSE(model.TimerRunning(about::kScroll)) << "nothing ticks during the load";

    const AboutRequests start = model.Start();
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].kind, AboutRequest::kStartTimer);
    EXPECT_EQ(start[0].timer, about::kScroll);
    EXPECT_EQ(start[0].ms, 15u);
    EXPECT_EQ(start[1].kind, AboutRequest::kStartTimer);
    EXPECT_EQ(start[1].timer, about::kUnroll);
    EXPECT_EQ(start[1].ms, 50u);
    EXPECT_TRUE(model.TimerRunning(about::kScroll));
    EXPECT_TRUE(model.TimerRunning(about::kUnroll));
}

TEST(AboutModel, UnrollsStepByStepToTheDesignedHeightThenStops) {
    AboutModel model = Started(4995);
    double height = about::kCollapsedHeightTwips;
    int ticks = 0;
    while (model.TimerRunning(about::kUnroll) && ticks < 100) {
        const AboutRequests out = model.OnUnrollTick(height);
        ASSERT_FALSE(out.empty());
        ASSERT_EQ(out[0].kind, AboutRequest::kSetHeight);
        const double next = out[0].heightTwips;
        if (model.TimerRunning(about::kUnroll)) {
            ASSERT_EQ(next, height + 150);
            ASSERT_EQ(out.size(), 1u);
        } else {
            ASSERT_EQ(Kinds(out),
                      (std::vector{AboutRequest::kSetHeight, AboutRequest::kStopTimer}));
            EXPECT_EQ(out[1].timer, about::kUnroll);
        }
        height = next;
        ++ticks;
    }
    EXPECT_EQ(height, 4995);
    EXPECT_EQ(ticks, (4995 - 405 + 149) / 150 + 1); // the crossing step, then the exact one
    EXPECT_TRUE(model.TimerRunning(about::kScroll)) << "the scroll goes on";
}

TEST(AboutModel, PressesPauseAndResumeTheRightButtonOpensTheMenu) {
    AboutModel model = Started();
    struct Step {
        int button;
        std::vector<AboutRequest::Kind> requests;
        bool scrollingAfter;
    } const steps[] = {
        {about::kLeftButton, {AboutRequest::kStopTimer}, false},
        {about::kLeftButton, {AboutRequest::kStartTimer}, true},
        {about::kMiddleButton, {AboutRequest::kStopTimer}, false},
        {about::kRightButton, {AboutRequest::kShowCloseMenu}, false},
        {about::kMiddleButton, {AboutRequest::kStartTimer}, true},
        {about::kRightButton, {AboutRequest::kShowCloseMenu}, true},
    };
    for (const Step& s : steps) {
        const AboutRequests out = model.OnPicturePress(s.button);
        EXPECT_EQ(Kinds(out), s.requests) << s.button;
        EXPECT_EQ(model.TimerRunning(about::kScroll), s.scrollingAfter) << s.button;
        if (!out.empty() && out[0].kind == AboutRequest::kStartTimer) {
            EXPECT_EQ(out[0].timer, about::kScroll);
            EXPECT_EQ(out[0].ms, 15u);
        }
        if (!out.empty() && out[0].kind == AboutRequest::kStopTimer)
            EXPECT_EQ(out[0].timer, about::kScroll);
    }
}

TEST(AboutModel, APausedScrollKeepsItsPosition) {
    AboutModel model = Started();
    for (int i = 0; i < 30; ++i)
        model.OnFrameDrawn(model.ScrollPos() + 300);
    EXPECT_EQ(model.ScrollPos(), -30);
    model.OnPicturePress(about::kLeftButton);
    model.OnPicturePress(about::kLeftButton);
    EXPECT_EQ(model.ScrollPos(), -30) << "a pause moves nothing";
    model.OnFrameDrawn(model.ScrollPos() + 300);
    EXPECT_EQ(model.ScrollPos(), -31);
}

TEST(AboutModel, FramesFollowTheWrapOfTheStrip) {
    AboutModel model = Started();
    struct Step {
        int32_t textY, next;
    } const steps[] = {{300, -1}, {25, -2}, {24, -59}, {-59, -59}};
    for (const Step& s : steps) {
        model.OnFrameDrawn(s.textY);
        EXPECT_EQ(model.ScrollPos(), s.next) << s.textY;
    }
}

TEST(AboutModel, TheEndsOfTheProgram) {
    using Kind = AboutRequest::Kind;
    struct Case {
        const char* what;
        AboutRequests (*event)(AboutModel&);
        std::vector<Kind> requests;
    } const cases[] = {
        {"a key", [](AboutModel& m) { return m.OnPictureKey(); }, {AboutRequest::kEndProgram}},
        {"Close chosen",
         [](AboutModel& m) { return m.OnMenuCommand(about::kMnuClose); },
         {AboutRequest::kEndProgram}},
        {"menu dismissed", [](AboutModel& m) { return m.OnMenuCommand(0); }, {}},
        {"another command", [](AboutModel& m) { return m.OnMenuCommand(101); }, {}},
        {"window closed",
         [](AboutModel& m) { return m.OnCloseRequested(); },
         {AboutRequest::kSlideOut, AboutRequest::kDestroyWindow}},
        {"session ends",
         [](AboutModel& m) { return m.OnEndSession(true); },
         {AboutRequest::kSlideOut, AboutRequest::kDestroyWindow}},
        {"session goes on", [](AboutModel& m) { return m.OnEndSession(false); }, {}},
    };
    for (const Case& c : cases) {
        for (bool paused : {false, true}) {
            AboutModel model = Started();
            if (paused) model.OnPicturePress(about::kLeftButton);
            EXPECT_EQ(Kinds(c.event(model)), c.requests) << c.what << (paused ? ", paused" : "");
        }
    }
}

TEST(AboutModel, NoTimerOutlivesTheWindow) {
    AboutModel model = Started();
    const AboutRequests out = model.OnDestroy();
    ASSERT_EQ(Kinds(out), (std::vector{AboutRequest::kStopTimer, AboutRequest::kStopTimer}));
    EXPECT_EQ(out[0].timer, about::kScroll);
    EXPECT_EQ(out[1].timer, about::kUnroll);
    EXPECT_FALSE(model.TimerRunning(about::kScroll));
    EXPECT_FALSE(model.TimerRunning(about::kUnroll));
}

TEST(AboutModel, ADoubleClickSetsARandomColourAndNeverPauses) {
    AboutModel model(12345);
    model.Load(4995);
    model.Start();
    std::set<uint32_t> colours;
    for (int i = 0; i < 8; ++i) {
        const AboutRequests out = model.OnPictureDoubleClick();
        ASSERT_EQ(Kinds(out), std::vector{AboutRequest::kSetTextColor});
        EXPECT_LE(out[0].color, 0xFFFFFFu);
        colours.insert(out[0].color);
    }
    EXPECT_TRUE(model.TimerRunning(about::kScroll));
    EXPECT_GE(colours.size(), 7u) << "random colours, not one fixed colour";

    AboutModel other(54321);
    EXPECT_NE(other.OnPictureDoubleClick()[0].color,
              AboutModel(12345).OnPictureDoubleClick()[0].color)
        << "the seed starts the colours";
}

} // namespace
