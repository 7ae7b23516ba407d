// WavPlayer: open and check, stream to the device, stop.
#include "wav_player.h"

#include <mmsystem.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "sound_calls.h"
#include "wav_stream.h"

namespace clockwin {

namespace {

// The device is fed this many buffers of about a quarter of a second each:
// enough to ride out a busy moment of the machine, little enough to stop at
// once and to keep a ten-minute song out of memory.
constexpr int kBuffers = 4;

} // namespace

class WavPlayer::Session {
  public:
    ~Session() { Finish(); }

    // Opens the device at the first level of conversion it takes and queues
    // the first buffers; false when no level plays.
    bool Start(HANDLE file, const clk::WavInfo& info) {
        wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!wake_ || !stop_) return false;
        for (int level = WavStream::kAsWritten; level <= WavStream::kPcm16Stereo && !device_;
             ++level) {
            stream_ = std::make_unique<WavStream>();
            if (!stream_->Open(file, info, static_cast<WavStream::Level>(level))) continue;
            HWAVEOUT device = nullptr;
            if (sound::waveOutOpen(&device, WAVE_MAPPER, &stream_->Format(),
                                   reinterpret_cast<DWORD_PTR>(wake_), 0,
                                   CALLBACK_EVENT) == MMSYSERR_NOERROR)
                device_ = device;
        }
        if (!device_) return false;
        const std::size_t size = stream_->BytesFor(250);
        for (int i = 0; i < kBuffers; ++i) {
            memory_[i].assign(size, '\0');
            WAVEHDR& h = headers_[i];
            h = WAVEHDR{};
            h.lpData = &memory_[i][0];
            h.dwBufferLength = static_cast<DWORD>(size);
            if (sound::waveOutPrepareHeader(device_, &h, sizeof h) != MMSYSERR_NOERROR)
                return false;
            prepared_ = i + 1;
            if (!Queue(h)) break;
        }
        if (queued_ == 0) return false; // not one sample could be read
        worker_ = std::thread([this] { Feed(); });
        return true;
    }

    // Ends the sound now (if it still plays) and lets go of the device.
    void Finish() {
        if (stop_) SetEvent(stop_);
        if (worker_.joinable())
            worker_.join();
        else
            Release();
        if (wake_) CloseHandle(wake_);
        if (stop_) CloseHandle(stop_);
        wake_ = stop_ = nullptr;
    }

  private:
    // Refills `h` from the stream and hands it to the device; false at the end.
    bool Queue(WAVEHDR& h) {
        if (ended_) return false;
        const std::size_t n = stream_->Read(h.lpData, memory_[&h - headers_].size());
        if (n == 0) {
            ended_ = true;
            return false;
        }
        h.dwBufferLength = static_cast<DWORD>(n);
        h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        if (sound::waveOutWrite(device_, &h, sizeof h) != MMSYSERR_NOERROR) {
            ended_ = true;
            return false;
        }
        given_[&h - headers_] = true;
        ++queued_;
        return true;
    }

    // The worker: each buffer the device gives back is filled again, until
    // the samples end and the device has played them, or Stop.
    void Feed() {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST); // no gaps on a busy machine
        const HANDLE events[2] = {stop_, wake_};
        try {
            while (queued_ > 0) {
                if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
                for (int i = 0; i < prepared_; ++i) {
                    WAVEHDR& h = headers_[i];
                    if (!given_[i] || (h.dwFlags & WHDR_DONE) == 0) continue;
                    given_[i] = false;
                    --queued_;
                    Queue(h);
                }
            }
        } catch (...) {
            // Out of memory halfway: the sound ends here, the clock goes on.
        }
        // A sound that has ended lets go of the device and its file at once, as
        // one stopped does.
        Release();
        stream_.reset();
    }

    void Release() {
        if (!device_) return;
        sound::waveOutReset(device_); // every queued buffer comes back done
        for (int i = 0; i < prepared_; ++i)
            sound::waveOutUnprepareHeader(device_, &headers_[i], sizeof headers_[i]);
        sound::waveOutClose(device_);
        device_ = nullptr;
    }

    HANDLE wake_ = nullptr, stop_ = nullptr;
    HWAVEOUT device_ = nullptr;
    std::unique_ptr<WavStream> stream_;
    std::string memory_[kBuffers];
    WAVEHDR headers_[kBuffers]{};
    bool given_[kBuffers]{}; // handed to the device and not yet back
    int prepared_ = 0, queued_ = 0;
    bool ended_ = false;
    std::thread worker_;
};

WavPlayer::WavPlayer() = default;

WavPlayer::~WavPlayer() {
    Stop();
    Close();
}

void WavPlayer::Close() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    info_ = clk::WavInfo{};
}

// Whatever goes wrong on the way to the sound, memory included, makes it one
// that cannot be played: the caller reports that, and the clock goes on.
bool WavPlayer::SetFileName(const std::wstring& path) {
    try {
        return Check(path);
    } catch (...) {
        Close();
        return false;
    }
}

bool WavPlayer::Check(const std::wstring& path) {
    Close();
    // Another program having the file open (an editor, a copy in progress)
    // must not make the sound unplayable; only one that refuses all sharing can.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    file_ = f; // closed by Close, whichever way this ends
    LARGE_INTEGER size{};
    const clk::WavReader read = [f](uint64_t offset, std::size_t count, std::string& out) {
        out.assign(count, '\0');
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        return count == 0 ||
               (ReadFile(f, &out[0], static_cast<DWORD>(count), &got, &at) && got == count);
    };
    std::optional<clk::WavInfo> info;
    if (GetFileType(f) == FILE_TYPE_DISK && GetFileSizeEx(f, &size))
        info = clk::ParseWavHeader(read, static_cast<uint64_t>(size.QuadPart));
    // A compressed file is only as good as the system's codec for it.
    WavStream probe;
    if (!info || !probe.Open(f, *info, WavStream::kPcm16)) {
        Close();
        return false;
    }
    info_ = *info;
    return true;
}

bool WavPlayer::Play() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    Stop();
    // Without any sound device there is nothing to hear; the sound system
    // reports that as success, and so does the player: no speakers is no fault.
    try {
        if (sound::waveOutGetNumDevs() == 0) return true;
        auto session = std::make_unique<Session>();
        if (!session->Start(file_, info_)) return false;
        playing_ = std::move(session);
        return true;
    } catch (...) {
        return false;
    }
}

void WavPlayer::Stop() {
    playing_.reset();
}

} // namespace clockwin
