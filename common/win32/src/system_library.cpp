// Loading a library from the system folder by its full path, so that no
// copy beside the program or in the current folder is taken instead.
#include "w32/system_library.h"

#include <string>

namespace w32 {

HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return nullptr;
    std::wstring path(folder, n);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}

} // namespace w32
