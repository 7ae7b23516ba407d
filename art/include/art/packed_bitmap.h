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

// The pixels of a packed picture resource, rows top first; false when it is
// missing or damaged.
inline bool UnpackResource(HINSTANCE instance, int id, int& width, int& height,
                           std::vector<uint8_t>& bgr) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found) return false;
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (!data) return false;
    return Unpack(data, SizeofResource(instance, found), width, height, bgr);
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

// The pixels of the picture for `dpi` (rows top first): at 96 DPI (or below)
// the resource `id96` exactly as it is; above, the 200 % picture `id200`
// (twice the 96-DPI size) at its own size at 192 DPI, filtered down to the
// scale's size between (and enlarged by the same area rule above 200 %).
// Without a 200 % picture (`id200` 0: none is shipped), the 96-DPI one is
// the source. Touches no window or GDI object, so any thread may call it.
// False as UnpackResource.
inline bool UnpackForDpi(HINSTANCE instance, int id96, int id200, int dpi, int& width, int& height,
                         std::vector<uint8_t>& bgr) {
    int sourceDpi = kLargestPackedDpi;
    if (dpi <= 96 || id200 == 0 || !UnpackResource(instance, id200, width, height, bgr)) {
        if (!UnpackResource(instance, id96, width, height, bgr)) return false;
        sourceDpi = 96;
    }
    if (dpi == sourceDpi || (sourceDpi == 96 && dpi < 96)) return true;
    const int toWidth =
        static_cast<int>((static_cast<long long>(width) * dpi + sourceDpi / 2) / sourceDpi);
    const int toHeight =
        static_cast<int>((static_cast<long long>(height) * dpi + sourceDpi / 2) / sourceDpi);
    std::vector<uint8_t> scaled = AreaFilter(
        bgr.data(), width, height, 3, toWidth < 1 ? 1 : toWidth, toHeight < 1 ? 1 : toHeight);
    if (scaled.empty()) return false;
    width = toWidth < 1 ? 1 : toWidth;
    height = toHeight < 1 ? 1 : toHeight;
    bgr.swap(scaled);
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
