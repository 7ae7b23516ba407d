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
