// ClockPanel: the bottom panel's controls laid out, hit-tested and painted.
#include "clock_panel.h"

#include "resource.h"
#include "w32/scale.h"

namespace clockwin {

namespace {

clk::PanelPart PanelPartOf(int ctl) {
    switch (ctl) {
    case kNoCtl:
        return clk::PanelPart::None;
    case KnobLeftHalf:
        return clk::PanelPart::KnobLeft;
    case KnobRightHalf:
        return clk::PanelPart::KnobRight;
    case SwitchOffPicture:
        return clk::PanelPart::SwitchOff;
    case SwitchOnPicture:
        return clk::PanelPart::SwitchOn;
    case AlarmHour:
    case AlarmColon:
    case AlarmMinute:
        return clk::PanelPart::AlarmDisplay;
    default:
        return clk::PanelPart::Other;
    }
}

} // namespace

// The pictures of the first frame: the face and the panel's images shown at
// start.
std::vector<int> ClockPanel::FirstFramePictures() {
    std::vector<int> ids{IDB_FACE};
    for (const ControlDesign& d : kControls)
        if (d.kind == Kind::Image && d.visibleAtStart) ids.push_back(d.bitmap);
    return ids;
}

// The clock as laid out at 96 DPI (15 twips to a pixel), scaled by dpi / 96
// edge by edge; a picture takes its size at the scale.
void ClockPanel::LayOut(HWND hwnd, int dpi, bool picturesLater) {
    hwnd_ = hwnd;
    dpi_ = dpi;
    displayFont_.Reset(MakeFont("MS Sans Serif", 13.5, false, dpi_));
    for (int c = 0; c < kCtlCount; ++c) {
        const ControlDesign& d = kControls[c];
        const int x = TwipsToPixels(d.left, kTwipsPerPixel96);
        const int y = TwipsToPixels(d.top, kTwipsPerPixel96);
        const w32::Edges e = w32::ScaleEdges({x, y, x + TwipsToPixels(d.width, kTwipsPerPixel96),
                                              y + TwipsToPixels(d.height, kTwipsPerPixel96)},
                                             dpi_);
        rect_[c] = RECT{e.left, e.top, e.right, e.bottom};
        if (!loaded_) {
            visible_[c] = d.visibleAtStart;
            text_[c] = d.text ? d.text : "";
        }
        if (d.kind == Kind::Image) {
            picture_[c].Reset();
            if (!picturesLater) {
                LoadPicture(static_cast<Ctl>(c));
            } else if (const SIZE size = pictures_.SizeOf(d.bitmap, dpi_); size.cx > 0) {
                rect_[c].right = rect_[c].left + size.cx;
                rect_[c].bottom = rect_[c].top + size.cy;
            }
        }
    }
    loaded_ = true;
}

void ClockPanel::LoadShownPictures() {
    for (int c = 0; c < kCtlCount; ++c)
        if (kControls[c].kind == Kind::Image && visible_[c] && !picture_[c])
            LoadPicture(static_cast<Ctl>(c));
}

void ClockPanel::LoadMissingPictures() {
    for (int c = 0; c < kCtlCount; ++c)
        if (kControls[c].kind == Kind::Image && !picture_[c]) LoadPicture(static_cast<Ctl>(c));
}

void ClockPanel::ReloadPictures() {
    for (int c = 0; c < kCtlCount; ++c)
        if (kControls[c].kind == Kind::Image && picture_[c]) LoadPicture(static_cast<Ctl>(c));
}

// An image at the window's scale; it takes its picture's size.
void ClockPanel::LoadPicture(Ctl c) {
    picture_[c].Reset(pictures_.Load(kControls[c].bitmap, dpi_));
    BITMAP bm{};
    if (picture_[c] && GetObject(picture_[c].Get(), sizeof bm, &bm)) {
        rect_[c].right = rect_[c].left + bm.bmWidth;
        rect_[c].bottom = rect_[c].top + bm.bmHeight;
    }
}

void ClockPanel::SetText(Ctl c, const std::string& text) {
    if (text_[c] == text) return;
    text_[c] = text;
    Invalidate(c);
}

void ClockPanel::SetVisible(Ctl c, bool visible) {
    if (visible_[c] == visible) return;
    if (visible && kControls[c].kind == Kind::Image && !picture_[c]) LoadPicture(c);
    visible_[c] = visible;
    Invalidate(c);
}

void ClockPanel::Invalidate(Ctl c) {
    if (hwnd_) InvalidateRect(hwnd_, &rect_[c], FALSE);
}

int ClockPanel::HitTest(POINT pt) const {
    for (int c = 0; c < kCtlCount; ++c)
        if (visible_[c] && PtInRect(&rect_[c], pt)) return c;
    return kNoCtl;
}

clk::PanelPart ClockPanel::PartAt(POINT pt) const {
    return PanelPartOf(HitTest(pt));
}

std::string ClockPanel::TooltipAt(POINT pt) const {
    const int c = HitTest(pt);
    return c != kNoCtl && kControls[c].tooltip ? kControls[c].tooltip : "";
}

void ClockPanel::Render(HDC dc) const {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    MemoryDc src(dc);
    Brush blue(CreateSolidBrush(ResolveColor(kBlue)));
    SetBkMode(dc, TRANSPARENT);
    SelectScope font(dc, displayFont_.Get());
    SetTextColor(dc, ResolveColor(kYellow));
    // Bottom of the stack first.
    for (int c = kCtlCount - 1; c >= 0; --c) {
        if (!visible_[c]) continue;
        const ControlDesign& d = kControls[c];
        RECT r = rect_[c];
        if (d.kind == Kind::Image) {
            if (!picture_[c]) continue;
            SelectScope sel(src.Get(), picture_[c].Get());
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src.Get(), 0, 0, SRCCOPY);
        } else {
            if (d.opaque) FillRect(dc, &r, blue.Get());
            if (!text_[c].empty())
                DrawTextA(dc, text_[c].c_str(), -1, &r,
                          (d.align == Align::Center ? DT_CENTER : DT_LEFT) | DT_TOP |
                              DT_SINGLELINE | DT_NOPREFIX);
        }
    }
}

} // namespace clockwin
