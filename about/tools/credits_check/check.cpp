// The checker: the About box's reader run over the whole file as the box runs
// it, and once more line by line so that every emitted line is tied to the
// file line it came from; then the strip layout and the traps.
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "about/command_line.h"
#include "about/markup.h"
#include "about/scroll.h"
#include "about/surface_style.h"
#include "file_reading.h"
#include "traps.h"

namespace credits_check {

using namespace detail;

bool Report::HasErrors() const {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.error; });
}
bool Report::HasWarnings() const {
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return !p.error; });
}
int Report::ExitStatus() const {
    return HasErrors() ? 2 : HasWarnings() ? 1 : 0;
}

namespace {

// Follows the box's own reading of the file: a row per file line, the
// traps of each, and where the reading stopped.
class RowWatcher : public about::ReadingWatcher {
  public:
    RowWatcher(Report& report, Checker& checker, const about::Credits& credits, TextReader& reader)
        : report_(report), checker_(checker), credits_(credits), reader_(reader) {}

    void LineRead(int number, const std::u32string& line, const about::Status& failure) override {
        Row row;
        row.number = number;
        const std::string view = AsciiView(line);
        if (failure) {
            row.shown = Shown::kNothing;
            report_.rows.push_back(row);
            stop_ = Stop{number, ErrorMeaning(about::ErrorDescription(failure->Number), view,
                                              line.size() > 32767, before_)};
            return;
        }
        checker_.Describe(row, credits_, before_, credits_.CurrentStyle);
        before_ = credits_.LineCount();
        report_.rows.push_back(row);
        const bool ansi = credits_.Encoding() == about::TextEncoding::Ansi;
        std::string single;
        if (line.size() == 1) single = reader_.Drawn(FontOf(ansi), Spelled(line, ansi));
        LineTraps(checker_, number, view, row, line.size(), single);
        if (ansi && !warnedUtf8_ && LooksLikeUtf8(line)) {
            warnedUtf8_ = true;
            const std::string bytes = Spelled(line, true);
            checker_.Warn(number, "the file has no byte-order mark, so the About box reads it in "
                                  "the ANSI code page, and this line looks like UTF-8: " +
                                      Quoted(bytes) + " shows as " +
                                      Quoted(reader_.Drawn(FontOf(true), bytes)) +
                                      "; add a byte-order mark or save as ANSI");
        }
    }
    void ReadFailed(int number, const about::Failure& failure) override {
        // The reader overflows on a line too long to hold, and on nothing else.
        Row row;
        row.number = number;
        report_.rows.push_back(row);
        stop_ = Stop{number, failure.Number == about::kOverflow
                                 ? "the line is longer than 32767 characters"
                                 : "the file cannot be read on"};
    }

    // Where the reading stopped, with the box it showed, once it is over.
    void Finish(const std::string& box) {
        if (stop_) {
            checker_.Fail(stop_->line, stop_->meaning + ": the About box stops reading here", box);
            report_.stoppedEarly = true;
        } else if (!box.empty()) {
            checker_.Fail(0, "the file cannot be read", box);
        }
    }

  private:
    struct Stop {
        int line;
        std::string meaning;
    };
    about::SurfaceFont FontOf(bool ansi) const {
        about::SurfaceFont font = about::PicBufferDesignStyle().Font;
        font.Charset = credits_.DefaultStyle.Charset;
        font.Encoding = ansi ? about::TextEncoding::Ansi : about::TextEncoding::Utf8;
        return font;
    }
    static std::string Spelled(const std::u32string& line, bool ansi) {
        std::string out;
        for (const char32_t c : line) {
            if (ansi) {
                out += static_cast<char>(c);
            } else {
                AppendUtf8(out, c);
            }
        }
        return out;
    }

    Report& report_;
    Checker& checker_;
    const about::Credits& credits_;
    TextReader& reader_;
    int before_ = 0;
    bool warnedUtf8_ = false;
    std::optional<Stop> stop_;
};

// The text the box gets from "about.exe <given>".
std::string AsTheBoxReceivesIt(const std::string& given) {
    return about::ArgumentTextOfCommandLine(std::string("about.exe ") + given);
}

void SortProblems(Report& report) {
    // By line, the whole file's first; each line's in the order they arose.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
}

} // namespace

Report CheckFile(const std::string& path, Environment& env) {
    const std::string argument = AsTheBoxReceivesIt(path);
    about::Credits whole;
    whole.ResetCreditStyle();
    Arguments process;
    process.text = argument;
    Boxes boxes;
    about::CreditSources sources(whole, process, env.files, boxes, env.texts);

    const about::Result<bool> exists = sources.FileExist(argument);
    if (argument.empty() || !exists.ok() || !exists.value()) {
        // The box shows the name itself, as an inline list.
        Report report = CheckInline(argument, env);
        report.name = path;
        if (!argument.empty())
            report.problems.insert(
                report.problems.begin(),
                Problem{0, false,
                        "\"about.exe " + path +
                            "\" reads no file: no ordinary file has this name, so the About "
                            "box shows the name as an inline list (the rows here)",
                        std::string()});
        SortProblems(report);
        return report;
    }

    Report report;
    report.name = path;
    Checker checker(report, env);
    EstimatedText estimated;
    TextReader& reader = env.text ? *env.text : estimated;
    RowWatcher watcher(report, checker, whole, reader);
    sources.WatchReading(&watcher);
    sources.LoadCredits();
    watcher.Finish(boxes.shown.empty() ? std::string() : boxes.shown.front());
    checker.LayOut(whole);
    SortProblems(report);
    return report;
}

Report CheckInline(const std::string& given, Environment& env) {
    const std::string text = AsTheBoxReceivesIt(given);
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
        SortProblems(report);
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
    SortProblems(report);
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
