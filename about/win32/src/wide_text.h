// Text between the core's UTF-8 and the system's UTF-16 calls.
#pragma once

#include <windows.h>

#include <string>

namespace aboutwin {

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::wstring Widen(const std::string& utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(const std::wstring& utf16);

} // namespace aboutwin
