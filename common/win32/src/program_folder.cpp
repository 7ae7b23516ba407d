// A module's full path and folder through the wide calls, the buffer grown
// until a long path fits.
#include "w32/program_folder.h"

namespace w32 {

DWORD ModulePath(HMODULE module, std::wstring& path) {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, &buf[0], static_cast<DWORD>(buf.size()));
        if (n == 0) {
            const DWORD error = GetLastError();
            return error ? error : ERROR_GEN_FAILURE;
        }
        if (n < buf.size()) {
            buf.resize(n);
            path = std::move(buf);
            return 0;
        }
        // Cut off: no path is longer than the system's longest, 32767.
        if (buf.size() > 32767) return ERROR_INSUFFICIENT_BUFFER;
        buf.resize(buf.size() * 2);
    }
}

DWORD ModuleFolder(HMODULE module, std::wstring& folder) {
    std::wstring path;
    if (const DWORD error = ModulePath(module, path)) return error;
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return ERROR_BAD_PATHNAME;
    folder = path.substr(0, slash);
    return 0;
}

} // namespace w32
