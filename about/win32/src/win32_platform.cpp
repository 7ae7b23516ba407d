// Win32 versions of the About box's platform interfaces.
#include "win32_platform.h"

#include <cwchar>

#include "about/command_line.h"
#include "w32/program_folder.h"
#include "wide_text.h"

namespace aboutwin {

int16_t ErrorNumberFor(DWORD win32Error) {
    switch (win32Error) {
    case ERROR_FILE_NOT_FOUND:
        return about::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
        return about::kPathNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return about::kPermissionDenied;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return about::kBadFileNameOrNumber;
    case ERROR_TOO_MANY_OPEN_FILES:
        return about::kTooManyFiles;
    case ERROR_NOT_READY:
        return about::kDiskNotReady;
    case ERROR_DEV_NOT_EXIST:
        return about::kDeviceUnavailable;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return about::kOutOfMemory;
    case ERROR_ACCESS_DENIED: // also a folder opened as a file
    default:
        return about::kPathFileAccessError;
    }
}

namespace {

class FileReader : public about::ByteReader {
  public:
    explicit FileReader(HANDLE file) : file_(file) {}
    ~FileReader() override { CloseHandle(file_); }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    about::Result<std::size_t> Read(char* buffer, std::size_t capacity) override {
        DWORD got = 0;
        const DWORD want = capacity > 0x10000000u ? 0x10000000u : static_cast<DWORD>(capacity);
        if (!ReadFile(file_, buffer, want, &got, nullptr))
            return about::Failure(about::kDeviceIOError);
        return static_cast<std::size_t>(got);
    }

  private:
    HANDLE file_;
};

bool IsOrdinary(DWORD attributes) {
    // 0x8 is the volume label bit of the FAT directory entry.
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | 0x8;
    return (attributes & kNotOrdinary) == 0;
}

// A device name ("NUL", "COM1", "aux.txt", "\\.\CON") is found like a file
// but is none, and reading a port or a console waits for ever. The system
// spells a device's full path "\\.\NAME".
bool IsDevice(const std::wstring& name) {
    wchar_t full[MAX_PATH * 2] = L"";
    const DWORD size = sizeof full / sizeof full[0];
    const DWORD n = GetFullPathNameW(name.c_str(), size, full, nullptr);
    return n > 0 && n < size && std::wcsncmp(full, L"\\\\.\\", 4) == 0;
}

} // namespace

about::Result<std::unique_ptr<about::ByteReader>>
Win32FileSystem::OpenForReading(const std::string& path) {
    // An editor may hold the file open for writing, or a tool move it away,
    // while it is read: share everything. Only a holder that shares nothing
    // keeps the file shut.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return about::Failure(ErrorNumberFor(GetLastError()));
    if (GetFileType(file) != FILE_TYPE_DISK) { // a pipe or device could block the read
        CloseHandle(file);
        return about::Failure(about::kBadFileNameOrNumber);
    }
    return std::unique_ptr<about::ByteReader>(new FileReader(file));
}

about::Result<bool> Win32FileSystem::AnyOrdinaryFileMatches(const std::string& pattern) {
    const std::wstring wide = Widen(pattern);
    if (IsDevice(wide)) return false;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(wide.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
            error == ERROR_PATH_NOT_FOUND)
            return false;
        return about::Failure(ErrorNumberFor(error));
    }
    bool any = false;
    do {
        any = IsOrdinary(found.dwFileAttributes);
    } while (!any && FindNextFileW(find, &found));
    FindClose(find);
    return any;
}

std::string ArgumentTextOf(const std::string& commandLine) {
    return about::ArgumentTextOfCommandLine(commandLine);
}

std::wstring ArgumentTextOf(const std::wstring& commandLine) {
    return about::ArgumentTextOfCommandLine(commandLine);
}

std::string FolderOf(const std::string& modulePath) {
    const std::size_t slash = modulePath.find_last_of("\\/");
    if (slash == std::string::npos) return std::string();
    std::string folder = modulePath.substr(0, slash);
    if (folder.size() == 2 && folder[1] == ':') folder += '\\'; // a drive root keeps its separator
    return folder;
}

std::string Win32ProcessInfo::ArgumentText() {
    const char* line = GetCommandLineA();
    return ArgumentTextOf(line ? line : "");
}

std::string Win32ProcessInfo::UnicodeArgumentText() {
    const wchar_t* line = GetCommandLineW();
    return Narrow(ArgumentTextOf(std::wstring(line ? line : L"")));
}

std::string Win32ProcessInfo::ProgramFolder() {
    std::wstring path;
    if (w32::ModulePath(nullptr, path)) return std::string();
    // The separators are ASCII, so the folder is cut as well from UTF-8.
    return FolderOf(Narrow(path));
}

void Win32ErrorReporter::ShowError(const std::string& text) {
    MessageBoxW(nullptr, Widen(text).c_str(), L"Error", MB_OK | MB_ICONSTOP);
}

std::optional<uint32_t> Win32SystemColors::SystemColor(int index) const {
    // The brush exists exactly for the colour numbers the system knows.
    if (index < 0 || !GetSysColorBrush(index)) return std::nullopt;
    return static_cast<uint32_t>(GetSysColor(index));
}

} // namespace aboutwin
