// The sound system's calls (winmm's wave output, msacm32's conversions), from
// libraries loaded by hand from the system folder when the alarm first plays
// and kept for the process's life. Imported, they load with the program, and
// winmm brings the COM runtime with it: some 20 ms of the clock's start-up
// under Wine, for a sound that may never ring. Each call answers as the
// system does without a driver when the libraries cannot be loaded.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <mmreg.h>
#include <msacm.h>

namespace clockwin {

struct SoundCalls {
    decltype(&::waveOutGetNumDevs) waveOutGetNumDevs = nullptr;
    decltype(&::waveOutOpen) waveOutOpen = nullptr;
    decltype(&::waveOutPrepareHeader) waveOutPrepareHeader = nullptr;
    decltype(&::waveOutWrite) waveOutWrite = nullptr;
    decltype(&::waveOutReset) waveOutReset = nullptr;
    decltype(&::waveOutUnprepareHeader) waveOutUnprepareHeader = nullptr;
    decltype(&::waveOutClose) waveOutClose = nullptr;
    decltype(&::acmFormatSuggest) acmFormatSuggest = nullptr;
    decltype(&::acmStreamOpen) acmStreamOpen = nullptr;
    decltype(&::acmStreamSize) acmStreamSize = nullptr;
    decltype(&::acmStreamPrepareHeader) acmStreamPrepareHeader = nullptr;
    decltype(&::acmStreamConvert) acmStreamConvert = nullptr;
    decltype(&::acmStreamUnprepareHeader) acmStreamUnprepareHeader = nullptr;
    decltype(&::acmStreamClose) acmStreamClose = nullptr;
};

// Loads on the first call; null when a library or a call is missing.
const SoundCalls* Sound();

namespace sound {

// No device at all when the sound system cannot be loaded.
inline UINT waveOutGetNumDevs() {
    const SoundCalls* s = Sound();
    return s ? s->waveOutGetNumDevs() : 0;
}

// The rest fail as without a driver; with no device opened they are not
// reached.
template <typename F, typename... A> MMRESULT Call(F SoundCalls::*f, A... a) {
    const SoundCalls* s = Sound();
    return s ? (s->*f)(a...) : MMSYSERR_NODRIVER;
}

inline MMRESULT waveOutOpen(LPHWAVEOUT out, UINT id, LPCWAVEFORMATEX format, DWORD_PTR callback,
                            DWORD_PTR instance, DWORD flags) {
    return Call(&SoundCalls::waveOutOpen, out, id, format, callback, instance, flags);
}
inline MMRESULT waveOutPrepareHeader(HWAVEOUT h, LPWAVEHDR header, UINT size) {
    return Call(&SoundCalls::waveOutPrepareHeader, h, header, size);
}
inline MMRESULT waveOutWrite(HWAVEOUT h, LPWAVEHDR header, UINT size) {
    return Call(&SoundCalls::waveOutWrite, h, header, size);
}
inline MMRESULT waveOutReset(HWAVEOUT h) {
    return Call(&SoundCalls::waveOutReset, h);
}
inline MMRESULT waveOutUnprepareHeader(HWAVEOUT h, LPWAVEHDR header, UINT size) {
    return Call(&SoundCalls::waveOutUnprepareHeader, h, header, size);
}
inline MMRESULT waveOutClose(HWAVEOUT h) {
    return Call(&SoundCalls::waveOutClose, h);
}
inline MMRESULT acmFormatSuggest(HACMDRIVER driver, PWAVEFORMATEX from, PWAVEFORMATEX to,
                                 DWORD size, DWORD flags) {
    return Call(&SoundCalls::acmFormatSuggest, driver, from, to, size, flags);
}
inline MMRESULT acmStreamOpen(PHACMSTREAM out, HACMDRIVER driver, PWAVEFORMATEX from,
                              PWAVEFORMATEX to, PWAVEFILTER filter, DWORD_PTR callback,
                              DWORD_PTR instance, DWORD flags) {
    return Call(&SoundCalls::acmStreamOpen, out, driver, from, to, filter, callback, instance,
                flags);
}
inline MMRESULT acmStreamSize(HACMSTREAM h, DWORD in, LPDWORD out, DWORD flags) {
    return Call(&SoundCalls::acmStreamSize, h, in, out, flags);
}
inline MMRESULT acmStreamPrepareHeader(HACMSTREAM h, PACMSTREAMHEADER header, DWORD flags) {
    return Call(&SoundCalls::acmStreamPrepareHeader, h, header, flags);
}
inline MMRESULT acmStreamConvert(HACMSTREAM h, PACMSTREAMHEADER header, DWORD flags) {
    return Call(&SoundCalls::acmStreamConvert, h, header, flags);
}
inline MMRESULT acmStreamUnprepareHeader(HACMSTREAM h, PACMSTREAMHEADER header, DWORD flags) {
    return Call(&SoundCalls::acmStreamUnprepareHeader, h, header, flags);
}
inline MMRESULT acmStreamClose(HACMSTREAM h, DWORD flags) {
    return Call(&SoundCalls::acmStreamClose, h, flags);
}

} // namespace sound

} // namespace clockwin
