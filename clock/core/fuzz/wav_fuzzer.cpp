// libFuzzer on the WAV layout reader and the 16-bit conversion: whatever the
// bytes, the reader answers without reading outside them, and a layout it
// accepts describes samples that lie inside the file and convert cleanly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "clock/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto info = clk::ParseWav(bytes);
    if (!info) return 0;
    if (info->dataOffset + info->dataBytes > size || info->blockAlign <= 0) __builtin_trap();
    if (info->encoding == clk::WavEncoding::Compressed) return 0;
    const std::size_t frames =
        static_cast<std::size_t>(info->dataBytes) / static_cast<std::size_t>(info->blockAlign);
    for (int out : {info->channels, 2, 1}) {
        std::vector<int16_t> samples(frames * static_cast<std::size_t>(out));
        if (clk::ToPcm16(*info, bytes.data() + info->dataOffset, frames, out, samples.data()) !=
            samples.size())
            __builtin_trap();
    }
    return 0;
}
