// credits-check: what the About box will make of a credits file or an inline
// list, line by line, without starting it. The lines are read by the About
// box's own reader (CreditSources) and laid out by its own strip layout, so
// the checker cannot disagree with the box; on top of that it names the
// markup's traps, each with what the line will do and how to write what was
// probably meant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "about/credits.h"
#include "about/platform.h"
#include "about/sources.h"
#include "about/strip.h"

namespace credits_check {

// The text window the strip scrolls through, in pixels.
constexpr int32_t kTextWindowWidth = 285;
constexpr int32_t kTextWindowHeight = 196;
// Every round after the first starts this far above the window's top edge...
constexpr int32_t kHiddenAfterWrap = 59;
// ...and a strip shorter than this never scrolls again after its first wrap.
constexpr int32_t kShortestScrollingStrip = 84;

enum class Shown {
    kText,    // a line with text
    kBlank,   // a blank line, as tall as the line drawn before it
    kNothing, // no line at all
};

// Where a row comes from: a file line, or a part of the inline list.
enum class Part { kFileLine, kLead, kItem, kClosing };

struct Row {
    Part part = Part::kFileLine;
    int number = 0; // file line, item or closing line, counted from 1
    Shown shown = Shown::kNothing;
    int position = 0;         // the line's place in the About box's list, 0 for none
    std::string text;         // as stored (the list's spelling), for kText
    std::string shownText;    // the characters drawn, in UTF-8, for kText
    about::CreditStyle style; // as stored, for kText
    // Consequences of the style at drawing time.
    bool previousSize = false;     // Size below 2: the size of the line above
    bool previousFace = false;     // empty face: the face of the line above
    bool previousColor = false;    // a colour the platform rejects
    std::optional<uint32_t> color; // 0x00BBGGRR when it has its own
    // In the strip as it shows from the second tick on, pixels from its top
    // (gap included);
    // -1 when the position has no entry (past the 500th).
    int32_t top = -1;
    int32_t height = 0;
    bool stored = true; // false past the 500th line: the box drops it
};

struct Problem {
    int line = 0; // file line or inline item; 0 for the whole file or list
    bool error = false;
    std::string message;
    std::string box; // errors: the exact text of the About box's error box
};

struct Report {
    std::string name; // the file's path as given, or "--inline"
    bool isInline = false;
    std::vector<Row> rows;
    std::vector<Problem> problems;
    int lineCount = 0;              // the box's LineCount after loading
    int32_t stripHeight = 0;        // pixels, as it shows from the second tick on
    bool firstFrameDiffers = false; // the very first frame draws its lines otherwise
    bool exactMeasures = false;     // false: heights estimated without the box's fonts
    bool exactText = false;         // false: characters from code page tables
    bool stoppedEarly = false;      // the reading stopped before the end of the file

    bool HasErrors() const;
    bool HasWarnings() const;
    // 0 clean, 1 warnings only, 2 an error about.exe would report.
    int ExitStatus() const;
};

// The characters a line is drawn with.
class TextReader {
  public:
    virtual ~TextReader() = default;
    // `text`, spelled as `font.Encoding` says, as drawn in `font`, in UTF-8.
    virtual std::string Drawn(const about::SurfaceFont& font, const std::string& text) = 0;
};

// Without the system's fonts: the code page of the set the line names (the
// default set for one outside 0..255, as the box draws it), Windows-1252 for
// the default set.
class EstimatedText : public TextReader {
  public:
    std::string Drawn(const about::SurfaceFont& font, const std::string& text) override;
};

// What the checker reads with and measures with.
struct Environment {
    about::FileSystem& files;
    const about::SystemColors& colors;
    about::TextMeasure& measure;
    bool exactMeasures;
    about::ShipperTexts texts = about::ShipperTexts::FromBuild();
    TextReader* text = nullptr; // null: estimated
};

// What "about.exe <path>" shows: the file, or, when no ordinary file has
// that name, the name as an inline list.
Report CheckFile(const std::string& path, Environment& env);
// What "about.exe <text>" shows as an inline list; the text is taken as the
// box receives it (the blanks after the program's name skipped).
Report CheckInline(const std::string& text, Environment& env);

// Line heights and widths without the box's fonts: close to the bitmap and
// TrueType faces Windows ships, good enough to warn about a short strip.
class EstimatedMeasure : public about::TextMeasure {
  public:
    int32_t LineHeight(const about::SurfaceFont& font) override;
    int32_t TextWidth(const about::SurfaceFont& font, const std::string& text) override;
};

// System colours of a default Windows theme, for builds without the system.
class DefaultSystemColors : public about::SystemColors {
  public:
    std::optional<uint32_t> SystemColor(int index) const override;
};

// The report as rows and "FILE:LINE: error:" / "warning:" lines, and as JSON.
std::string FormatText(const Report& report);
std::string FormatJson(const Report& report);

} // namespace credits_check
