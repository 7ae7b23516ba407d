// The About window's set-up: its class, the window and its pictures, the
// icons and the close menu; then the messages, handed to the model as events.
#include "about_window.h"

#include "about_window_steps.h"
#include "accessible.h"
#include "resource.h"
#include "w32/dpi.h"

namespace aboutwin {

namespace {

constexpr char kClassName[] = "AboutWindow";
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

} // namespace

AboutWindow::AboutWindow(AboutPlatform platform)
    : platform_(platform), sources_(credits_, platform.process, platform.files, platform.errors),
      model_(static_cast<uint32_t>(GetTickCount() | 1u)) {}

AboutWindow::~AboutWindow() {
    if (hwnd_) DestroyWindow(hwnd_); // before its icons and menu go
}

bool AboutWindow::Create(bool picturesAfterFirstFrame) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(instance, kClassName, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = w32::WindowThunk<AboutWindow>;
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

    menuBar_.Reset(CreateMenu());
    closeMenu_ = CreatePopupMenu();
    AppendMenuA(closeMenu_, MF_STRING, kMnuClose, "Close");
    AppendMenuA(menuBar_.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(closeMenu_), "Exit");

    if (!CreateSurfaces()) return false;
    Load();
    if (!picturesAfterFirstFrame) FinishLoad();
    // Both timers tick once the load is over.
    Perform(model_.Start());
    return true;
}

// The frame as the system draws it for the window's DPI, which is the
// layout's whenever Windows itself has moved the window.
SIZE AboutWindow::FrameSize() const {
    return w32::WindowSizeForClient(layout_.client.cx, layout_.client.cy, kStyle, kExStyle,
                                    hwnd_ ? w32::WindowDpi(hwnd_) : layout_.dpi);
}

bool AboutWindow::CreateSurfaces() {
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

void AboutWindow::FitPicture() {
    const RECT g = picOut_.Geometry();
    const int borderX = (g.right - g.left) - picOut_.ScaleWidth();
    const int borderY = (g.bottom - g.top) - picOut_.ScaleHeight();
    const int width = layout_.picture.cx + borderX, height = layout_.picture.cy + borderY;
    if (width != g.right - g.left || height != g.bottom - g.top)
        picOut_.Move(g.left, g.top, width, height);
}

// The caption's and the task switcher's icons, drawn for the DPI.
void AboutWindow::SetIcons() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (bool small : {true, false}) {
        HICON icon = w32::LoadIconForDpi(instance, IDI_ABOUT, small, layout_.dpi);
        if (!icon) continue;
        SendMessageA(hwnd_, WM_SETICON, small ? ICON_SMALL : ICON_BIG,
                     reinterpret_cast<LPARAM>(icon));
        (small ? smallIcon_ : bigIcon_).Reset(icon);
    }
}

bool AboutWindow::StripShowsPicOut() const {
    RECT pic{}, client{};
    GetWindowRect(picOut_.Hwnd(), &pic);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&pic), 2);
    GetClientRect(hwnd_, &client);
    return pic.top < client.bottom;
}

void AboutWindow::Show(int showCommand) {
    if (StripShowsPicOut()) LoadPictures(); // never a frame without the rose
    ShowWindow(hwnd_, showCommand);
    // Started by another program, the box is what the user looks at next:
    // the keys must reach the picture without a click first.
    SetForegroundWindow(hwnd_);
    UpdateWindow(hwnd_);
    if (!loadFinished_) {
        // A look at the queue, which puts what is painted on screen, then the
        // rest of the load; the ticks come after it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
        FinishLoad();
    }
    focus_ = picOut_.Hwnd();
    SetFocus(focus_);
}

// ---- surface events -------------------------------------------------------

void AboutWindow::OnMouseDown(PictureSurface& surface, int button) {
    focus_ = surface.Hwnd();
    SetFocus(focus_);
    if (&surface == &picOut_) Perform(model_.OnPicturePress(button));
}

void AboutWindow::OnDblClick(PictureSurface& surface) {
    if (&surface == &picOut_) Perform(model_.OnPictureDoubleClick());
}

void AboutWindow::OnKeyPress(PictureSurface& surface) {
    if (&surface == &picOut_) Perform(model_.OnPictureKey()); // the frame reacts to no keys
}

void AboutWindow::OnTab(PictureSurface& surface) {
    // Picture1 and picOut are the window's only tab stops.
    focus_ = (&surface == &picOut_ ? picture1_ : picOut_).Hwnd();
    SetFocus(focus_);
}

// ---- messages -------------------------------------------------------------

LRESULT AboutWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kScroll)
            OnScrollTick();
        else if (wp == kUnroll)
            UnrollStep();
        return 0;
    case WM_COMMAND:
        Perform(model_.OnMenuCommand(LOWORD(wp)));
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
            // The lines go on showing over it, scrolling or paused.
            RedrawShownFrame(shownScroll_);
            InvalidateRect(picOut_.Hwnd(), nullptr, FALSE);
        }
        return 0;
    case WM_CLOSE:
        Perform(model_.OnCloseRequested());
        return 0;
    case WM_ENDSESSION:
        Perform(model_.OnEndSession(wp != 0));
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
        Perform(model_.OnDestroy());
        platform_.shell.Closed(); // the program's only window
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

} // namespace aboutwin
