// AboutWindow, the About box: a fixed tool window captioned "About" with the
// frame Picture1, the visible picture picOut holding the rose, and inside it
// the hidden picBgBuffer (the text window and its saved background) and
// picBuffer (the frame buffer). The window draws and translates: messages go
// to about::AboutModel as events, its requests come back as Win32 calls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "about/about_model.h"
#include "about/credits.h"
#include "about/platform.h"
#include "about/sources.h"
#include "about/strip.h"
#include "about_layout.h"
#include "font_cache.h"
#include "picture_surface.h"
#include "rose_picture.h"
#include "w32/dpi.h"
#include "w32/menu.h"
#include "w32/window_thunk.h"

namespace aboutwin {

// The calls that end, animate or block: real on Win32, recorded in tests.
class AboutShell {
  public:
    virtual ~AboutShell() = default;
    // Stops the process now: no slide, no further handler.
    virtual void EndAtOnce() { ExitProcess(0); }
    // Returns when the animation is over (under Wine: at once).
    virtual void Animate(HWND hwnd, DWORD ms, DWORD flags) { AnimateWindow(hwnd, ms, flags); }
    // Shows `menu` at `at` with the default alignment and tracking; returns
    // the chosen command, 0 when dismissed.
    virtual UINT TrackPopup(HMENU menu, HWND owner, POINT at) {
        return static_cast<UINT>(
            TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
    }
    // The window is being destroyed: the program's only window, so the
    // program ends once the message loop sees it.
    virtual void Closed() { PostQuitMessage(0); }
};

struct AboutPlatform {
    about::ProcessInfo& process;
    about::FileSystem& files;
    about::ErrorReporter& errors;
    about::SystemColors& colors;
    AboutShell& shell;
};

class AboutAccessibility;

class AboutWindow : private SurfaceEvents {
  public:
    static constexpr UINT_PTR kScroll = about::kScroll;
    static constexpr UINT_PTR kUnroll = about::kUnroll;
    static constexpr UINT kMnuClose = about::kMnuClose;
    static constexpr int kPicture1Id = 1, kPicOutId = 2, kPicBgBufferId = 3, kPicBufferId = 4;
    static constexpr DWORD kSlideFlags = AW_SLIDE | AW_HIDE | AW_VER_NEGATIVE; // up and away

    explicit AboutWindow(AboutPlatform platform);
    ~AboutWindow() override;
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // Creates the window hidden, runs the load handler (the credits' error
    // box, if any, shows here) and starts both timers. False when the window
    // cannot be created. With `picturesAfterFirstFrame`, the window's icons at
    // its scale, the surfaces' images, the rose and the strip's layout wait
    // until Show has put the opening strip on screen (they show only as the
    // window unrolls), before any tick.
    bool Create(bool picturesAfterFirstFrame = false);
    // Shows the window and gives picOut the keyboard focus.
    void Show(int showCommand);

    HWND Hwnd() const { return hwnd_; }

    // For the in-process tests: what the window holds.
    int32_t ScrollPos() const { return model_.ScrollPos(); }
    int32_t DesignHeight() const { return model_.DesignHeight(); }
    RECT TextArea() const {
        return RECT{textAreaLeft_, textAreaTop_, textAreaLeft_ + textAreaWidth_,
                    textAreaTop_ + textAreaHeight_};
    }
    bool Scrolling() const { return model_.TimerRunning(about::kScroll); }
    bool Unrolling() const { return model_.TimerRunning(about::kUnroll); }
    const PictureSurface& picOut() const { return picOut_; }
    const PictureSurface& picBgBuffer() const { return picBgBuffer_; }
    const PictureSurface& picBuffer() const { return picBuffer_; }
    const PictureSurface& Picture1() const { return picture1_; }
    const about::Credits& Credits() const { return credits_; }
    std::size_t RealisedFonts() const { return fonts_.Count(); }
    FontCache& Fonts() { return fonts_; }
    double TwipsPerPixelY() const { return twipsPerPixelY_; }
    // Where everything is at the display's DPI now.
    const AboutLayout& Layout() const { return layout_; }
    // Where the line at list position `position` (from 1) showed in the last
    // frame on screen, in picOut's pixels: its cell, gap not included, as
    // wide as its text. False before the first frame and for a position the
    // strip does not hold.
    bool LinePlace(int position, RECT& place);

  private:
    template <typename T> friend LRESULT CALLBACK w32::WindowThunk(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    bool CreateSurfaces();
    // The window's frame for the layout's client area at its DPI.
    SIZE FrameSize() const;
    // picOut's border is the system's: its outer size follows whatever the
    // border is, so that the drawable area is the picture's.
    void FitPicture();
    void LoadBackground();
    void SaveBackground();
    void SetIcons();
    // The window moved to a display of `dpi`: everything laid out again at
    // that scale, in the place Windows suggests.
    void OnDpiChanged(int dpi, const RECT& suggested);
    // The icons, the surfaces' images and the pictures, once.
    void FinishLoad();
    // The rose, the background saved under the text window and the strip's
    // layout, once.
    void LoadPictures();
    bool StripShowsPicOut() const;

    void Load();
    void CenterOnScreen(HWND window);
    void MeasureTextArea();
    void LayOutStrip();
    // The text of the lines that show any, as drawn.
    std::vector<std::wstring> DrawnLines();
    // Their list positions, in the same order.
    std::vector<int> DrawnPositions();
    void DrawFrame(int32_t scrollPos);
    void DrawLines(int32_t scrollPos);
    // The frame on the screen drawn again into picOut's image at `scrollPos`,
    // over a background or at a scale that has changed.
    void RedrawShownFrame(int32_t scrollPos);
    void OnScrollTick();
    void UnrollStep();
    // Carries out the model's requests, in order.
    void Perform(const about::AboutRequests& requests);
    void ShowCloseMenu();

    // The window's own size and place, in twips.
    double HeightTwips() const;
    void SetHeightTwips(double twips);

    // SurfaceEvents
    void OnMouseDown(PictureSurface& surface, int button) override;
    void OnDblClick(PictureSurface& surface) override;
    void OnKeyPress(PictureSurface& surface) override;
    void OnTab(PictureSurface& surface) override;

    AboutPlatform platform_;
    HWND hwnd_ = nullptr;
    HWND focus_ = nullptr;
    double twipsPerPixelX_ = 15;
    double twipsPerPixelY_ = 15;
    AboutLayout layout_;
    bool loadFinished_ = false;
    bool picturesLoaded_ = false;

    about::Credits credits_;
    about::CreditSources sources_;
    FontCache fonts_; // outlives the surfaces that select its fonts
    PictureSurface picture1_{fonts_};
    PictureSurface picOut_{fonts_};
    PictureSurface picBgBuffer_{fonts_};
    PictureSurface picBuffer_{fonts_};
    std::unique_ptr<about::StripCache> strips_;
    // What the frame on screen was drawn from: the font it started with and
    // the scroll position.
    bool frameShown_ = false;
    about::SurfaceFont shownFrom_;
    about::SurfaceStyle shownStyle_;
    int32_t shownScroll_ = 0;
    // The boxes the frame in the buffer printed (merged by rows), and those
    // that changed from the frame before; all of it when `changedAll_`. The
    // next frame starts from the whole background when `wholeFrame_`.
    std::vector<RECT> lastPrinted_, printedNow_, changed_;
    bool changedAll_ = true;
    bool wholeFrame_ = true;
    w32::OwnedMenu menuBar_;             // holds the close menu; never attached to the window
    HMENU closeMenu_ = nullptr;          // the bar's
    w32::OwnedIcon smallIcon_, bigIcon_; // the window's, at its DPI
    w32::PictureDrawing roseDrawing_;    // above 100 %

    int32_t textAreaHeight_ = 0;
    int32_t textAreaWidth_ = 0;
    int32_t textAreaLeft_ = 0;
    int32_t textAreaTop_ = 0;

    about::AboutModel model_;
    std::unique_ptr<AboutAccessibility> access_; // made when a screen reader first asks
};

} // namespace aboutwin
