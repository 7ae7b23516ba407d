// The sound tests' files: the sox-made WAV files' folder as Wine names it,
// whole-file reads and writes, and the process's memory, for the tests of
// the player that read, write and measure alike.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <cstdlib>
#include <string>

namespace soundfiles {

inline std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The Windows path of a file in the folder of the sox files (a host path),
// as Wine names it.
inline std::string SoundPath(const std::string& name) {
    using ToDos = WCHAR*(CDECL*)(const char*);
    const auto toDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    const std::string host = Env("SOUND_FILES") + "/" + name;
    WCHAR* dos = toDos ? toDos(host.c_str()) : nullptr;
    if (!dos) return std::string();
    char out[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, dos, -1, out, sizeof out, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, dos);
    return out;
}

// The player takes its paths in UTF-16.
inline std::wstring Wide(const std::string& ansi) {
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, &w[0], n);
    w.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
    return w;
}

// The whole file, also while another handle writes it; empty when it cannot
// be opened.
inline std::string ReadAll(const std::string& path) {
    std::string out;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return out;
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    out.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    if (!out.empty() && !ReadFile(f, &out[0], static_cast<DWORD>(out.size()), &got, nullptr))
        got = 0;
    out.resize(got);
    CloseHandle(f);
    return out;
}

// Whether `bytes` are now the whole of the file at `path`.
inline bool WriteAll(const std::string& path, const std::string& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(f);
    return ok;
}

inline SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                         sizeof pmc);
    return pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage; // Wine fills only the second
}

} // namespace soundfiles
