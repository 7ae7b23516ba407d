// The alarm's player on the WAV files a user may drop in, made by sox at test
// time (make_sounds.sh): every encoding rings and its sound reaches the audio
// device (ALSA's default device, pointed at a file through XDG_CONFIG_HOME);
// our conversions give what sox's own decoder gives; a file no codec plays is
// refused; a ten-minute song streams in little memory and stops at once.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/wav.h"
#include "sound_files.h"
#include "wav_player.h"
#include "wav_stream.h"

namespace {

using namespace clockwin;

using namespace soundfiles;

void WriteFileOrFail(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(WriteAll(path, bytes)) << path;
}

uint64_t SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return 0;
    return (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

bool WaitUntil(const std::function<bool()>& fact, DWORD deadlineMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (fact()) return true;
        if (GetTickCount() - start > deadlineMs) return fact();
        Sleep(20);
    }
}

std::optional<clk::WavInfo> LayoutOf(const std::string& path) {
    return clk::ParseWav(ReadAll(path));
}

// sox writes float in the plain layout; editors write it in the extensible
// one too: the same samples behind a 40-byte format with the float GUID.
std::string AsExtensible(const std::string& wav) {
    const auto info = clk::ParseWav(wav);
    if (!info) return std::string();
    std::string f = info->format.substr(0, 16) + std::string(24, '\0');
    f[0] = static_cast<char>(0xFE);
    f[1] = static_cast<char>(0xFF);
    f[16] = 22;
    f[18] = static_cast<char>(info->bitsPerSample);
    f[20] = info->channels == 2 ? 3 : 4; // the speaker mask
    const unsigned char guid[16] = {3,    0, 0, 0,    0, 0,    0x10, 0,
                                    0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    std::memcpy(&f[24], guid, 16);
    auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const std::string data = wav.substr(static_cast<std::size_t>(info->dataOffset),
                                        static_cast<std::size_t>(info->dataBytes));
    const std::string body =
        "WAVEfmt " + le32(40) + f + "data" + le32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

struct SoundCase {
    const char* file;
    const char* what;
    const char* reference; // sox's own 16-bit decoding of it
    int maxStep;           // how far one of our 16-bit samples may lie from sox's
    double maxNoise;       // the power of the differences against the sound's
};

// Decoders of ADPCM round their predictions differently: sox's and the
// system's agree to some 45 dB, far below anything heard.
const SoundCase kSounds[] = {
    {"pcm8.wav", "8-bit PCM, mono, 8 kHz", "pcm8.s16", 0, 0},
    {"pcm16.wav", "16-bit PCM, stereo, 22.05 kHz", "pcm16.s16", 0, 0},
    {"pcm24.wav", "24-bit PCM, plain layout, 48 kHz", "pcm24.s16", 0, 0},
    {"pcm24-ext.wav", "24-bit PCM, extensible layout, 44.1 kHz", "pcm24-ext.s16", 0, 0},
    {"pcm32-ext.wav", "32-bit PCM, extensible layout, 96 kHz", "pcm32-ext.s16", 0, 0},
    {"pcm16-8ch.wav", "16-bit PCM, 8 channels, extensible layout, 192 kHz", "pcm16-8ch.s16", 0, 0},
    {"float32.wav", "32-bit float, stereo, 44.1 kHz", "float32.s16", 1, 1e-6},
    {"float64.wav", "64-bit float, mono, 32 kHz", "float64.s16", 1, 1e-6},
    {"float32-6ch.wav", "32-bit float, 6 channels, 48 kHz", "float32-6ch.s16", 1, 1e-6},
    {"float32-ext.wav", "32-bit float, stereo, extensible layout", "float32.s16", 1, 1e-6},
    {"ulaw.wav", "mu-law, 8 kHz", "ulaw.s16", 0, 0},
    {"alaw.wav", "A-law, stereo, 8 kHz", "alaw.s16", 0, 0},
    {"ms-adpcm.wav", "Microsoft ADPCM, stereo, 22.05 kHz", "ms-adpcm.s16", 256, 1e-4},
    {"ima-adpcm.wav", "IMA ADPCM, mono, 11.025 kHz", "ima-adpcm.s16", 256, 1e-4},
};

class SoundFormats : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (Env("SOUND_FILES").empty()) return;
        WriteFileOrFail(SoundPath("float32-ext.wav"),
                        AsExtensible(ReadAll(SoundPath("float32.wav"))));
    }
    void SetUp() override {
        ASSERT_FALSE(Env("SOUND_FILES").empty())
            << "SOUND_FILES (set by CTest) names the folder of the sox files";
        ASSERT_FALSE(Env("XDG_CONFIG_HOME").empty())
            << "XDG_CONFIG_HOME (set by CTest) points ALSA at a file";
        ASSERT_GT(SizeOf(SoundPath("pcm16.wav")), 0u) << "the sox files are made first";
    }
    const std::string device = SoundPath("device.raw"); // what ALSA's default device writes
};

TEST_F(SoundFormats, EveryEncodingRingsAndReachesTheAudioDevice) {
    for (const auto& c : kSounds) {
        const auto info = LayoutOf(SoundPath(c.file));
        ASSERT_TRUE(info) << c.what;
        // The samples of the sound, in frames, as sox decodes them.
        const uint64_t frames =
            SizeOf(SoundPath(c.reference)) / (2u * static_cast<unsigned>(info->channels));
        const uint64_t before = SizeOf(device);
        WavPlayer player;
        if (!player.SetFileName(Wide(SoundPath(c.file))) || !player.Play()) {
            ADD_FAILURE() << c.what << ": refused";
            continue;
        }
        // Whatever form the device takes, each frame brings at least a byte
        // per channel; the device is not paced, so the whole sound comes soon.
        const uint64_t want = frames * static_cast<unsigned>(info->channels) * 9 / 10;
        EXPECT_TRUE(WaitUntil([&] { return SizeOf(device) - before >= want; }, 10000))
            << c.what << ": " << SizeOf(device) - before << " of at least " << want
            << " bytes reached the device";
        player.Stop();
    }
}

TEST_F(SoundFormats, SixteenBitSamplesReachTheDeviceBitForBit) {
    const std::string wav = ReadAll(SoundPath("pcm16.wav"));
    const auto info = clk::ParseWav(wav);
    ASSERT_TRUE(info);
    const std::string samples = wav.substr(static_cast<std::size_t>(info->dataOffset),
                                           static_cast<std::size_t>(info->dataBytes));
    const uint64_t before = SizeOf(device);
    WavPlayer player;
    ASSERT_TRUE(player.SetFileName(Wide(SoundPath("pcm16.wav"))));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitUntil([&] { return SizeOf(device) - before >= samples.size(); }, 10000));
    EXPECT_NE(ReadAll(device).find(samples, static_cast<std::size_t>(before)), std::string::npos)
        << "the file's samples, in order, with no gap and nothing between them";
}

// Decodes the whole file at `level` through the stream the player uses.
std::string Decode(const std::string& path, WavStream::Level level, WAVEFORMATEX* format) {
    const auto info = LayoutOf(path);
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (!info || f == INVALID_HANDLE_VALUE) return std::string();
    WavStream stream;
    const bool open = stream.Open(f, *info, level);
    CloseHandle(f); // the stream keeps its own handle
    if (!open) return std::string();
    *format = stream.Format();
    std::string out, buffer(4000, '\0');
    // A stream that never ends would show as a sound of over a minute.
    while (const std::size_t n = stream.Read(&buffer[0], buffer.size())) {
        out.append(buffer, 0, n);
        if (out.size() > (64u << 20)) break;
    }
    return out;
}

TEST_F(SoundFormats, OurConversionToSixteenBitsMatchesSoxsOwnDecoding) {
    for (const auto& c : kSounds) {
        WAVEFORMATEX format{};
        const std::string ours = Decode(SoundPath(c.file), WavStream::kPcm16, &format);
        const std::string sox = ReadAll(SoundPath(c.reference));
        const auto info = LayoutOf(SoundPath(c.file));
        ASSERT_TRUE(info) << c.what;
        ASSERT_FALSE(ours.empty()) << c.what;
        EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM) << c.what;
        EXPECT_EQ(format.wBitsPerSample, 16) << c.what;
        EXPECT_EQ(format.nChannels, info->channels) << c.what;
        EXPECT_EQ(format.nSamplesPerSec, info->sampleRate) << c.what;
        // A codec block at the end may be decoded in full, or not at all.
        const std::size_t slack = 4 * static_cast<std::size_t>(info->blockAlign) * 2;
        EXPECT_LE(std::max(ours.size(), sox.size()) - std::min(ours.size(), sox.size()), slack)
            << c.what;
        const std::size_t n = std::min(ours.size(), sox.size()) / 2;
        const auto* a = reinterpret_cast<const int16_t*>(ours.data());
        const auto* b = reinterpret_cast<const int16_t*>(sox.data());
        int worst = 0;
        std::size_t at = 0;
        double noise = 0, sound = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int d = std::abs(a[i] - b[i]);
            if (d > worst) {
                worst = d;
                at = i;
            }
            noise += static_cast<double>(d) * d;
            sound += static_cast<double>(b[i]) * b[i];
        }
        ASSERT_GT(sound, 0) << c.what << ": sox's decoding is not silence";
        EXPECT_LE(worst, c.maxStep) << c.what << ": sample " << at << " of " << n;
        EXPECT_LE(noise / sound, c.maxNoise) << c.what;
        EXPECT_LT(ours.size(), 64u << 20) << c.what << ": the stream ends";
    }
}

TEST_F(SoundFormats, TheStereoMixOfEightChannelsKeepsTheRateAndTheLength) {
    WAVEFORMATEX format{};
    const std::string mix = Decode(SoundPath("pcm16-8ch.wav"), WavStream::kPcm16Stereo, &format);
    const auto info = LayoutOf(SoundPath("pcm16-8ch.wav"));
    ASSERT_TRUE(info);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 192000u);
    EXPECT_EQ(mix.size(), info->dataBytes / 4) << "eight 16-bit channels become two";
}

TEST_F(SoundFormats, AFileNoCodecPlaysIsRefused) {
    std::string unknown = ReadAll(SoundPath("ulaw.wav"));
    ASSERT_GT(unknown.size(), 22u);
    unknown[20] = 0x23; // a format tag no codec of the system knows
    unknown[21] = 0x01;
    WriteFileOrFail(SoundPath("unknown-codec.wav"), unknown);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", SoundPath("no-such-sound.wav")},
        {"an unknown codec", SoundPath("unknown-codec.wav")},
        {"a folder", SoundPath("alsa")},
        {"sox's raw samples, no header", SoundPath("pcm16.s16")},
    };
    for (const auto& c : cases) {
        WavPlayer player;
        EXPECT_FALSE(player.SetFileName(Wide(c.path))) << c.what;
        EXPECT_FALSE(player.Play()) << c.what;
        player.Stop();
    }
}

void Put(std::string& bytes, std::size_t at, int width, uint32_t value) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Where a field of the "fmt " chunk's body is, or the size of a chunk.
enum Field : int {
    kChannels = 2,
    kRate = 4,
    kByteRate = 8,
    kBlockAlign = 12,
    kBits = 14,
    kSamplesPerBlock = 18, // of the ADPCMs
    kCoefficients = 20,    // of Microsoft's ADPCM
    kFormatSize = -4,      // the "fmt " chunk's own size
    kDataSize = -100,      // the data chunk's size
};

std::string Lie(const std::string& wav, Field field, int width, uint32_t value) {
    std::string out = wav;
    const auto info = clk::ParseWav(wav);
    const std::size_t fmt = wav.find("fmt ", 12) + 8;
    if (!info || fmt < 8) return std::string();
    if (field == kDataSize)
        Put(out, static_cast<std::size_t>(info->dataOffset) - 4, 4, value);
    else
        Put(out, fmt + static_cast<std::size_t>(static_cast<int>(field)), width, value);
    return out;
}

enum class Outcome { Rings, Box, RingsOrBox };

// Headers that lie about their sizes, each made from an honest file: none of
// them may end the program or have the player take memory in proportion to
// the lie; each rings or is refused, and what rings is the honest file's sound.
TEST_F(SoundFormats, AHeaderThatLiesAboutItsSizesRingsOrIsRefusedAndTakesNoMoreMemory) {
    const struct {
        const char* what;
        const char* file;
        Field field;
        int width;
        uint32_t value;
        Outcome outcome;
    } cases[] = {
        {"PCM claiming 4 GB a second", "pcm16.wav", kByteRate, 4, 0xFFFFFFFFu, Outcome::Box},
        {"mu-law claiming 4 GB a second", "ulaw.wav", kByteRate, 4, 0xFFFFFFFFu, Outcome::Rings},
        {"A-law claiming 4 GB a second", "alaw.wav", kByteRate, 4, 0xFFFFFFFFu, Outcome::Rings},
        {"IMA ADPCM claiming 4 GB a second", "ima-adpcm.wav", kByteRate, 4, 0xFFFFFFFFu,
         Outcome::Rings},
        {"MS ADPCM claiming 4 GB a second", "ms-adpcm.wav", kByteRate, 4, 0xFFFFFFFFu,
         Outcome::Rings},
        {"PCM with a block of 0", "pcm16.wav", kBlockAlign, 2, 0, Outcome::Box},
        {"PCM with a block of 65535", "pcm16.wav", kBlockAlign, 2, 0xFFFF, Outcome::Box},
        {"mu-law with a block of 0", "ulaw.wav", kBlockAlign, 2, 0, Outcome::Box},
        {"mu-law with a block of 65535", "ulaw.wav", kBlockAlign, 2, 0xFFFF, Outcome::RingsOrBox},
        {"MS ADPCM with a block of 65535", "ms-adpcm.wav", kBlockAlign, 2, 0xFFFF,
         Outcome::RingsOrBox},
        {"PCM of no channels", "pcm16.wav", kChannels, 2, 0, Outcome::Box},
        {"PCM of 65535 channels", "pcm16.wav", kChannels, 2, 0xFFFF, Outcome::Box},
        {"mu-law of no channels", "ulaw.wav", kChannels, 2, 0, Outcome::Box},
        {"mu-law of 65535 channels", "ulaw.wav", kChannels, 2, 0xFFFF, Outcome::Box},
        {"PCM at 0 samples a second", "pcm16.wav", kRate, 4, 0, Outcome::Box},
        {"mu-law at 0 samples a second", "ulaw.wav", kRate, 4, 0, Outcome::Box},
        {"PCM of 0 bits", "pcm16.wav", kBits, 2, 0, Outcome::Box},
        {"mu-law of 0 bits", "ulaw.wav", kBits, 2, 0, Outcome::RingsOrBox},
        {"IMA ADPCM of 0 bits", "ima-adpcm.wav", kBits, 2, 0, Outcome::RingsOrBox},
        {"MS ADPCM of 0 samples a block", "ms-adpcm.wav", kSamplesPerBlock, 2, 0, Outcome::Box},
        {"IMA ADPCM of 0 samples a block", "ima-adpcm.wav", kSamplesPerBlock, 2, 0, Outcome::Box},
        {"MS ADPCM of more samples than its block holds", "ms-adpcm.wav", kSamplesPerBlock, 2,
         0xFFFF, Outcome::Box},
        {"MS ADPCM of 65535 coefficients", "ms-adpcm.wav", kCoefficients, 2, 0xFFFF, Outcome::Box},
        {"a format chunk claiming 4 GB", "pcm16.wav", kFormatSize, 4, 0xFFFFFFF0u, Outcome::Box},
        {"a PCM data chunk claiming 4 GB", "pcm16.wav", kDataSize, 4, 0xFFFFFFF0u, Outcome::Rings},
        {"a mu-law data chunk claiming 4 GB", "ulaw.wav", kDataSize, 4, 0xFFFFFFF0u,
         Outcome::Rings},
    };
    for (const auto& c : cases) {
        const std::string honest = ReadAll(SoundPath(c.file));
        const std::string path = SoundPath("lie.wav");
        WriteFileOrFail(path, Lie(honest, c.field, c.width, c.value));
        const SIZE_T memoryBefore = PrivateBytes();
        const uint64_t before = SizeOf(device);
        WavPlayer player;
        const bool rings = player.SetFileName(Wide(path)) && player.Play();
        if (c.outcome != Outcome::RingsOrBox) {
            EXPECT_EQ(rings, c.outcome == Outcome::Rings) << c.what;
        }
        if (rings) {
            EXPECT_TRUE(WaitUntil([&] { return SizeOf(device) - before >= 1000; }, 10000))
                << c.what << ": the sound reaches the device";
        }
        const SIZE_T memoryPlaying = PrivateBytes();
        EXPECT_LT(memoryPlaying - std::min(memoryPlaying, memoryBefore), SIZE_T{16} << 20)
            << c.what << ": memory grew by " << (memoryPlaying - memoryBefore) / 1024 << " KB";
        player.Stop();
        if (!rings) continue;
        // What rings of the lie is what the honest file gives.
        WAVEFORMATEX lieFormat{}, honestFormat{};
        const std::string lie = Decode(path, WavStream::kPcm16, &lieFormat);
        const std::string truth = Decode(SoundPath(c.file), WavStream::kPcm16, &honestFormat);
        EXPECT_FALSE(lie.empty()) << c.what;
        if (c.field == kByteRate || c.field == kDataSize) {
            EXPECT_TRUE(lie == truth) << c.what << ": " << lie.size() << " bytes against "
                                      << truth.size() << " of the honest file";
        }
    }
}

std::string Cut(const std::string& wav, std::size_t bytes) {
    return wav.substr(0, bytes);
}

// An interrupted copy, or a recorder that streamed its samples and never came
// back to write their size: the whole blocks that are there play.
TEST_F(SoundFormats, AFileCutShortOrStreamedPlaysTheWholeBlocksItHolds) {
    const std::string pcm = ReadAll(SoundPath("pcm16.wav"));
    const auto info = clk::ParseWav(pcm);
    ASSERT_TRUE(info);
    const std::size_t dataAt = static_cast<std::size_t>(info->dataOffset);
    const struct {
        const char* what;
        std::string bytes;
        std::size_t samples; // bytes of the file's samples expected bit for bit
    } cases[] = {
        {"16-bit PCM cut short at an odd length", Cut(pcm, dataAt + 20001), 20000},
        {"16-bit PCM streamed, its data size 0xFFFFFFFF", Lie(pcm, kDataSize, 4, 0xFFFFFFFFu),
         static_cast<std::size_t>(info->dataBytes)},
        {"16-bit PCM streamed and cut inside a frame",
         Cut(Lie(pcm, kDataSize, 4, 0xFFFFFFFFu), dataAt + 30003), 30000},
    };
    for (const auto& c : cases) {
        const std::string path = SoundPath("cut.wav");
        WriteFileOrFail(path, c.bytes);
        const std::string samples = pcm.substr(dataAt, c.samples);
        const uint64_t before = SizeOf(device);
        WavPlayer player;
        ASSERT_TRUE(player.SetFileName(Wide(path))) << c.what;
        ASSERT_TRUE(player.Play()) << c.what;
        EXPECT_TRUE(WaitUntil([&] { return SizeOf(device) - before >= samples.size(); }, 10000))
            << c.what;
        EXPECT_NE(ReadAll(device).find(samples, static_cast<std::size_t>(before)),
                  std::string::npos)
            << c.what << ": the samples that are there, bit for bit";
        player.Stop();
    }
    // Compressed files cut short decode the blocks that are whole, as the
    // honest file's first blocks decode.
    for (const char* file : {"ulaw.wav", "ima-adpcm.wav", "ms-adpcm.wav"}) {
        const std::string wav = ReadAll(SoundPath(file));
        const auto whole = clk::ParseWav(wav);
        ASSERT_TRUE(whole) << file;
        const std::size_t block = static_cast<std::size_t>(whole->blockAlign);
        const std::size_t at = static_cast<std::size_t>(whole->dataOffset);
        // Half, in whole blocks, and the file cut inside the next one.
        const std::size_t keep = (whole->dataBytes / block / 2) * block;
        WriteFileOrFail(SoundPath("cut.wav"),
                        Cut(Lie(wav, kDataSize, 4, 0xFFFFFFFFu), at + keep + block / 2));
        WriteFileOrFail(SoundPath("half.wav"),
                        Cut(Lie(wav, kDataSize, 4, static_cast<uint32_t>(keep)), at + keep));
        WAVEFORMATEX a{}, b{};
        const std::string cut = Decode(SoundPath("cut.wav"), WavStream::kPcm16, &a);
        const std::string half = Decode(SoundPath("half.wav"), WavStream::kPcm16, &b);
        EXPECT_FALSE(cut.empty()) << file;
        EXPECT_TRUE(cut == half) << file << ": " << cut.size() << " bytes against " << half.size();
        WavPlayer player;
        EXPECT_TRUE(player.SetFileName(Wide(SoundPath("cut.wav"))) && player.Play()) << file;
        player.Stop();
    }
}

TEST_F(SoundFormats, ATenMinuteSongStreamsInLittleMemoryAndAnotherSoundReplacesIt) {
    const std::string song = SoundPath("song.wav");
    const uint64_t songBytes = SizeOf(song);
    ASSERT_GT(songBytes, 100u << 20);
    const std::string shortWav = ReadAll(SoundPath("pcm16.wav"));
    const auto shortInfo = clk::ParseWav(shortWav);
    ASSERT_TRUE(shortInfo);
    const std::string shortSamples =
        shortWav.substr(static_cast<std::size_t>(shortInfo->dataOffset),
                        static_cast<std::size_t>(shortInfo->dataBytes));

    WavPlayer player;
    const SIZE_T memoryBefore = PrivateBytes();
    const uint64_t before = SizeOf(device);
    ASSERT_TRUE(player.SetFileName(Wide(song)));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitUntil([&] { return SizeOf(device) - before >= (2u << 20); }, 20000))
        << "two megabytes of the song reach the device";
    const SIZE_T memoryPlaying = PrivateBytes();
    EXPECT_LT(memoryPlaying - std::min(memoryPlaying, memoryBefore), SIZE_T{16} << 20)
        << "memory grew by " << (memoryPlaying - memoryBefore) / 1024 << " KB for a "
        << songBytes / 1024 << " KB song";

    // The short sound in its place: the song ends, and the last bytes that
    // reach the device are the short sound's.
    ASSERT_TRUE(player.SetFileName(Wide(SoundPath("pcm16.wav"))));
    ASSERT_TRUE(player.Play());
    EXPECT_TRUE(WaitUntil(
        [&] {
            const uint64_t size = SizeOf(device);
            if (size < before + shortSamples.size()) return false;
            std::string tail = ReadAll(device);
            return tail.size() >= shortSamples.size() &&
                   tail.compare(tail.size() - shortSamples.size(), shortSamples.size(),
                                shortSamples) == 0;
        },
        10000))
        << "the song stopped and the short sound played after it";
    EXPECT_LT(SizeOf(device) - before, songBytes / 2) << "most of the song never played";
    player.Stop();
}

TEST_F(SoundFormats, PlayingAndStoppingAgainAndAgainLeavesNoHandleOrThreadBehind) {
    WavPlayer player;
    ASSERT_TRUE(player.SetFileName(Wide(SoundPath("ms-adpcm.wav"))));
    ASSERT_TRUE(player.Play()); // the first play loads the device's libraries
    player.Stop();
    DWORD handlesBefore = 0, handlesAfter = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
    const SIZE_T memoryBefore = PrivateBytes();
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(player.Play()) << i;
        if (i % 2) player.Stop(); // and every other one replaced by the next play
    }
    player.Stop();
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
    EXPECT_LE(handlesAfter, handlesBefore + 2) << "handles before and after 30 plays";
    EXPECT_LT(PrivateBytes() - std::min(PrivateBytes(), memoryBefore), SIZE_T{4} << 20);
}

} // namespace
