// A packed picture resource (RCDATA, see picture_codec.h) as a bitmap with
// the pixels of the 24-bit picture file it was packed from, held as a 32-bit
// top-down DIB section: the off-screen canvases are 32-bit, and a copy
// between DIBs of one format is a plain copy, not a conversion per pixel.
// For a display scale, the picture of the 200 % set filtered down
// (downfilter.h), or taken as it is at 200 %.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "art/downfilter.h"
#include "art/picture_codec.h"
#include "w32/gdi.h"

namespace artcodec {

namespace detail {

// The bytes of a packed picture resource; null when there is none.
inline const uint8_t* ResourceBytes(HINSTANCE instance, int id, std::size_t& size) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    size = SizeofResource(instance, found);
    return loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
}

} // namespace detail

// The pixels of a packed picture resource, rows top first; false when it is
// missing or damaged.
inline bool UnpackResource(HINSTANCE instance, int id, int& width, int& height,
                           std::vector<uint8_t>& bgr) {
    std::size_t size = 0;
    const uint8_t* data = detail::ResourceBytes(instance, id, size);
    return data && Unpack(data, size, width, height, bgr);
}

// The size a packed picture resource's header gives; false as PackedSize.
inline bool PackedResourceSize(HINSTANCE instance, int id, int& width, int& height) {
    std::size_t size = 0;
    const uint8_t* data = detail::ResourceBytes(instance, id, size);
    return data && PackedSize(data, size, width, height);
}

// `count` pixels of `bgr` as the bitmaps hold them: 0x00RRGGBB words.
inline void PixelsToWords(const uint8_t* bgr, std::size_t count, uint32_t* words) {
    for (std::size_t i = 0; i < count; ++i, bgr += 3)
        words[i] = static_cast<uint32_t>(bgr[0]) | static_cast<uint32_t>(bgr[1]) << 8 |
                   static_cast<uint32_t>(bgr[2]) << 16;
}

// The pixels of `bgr` as the bitmaps hold them. Touches no GDI object, so
// any thread may make them.
inline std::vector<uint32_t> WordsOfPixels(const std::vector<uint8_t>& bgr) {
    std::vector<uint32_t> words(bgr.size() / 3);
    PixelsToWords(bgr.data(), words.size(), words.data());
    return words;
}

namespace detail {

// An unfilled 32-bit top-down DIB section and its bits; null when GDI gives
// none or `have`, the pixels there are to fill it with, are too few.
inline HBITMAP NewBitmap(int width, int height, std::size_t have, void*& bits) {
    bits = nullptr;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || have < count) return nullptr;
    const BITMAPINFO bi = w32::TopDownDib32(width, height);
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) return bitmap;
    if (bitmap) DeleteObject(bitmap);
    bits = nullptr;
    return nullptr;
}

} // namespace detail

// A 32-bit top-down DIB section of `words` (rows top first); null when GDI
// gives none or the words are too few.
inline HBITMAP BitmapOfWords(int width, int height, const std::vector<uint32_t>& words) {
    void* bits = nullptr;
    HBITMAP bitmap = detail::NewBitmap(width, height, words.size(), bits);
    if (bitmap)
        std::memcpy(bits, words.data(),
                    static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                        sizeof(uint32_t));
    return bitmap;
}

// The bitmap of `bgr` (rows top first), as BitmapOfWords, converted
// straight into the bitmap's bits.
inline HBITMAP BitmapOfPixels(int width, int height, const std::vector<uint8_t>& bgr) {
    void* bits = nullptr;
    HBITMAP bitmap = detail::NewBitmap(width, height, bgr.size() / 3, bits);
    if (bitmap)
        PixelsToWords(bgr.data(),
                      static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                      static_cast<uint32_t*>(bits));
    return bitmap;
}

// Null when the resource is missing or damaged, or GDI gives no bitmap.
inline HBITMAP LoadPackedBitmap(HINSTANCE instance, int id) {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;
    if (!UnpackResource(instance, id, width, height, bgr)) return nullptr;
    return BitmapOfPixels(width, height, bgr);
}

// The largest scale the pictures are packed for: the 200 % set. Above it a
// program draws its pictures for the scale, or enlarges these.
constexpr int kLargestPackedDpi = 192;

namespace detail {

// The picture a scale starts from: `read` of the 200 % resource above 96
// DPI, else (or when that fails) of the 96-DPI one; `sourceDpi` says which.
template <typename Read>
bool FromSourceForDpi(int id96, int id200, int dpi, int& sourceDpi, Read read) {
    sourceDpi = kLargestPackedDpi;
    if (dpi > 96 && id200 != 0 && read(id200)) return true;
    sourceDpi = 96;
    return read(id96);
}

// The size at `dpi` of a picture of `sourceDpi`, rounded to the nearest
// pixel; false when the picture is shown at its own size (at its DPI, and
// below 96 DPI the 96-DPI one as it is).
inline bool ScaledSize(int sourceDpi, int dpi, int& width, int& height) {
    if (dpi == sourceDpi || (sourceDpi == 96 && dpi < 96)) return false;
    auto side = [&](int v) {
        const long long s = (static_cast<long long>(v) * dpi + sourceDpi / 2) / sourceDpi;
        return s < 1 ? 1 : static_cast<int>(s);
    };
    width = side(width);
    height = side(height);
    return true;
}

} // namespace detail

// The pixels of the picture for `dpi` (rows top first): at 96 DPI (or below)
// the resource `id96` exactly as it is; above, the 200 % picture `id200`
// (twice the 96-DPI size) at its own size at 192 DPI, filtered down to the
// scale's size between (and enlarged by the same area rule above 200 %).
// Without a 200 % picture (`id200` 0: none is shipped), the 96-DPI one is
// the source. Touches no window or GDI object, so any thread may call it.
// False as UnpackResource.
inline bool UnpackForDpi(HINSTANCE instance, int id96, int id200, int dpi, int& width, int& height,
                         std::vector<uint8_t>& bgr) {
    int sourceDpi = 0;
    if (!detail::FromSourceForDpi(id96, id200, dpi, sourceDpi, [&](int id) {
            return UnpackResource(instance, id, width, height, bgr);
        }))
        return false;
    int toWidth = width, toHeight = height;
    if (!detail::ScaledSize(sourceDpi, dpi, toWidth, toHeight)) return true;
    std::vector<uint8_t> scaled = AreaFilter(bgr.data(), width, height, 3, toWidth, toHeight);
    if (scaled.empty()) return false;
    width = toWidth;
    height = toHeight;
    bgr.swap(scaled);
    return true;
}

// The size of the picture UnpackForDpi gives, from the headers alone.
inline bool PackedSizeForDpi(HINSTANCE instance, int id96, int id200, int dpi, int& width,
                             int& height) {
    int sourceDpi = 0;
    if (!detail::FromSourceForDpi(id96, id200, dpi, sourceDpi, [&](int id) {
            return PackedResourceSize(instance, id, width, height);
        }))
        return false;
    detail::ScaledSize(sourceDpi, dpi, width, height);
    return true;
}

// The picture for `dpi` (see UnpackForDpi) as a bitmap. Null as
// LoadPackedBitmap.
inline HBITMAP LoadPackedBitmapForDpi(HINSTANCE instance, int id96, int id200, int dpi) {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;
    if (!UnpackForDpi(instance, id96, id200, dpi, width, height, bgr)) return nullptr;
    return BitmapOfPixels(width, height, bgr);
}

} // namespace artcodec
