// The alarm sound's file check: the layout of a RIFF/WAVE file, read from its
// header alone (the samples of a long song are never needed for it), and the
// conversion of uncompressed samples to 16-bit PCM for a sound device that
// takes nothing else. Compressed encodings are left to the system's codecs:
// the layout only says where their bytes are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace clk {

enum class WavEncoding { Pcm, Float, Compressed };

struct WavInfo {
    WavEncoding encoding = WavEncoding::Pcm;
    uint16_t formatTag = 0; // as written, 0xFFFE for the extensible layout
    uint16_t codecTag = 0;  // the encoding's own tag (the sub-format's for the extensible layout)
    int channels = 0;
    uint32_t sampleRate = 0;
    int bitsPerSample = 0; // bits of one sample's container
    uint32_t byteRate = 0;
    int blockAlign = 0;      // bytes of one frame, or of one codec block
    std::string format;      // the "fmt " chunk's body as written, for the sound system
    uint64_t dataOffset = 0; // where the samples start in the file
    uint64_t dataBytes = 0;  // whole frames (or codec blocks) only
};

// Reads `count` bytes at `offset` of a file into `out`; false when it cannot.
using WavReader = std::function<bool(uint64_t offset, std::size_t count, std::string& out)>;

// The layout of a WAV file of `fileSize` bytes, or nothing when it is not one
// that can be played: no RIFF/WAVE header, a chunk before the samples running
// past the end, no "fmt " before "data", no sample frame at all, 1 to 8
// channels at 1 to 192 kHz not given, or an uncompressed format (PCM of 8, 16,
// 24 or 32 bits, IEEE float of 32 or 64 bits, plain or extensible) with
// inconsistent block or byte rates. A data chunk claiming more than the file
// holds (a copy cut short, a streaming recorder's 0xFFFFFFFF) keeps the whole
// frames that are there. Only the chunk headers and the "fmt " chunk are read.
std::optional<WavInfo> ParseWavHeader(const WavReader& read, uint64_t fileSize);

// The same for a file held in memory.
std::optional<WavInfo> ParseWav(const std::string& bytes);

// Converts `frames` whole frames of the uncompressed samples of `in` into
// 16-bit PCM at `outChannels` per frame: the file's own count, or 2 or 1 to
// mix the channels of the usual speaker order down. Returns the samples
// written (frames * outChannels), 0 for a compressed encoding.
std::size_t ToPcm16(const WavInfo& in, const char* samples, std::size_t frames, int outChannels,
                    int16_t* out);

} // namespace clk
