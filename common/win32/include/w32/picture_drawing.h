// Pictures drawn for one display scale on a thread of lower priority, for the
// scales the programs do not ship; the window is told by a posted message
// when they are all drawn, and shows what it has till then.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace w32 {

// A picture's size and pixels: 8-bit blue, green, red, rows top first.
struct DrawnPicture {
    int id = 0;
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;
};

class PictureDrawing {
  public:
    // Draws picture `id` at `scale` (1 at 96 DPI) into `out`; may throw
    // std::bad_alloc (that picture is then left out).
    using DrawFn = void (*)(int id, double scale, DrawnPicture& out);

    PictureDrawing() = default;
    ~PictureDrawing() { Stop(); }
    PictureDrawing(const PictureDrawing&) = delete;
    PictureDrawing& operator=(const PictureDrawing&) = delete;

    // Starts drawing `ids` for `dpi`, then posts `message` (wParam: the
    // DPI) to `to`. A drawing for the same window and DPI goes on; one for
    // another is given up. Without memory or a thread nothing is drawn.
    void Start(HWND to, UINT message, int dpi, const std::vector<int>& ids, DrawFn draw);
    // Gives the drawing up without waiting for it (it ends on its own).
    void Stop();
    // Whether every picture for `dpi` is drawn.
    bool ReadyFor(int dpi) const;
    // The picture `id` once ReadyFor; null before, or when it was left out.
    const DrawnPicture* Find(int id) const;

  private:
    // Held by the thread and by this object until each lets go.
    struct Job {
        HWND to = nullptr;
        UINT message = 0;
        int dpi = 0;
        DrawFn draw = nullptr;
        unsigned fpu = 0; // the starting thread's floating-point control
        std::atomic<bool> stop{false};
        std::atomic<bool> ready{false};
        std::atomic<int> holders{2};
        std::vector<DrawnPicture> pictures;
    };
    static DWORD WINAPI Run(void* job);
    static void LetGo(Job* job);

    Job* job_ = nullptr;
};

} // namespace w32
