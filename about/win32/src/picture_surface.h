// A picture surface of the About window: a child window that keeps a
// persistent off-screen image of its drawable area. Drawing and BitBlt go
// into the image, hidden or not; painting copies the image to the screen and
// never erases first, so the picture cannot flicker. It has a text position,
// a current font and text colour (the core's model, realised through the
// window's font cache), measures text and prints it transparently.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "about/strip.h"
#include "about/surface_style.h"
#include "font_cache.h"
#include "gdi.h"
#include "text_sprites.h"
#include "w32/window_thunk.h"

namespace aboutwin {

class PictureSurface;

// What a surface tells its window. Buttons are 1 left, 2 right, 4 middle.
class SurfaceEvents {
  public:
    virtual ~SurfaceEvents() = default;
    virtual void OnMouseDown(PictureSurface& surface, int button) = 0;
    // The second press of a left double click, which is not a mouse down.
    virtual void OnDblClick(PictureSurface& surface) = 0;
    // A key that produced a character (Tab excluded: it moves the focus).
    virtual void OnKeyPress(PictureSurface& surface) = 0;
    virtual void OnTab(PictureSurface& surface) = 0;
};

struct SurfaceDesign {
    int left = 0, top = 0, width = 0, height = 0; // outer, in the parent's pixels
    bool sunken = false;                          // a 2-pixel sunken 3-D border
    COLORREF back = RGB(0, 0, 0);
    bool visible = true;
    bool tabStop = false;
};

class PictureSurface : public about::StripPrinter {
  public:
    explicit PictureSurface(FontCache& fonts) : fonts_(fonts) {}
    ~PictureSurface() override;
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    // Creates the child window with control id `id`. Its image, filled with
    // the back colour, is made on first use or by MakeImage: a surface the
    // first frame does not show costs the start-up nothing. `events` may be
    // null (a surface nobody clicks).
    bool Create(HWND parent, int id, const SurfaceDesign& design, SurfaceEvents* events);
    // Makes the image now if it waits for its first use; false when GDI
    // refuses it.
    bool MakeImage() const { return Image().Dc() != nullptr; }
    // For the in-process tests: whether the image has been made.
    bool HasImage() const { return image_.Dc() != nullptr; }

    HWND Hwnd() const { return hwnd_; }
    // The kept image, brought up to what the screen shows first.
    HDC Dc() const { return UpToDateImage().Dc(); }
    const Canvas& Picture() const { return UpToDateImage(); }
    // The drawable size in pixels.
    int ScaleWidth() const { return width_; }
    int ScaleHeight() const { return height_; }
    // Outer rectangle in the parent's client pixels.
    RECT Geometry() const;
    // Moves and resizes (outer, parent's pixels); the image takes the new
    // drawable size and starts over in the back colour.
    void Move(int left, int top, int width, int height);

    // Text position in pixels; y is the top of the next line.
    double CurrentX = 0;
    int32_t CurrentY = 0;
    // Current font and text colour.
    about::SurfaceStyle Style;

    void PrintAt(const about::SurfaceFont& font, uint32_t color, double x, int32_t y,
                 const std::string& text) override;
    bool Prepare(const about::SurfaceFont& font, double x, int32_t y,
                 const std::string& text) override;

    // A frame of lines over `background` (a canvas of the image's size that
    // the image was last filled from): up to EndFrame the prints are placed,
    // then what the frame before printed is put back from the background and
    // they are drawn, a line that only moved up a row by only the pixels
    // that differ. Without a background the image holds it whole already.
    // False, and no frame begun, when the surface cannot tell what its last
    // frame printed: the caller fills the image and begins without one.
    bool BeginFrame(const Canvas* background);
    void EndFrame();

    // The boxes PrintAt has drawn into since the last call, handed over in
    // `boxes`: the only pixels of the image its prints changed. False when
    // they could not all be kept (no memory): then any pixel may have.
    bool TakePrinted(std::vector<RECT>& boxes);
    // The kept images of printed lines.
    const TextSprites& Sprites() const { return sprites_; }
    // Lets go of every font of the cache and every line printed with one:
    // the fonts are about to be realised again at another scale.
    void ForgetFonts();

    // Repaints the screen from the image, now; `part` in drawable pixels.
    void Refresh();
    void Refresh(const RECT& part);

    // Puts `source`'s pixels from its top left on the screen at `part`, in
    // one copy; the kept image takes them only when something reads it
    // (a paint, a print, Dc, Picture). Until then `source` must keep them:
    // the caller changes it only to show it again. With `changed` (boxes of
    // `source`, merged by rows) only those pixels are copied: the screen
    // holds the rest from the last ShowFrom.
    void ShowFrom(const Canvas& source, const RECT& part,
                  const std::vector<RECT>* changed = nullptr);
    // Copies what ShowFrom put on the screen into the kept image, if anything.
    void TakeShownFrame() const;

  private:
    void Printed(const RECT& box);
    // The frame's placed bands drawn; the prints after it are drawn at once.
    void FinishFrame();
    // Whether placed_[i] only moved up a row from a band of before_ whose
    // pixels no other band's reach, now or in the frame before; marks both.
    void MatchMoved(std::size_t i);
    HRGN BoxesRegion(const std::vector<RECT>& boxes, int dx, int dy);
    // The image, made if it is not yet.
    const Canvas& Image() const;
    const Canvas& UpToDateImage() const {
        TakeShownFrame();
        return Image();
    }
    template <typename T> friend LRESULT CALLBACK w32::WindowThunk(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();

    FontCache& fonts_;
    SurfaceEvents* events_ = nullptr;
    HWND hwnd_ = nullptr;
    COLORREF back_ = 0;
    mutable Canvas image_; // made by Image
    int width_ = 0, height_ = 0;
    mutable bool imageDue_ = false; // the image waits to be made at this size
    // Shown on the screen and not yet in the image.
    mutable const Canvas* shownFrom_ = nullptr;
    RECT shownAt_{};
    HFONT selected_ = nullptr;
    std::vector<char> clipData_; // the region of the boxes ShowFrom copies
    std::vector<RECT> printed_;
    bool printedAll_ = false;
    // The frame being drawn, and what the last one drew: known only when
    // every print since went through a frame.
    bool framing_ = false;
    const Canvas* background_ = nullptr;
    std::vector<PlacedBand> placed_, before_;
    bool beforeKnown_ = false;
    TextSprites sprites_;
};

// Boxes that share a row become their bounding box, until no two do; sorted
// top first. Empty boxes go.
void MergeRows(std::vector<RECT>& boxes);

} // namespace aboutwin
