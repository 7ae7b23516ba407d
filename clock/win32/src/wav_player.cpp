// WavPlayer: load, check, play from memory, stop.
#include "wav_player.h"

#include <windows.h>

#include <mmsystem.h>

#include "clock/wav.h"

namespace clockwin {

namespace {

// An alarm sound is a few seconds; anything far larger is not one.
constexpr DWORD kMaxFileBytes = 64u << 20;

bool ReadWholeFile(const std::string& path, std::string& out) {
    // Another program having the file open (an editor, a copy in progress)
    // must not make the sound unplayable; only one that refuses all sharing can.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    const DWORD size = GetFileSize(f, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size <= kMaxFileBytes;
    if (ok) {
        out.assign(size, '\0');
        DWORD read = 0;
        ok = size == 0 || (ReadFile(f, &out[0], size, &read, nullptr) && read == size);
    }
    CloseHandle(f);
    return ok;
}

} // namespace

WavPlayer::~WavPlayer() { Stop(); }

bool WavPlayer::SetFileName(const std::string& path) {
    file_.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || !clk::ParseWav(bytes)) return false;
    file_ = std::move(bytes);
    return true;
}

bool WavPlayer::Play() {
    if (file_.empty()) return false;
    // Stopping waits for the sound system to let go of the old bytes before
    // they are replaced.
    Stop();
    playing_ = file_;
    return PlaySoundA(playing_.data(), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

void WavPlayer::Stop() {
    PlaySoundA(nullptr, nullptr, 0);
    playing_.clear();
}

} // namespace clockwin
