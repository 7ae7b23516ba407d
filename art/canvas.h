// canvas.h - the drawing kit of the artwork generator: colours, a supersampling
// renderer, a few shading helpers, and writers for 24-bit BMP, ICO and 16-bit
// PCM WAVE files. Header-only; host code, standard C++17.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/picture_codec.h" // the dither's generator, which the packing predicts through

namespace art {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

// A colour from 8-bit components, so exact values (the panel grey) stay exact.
constexpr Rgb Rgb8(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

inline double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return a + (b - a) * t;
}
inline double Smooth(double e0, double e1, double x) {
    double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline double Gauss(double x, double sigma) {
    return std::exp(-0.5 * (x / sigma) * (x / sigma));
}

// A point sample of a scene: colour and coverage (0 or 1 for hard-edged
// shapes; supersampling turns the edges into soft coverage).
struct Sample {
    Rgb c;
    double a = 1;
};

// Deterministic pseudo-random numbers (xorshift64*), seeded by the caller.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : random_(seed) {}
    std::uint64_t Next() { return random_.Next(); }
    // Uniform in [0, 1).
    double Unit() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

  private:
    artcodec::DitherRandom random_;
};

// A picture with straight (not premultiplied) colour and alpha per pixel,
// row 0 at the top.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    std::vector<double> alpha;
    Image(int width, int height)
        : w(width), h(height), px(width * height), alpha(width * height, 1) {}
    Rgb& At(int x, int y) { return px[y * w + x]; }
    const Rgb& At(int x, int y) const { return px[y * w + x]; }
    double& AlphaAt(int x, int y) { return alpha[y * w + x]; }
    double AlphaAt(int x, int y) const { return alpha[y * w + x]; }
};

// The side of a picture of `side` pixels at 96 DPI, drawn at `scale`.
inline int ScaledSide(int side, double scale) {
    return static_cast<int>(std::lround(side * scale));
}

// Renders scene(x, y) -> Sample on a grid of ss x ss samples per pixel. The
// scene is in units of one pixel at 96 DPI, a picture of w x h there; drawn
// at `scale` the picture has ScaledSide(w) x ScaledSide(h) pixels, pixel
// (i, j) covering [i, i+1) / scale x [j, j+1) / scale of the scene.
template <class Scene> Image Render(int w, int h, int ss, Scene&& scene, double scale = 1) {
    Image img(ScaledSide(w, scale), ScaledSide(h, scale));
    w = img.w;
    h = img.h;
    const double step = 1.0 / ss;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb sum;
            double cover = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    Sample s =
                        scene((x + (sx + 0.5) * step) / scale, (y + (sy + 0.5) * step) / scale);
                    sum = sum + s.c * s.a;
                    cover += s.a;
                }
            }
            const double n = double(ss) * ss;
            img.AlphaAt(x, y) = cover / n;
            img.At(x, y) = cover > 0 ? sum * (1.0 / cover) : Rgb{};
        }
    }
    return img;
}

// Lambert plus a Blinn highlight for a surface normal (nx, ny, nz), light from
// the upper left and in front, the viewer straight in front.
struct Lit {
    double diffuse, specular;
};
inline Lit Light(double nx, double ny, double nz, double shininess) {
    const double lx = -0.45, ly = -0.6, lz = 0.66; // normalised
    double d = nx * lx + ny * ly + nz * lz;
    double hx = lx, hy = ly, hz = lz + 1;
    double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    double s = (nx * hx + ny * hy + nz * hz) / hl;
    return {std::max(0.0, d), std::pow(std::max(0.0, s), shininess)};
}

// ---- writers ---------------------------------------------------------------

class Bytes {
  public:
    void U8(unsigned v) { data_.push_back(static_cast<std::uint8_t>(v)); }
    void U16(unsigned v) { U8(v & 0xFF), U8((v >> 8) & 0xFF); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Text(const char* s) {
        while (*s)
            U8(static_cast<unsigned char>(*s++));
    }
    std::size_t Size() const { return data_.size(); }
    const std::vector<std::uint8_t>& Data() const { return data_; }
    void Append(const Bytes& other) {
        data_.insert(data_.end(), other.data_.begin(), other.data_.end());
    }
    void Save(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot create " + path);
        bool ok = std::fwrite(data_.data(), 1, data_.size(), f) == data_.size();
        ok = std::fclose(f) == 0 && ok;
        if (!ok) throw std::runtime_error("cannot write " + path);
    }

  private:
    std::vector<std::uint8_t> data_;
};

// 8-bit value of a channel with a little deterministic dither, to keep dark
// gradients free of bands. The dither stays below half a step, so a value that
// is already exact (a flat fill) comes out unchanged.
inline unsigned Quantise(double v, Rng& rng, bool dither = true) {
    double q = Clamp01(v) * 255.0 + (dither ? (rng.Unit() - 0.5) * artcodec::kDitherSpan : 0.0);
    return static_cast<unsigned>(std::lround(std::clamp(q, 0.0, 255.0)));
}

inline void BitmapInfoHeader(Bytes& b, int w, int h, int bits, std::uint32_t imageBytes,
                             unsigned colours) {
    b.U32(40);
    b.I32(w);
    b.I32(h);
    b.U16(1);
    b.U16(bits);
    b.U32(0); // BI_RGB
    b.U32(imageBytes);
    b.I32(2835); // 72 dpi
    b.I32(2835);
    b.U32(colours);
    b.U32(0);
}

// The picture's pixels (blue, green, red; rows top first) as a picture file
// holds them. Without `dither` each channel is simply rounded; with it the
// dither's draws go in the file's order, rows bottom first.
inline std::vector<std::uint8_t> Quantised(const Image& img, std::uint64_t seed, bool dither) {
    Rng rng(seed);
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(img.w) * img.h * 3);
    for (int y = img.h - 1; y >= 0; --y)
        for (int x = 0; x < img.w; ++x) {
            const Rgb& c = img.At(x, y);
            std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * img.w + x) * 3];
            p[0] = static_cast<std::uint8_t>(Quantise(c.b, rng, dither));
            p[1] = static_cast<std::uint8_t>(Quantise(c.g, rng, dither));
            p[2] = static_cast<std::uint8_t>(Quantise(c.r, rng, dither));
        }
    return bgr;
}

// 24-bit uncompressed bottom-up BMP of `bgr` (as Quantised gives it). The
// file is padded to a whole number of 32-bit words, as many editors store it.
inline void SaveBmp24(int w, int h, const std::vector<std::uint8_t>& bgr, const std::string& path) {
    const int stride = (w * 3 + 3) & ~3;
    const std::uint32_t imageBytes = std::uint32_t(stride) * h;
    const std::uint32_t fileBytes = (14 + 40 + imageBytes + 3) & ~3u;
    Bytes b;
    b.Text("BM");
    b.U32(fileBytes);
    b.U32(0);
    b.U32(54);
    BitmapInfoHeader(b, w, h, 24, imageBytes, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int i = 0; i < w * 3; ++i)
            b.U8(bgr[static_cast<std::size_t>(y) * w * 3 + i]);
        for (int p = w * 3; p < stride; ++p)
            b.U8(0);
    }
    while (b.Size() < fileBytes)
        b.U8(0);
    b.Save(path);
}

inline void SaveBmp24(const Image& img, const std::string& path, std::uint64_t seed,
                      bool dither = true) {
    SaveBmp24(img.w, img.h, Quantised(img, seed, dither), path);
}

// One image of an icon file: the BITMAPINFOHEADER-based resource data.
struct IconImage {
    int size = 0;
    int bits = 0;
    Bytes data;
};

// AND mask rows (bottom-up, 1 = transparent), each padded to 32 bits.
template <class IsClear> void AndMask(Bytes& b, int n, IsClear&& clear) {
    const int stride = ((n + 31) / 32) * 4;
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < n; ++x)
            if (clear(x, y)) row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        for (auto v : row)
            b.U8(v);
    }
}

// 32-bit image with alpha, plus an AND mask for systems that ignore alpha.
inline IconImage Icon32(const Image& img, std::uint64_t seed) {
    Rng rng(seed);
    const int n = img.w;
    const int maskStride = ((n + 31) / 32) * 4;
    IconImage ic;
    ic.size = n;
    ic.bits = 32;
    BitmapInfoHeader(ic.data, n, 2 * n, 32, std::uint32_t(n * n * 4 + maskStride * n), 0);
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; ++x) {
            double a = img.AlphaAt(x, y);
            const Rgb& c = img.At(x, y);
            ic.data.U8(a > 0 ? Quantise(c.b, rng) : 0);
            ic.data.U8(a > 0 ? Quantise(c.g, rng) : 0);
            ic.data.U8(a > 0 ? Quantise(c.r, rng) : 0);
            ic.data.U8(static_cast<unsigned>(std::lround(Clamp01(a) * 255)));
        }
    }
    AndMask(ic.data, n, [&](int x, int y) { return img.AlphaAt(x, y) < 0.5; });
    return ic;
}

// The standard 16-colour palette, in its usual order.
inline const Rgb* Palette16() {
    static const Rgb pal[16] = {
        Rgb8(0, 0, 0),       Rgb8(128, 0, 0),   Rgb8(0, 128, 0),   Rgb8(128, 128, 0),
        Rgb8(0, 0, 128),     Rgb8(128, 0, 128), Rgb8(0, 128, 128), Rgb8(192, 192, 192),
        Rgb8(128, 128, 128), Rgb8(255, 0, 0),   Rgb8(0, 255, 0),   Rgb8(255, 255, 0),
        Rgb8(0, 0, 255),     Rgb8(255, 0, 255), Rgb8(0, 255, 255), Rgb8(255, 255, 255)};
    return pal;
}

// 4-bit image from palette indices (row 0 at the top); index < 0 is transparent.
inline IconImage Icon4(const std::vector<int>& idx, int n) {
    const int stride = ((n * 4 + 31) / 32) * 4;
    const int maskStride = ((n + 31) / 32) * 4;
    IconImage ic;
    ic.size = n;
    ic.bits = 4;
    BitmapInfoHeader(ic.data, n, 2 * n, 4, std::uint32_t((stride + maskStride) * n), 16);
    const Rgb* pal = Palette16();
    for (int i = 0; i < 16; ++i) {
        ic.data.U8(static_cast<unsigned>(std::lround(pal[i].b * 255)));
        ic.data.U8(static_cast<unsigned>(std::lround(pal[i].g * 255)));
        ic.data.U8(static_cast<unsigned>(std::lround(pal[i].r * 255)));
        ic.data.U8(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < n; ++x) {
            int v = std::max(0, idx[y * n + x]); // transparent pixels are black under the mask
            row[x / 2] |= std::uint8_t(x % 2 ? v : v << 4);
        }
        for (auto v : row)
            ic.data.U8(v);
    }
    AndMask(ic.data, n, [&](int x, int y) { return idx[y * n + x] < 0; });
    return ic;
}

inline void SaveIco(const std::vector<IconImage>& images, const std::string& path) {
    Bytes b;
    b.U16(0);
    b.U16(1); // icon
    b.U16(static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const auto& ic : images) {
        b.U8(ic.size >= 256 ? 0 : ic.size);
        b.U8(ic.size >= 256 ? 0 : ic.size);
        b.U8(ic.bits == 4 ? 16 : 0);
        b.U8(0);
        b.U16(1);
        b.U16(ic.bits);
        b.U32(static_cast<std::uint32_t>(ic.data.Size()));
        b.U32(offset);
        offset += static_cast<std::uint32_t>(ic.data.Size());
    }
    for (const auto& ic : images)
        b.Append(ic.data);
    b.Save(path);
}

// Mono 16-bit PCM WAVE; samples in [-1, 1].
inline void SaveWav(const std::vector<double>& s, int rate, const std::string& path) {
    Bytes b;
    const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
    b.Text("RIFF");
    b.U32(36 + dataBytes);
    b.Text("WAVE");
    b.Text("fmt ");
    b.U32(16);
    b.U16(1); // PCM
    b.U16(1); // mono
    b.U32(rate);
    b.U32(rate * 2);
    b.U16(2);
    b.U16(16);
    b.Text("data");
    b.U32(dataBytes);
    for (double v : s) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        b.U16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    b.Save(path);
}

} // namespace art
