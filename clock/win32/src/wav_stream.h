// The samples of a WAV file, read a buffer at a time, in the form a sound
// device is asked to take: as written, or as 16-bit PCM made by the system's
// codecs (ACM) for a compressed file and by our own conversion for PCM and
// float of other widths. A long song is never held in memory whole.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <mmreg.h>
#include <msacm.h>

#include <cstddef>
#include <string>
#include <vector>

#include "clock/wav.h"

namespace clockwin {

class WavStream {
  public:
    // How far the samples are changed for a device that refuses the file's
    // own form: each level is tried after the one before it.
    enum Level { kAsWritten, kPcm16, kPcm16Stereo };

    WavStream() = default;
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Reads the data chunk of `file` (the stream keeps its own handle, so
    // the caller may close its one); false when no codec of the system
    // turns the file's encoding into PCM, or the handle cannot be shared.
    bool Open(HANDLE file, const clk::WavInfo& info, Level level);
    // The form of what Read gives.
    const WAVEFORMATEX& Format() const {
        return *reinterpret_cast<const WAVEFORMATEX*>(outFormat_.data());
    }
    // Fills `out` with up to `capacity` bytes of whole blocks; 0 at the end of
    // the samples or when the file can no longer be read.
    std::size_t Read(char* out, std::size_t capacity);
    // The bytes of whole blocks of what Read gives that last about `ms`
    // milliseconds: at least one block, at most a megabyte. Measured from the
    // samples' rate and block (the codec's for a compressed file), never from
    // the byte rate a header claims.
    std::size_t BytesFor(unsigned ms) const;

  private:
    bool ReadPiece(std::size_t want, char* into, std::size_t& got);
    bool Decode(); // the next piece of the file into decoded_, false at the end
    bool OpenCodec(uint64_t& fileRate);
    void CloseCodec();

    HANDLE file_ = INVALID_HANDLE_VALUE;
    clk::WavInfo info_;
    uint64_t next_ = 0, end_ = 0; // what is left of the data chunk
    std::size_t pieceBytes_ = 0;  // the file's bytes read per piece
    uint64_t outRate_ = 0;        // bytes a second of what Read gives

    // The codec's stage, for compressed files.
    HACMSTREAM codec_ = nullptr;
    ACMSTREAMHEADER header_{};
    std::string codecIn_, codecOut_;
    std::size_t codecInUsed_ = 0; // bytes of codecIn_ waiting to be converted
    bool codecEnded_ = false;

    // Our conversion's stage: from `pcm_` (the file's, or the codec's output)
    // to 16-bit PCM of `outChannels_`.
    bool convert_ = false;
    clk::WavInfo pcm_;
    int outChannels_ = 0;

    std::vector<DWORD> outFormat_; // a WAVEFORMATEX or WAVEFORMATEXTENSIBLE, aligned
    std::string decoded_;          // samples decoded but not yet read, in pcm_'s form
    std::size_t decodedAt_ = 0;
};

// A WAVEFORMATEX (with its extra bytes) for a "fmt " chunk's body.
std::vector<DWORD> WaveFormatOf(const clk::WavInfo& info);

} // namespace clockwin
