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

// A table of a system library's calls, looked up by `find` (with
// LoadSystemLibrary and FindProc) on the first use and kept for the
// process's life: null unless `find` found every one. Each table type has
// one `find`.
template <typename Calls> const Calls* CallsOnce(bool (*find)(Calls& calls)) {
    static Calls calls;
    static const bool found = find(calls);
    return found ? &calls : nullptr;
}

} // namespace w32
