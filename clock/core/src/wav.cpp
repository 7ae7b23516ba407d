// Reading the chunk layout of a WAV file.
#include "clock/wav.h"

namespace clk {

namespace {

uint32_t Get32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Get16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 static_cast<uint8_t>(b[at + 1]) << 8);
}

constexpr uint16_t kFormatPcm = 1;

} // namespace

std::optional<WavInfo> ParseWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16) return std::nullopt;
            const uint16_t format = Get16(bytes, body);
            info.channels = Get16(bytes, body + 2);
            info.sampleRate = Get32(bytes, body + 4);
            const uint32_t byteRate = Get32(bytes, body + 8);
            const uint16_t blockAlign = Get16(bytes, body + 12);
            info.bitsPerSample = Get16(bytes, body + 14);
            const bool sane = format == kFormatPcm && (info.channels == 1 || info.channels == 2) &&
                              (info.bitsPerSample == 8 || info.bitsPerSample == 16) &&
                              info.sampleRate >= 1000 && info.sampleRate <= 192000 &&
                              blockAlign == info.channels * info.bitsPerSample / 8 &&
                              byteRate == info.sampleRate * blockAlign;
            if (!sane) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            const std::size_t frame = static_cast<std::size_t>(info.channels) * info.bitsPerSample / 8;
            info.dataOffset = body;
            info.dataBytes = size / frame * frame;
            if (info.dataBytes == 0) return std::nullopt;
            return info;
        }
        // Chunks are padded to an even length.
        const std::size_t next = body + size + (size & 1u);
        if (next > bytes.size()) break;
        at = next;
    }
    return std::nullopt;
}

} // namespace clk
