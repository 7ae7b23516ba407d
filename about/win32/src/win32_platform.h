// The About box's platform on Win32: files through CreateFileW/ReadFile and
// FindFirstFileW, the command line and program folder, the error box and
// the system colours. Paths cross into the core as UTF-8. Win32 error codes are mapped onto the
// core's numbers so that the error box reads the same everywhere.
#pragma once

#include <windows.h>

#include <string>

#include "about/errors.h"
#include "about/platform.h"

namespace aboutwin {

// The core's error number for a Win32 error code of opening or finding a
// file: not found 53, path not found 76, access denied 75, sharing or lock
// violation 70, malformed names 52; anything unknown is 75.
int16_t ErrorNumberFor(DWORD win32Error);

class Win32FileSystem : public about::FileSystem {
  public:
    about::Result<std::unique_ptr<about::ByteReader>>
    OpenForReading(const std::string& path) override;
    about::Result<bool> AnyOrdinaryFileMatches(const std::string& pattern) override;
};

// The argument text of a whole command line: everything after the program
// name (quoted or not) and the blanks after it, raw.
std::string ArgumentTextOf(const std::string& commandLine);
std::wstring ArgumentTextOf(const std::wstring& commandLine);
// The folder part of a module path, without a trailing separator except for
// a drive root ("C:\about.exe" gives "C:\").
std::string FolderOf(const std::string& modulePath);

class Win32ProcessInfo : public about::ProcessInfo {
  public:
    std::string ArgumentText() override;        // of GetCommandLineA
    std::string UnicodeArgumentText() override; // of GetCommandLineW
    std::string ProgramFolder() override;       // of GetModuleFileNameW
};

// MessageBoxW(nullptr, text, "Error", MB_OK | MB_ICONSTOP): the box comes
// before the window shows, so it has no owner.
class Win32ErrorReporter : public about::ErrorReporter {
  public:
    void ShowError(const std::string& text) override;
};

// GetSysColor for the indices the system knows.
class Win32SystemColors : public about::SystemColors {
  public:
    std::optional<uint32_t> SystemColor(int index) const override;
};

} // namespace aboutwin
