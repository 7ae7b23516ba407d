// The credits markup: text before the tags, tag values, and the reading of the
// numbers in them. Decimal values are rounded from their digits, exactly, so
// a half is recognised as a half however many digits it is written with.
#include "about/markup.h"

#include <cstddef>
#include <limits>

namespace about {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int OctalDigit(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// Beyond every field's range; anything this large is an overflow anyway.
constexpr int kMaxIntegerDigits = 18;
constexpr long kExponentCap = 1000000;

// "&H..." / "&O..." after the prefix, as the 16- or 32-bit pattern it spells.
Result<int64_t> ReadRadixDigits(const std::string& s, std::size_t i, bool hex) {
    uint64_t value = 0;
    std::size_t digits = 0;
    bool tooBig = false;
    for (; i < s.size(); ++i) {
        const int d = hex ? HexDigit(s[i]) : OctalDigit(s[i]);
        if (d < 0) break;
        ++digits;
        value = value * (hex ? 16u : 8u) + static_cast<uint64_t>(d);
        if (value > 0xFFFFFFFFu) {
            tooBig = true; // keep reading the digits, but stop the value growing
            value = 0xFFFFFFFFu + 1ull;
        }
    }
    if (tooBig) return Failure(kOverflow);
    const bool sixteenBits = hex ? digits <= 4 : value <= 0xFFFFu;
    if (sixteenBits)
        return static_cast<int64_t>(static_cast<int16_t>(static_cast<uint16_t>(value)));
    return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

// Sign, digits, fraction and exponent from the start of `s`, rounded half to
// even. Overflow only when the magnitude is out of reach of any field.
Result<int64_t> ReadDecimal(const std::string& s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::string digits; // mantissa without its point
    long exponent = 0;  // value = digits * 10^exponent
    for (; i < s.size() && IsDigit(s[i]); ++i)
        digits += s[i];
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            digits += s[i];
            --exponent;
        }
    }
    if (digits.empty()) return int64_t{0};

    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < s.size() && IsDigit(s[j])) {
            long e = 0;
            for (; j < s.size() && IsDigit(s[j]); ++j)
                if (e < kExponentCap) e = e * 10 + (s[j] - '0');
            exponent += expNegative ? -e : e;
        }
    }

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return int64_t{0};
    digits.erase(0, first);

    const long length = static_cast<long>(digits.size());
    const long integerDigits = length + exponent;
    if (integerDigits > kMaxIntegerDigits) return Failure(kOverflow);

    int64_t whole = 0;
    for (long k = 0; k < integerDigits; ++k)
        whole = whole * 10 + (k < length ? digits[static_cast<std::size_t>(k)] - '0' : 0);

    // Below 0.1 nothing rounds up, so only a first fractional digit that is
    // written can matter.
    if (integerDigits >= 0 && integerDigits < length) {
        const char next = digits[static_cast<std::size_t>(integerDigits)];
        const bool beyondHalf =
            digits.find_first_not_of('0', static_cast<std::size_t>(integerDigits) + 1) !=
            std::string::npos;
        if (next > '5' || (next == '5' && (beyondHalf || whole % 2 != 0))) ++whole;
    }
    return negative ? -whole : whole;
}

Result<int64_t> ReadNumber(const std::string& value) {
    std::string s;
    s.reserve(value.size());
    for (char c : value)
        if (!IsBlank(c)) s += c;
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return ReadRadixDigits(s, 2, true);
        if (s[1] == 'O' || s[1] == 'o') return ReadRadixDigits(s, 2, false);
    }
    return ReadDecimal(s);
}

template <typename T> Result<T> ReadNumberInto(const std::string& value) {
    const Result<int64_t> n = ReadNumber(value);
    if (!n.ok()) return n.failure();
    if (n.value() < std::numeric_limits<T>::min() || n.value() > std::numeric_limits<T>::max())
        return Failure(kOverflow);
    return static_cast<T>(n.value());
}

} // namespace

std::string TextBeforeTags(const std::string& line) {
    return line.substr(0, line.find('<'));
}

TextSpan TagValueSpan(const std::string& line, int16_t position) {
    if (line.empty() || position < 1) return TextSpan();
    // Nine characters on from the "<": right after the colon of a nine-
    // character tag, one character after it for "<F.WGHT:".
    const std::size_t start = static_cast<std::size_t>(position - 1) + 9;
    if (start >= line.size()) return TextSpan();
    const std::size_t end = line.find('>', start);
    return TextSpan{start, (end == std::string::npos ? line.size() : end) - start};
}

std::string TagValue(const std::string& line, int16_t position) {
    const TextSpan span = TagValueSpan(line, position);
    return line.substr(span.Begin, span.Length);
}

Result<int16_t> ReadNumber16(const std::string& value) {
    return ReadNumberInto<int16_t>(value);
}
Result<int32_t> ReadNumber32(const std::string& value) {
    return ReadNumberInto<int32_t>(value);
}

} // namespace about
