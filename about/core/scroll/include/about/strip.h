// The strip of credit lines as the compositor draws it: every entry's font,
// colour, height and centred position worked out once after loading, and the
// drawing of one frame that prints only the lines that touch the buffer.
//
// A line wholly outside the buffer changes no pixel, so it is not printed, but
// its style still carries over to the next line and its height still moves
// the text position down: the frame looks exactly as if every line had been
// printed and clipped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "about/credits.h"
#include "about/platform.h"
#include "about/surface_style.h"

namespace about {

// Font measures of the surface the strip is drawn on.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // Height of one printed line in `font`, in pixels.
    virtual int32_t LineHeight(const SurfaceFont& font) = 0;
    // Width of `text` in `font`, in pixels.
    virtual int32_t TextWidth(const SurfaceFont& font, const std::string& text) = 0;
};

// Where the strip's text goes.
class StripPrinter {
  public:
    virtual ~StripPrinter() = default;
    // Prints `text` with a transparent background, its cell's top-left corner
    // at (x, y) in buffer pixels; x is unrounded.
    virtual void PrintAt(const SurfaceFont& font, uint32_t color, double x, int32_t y,
                         const std::string& text) = 0;
    // A line that will show in a few frames, as PrintAt would get it then
    // (y below the buffer): the printer may do part of the work of printing
    // it now. True when it did some, which is all a frame may spend on it.
    virtual bool Prepare(const SurfaceFont& /*font*/, double /*x*/, int32_t /*y*/,
                         const std::string& /*text*/) {
        return false;
    }
};

struct StripEntry {
    std::string Text;
    SurfaceFont Font; // after ApplyCreditStyle
    // The colour after ApplyCreditStyle; nothing while every entry up to this
    // one had a colour the platform rejects, so it is the surface's colour at
    // the start of the frame.
    std::optional<uint32_t> Color;
    int32_t Top = 0;    // from the top of the strip, gap included above it
    int32_t Height = 0; // one line height of Font
    double X = 0;       // (buffer width - text width) / 2, unrounded
};

struct StripLayout {
    std::vector<StripEntry> Entries;  // positions 1..min(LineCount, 500)
    int32_t Height = 0;               // every position, those past 500 too
    SurfaceFont EndFont;              // the surface's font after the last entry
    std::optional<uint32_t> EndColor; // nothing: the frame's starting colour
};

// Walks positions 1..LineCount from a surface whose font is `start`, once:
// each entry applied with ApplyCreditStyle, measured once, centred in
// `bufferWidth`; a position past 500 only adds the gap. Every entry's font
// carries the list's encoding, so its face and text are read as spelled.
// The gap is the design's scaled to `dpi`, as the measures already are.
StripLayout LayOutStrip(const Credits& credits, const SurfaceFont& start, int32_t bufferWidth,
                        const SystemColors& colors, TextMeasure& measure, int dpi = 96);

// The surface's state once a frame has been drawn.
struct FrameEnd {
    int32_t TextY;      // scrollPos + the strip's height
    SurfaceStyle Style; // font and colour the last entry left
};

// Draws one frame of the strip starting at `scrollPos` into a buffer
// `bufferHeight` pixels tall whose state before the frame is `before`.
// Lines whose cell lies wholly outside 0..bufferHeight are not printed.
// Then the lines whose top lies less than `prepareRows` below the buffer are
// offered to the printer's Prepare, nearest first, until one takes the
// frame's share.
FrameEnd DrawStrip(const StripLayout& layout, int32_t scrollPos, int32_t bufferHeight,
                   const SurfaceStyle& before, StripPrinter& printer, int32_t prepareRows = 0);

// The layouts of one loaded list, one per starting font: the first frame
// starts from the surface's design font, every later one from the font the
// last entry left, and those two are the only ones that ever occur. Each is
// worked out on first use and kept. The references must outlive the cache and
// the list must not change any more.
class StripCache {
  public:
    StripCache(const Credits& credits, int32_t bufferWidth, const SystemColors& colors,
               TextMeasure& measure, int dpi = 96)
        : credits_(credits), width_(bufferWidth), colors_(colors), measure_(measure), dpi_(dpi) {}

    const StripLayout& For(const SurfaceFont& start);

  private:
    const Credits& credits_;
    int32_t width_;
    const SystemColors& colors_;
    TextMeasure& measure_;
    int dpi_;
    std::map<SurfaceFont, StripLayout> layouts_;
};

} // namespace about
