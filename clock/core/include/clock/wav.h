// The alarm sound's file check: a RIFF/WAVE file with a PCM "fmt " chunk and
// a "data" chunk, read from its bytes. The player refuses anything else before
// it hands the bytes to the sound system, which under some platforms reports
// success for files it then never plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace clk {

struct WavInfo {
    int channels = 0;
    uint32_t sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t dataOffset = 0; // where the samples start in the file
    std::size_t dataBytes = 0;  // whole sample frames only
};

// The layout of a playable PCM WAV file, or nothing when `bytes` is not one:
// no RIFF/WAVE header, a chunk running past the end, no "fmt " before "data",
// a format other than PCM, 1 or 2 channels of 8 or 16 bits with consistent
// block and byte rates, or no sample frame at all.
std::optional<WavInfo> ParseWav(const std::string& bytes);

} // namespace clk
