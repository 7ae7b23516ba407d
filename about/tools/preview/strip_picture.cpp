// The strip picture: the frame buffer is a real picture surface of the About
// box, 285 x 196 like the box's, inside a window that is never shown.
#include "strip_picture.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "about/strip.h"
#include "about/surface_style.h"
#include "art/packed_bitmap.h"
#include "font_cache.h"
#include "gdi.h"
#include "picture_surface.h"
#include "resource.h"

namespace aboutwin {

namespace {

// The text window inside the picture: picBgBuffer's place and size.
constexpr int kTextLeft = 16, kTextTop = 24, kTextWidth = 285, kTextHeight = 196;

// The part of the rose under the text window, as the box saves it.
void CopyRosePatch(HDC target) {
    Bitmap rose(artcodec::LoadPackedBitmap(GetModuleHandleA(nullptr), IDB_ROSE));
    if (!rose) return;
    MemoryDc source;
    source.Select(rose.Get());
    BitBlt(target, 0, 0, kTextWidth, kTextHeight, source.Get(), kTextLeft, kTextTop, SRCCOPY);
}

struct HiddenWindow {
    HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ~HiddenWindow() {
        if (hwnd) DestroyWindow(hwnd);
    }
    HiddenWindow() = default;
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;
};

} // namespace

StripPicture DrawWholeStrip(const about::Credits& credits, const about::SystemColors& colors,
                            StripBackground background) {
    StripPicture picture;
    HiddenWindow parent;
    if (!parent.hwnd) return picture;
    FontCache fonts; // outlives the surface that selects its fonts
    PictureSurface buffer(fonts);
    SurfaceDesign design;
    design.width = kTextWidth;
    design.height = kTextHeight;
    design.visible = false;
    if (!buffer.Create(parent.hwnd, 1, design, nullptr)) return picture;
    Canvas patch;
    if (!patch.Create(kTextWidth, kTextHeight, RGB(0, 0, 0))) return picture;
    if (background == StripBackground::kRose) CopyRosePatch(patch.Dc());

    // The strip as it shows from the second tick on: every frame but the very
    // first starts from the font and colour the last line left.
    const about::SurfaceStyle designStyle = about::PicBufferDesignStyle();
    about::StripCache strips(credits, buffer.ScaleWidth(), colors, fonts);
    const about::StripLayout& first = strips.For(designStyle.Font);
    const about::StripLayout& layout = strips.For(first.EndFont);
    about::SurfaceStyle start;
    start.Font = first.Entries.empty() ? designStyle.Font : first.EndFont;
    start.TextColor = first.EndColor.value_or(designStyle.TextColor);
    picture.width = buffer.ScaleWidth();
    picture.height = std::max(layout.Height, 1);
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);

    // One frame of the box per 196 rows of the strip.
    const int frameHeight = buffer.ScaleHeight();
    for (int top = 0; top < picture.height; top += frameHeight) {
        BitBlt(buffer.Dc(), 0, 0, buffer.ScaleWidth(), frameHeight, patch.Dc(), 0, 0, SRCCOPY);
        about::DrawStrip(layout, -top, frameHeight, start, buffer);
        const uint32_t* bits = buffer.Picture().Bits();
        const int rows = std::min(frameHeight, picture.height - top);
        std::memcpy(&picture.pixels[static_cast<std::size_t>(top) * picture.width], bits,
                    static_cast<std::size_t>(rows) * picture.width * sizeof(uint32_t));
    }
    return picture;
}

bool SaveBmp(const StripPicture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    const int stride = (picture.width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = picture.width;
    info.biHeight = picture.height; // bottom-up: every reader takes it
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(picture.height);
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
              std::fwrite(&info, sizeof info, 1, out) == 1;
    std::vector<unsigned char> row(static_cast<std::size_t>(stride), 0);
    for (int y = picture.height - 1; ok && y >= 0; --y) {
        const uint32_t* px = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
        for (int x = 0; x < picture.width; ++x) {
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(px[x] & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] =
                static_cast<unsigned char>((px[x] >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] =
                static_cast<unsigned char>((px[x] >> 16) & 0xFF);
        }
        ok = std::fwrite(row.data(), row.size(), 1, out) == 1;
    }
    return std::fclose(out) == 0 && ok;
}

} // namespace aboutwin
