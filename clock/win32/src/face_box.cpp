// The clock face: its painting and its mouse routing.
#include "face_box.h"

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

long long Area(const RECT& r) {
    return IsRectEmpty(&r) ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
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

// What the face draws with, made for its DPI. The picture waits for the
// first paint, so that it can be unpacked while the window is shown.
void FaceBox::LoadForDpi() {
    face_.Reset();
    faceLoaded_ = false;
    // Both let go of the old font before it goes.
    time_.Release();
    if (canvas_.Dc()) SelectObject(canvas_.Dc(), GetStockObject(SYSTEM_FONT));
    fontMinimize_.Reset(MakeFont("MS Sans Serif", 9.75, true, dpi_));
    fontClose_.Reset(MakeFont("MS Sans Serif", 8.25, true, dpi_));
    fontTime_.Reset(MakeFont("Arial", 8.25, true, dpi_));
    MakeSecondHandPen();
    pens_[lineMin].Reset(CreatePen(PS_SOLID, PenWidth(lineMin), ResolveColor(kYellow)));
    pens_[lineHour].Reset(CreatePen(PS_SOLID, PenWidth(lineHour), ResolveColor(kYellow)));
    for (const LabelDesign& l : kLabels) {
        const w32::Edges e =
            w32::ScaleEdges({l.rect.left, l.rect.top, l.rect.right, l.rect.bottom}, dpi_);
        partRect_[l.part] = RECT{e.left, e.top, e.right, e.bottom};
    }
    time_.Reset(fontTime_.Get(), partRect_[LblTime]);
    backdropValid_ = false;
    for (FacePart hand : {lineSec, lineMin, lineHour})
        handPixels_.Forget(hand);
}

void FaceBox::SetDpi(int dpi, const RECT& rect) {
    dpi_ = dpi;
    LoadForDpi();
    if (!hwnd_) return;
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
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
    handPixels_.Forget(lineSec);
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
    if (text == time_.Text()) return;
    time_.Set(text);
    InvalidatePart(LblTime);
}

// The hands' change and the text's are kept apart: one box around both
// would take in the face between them.
void FaceBox::SetTime(const std::string& text, const std::array<clk::Point, 3>& hands) {
    static constexpr FacePart kOrder[] = {lineSec, lineMin, lineHour};
    std::array<RECT, 2> changed{};
    for (int i = 0; i < 3; ++i) {
        clk::Point& end = handEnd_[kOrder[i]];
        const clk::Point to = hands[static_cast<std::size_t>(i)];
        if (end.x == to.x && end.y == to.y) continue;
        const RECT from = HandArea(kOrder[i], end), now = HandArea(kOrder[i], to);
        UnionRect(&changed[0], &changed[0], &from);
        UnionRect(&changed[0], &changed[0], &now);
        end = to;
    }
    if (text != time_.Text())
        changed[1] = time_.Change(text, canvas_.Dc() && hwnd_ && IsWindowVisible(hwnd_));
    if (!IsRectEmpty(&changed[0]) || !IsRectEmpty(&changed[1])) ShowNow(changed);
}

// The second's change goes to the screen from here rather than through
// WM_PAINT: the invalidation, the paint message and BeginPaint each cost a
// round trip to the Wine server, once a second. Only the `areas` are drawn
// and copied, each on its own unless one box around both is no larger; the
// canvas keeps the rest of the last frame (a new canvas is drawn whole). A
// face not on the screen is only marked for its next paint.
void FaceBox::ShowNow(std::array<RECT, 2> areas) {
    if (!hwnd_) return;
    RECT both;
    UnionRect(&both, &areas[0], &areas[1]);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const bool whole = canvas_.Width() != rc.right || canvas_.Height() != rc.bottom;
    // One invalidation: in the tray this runs every second.
    if (!IsWindowVisible(hwnd_) || !canvas_.Ensure(rc.right, rc.bottom)) {
        InvalidateRect(hwnd_, &both, FALSE);
        return;
    }
    const w32::WindowDc dc(hwnd_);
    if (!dc.Get()) {
        InvalidateRect(hwnd_, &both, FALSE);
        return;
    }
    if (Area(both) <= Area(areas[0]) + Area(areas[1])) areas = {both, RECT{}};
    if (whole) {
        Render(canvas_.Dc());
        areas = {rc, RECT{}};
    } else {
        CaptureSecondHandPlaces();
    }
    for (const RECT& a : areas) {
        RECT r;
        if (!IntersectRect(&r, &a, &rc)) continue;
        if (!whole) Render(canvas_.Dc(), &r);
        BitBlt(dc.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top, canvas_.Dc(), r.left,
               r.top, SRCCOPY);
    }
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

void FaceBox::LoadFace() {
    face_.Reset(pictures_ ? pictures_->Load(IDB_FACE, dpi_)
                          : artcodec::LoadPackedBitmapForDpi(GetModuleHandleA(nullptr), IDB_FACE,
                                                             IDB_FACE_200, dpi_));
    BITMAP bm{};
    faceSize_ =
        face_ && GetObject(face_.Get(), sizeof bm, &bm) ? SIZE{bm.bmWidth, bm.bmHeight} : SIZE{};
    faceLoaded_ = true;
}

void FaceBox::RenderBackdrop(HDC dc, const RECT& rc) {
    if (!faceLoaded_) LoadFace();
    // The blue shows only where the picture does not reach.
    Brush blue(CreateSolidBrush(ResolveColor(kBlue)));
    const RECT beside{faceSize_.cx, 0, rc.right, rc.bottom},
        below{0, faceSize_.cy, faceSize_.cx < rc.right ? faceSize_.cx : rc.right, rc.bottom};
    for (const RECT& r : {beside, below})
        if (!IsRectEmpty(&r)) FillRect(dc, &r, blue.Get());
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
    bool stale = !backdropValid_ || backdropSize_.cx != rc.right || backdropSize_.cy != rc.bottom;
    // A face drawn whole draws its backdrop in place: the kept copy waits
    // for the first part drawn alone (the second's change), and the first
    // paint makes one face-sized buffer instead of two.
    if (stale && area) {
        backdropValid_ = backdrop_.Ensure(rc.right, rc.bottom);
        if (backdropValid_) RenderBackdrop(backdrop_.Dc(), rc);
        backdropSize_ = SIZE{rc.right, rc.bottom};
        stale = !backdropValid_;
    }
    const RECT drawn = area ? *area : rc;
    if (area) IntersectClipRect(dc, drawn.left, drawn.top, drawn.right, drawn.bottom);
    if (!stale)
        BitBlt(dc, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top,
               backdrop_.Dc(), drawn.left, drawn.top, SRCCOPY);
    else
        RenderBackdrop(dc, rc);

    // Bottom of the stack first: the time (the hot labels lie apart from
    // it, in the backdrop), then hour, minute and second hands.
    SetBkMode(dc, TRANSPARENT);
    const RECT band = time_.Band();
    RECT inBand;
    if (IntersectRect(&inBand, &drawn, &band)) // the hands' area often lies above it
        time_.Draw(dc, area, ResolveColor(labelColor_[LblTime]), canvas_);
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
