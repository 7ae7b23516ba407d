// The wave-out and audio-compression entry points, looked up in winmm and
// msacm32 when the alarm first plays, and kept; none of them, or all.
#include "sound_calls.h"

#include "w32/system_library.h"

namespace clockwin {

using w32::FindProc;
using w32::LoadSystemLibrary;

const SoundCalls* Sound() {
    return w32::CallsOnce<SoundCalls>([](SoundCalls& c) -> bool {
        HMODULE winmm = LoadSystemLibrary(L"winmm.dll");
        HMODULE acm = LoadSystemLibrary(L"msacm32.dll");
        return FindProc(winmm, "waveOutGetNumDevs", c.waveOutGetNumDevs) &
               FindProc(winmm, "waveOutOpen", c.waveOutOpen) &
               FindProc(winmm, "waveOutPrepareHeader", c.waveOutPrepareHeader) &
               FindProc(winmm, "waveOutWrite", c.waveOutWrite) &
               FindProc(winmm, "waveOutReset", c.waveOutReset) &
               FindProc(winmm, "waveOutUnprepareHeader", c.waveOutUnprepareHeader) &
               FindProc(winmm, "waveOutClose", c.waveOutClose) &
               FindProc(acm, "acmFormatSuggest", c.acmFormatSuggest) &
               FindProc(acm, "acmStreamOpen", c.acmStreamOpen) &
               FindProc(acm, "acmStreamSize", c.acmStreamSize) &
               FindProc(acm, "acmStreamPrepareHeader", c.acmStreamPrepareHeader) &
               FindProc(acm, "acmStreamConvert", c.acmStreamConvert) &
               FindProc(acm, "acmStreamUnprepareHeader", c.acmStreamUnprepareHeader) &
               FindProc(acm, "acmStreamClose", c.acmStreamClose);
    });
}

} // namespace clockwin
