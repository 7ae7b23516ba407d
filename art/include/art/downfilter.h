// The pictures at display scales between 100 % and 200 %: the 200 % picture
// filtered down to the size the scale asks for, each target pixel the area
// average of the source pixels it covers (partly covered ones by the part
// they cover). Where there is alpha, colours are averaged premultiplied, so a
// clear pixel's colour never bleeds into its neighbours. Portable: no
// platform header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artcodec {

// The size of a picture of `side96` pixels at 96 DPI when shown at `dpi`.
inline int SideAtDpi(int side96, int dpi) {
    return static_cast<int>((static_cast<long long>(side96) * dpi + 48) / 96);
}

enum class Alpha {
    None,          // every byte is a colour channel
    Straight,      // the last byte of a pixel is alpha; colours straight in and out
    Premultiplied, // alpha last; straight colours in, premultiplied out (AlphaBlend's form)
};

namespace detail {

// The part of source pixel i (of `from` pixels) that target pixel t (of
// `to`) covers, in units of 1/(from * to) of the picture's side: the overlap
// of [i * to, (i + 1) * to) and [t * from, (t + 1) * from).
struct Span {
    int first = 0;
    std::vector<uint32_t> weight; // for sources first, first + 1, ...
};

inline std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    for (int t = 0; t < to; ++t) {
        const long long lo = static_cast<long long>(t) * from, hi = lo + from;
        Span& s = spans[static_cast<std::size_t>(t)];
        s.first = static_cast<int>(lo / to);
        for (int i = s.first; i < from && static_cast<long long>(i) * to < hi; ++i) {
            const long long a = static_cast<long long>(i) * to, b = a + to;
            const long long w = (b < hi ? b : hi) - (a > lo ? a : lo);
            s.weight.push_back(static_cast<uint32_t>(w));
        }
    }
    return spans;
}

} // namespace detail

// `src` holds `width` x `height` pixels of `channels` bytes (3 or 4), rows
// top first, no padding. Returns `toWidth` x `toHeight` pixels of the same
// layout; at the source's own size, the source itself. Empty when a size is
// not positive or `channels` is not 3 or 4.
inline std::vector<uint8_t> AreaFilter(const uint8_t* src, int width, int height, int channels,
                                       int toWidth, int toHeight, Alpha alpha = Alpha::None) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0) return out;
    if (channels != 3 && channels != 4) return out;
    if (alpha != Alpha::None && channels != 4) return out;
    const std::size_t pixelBytes = static_cast<std::size_t>(channels);
    out.resize(static_cast<std::size_t>(toWidth) * toHeight * pixelBytes);
    const bool premultiply = alpha != Alpha::None;
    if (toWidth == width && toHeight == height && alpha != Alpha::Premultiplied) {
        out.assign(src, src + out.size());
        return out;
    }
    const std::vector<detail::Span> xs = detail::Spans(width, toWidth);
    const std::vector<detail::Span> ys = detail::Spans(height, toHeight);
    if (!premultiply) {
        // Rows first, then columns, in whole numbers: the same sums as the
        // two-dimensional average, a few taps a pixel instead of a block.
        const std::size_t rowValues = static_cast<std::size_t>(toWidth) * pixelBytes;
        std::vector<uint32_t> rows(static_cast<std::size_t>(height) * rowValues);
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = src + static_cast<std::size_t>(y) * width * pixelBytes;
            uint32_t* o = &rows[static_cast<std::size_t>(y) * rowValues];
            for (const detail::Span& sx : xs) {
                for (std::size_t c = 0; c < pixelBytes; ++c) {
                    uint32_t sum = 0;
                    for (std::size_t i = 0; i < sx.weight.size(); ++i)
                        sum += in[(static_cast<std::size_t>(sx.first) + i) * pixelBytes + c] *
                               sx.weight[i];
                    *o++ = sum;
                }
            }
        }
        // The columns, in sums of the type of `whole`, rounded to the nearest,
        // halves up.
        auto columns = [&](auto whole) {
            using Sum = decltype(whole);
            for (int ty = 0; ty < toHeight; ++ty) {
                const detail::Span& sy = ys[static_cast<std::size_t>(ty)];
                uint8_t* o = &out[static_cast<std::size_t>(ty) * rowValues];
                const uint32_t* first = &rows[static_cast<std::size_t>(sy.first) * rowValues];
                for (std::size_t v = 0; v < rowValues; ++v) {
                    Sum sum = 0;
                    for (std::size_t j = 0; j < sy.weight.size(); ++j)
                        sum += static_cast<Sum>(first[j * rowValues + v]) * sy.weight[j];
                    o[v] = static_cast<uint8_t>((2 * sum + whole) / (2 * whole));
                }
            }
        };
        // A sum is at most 255 * whole: in 32 bits for a picture of up to
        // eight million pixels, and then divided in one instruction, not a
        // call for 64 bits.
        const uint64_t whole = static_cast<uint64_t>(width) * height;
        if (whole < (1u << 23))
            columns(static_cast<uint32_t>(whole));
        else
            columns(whole);
        return out;
    }
    // Every target pixel gathers weights that add up to width * height.
    const double area = static_cast<double>(width) * height;
    for (int ty = 0; ty < toHeight; ++ty) {
        const detail::Span& sy = ys[static_cast<std::size_t>(ty)];
        for (int tx = 0; tx < toWidth; ++tx) {
            const detail::Span& sx = xs[static_cast<std::size_t>(tx)];
            double sum[4] = {0, 0, 0, 0};
            for (std::size_t j = 0; j < sy.weight.size(); ++j) {
                const uint8_t* row =
                    src + (static_cast<std::size_t>(sy.first) + j) * width * pixelBytes;
                for (std::size_t i = 0; i < sx.weight.size(); ++i) {
                    const uint8_t* p = row + (static_cast<std::size_t>(sx.first) + i) * pixelBytes;
                    const double w = static_cast<double>(sy.weight[j]) * sx.weight[i];
                    if (premultiply) {
                        const double a = p[3] * w;
                        sum[0] += p[0] * a;
                        sum[1] += p[1] * a;
                        sum[2] += p[2] * a;
                        sum[3] += a;
                    } else {
                        for (int c = 0; c < channels; ++c)
                            sum[c] += p[c] * w;
                    }
                }
            }
            uint8_t* o = &out[(static_cast<std::size_t>(ty) * toWidth + tx) * pixelBytes];
            auto byte = [](double v) {
                const double r = v + 0.5;
                return static_cast<uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
            };
            if (!premultiply) {
                for (int c = 0; c < channels; ++c)
                    o[c] = byte(sum[c] / area);
                continue;
            }
            // sum[3] is the covered area times 255; the colours carry alpha once more.
            o[3] = byte(sum[3] / area);
            const double div = alpha == Alpha::Straight ? sum[3] : area * 255.0;
            for (int c = 0; c < 3; ++c)
                o[c] = sum[3] > 0 ? byte(sum[c] / div) : 0;
        }
    }
    return out;
}

} // namespace artcodec
