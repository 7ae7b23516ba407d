// UTF-8 spelling of Unicode text, shared by the reader and the credits tools
// so both spell a line's characters alike.
#pragma once

#include <string>

namespace about {

// Appends `c` (a Unicode scalar value) to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

} // namespace about
