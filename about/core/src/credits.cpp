// The line list, its count, the default style and the line printer.
#include "about/credits.h"

#include <tuple>

namespace about {

namespace {

auto Fields(const CreditStyle& s) {
    return std::tie(s.FontName, s.Size, s.Charset, s.Color, s.Weight, s.Bold, s.Italic, s.Underline,
                    s.Strikethrough);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

} // namespace

bool operator==(const CreditStyle& a, const CreditStyle& b) {
    return Fields(a) == Fields(b);
}

CreditStyle CreditLine::Style() const {
    CreditStyle s;
    s.FontName = FontName;
    s.Size = Size;
    s.Charset = Charset;
    s.Color = Color;
    s.Weight = Weight;
    s.Bold = Bold;
    s.Italic = Italic;
    s.Underline = Underline;
    s.Strikethrough = Strikethrough;
    return s;
}

Credits::Credits() : lines_(kCapacity) {}

void Credits::ResetCreditStyle() {
    DefaultStyle.FontName = "MS Sans Serif";
    DefaultStyle.Size = 10;
    DefaultStyle.Charset = 0;
    DefaultStyle.Color = 0x0000FFFF;
    DefaultStyle.Weight = 10;
    DefaultStyle.Bold = kFalse;
    DefaultStyle.Italic = kFalse;
    DefaultStyle.Underline = kFalse;
    DefaultStyle.Strikethrough = kFalse;
}

Status Credits::PrintCreditLine(const CreditStyle& Style, const std::string& Text) {
    if (lineCount_ == INT16_MAX) return Failure(kOverflow);
    ++lineCount_;
    if (IsBlank(Text)) return std::nullopt;
    if (lineCount_ < 1 || lineCount_ > kCapacity) return Failure(kSubscriptOutOfRange);

    CreditLine& entry = lines_[static_cast<std::size_t>(lineCount_ - 1)];
    entry.Text = Text;
    entry.FontName = Style.FontName;
    entry.Size = Style.Size;
    entry.Charset = Style.Charset;
    entry.Color = Style.Color;
    entry.Weight = Style.Weight;
    entry.Bold = Style.Bold;
    entry.Italic = Style.Italic;
    entry.Underline = Style.Underline;
    entry.Strikethrough = Style.Strikethrough;
    return std::nullopt;
}

const CreditLine* Credits::CreditLines(int number) const {
    if (number < 1 || number > kCapacity) return nullptr;
    return &lines_[static_cast<std::size_t>(number - 1)];
}

} // namespace about
