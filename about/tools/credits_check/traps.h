// The traps of a credits file: the checker's record of rows and problems,
// the warnings each line earns, and what an error of the box means.
#pragma once

#include <cstddef>
#include <string>

#include "about/scroll.h"
#include "about/surface_style.h"
#include "check.h"

namespace credits_check::detail {

std::string Upper(std::string s);
std::size_t Find(const std::string& upper, const char* tag);
std::string Quoted(const std::string& s);
// The tag a misspelt one was probably meant to be.
const char* Closest(const std::string& token);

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

    // Heights and drawn text from the box's strip layout as it shows from
    // the second tick on (the first tick alone starts from the design font),
    // and the traps that depend on it.
    void LayOut(const about::Credits& credits) {
        const about::StripLayout first =
            about::LayOutStrip(credits, about::PicBufferDesignStyle().Font, kTextWindowWidth,
                               env_.colors, env_.measure);
        const about::StripLayout later =
            about::LayOutStrip(credits, first.EndFont, kTextWindowWidth, env_.colors, env_.measure);
        report_.stripHeight = later.Height;
        report_.lineCount = credits.LineCount();
        report_.exactMeasures = env_.exactMeasures;
        report_.exactText = env_.text != nullptr;
        // The first frame shows the strip's top at the window's top edge.
        for (std::size_t i = 0; i < first.Entries.size() && i < later.Entries.size(); ++i) {
            const about::StripEntry &a = first.Entries[i], &b = later.Entries[i];
            if (a.Top >= kTextWindowHeight && b.Top >= kTextWindowHeight) break;
            if (a.Text.find_first_not_of(' ') == std::string::npos) continue;
            if (a.Top != b.Top || a.Font != b.Font || a.X != b.X) report_.firstFrameDiffers = true;
        }

        EstimatedText estimatedText;
        TextReader& reader = env_.text ? *env_.text : static_cast<TextReader&>(estimatedText);
        const int32_t gap = about::kLineGap; // the checker's box is at 96 DPI
        for (Row& row : report_.rows) {
            if (row.position < 1 || row.position > static_cast<int>(later.Entries.size())) {
                if (row.shown == Shown::kText) {
                    about::SurfaceFont font = later.EndFont;
                    font.Charset = row.style.Charset;
                    row.shownText = reader.Drawn(font, row.text);
                }
                continue;
            }
            const about::StripEntry& e = later.Entries[static_cast<std::size_t>(row.position - 1)];
            row.top = e.Top - gap;
            row.height = e.Height + gap;
            if (row.shown == Shown::kText) row.shownText = reader.Drawn(e.Font, e.Text);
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
                 Quoted(row.shownText) + " lies in the strip's top " +
                     std::to_string(kHiddenAfterWrap) + " pixels" + estimated +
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

// The traps of one file line, seen in its ASCII view, once it is read; a
// line of one character is `single` as drawn.
void LineTraps(Checker& checker, int number, const std::string& view, const Row& row,
               std::size_t characters, const std::string& single);

// What the box's error `box` on a line means, in words.
std::string ErrorMeaning(const std::string& box, const std::string& view, bool longLine,
                         int countBefore);

} // namespace credits_check::detail
