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
#include "wav_player.h"
#include "wav_stream.h"

namespace {

using namespace clockwin;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The Windows path of a file in the folder of the sox files (a host path),
// as Wine names it.
std::string SoundPath(const std::string& name) {
    using ToDos = WCHAR*(CDECL*)(const char*);
    const auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    const std::string host = Env("SOUND_FILES") + "/" + name;
    WCHAR* dos = toDos ? toDos(host.c_str()) : nullptr;
    if (!dos) return std::string();
    char out[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, dos, -1, out, sizeof out, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, dos);
    return out;
}

// The player takes its paths in UTF-16.
std::wstring Wide(const std::string& ansi) {
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, &w[0], n);
    w.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
    return w;
}

std::string ReadAll(const std::string& path) {
    std::string out;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return out;
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    out.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    if (!out.empty() && !ReadFile(f, &out[0], static_cast<DWORD>(out.size()), &got, nullptr))
        got = 0;
    out.resize(got);
    CloseHandle(f);
    return out;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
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

SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                         sizeof pmc);
    return pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage; // Wine fills only the second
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
        WriteAll(SoundPath("float32-ext.wav"), AsExtensible(ReadAll(SoundPath("float32.wav"))));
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
    WriteAll(SoundPath("unknown-codec.wav"), unknown);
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
