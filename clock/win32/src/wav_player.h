// The alarm's sound player: our own stand-in for a media-player control, with
// its three operations. It plays a WAV file once through, asynchronously,
// through winmm's waveOut, streaming it from the file a buffer at a time: PCM
// and float of every common width, plain or extensible, as the device takes
// them, and what the device refuses converted to 16-bit PCM (compressed files
// by the system's own codecs).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "clock/wav.h"

namespace clockwin {

// None of its operations throws: a failure of any kind is a false answer.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Opens and checks the file; false when it cannot be opened or is not a
    // WAV file that the player or the system's codecs can play, after which
    // Play fails until a good file is set.
    virtual bool SetFileName(const std::wstring& path) = 0;
    // Starts the sound of the last file set, once through, in place of any
    // sound still playing, and returns at once; false when there is nothing
    // to play or the sound device refuses it.
    virtual bool Play() = 0;
    // Stops the sound; always succeeds, also when nothing was set or plays.
    virtual void Stop() = 0;
};

class WavPlayer : public SoundPlayer {
  public:
    WavPlayer();
    ~WavPlayer() override;
    WavPlayer(const WavPlayer&) = delete;
    WavPlayer& operator=(const WavPlayer&) = delete;

    bool SetFileName(const std::wstring& path) override;
    bool Play() override;
    void Stop() override;

  private:
    bool Check(const std::wstring& path);
    void Close();

    class Session; // one sound playing: the device, its buffers, the thread that fills them
    HANDLE file_ = INVALID_HANDLE_VALUE; // the file set last, kept open for Play
    clk::WavInfo info_;
    std::unique_ptr<Session> playing_;
};

} // namespace clockwin
