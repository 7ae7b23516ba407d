// The credits markup: the text of a line before its tags, the value text of a
// valued tag, and how the numbers in tag values are read.
//
// A line's text ends at its first "<"; tags ("<F.BOLD>", "<F.SIZEX:14>", ...)
// follow in any order and letter case. A valued tag's value starts at the
// ninth character after its "<" and runs to the next ">" or the end of the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "about/errors.h"

namespace about {

// The part of `line` before its first "<"; all of it when it has none.
std::string TextBeforeTags(const std::string& line);

// The value text of the valued tag whose "<" stands at `position` (counted
// from 1): from the ninth character after that "<" up to the next ">" or the
// end of the line. Empty for an empty line, a position below 1, or a value
// that would start past the end.
std::string TagValue(const std::string& line, int16_t position);

// Where TagValue's text lies in `line`: its first index and its length.
struct TextSpan {
    std::size_t Begin = 0;
    std::size_t Length = 0;
};
TextSpan TagValueSpan(const std::string& line, int16_t position);

// A number in a tag value, rounded to an integer:
//  - spaces, tabs and line feeds anywhere are ignored;
//  - the longest prefix of sign, digits, decimal point and digits, and
//    exponent (E, sign, digits) is read, the rest ignored;
//  - "&H" starts hexadecimal digits and "&O" octal ones; up to four hex digits
//    (or an octal value up to 0xFFFF) is a 16-bit pattern, so "&HFFFF" is -1,
//    anything longer a 32-bit pattern;
//  - no readable number is 0;
//  - halves round to the even neighbour.
// Fails with kOverflow when the result is outside the field's range.
Result<int16_t> ReadNumber16(const std::string& value);
Result<int32_t> ReadNumber32(const std::string& value);

} // namespace about
