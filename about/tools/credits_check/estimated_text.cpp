// The characters of a line from its character set's code page, without the
// system's fonts: the set a line names is taken as the font's own.
#include <cstdint>
#include <string>

#include "check.h"
#include "file_reading.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace credits_check {

using detail::AppendUtf8;

namespace {

struct CodePage {
    int charset;
    unsigned number;
    const char* name;
};

// The sets Windows names a code page for; any other reads as the default set.
constexpr CodePage kCodePages[] = {
    {77, 10000, "MACINTOSH"}, {128, 932, "CP932"},   {129, 949, "CP949"},   {130, 1361, "JOHAB"},
    {134, 936, "CP936"},      {136, 950, "CP950"},   {161, 1253, "CP1253"}, {162, 1254, "CP1254"},
    {163, 1258, "CP1258"},    {177, 1255, "CP1255"}, {178, 1256, "CP1256"}, {186, 1257, "CP1257"},
    {204, 1251, "CP1251"},    {222, 874, "CP874"},   {238, 1250, "CP1250"}, {255, 437, "CP437"},
};
constexpr CodePage kDefault{1, 1252, "CP1252"};
constexpr int kSymbolCharset = 2;

std::string Converted(const CodePage& page, const std::string& bytes) {
#ifdef _WIN32
    const int length = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(page.number, 0, bytes.data(), length, nullptr, 0);
    if (n <= 0) return std::string();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page.number, 0, bytes.data(), length, &wide[0], n);
    std::string out;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = static_cast<char16_t>(wide[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00);
        AppendUtf8(out, c);
    }
    return out;
#else
    iconv_t cd = iconv_open("UTF-8", page.name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
    std::string out;
    std::string in = bytes;
    char* from = in.data();
    std::size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(cd, &from, &left, &to, &room);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (done == static_cast<std::size_t>(-1) && room == sizeof buffer) {
            // A byte the code page has no character for reads as its own
            // number, as Windows reads the holes of its single-byte pages.
            AppendUtf8(out, static_cast<unsigned char>(*from));
            ++from;
            --left;
        }
    }
    iconv_close(cd);
    return out;
#endif
}

} // namespace

std::string EstimatedText::Drawn(const about::SurfaceFont& font, const std::string& text) {
    if (font.Encoding == about::TextEncoding::Utf8) return text;
    const int charset = font.DrawnCharset();
    if (charset == kSymbolCharset) {
        // A symbol font's bytes reach its symbols at U+F000 and up.
        std::string out;
        for (const char c : text)
            AppendUtf8(out, static_cast<unsigned char>(c) < 0x20
                                ? static_cast<char32_t>(static_cast<unsigned char>(c))
                                : 0xF000 + static_cast<unsigned char>(c));
        return out;
    }
    for (const CodePage& page : kCodePages)
        if (page.charset == charset) return Converted(page, text);
    return Converted(kDefault, text);
}

} // namespace credits_check
