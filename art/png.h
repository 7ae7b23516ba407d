// png.h - an icon image as a PNG entry of the icon file: the same pixels as
// its bitmap form, deflated. The larger icon images are nine tenths flat
// colour, which the bitmap form stores as it is; Windows (since Vista) and
// Wine read either form in any entry. Host code only: it needs zlib.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "canvas.h"

namespace art {

namespace png_detail {

inline void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> s));
}

inline void Chunk(std::vector<std::uint8_t>& out, const char* type,
                  const std::vector<std::uint8_t>& body) {
    Be32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Be32(out, static_cast<std::uint32_t>(crc));
}

inline std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

} // namespace png_detail

// `ic` (as Icon32 or Icon4 make it) as a PNG entry: 8-bit RGBA, alpha from
// the image's own alpha (32-bit) or from its mask (4-bit).
inline IconImage PngIcon(const IconImage& ic) {
    using namespace png_detail;
    const std::vector<std::uint8_t>& d = ic.data.Data();
    const int n = ic.size;
    std::size_t at = Le32(d, 0); // past the header
    std::uint8_t palette[16][3] = {};
    if (ic.bits == 4) {
        for (int i = 0; i < 16; ++i)
            for (int k = 0; k < 3; ++k)
                palette[i][k] = d[at + 4 * i + 2 - k]; // BGRX to RGB
        at += 64;
    } else if (ic.bits != 32) {
        throw std::runtime_error("PngIcon: a 4- or 32-bit icon image");
    }
    const std::size_t stride = ((static_cast<std::size_t>(n) * ic.bits + 31) / 32) * 4;
    const std::size_t maskStride = ((static_cast<std::size_t>(n) + 31) / 32) * 4;
    const std::size_t mask = at + stride * n;
    std::vector<std::uint8_t> raw;
    raw.reserve((static_cast<std::size_t>(n) * 4 + 1) * n);
    for (int y = 0; y < n; ++y) {
        const std::size_t row = static_cast<std::size_t>(n - 1 - y); // bitmaps are bottom-up
        raw.push_back(0);                                            // no filter
        for (int x = 0; x < n; ++x) {
            if (ic.bits == 32) {
                const std::uint8_t* p = &d[at + row * stride + 4 * static_cast<std::size_t>(x)];
                raw.insert(raw.end(), {p[2], p[1], p[0], p[3]});
            } else {
                const std::uint8_t v = d[at + row * stride + x / 2];
                const std::uint8_t* c = palette[x % 2 ? v & 15 : v >> 4];
                const bool clear = (d[mask + row * maskStride + x / 8] >> (7 - x % 8)) & 1;
                raw.insert(raw.end(), {c[0], c[1], c[2], std::uint8_t(clear ? 0 : 255)});
            }
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("PngIcon: zlib failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Be32(header, static_cast<std::uint32_t>(n));
    Be32(header, static_cast<std::uint32_t>(n));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});

    IconImage result;
    result.size = n;
    result.bits = 32;
    for (std::uint8_t v : out)
        result.data.U8(v);
    return result;
}

} // namespace art
