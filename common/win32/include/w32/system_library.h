// Libraries loaded on first use instead of imported, so they cost nothing
// before the first frame.
#pragma once

#include <windows.h>

namespace w32 {

// From the system folder only: never a DLL of that name beside the program
// or in the current folder. nullptr when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// Fills `slot` with the library's export `name`; false when there is none.
template <typename F> bool FindProc(HMODULE lib, const char* name, F& slot) {
    // The cast between function pointer types is how GetProcAddress is used.
    if (lib) slot = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
    return slot != nullptr;
}

} // namespace w32
