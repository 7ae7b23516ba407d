// UTF-8 and UTF-16 through the system's own converters.
#include "wide_text.h"

#include <climits>

namespace aboutwin {

namespace {

std::wstring FromCodePage(UINT codePage, const std::string& bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return std::wstring();
    const int length = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (n <= 0) {
        codePage = CP_ACP; // a code page this system lacks
        n = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    }
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, &wide[0], n);
    return wide;
}

// The code page the ANSI text calls use for the font selected into `dc`.
UINT CodePageOf(HDC dc) {
    const int charset = GetTextCharset(dc);
    CHARSETINFO info{};
    if (TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(charset)), &info,
                             TCI_SRCCHARSET))
        return info.ciACP;
    return charset == OEM_CHARSET ? GetOEMCP() : GetACP();
}

} // namespace

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return std::wstring();
    const int length = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], n);
    return wide;
}

std::string Narrow(const std::wstring& utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX) return std::string();
    const int length = static_cast<int>(utf16.size());
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, &narrow[0], n, nullptr, nullptr);
    return narrow;
}

std::wstring LineText(HDC dc, const std::string& text, about::TextEncoding encoding) {
    if (encoding == about::TextEncoding::Utf8) return Widen(text);
    return FromCodePage(CodePageOf(dc), text);
}

std::wstring FaceName(const about::SurfaceFont& font) {
    if (font.Encoding == about::TextEncoding::Utf8) return Widen(font.FaceName);
    return FromCodePage(CP_ACP, font.FaceName);
}

} // namespace aboutwin
