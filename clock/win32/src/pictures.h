// The clock's pictures, unpacked from their packed resources for a DPI. Those
// the first frame shows are unpacked ahead on a thread of their own while the
// window is made and shown (some 10 ms under Wine; the unpacking takes 5 to
// 7 ms at 96 DPI and 8 to 12 at 200 %). The thread starts once the window
// system has made the window: a process that has had a second thread starts
// the window system some 6 ms slower under Wine, whatever that thread did.
// Above 200 %, the largest scale shipped, the pictures are the 200 % ones
// enlarged, which takes 20 ms or more, so they start at once (OutlastTheShow);
// there they are then drawn for the window's own scale on a thread of lower
// priority, by the art generator's code, and the enlarged ones stand in till
// then.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "w32/picture_drawing.h"

namespace clockwin {

// Posted to the window once its pictures are drawn for its scale; wParam is
// the DPI they are drawn for.
constexpr UINT kPicturesDrawn = WM_APP + 20;

class Pictures {
  public:
    Pictures() = default;
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Starts unpacking the pictures `ids` (their 96-DPI resource ids) for
    // `dpi` on a thread; once. Without a thread they are unpacked when asked.
    void UnpackAhead(const std::vector<int>& ids, int dpi);
    // Whether unpacking the first frame's pictures for `dpi` takes longer
    // than the window's creation and show: above 200 %, where they are
    // enlarged as well.
    static bool OutlastTheShow(int dpi);
    // The picture `id` at `dpi`: the one unpacked ahead when it was, for that
    // DPI, else unpacked now. Null when the resource is missing or damaged.
    // Above 200 % the picture drawn for `dpi` once DrawForScale has it.
    HBITMAP Load(int id, int dpi);
    // The size Load's picture has, without unpacking it; {0, 0} when the
    // resource is missing or damaged.
    SIZE SizeOf(int id, int dpi) const;
    // Above 200 %, starts drawing every picture for `dpi` on a thread, which
    // posts kPicturesDrawn to `hwnd` when done; a drawing for another DPI
    // is given up. At 200 % and below (the scales shipped) nothing.
    void DrawForScale(HWND hwnd, int dpi);
    // Whether the pictures for `dpi` are drawn and taken by Load.
    bool DrawnFor(int dpi) const;

  private:
    struct Unpacked {
        int id = 0;
        bool ok = false;
        int width = 0, height = 0;
        std::vector<uint32_t> words; // as the bitmap holds them
    };
    static DWORD WINAPI Run(void* self);
    void Join();

    HANDLE thread_ = nullptr;
    bool started_ = false;
    int dpi_ = 0;
    std::vector<Unpacked> ahead_;

    w32::PictureDrawing drawing_;
};

} // namespace clockwin
