// The checker: the About box's reader run over the whole file as the box runs
// it, and once more line by line so that every emitted line is tied to the
// file line it came from; then the strip layout and the traps.
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "about/markup.h"
#include "about/scroll.h"
#include "about/surface_style.h"

namespace credits_check {

namespace {

// A longer line overflows in the reader whatever its encoding; lines are
// cut here while they are read so that a huge one is never held whole.
constexpr std::size_t kLineCap = 4 * 32768 + 8;

const char* const kTags[] = {"<F.BOLD>",      "<F.ITALIC>", "<F.STRIKETHROUGH>",
                             "<F.UNDERLINE>", "<F.WGHT:",   "<F.SIZEX:",
                             "<F.CAHRS:",     "<F.COLOR:",  "<F.NAMEX:"};

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::size_t Find(const std::string& upper, const char* tag) {
    return upper.find(tag);
}

// One in-memory file for the reader; anything else does not exist.
class OneFile : public about::FileSystem {
  public:
    static constexpr const char* kName = "credits line";
    std::string bytes;

    about::Result<std::unique_ptr<about::ByteReader>>
    OpenForReading(const std::string& path) override {
        if (path != kName) return about::Failure(about::kFileNotFound);
        return std::unique_ptr<about::ByteReader>(new Reader(bytes));
    }
    about::Result<bool> AnyOrdinaryFileMatches(const std::string&) override { return false; }

  private:
    class Reader : public about::ByteReader {
      public:
        explicit Reader(const std::string& bytes) : bytes_(bytes) {}
        about::Result<std::size_t> Read(char* buffer, std::size_t capacity) override {
            const std::size_t n = std::min(capacity, bytes_.size() - offset_);
            std::memcpy(buffer, bytes_.data() + offset_, n);
            offset_ += n;
            return n;
        }

      private:
        const std::string& bytes_;
        std::size_t offset_ = 0;
    };
};

struct Boxes : about::ErrorReporter {
    std::vector<std::string> shown;
    void ShowError(const std::string& text) override { shown.push_back(text); }
};

struct Arguments : about::ProcessInfo {
    std::string text;
    std::string ArgumentText() override { return text; }
    std::string ProgramFolder() override { return "C:\\About"; }
};

// How the reader frames lines: the byte-order mark it takes off the front
// (if any) and whether a line end is a CR byte or a CR code unit of UTF-16.
struct Framing {
    std::string mark;
    std::size_t unit = 1;
};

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

// Splits the file's bytes into lines the way the reader does: a CR ends a
// line, a CR LF too, an LF alone does not. Streams, so a huge file or line is
// never held whole.
class FileLines {
  public:
    FileLines(about::ByteReader& reader, std::size_t unit) : reader_(reader), unit_(unit) {}

    // The start of the file, read ahead (for the framing), then given back.
    about::Status Prime(std::string& head) {
        while (!atEnd_ && buffer_.size() < 4)
            if (about::Status failure = Fill()) return failure;
        head = buffer_.substr(0, 4);
        return std::nullopt;
    }
    void Skip(std::size_t n) { pos_ += n; }
    void SetUnit(std::size_t unit) { unit_ = unit; }

    // True with the next line's bytes (without its end), false at the end.
    about::Result<bool> Next(std::string& line) {
        line.clear();
        bool started = false;
        for (;;) {
            if (!Have(unit_)) {
                if (about::Status failure = Fill()) return *failure;
                if (!Have(unit_)) {
                    // An odd byte at the end of a UTF-16 file still counts.
                    if (Have(1)) {
                        if (line.size() < kLineCap) line += buffer_.substr(pos_);
                        pos_ = buffer_.size();
                        return true;
                    }
                    return started;
                }
            }
            started = true;
            const std::string u = buffer_.substr(pos_, unit_);
            pos_ += unit_;
            if (IsCode(u, '\r')) {
                if (!Have(unit_)) {
                    if (about::Status failure = Fill()) return *failure;
                }
                if (Have(unit_) && IsCode(buffer_.substr(pos_, unit_), '\n')) pos_ += unit_;
                return true;
            }
            if (line.size() < kLineCap) line += u;
        }
    }

  private:
    bool Have(std::size_t n) const { return buffer_.size() - pos_ >= n; }
    bool IsCode(const std::string& u, char c) const {
        if (u[0] != c) return false;
        for (std::size_t i = 1; i < u.size(); ++i)
            if (u[i] != '\0') return false;
        return true;
    }
    about::Status Fill() {
        buffer_.erase(0, pos_);
        pos_ = 0;
        if (atEnd_) return std::nullopt;
        char chunk[4096];
        const about::Result<std::size_t> n = reader_.Read(chunk, sizeof chunk);
        if (!n.ok()) return n.failure();
        if (n.value() == 0) atEnd_ = true;
        buffer_.append(chunk, std::min(n.value(), sizeof chunk));
        return std::nullopt;
    }

    about::ByteReader& reader_;
    std::size_t unit_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
};

// The characters of a line as the reader counts them: code points, whatever
// the spelling (a surrogate pair or a UTF-8 sequence is one).
std::size_t CharacterCount(const std::string& line, const Framing& framing) {
    if (framing.mark.empty()) return line.size();
    std::size_t n = 0;
    if (framing.unit == 2) {
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            const unsigned u = static_cast<unsigned char>(line[i]) | static_cast<unsigned char>(line[i + 1]) << 8;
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

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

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

class Checker {
  public:
    Checker(Report& report, Environment& env) : report_(report), env_(env) {}

    void Warn(int line, std::string message) {
        report_.problems.push_back(Problem{line, false, std::move(message), std::string()});
    }
    void Fail(int line, std::string message, std::string box) {
        report_.problems.push_back(Problem{line, true, std::move(message), std::move(box)});
    }

    // Fills the row of one emitted line from the list after the emission.
    void Describe(Row& row, const about::Credits& credits, int countBefore,
                  const about::CreditStyle& emitted) {
        const int count = credits.LineCount();
        if (count == countBefore) {
            row.shown = Shown::kNothing;
            return;
        }
        row.position = count;
        const about::CreditLine* entry = credits.CreditLines(count);
        row.stored = entry != nullptr;
        if (!entry || entry->Text.empty()) {
            row.shown = Shown::kBlank;
            row.style = emitted;
            return;
        }
        row.shown = Shown::kText;
        row.text = entry->Text;
        row.style = entry->Style();
        row.previousSize = row.style.Size < 2;
        row.previousFace = row.style.FontName.empty();
        row.color = about::ResolveColor(row.style.Color, env_.colors);
        row.previousColor = !row.color;
    }

    // Heights from the box's strip layout, and the traps that depend on it.
    void LayOut(const about::Credits& credits) {
        const about::StripLayout first =
            about::LayOutStrip(credits, about::PicBufferDesignStyle().Font, kTextWindowWidth,
                               env_.colors, env_.measure);
        const about::StripLayout later =
            about::LayOutStrip(credits, first.EndFont, kTextWindowWidth, env_.colors, env_.measure);
        report_.stripHeight = first.Height;
        report_.laterStripHeight = later.Height;
        report_.lineCount = credits.LineCount();
        report_.exactMeasures = env_.exactMeasures;

        for (Row& row : report_.rows) {
            if (row.position < 1 || row.position > static_cast<int>(first.Entries.size())) continue;
            const about::StripEntry& e = first.Entries[static_cast<std::size_t>(row.position - 1)];
            row.top = e.Top - about::kLineGap;
            row.height = e.Height + about::kLineGap;
        }

        const std::string estimated = env_.exactMeasures ? "" : " (estimated)";
        const int32_t h = later.Height;
        if (credits.LineCount() == 0)
            Warn(0, "the About box gets no lines at all and shows only its picture; write at "
                    "least one line of text");
        if (credits.LineCount() > 0 && h < kShortestScrollingStrip) {
            std::string what = h <= kHiddenAfterWrap
                                   ? "after its first climb it shows nothing at all"
                                   : "after its first climb it stands still, showing only its "
                                     "last " +
                                         std::to_string(h - kHiddenAfterWrap) +
                                         " pixels at the top of the window";
            Warn(0, "the strip is " + std::to_string(h) + " pixels high" + estimated +
                        ", less than " + std::to_string(kShortestScrollingStrip) +
                        ": it scrolls up once and " + what +
                        "; add blank lines (empty lines) at its end until it is " +
                        std::to_string(kShortestScrollingStrip) + " pixels or more");
        }
        // Lines in the strip's top 59 pixels are cut off, or hidden, on every
        // round after the first.
        for (const Row& row : report_.rows) {
            if (row.shown != Shown::kText || row.position < 1 ||
                row.position > static_cast<int>(later.Entries.size()) ||
                h < kShortestScrollingStrip)
                continue;
            const about::StripEntry& e = later.Entries[static_cast<std::size_t>(row.position - 1)];
            if (e.Top >= kHiddenAfterWrap) break;
            const bool whole = e.Top + e.Height <= kHiddenAfterWrap;
            Warn(row.number,
                 Quoted(row.text) + " lies in the strip's top " + std::to_string(kHiddenAfterWrap) +
                     " pixels" + estimated +
                     ": every round after the first starts with them above the "
                     "window, so it is " +
                     (whole ? "seen only once" : "cut off at the top after the first round") +
                     "; put blank lines (empty lines) before it, " +
                     std::to_string(kHiddenAfterWrap) +
                     " pixels or more, if it "
                     "should be seen every time");
        }
    }

  private:
    Report& report_;
    Environment& env_;
};

// The traps of one file line, seen in its ASCII view, once it is read.
void LineTraps(Checker& checker, int number, const std::string& view, const Row& row) {
    if (view.size() == 1) {
        checker.Warn(number,
                     view == "\n"
                         ? std::string("a line feed alone is a line of one character: it "
                                       "leaves no line at all; use CR LF line ends throughout")
                         : "a line of one character (" + Quoted(view) +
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

} // namespace

bool Report::HasErrors() const {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.error; });
}
bool Report::HasWarnings() const {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return !p.error; });
}
int Report::ExitStatus() const {
    return HasErrors() ? 2 : HasWarnings() ? 1 : 0;
}

Report CheckFile(const std::string& path, Environment& env) {
    Report report;
    report.name = path;
    Checker checker(report, env);

    // The whole file, as the box reads it: the lines and the box it shows.
    about::Credits whole;
    whole.ResetCreditStyle();
    Arguments process;
    Boxes wholeBoxes;
    about::CreditSources(whole, process, env.files, wholeBoxes, env.texts).RenderCreditsFile(path);

    about::Result<std::unique_ptr<about::ByteReader>> opened = env.files.OpenForReading(path);
    const about::Result<bool> exists = env.files.AnyOrdinaryFileMatches(path);
    if (!exists.ok() || !exists.value())
        checker.Warn(
            0, "\"about.exe " + path +
                   "\" would not read this file: no ordinary file "
                   "has this name, so the About box shows the name as an inline list" +
                   std::string(opened.ok() ? "; the rows are what it shows as its dat.exe" : ""));
    if (!opened.ok() || !opened.value()) {
        const std::string box = wholeBoxes.shown.empty() ? std::string() : wholeBoxes.shown.front();
        checker.Fail(0, "the file cannot be read", box);
        checker.LayOut(whole);
        return report;
    }
    const std::unique_ptr<about::ByteReader> file = std::move(opened.value());

    // Line by line through the same reader: each line alone in a file of its
    // own, read into one list, so the list's limits fall where they fall.
    about::Credits lines;
    lines.ResetCreditStyle();
    OneFile one;
    Boxes boxes;
    about::CreditSources reader(lines, process, one, boxes, env.texts);

    FileLines split(*file, 1);
    std::string head;
    about::Status failure = split.Prime(head);
    Framing framing;
    if (!failure) {
        framing = FramingOf(head);
        split.Skip(framing.mark.size());
        split.SetUnit(framing.unit);
        if (framing.mark.empty() && head.compare(0, 3, "\xEF\xBB\xBF") == 0)
            checker.Warn(1,
                         "the file starts with a UTF-8 byte-order mark, which this About box "
                         "shows as text (\"\xC3\xAF\xC2\xBB\xC2\xBF\"); save the file without it");
    }
    const std::string end = framing.unit == 2 ? std::string("\r\0", 2) : std::string("\r");

    int number = 0;
    std::string bytes;
    while (!failure) {
        const about::Result<bool> next = split.Next(bytes);
        if (!next.ok()) {
            failure = next.failure();
            break;
        }
        if (!next.value()) break;
        ++number;
        one.bytes = framing.mark + bytes + end;
        const int before = lines.LineCount();
        reader.RenderCreditsFile(OneFile::kName);
        Row row;
        row.number = number;
        checker.Describe(row, lines, before, lines.CurrentStyle);
        const std::string view = AsciiView(bytes, framing.unit);
        if (!boxes.shown.empty()) {
            const std::string box = boxes.shown.front();
            row.shown = Shown::kNothing;
            row.position = 0;
            report.rows.push_back(row);
            checker.Fail(number,
                         ErrorMeaning(box, view, CharacterCount(bytes, framing) > 32767, before) +
                             ": the About box stops reading here",
                         box);
            report.stoppedEarly = true;
            break;
        }
        report.rows.push_back(row);
        LineTraps(checker, number, view, row);
    }
    if (failure) {
        const std::string box = wholeBoxes.shown.empty() ? about::ErrorDescription(failure->Number)
                                                         : wholeBoxes.shown.front();
        checker.Fail(number + 1, "the file cannot be read on: the About box stops reading here",
                     box);
        report.stoppedEarly = true;
    }

    // Both readings are the box's own; should they ever differ, the whole
    // file is what the box shows, and the checker says it cannot explain it.
    bool same = whole.LineCount() == lines.LineCount() && wholeBoxes.shown.size() <= 1 &&
                (wholeBoxes.shown.empty() == !report.HasErrors());
    for (const Problem& p : report.problems)
        if (same && p.error && !wholeBoxes.shown.empty()) same = p.box == wholeBoxes.shown.front();
    for (int i = 1; same && i <= whole.LineCount() && i <= about::Credits::kCapacity; ++i)
        same = whole.CreditLines(i)->Text == lines.CreditLines(i)->Text &&
               whole.CreditLines(i)->Style() == lines.CreditLines(i)->Style();
    if (!same)
        checker.Fail(0,
                     "credits-check cannot tie the About box's lines to this file's lines; "
                     "the rows may be wrong",
                     wholeBoxes.shown.empty() ? std::string() : wholeBoxes.shown.front());
    checker.LayOut(whole);
    return report;
}

Report CheckInline(const std::string& text, Environment& env) {
    Report report;
    report.name = "--inline";
    report.isInline = true;
    Checker checker(report, env);

    // The whole list, as the box shows it.
    about::Credits whole;
    whole.ResetCreditStyle();
    Arguments process;
    process.text = text;
    OneFile noFiles;
    Boxes boxes;
    about::CreditSources(whole, process, noFiles, boxes, env.texts).LoadCredits();

    if (text.empty()) {
        checker.Warn(0,
                     "an empty argument text is not an inline list: about.exe reads its dat.exe");
        checker.LayOut(whole);
        return report;
    }
    const about::Result<bool> isFile = env.files.AnyOrdinaryFileMatches(text);
    if (isFile.ok() && isFile.value())
        checker.Warn(0, "an ordinary file has this name, so about.exe reads it as a credits file, "
                        "not as an inline list");

    std::vector<std::string> items;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(';', from);
        items.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }

    const auto rowOf = [&](Part part, int number, int position) {
        Row row;
        row.part = part;
        row.number = number;
        row.position = position;
        const about::CreditLine* entry = whole.CreditLines(position);
        row.stored = entry != nullptr;
        if (!entry || entry->Text.empty()) {
            row.shown = Shown::kBlank;
        } else {
            row.shown = Shown::kText;
            row.text = entry->Text;
            row.style = entry->Style();
            row.previousSize = row.style.Size < 2;
            row.previousFace = row.style.FontName.empty();
            row.color = about::ResolveColor(row.style.Color, env.colors);
            row.previousColor = !row.color;
        }
        return row;
    };

    for (int i = 1; i <= 11; ++i)
        report.rows.push_back(rowOf(Part::kLead, i, i));

    // Each item alone through the same list builder (with an empty item
    // after it, so that an empty item is still a list), to see what it
    // leaves: the item's own lines sit between the lead and that blank.
    int position = 11;
    bool dropped = false;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string& item = items[k];
        const int number = static_cast<int>(k + 1);
        about::Credits alone;
        alone.ResetCreditStyle();
        Arguments single;
        single.text = item + ";";
        about::CreditSources(alone, single, noFiles, boxes, env.texts).LoadCredits();
        const int own = alone.LineCount() - 11 - 1 - 29;
        Row row;
        if (own <= 0 || position >= INT16_MAX) {
            row.part = Part::kItem;
            row.number = number;
            row.shown = Shown::kNothing;
        } else {
            ++position;
            row = rowOf(Part::kItem, number, position);
            if (!row.stored && !item.empty() && item.find_first_not_of(' ') != std::string::npos)
                dropped = true;
        }
        report.rows.push_back(row);

        const std::string upper = Upper(item);
        if (item.size() == 1)
            checker.Warn(number, "an item of one character (" + Quoted(item) +
                                     ") is dropped: no line, not even a blank one; write at least "
                                     "two characters, or leave the item empty for a blank line");
        if (item.size() > 2 && upper.compare(item.size() - 2, 2, "/L") == 0)
            checker.Warn(number, "only the rule shows: the text before \"/L\" (" +
                                     Quoted(item.substr(0, item.size() - 2)) +
                                     ") is dropped; give it an item of its own before the rule");
        const bool first = k == 0, last = k + 1 == items.size();
        if ((first && item.compare(0, 1, "\"") == 0) ||
            (last && item.size() > 0 && item.back() == '"')) {
            std::string note =
                "the argument text is taken as it stands, quotes included: this item is "
                "shown as [" +
                item + "], quote and all";
            if (last && item.size() >= 3 &&
                (upper.compare(item.size() - 3, 3, "/L\"") == 0 ||
                 upper.compare(item.size() - 3, 3, "/B\"") == 0))
                note += ", and the quote after \"" + item.substr(item.size() - 3, 2) +
                        "\" hides the suffix, so it is plain text";
            checker.Warn(number, note + "; start about.exe with the list itself, without quotes "
                                        "around it");
        }
    }
    if (dropped)
        checker.Warn(0, "the About box holds 500 lines: the lines after the 500th are dropped "
                        "without a word, the closing block with them");

    const int count = whole.LineCount();
    for (int i = 1; i <= 29 && position < count; ++i)
        report.rows.push_back(rowOf(Part::kClosing, i, ++position));
    checker.LayOut(whole);
    return report;
}

int32_t EstimatedMeasure::LineHeight(const about::SurfaceFont& font) {
    const double pixels = font.Points() * 96.0 / 72.0;
    return static_cast<int32_t>(std::ceil(pixels * 1.2 - 0.01));
}

int32_t EstimatedMeasure::TextWidth(const about::SurfaceFont& font, const std::string& text) {
    return static_cast<int32_t>(
        std::lround(font.Points() * 96.0 / 72.0 * 0.5 * static_cast<double>(text.size())));
}

std::optional<uint32_t> DefaultSystemColors::SystemColor(int index) const {
    // COLOR_SCROLLBAR .. COLOR_MENUBAR of a default Windows theme, 0x00BBGGRR.
    static const uint32_t colors[] = {
        0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};
    if (index < 0 || index >= static_cast<int>(sizeof colors / sizeof colors[0]))
        return std::nullopt;
    return colors[index];
}

} // namespace credits_check
