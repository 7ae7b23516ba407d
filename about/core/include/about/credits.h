// The About window's credit lines: the style record of one line, the fixed list
// of 500 entries with its count, the default and scratch styles, and the printer
// that appends one line. Emitting a line draws nothing; the compositor walks the
// list on every scroll tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "about/errors.h"

namespace about {

// 16-bit booleans: 0 is false, all bits set is true, any non-zero reads as true.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// How the texts and face names of a list are spelled: bytes in the system's
// ANSI code page (inline lists, and credits files without a byte-order mark),
// or UTF-8 (credits files with a mark, whatever their own encoding).
enum class TextEncoding : uint8_t { Ansi, Utf8 };

struct CreditStyle {
    std::string FontName;
    int16_t Size = 0;    // points; below 2 keeps the size of the line before
    int16_t Charset = 0; // the platform's character-set number
    int32_t Color = 0;   // 0x00BBGGRR, or 0x800000NN for system colour NN
    int16_t Weight = 0;  // 0..1000, used only when not bold
    int16_t Bold = kFalse;
    int16_t Italic = kFalse;
    int16_t Underline = kFalse;
    int16_t Strikethrough = kFalse;

    friend bool operator==(const CreditStyle& a, const CreditStyle& b);
    friend bool operator!=(const CreditStyle& a, const CreditStyle& b) { return !(a == b); }
};

struct CreditLine {
    std::string Text;
    std::string FontName;
    int16_t Size = 0;
    int16_t Charset = 0;
    int32_t Color = 0;
    int16_t Weight = 0;
    int16_t Bold = kFalse;
    int16_t Italic = kFalse;
    int16_t Underline = kFalse;
    int16_t Strikethrough = kFalse;

    // The nine style fields of the entry; a never-written entry gives all
    // fields empty or 0.
    CreditStyle Style() const;
};

// The list and styles the About window owns for its whole life.
class Credits {
  public:
    static constexpr int16_t kCapacity = 500;

    // All 500 entries are allocated here, empty; emitting never grows the list.
    Credits();

    // DefaultStyle := "MS Sans Serif", 10 pt, charset 0, yellow (65535),
    // weight 10, no bold, italic, underline or strikethrough. Touches neither
    // CurrentStyle nor the list.
    void ResetCreditStyle();

    // Appends one line. LineCount goes up by 1 first, for every call; at 32767
    // the call fails with kOverflow and nothing changes. A text that is empty
    // or only spaces (tabs are not spaces) is a blank line: nothing is written.
    // Otherwise a count outside 1..500 fails with kSubscriptOutOfRange (the
    // count keeps its new value), and within it entry LineCount gets Text as
    // given and a copy of the nine fields of Style.
    Status PrintCreditLine(const CreditStyle& Style, const std::string& Text);

    // Lines emitted so far, blank lines included; may exceed 500.
    int16_t LineCount() const { return lineCount_; }

    // Entry `number`, counted from 1; nullptr outside 1..500, where there is
    // no entry to read.
    const CreditLine* CreditLines(int number) const;

    CreditStyle DefaultStyle;
    // Scratch style: emitters copy DefaultStyle into it before every line.
    CreditStyle CurrentStyle;

    // The spelling of every Text and FontName of the list: one list comes from
    // one source. Ansi until the reader of a Unicode file says otherwise.
    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }

  private:
    std::vector<CreditLine> lines_;
    int16_t lineCount_ = 0;
    TextEncoding encoding_ = TextEncoding::Ansi;
};

} // namespace about
