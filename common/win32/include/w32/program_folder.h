// Where a module lives, read through the wide calls so that any folder a user
// can name works.
#pragma once

#include <windows.h>

#include <string>

namespace w32 {

// The whole path of `module` (the program for null), read with a buffer that
// grows until it fits. 0, or the system's error code.
DWORD ModulePath(HMODULE module, std::wstring& path);
// The folder of `module`, without the trailing separator.
DWORD ModuleFolder(HMODULE module, std::wstring& folder);

} // namespace w32
