// The checker's report as text for people and editors, and as JSON.
#include <sstream>

#include "check.h"

namespace credits_check {

namespace {

std::string Hex6(uint32_t bgr) {
    static const char digits[] = "0123456789ABCDEF";
    const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        s += digits[(rgb >> shift) & 0xF];
    return s;
}

const char* PartName(Part part) {
    switch (part) {
    case Part::kFileLine:
        return "line";
    case Part::kLead:
        return "lead";
    case Part::kItem:
        return "item";
    case Part::kClosing:
        return "closing";
    }
    return "line";
}

const char* ShownName(Shown shown) {
    switch (shown) {
    case Shown::kText:
        return "text";
    case Shown::kBlank:
        return "blank";
    case Shown::kNothing:
        return "nothing";
    }
    return "nothing";
}

std::string StyleText(const Row& row) {
    const about::CreditStyle& s = row.style;
    std::string out = row.previousFace ? "previous face" : s.FontName;
    out +=
        ", " + (row.previousSize ? std::string("previous size") : std::to_string(s.Size) + " pt");
    out += s.Bold ? ", bold" : ", weight " + std::to_string(s.Weight);
    if (s.Italic) out += ", italic";
    if (s.Underline) out += ", underline";
    if (s.Strikethrough) out += ", strikethrough";
    out += ", charset " + std::to_string(s.Charset);
    out += ", " + (row.color ? Hex6(*row.color) : std::string("previous colour"));
    return out;
}

// A row stays one terminal line: control characters are written as escapes.
std::string Escaped(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const unsigned char u = static_cast<unsigned char>(c);
        const unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (u == 0xC2 && next >= 0x80 && next <= 0x9F) { // U+0080..U+009F
            out += "\\x";
            out += digits[next >> 4];
            out += digits[next & 0xF];
            ++i;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += digits[u >> 4];
            out += digits[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string RowText(const Row& row) {
    switch (row.shown) {
    case Shown::kNothing:
        return "nothing";
    case Shown::kBlank:
        return row.stored ? "blank" : "blank, past the 500th line: only its 2-pixel gap";
    case Shown::kText:
        if (!row.stored) return "dropped, past the 500th line: \"" + row.shownText + "\"";
        return "text  \"" + row.shownText + "\"  " + StyleText(row);
    }
    return "";
}

std::string Where(const Report& report, int line) {
    return line > 0 ? report.name + ":" + std::to_string(line) : report.name;
}

void JsonString(std::ostringstream& out, const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    const auto escape = [&](unsigned c) {
        out << "\\u00" << digits[(c >> 4) & 0xF] << digits[c & 0xF];
    };
    out << '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out << '\\' << s[i++];
        } else if (c == '\r' || c == '\n' || c == '\t') {
            out << '\\' << (c == '\r' ? 'r' : c == '\n' ? 'n' : 't');
            ++i;
        } else if (c < 0x20) {
            escape(c);
            ++i;
        } else if (c < 0x80) {
            out << s[i++];
        } else {
            // Well-formed UTF-8 passes; any other byte is taken as Latin-1.
            std::size_t n = c >= 0xF0 && c <= 0xF4  ? 4
                            : c >= 0xE0             ? 3
                            : c >= 0xC2 && c < 0xE0 ? 2
                                                    : 0;
            bool valid = n > 0 && i + n <= s.size();
            for (std::size_t k = 1; valid && k < n; ++k)
                valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (valid) {
                out << s.substr(i, n);
                i += n;
            } else {
                escape(c);
                ++i;
            }
        }
    }
    out << '"';
}

} // namespace

std::string FormatText(const Report& report) {
    std::ostringstream out;
    out << report.name << ": " << report.lineCount << " line" << (report.lineCount == 1 ? "" : "s")
        << " in the About box's list; strip " << report.stripHeight << " pixels high";
    out << (report.exactMeasures ? " (measured with the About box's fonts)"
                                 : " (estimated: credits-check.exe measures with the About box's "
                                   "fonts)");
    out << (report.exactText ? "; text as the About box draws it"
                             : "; text from the code pages of the lines' character sets");
    if (report.firstFrameDiffers)
        out << "; the very first frame, one tick long, draws the top lines in the design font";
    out << '\n';
    for (const Row& row : report.rows) {
        std::string label = report.isInline ? std::string(PartName(row.part)) + " " : "";
        label += std::to_string(row.number);
        out << (label.size() < 12 ? std::string(12 - label.size(), ' ') : "") << label << "  "
            << Escaped(RowText(row)) << '\n';
    }
    if (report.stoppedEarly) out << "    (the lines after this are not read)\n";
    for (const Problem& p : report.problems) {
        out << Where(report, p.line) << (p.error ? ": error: " : ": warning: ")
            << Escaped(p.message);
        if (p.error) {
            if (p.box.find('\r') == std::string::npos) {
                out << "; its box says \"" << p.box << "\"\n";
            } else {
                out << "; its box says:\n";
                std::size_t from = 0;
                for (;;) {
                    const std::size_t at = p.box.find('\r', from);
                    out << "    " << p.box.substr(from, at == std::string::npos ? at : at - from)
                        << '\n';
                    if (at == std::string::npos) break;
                    from = at + 1;
                }
            }
        } else {
            out << '\n';
        }
    }
    return out.str();
}

std::string FormatJson(const Report& report) {
    std::ostringstream out;
    const auto boolean = [](bool b) { return b ? "true" : "false"; };
    out << "{\"source\":";
    JsonString(out, report.name);
    out << ",\"inline\":" << boolean(report.isInline) << ",\"exit\":" << report.ExitStatus()
        << ",\"lineCount\":" << report.lineCount << ",\"strip\":{\"height\":" << report.stripHeight
        << ",\"measured\":" << boolean(report.exactMeasures)
        << ",\"firstFrameDiffers\":" << boolean(report.firstFrameDiffers)
        << "},\"textDrawn\":" << boolean(report.exactText)
        << ",\"stoppedEarly\":" << boolean(report.stoppedEarly) << ",\"rows\":[";
    bool first = true;
    for (const Row& row : report.rows) {
        out << (first ? "" : ",") << "\n {\"part\":\"" << PartName(row.part)
            << "\",\"number\":" << row.number << ",\"shows\":\"" << ShownName(row.shown)
            << "\",\"position\":" << row.position << ",\"stored\":" << boolean(row.stored);
        if (row.top >= 0) out << ",\"top\":" << row.top << ",\"height\":" << row.height;
        if (row.shown == Shown::kText) {
            const about::CreditStyle& s = row.style;
            out << ",\"text\":";
            JsonString(out, row.shownText);
            out << ",\"style\":{\"face\":";
            JsonString(out, s.FontName);
            out << ",\"previousFace\":" << boolean(row.previousFace) << ",\"size\":" << s.Size
                << ",\"previousSize\":" << boolean(row.previousSize)
                << ",\"weight\":" << (s.Bold ? 700 : s.Weight) << ",\"bold\":" << boolean(s.Bold)
                << ",\"italic\":" << boolean(s.Italic) << ",\"underline\":" << boolean(s.Underline)
                << ",\"strikethrough\":" << boolean(s.Strikethrough) << ",\"charset\":" << s.Charset
                << ",\"color\":";
            if (row.color)
                out << '"' << Hex6(*row.color) << '"';
            else
                out << "null";
            out << ",\"previousColor\":" << boolean(row.previousColor) << "}";
        }
        out << "}";
        first = false;
    }
    out << "],\"problems\":[";
    first = true;
    for (const Problem& p : report.problems) {
        out << (first ? "" : ",") << "\n {\"line\":" << p.line << ",\"severity\":\""
            << (p.error ? "error" : "warning") << "\",\"message\":";
        JsonString(out, p.message);
        if (p.error) {
            out << ",\"box\":";
            JsonString(out, p.box);
        }
        out << "}";
        first = false;
    }
    out << "]}\n";
    return out.str();
}

} // namespace credits_check
