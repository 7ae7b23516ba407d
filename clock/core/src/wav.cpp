// Reading the chunk layout of a WAV file, and its samples as 16-bit PCM.
#include "clock/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace clk {

namespace {

uint32_t Get32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Get16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format GUIDs of the extensible layout are an old tag in their first
// two bytes followed by these bytes.
const char kGuidTail[14] = {0,
                            0,
                            0,
                            0,
                            0x10,
                            0,
                            static_cast<char>(0x80),
                            0,
                            0,
                            static_cast<char>(0xAA),
                            0,
                            0x38,
                            static_cast<char>(0x9B),
                            0x71};
// A "fmt " chunk holds at most 18 bytes and a 16-bit count of extra bytes;
// anything larger is not one.
constexpr uint32_t kMaxFormatBytes = 18 + 0xFFFF;
// Editors write a handful of chunks before the samples; a file of thousands
// is made to keep the reader busy.
constexpr int kMaxChunks = 4096;

bool ReadFormat(const std::string& f, WavInfo& info) {
    if (f.size() < 16) return false;
    info.formatTag = Get16(f, 0);
    info.codecTag = info.formatTag;
    info.channels = Get16(f, 2);
    info.sampleRate = Get32(f, 4);
    info.byteRate = Get32(f, 8);
    info.blockAlign = Get16(f, 12);
    info.bitsPerSample = Get16(f, 14);
    if (info.formatTag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID.
        if (f.size() < 40 || Get16(f, 16) < 22) return false;
        const int validBits = Get16(f, 18);
        if (validBits > info.bitsPerSample) return false;
        if (f.compare(26, 14, kGuidTail, 14) != 0) return false;
        info.codecTag = Get16(f, 24);
    }
    if (info.channels < 1 || info.channels > 8) return false;
    if (info.sampleRate < 1000 || info.sampleRate > 192000) return false;
    if (info.blockAlign == 0 || info.byteRate == 0) return false;
    int bits[4] = {0, 0, 0, 0};
    if (info.codecTag == kFormatPcm) {
        info.encoding = WavEncoding::Pcm;
        const int pcm[4] = {8, 16, 24, 32};
        std::memcpy(bits, pcm, sizeof bits);
    } else if (info.codecTag == kFormatFloat) {
        info.encoding = WavEncoding::Float;
        bits[0] = 32;
        bits[1] = 64;
    } else {
        // The system's codecs judge the rest.
        info.encoding = WavEncoding::Compressed;
        return true;
    }
    bool known = false;
    for (int b : bits)
        known = known || (b != 0 && b == info.bitsPerSample);
    return known && info.blockAlign == info.channels * info.bitsPerSample / 8 &&
           info.byteRate == info.sampleRate * static_cast<uint32_t>(info.blockAlign);
}

} // namespace

std::optional<WavInfo> ParseWavHeader(const WavReader& read, uint64_t fileSize) {
    std::string head;
    if (fileSize < 12 || !read(0, 12, head) || head.size() != 12 ||
        head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    uint64_t at = 12;
    for (int chunks = 0; chunks < kMaxChunks && fileSize - at >= 8; ++chunks) {
        std::string header;
        if (!read(at, 8, header) || header.size() != 8) return std::nullopt;
        const uint32_t size = Get32(header, 4);
        const uint64_t body = at + 8;
        if (header.compare(0, 4, "data") == 0) {
            if (!haveFormat) return std::nullopt;
            // A copy cut short, or a recorder that streamed its samples and
            // never wrote their size (0xFFFFFFFF): what the file holds plays.
            const uint64_t block = static_cast<uint64_t>(info.blockAlign);
            info.dataOffset = body;
            info.dataBytes = std::min<uint64_t>(size, fileSize - body) / block * block;
            if (info.dataBytes == 0) return std::nullopt;
            return info;
        }
        if (size > fileSize - body) return std::nullopt;
        if (header.compare(0, 4, "fmt ") == 0) {
            if (size > kMaxFormatBytes) return std::nullopt;
            std::string format;
            if (!read(body, size, format) || format.size() != size || !ReadFormat(format, info))
                return std::nullopt;
            info.format = format;
            haveFormat = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
        if (at > fileSize) break;
    }
    return std::nullopt;
}

std::optional<WavInfo> ParseWav(const std::string& bytes) {
    const WavReader read = [&bytes](uint64_t offset, std::size_t count, std::string& out) {
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        out.assign(bytes, static_cast<std::size_t>(offset), count);
        return true;
    };
    return ParseWavHeader(read, bytes.size());
}

namespace {

// One sample on the scale of 16-bit PCM (not yet rounded or clipped).
double SampleAt(const WavInfo& in, const unsigned char* p) {
    if (in.encoding == WavEncoding::Float) {
        double v = 0;
        if (in.bitsPerSample == 32) {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        } else {
            std::memcpy(&v, p, 8);
        }
        return std::isfinite(v) ? v * 32768.0 : 0.0;
    }
    switch (in.bitsPerSample) {
    case 8:
        return (p[0] - 128) * 256.0;
    case 16:
        return static_cast<int16_t>(p[0] | p[1] << 8);
    case 24: {
        const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                               static_cast<uint32_t>(p[1]) << 16 |
                                               static_cast<uint32_t>(p[2]) << 24);
        return v / 65536.0;
    }
    default: {
        const int32_t v = static_cast<int32_t>(
            static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        return v / 65536.0;
    }
    }
}

int16_t Round16(double v) {
    const double r = std::floor(v + 0.5);
    if (r >= 32767.0) return 32767;
    if (r <= -32768.0) return -32768;
    return static_cast<int16_t>(r);
}

// Which side of a stereo mix a channel of the usual order (front left and
// right, centre, low frequency, back pair, side pair) goes to: 1 left,
// 2 right, 3 both.
int Side(int channel) {
    static const int kSides[8] = {1, 2, 3, 3, 1, 2, 1, 2};
    return kSides[channel];
}

} // namespace

std::size_t ToPcm16(const WavInfo& in, const char* samples, std::size_t frames, int outChannels,
                    int16_t* out) {
    if (in.encoding == WavEncoding::Compressed) return 0;
    const int n = in.channels;
    const int bytes = in.bitsPerSample / 8;
    const bool same = outChannels == n;
    const auto* p = reinterpret_cast<const unsigned char*>(samples);
    for (std::size_t f = 0; f < frames; ++f, p += in.blockAlign) {
        if (same) {
            for (int c = 0; c < n; ++c)
                *out++ = Round16(SampleAt(in, p + c * bytes));
            continue;
        }
        double left = 0, right = 0, all = 0;
        int lefts = 0, rights = 0;
        for (int c = 0; c < n; ++c) {
            const double v = SampleAt(in, p + c * bytes);
            all += v;
            const int side = n == 1 ? 3 : Side(c);
            if (side & 1) {
                left += v;
                ++lefts;
            }
            if (side & 2) {
                right += v;
                ++rights;
            }
        }
        if (outChannels == 1) {
            *out++ = Round16(all / n);
        } else {
            *out++ = Round16(left / lefts);
            *out++ = Round16(right / rights);
        }
    }
    return frames * static_cast<std::size_t>(same ? n : outChannels);
}

} // namespace clk
