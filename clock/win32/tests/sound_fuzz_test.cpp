// The alarm's stream and player against mutated WAV files, under Wine: the
// sox files of every encoding, shortened, then mutated over and over (header
// fields set to edge values, chunk sizes that lie, bytes flipped, files cut
// or given extra chunks), each read to its end through the stream at every
// level and played by the player. Whatever the bytes, nothing throws or
// crashes, every read gives whole blocks within what was asked, every buffer
// stays within its cap, the stream ends, and memory comes back.
//
// The mutations follow a fixed seed, so a failure repeats: SOUND_FUZZ_SEED
// picks another sequence and SOUND_FUZZ_SECONDS runs longer (10 s by
// default). A file that fails is kept as fuzz-failed-N.wav beside the sox
// files; after a crash, fuzz.wav is the file that crashed it.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clock/wav.h"
#include "sound_files.h"
#include "wav_player.h"
#include "wav_stream.h"

namespace {

using namespace clockwin;

using namespace soundfiles;

void Put(std::string& s, std::size_t at, int width, uint32_t value) {
    for (int i = 0; i < width && at + static_cast<std::size_t>(i) < s.size(); ++i)
        s[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// xorshift32: the same sequence for the same seed on every machine.
class Random {
  public:
    explicit Random(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }

  private:
    uint32_t s_;
};

// The values that headers lie with.
uint32_t EdgeValue(Random& r) {
    static const uint32_t kEdges[] = {
        0,     1,      2,          3,           4,           7,           8,          0x7F,
        0x80,  0xFF,   0x100,      0x7FFF,      0x8000,      0xFFFF,      0x10000,    8000,
        44100, 192000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    return r.Below(4) == 0 ? r.Next() : kEdges[r.Below(sizeof kEdges / sizeof kEdges[0])];
}

// A seed file with its samples cut to a few kilobytes and the sizes made to
// agree, so that each run is short.
std::string Shortened(const std::string& wav) {
    const auto info = clk::ParseWav(wav);
    if (!info) return std::string();
    const std::size_t block = static_cast<std::size_t>(info->blockAlign);
    const std::size_t keep = std::min<std::size_t>(info->dataBytes, (6000 / block + 1) * block);
    std::string out = wav.substr(0, static_cast<std::size_t>(info->dataOffset) + keep);
    Put(out, static_cast<std::size_t>(info->dataOffset) - 4, 4, static_cast<uint32_t>(keep));
    Put(out, 4, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

std::string Mutate(const std::string& seed, Random& r) {
    std::string s = seed;
    const std::size_t fmt = s.find("fmt ", 12);
    const std::size_t data = s.find("data", 12);
    for (int n = 1 + static_cast<int>(r.Below(3)); n > 0; --n) {
        switch (r.Below(8)) {
        case 0: // a field of the format: channels, rates, block, bits, extra bytes
        case 1: {
            static const int kFields[][2] = {{0, 2},  {2, 2},  {4, 4},  {8, 4},  {12, 2},
                                             {14, 2}, {16, 2}, {18, 2}, {20, 4}, {24, 2}};
            const auto& f = kFields[r.Below(10)];
            if (fmt != std::string::npos) Put(s, fmt + 8 + f[0], f[1], EdgeValue(r));
            break;
        }
        case 2: // the size of the format, of the samples, or of the whole file
            Put(s,
                r.Below(3) == 0   ? 4
                : r.Below(2) == 0 ? (fmt == std::string::npos ? 4 : fmt + 4)
                                  : (data == std::string::npos ? 4 : data + 4),
                4, EdgeValue(r));
            break;
        case 3: // cut anywhere
            s.resize(r.Below(static_cast<uint32_t>(s.size()) + 1));
            break;
        case 4: // a chunk before the samples, of a size that may lie
            if (data != std::string::npos && data <= s.size()) {
                std::string chunk = "LIST" + std::string(4, '\0') + std::string(r.Below(9), 'x');
                Put(chunk, 4, 4,
                    r.Below(2) ? static_cast<uint32_t>(chunk.size() - 8) : EdgeValue(r));
                s.insert(data, chunk);
            }
            break;
        case 5: // bytes of the header flipped
            for (int i = 0; i < 4 && !s.empty(); ++i)
                s[r.Below(static_cast<uint32_t>(std::min<std::size_t>(s.size(), 80)))] ^=
                    static_cast<char>(1u << r.Below(8));
            break;
        case 6: // bytes of the samples set at random
            for (int i = 0; i < 64 && !s.empty(); ++i)
                s[r.Below(static_cast<uint32_t>(s.size()))] = static_cast<char>(r.Next());
            break;
        default: // a mono 8 kHz mu-law header over the same bytes, its byte rate a lie
            if (fmt != std::string::npos) {
                Put(s, fmt + 8, 2, 7);
                Put(s, fmt + 10, 2, 1);
                Put(s, fmt + 12, 4, 8000);
                Put(s, fmt + 16, 4, EdgeValue(r));
                Put(s, fmt + 20, 2, 1);
                Put(s, fmt + 22, 2, 8);
            }
            break;
        }
    }
    return s;
}

constexpr std::size_t kMaxBuffer = 1u << 20;
// Some 30 s of 8-channel sound: no shortened seed comes near it.
constexpr std::size_t kMaxDecoded = 16u << 20;

// Reads the file through the stream at `level` to its end; the failures found.
std::string ReadThrough(const std::string& path, const clk::WavInfo& info, WavStream::Level level) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return "cannot open";
    WavStream stream;
    const bool open = stream.Open(f, info, level);
    CloseHandle(f);
    if (!open) return std::string();
    const std::size_t block = stream.Format().nBlockAlign;
    if (block == 0) return "a block of 0 bytes";
    for (unsigned ms : {1u, 250u, 60000u}) {
        const std::size_t n = stream.BytesFor(ms);
        if (n == 0 || n % block != 0 || n > std::max(kMaxBuffer, block))
            return "BytesFor(" + std::to_string(ms) + ") is " + std::to_string(n);
    }
    std::string buffer(stream.BytesFor(250), '\0');
    std::size_t total = 0;
    while (const std::size_t n = stream.Read(&buffer[0], buffer.size())) {
        if (n > buffer.size() || n % block != 0)
            return "a read of " + std::to_string(n) + " bytes into " +
                   std::to_string(buffer.size()) + ", block " + std::to_string(block);
        total += n;
        if (total > kMaxDecoded) return "the stream does not end";
    }
    return std::string();
}

TEST(SoundFuzz, MutatedFilesNeverThrowCrashOrHoldMoreThanTheirBuffers) {
    ASSERT_FALSE(Env("SOUND_FILES").empty())
        << "SOUND_FILES (set by CTest) names the folder of the sox files";
    std::vector<std::string> seeds;
    for (const char* name : {"pcm8.wav", "pcm16.wav", "pcm24.wav", "pcm24-ext.wav", "pcm32-ext.wav",
                             "pcm16-8ch.wav", "float32.wav", "float64.wav", "float32-6ch.wav",
                             "ulaw.wav", "alaw.wav", "ms-adpcm.wav", "ima-adpcm.wav"}) {
        const std::string s = Shortened(ReadAll(SoundPath(name)));
        ASSERT_FALSE(s.empty()) << name << ": the sox files are made first";
        seeds.push_back(s);
    }
    const std::string seedText = Env("SOUND_FUZZ_SEED");
    const uint32_t seed =
        seedText.empty() ? 20240611u : static_cast<uint32_t>(std::stoul(seedText));
    const std::string secondsText = Env("SOUND_FUZZ_SECONDS");
    const DWORD budgetMs = 1000u * (secondsText.empty() ? 10u : std::stoul(secondsText));
    Random r(seed);
    const std::string path = SoundPath("fuzz.wav");

    WavPlayer warm; // the device's libraries load once, before memory is counted
    ASSERT_TRUE(warm.SetFileName(Wide(SoundPath("pcm16.wav"))));
    warm.Play();
    warm.Stop();
    const SIZE_T memoryBefore = PrivateBytes();
    const DWORD start = GetTickCount();
    int files = 0, accepted = 0, played = 0, failures = 0;
    for (; GetTickCount() - start < budgetMs && failures < 5; ++files) {
        const std::string bytes = Mutate(seeds[r.Below(static_cast<uint32_t>(seeds.size()))], r);
        ASSERT_TRUE(WriteAll(path, bytes));
        std::string failure;
        const auto info = clk::ParseWav(bytes);
        if (info && info->dataOffset + info->dataBytes > bytes.size())
            failure = "the layout runs past the file";
        for (int level = WavStream::kAsWritten;
             info && failure.empty() && level <= WavStream::kPcm16Stereo; ++level)
            failure = ReadThrough(path, *info, static_cast<WavStream::Level>(level));
        if (failure.empty()) {
            WavPlayer player;
            const bool set = player.SetFileName(Wide(path));
            accepted += set;
            if (set && !info) failure = "the player took a file the layout check refuses";
            // Playing opens the device: every fourth file, to keep the run short.
            if (set && files % 4 == 0) played += player.Play();
            const SIZE_T memory = PrivateBytes();
            if (memory > memoryBefore + (32u << 20))
                failure = "memory grew by " + std::to_string((memory - memoryBefore) >> 10) + " KB";
            player.Stop();
        }
        if (!failure.empty()) {
            const std::string kept =
                SoundPath("fuzz-failed-" + std::to_string(failures++) + ".wav");
            WriteAll(kept, bytes);
            ADD_FAILURE() << "file " << files << " of seed " << seed << ": " << failure
                          << " (kept as " << kept << ")";
        }
    }
    DeleteFileA(path.c_str());
    std::printf("%d mutated files in %lu ms: %d accepted, %d played\n", files,
                static_cast<unsigned long>(GetTickCount() - start), accepted, played);
    EXPECT_GT(files, 100) << "the run went through files";
    EXPECT_GT(accepted, 0) << "some mutations still play: the run reached the stream";
    const SIZE_T memoryAfter = PrivateBytes();
    EXPECT_LT(memoryAfter - std::min(memoryAfter, memoryBefore), SIZE_T{8} << 20)
        << "memory comes back after " << files << " files";
}

} // namespace
