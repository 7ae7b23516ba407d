// Picture surfaces: child windows painted from their own off-screen image.
#include "picture_surface.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "shaped_text.h"
#include "wide_text.h"

namespace aboutwin {

namespace {

constexpr char kClassName[] = "AboutPicture";

bool RegisterSurfaceClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(instance, kClassName, &existing)) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Double clicks arrive as their own message, so a double click toggles
    // the pause once, through its first press. A DC of its own: the frame
    // is copied to the screen on every tick, and a common DC is fetched and
    // set up afresh each time.
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExA(&wc) != 0;
}

} // namespace

PictureSurface::~PictureSurface() {
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool PictureSurface::Create(HWND parent, int id, const SurfaceDesign& design,
                            SurfaceEvents* events) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterSurfaceClass(instance, w32::WindowThunk<PictureSurface>)) return false;
    events_ = events;
    back_ = design.back;
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (design.visible) style |= WS_VISIBLE;
    if (design.tabStop) style |= WS_TABSTOP;
    const DWORD exStyle = design.sunken ? WS_EX_CLIENTEDGE : 0;
    hwnd_ = CreateWindowExA(exStyle, kClassName, "", style, design.left, design.top, design.width,
                            design.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (!hwnd_) return false;
    RECT client{};
    GetClientRect(hwnd_, &client);
    width_ = client.right;
    height_ = client.bottom;
    imageDue_ = true;
    return true;
}

const Canvas& PictureSurface::Image() const {
    if (imageDue_) {
        imageDue_ = false;
        image_.Create(width_, height_, back_);
    }
    return image_;
}

RECT PictureSurface::Geometry() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void PictureSurface::Move(int left, int top, int width, int height) {
    MoveWindow(hwnd_, left, top, width, height, FALSE);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (client.right != width_ || client.bottom != height_) {
        shownFrom_ = nullptr;
        width_ = client.right;
        height_ = client.bottom;
        if (image_.Dc())
            image_.Create(width_, height_, back_);
        else
            imageDue_ = true;
        selected_ = nullptr;
        printed_.clear();
        beforeKnown_ = false;
    }
}

void PictureSurface::PrintAt(const about::SurfaceFont& font, uint32_t color, double x, int32_t y,
                             const std::string& text) {
    if (!UpToDateImage().Dc()) return;
    const FontCache::Use use = fonts_.Find(font);
    HFONT f = use.font;
    const int px = static_cast<int>(std::lround(x));
    RECT drawn{};
    if (framing_) {
        const std::size_t first = placed_.size();
        if (sprites_.Place(font, f, use.lineHeight, text, color, px, y, image_.Width(),
                           image_.Height(), placed_)) {
            for (std::size_t i = first; i < placed_.size(); ++i)
                UnionRect(&drawn, &drawn, &placed_[i].box);
            if (!IsRectEmpty(&drawn)) Printed(drawn);
            return;
        }
        // Drawn at once from here on, after what was placed.
        FinishFrame();
    }
    beforeKnown_ = false;
    if (sprites_.Draw(font, f, use.lineHeight, text, color, px, y, image_.Bits(), image_.Width(),
                      image_.Height(), &drawn)) {
        if (!IsRectEmpty(&drawn)) Printed(drawn);
        return;
    }
    // No memory for the line's image even with the cache emptied: the text
    // still shows, printed the slow way, wherever its glyphs reach.
    Printed(RECT{0, 0, image_.Width(), image_.Height()});
    if (f != selected_) {
        image_.Select(f);
        selected_ = f;
    }
    SetTextColor(image_.Dc(), static_cast<COLORREF>(color));
    ShapedText(image_.Dc(), LineText(image_.Dc(), text, font.Encoding)).Print(image_.Dc(), px, y);
}

bool PictureSurface::Prepare(const about::SurfaceFont& font, double x, int32_t y,
                             const std::string& text) {
    if (!Image().Dc()) return false;
    const FontCache::Use use = fonts_.Find(font);
    return sprites_.Prepare(font, use.font, use.lineHeight, text, static_cast<int>(std::lround(x)),
                            y, image_.Width(), image_.Height());
}

void PictureSurface::Printed(const RECT& box) {
    // A surface whose prints nobody takes keeps no list.
    constexpr std::size_t kMostKept = 1024;
    if (printedAll_) return;
    if (printed_.size() >= kMostKept) {
        printed_.clear();
        printedAll_ = true;
        return;
    }
    try {
        printed_.push_back(box);
    } catch (const std::bad_alloc&) {
        // Without the list the next frame starts from the whole background.
        printedAll_ = true;
    }
}

bool PictureSurface::TakePrinted(std::vector<RECT>& boxes) {
    boxes.swap(printed_);
    printed_.clear();
    const bool known = !printedAll_;
    printedAll_ = false;
    return known;
}

void PictureSurface::ForgetFonts() {
    sprites_.ForgetFonts();
    if (selected_) image_.Select(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    selected_ = nullptr;
}

void PictureSurface::Refresh() {
    RECT all{0, 0, width_, height_};
    Refresh(all);
}

// Straight to the screen: going through WM_PAINT costs several times the
// copy. The part is not validated as well: that is a call to the window
// server on every frame, and a paint still pending repaints the same pixels.
void PictureSurface::Refresh(const RECT& part) {
    if (!hwnd_ || !UpToDateImage().Dc()) return;
    w32::WindowDc dc(hwnd_);
    BitBlt(dc.Get(), part.left, part.top, part.right - part.left, part.bottom - part.top,
           image_.Dc(), part.left, part.top, SRCCOPY);
}

// Nothing reads the kept image between two frames of the scroll, so copying
// each frame into it as well would be a third block copy a tick for nothing.
void PictureSurface::ShowFrom(const Canvas& source, const RECT& part,
                              const std::vector<RECT>* changed) {
    if (!hwnd_ || !Image().Dc() || !source.Dc()) return;
    // The changed boxes as the copy's clip, unless they are most of the part
    // anyway; without the clip (it may fail to be made) the whole is copied.
    // None changed: the screen has the frame already.
    HRGN clip = nullptr;
    if (changed && !changed->empty()) {
        long area = 0;
        for (const RECT& r : *changed)
            area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
        const long whole = static_cast<long>(part.right - part.left) * (part.bottom - part.top);
        if (area * 5 < whole * 4) clip = BoxesRegion(*changed, part.left, part.top);
    }
    if (!changed || !changed->empty()) {
        w32::WindowDc dc(hwnd_);
        if (clip) SelectClipRgn(dc.Get(), clip);
        BitBlt(dc.Get(), part.left, part.top, part.right - part.left, part.bottom - part.top,
               source.Dc(), 0, 0, SRCCOPY);
        if (clip) {
            SelectClipRgn(dc.Get(), nullptr);
            DeleteObject(clip);
        }
    }
    shownFrom_ = &source;
    shownAt_ = part;
}

// `boxes`, moved by (dx, dy), as a region; null when it cannot be made.
HRGN PictureSurface::BoxesRegion(const std::vector<RECT>& boxes, int dx, int dy) {
    const std::size_t bytes = sizeof(RGNDATAHEADER) + boxes.size() * sizeof(RECT);
    try {
        if (clipData_.size() < bytes) clipData_.resize(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto* data = reinterpret_cast<RGNDATA*>(clipData_.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(boxes.size());
    data->rdh.nRgnSize = static_cast<DWORD>(boxes.size() * sizeof(RECT));
    RECT bounds{};
    auto* rects = reinterpret_cast<RECT*>(data->Buffer);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        rects[i] = boxes[i];
        OffsetRect(&rects[i], dx, dy);
        UnionRect(&bounds, &bounds, &rects[i]);
    }
    data->rdh.rcBound = bounds;
    return ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data);
}

void MergeRows(std::vector<RECT>& boxes) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [](const RECT& r) { return IsRectEmpty(&r) != FALSE; }),
                boxes.end());
    std::sort(boxes.begin(), boxes.end(),
              [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (out > 0 && boxes[i].top < boxes[out - 1].bottom) {
            RECT& last = boxes[out - 1];
            UnionRect(&last, &last, &boxes[i]);
        } else {
            boxes[out++] = boxes[i];
        }
    }
    boxes.resize(out);
}

void PictureSurface::TakeShownFrame() const {
    if (!shownFrom_) return;
    const Canvas* source = shownFrom_;
    shownFrom_ = nullptr;
    if (image_.Dc() && source->Dc())
        BitBlt(image_.Dc(), shownAt_.left, shownAt_.top, shownAt_.right - shownAt_.left,
               shownAt_.bottom - shownAt_.top, source->Dc(), 0, 0, SRCCOPY);
}

void PictureSurface::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    const RECT& r = ps.rcPaint;
    if (UpToDateImage().Dc())
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, image_.Dc(), r.left, r.top,
               SRCCOPY);
    EndPaint(hwnd_, &ps);
}

LRESULT PictureSurface::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // the image covers everything; erasing would flicker
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (msg == WM_PRINTCLIENT) {
            if (UpToDateImage().Dc())
                BitBlt(reinterpret_cast<HDC>(wp), 0, 0, image_.Width(), image_.Height(),
                       image_.Dc(), 0, 0, SRCCOPY);
        } else {
            OnPaint();
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (events_) events_->OnMouseDown(*this, 1);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (events_) events_->OnMouseDown(*this, 2);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (events_) events_->OnMouseDown(*this, 4);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (events_) events_->OnDblClick(*this);
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_TAB && events_) {
            events_->OnTab(*this);
            return 0;
        }
        break;
    case WM_CHAR:
        // The Tab key's own character: the focus has moved already. Ctrl+I
        // gives the same character without the Tab key and counts as a key.
        if (wp == '\t' && (GetKeyState(VK_TAB) & 0x8000)) return 0;
        if (events_) events_->OnKeyPress(*this);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

} // namespace aboutwin
