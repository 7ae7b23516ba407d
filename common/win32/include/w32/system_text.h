// The system's own words for an error code.
#pragma once

#include <windows.h>

#include <string>

namespace w32 {

// FormatMessage's text for `error`, without the trailing line end; "Error N"
// when the system has none.
std::string SystemErrorText(DWORD error);

} // namespace w32
