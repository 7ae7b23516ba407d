// A packed picture resource (RCDATA, see picture_codec.h) as the bitmap a
// 24-bit picture file of it would load as: a bottom-up 24-bit DIB section
// with the same pixels.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

#include "art/picture_codec.h"

namespace artcodec {

// Null when the resource is missing or damaged, or GDI gives no bitmap.
inline HBITMAP LoadPackedBitmap(HINSTANCE instance, int id) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (!data) return nullptr;
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;
    if (!Unpack(data, SizeofResource(instance, found), width, height, bgr)) return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    const std::size_t stride = (row + 3) & ~std::size_t(3);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(bits) + stride * static_cast<std::size_t>(height - 1 - y),
                    &bgr[row * static_cast<std::size_t>(y)], row);
    return bitmap;
}

} // namespace artcodec
