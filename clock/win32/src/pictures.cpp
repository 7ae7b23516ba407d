// The clock's pictures, unpacked ahead or when asked.
#include "pictures.h"

#include "art/drawing.h"
#include "art/packed_bitmap.h"
#include "resource.h"

#include <iterator>
#include <new>

namespace clockwin {

namespace {

constexpr int kDrawnIds[] = {IDB_FACE,       IDB_PANEL,     IDB_KNOB_REST, IDB_SWITCH_OFF,
                             IDB_KNOB_RIGHT, IDB_KNOB_LEFT, IDB_SWITCH_ON};

} // namespace

Pictures::~Pictures() {
    Join();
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

bool Pictures::OutlastTheShow(int dpi) {
    return dpi > artcodec::kLargestPackedDpi;
}

// The thread only reads resources and fills its own entries, in the form the
// bitmaps hold; the main thread reads them after Join. It makes no GDI call:
// above 200 % it starts first, and one would wait for the window system's
// start, which the main thread is going through meanwhile.
DWORD WINAPI Pictures::Run(void* self) {
    auto* pictures = static_cast<Pictures*>(self);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    for (Unpacked& u : pictures->ahead_) {
        // Out of memory here must not end the process: the main thread
        // unpacks what is missing when it asks, and reports it there.
        try {
            std::vector<uint8_t> bgr;
            u.ok = artcodec::UnpackForDpi(inst, u.id, IDB_AT_200(u.id), pictures->dpi_, u.width,
                                          u.height, bgr);
            if (u.ok) u.words = artcodec::WordsOfPixels(bgr);
        } catch (const std::bad_alloc&) {
            u.ok = false;
            u.words = std::vector<uint32_t>();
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
    if (dpi <= artcodec::kLargestPackedDpi) {
        drawing_.Stop();
        return;
    }
    std::vector<int> ids(std::begin(kDrawnIds), std::end(kDrawnIds));
    drawing_.Start(hwnd, kPicturesDrawn, dpi, ids,
                   [](int id, double scale, w32::DrawnPicture& out) {
                       artdraw::DrawClockPicture(static_cast<artdraw::ClockPicture>(id - IDB_FACE),
                                                 scale, out.width, out.height, out.bgr);
                   });
}

bool Pictures::DrawnFor(int dpi) const {
    return drawing_.ReadyFor(dpi);
}

SIZE Pictures::SizeOf(int id, int dpi) const {
    if (DrawnFor(dpi))
        if (const w32::DrawnPicture* p = drawing_.Find(id)) return SIZE{p->width, p->height};
    int width = 0, height = 0;
    if (!artcodec::PackedSizeForDpi(GetModuleHandleA(nullptr), id, IDB_AT_200(id), dpi, width,
                                    height))
        return SIZE{};
    return SIZE{width, height};
}

HBITMAP Pictures::Load(int id, int dpi) {
    if (DrawnFor(dpi))
        if (const w32::DrawnPicture* p = drawing_.Find(id))
            if (HBITMAP bitmap = artcodec::BitmapOfPixels(p->width, p->height, p->bgr))
                return bitmap;
    Join();
    if (dpi != dpi_) ahead_.clear(); // a window at another scale takes none of them
    for (Unpacked& u : ahead_)
        if (u.id == id && u.ok) {
            HBITMAP bitmap = artcodec::BitmapOfWords(u.width, u.height, u.words);
            u.ok = false; // taken: a later load unpacks afresh
            u.words = std::vector<uint32_t>();
            if (bitmap) return bitmap;
        }
    return artcodec::LoadPackedBitmapForDpi(GetModuleHandleA(nullptr), id, IDB_AT_200(id), dpi);
}

} // namespace clockwin
