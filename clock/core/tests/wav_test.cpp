// Which files the alarm's player accepts, where their samples are, and how
// uncompressed samples become 16-bit PCM.
#include "clock/wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Put16(std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + std::string(4, '\0') + body;
    Put32(c, 4, static_cast<uint32_t>(body.size()));
    if (body.size() & 1) c += '\0';
    return c;
}

std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string f(16, '\0');
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    Put16(f, 0, format);
    Put16(f, 2, channels);
    Put32(f, 4, rate);
    Put32(f, 8, rate * block);
    Put16(f, 12, block);
    Put16(f, 14, bits);
    return f;
}

// The extensible layout: the plain fields, 22 more bytes, and a sub-format
// GUID whose first two bytes are the old tag.
std::string Extensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits,
                       uint16_t validBits, uint16_t extraSize = 22) {
    std::string f = Fmt(0xFFFE, channels, rate, bits) + std::string(24, '\0');
    Put16(f, 16, extraSize);
    Put16(f, 18, validBits);
    Put32(f, 20, channels == 2 ? 3u : 0u);
    const unsigned char guid[16] = {0,    0, 0, 0,    0, 0,    0x10, 0,
                                    0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    for (int i = 0; i < 16; ++i)
        f[24 + i] = static_cast<char>(guid[i]);
    Put16(f, 24, subTag);
    return f;
}

// A compressed format's own fields: a block of `block` bytes and extra bytes.
std::string Codec(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t block,
                  const std::string& extra) {
    std::string f = Fmt(tag, channels, rate, 4) + std::string(2, '\0') + extra;
    Put32(f, 8, rate * channels / 2);
    Put16(f, 12, block);
    Put16(f, 16, static_cast<uint16_t>(extra.size()));
    return f;
}

std::string Riff(const std::string& chunks) {
    std::string r = "RIFF" + std::string(4, '\0') + "WAVE" + chunks;
    Put32(r, 4, static_cast<uint32_t>(r.size() - 8));
    return r;
}

const std::string kSamples(480, '\x11');
const std::string kGood = Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + Chunk("data", kSamples));

TEST(ParseWav, ReadsTheLayoutOfAPcmFile) {
    // A LIST chunk of odd length before the samples, as editors write.
    const std::string file = Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("LIST", "INFOabc") +
                                  Chunk("data", kSamples));
    const auto info = clk::ParseWav(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->encoding, clk::WavEncoding::Pcm);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 44100u);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->format, Fmt(1, 2, 44100, 16));
    EXPECT_EQ(file.substr(info->dataOffset, info->dataBytes), kSamples);
}

TEST(ParseWav, AcceptsEveryEncodingWindowsPlays) {
    const std::string adpcmExtra = std::string("\xF4\x01\x07\x00", 4) + std::string(28, '\x01');
    const struct {
        const char* what;
        std::string format;
        clk::WavEncoding encoding;
        uint16_t codecTag;
        int channels;
        uint32_t rate;
    } cases[] = {
        {"8-bit PCM", Fmt(1, 1, 8000, 8), clk::WavEncoding::Pcm, 1, 1, 8000},
        {"24-bit PCM", Fmt(1, 2, 48000, 24), clk::WavEncoding::Pcm, 1, 2, 48000},
        {"32-bit PCM", Fmt(1, 2, 96000, 32), clk::WavEncoding::Pcm, 1, 2, 96000},
        {"32-bit float", Fmt(3, 2, 44100, 32), clk::WavEncoding::Float, 3, 2, 44100},
        {"64-bit float", Fmt(3, 1, 44100, 64), clk::WavEncoding::Float, 3, 1, 44100},
        {"extensible 24-bit PCM", Extensible(1, 2, 44100, 24, 24), clk::WavEncoding::Pcm, 1, 2,
         44100},
        {"extensible 20 bits in 24", Extensible(1, 2, 44100, 24, 20), clk::WavEncoding::Pcm, 1, 2,
         44100},
        {"extensible float, 8 channels at 192 kHz", Extensible(3, 8, 192000, 32, 32),
         clk::WavEncoding::Float, 3, 8, 192000},
        {"mu-law", Codec(7, 1, 8000, 1, ""), clk::WavEncoding::Compressed, 7, 1, 8000},
        {"MS ADPCM with its coefficients", Codec(2, 2, 22050, 240, adpcmExtra),
         clk::WavEncoding::Compressed, 2, 2, 22050},
        {"an ADPCM header the codec must judge", Fmt(2, 1, 22050, 16), clk::WavEncoding::Compressed,
         2, 1, 22050},
    };
    for (const auto& c : cases) {
        const std::string file =
            Riff(Chunk("fmt ", c.format) + Chunk("fact", "\x10\0\0\0") + Chunk("data", kSamples));
        const auto info = clk::ParseWav(file);
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(info->encoding, c.encoding) << c.what;
        EXPECT_EQ(info->codecTag, c.codecTag) << c.what;
        EXPECT_EQ(info->channels, c.channels) << c.what;
        EXPECT_EQ(info->sampleRate, c.rate) << c.what;
        EXPECT_EQ(info->format, c.format)
            << c.what << ": the format reaches the sound system as written";
        EXPECT_EQ(info->dataBytes % static_cast<uint64_t>(info->blockAlign), 0u) << c.what;
        EXPECT_EQ(file.substr(info->dataOffset, 16), kSamples.substr(0, 16)) << c.what;
    }
}

TEST(ParseWav, RefusesWhatCannotBePlayed) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"text file", "File 'alrmSnd.wav' Not Found, really"},
        {"RIFF of another kind", [] { std::string s = kGood; s.replace(8, 4, "AVI "); return s; }()},
        {"no data chunk", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)))},
        {"data before fmt", Riff(Chunk("data", kSamples) + Chunk("fmt ", Fmt(1, 1, 22050, 16)))},
        {"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 22050, 16)) + Chunk("data", kSamples))},
        {"nine channels", Riff(Chunk("fmt ", Fmt(1, 9, 22050, 16)) + Chunk("data", kSamples))},
        {"12-bit samples", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 12)) + Chunk("data", kSamples))},
        {"16-bit float", Riff(Chunk("fmt ", Fmt(3, 1, 22050, 16)) + Chunk("data", kSamples))},
        {"zero rate", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", kSamples))},
        {"384 kHz", Riff(Chunk("fmt ", Fmt(1, 1, 384000, 16)) + Chunk("data", kSamples))},
        {"short fmt", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16).substr(0, 14)) + Chunk("data", kSamples))},
        {"empty data", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + Chunk("data", ""))},
        {"a header cut short of its first sample frame", kGood.substr(0, 12 + 24 + 8 + 1)},
        {"inconsistent block size", [] { std::string s = kGood; Put16(s, 12 + 8 + 12, 4); return s; }()},
        {"inconsistent byte rate", [] { std::string s = kGood; Put32(s, 12 + 8 + 8, 4000); return s; }()},
        {"extensible, short extension",
         Riff(Chunk("fmt ", Extensible(1, 2, 44100, 24, 24, 10)) + Chunk("data", kSamples))},
        {"extensible, more valid bits than the container",
         Riff(Chunk("fmt ", Extensible(1, 2, 44100, 16, 24)) + Chunk("data", kSamples))},
        {"extensible, a GUID of another family",
         [] {
             std::string f = Extensible(1, 2, 44100, 16, 16);
             f[39] = 0x72;
             return Riff(Chunk("fmt ", f) + Chunk("data", kSamples));
         }()},
        {"compressed with no block size",
         [] {
             std::string f = Codec(0x11, 1, 8000, 256, std::string("\xF9\x01", 2));
             Put16(f, 12, 0);
             return Riff(Chunk("fmt ", f) + Chunk("data", kSamples));
         }()},
        {"a format chunk claiming 4 GB", [] { std::string s = kGood; Put32(s, 16, 0xFFFFFFF0u); return s; }()},
        {"65535 channels", Riff(Chunk("fmt ", Fmt(1, 0xFFFF, 22050, 16)) + Chunk("data", kSamples))},
        {"0 bits", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 0)) + Chunk("data", kSamples))},
        {"PCM claiming 4 GB a second", [] { std::string s = kGood; Put32(s, 12 + 8 + 8, 0xFFFFFFFFu); return s; }()},
        {"mu-law of no channels", Riff(Chunk("fmt ", Codec(7, 0, 8000, 1, "")) + Chunk("data", kSamples))},
        {"mu-law of 65535 channels", Riff(Chunk("fmt ", Codec(7, 0xFFFF, 8000, 1, "")) + Chunk("data", kSamples))},
        {"mu-law at no rate", Riff(Chunk("fmt ", Codec(7, 1, 0, 1, "")) + Chunk("data", kSamples))},
        {"a LIST chunk running past the end",
         [] {
             std::string s = Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + Chunk("LIST", "INFO") + Chunk("data", kSamples));
             Put32(s, 12 + 24 + 4, 0x7FFFFFFFu);
             return s;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(clk::ParseWav(c.bytes)) << c.what;
    EXPECT_TRUE(clk::ParseWav(kGood)) << "the unmutated file";
}

// An interrupted copy, or a recorder that streamed its samples and never
// came back to write their size: Windows plays what is there.
TEST(ParseWav, ADataChunkClaimingMoreThanTheFileHoldsKeepsTheWholeFramesThatAreThere) {
    const std::string stereo = Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("data", kSamples));
    const std::size_t dataAt = 12 + 24 + 8;
    const struct {
        const char* what;
        std::string bytes;
        uint64_t frames; // of 4 bytes, or of 1 for mu-law
    } cases[] = {
        {"cut short", stereo.substr(0, dataAt + 200), 50},
        {"cut short at an odd length", stereo.substr(0, dataAt + 203), 50},
        {"streamed: a size of 0xFFFFFFFF",
         [&] {
             std::string s = stereo;
             Put32(s, dataAt - 4, 0xFFFFFFFFu);
             return s;
         }(),
         120},
        {"streamed and cut inside a frame",
         [&] {
             std::string s = stereo.substr(0, dataAt + 401);
             Put32(s, dataAt - 4, 0xFFFFFFFFu);
             return s;
         }(),
         100},
        {"mu-law, streamed",
         [] {
             std::string s =
                 Riff(Chunk("fmt ", Codec(7, 1, 8000, 1, "")) + Chunk("data", kSamples));
             Put32(s, s.size() - kSamples.size() - 4, 0xFFFFFFFFu);
             return s;
         }(),
         480},
    };
    for (const auto& c : cases) {
        const auto info = clk::ParseWav(c.bytes);
        ASSERT_TRUE(info) << c.what;
        const uint64_t block = static_cast<uint64_t>(info->blockAlign);
        EXPECT_EQ(info->dataBytes, c.frames * block) << c.what;
        EXPECT_LE(info->dataOffset + info->dataBytes, c.bytes.size()) << c.what;
        EXPECT_EQ(c.bytes.substr(info->dataOffset, info->dataBytes),
                  kSamples.substr(0, c.frames * block))
            << c.what;
    }
}

TEST(ParseWav, KeepsWholeFramesOnly) {
    const auto info = clk::ParseWav(
        Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16)) + Chunk("data", std::string(10, 'x'))));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dataBytes, 8u);
}

// A file as the player reads it from disk: `head` at its start, `tail` at
// `tailAt`, zeros elsewhere, and a count of the bytes asked for.
struct FileOnDisk {
    std::string head;
    uint64_t size;
    std::string tail;
    uint64_t tailAt = 0;
    uint64_t bytesRead = 0;
    clk::WavReader Reader() {
        return [this](uint64_t at, std::size_t n, std::string& out) {
            if (at > size || n > size - at) return false;
            out.assign(n, '\0');
            for (std::size_t i = 0; i < n; ++i) {
                const uint64_t p = at + i;
                if (p < head.size()) out[i] = head[static_cast<std::size_t>(p)];
                if (p >= tailAt && p - tailAt < tail.size())
                    out[i] = tail[static_cast<std::size_t>(p - tailAt)];
            }
            bytesRead += n;
            return true;
        };
    }
};

TEST(ParseWavHeader, ReadsOnlyTheHeadersOfALongFile) {
    // A 200 MB picture chunk before ten minutes of CD sound.
    const uint32_t picture = 200u << 20, samples = 600u * 44100 * 4;
    std::string head = Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16))) + "JUNK" + std::string(4, '\0');
    Put32(head, head.size() - 4, picture);
    FileOnDisk file{head, 0, "data" + std::string(4, '\0')};
    Put32(file.tail, 4, samples);
    file.tailAt = head.size() + picture;
    file.size = file.tailAt + 8 + samples;
    const auto info = clk::ParseWavHeader(file.Reader(), file.size);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dataOffset, file.tailAt + 8);
    EXPECT_EQ(info->dataBytes, samples);
    EXPECT_LT(file.bytesRead, 100u) << "only the chunk headers and the format are read";
}

TEST(ParseWavHeader, GivesUpOnAFileOfThousandsOfEmptyChunks) {
    std::string head = Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)));
    for (int i = 0; i < 100000; ++i)
        head += "pad " + std::string(4, '\0');
    head += Chunk("data", "abcd");
    FileOnDisk file{head, head.size(), "", 0, 0};
    EXPECT_FALSE(clk::ParseWavHeader(file.Reader(), file.size));
    EXPECT_LT(file.bytesRead, 100000u) << "the reader stops long before the end";
}

clk::WavInfo Layout(const std::string& format) {
    const auto info =
        clk::ParseWav(Riff(Chunk("fmt ", format) + Chunk("data", std::string(64, '\0'))));
    EXPECT_TRUE(info);
    return info ? *info : clk::WavInfo{};
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

std::string Floats(std::initializer_list<float> values) {
    std::string s;
    for (float f : values)
        s.append(reinterpret_cast<const char*>(&f), 4);
    return s;
}

std::string Doubles(std::initializer_list<double> values) {
    std::string s;
    for (double d : values)
        s.append(reinterpret_cast<const char*>(&d), 8);
    return s;
}

TEST(ToPcm16, ConvertsEachEncodingToSixteenBits) {
    const struct {
        const char* what;
        std::string format;
        std::string samples;
        int outChannels;
        std::vector<int16_t> expected;
    } cases[] = {
        {"8-bit is unsigned",
         Fmt(1, 1, 8000, 8),
         Bytes({0x80, 0xFF, 0x00, 0x81}),
         1,
         {0, 32512, -32768, 256}},
        {"16-bit as is", Fmt(1, 2, 8000, 16), Bytes({0x34, 0x12, 0x00, 0x80}), 2, {0x1234, -32768}},
        {"24-bit rounds to the nearest",
         Fmt(1, 1, 8000, 24),
         Bytes({0x7F, 0x34, 0x12, 0x80, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80}),
         1,
         {0x1234, 0x1235, 0, -32768}},
        {"24-bit, the top does not wrap",
         Fmt(1, 1, 8000, 24),
         Bytes({0xFF, 0xFF, 0x7F}),
         1,
         {32767}},
        {"32-bit",
         Fmt(1, 1, 8000, 32),
         Bytes({0x00, 0x80, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80}),
         1,
         {0x1235, -32768}},
        {"float, clipped at full scale",
         Fmt(3, 1, 8000, 32),
         Floats({0.5f, -1.0f, 1.0f, 2.0f, -0.25f}),
         1,
         {16384, -32768, 32767, 32767, -8192}},
        {"64-bit float", Fmt(3, 1, 8000, 64), Doubles({0.25, -0.5}), 1, {8192, -16384}},
        {"extensible 24-bit",
         Extensible(1, 2, 8000, 24, 24),
         Bytes({0, 0, 0x40, 0, 0, 0xC0}),
         2,
         {16384, -16384}},
        {"stereo mixed to mono", Fmt(1, 2, 8000, 16), Bytes({0x00, 0x10, 0x00, 0x30}), 1, {0x2000}},
        {"mono spread to stereo", Fmt(1, 1, 8000, 16), Bytes({0x00, 0x10}), 2, {0x1000, 0x1000}},
        // Front left, front right, centre, low frequency, back left, back right:
        // each side is the mean of its own channels, the centre's and the low
        // frequencies'.
        {"5.1 mixed to stereo",
         Fmt(1, 6, 8000, 16),
         Bytes({0x00, 0x30, 0x00, 0x60, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
         2,
         {0x0D80, 0x1980}},
    };
    for (const auto& c : cases) {
        const clk::WavInfo info = Layout(c.format);
        const std::size_t frames = c.samples.size() / static_cast<std::size_t>(info.blockAlign);
        std::vector<int16_t> out(frames * static_cast<std::size_t>(c.outChannels), 0x5555);
        EXPECT_EQ(clk::ToPcm16(info, c.samples.data(), frames, c.outChannels, out.data()),
                  c.expected.size())
            << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
    const clk::WavInfo muLaw = Layout(Codec(7, 1, 8000, 1, ""));
    int16_t untouched = 7;
    EXPECT_EQ(clk::ToPcm16(muLaw, "\x12", 1, 1, &untouched), 0u)
        << "compressed samples are the codec's";
    EXPECT_EQ(untouched, 7);
}

} // namespace
