#include "sound_calls.h"

#include <string>

namespace clockwin {

namespace {

// From the system folder only, never a DLL of that name beside the program.
HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    std::wstring path(folder, n);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}

template <typename F> bool Find(HMODULE lib, const char* name, F& slot) {
    // The cast between function pointer types is how GetProcAddress is used.
    if (lib) slot = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
    return slot != nullptr;
}

} // namespace

const SoundCalls* Sound() {
    static const SoundCalls* const calls = []() -> const SoundCalls* {
        static SoundCalls c;
        HMODULE winmm = LoadSystemLibrary(L"winmm.dll");
        HMODULE acm = LoadSystemLibrary(L"msacm32.dll");
        const bool all = Find(winmm, "waveOutGetNumDevs", c.waveOutGetNumDevs) &
                         Find(winmm, "waveOutOpen", c.waveOutOpen) &
                         Find(winmm, "waveOutPrepareHeader", c.waveOutPrepareHeader) &
                         Find(winmm, "waveOutWrite", c.waveOutWrite) &
                         Find(winmm, "waveOutReset", c.waveOutReset) &
                         Find(winmm, "waveOutUnprepareHeader", c.waveOutUnprepareHeader) &
                         Find(winmm, "waveOutClose", c.waveOutClose) &
                         Find(acm, "acmFormatSuggest", c.acmFormatSuggest) &
                         Find(acm, "acmStreamOpen", c.acmStreamOpen) &
                         Find(acm, "acmStreamSize", c.acmStreamSize) &
                         Find(acm, "acmStreamPrepareHeader", c.acmStreamPrepareHeader) &
                         Find(acm, "acmStreamConvert", c.acmStreamConvert) &
                         Find(acm, "acmStreamUnprepareHeader", c.acmStreamUnprepareHeader) &
                         Find(acm, "acmStreamClose", c.acmStreamClose);
        return all ? &c : nullptr;
    }();
    return calls;
}

} // namespace clockwin
