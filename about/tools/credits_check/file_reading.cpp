// The views of a line the traps look at.
#include "file_reading.h"

namespace credits_check::detail {

std::string AsciiView(const std::u32string& line) {
    std::string view(line.size(), '\x80');
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] < 0x80) view[i] = static_cast<char>(line[i]);
    return view;
}

bool LooksLikeUtf8(const std::u32string& bytes) {
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        high = true;
        const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80 || bytes[i + k] > 0xFF) return false;
        // No overlong forms, no surrogates.
        if ((c == 0xE0 && bytes[i + 1] < 0xA0) || (c == 0xED && bytes[i + 1] > 0x9F) ||
            (c == 0xF0 && bytes[i + 1] < 0x90) || (c == 0xF4 && bytes[i + 1] > 0x8F))
            return false;
        i += n;
    }
    return high;
}

} // namespace credits_check::detail
