// The About window as a passive model: the pause, the unroll, the ends of the
// program and the double click's colour, with no window.
//
// The shell feeds it events with what it read from the system (the window's
// height, the text position a frame ended at, a menu's choice) and gets back
// the requests to carry out, in order. The frame itself is drawn by the shell
// at ScrollPos(); the model only decides where the next one starts.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace about {

// The timers the shell runs; the values double as the window's timer ids.
enum TimerId : unsigned {
    kScroll = 1, // one frame of the credits
    kUnroll = 2, // one step of the opening
};
constexpr unsigned kScrollMs = 15;
constexpr unsigned kUnrollMs = 50;

// The picture's menu has one item, "Close"; the value doubles as its id.
constexpr unsigned kMnuClose = 100;

// Mouse buttons as the window numbers them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

struct AboutRequest {
    enum Kind {
        kStartTimer,    // timer, ms
        kStopTimer,     // timer
        kSetHeight,     // heightTwips; only the bottom edge moves
        kShowCloseMenu, // at the pointer; answer OnMenuCommand
        kSetTextColor,  // color (0x00BBGGRR) for the lines drawn from now on
        kSlideOut,      // the window slides up out of sight, then...
        kDestroyWindow, // ...goes
        kEndProgram,    // at once: no slide, no further handler
    };
    Kind kind;
    TimerId timer = kScroll;
    unsigned ms = 0;
    double heightTwips = 0;
    uint32_t color = 0;

    bool operator==(const AboutRequest& o) const {
        return kind == o.kind && timer == o.timer && ms == o.ms && heightTwips == o.heightTwips &&
               color == o.color;
    }
};
using AboutRequests = std::vector<AboutRequest>;

class AboutModel {
  public:
    // `seed` starts the double click's colours.
    explicit AboutModel(uint32_t seed = 1) : random_(seed) {}

    // The load: `heightTwips` is the window's full designed height, which the
    // unroll grows back to; the window collapses to its strip. `dpi` is the
    // display's, which scales the scroll's pixels.
    AboutRequests Load(double heightTwips, int dpi = 96);
    // The window moved to a display of `dpi`, where its full height is
    // `heightTwips`: the unroll ends there, and the strip keeps its place in
    // the credits.
    void OnDpiChanged(double heightTwips, int dpi);
    // The load is over: both timers start.
    AboutRequests Start();

    // A frame was drawn at ScrollPos() and left the text position at `textY`.
    void OnFrameDrawn(int32_t textY);
    // A tick of kUnroll, with the window's height now.
    AboutRequests OnUnrollTick(double heightTwips);

    // A press on the picture: the right button opens the menu, the others
    // pause or resume the scroll.
    AboutRequests OnPicturePress(int button);
    // The second press of a double click: a new random text colour, no pause.
    AboutRequests OnPictureDoubleClick();
    // Any character key on the picture ends the program.
    AboutRequests OnPictureKey();
    // A menu command (0: the menu was dismissed).
    AboutRequests OnMenuCommand(unsigned command);
    // The window system closes the window, or the session ends (`ending`).
    AboutRequests OnCloseRequested();
    AboutRequests OnEndSession(bool ending);
    // The window is being destroyed: no timer outlives it.
    AboutRequests OnDestroy();

    int32_t ScrollPos() const { return scrollPos_; }
    int32_t DesignHeight() const { return designHeight_; }
    bool TimerRunning(TimerId timer) const { return (timers_ >> timer) & 1u; }

  private:
    void StartTimer(AboutRequests& out, TimerId timer, unsigned ms);
    void StopTimer(AboutRequests& out, TimerId timer);

    // 32 bits: a strip taller than 32,768 pixels scrolls through and wraps.
    int32_t scrollPos_ = 0;
    int32_t designHeight_ = 0;
    int dpi_ = 96;
    unsigned timers_ = 0;
    std::minstd_rand random_;
};

} // namespace about
