// Reading a credits file's characters and splitting them into lines.
#include "file_lines.h"

#include <cstring>

namespace about {

namespace {

constexpr long kReplacement = 0xFFFD;

// What a UTF-8 lead byte starts: how many continuation bytes follow, the range
// the first of them must lie in (which leaves out overlong forms, surrogates
// and values past U+10FFFF), and the bits of the lead byte that count.
struct Sequence {
    int more;
    int low;
    int high;
    long bits;
};

Sequence SequenceOf(int lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF, lead & 0x1F};
    if (lead == 0xE0) return {2, 0xA0, 0xBF, lead & 0x0F};
    if (lead == 0xED) return {2, 0x80, 0x9F, lead & 0x0F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF, lead & 0x0F};
    if (lead == 0xF0) return {3, 0x90, 0xBF, lead & 0x07};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF, lead & 0x07};
    if (lead == 0xF4) return {3, 0x80, 0x8F, lead & 0x07};
    return {0, 0, 0, 0}; // a stray continuation byte, or no lead byte at all
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Result<int> FileLines::Peek(std::size_t ahead) {
    while (len_ - pos_ <= ahead && !atEnd_) {
        // Keep the bytes not yet used, then read more after them.
        const std::size_t kept = len_ - pos_;
        std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
        pos_ = 0;
        len_ = kept;
        Result<std::size_t> n =
            reader_.Read(reinterpret_cast<char*>(buffer_.data() + len_), buffer_.size() - len_);
        if (!n.ok()) return n.failure();
        const std::size_t got =
            n.value() < buffer_.size() - len_ ? n.value() : buffer_.size() - len_;
        len_ += got;
        atEnd_ = got == 0;
    }
    return len_ - pos_ > ahead ? static_cast<int>(buffer_[pos_ + ahead]) : -1;
}

Status FileLines::Start() {
    int first[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const Result<int> b = Peek(i);
        if (!b.ok()) return b.failure();
        first[i] = b.value();
    }
    if (first[0] == 0xEF && first[1] == 0xBB && first[2] == 0xBF) {
        form_ = Form::Utf8;
        Skip(3);
    } else if (first[0] == 0xFF && first[1] == 0xFE) {
        form_ = Form::Utf16;
        Skip(2);
    }
    return std::nullopt;
}

Result<long> FileLines::NextUtf8() {
    const Result<int> lead = Peek(0);
    if (!lead.ok()) return lead.failure();
    const int b = lead.value();
    if (b < 0) return -1L;
    Skip(1);
    if (b < 0x80) return static_cast<long>(b);

    const Sequence sequence = SequenceOf(b);
    if (sequence.more == 0) return kReplacement;
    long value = sequence.bits;
    int low = sequence.low, high = sequence.high;
    for (int i = 0; i < sequence.more; ++i) {
        const Result<int> next = Peek(0);
        if (!next.ok()) return next.failure();
        // A byte that does not continue the sequence ends it as one U+FFFD
        // and is read again as the start of the next character.
        if (next.value() < low || next.value() > high) return kReplacement;
        Skip(1);
        value = (value << 6) | (next.value() & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

Result<long> FileLines::NextUtf16() {
    const auto unitAt = [this](std::size_t ahead) -> Result<long> {
        const Result<int> lo = Peek(ahead);
        if (!lo.ok()) return lo.failure();
        const Result<int> hi = Peek(ahead + 1);
        if (!hi.ok()) return hi.failure();
        if (lo.value() < 0) return -1L;
        if (hi.value() < 0) return -2L; // an odd byte at the very end
        return static_cast<long>(lo.value() | (hi.value() << 8));
    };
    const Result<long> first = unitAt(0);
    if (!first.ok()) return first.failure();
    const long unit = first.value();
    if (unit == -1) return -1L;
    if (unit == -2) {
        Skip(1);
        return kReplacement;
    }
    Skip(2);
    if (unit < 0xD800 || unit > 0xDFFF) return unit;
    if (unit >= 0xDC00) return kReplacement; // a low surrogate without its high one
    const Result<long> second = unitAt(0);
    if (!second.ok()) return second.failure();
    const long low = second.value();
    if (low < 0xDC00 || low > 0xDFFF) return kReplacement; // the next unit is read on its own
    Skip(2);
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

Result<long> FileLines::NextChar() {
    switch (form_) {
    case Form::Utf8:
        return NextUtf8();
    case Form::Utf16:
        return NextUtf16();
    case Form::Ansi:
        break;
    }
    const Result<int> b = Peek(0);
    if (!b.ok()) return b.failure();
    if (b.value() >= 0) Skip(1);
    return static_cast<long>(b.value());
}

Result<bool> FileLines::Next(std::u32string& line) {
    line.clear();
    bool started = false;
    for (;;) {
        const Result<long> c = NextChar();
        if (!c.ok()) return c.failure();
        if (c.value() < 0) return started;
        started = true;
        if (c.value() == '\r') {
            // A line feed right after the carriage return belongs to it.
            const Result<int> b0 = Peek(0);
            if (!b0.ok()) return b0.failure();
            const Result<int> b1 = Peek(1);
            if (!b1.ok()) return b1.failure();
            const bool wide = form_ == Form::Utf16;
            if (b0.value() == '\n' && (!wide || b1.value() == 0)) Skip(wide ? 2 : 1);
            return true;
        }
        if (line.size() == kMaxLineLength) return Failure(kOverflow);
        line += static_cast<char32_t>(c.value());
    }
}

} // namespace about
