#include "w32/ole_calls.h"

#include <string>

namespace w32 {

namespace {

// From the system folder only: never a DLL of that name beside the program
// or in the current folder.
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

const OleCalls* Ole() {
    static const OleCalls* const calls = []() -> const OleCalls* {
        static OleCalls c;
        HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
        HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
        HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
        const bool all = Find(ole32, "CoInitializeEx", c.coInitializeEx) &
                         Find(ole32, "CoUninitialize", c.coUninitialize) &
                         Find(oleacc, "CreateStdAccessibleObject", c.createStdAccessibleObject) &
                         Find(oleacc, "LresultFromObject", c.lresultFromObject) &
                         Find(oleaut32, "SysAllocStringLen", c.sysAllocStringLen);
        return all ? &c : nullptr;
    }();
    return calls;
}

} // namespace w32
