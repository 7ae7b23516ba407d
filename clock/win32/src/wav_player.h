// The alarm's sound player: our own stand-in for a media-player control, with
// its three operations. It plays a PCM WAV file once through, asynchronously,
// through winmm's PlaySound on bytes it has loaded and checked itself (the
// sound system may report success for a file it never plays).
#pragma once

#include <string>

namespace clockwin {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Loads and checks the file; false when it cannot be opened or is not a
    // playable PCM WAV, after which Play fails until a good file is set.
    virtual bool SetFileName(const std::string& path) = 0;
    // Starts the sound of the last file set, once through, and returns at
    // once; false when there is nothing to play or the sound system refuses.
    virtual bool Play() = 0;
    // Stops the sound; always succeeds, also when nothing was set or plays.
    virtual void Stop() = 0;
};

class WavPlayer : public SoundPlayer {
  public:
    WavPlayer() = default;
    ~WavPlayer() override;
    WavPlayer(const WavPlayer&) = delete;
    WavPlayer& operator=(const WavPlayer&) = delete;

    bool SetFileName(const std::string& path) override;
    bool Play() override;
    void Stop() override;

  private:
    std::string file_;    // the checked bytes of the file set last
    std::string playing_; // the bytes the sound system reads while it plays
};

} // namespace clockwin
