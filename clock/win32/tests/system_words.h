// The words the system has for the errors the clock reports, as Windows and
// as Wine write them: what the About command's box must say.
#pragma once

#include <windows.h>

#include <string>

namespace clocktest {

inline bool IsSystemWordsFor(DWORD error, const std::string& text) {
    const struct {
        DWORD error;
        const char* windows;
        const char* wine;
    } words[] = {
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.", "File not found."},
        {ERROR_SHARING_VIOLATION,
         "The process cannot access the file because it is being used by another process.",
         "Sharing violation."},
        {ERROR_BAD_EXE_FORMAT, "%1 is not a valid Win32 application.", "Bad EXE format for %1."},
    };
    for (const auto& w : words)
        if (w.error == error) return text == w.windows || text == w.wine;
    return false;
}

} // namespace clocktest
