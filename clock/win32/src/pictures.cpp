// The clock's pictures, unpacked ahead or when asked.
#include "pictures.h"

#include "art/drawing.h"
#include "art/packed_bitmap.h"
#include "resource.h"

#include <float.h>

#include <new>

namespace clockwin {

namespace {

// The largest scale shipped; above it the pictures are drawn.
constexpr int kLargestShippedDpi = 192;

constexpr int kDrawnIds[] = {IDB_FACE,       IDB_PANEL,     IDB_KNOB_REST, IDB_SWITCH_OFF,
                             IDB_KNOB_RIGHT, IDB_KNOB_LEFT, IDB_SWITCH_ON};

} // namespace

Pictures::~Pictures() {
    Join();
    StopDrawing();
}

void Pictures::UnpackAhead(const std::vector<int>& ids, int dpi) {
    if (started_) return;
    started_ = true;
    dpi_ = dpi;
    for (int id : ids) {
        Unpacked u;
        u.id = id;
        ahead_.push_back(std::move(u));
    }
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (!thread_) ahead_.clear(); // each is unpacked when asked
}

// The thread only reads resources and fills its own entries; the main thread
// reads them after Join.
DWORD WINAPI Pictures::Run(void* self) {
    auto* pictures = static_cast<Pictures*>(self);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    for (Unpacked& u : pictures->ahead_) {
        // Out of memory here must not end the process: the main thread
        // unpacks what is missing when it asks, and reports it there.
        try {
            u.ok = artcodec::UnpackForDpi(inst, u.id, IDB_AT_200(u.id), pictures->dpi_, u.width,
                                          u.height, u.bgr);
        } catch (const std::bad_alloc&) {
            u.ok = false;
            u.bgr = std::vector<uint8_t>();
        }
    }
    return 0;
}

void Pictures::Join() {
    if (!thread_) return;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
}

void Pictures::DrawForScale(HWND hwnd, int dpi) {
    if (drawing_ && dpi == drawing_->dpi && hwnd == drawing_->to) return;
    StopDrawing();
    if (dpi <= kLargestShippedDpi) return;
    auto* d = new (std::nothrow) Drawing;
    if (!d) return; // the enlarged pictures stay
    d->to = hwnd;
    d->dpi = dpi;
    d->fpu = _controlfp(0, 0);
    try {
        for (int id : kDrawnIds) {
            Unpacked u;
            u.id = id;
            d->pictures.push_back(std::move(u));
        }
    } catch (const std::bad_alloc&) {
        delete d;
        return;
    }
    HANDLE thread = CreateThread(nullptr, 0, Draw, d, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        delete d;
        return;
    }
    drawing_ = d;
    // The window's own work comes first: the drawing takes what is left.
    SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(thread);
    CloseHandle(thread);
}

bool Pictures::DrawnFor(int dpi) const {
    return drawing_ && dpi == drawing_->dpi && drawing_->ready.load(std::memory_order_acquire);
}

void Pictures::LetGo(Drawing* d) {
    if (d->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete d;
}

DWORD WINAPI Pictures::Draw(void* drawing) {
    auto* d = static_cast<Drawing*>(drawing);
#if defined(__i386__) || defined(_M_IX86)
    // A new thread starts at another x87 precision than the program's; the
    // same drawing then rounds otherwise, a level off here and there.
    _controlfp(d->fpu, _MCW_PC | _MCW_RC);
#endif
    const double scale = d->dpi / 96.0;
    bool stopped = false;
    for (Unpacked& u : d->pictures) {
        if (d->stop.load(std::memory_order_relaxed)) {
            stopped = true;
            break;
        }
        try {
            artdraw::DrawClockPicture(static_cast<artdraw::ClockPicture>(u.id - IDB_FACE), scale,
                                      u.width, u.height, u.bgr);
            u.ok = true;
        } catch (const std::bad_alloc&) {
            u.ok = false; // that one stays enlarged
        }
    }
    if (!stopped) {
        d->ready.store(true, std::memory_order_release);
        PostMessageA(d->to, kPicturesDrawn, static_cast<WPARAM>(d->dpi), 0);
    }
    LetGo(d);
    return 0;
}

// A drawing under way is told to stop and left to end on its own.
void Pictures::StopDrawing() {
    if (!drawing_) return;
    drawing_->stop.store(true, std::memory_order_relaxed);
    LetGo(drawing_);
    drawing_ = nullptr;
}

HBITMAP Pictures::Load(int id, int dpi) {
    if (DrawnFor(dpi))
        for (const Unpacked& u : drawing_->pictures)
            if (u.id == id && u.ok)
                if (HBITMAP bitmap = artcodec::BitmapOfPixels(u.width, u.height, u.bgr))
                    return bitmap;
    Join();
    if (dpi != dpi_) ahead_.clear(); // a window at another scale takes none of them
    for (Unpacked& u : ahead_)
        if (u.id == id && u.ok) {
            HBITMAP bitmap = artcodec::BitmapOfPixels(u.width, u.height, u.bgr);
            u.ok = false; // taken: a later load unpacks afresh
            u.bgr = std::vector<uint8_t>();
            if (bitmap) return bitmap;
        }
    return artcodec::LoadPackedBitmapForDpi(GetModuleHandleA(nullptr), id, IDB_AT_200(id), dpi);
}

} // namespace clockwin
