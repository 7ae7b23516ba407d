// Text between the core's spellings (UTF-8, or bytes in an ANSI code page)
// and the system's UTF-16 calls.
#pragma once

#include <windows.h>

#include <string>

#include "about/credits.h"
#include "about/surface_style.h"

namespace aboutwin {

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::wstring Widen(const std::string& utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(const std::wstring& utf16);

// A line's text for the wide text calls on `dc`, with the line's font
// selected. ANSI text is read in the code page of that font's character set,
// exactly as the system's own ANSI calls read it (a symbol font's bytes reach
// its symbols, a Greek or Cyrillic font's bytes their letters).
std::wstring LineText(HDC dc, const std::string& text, about::TextEncoding encoding);

// The face name of `font` for a LOGFONTW; ANSI names in the ANSI code page,
// as CreateFontIndirectA reads them.
std::wstring FaceName(const about::SurfaceFont& font);

} // namespace aboutwin
