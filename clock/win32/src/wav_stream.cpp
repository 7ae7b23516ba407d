// WavStream: the data chunk read piece by piece, through the codec and our
// conversion where the level asks for them.
#include "wav_stream.h"

#include <algorithm>
#include <cstring>

#include "sound_calls.h"

namespace clockwin {

namespace {

constexpr uint16_t kFormatExtensible = 0xFFFE;
// The most held of the samples at once, per piece or buffer: an alarm needs
// far less, and a header that lies about its sizes gets no more.
constexpr uint64_t kMaxBuffer = 1u << 20;
// A codec's output for two pieces beyond this is no sound an alarm plays.
constexpr uint64_t kMaxCodecOutput = 4 * kMaxBuffer;
constexpr unsigned kPieceMs = 125;

// Whole blocks lasting about `ms` at `bytesPerSecond`, within one block and
// kMaxBuffer.
std::size_t WholeBlocks(uint64_t bytesPerSecond, unsigned ms, std::size_t block) {
    const uint64_t want = std::min(bytesPerSecond * ms / 1000, kMaxBuffer);
    return static_cast<std::size_t>(std::max<uint64_t>(1, want / block)) * block;
}

uint16_t Get16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

std::vector<DWORD> Aligned(const std::string& bytes) {
    std::vector<DWORD> out((bytes.size() + 3) / 4, 0);
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

WAVEFORMATEX Pcm(int channels, DWORD rate, int bits) {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = static_cast<WORD>(bits);
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

// The two ADPCMs tell their codec how many samples a block holds, and the
// system's codecs divide by it and read coefficients by their count: a block
// that cannot hold its samples, or coefficients beyond the chunk, ends the
// program inside the codec. Files that Windows writes always agree.
bool AdpcmFieldsAgree(const std::vector<DWORD>& format) {
    const auto* f = reinterpret_cast<const WAVEFORMATEX*>(format.data());
    if (f->wFormatTag != WAVE_FORMAT_ADPCM && f->wFormatTag != WAVE_FORMAT_IMA_ADPCM) return true;
    const auto* extra = reinterpret_cast<const uint8_t*>(f) + sizeof(WAVEFORMATEX);
    auto at = [extra](int i) { return static_cast<unsigned>(extra[i] | extra[i + 1] << 8); };
    const unsigned channels = f->nChannels, block = f->nBlockAlign;
    if (f->cbSize < 2 || f->wBitsPerSample != 4 || channels == 0) return false;
    const unsigned header = f->wFormatTag == WAVE_FORMAT_ADPCM ? 7 : 4; // bytes a channel
    if (block <= header * channels) return false;
    const unsigned samples = (block - header * channels) * 8 / (4 * channels) +
                             (f->wFormatTag == WAVE_FORMAT_ADPCM ? 2 : 1);
    if (at(0) != samples) return false;
    return f->wFormatTag != WAVE_FORMAT_ADPCM || (f->cbSize >= 4 && f->cbSize >= 4 + 4 * at(2));
}

} // namespace

std::vector<DWORD> WaveFormatOf(const clk::WavInfo& info) {
    std::string f = info.format;
    if (info.encoding == clk::WavEncoding::Compressed && info.formatTag == kFormatExtensible) {
        // Codecs know a compressed encoding by its old tag.
        f.resize(16);
        f[0] = static_cast<char>(info.codecTag & 0xFF);
        f[1] = static_cast<char>(info.codecTag >> 8);
    }
    if (f.size() < 18) f.resize(18, '\0'); // the plain 16-byte chunk has no count of extra bytes
    // The count of extra bytes never claims more than the chunk holds.
    const std::size_t extra = std::min<std::size_t>(Get16(f, 16), f.size() - 18);
    f[16] = static_cast<char>(extra & 0xFF);
    f[17] = static_cast<char>(extra >> 8);
    f.resize(18 + extra);
    return Aligned(f);
}

WavStream::~WavStream() {
    CloseCodec();
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool WavStream::Open(HANDLE file, const clk::WavInfo& info, Level level) {
    if (!DuplicateHandle(GetCurrentProcess(), file, GetCurrentProcess(), &file_, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        file_ = INVALID_HANDLE_VALUE;
        return false;
    }
    info_ = info;
    next_ = info.dataOffset;
    end_ = info.dataOffset + info.dataBytes;
    pcm_ = info;
    // What a second of the file takes: for uncompressed samples their rate
    // times their frame (the layout check holds both to what is playable);
    // for a compressed file, what its codec says.
    const std::size_t block = static_cast<std::size_t>(info.blockAlign);
    uint64_t fileRate = static_cast<uint64_t>(info.sampleRate) * block;
    if (info.encoding == clk::WavEncoding::Compressed) {
        if (!OpenCodec(fileRate)) return false;
        if (level == kAsWritten) CloseCodec(); // the device decodes it
    } else {
        pieceBytes_ = WholeBlocks(fileRate, kPieceMs, block);
    }

    if (level == kAsWritten) {
        outFormat_ = WaveFormatOf(info);
        outRate_ = fileRate;
        return true;
    }
    outChannels_ = level == kPcm16 ? pcm_.channels : std::min(pcm_.channels, 2);
    convert_ = !(pcm_.encoding == clk::WavEncoding::Pcm && pcm_.bitsPerSample == 16 &&
                 outChannels_ == pcm_.channels);
    const WAVEFORMATEX out = Pcm(outChannels_, pcm_.sampleRate, 16);
    outFormat_ = Aligned(std::string(reinterpret_cast<const char*>(&out), sizeof out));
    outRate_ = static_cast<uint64_t>(out.nSamplesPerSec) * out.nBlockAlign;
    return true;
}

std::size_t WavStream::BytesFor(unsigned ms) const {
    return WholeBlocks(outRate_, ms, Format().nBlockAlign);
}

bool WavStream::OpenCodec(uint64_t& fileRate) {
    const std::vector<DWORD> source = WaveFormatOf(info_);
    if (!AdpcmFieldsAgree(source)) return false;
    auto* from = reinterpret_cast<WAVEFORMATEX*>(const_cast<DWORD*>(source.data()));
    WAVEFORMATEX to = Pcm(info_.channels, info_.sampleRate, 16);
    if (sound::acmFormatSuggest(nullptr, from, &to, sizeof to, ACM_FORMATSUGGESTF_WFORMATTAG) !=
        MMSYSERR_NOERROR)
        return false;
    if (to.wFormatTag != WAVE_FORMAT_PCM || (to.wBitsPerSample != 8 && to.wBitsPerSample != 16) ||
        to.nChannels < 1 || to.nChannels > 8 ||
        to.nBlockAlign != to.nChannels * to.wBitsPerSample / 8 || to.nSamplesPerSec < 1000 ||
        to.nSamplesPerSec > 192000)
        return false;
    if (sound::acmStreamOpen(&codec_, nullptr, from, &to, nullptr, 0, 0,
                             ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR) {
        codec_ = nullptr;
        return false;
    }
    // The file's bytes for a second of the codec's output, as the codec
    // counts them; the header's byte rate is no measure of that.
    const DWORD pcmSecond = to.nSamplesPerSec * to.nBlockAlign;
    DWORD fileSecond = 0;
    if (sound::acmStreamSize(codec_, pcmSecond, &fileSecond, ACM_STREAMSIZEF_DESTINATION) !=
        MMSYSERR_NOERROR) {
        sound::acmStreamClose(codec_, 0);
        codec_ = nullptr;
        return false;
    }
    fileRate = fileSecond;
    const std::size_t block = static_cast<std::size_t>(info_.blockAlign);
    pieceBytes_ = WholeBlocks(fileRate, kPieceMs, block);
    // Room for a piece and what the codec left of the one before.
    codecIn_.assign(2 * pieceBytes_, '\0');
    DWORD outBytes = 0;
    if (sound::acmStreamSize(codec_, static_cast<DWORD>(codecIn_.size()), &outBytes,
                             ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR ||
        outBytes == 0 || outBytes > kMaxCodecOutput) {
        sound::acmStreamClose(codec_, 0);
        codec_ = nullptr;
        return false;
    }
    codecOut_.assign(outBytes, '\0');
    header_ = ACMSTREAMHEADER{};
    header_.cbStruct = sizeof header_;
    header_.pbSrc = reinterpret_cast<LPBYTE>(&codecIn_[0]);
    header_.cbSrcLength = static_cast<DWORD>(codecIn_.size());
    header_.pbDst = reinterpret_cast<LPBYTE>(&codecOut_[0]);
    header_.cbDstLength = outBytes;
    if (sound::acmStreamPrepareHeader(codec_, &header_, 0) != MMSYSERR_NOERROR) {
        sound::acmStreamClose(codec_, 0);
        codec_ = nullptr;
        return false;
    }
    pcm_ = clk::WavInfo{};
    pcm_.encoding = clk::WavEncoding::Pcm;
    pcm_.formatTag = pcm_.codecTag = WAVE_FORMAT_PCM;
    pcm_.channels = to.nChannels;
    pcm_.sampleRate = to.nSamplesPerSec;
    pcm_.bitsPerSample = to.wBitsPerSample;
    pcm_.blockAlign = to.nBlockAlign;
    pcm_.byteRate = to.nAvgBytesPerSec;
    return true;
}

void WavStream::CloseCodec() {
    if (!codec_) return;
    // The header goes back with the lengths it was prepared with.
    header_.cbSrcLength = static_cast<DWORD>(codecIn_.size());
    header_.cbDstLength = static_cast<DWORD>(codecOut_.size());
    sound::acmStreamUnprepareHeader(codec_, &header_, 0);
    sound::acmStreamClose(codec_, 0);
    codec_ = nullptr;
    std::string().swap(codecIn_);
    std::string().swap(codecOut_);
}

bool WavStream::ReadPiece(std::size_t want, char* into, std::size_t& got) {
    got = 0;
    want = static_cast<std::size_t>(std::min<uint64_t>(want, end_ - next_));
    if (want == 0) return false;
    // A read at an offset, so that no other reader of the file moves ours.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(next_ & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(next_ >> 32);
    DWORD read = 0;
    if (!::ReadFile(file_, into, static_cast<DWORD>(want), &read, &at) || read == 0) {
        next_ = end_; // a file cut short while it plays ends the sound
        return false;
    }
    next_ += read;
    got = read;
    return true;
}

bool WavStream::Decode() {
    decoded_.clear();
    decodedAt_ = 0;
    if (!codec_) {
        decoded_.resize(pieceBytes_);
        std::size_t got = 0;
        const bool more = ReadPiece(pieceBytes_, &decoded_[0], got);
        decoded_.resize(got);
        return more;
    }
    while (!codecEnded_) {
        std::size_t got = 0;
        const std::size_t room = (codecIn_.size() - codecInUsed_) /
                                 static_cast<std::size_t>(info_.blockAlign) *
                                 static_cast<std::size_t>(info_.blockAlign);
        ReadPiece(room, &codecIn_[codecInUsed_], got);
        codecInUsed_ += got;
        const bool last = next_ >= end_;
        header_.cbSrcLength = static_cast<DWORD>(codecInUsed_);
        header_.cbDstLength = static_cast<DWORD>(codecOut_.size());
        header_.cbSrcLengthUsed = header_.cbDstLengthUsed = 0;
        const DWORD how = last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
        if (sound::acmStreamConvert(codec_, &header_, how) != MMSYSERR_NOERROR) {
            codecEnded_ = true;
            break;
        }
        const std::size_t used = std::min<std::size_t>(header_.cbSrcLengthUsed, codecInUsed_);
        std::memmove(&codecIn_[0], &codecIn_[used], codecInUsed_ - used);
        codecInUsed_ -= used;
        decoded_.assign(codecOut_, 0,
                        std::min<std::size_t>(header_.cbDstLengthUsed, codecOut_.size()));
        // The end, or a codec that takes nothing more: what is left is not a block.
        if (last || (used == 0 && got == 0)) codecEnded_ = true;
        if (!decoded_.empty()) return true;
    }
    return false;
}

std::size_t WavStream::Read(char* out, std::size_t capacity) {
    const std::size_t outBlock = Format().nBlockAlign;
    std::size_t written = 0;
    while (capacity - written >= outBlock) {
        if (decodedAt_ >= decoded_.size() && !Decode()) break;
        const std::size_t avail = decoded_.size() - decodedAt_;
        if (!convert_) {
            const std::size_t n =
                std::min(avail, (capacity - written) / outBlock * outBlock) / outBlock * outBlock;
            if (n == 0) {
                decodedAt_ = decoded_.size(); // a partial block cannot be played
                continue;
            }
            std::memcpy(out + written, decoded_.data() + decodedAt_, n);
            decodedAt_ += n;
            written += n;
            continue;
        }
        const std::size_t inBlock = static_cast<std::size_t>(pcm_.blockAlign);
        const std::size_t frames = std::min(avail / inBlock, (capacity - written) / outBlock);
        if (frames == 0) {
            decodedAt_ = decoded_.size();
            continue;
        }
        clk::ToPcm16(pcm_, decoded_.data() + decodedAt_, frames, outChannels_,
                     reinterpret_cast<int16_t*>(out + written));
        decodedAt_ += frames * inBlock;
        written += frames * outBlock;
    }
    return written;
}

} // namespace clockwin
