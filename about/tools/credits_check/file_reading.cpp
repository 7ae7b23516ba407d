// How the reader frames a file, asked of the reader itself.
#include "file_reading.h"

#include "about/credits.h"

namespace credits_check::detail {

// Asks the reader itself whether it takes the mark at the start of `head`
// off: a probe file of the mark and "ab" comes back as "ab" if it does.
Framing FramingOf(const std::string& head) {
    struct Candidate {
        std::string mark;
        std::size_t unit;
        std::string probe;
    };
    const Candidate candidates[] = {
        {"\xEF\xBB\xBF", 1, "ab\r"},
        {"\xFF\xFE", 2, std::string("a\0b\0\r\0", 6)},
    };
    for (const Candidate& c : candidates) {
        if (head.compare(0, c.mark.size(), c.mark) != 0) continue;
        about::Credits credits;
        credits.ResetCreditStyle();
        OneFile file;
        file.bytes = c.mark + c.probe;
        Arguments process;
        Boxes boxes;
        about::CreditSources(credits, process, file, boxes).RenderCreditsFile(OneFile::kName);
        const about::CreditLine* line = credits.CreditLines(1);
        if (credits.LineCount() == 1 && line && line->Text == "ab") return Framing{c.mark, c.unit};
    }
    return Framing{};
}

// The characters of a line as the reader counts them: code points, whatever
// the spelling (a surrogate pair or a UTF-8 sequence is one).
std::size_t CharacterCount(const std::string& line, const Framing& framing) {
    if (framing.mark.empty()) return line.size();
    std::size_t n = 0;
    if (framing.unit == 2) {
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            const unsigned u =
                static_cast<unsigned char>(line[i]) | static_cast<unsigned char>(line[i + 1]) << 8;
            if (u < 0xDC00 || u > 0xDFFF) ++n;
        }
        return n;
    }
    for (const char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The ASCII view of a line's units: tags are ASCII in every encoding.
std::string AsciiView(const std::string& line, std::size_t unit) {
    if (unit == 1) return line;
    std::string view;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
        const unsigned lo = static_cast<unsigned char>(line[i]);
        const unsigned hi = static_cast<unsigned char>(line[i + 1]);
        view += hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?';
    }
    return view;
}

} // namespace credits_check::detail
