// frmMain: set-up, the double-buffered scroll, and the model's requests carried out.
#include "frm_main.h"

#include <cmath>
#include <exception>

#include "about/scroll.h"
#include "accessible.h"
#include "art/packed_bitmap.h"
#include "drawn_text.h"
#include "resource.h"
#include "w32/dpi.h"

namespace aboutwin {

namespace {

constexpr char kClassName[] = "AboutWindow";
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

// The core's calls allocate (the credit lines, the strip's layout): when memory
// runs out, that step is skipped and the window goes on with the next one, as
// a frame that fails to draw must not end the box.
template <typename Step> void SkipOnFailure(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

int ToPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// One side of a sunken 3-D border, as the system draws it at `dpi`.
int SunkenEdge(int dpi) {
    return w32::SystemMetricForDpi(SM_CXEDGE, dpi);
}

} // namespace

FrmMain::FrmMain(AboutPlatform platform)
    : platform_(platform), sources_(credits_, platform.process, platform.files, platform.errors),
      model_(static_cast<uint32_t>(GetTickCount() | 1u)) {}

FrmMain::~FrmMain() {
    if (hwnd_) DestroyWindow(hwnd_);
    for (HICON icon : {smallIcon_, bigIcon_})
        if (icon) DestroyIcon(icon);
    if (menuBar_) DestroyMenu(menuBar_); // and the close menu with it
}

bool FrmMain::Create(bool picturesAfterFirstFrame) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(instance, kClassName, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = w32::WindowThunk<FrmMain>;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_ABOUT));
        wc.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_ABOUT),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClassName;
        if (!RegisterClassExA(&wc)) return false;
    }

    layout_ = LayOutAbout(w32::SystemDpi(), SunkenEdge(w32::SystemDpi()));
    SIZE frame = FrameSize();
    hwnd_ = CreateWindowExA(kExStyle, kClassName, "About", kStyle, 0, 0, frame.cx, frame.cy,
                            nullptr, nullptr, instance, this);
    if (!hwnd_) return false;
    // The display the window opened on may have a scale of its own.
    const int dpi = w32::WindowDpi(hwnd_);
    if (dpi != layout_.dpi) {
        layout_ = LayOutAbout(dpi, SunkenEdge(dpi));
        frame = FrameSize();
        SetWindowPos(hwnd_, nullptr, 0, 0, frame.cx, frame.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Twips follow the display, so the strip and the unroll's step scale.
    twipsPerPixelX_ = 1440.0 / layout_.dpi;
    twipsPerPixelY_ = 1440.0 / layout_.dpi;
    fonts_.SetDpi(layout_.dpi);
    SetIcons();

    menuBar_ = CreateMenu();
    closeMenu_ = CreatePopupMenu();
    AppendMenuA(closeMenu_, MF_STRING, kMnuClose, "Close");
    AppendMenuA(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(closeMenu_), "Exit");

    if (!CreateSurfaces()) return false;
    Load();
    if (!picturesAfterFirstFrame) LoadPictures();
    // Both timers tick once the load is over.
    Carry(model_.Start());
    return true;
}

// The frame as the system draws it for the window's DPI, which is the
// layout's whenever Windows itself has moved the window.
SIZE FrmMain::FrameSize() const {
    return w32::WindowSizeForClient(layout_.client.cx, layout_.client.cy, kStyle, kExStyle,
                                    hwnd_ ? w32::WindowDpi(hwnd_) : layout_.dpi);
}

bool FrmMain::CreateSurfaces() {
    const AboutLayout& l = layout_;
    SurfaceDesign d;
    d = {l.picture1.left,
         l.picture1.top,
         l.picture1.width,
         l.picture1.height,
         true,
         RGB(0x80, 0, 0),
         true,
         true};
    if (!picture1_.Create(hwnd_, kPicture1Id, d, this)) return false;
    d = {l.picOut.left, l.picOut.top, l.picOut.width, l.picOut.height,
         true,          RGB(0, 0, 0), true,           true};
    if (!picOut_.Create(picture1_.Hwnd(), kPicOutId, d, this)) return false;
    FitPicture();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    d = {l.textArea.left, l.textArea.top, l.textArea.width, l.textArea.height, false, face,
         false,           false};
    if (!picBgBuffer_.Create(picOut_.Hwnd(), kPicBgBufferId, d, nullptr)) return false;
    // Moved again by the load handler.
    d = {0, 0, l.textArea.width, l.textArea.height, false, face, false, false};
    if (!picBuffer_.Create(picBgBuffer_.Hwnd(), kPicBufferId, d, nullptr)) return false;
    picBuffer_.Style = about::PicBufferDesignStyle();
    focus_ = picOut_.Hwnd();
    return true;
}

void FrmMain::FitPicture() {
    const RECT g = picOut_.Geometry();
    const int borderX = (g.right - g.left) - picOut_.ScaleWidth();
    const int borderY = (g.bottom - g.top) - picOut_.ScaleHeight();
    const int width = layout_.picture.cx + borderX, height = layout_.picture.cy + borderY;
    if (width != g.right - g.left || height != g.bottom - g.top)
        picOut_.Move(g.left, g.top, width, height);
}

void FrmMain::LoadBackground() {
    // 96 DPI: the rose as drawn, pixel for pixel; up to 200 %, the 200 % rose
    // filtered down to the scale's size; above 200 %, drawn for the scale.
    Bitmap rose(LoadRose(roseDrawing_, hwnd_, layout_.dpi));
    if (!rose) return;
    MemoryDc source;
    source.Select(rose.Get());
    BITMAP info{};
    GetObjectA(rose.Get(), sizeof info, &info);
    BitBlt(picOut_.Dc(), 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

// The caption's and the task switcher's icons, drawn for the DPI.
void FrmMain::SetIcons() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (bool small : {true, false}) {
        HICON icon = w32::LoadIconForDpi(instance, IDI_ABOUT, small, layout_.dpi);
        if (!icon) continue;
        HICON& held = small ? smallIcon_ : bigIcon_;
        SendMessageA(hwnd_, WM_SETICON, small ? ICON_SMALL : ICON_BIG,
                     reinterpret_cast<LPARAM>(icon));
        if (held) DestroyIcon(held);
        held = icon;
    }
}

// The part of the picture under the text window, which every frame starts from.
void FrmMain::SaveBackground() {
    BitBlt(picBgBuffer_.Dc(), 0, 0, textAreaWidth_, textAreaHeight_, picOut_.Dc(), textAreaLeft_,
           textAreaTop_, SRCCOPY);
}

void FrmMain::LoadPictures() {
    if (picturesLoaded_) return;
    picturesLoaded_ = true;
    LoadBackground();
    SaveBackground();
    SkipOnFailure([&] { LayOutStrip(); });
}

bool FrmMain::StripShowsPicOut() const {
    RECT pic{}, client{};
    GetWindowRect(picOut_.Hwnd(), &pic);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&pic), 2);
    GetClientRect(hwnd_, &client);
    return pic.top < client.bottom;
}

void FrmMain::Show(int showCommand) {
    if (StripShowsPicOut()) LoadPictures(); // never a frame without the rose
    ShowWindow(hwnd_, showCommand);
    // Started by another program, the box is what the user looks at next:
    // the keys must reach the picture without a click first.
    SetForegroundWindow(hwnd_);
    UpdateWindow(hwnd_);
    if (!picturesLoaded_) {
        // A look at the queue, which puts what is painted on screen, then the
        // rest of the load; the ticks come after it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
        LoadPictures();
    }
    focus_ = picOut_.Hwnd();
    SetFocus(focus_);
}

// ---- start-up -------------------------------------------------------------

void FrmMain::Load() {
    if (IsIconic(hwnd_) || IsZoomed(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    CenterOnScreen(hwnd_); // with the full height, before the collapse
    Carry(model_.Load(HeightTwips(), layout_.dpi));
    // Everything inside the window is in pixels already.
    credits_.ResetCreditStyle();
    MeasureTextArea();
    SkipOnFailure([&] { sources_.LoadCredits(); });
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void FrmMain::MeasureTextArea() {
    const RECT bg = picBgBuffer_.Geometry();
    picBuffer_.Move(0, 0, bg.right - bg.left, bg.bottom - bg.top);
    textAreaHeight_ = bg.bottom - bg.top;
    textAreaLeft_ = bg.left;
    textAreaTop_ = bg.top;
    textAreaWidth_ = bg.right - bg.left;
}

// The list no longer changes: lay the strip out now, for the first frame (from
// the design font) and for every later one (from the last line's).
void FrmMain::LayOutStrip() {
    strips_ = std::make_unique<about::StripCache>(credits_, picBuffer_.ScaleWidth(),
                                                  platform_.colors, fonts_, layout_.dpi);
    strips_->For(strips_->For(picBuffer_.Style.Font).EndFont);
}

// What a reader hears is what every round from the second on draws.
std::vector<std::wstring> FrmMain::DrawnLines() {
    if (!strips_) SkipOnFailure([&] { LayOutStrip(); });
    if (!strips_) return {};
    return aboutwin::DrawnLines(strips_->For(strips_->For(picBuffer_.Style.Font).EndFont), fonts_);
}

std::vector<int> FrmMain::DrawnPositions() {
    if (!strips_) SkipOnFailure([&] { LayOutStrip(); });
    if (!strips_) return {};
    return aboutwin::DrawnPositions(strips_->For(strips_->For(picBuffer_.Style.Font).EndFont));
}

void FrmMain::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    if (dpi != layout_.dpi) {
        layout_ = LayOutAbout(dpi, SunkenEdge(dpi));
        twipsPerPixelX_ = 1440.0 / dpi;
        twipsPerPixelY_ = 1440.0 / dpi;
        // The surfaces let go of the old scale's fonts before they go.
        for (PictureSurface* s : {&picture1_, &picOut_, &picBgBuffer_, &picBuffer_})
            s->ForgetFonts();
        fonts_.SetDpi(dpi);
        SetIcons();
    }
    // The suggested place; the full width, and while it unrolls the height
    // Windows scaled, never more than the full one.
    const SIZE frame = FrameSize();
    int height = suggested.bottom - suggested.top;
    if (!model_.TimerRunning(about::kUnroll) || height > frame.cy) height = frame.cy;
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, frame.cx, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    model_.OnDpiChanged(frame.cy * twipsPerPixelY_, dpi);

    // The last frame into picOut's image before the buffer changes size.
    picOut_.Settle();
    const AboutLayout& l = layout_;
    picture1_.Move(l.picture1.left, l.picture1.top, l.picture1.width, l.picture1.height);
    picOut_.Move(l.picOut.left, l.picOut.top, l.picOut.width, l.picOut.height);
    FitPicture();
    picBgBuffer_.Move(l.textArea.left, l.textArea.top, l.textArea.width, l.textArea.height);
    LoadBackground();
    MeasureTextArea();
    SaveBackground();
    SkipOnFailure([&] { LayOutStrip(); });
    // The frame of the moment at the new scale, without a step of the scroll.
    DrawFrame();
    BitBlt(picOut_.Dc(), textAreaLeft_, textAreaTop_, textAreaWidth_, textAreaHeight_,
           picBuffer_.Dc(), 0, 0, SRCCOPY);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FrmMain::CenterOnScreen(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const about::Origin o = about::CenteredOrigin(GetSystemMetrics(SM_CXSCREEN) * twipsPerPixelX_,
                                                  GetSystemMetrics(SM_CYSCREEN) * twipsPerPixelY_,
                                                  (r.right - r.left) * twipsPerPixelX_,
                                                  (r.bottom - r.top) * twipsPerPixelY_);
    SetWindowPos(window, nullptr, ToPixels(o.left, twipsPerPixelX_),
                 ToPixels(o.top, twipsPerPixelY_), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

double FrmMain::HeightTwips() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return (r.bottom - r.top) * twipsPerPixelY_;
}

void FrmMain::SetHeightTwips(double twips) {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // Only the bottom edge moves.
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, ToPixels(twips, twipsPerPixelY_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the scroll -----------------------------------------------------------

void FrmMain::DrawFrame() {
    picBuffer_.CurrentY = model_.ScrollPos();
    BitBlt(picBuffer_.Dc(), 0, 0, picBuffer_.ScaleWidth(), picBuffer_.ScaleHeight(),
           picBgBuffer_.Dc(), 0, 0, SRCCOPY);
    if (!strips_) return;
    SkipOnFailure([&] {
        const about::StripLayout& strip = strips_->For(picBuffer_.Style.Font);
        frameShown_ = true;
        shownFrom_ = picBuffer_.Style.Font;
        shownScroll_ = model_.ScrollPos();
        // The lines half a text window below it are made a slice a frame
        // before they come in, so that no frame pays a whole line.
        const about::FrameEnd end =
            about::DrawStrip(strip, model_.ScrollPos(), picBuffer_.ScaleHeight(), picBuffer_.Style,
                             picBuffer_, picBuffer_.ScaleHeight() / 2);
        picBuffer_.Style = end.Style;
        picBuffer_.CurrentX = 0;
        picBuffer_.CurrentY = end.TextY;
    });
}

bool FrmMain::LinePlace(int position, RECT& place) {
    if (!frameShown_ || !strips_ || position < 1) return false;
    const about::StripLayout& strip = strips_->For(shownFrom_);
    if (static_cast<std::size_t>(position) > strip.Entries.size()) return false;
    const about::StripEntry& e = strip.Entries[static_cast<std::size_t>(position - 1)];
    // Centred: as far in from the right as from the left.
    const double width = picBuffer_.ScaleWidth();
    const int64_t top = static_cast<int64_t>(textAreaTop_) + shownScroll_ + e.Top;
    place.left = textAreaLeft_ + static_cast<LONG>(std::lround(e.X));
    place.right = textAreaLeft_ + static_cast<LONG>(std::lround(width - e.X));
    place.top = static_cast<LONG>(top);
    place.bottom = static_cast<LONG>(top + e.Height);
    return true;
}

void FrmMain::OnScrollTick() {
    DrawFrame();
    // Only the text window has changed; the rest of the picture is as it was.
    picOut_.ShowFrom(picBuffer_.Picture(), TextArea());
    model_.OnFrameDrawn(picBuffer_.CurrentY);
}

// ---- opening, closing and commands ----------------------------------------

void FrmMain::UnrollStep() {
    Carry(model_.OnUnrollTick(HeightTwips()));
}

void FrmMain::ShowCloseMenu() {
    POINT at{};
    GetCursorPos(&at);
    Carry(model_.OnMenuCommand(platform_.shell.TrackPopup(closeMenu_, hwnd_, at)));
}

void FrmMain::Carry(const about::AboutRequests& requests) {
    for (const about::AboutRequest& r : requests) {
        switch (r.kind) {
        case about::AboutRequest::kStartTimer:
            SetTimer(hwnd_, r.timer, r.ms, nullptr);
            break;
        case about::AboutRequest::kStopTimer:
            KillTimer(hwnd_, r.timer);
            break;
        case about::AboutRequest::kSetHeight:
            SetHeightTwips(r.heightTwips);
            break;
        case about::AboutRequest::kShowCloseMenu:
            ShowCloseMenu();
            break;
        case about::AboutRequest::kSetTextColor:
            picBuffer_.Style.TextColor = r.color;
            break;
        case about::AboutRequest::kSlideOut:
            platform_.shell.Animate(hwnd_, 400, kSlideFlags);
            break;
        case about::AboutRequest::kDestroyWindow:
            DestroyWindow(hwnd_);
            return; // the window is gone
        case about::AboutRequest::kEndProgram:
            platform_.shell.EndAtOnce();
            return;
        }
    }
}

// ---- surface events -------------------------------------------------------

void FrmMain::OnMouseDown(PictureSurface& surface, int button) {
    focus_ = surface.Hwnd();
    SetFocus(focus_);
    if (&surface == &picOut_) Carry(model_.OnPicturePress(button));
}

void FrmMain::OnDblClick(PictureSurface& surface) {
    if (&surface == &picOut_) Carry(model_.OnPictureDoubleClick());
}

void FrmMain::OnKeyPress(PictureSurface& surface) {
    if (&surface == &picOut_) Carry(model_.OnPictureKey()); // the frame reacts to no keys
}

void FrmMain::OnTab(PictureSurface& surface) {
    // Picture1 and picOut are the window's only tab stops.
    focus_ = (&surface == &picOut_ ? picture1_ : picOut_).Hwnd();
    SetFocus(focus_);
}

// ---- messages -------------------------------------------------------------

LRESULT FrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kScroll)
            OnScrollTick();
        else if (wp == kUnroll)
            UnrollStep();
        return 0;
    case WM_COMMAND:
        Carry(model_.OnMenuCommand(LOWORD(wp)));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND now = GetFocus();
            if (now && IsChild(hwnd_, now)) focus_ = now;
        } else if (focus_) {
            SetFocus(focus_);
        }
        return 0;
    case WM_SETFOCUS:
        if (focus_) SetFocus(focus_);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(w32::DpiOfDpiChanged(wp), w32::SuggestedRectOfDpiChanged(lp));
        return 0;
    case kRoseDrawn:
        // The rose drawn for the scale in place of the enlarged one.
        if (picturesLoaded_ && static_cast<int>(wp) == layout_.dpi) {
            LoadBackground();
            SaveBackground();
            InvalidateRect(picOut_.Hwnd(), nullptr, FALSE);
        }
        return 0;
    case WM_CLOSE:
        Carry(model_.OnCloseRequested());
        return 0;
    case WM_ENDSESSION:
        Carry(model_.OnEndSession(wp != 0));
        return 0;
    case WM_GETOBJECT: {
        if (!access_)
            access_ = MakeAccessibility(
                [this] { return DrawnLines(); }, [this] { return DrawnPositions(); },
                picOut_.Hwnd(), [this] { return TextArea(); },
                [this](int position, RECT& place) { return LinePlace(position, place); });
        LRESULT object = 0;
        if (access_->OnGetObject(hwnd_, wp, lp, object)) return object;
        break;
    }
    case WM_DESTROY:
        if (access_) access_->Disconnect();
        Carry(model_.OnDestroy());
        platform_.shell.Closed(); // the program's only window
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

} // namespace aboutwin
