// Which files the alarm's player accepts as playable PCM WAV.
#include "clock/wav.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void Put16(std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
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

std::string Riff(const std::string& chunks) {
    std::string r = "RIFF" + std::string(4, '\0') + "WAVE" + chunks;
    Put32(r, 4, static_cast<uint32_t>(r.size() - 8));
    return r;
}

const std::string kSamples(400, '\x11');
const std::string kGood = Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + Chunk("data", kSamples));

TEST(ParseWav, ReadsTheLayoutOfAPcmFile) {
    // A LIST chunk of odd length before the samples, as editors write.
    const std::string file =
        Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("LIST", "INFOabc") + Chunk("data", kSamples));
    const auto info = clk::ParseWav(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 44100u);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(file.substr(info->dataOffset, info->dataBytes), kSamples);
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
        {"compressed format", Riff(Chunk("fmt ", Fmt(2, 1, 22050, 16)) + Chunk("data", kSamples))},
        {"no channels", Riff(Chunk("fmt ", Fmt(1, 0, 22050, 16)) + Chunk("data", kSamples))},
        {"12-bit samples", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 12)) + Chunk("data", kSamples))},
        {"zero rate", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", kSamples))},
        {"short fmt", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16).substr(0, 14)) + Chunk("data", kSamples))},
        {"empty data", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + Chunk("data", ""))},
        {"data cut short", kGood.substr(0, kGood.size() - 10)},
        {"inconsistent block size",
         [] { std::string s = kGood; Put16(s, 12 + 8 + 12, 4); return s; }()},
    };
    for (const auto& c : cases) EXPECT_FALSE(clk::ParseWav(c.bytes)) << c.what;
    EXPECT_TRUE(clk::ParseWav(kGood)) << "the unmutated file";
}

TEST(ParseWav, KeepsWholeFramesOnly) {
    const auto info =
        clk::ParseWav(Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16)) + Chunk("data", std::string(10, 'x'))));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dataBytes, 8u);
}

} // namespace
