// LoadCredits, FileExist and RenderCreditsFile: choosing the source of the
// credit lines, the inline list with its closing block, and the credits file
// reader.
#include "about/sources.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "about/markup.h"
#include "file_lines.h"

namespace about {

namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s)
        c = AsciiUpper(c);
    return s;
}

struct FlagTag {
    const char* tag;
    int16_t CreditStyle::*field;
};

constexpr FlagTag kFlagTags[] = {
    {"<F.BOLD>", &CreditStyle::Bold},
    {"<F.ITALIC>", &CreditStyle::Italic},
    {"<F.STRIKETHROUGH>", &CreditStyle::Strikethrough},
    {"<F.UNDERLINE>", &CreditStyle::Underline},
};

struct NumberTag {
    const char* tag;
    int16_t CreditStyle::*field;
};

constexpr NumberTag kNumberTags[] = {
    {"<F.WGHT:", &CreditStyle::Weight},
    {"<F.SIZEX:", &CreditStyle::Size},
    {"<F.CAHRS:", &CreditStyle::Charset},
};

constexpr const char* kColorTag = "<F.COLOR:";
constexpr const char* kNameTag = "<F.NAMEX:";

std::vector<std::string> SplitAtSemicolons(const std::string& text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(';', from);
        items.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return items;
        from = at + 1;
    }
}

} // namespace

CreditSources::CreditSources(Credits& credits, ProcessInfo& process, FileSystem& files,
                             ErrorReporter& errors, ShipperTexts texts)
    : credits_(credits), process_(process), files_(files), errors_(errors),
      texts_(std::move(texts)) {}

void CreditSources::LoadCredits() {
    const std::string arguments = process_.ArgumentText();
    if (arguments.empty()) {
        const std::string folder = process_.ProgramFolder();
        // A drive root already ends in its separator.
        creditsPath_ = folder.size() < 4 ? folder + "dat.exe" : folder + "\\dat.exe";
        RenderCreditsFile(creditsPath_);
        return;
    }
    // A path is looked up as the system's Unicode command line spells it, so
    // that names the ANSI code page cannot hold are still found; the inline
    // list keeps the ANSI text.
    const std::string path = process_.UnicodeArgumentText();
    const Result<bool> exists = FileExist(path);
    if (exists.ok() && exists.value()) {
        creditsPath_ = path;
        RenderCreditsFile(creditsPath_);
        return;
    }
    // A lookup that fails outright leaves the text to be shown as it is.
    EmitInlineList(arguments);
    EmitClosingBlock();
}

Result<bool> CreditSources::FileExist(const std::string& FileName) {
    if (FileName.find_first_not_of(' ') == std::string::npos) return false;
    return files_.AnyOrdinaryFileMatches(FileName);
}

void CreditSources::RenderCreditsFile(const std::string& path) {
    // The file is closed by the time the report is up: the box is modal and
    // may stay open for a long time.
    const Status failure = ReadCreditsFile(path);
    if (!failure) return;
    if (failure->Number == kFileNotFound)
        errors_.ShowError(path + "\r" + std::to_string(failure->Number) + failure->Description());
    else
        errors_.ShowError(failure->Description());
}

Status CreditSources::ReadCreditsFile(const std::string& path) {
    Result<std::unique_ptr<ByteReader>> opened = files_.OpenForReading(path);
    if (!opened.ok()) return opened.failure();
    const std::unique_ptr<ByteReader> file = std::move(opened.value());
    if (!file) return Failure(kBadFileNameOrNumber);

    FileLines lines(*file);
    if (Status failure = lines.Start()) return failure;
    // The mark says how the whole file is spelled, so it says it for the list.
    if (lines.Encoding() != TextEncoding::Ansi) credits_.SetEncoding(lines.Encoding());
    std::u32string line;
    for (int number = 1;; ++number) {
        const Result<bool> next = lines.Next(line);
        if (!next.ok()) {
            if (watcher_) watcher_->ReadFailed(number, next.failure());
            return next.failure();
        }
        if (!next.value()) return std::nullopt;
        const Status failure = EmitFileLine(line, lines.Encoding());
        if (watcher_) watcher_->LineRead(number, line, failure);
        if (failure) return failure;
    }
}

Status CreditSources::EmitFileLine(const std::u32string& line, TextEncoding encoding) {
    CreditStyle& style = credits_.CurrentStyle;
    style = credits_.DefaultStyle;
    if (line.empty()) return credits_.PrintCreditLine(style, std::string());
    if (line.size() == 1) return std::nullopt; // leaves no trace, not even a blank line

    // Tags are ASCII, so they are looked for in a copy with one byte per
    // character (anything else as 0x80); positions in it are characters.
    std::string skeleton(line.size(), '\x80');
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] < 0x80) skeleton[i] = static_cast<char>(line[i]);
    // The characters from `begin` as the list spells them. Numbers read the
    // same from either spelling: they stop at the first non-ASCII character.
    const auto text = [&line, encoding](std::size_t begin, std::size_t length) {
        std::string out;
        out.reserve(length);
        for (std::size_t i = begin; i < begin + length && i < line.size(); ++i) {
            if (encoding == TextEncoding::Ansi)
                out += static_cast<char>(line[i]);
            else
                AppendUtf8(out, line[i]);
        }
        return out;
    };
    const auto value = [&](int16_t at) {
        const TextSpan span = TagValueSpan(skeleton, at);
        return text(span.Begin, span.Length);
    };

    const std::string upper = AsciiUpper(skeleton);
    // Positions counted from 1, as TagValue takes them; lines are at most
    // 32767 bytes, so they fit.
    const auto find = [&upper](const char* tag) -> int16_t {
        const std::size_t at = upper.find(tag);
        return at == std::string::npos ? int16_t{0} : static_cast<int16_t>(at + 1);
    };

    for (const FlagTag& flag : kFlagTags)
        if (find(flag.tag) != 0) style.*flag.field = kTrue;
    for (const NumberTag& number : kNumberTags) {
        if (const int16_t at = find(number.tag)) {
            const Result<int16_t> number16 = ReadNumber16(value(at));
            if (!number16.ok()) return number16.failure();
            style.*number.field = number16.value();
        }
    }
    if (const int16_t at = find(kColorTag)) {
        const Result<int32_t> color = ReadNumber32(value(at));
        if (!color.ok()) return color.failure();
        style.Color = color.value();
    }
    if (const int16_t at = find(kNameTag)) style.FontName = value(at);

    return credits_.PrintCreditLine(style, text(0, TextBeforeTags(skeleton).size()));
}

void CreditSources::Emit(const std::string& text) {
    // A line the list cannot take is dropped; the next one is still tried.
    (void)credits_.PrintCreditLine(credits_.CurrentStyle, text);
}

void CreditSources::EmitInlineList(const std::string& argumentText) {
    CreditStyle& style = credits_.CurrentStyle;
    style = credits_.DefaultStyle;
    for (int i = 0; i < 11; ++i)
        Emit(std::string());

    for (const std::string& item : SplitAtSemicolons(argumentText)) {
        style = credits_.DefaultStyle;
        if (item.empty()) {
            Emit(std::string());
            continue;
        }
        if (item.size() < 2) continue;
        const std::string suffix = AsciiUpper(item.substr(item.size() - 2));
        if (suffix == "/B") {
            style.Bold = kTrue;
            Emit(item.substr(0, item.size() - 2));
        } else if (suffix == "/L") {
            Emit(std::string(50, '-'));
        } else {
            Emit(item);
        }
    }
}

void CreditSources::EmitClosingBlock() {
    CreditStyle& style = credits_.CurrentStyle;
    style = credits_.DefaultStyle;
    const auto blanks = [this](int n) {
        for (int i = 0; i < n; ++i)
            Emit(std::string());
    };
    const auto heading = [&](const char* title, const std::string& value) {
        style.Bold = kTrue;
        Emit(title);
        style.Bold = kFalse;
        Emit(value);
    };

    style.Bold = kTrue;
    Emit(texts_.Copyright);
    style.Bold = kFalse;
    Emit(texts_.Line2);
    Emit(texts_.Line3);
    blanks(4);
    heading("Home Page", texts_.HomePage);
    blanks(4);
    heading("Contact us at", texts_.Email);
    blanks(4);
    heading("Phone", texts_.Phone);
    blanks(4);
    style.Bold = kTrue;
    Emit("DERAZID");
    Emit("RAROZU");
    Emit("DADAVOZAR");
    Emit(std::string(25, '-'));
}

} // namespace about
