// PixelRuns: a GDI drawing captured once, put again without GDI.
#include "pixel_runs.h"

namespace clockwin {

PixelRuns PixelRuns::Capture(Canvas& scratch, const RECT& box, COLORREF unused,
                             const std::function<void(HDC)>& draw) {
    PixelRuns out;
    RECT in{0, 0, scratch.Width(), scratch.Height()};
    if (!scratch.Dc() || scratch.Width() > 0x7FFF || scratch.Height() > 0x7FFF ||
        !IntersectRect(&in, &in, &box))
        return out;
    const uint32_t blank = (GetRValue(unused) << 16) | (GetGValue(unused) << 8) | GetBValue(unused);
    const std::size_t width = static_cast<std::size_t>(scratch.Width());
    uint32_t* bits = scratch.Bits();
    for (int y = in.top; y < in.bottom; ++y)
        for (int x = in.left; x < in.right; ++x)
            bits[y * width + x] = blank;
    draw(scratch.Dc());
    bits = scratch.Bits(); // after GDI's drawing
    for (int y = in.top; y < in.bottom; ++y) {
        const uint32_t* row = bits + y * width;
        for (int x = in.left; x < in.right;) {
            const uint32_t v = row[x];
            if ((v & 0xFFFFFFu) == blank) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < in.right && row[x] == v)
                ++x;
            out.runs_.push_back(Run{static_cast<int16_t>(y), static_cast<int16_t>(left),
                                    static_cast<int16_t>(x), v});
        }
    }
    out.runs_.shrink_to_fit();
    return out;
}

void PixelRuns::Put(uint32_t* bits, int width, const RECT& clip) const {
    for (const Run& r : runs_) {
        if (r.y < clip.top || r.y >= clip.bottom) continue;
        const int left = r.left > clip.left ? r.left : clip.left;
        const int right = r.right < clip.right ? r.right : clip.right;
        uint32_t* row = bits + static_cast<std::size_t>(r.y) * static_cast<std::size_t>(width);
        for (int x = left; x < right; ++x)
            row[x] = r.value;
    }
}

} // namespace clockwin
