// The lines of a credits file. A file that starts with a byte-order mark is
// Unicode text, UTF-8 (EF BB BF) or UTF-16 little-endian (FF FE); any other
// file is bytes in the ANSI code page, as editors save it without a mark. A line is
// handed out as a sequence of characters: a byte each for an ANSI file, a
// code point each for a Unicode one, so that positions, the one-character
// rule and the length limit count what a user counts.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "about/credits.h"
#include "about/errors.h"
#include "about/platform.h"
#include "about/utf8.h"

namespace about {

class FileLines {
  public:
    // Lines are at most this many characters; a longer one overflows.
    static constexpr std::size_t kMaxLineLength = 32767;

    explicit FileLines(ByteReader& reader) : reader_(reader) {}

    // Reads the byte-order mark, if there is one; call once, before Next.
    Status Start();
    // Ansi, or Utf8 for a file with a mark (its text is kept as UTF-8).
    TextEncoding Encoding() const {
        return form_ == Form::Ansi ? TextEncoding::Ansi : TextEncoding::Utf8;
    }

    // True with the next line in `line`, false at the end of the file. Lines
    // end at CR or CRLF; an LF alone is part of the line. In a Unicode file
    // every malformed sequence (truncated, overlong, a surrogate written in
    // UTF-8, a lone surrogate in UTF-16, an odd last byte) reads as U+FFFD.
    Result<bool> Next(std::u32string& line);

  private:
    enum class Form { Ansi, Utf8, Utf16 };

    // The byte `ahead` places on (0..3), or -1 past the end of the file.
    Result<int> Peek(std::size_t ahead);
    void Skip(std::size_t n) { pos_ += n; }
    // The next character, or -1 at the end of the file.
    Result<long> NextChar();
    Result<long> NextUtf8();
    Result<long> NextUtf16();

    ByteReader& reader_;
    Form form_ = Form::Ansi;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool atEnd_ = false;
};

} // namespace about
