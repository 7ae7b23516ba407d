// The clock face: its painting and its mouse routing.
#include "face_box.h"

#include <cmath>

#include "art/packed_bitmap.h"
#include "resource.h"
#include "w32/window_class.h"
#include "window_base.h"

namespace clockwin {

namespace {

constexpr char kFaceClass[] = "AlarmClockFace";

struct LabelDesign {
    FacePart part;
    RECT rect; // pixels of the face
    const char* text;
    const char* tooltip;
};

constexpr LabelDesign kLabels[] = {
    {LblClkMinimize, {120, 2, 134, 11}, "~", "Minimize to Sys tray"},
    {LblCloseClk, {136, 0, 145, 17}, "x", "Close"},
    {LblTime, {40, 112, 113, 129}, nullptr, "Current Time"},
};

// The places a hand keeps drawn: the second hand's sixty, the others' one
// (they move once a minute).
std::size_t PlacesKept(FacePart hand) {
    return hand == lineSec ? 60 : 1;
}

} // namespace

FaceBox::~FaceBox() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool FaceBox::Create(HWND parent, const RECT& rect, FaceEvents* events, int dpi,
                     Pictures* pictures) {
    events_ = events;
    pictures_ = pictures;
    dpi_ = dpi;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    w32::RegisterClassOnce(inst, kFaceClass, [](WNDCLASSEXA& wc) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowThunk<FaceBox>;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    });
    LoadForDpi();
    labelColor_[LblClkMinimize] = kOlive;
    labelColor_[LblCloseClk] = kOlive;
    labelColor_[LblTime] = kPaleYellow;

    hwnd_ = CreateWindowExA(0, kFaceClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect.left,
                            rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                            nullptr, inst, this);
    return hwnd_ != nullptr;
}

// What the face draws with, made for its DPI.
void FaceBox::LoadForDpi() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    face_.Reset(pictures_ ? pictures_->Load(IDB_FACE, dpi_)
                          : artcodec::LoadPackedBitmapForDpi(inst, IDB_FACE, IDB_FACE_200, dpi_));
    BITMAP bm{};
    faceSize_ =
        face_ && GetObject(face_.Get(), sizeof bm, &bm) ? SIZE{bm.bmWidth, bm.bmHeight} : SIZE{};
    measure_.reset(); // lets go of the old font before it goes
    fontMinimize_.Reset(MakeFont("MS Sans Serif", 9.75, true, dpi_));
    fontClose_.Reset(MakeFont("MS Sans Serif", 8.25, true, dpi_));
    fontTime_.Reset(MakeFont("Arial", 8.25, true, dpi_));
    measure_ = std::make_unique<Canvas>();
    if (measure_->Ensure(1, 1)) measure_->Select(fontTime_.Get());
    MakeSecondHandPen();
    pens_[lineMin].Reset(CreatePen(PS_SOLID, PenWidth(lineMin), ResolveColor(kYellow)));
    pens_[lineHour].Reset(CreatePen(PS_SOLID, PenWidth(lineHour), ResolveColor(kYellow)));
    for (const LabelDesign& l : kLabels) {
        const w32::Edges e =
            w32::ScaleEdges({l.rect.left, l.rect.top, l.rect.right, l.rect.bottom}, dpi_);
        partRect_[l.part] = RECT{e.left, e.top, e.right, e.bottom};
    }
    backdropValid_ = false;
    timeLayout_ = TimeLayout{};
    for (auto& places : handPlaces_)
        places.clear();
}

void FaceBox::SetDpi(int dpi, const RECT& rect) {
    dpi_ = dpi;
    LoadForDpi();
    if (!hwnd_) return;
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

int FaceBox::PenWidth(FacePart hand) const {
    const int width96 = hand == lineSec ? 1 : hand == lineMin ? 3 : 5;
    return w32::ScaleToDpi(width96, dpi_);
}

// A point at 96 DPI names the pixel it rounds to; scaled, it names the
// pixel under that pixel's scaled centre (at 96 DPI the same rounding).
POINT FaceBox::Scaled(clk::Point p) const {
    const double k = static_cast<double>(dpi_) / w32::kBaseDpi;
    auto at = [k](float v) {
        return static_cast<int>(std::floor((static_cast<double>(v) + 0.5) * k));
    };
    return POINT{at(p.x), at(p.y)};
}

LRESULT FaceBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (events_ && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
        events_->OnFaceMouseMessage(msg, wp, lp);
    if (IsMouseButton(msg)) {
        OnMouseButton(msg, PointOf(lp));
        return 0;
    }
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        Render(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_MOUSEMOVE:
        if (events_) events_->OnFaceMouseMove(HitTest(PointOf(lp)));
        return 0;
    case WM_CAPTURECHANGED:
        if (events_) events_->OnFaceCaptureLost();
        return 0;
    default:
        return DefWindowProcA(hwnd_, msg, wp, lp);
    }
}

void FaceBox::OnMouseButton(UINT msg, POINT pt) {
    if (!events_) return;
    if (IsButtonDown(msg))
        events_->OnFacePress(HitTest(pt), ButtonOf(msg), IsDoubleClick(msg));
    else
        events_->OnFaceRelease(HitTest(pt), ButtonOf(msg));
}

int FaceBox::HitTest(POINT pt) const {
    for (int p = LblClkMinimize; p < kFacePartCount; ++p)
        if (PtInRect(&partRect_[p], pt)) return p;
    return kFaceItself;
}

std::string FaceBox::TooltipAt(POINT pt) const {
    const int part = HitTest(pt);
    for (const LabelDesign& l : kLabels)
        if (l.part == part) return l.tooltip;
    return dateTip_;
}

// The second hand is drawn in the system's window colour of the moment.
void FaceBox::MakeSecondHandPen() {
    pens_[lineSec].Reset(CreatePen(PS_SOLID, PenWidth(lineSec), ResolveColor(kSysWindow)));
    handPlaces_[lineSec].clear();
}

void FaceBox::SystemColorsChanged() {
    MakeSecondHandPen();
    backdropValid_ = false; // the labels' rest colour is a system colour too
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void FaceBox::SetHandEnd(FacePart hand, clk::Point end) {
    if (handEnd_[hand].x == end.x && handEnd_[hand].y == end.y) return;
    handEnd_[hand] = end;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE); // a hand crosses the whole face
}

void FaceBox::SetTimeText(const std::string& text) {
    if (text == timeText_) return;
    timeText_ = text;
    InvalidatePart(LblTime);
}

void FaceBox::SetTime(const std::string& text, const std::array<clk::Point, 3>& hands) {
    static constexpr FacePart kOrder[] = {lineSec, lineMin, lineHour};
    RECT changed{};
    for (int i = 0; i < 3; ++i) {
        clk::Point& end = handEnd_[kOrder[i]];
        const clk::Point to = hands[static_cast<std::size_t>(i)];
        if (end.x == to.x && end.y == to.y) continue;
        const RECT from = HandArea(kOrder[i], end), now = HandArea(kOrder[i], to);
        UnionRect(&changed, &changed, &from);
        UnionRect(&changed, &changed, &now);
        end = to;
    }
    if (text != timeText_) {
        timeText_ = text;
        const RECT box = TimeTextChange(text);
        UnionRect(&changed, &changed, &box);
    }
    if (!IsRectEmpty(&changed)) ShowNow(changed);
}

FaceBox::TimeLayout FaceBox::MeasureTime(HDC dc, const std::string& text) const {
    TimeLayout out;
    out.text = text;
    out.ends.resize(text.size());
    const RECT& r = partRect_[LblTime];
    out.measured = GetTextExtentExPointA(dc, text.c_str(), static_cast<int>(text.size()), 0,
                                         nullptr, out.ends.data(), &out.size) != FALSE;
    // Centred on its label as DrawText centres it.
    out.left = r.left + (r.right - r.left - out.size.cx) / 2;
    return out;
}

// The text is centred on its label and not clipped to it: at most the whole
// width, and twice the label's height. Where the characters stay in their
// places (the digits are all as wide), only those that changed, and as far
// beyond each as a glyph may reach out of its cell.
RECT FaceBox::TimeTextChange(const std::string& text) {
    const RECT& label = partRect_[LblTime];
    const RECT band{0, label.top, 0x7FFF, label.bottom + (label.bottom - label.top)};
    if (!canvas_.Dc() || !IsWindowVisible(hwnd_) || !measure_ || !measure_->Dc()) {
        // Nothing drawn yet to keep, or only marked for the next paint: that
        // measures the text.
        timeLayout_ = TimeLayout{};
        return band;
    }
    const TimeLayout before = timeLayout_;
    timeLayout_ = MeasureTime(measure_->Dc(), text);
    const TimeLayout& now = timeLayout_;
    if (!before.measured || !now.measured || before.left != now.left || before.ends != now.ends ||
        before.text.size() != now.text.size())
        return band;
    const int reach = now.size.cy / 2;
    RECT box{};
    for (std::size_t i = 0; i < now.text.size(); ++i) {
        if (before.text[i] == now.text[i]) continue;
        const RECT cell{now.left + (i ? now.ends[i - 1] : 0) - reach, band.top,
                        now.left + now.ends[i] + reach, band.bottom};
        UnionRect(&box, &box, &cell);
    }
    return box;
}

// What a hand from the centre to `end` can cover: its line, the pen's width
// around it and the pixel at its end.
RECT FaceBox::HandArea(FacePart hand, clk::Point end) const {
    const POINT a = Scaled(clk::kHandStart), b = Scaled(end);
    const int grow = PenWidth(hand) / 2 + 2;
    return RECT{(a.x < b.x ? a.x : b.x) - grow, (a.y < b.y ? a.y : b.y) - grow,
                (a.x > b.x ? a.x : b.x) + grow + 1, (a.y > b.y ? a.y : b.y) + grow + 1};
}

// The second's change goes to the screen from here rather than through
// WM_PAINT: the invalidation, the paint message and BeginPaint each cost a
// round trip to the Wine server, once a second. Only `area` is drawn and
// copied; the canvas keeps the rest of the last frame (a new canvas is drawn
// whole). A face not on the screen is only marked for its next paint.
void FaceBox::ShowNow(const RECT& area) {
    if (!hwnd_) return;
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const bool whole = canvas_.Width() != rc.right || canvas_.Height() != rc.bottom;
    if (!IsWindowVisible(hwnd_) || !canvas_.Ensure(rc.right, rc.bottom)) {
        InvalidateRect(hwnd_, &area, FALSE);
        return;
    }
    const w32::WindowDc dc(hwnd_);
    if (!dc.Get()) {
        InvalidateRect(hwnd_, &area, FALSE);
        return;
    }
    RECT r;
    if (whole) {
        r = rc;
        Render(canvas_.Dc());
    } else if (IntersectRect(&r, &area, &rc)) {
        CaptureSecondHandPlaces();
        Render(canvas_.Dc(), &r);
    }
    BitBlt(dc.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top, canvas_.Dc(), r.left, r.top,
           SRCCOPY);
}

void FaceBox::SetLabelColor(FacePart label, DWORD color) {
    if (labelColor_[label] == color) return;
    labelColor_[label] = color;
    if (label != LblTime) backdropValid_ = false;
    InvalidatePart(label);
}

void FaceBox::InvalidatePart(FacePart part) {
    if (hwnd_) InvalidateRect(hwnd_, &partRect_[part], FALSE);
}

void FaceBox::OnPaint() {
    PaintBuffered(hwnd_, canvas_, [this](HDC dc) { Render(dc); });
}

void FaceBox::RenderBackdrop(HDC dc, const RECT& rc) {
    Brush blue(CreateSolidBrush(ResolveColor(kBlue)));
    FillRect(dc, &rc, blue.Get());
    if (face_) {
        MemoryDc src(dc);
        SelectScope sel(src.Get(), face_.Get());
        BitBlt(dc, 0, 0, faceSize_.cx, faceSize_.cy, src.Get(), 0, 0, SRCCOPY);
    }
    SetBkMode(dc, TRANSPARENT);
    const struct {
        FacePart part;
        HFONT font;
        const char* text;
    } labels[] = {{LblCloseClk, fontClose_.Get(), "x"}, {LblClkMinimize, fontMinimize_.Get(), "~"}};
    for (const auto& l : labels) {
        SelectScope sel(dc, l.font);
        SetTextColor(dc, ResolveColor(labelColor_[l.part]));
        RECT r = partRect_[l.part];
        DrawTextA(dc, l.text, -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
}

void FaceBox::Render(HDC dc, const RECT* area) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    if (!backdropValid_ || backdropSize_.cx != rc.right || backdropSize_.cy != rc.bottom) {
        backdropValid_ = backdrop_.Ensure(rc.right, rc.bottom);
        if (backdropValid_) RenderBackdrop(backdrop_.Dc(), rc);
        backdropSize_ = SIZE{rc.right, rc.bottom};
    }
    const RECT drawn = area ? *area : rc;
    if (area) IntersectClipRect(dc, drawn.left, drawn.top, drawn.right, drawn.bottom);
    if (backdropValid_)
        BitBlt(dc, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top,
               backdrop_.Dc(), drawn.left, drawn.top, SRCCOPY);
    else
        RenderBackdrop(dc, rc);

    // Bottom of the stack first: the time (the hot labels lie apart from
    // it, in the backdrop), then hour, minute and second hands.
    SetBkMode(dc, TRANSPARENT);
    {
        // Measured once a change of the text (this runs every second, and
        // DrawText asks the font for its metrics twice over besides).
        SelectScope sel(dc, fontTime_.Get());
        SetTextColor(dc, ResolveColor(labelColor_[LblTime]));
        if (timeLayout_.text != timeText_ || !timeLayout_.measured)
            timeLayout_ = MeasureTime(dc, timeText_);
        if (timeLayout_.measured)
            ExtTextOutA(dc, timeLayout_.left, partRect_[LblTime].top, 0, nullptr, timeText_.c_str(),
                        static_cast<UINT>(timeText_.size()), nullptr);
    }
    // The second's change puts the hands' pixels kept from GDI's drawing;
    // the face drawn whole, rarely, draws them with GDI.
    uint32_t* bits = area && dc == canvas_.Dc() ? canvas_.Bits() : nullptr; // after the text
    for (FacePart hand : {lineHour, lineMin, lineSec}) {
        if (bits)
            PutHand(hand, bits, drawn);
        else
            DrawHand(dc, hand, handEnd_[hand]);
    }
    if (area) SelectClipRgn(dc, nullptr);
}

void FaceBox::DrawHand(HDC dc, FacePart hand, clk::Point end) const {
    SelectScope sel(dc, pens_[hand].Get());
    const POINT a = Scaled(clk::kHandStart), b = Scaled(end);
    const int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    if (x1 == x2 && y1 == y2) {
        // Before the first tick a hand is a point; GDI draws nothing for
        // a line of no length, so draw the pen's dot.
        LOGPEN lp;
        GetObject(pens_[hand].Get(), sizeof lp, &lp);
        const int w = lp.lopnWidth.x < 1 ? 1 : lp.lopnWidth.x;
        Brush dot(CreateSolidBrush(lp.lopnColor));
        RECT r{x1 - w / 2, y1 - w / 2, x1 - w / 2 + w, y1 - w / 2 + w};
        FillRect(dc, &r, dot.Get());
        return;
    }
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    if (PenWidth(hand) == 1) {
        // A one-pixel line leaves out its last pixel; the hand ends there.
        LOGPEN lp;
        GetObject(pens_[hand].Get(), sizeof lp, &lp);
        SetPixelV(dc, x2, y2, lp.lopnColor);
    }
}

PixelRuns FaceBox::CaptureHand(Canvas& scratch, FacePart hand, clk::Point end) const {
    LOGPEN lp{};
    GetObject(pens_[hand].Get(), sizeof lp, &lp);
    return PixelRuns::Capture(scratch, HandArea(hand, end), ~lp.lopnColor & 0xFFFFFFu,
                              [this, hand, end](HDC dc) { DrawHand(dc, hand, end); });
}

void FaceBox::CaptureSecondHandPlaces() {
    std::vector<HandPlace>& places = handPlaces_[lineSec];
    Canvas scratch;
    if (!places.empty() || !scratch.Ensure(canvas_.Width(), canvas_.Height())) return;
    for (int second = 0; second < 60; ++second) {
        const clk::Point end = clk::SecondHandEnd(second);
        PixelRuns pixels = CaptureHand(scratch, lineSec, end);
        if (!pixels.Empty()) places.push_back(HandPlace{Scaled(end), std::move(pixels)});
    }
}

void FaceBox::PutHand(FacePart hand, uint32_t* bits, const RECT& clip) {
    const POINT end = Scaled(handEnd_[hand]);
    std::vector<HandPlace>& places = handPlaces_[hand];
    auto at = places.begin();
    while (at != places.end() && (at->end.x != end.x || at->end.y != end.y))
        ++at;
    if (at == places.end()) {
        Canvas scratch;
        PixelRuns pixels;
        if (scratch.Ensure(canvas_.Width(), canvas_.Height()))
            pixels = CaptureHand(scratch, hand, handEnd_[hand]);
        if (pixels.Empty()) { // GDI refused the scratch canvas: draw it where it goes
            DrawHand(canvas_.Dc(), hand, handEnd_[hand]);
            GdiFlush();
            return;
        }
        if (places.size() >= PlacesKept(hand)) places.pop_back();
        at = places.insert(places.begin(), HandPlace{end, std::move(pixels)});
    }
    at->pixels.Put(bits, canvas_.Width(), clip);
}

clk::FaceSpot SpotOf(int part) {
    switch (part) {
    case LblClkMinimize:
        return clk::FaceSpot::MinimizeLabel;
    case LblCloseClk:
        return clk::FaceSpot::CloseLabel;
    case LblTime:
        return clk::FaceSpot::TimeLabel;
    default:
        return clk::FaceSpot::Face;
    }
}

} // namespace clockwin
