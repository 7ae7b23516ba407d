// The warnings of the traps and the meaning of the box's errors.
#include "traps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "about/markup.h"

namespace credits_check::detail {

namespace {

const char* const kTags[] = {"<F.BOLD>",      "<F.ITALIC>", "<F.STRIKETHROUGH>",
                             "<F.UNDERLINE>", "<F.WGHT:",   "<F.SIZEX:",
                             "<F.CAHRS:",     "<F.COLOR:",  "<F.NAMEX:"};

// Edit distance, for the tag a misspelt one was probably meant to be.
std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

} // namespace

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::size_t Find(const std::string& upper, const char* tag) {
    return upper.find(tag);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

const char* Closest(const std::string& token) {
    const char* best = kTags[0];
    std::size_t bestDistance = Distance(token, best);
    for (const char* tag : kTags) {
        const std::size_t d = Distance(token, tag);
        if (d < bestDistance) {
            best = tag;
            bestDistance = d;
        }
    }
    return best;
}

// The traps of one file line, seen in its ASCII view, once it is read.
void LineTraps(Checker& checker, int number, const std::string& view, const Row& row,
               std::size_t characters, const std::string& single) {
    if (characters == 1) {
        checker.Warn(number,
                     view == "\n"
                         ? std::string("a line feed alone is a line of one character: it "
                                       "leaves no line at all; use CR LF line ends throughout")
                         : "a line of one character (" + Quoted(single) +
                               ") is not shown, not even as a blank line; leave the line "
                               "empty for a blank line, or write at least two characters");
        return;
    }
    const std::size_t feeds = static_cast<std::size_t>(std::count(view.begin(), view.end(), '\n'));
    if (feeds > 0)
        checker.Warn(number, "a line feed alone does not end a line: this line holds " +
                                 std::to_string(feeds) + " line feed" + (feeds > 1 ? "s" : "") +
                                 " and is shown as one credit line; save the file with Windows "
                                 "line ends (CR LF) to get one credit line per line");

    const std::string upper = Upper(view);
    if (row.shown == Shown::kBlank && view.find('<') != std::string::npos) {
        bool tagged = false;
        for (const char* tag : kTags)
            tagged = tagged || Find(upper, tag) != std::string::npos;
        if (tagged)
            checker.Warn(number, "the line has no text before its first \"<\", so it is a blank "
                                 "line and its tags change nothing; put the text before the tags");
    }

    const std::size_t weight = Find(upper, "<F.WGHT:");
    if (weight != std::string::npos && weight + 8 < view.size()) {
        const char skipped = view[weight + 8];
        if ((skipped >= '0' && skipped <= '9') || skipped == '&' || skipped == '-' ||
            skipped == '+' || skipped == '.') {
            const std::string value = about::TagValue(view, static_cast<int16_t>(weight + 1));
            const about::Result<int16_t> read = about::ReadNumber16(value);
            const std::string meant =
                view.substr(weight + 8, view.find('>', weight + 8) - weight - 8);
            checker.Warn(number,
                         "the character right after \"<F.WGHT:\" is skipped, so \"" +
                             std::string(1, skipped) + "\" is lost and the weight reads as " +
                             (read.ok() ? std::to_string(read.value()) : "an overflow") +
                             "; write \"<F.WGHT: " + meant + ">\" with a space after the colon");
        }
    }

    const std::size_t size = Find(upper, "<F.SIZEX:");
    if (size != std::string::npos && row.shown == Shown::kText && row.previousSize)
        checker.Warn(number, "a size of " + std::to_string(row.style.Size) +
                                 " keeps the size of the line drawn before it; write a size of "
                                 "2 points or more, e.g. \"<F.SIZEX:10>\"");

    const std::size_t color = Find(upper, "<F.COLOR:");
    if (color != std::string::npos && row.shown == Shown::kText && row.previousColor)
        checker.Warn(number, "the colour reads as " + std::to_string(row.style.Color) +
                                 ", which is no colour: the line keeps the colour of the line "
                                 "drawn before it; write six hex digits &HBBGGRR, e.g. "
                                 "\"<F.COLOR:&H00FF00>\" for green");

    // Tags that are not the box's: hidden like any text after the first "<".
    for (std::size_t at = upper.find('<'); at != std::string::npos; at = upper.find('<', at + 1)) {
        bool known = false;
        for (const char* tag : kTags)
            known = known || upper.compare(at, std::strlen(tag), tag) == 0;
        if (known || upper.compare(at, 2, "<F") != 0) continue;
        std::size_t end = upper.find_first_of(":>", at);
        end = end == std::string::npos ? std::min(upper.size(), at + 24) : end + 1;
        const std::string token = view.substr(at, end - at);
        const char* meant = Closest(Upper(token));
        checker.Warn(number, Quoted(token) +
                                 " is not a tag: it is hidden text and changes "
                                 "nothing; did you mean " +
                                 Quoted(meant) + "?");
    }
}

std::string ErrorMeaning(const std::string& box, const std::string& view, bool longLine,
                         int countBefore) {
    if (longLine) return "the line is longer than 32767 characters";
    if (box == about::ErrorDescription(about::kSubscriptOutOfRange))
        return "the About box holds 500 lines; this is line " + std::to_string(countBefore + 1) +
               " of the list";
    if (box == about::ErrorDescription(about::kOverflow)) {
        if (countBefore >= INT16_MAX) return "more than 32767 lines overflow the line count";
        const std::string upper = Upper(view);
        for (const char* tag : {"<F.WGHT:", "<F.SIZEX:", "<F.CAHRS:", "<F.COLOR:"}) {
            const std::size_t at = Find(upper, tag);
            if (at == std::string::npos) continue;
            // From the tag on: a long Unicode line has more bytes than 16-bit positions.
            const std::string value = about::TagValue(view.substr(at), 1);
            const bool wide = std::strcmp(tag, "<F.COLOR:") == 0;
            const bool fits =
                wide ? about::ReadNumber32(value).ok() : about::ReadNumber16(value).ok();
            if (!fits)
                return std::string("the value of ") + Quoted(tag) + " does not fit " +
                       (wide ? "a colour" : "-32768 to 32767");
        }
    }
    return "the file cannot be read on";
}

} // namespace credits_check::detail
