// FaceBox: the clock face, a child window above the windowless controls of
// the clock window. It paints the face picture, the time label, the two hot
// labels and the three hands, double-buffered, and reports the mouse on its
// parts to its owner.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "clock/clock_model.h"
#include "clock/hands.h"
#include "gdi.h"
#include "hand_pixels.h"
#include "layout.h"
#include "pictures.h"
#include "pixel_runs.h"
#include "time_label.h"
#include "w32/window_thunk.h"

namespace clockwin {

// The model's spot of a FacePart or kFaceItself.
clk::FaceSpot SpotOf(int part);

// What the face tells its owner; `part` is a FacePart or kFaceItself.
class FaceEvents {
  public:
    virtual ~FaceEvents() = default;
    // A press (1 left, 2 right, 4 middle) or a release, on `part`.
    virtual void OnFacePress(int part, int button, bool secondOfDouble) = 0;
    virtual void OnFaceRelease(int part, int button) = 0;
    virtual void OnFaceMouseMove(int part) = 0;
    // Every mouse message of the face, before the face acts on it.
    virtual void OnFaceMouseMessage(UINT msg, WPARAM wp, LPARAM lp) = 0;
    // The face lost the pointer it held.
    virtual void OnFaceCaptureLost() = 0;
};

class FaceBox {
  public:
    FaceBox() = default;
    ~FaceBox();
    FaceBox(const FaceBox&) = delete;
    FaceBox& operator=(const FaceBox&) = delete;

    // `rect` and everything inside at `dpi`: the face's own pixels are those
    // of 96 DPI scaled by dpi / 96. The face picture comes from `pictures`
    // when given.
    bool Create(HWND parent, const RECT& rect, FaceEvents* events, int dpi,
                Pictures* pictures = nullptr);
    HWND Hwnd() const { return hwnd_; }
    // Lays the face out again at `dpi` in `rect` of its parent: picture,
    // fonts, pens, labels and hands.
    void SetDpi(int dpi, const RECT& rect);
    int Dpi() const { return dpi_; }
    // A hand's width in pixels, as drawn at the face's DPI.
    int PenWidth(FacePart hand) const;
    // Where a point of the face at 96 DPI lies at the face's DPI.
    POINT Scaled(clk::Point p) const;

    // Each setter repaints what changed.
    void SetHandEnd(FacePart hand, clk::Point end);
    clk::Point HandEnd(FacePart hand) const { return handEnd_[hand]; }
    void SetTimeText(const std::string& text);
    // The second's change at once: the text and the hands (second, minute,
    // hour), with one invalidation where the setters one by one make two.
    void SetTime(const std::string& text, const std::array<clk::Point, 3>& hands);
    const std::string& TimeText() const { return time_.Text(); }
    void SetLabelColor(FacePart label, DWORD color);
    DWORD LabelColor(FacePart label) const { return labelColor_[label]; }
    void SetDateTip(const std::string& text) { dateTip_ = text; }
    // Remakes what was made from the system's colours (the second hand's
    // pen) and repaints.
    void SystemColorsChanged();
    const std::string& DateTip() const { return dateTip_; }

    // Topmost label under a point of the face (lines take no mouse), or
    // kFaceItself.
    int HitTest(POINT pt) const;
    std::string TooltipAt(POINT pt) const;
    RECT PartRect(FacePart part) const { return partRect_[part]; }

  private:
    template <typename T> friend LRESULT CALLBACK w32::WindowThunk(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void OnPaint();
    // The whole face, or only `area` of it (the rest of `dc` as it was).
    void Render(HDC dc, const RECT* area = nullptr);
    void RenderBackdrop(HDC dc, const RECT& rc);
    void OnMouseButton(UINT msg, POINT pt);
    void InvalidatePart(FacePart part);
    void ShowNow(std::array<RECT, 2> areas);
    RECT HandArea(FacePart hand, clk::Point end) const;
    // A hand ending at `end` as GDI draws it with its pen, into any DC.
    void DrawHand(HDC dc, FacePart hand, clk::Point end) const;
    // A hand put into the canvas's `bits` inside `clip`, from the pixels GDI
    // drew for its place into a scratch canvas the first time it stood there.
    void PutHand(FacePart hand, uint32_t* bits, const RECT& clip);
    PixelRuns CaptureHand(Canvas& scratch, FacePart hand, clk::Point end) const;
    // The second hand's sixty places, captured at once the first time the
    // second's change is drawn at a scale.
    void CaptureSecondHandPlaces();
    void MakeSecondHandPen();
    void LoadForDpi();
    void LoadFace();

    HWND hwnd_ = nullptr;
    FaceEvents* events_ = nullptr;
    Pictures* pictures_ = nullptr;
    int dpi_ = w32::kBaseDpi;
    Bitmap face_;
    bool faceLoaded_ = false;
    SIZE faceSize_{};
    Font fontMinimize_, fontClose_, fontTime_;
    Pen pens_[3];
    Canvas canvas_;
    // What only changes with a hot label's colour: the fill, the picture and
    // the two hot labels, composed once instead of every second.
    Canvas backdrop_;
    SIZE backdropSize_{};
    bool backdropValid_ = false;
    std::array<clk::Point, 3> handEnd_{{clk::kHandStart, clk::kHandStart, clk::kHandStart}};
    std::array<RECT, kFacePartCount> partRect_{};
    std::array<DWORD, kFacePartCount> labelColor_{};
    TimeLabel time_;
    HandPixels handPixels_;
    std::string dateTip_;
};

} // namespace clockwin
