// libFuzzer target: arbitrary bytes as a credits file (as they are, and after
// a UTF-8 and a UTF-16LE byte-order mark), and as a tag value and number.
// Checks that reading never crashes and that the list stays sound: a Unicode
// file's texts and face names are always well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "about/markup.h"
#include "about/sources.h"
#include "about/surface_style.h"

namespace {

class OneFile : public about::FileSystem {
  public:
    OneFile(std::string bytes, bool exists) : bytes_(std::move(bytes)), exists_(exists) {}
    int openNow = 0;

    about::Result<std::unique_ptr<about::ByteReader>> OpenForReading(const std::string&) override {
        return std::unique_ptr<about::ByteReader>(new Reader(*this));
    }
    about::Result<bool> AnyOrdinaryFileMatches(const std::string&) override { return exists_; }

  private:
    class Reader : public about::ByteReader {
      public:
        explicit Reader(OneFile& f) : f_(f) { ++f_.openNow; }
        ~Reader() override { --f_.openNow; }
        about::Result<std::size_t> Read(char* buffer, std::size_t capacity) override {
            std::size_t n = f_.bytes_.size() - offset_;
            if (n > capacity) n = capacity;
            if (n > 7) n = 7; // small reads put line ends across reads
            std::memcpy(buffer, f_.bytes_.data() + offset_, n);
            offset_ += n;
            return n;
        }

      private:
        OneFile& f_;
        std::size_t offset_ = 0;
    };
    std::string bytes_;
    bool exists_;
};

struct FixedArguments : about::ProcessInfo {
    explicit FixedArguments(std::string text) : text_(std::move(text)) {}
    std::string ArgumentText() override { return text_; }
    std::string ProgramFolder() override { return "C:\\"; }

  private:
    std::string text_;
};

struct CountErrors : about::ErrorReporter {
    int shown = 0;
    void ShowError(const std::string& text) override {
        if (text.empty()) std::abort();
        ++shown;
    }
};

struct NoSystemColors : about::SystemColors {
    std::optional<uint32_t> SystemColor(int index) const override {
        return index == 5 ? std::optional<uint32_t>(0xFFFFFF) : std::nullopt;
    }
};

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool WellFormedUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned long c = 0;
        if (b < 0x80)
            n = 0, c = b;
        else if (b >= 0xC2 && b <= 0xDF)
            n = 1, c = b & 0x1Fu;
        else if (b >= 0xE0 && b <= 0xEF)
            n = 2, c = b & 0x0Fu;
        else if (b >= 0xF0 && b <= 0xF4)
            n = 3, c = b & 0x07u;
        else
            return false;
        if (i + n >= s.size()) return false; // the sequence runs past the end
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3Fu);
        }
        const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

void ReadAsFile(const std::string& bytes, bool unicode) {
    about::Credits credits;
    credits.ResetCreditStyle();
    OneFile files(bytes, true);
    FixedArguments process("credits.txt");
    CountErrors errors;
    about::CreditSources sources(credits, process, files, errors);
    sources.LoadCredits();
    if (files.openNow != 0 || errors.shown > 1 || credits.LineCount() < 0) std::abort();
    if ((credits.Encoding() == about::TextEncoding::Utf8) != unicode) std::abort();

    // What the compositor would do with the result.
    about::SurfaceStyle surface = about::PicBufferDesignStyle();
    const NoSystemColors colors;
    for (int i = 1; i <= credits.LineCount() && i <= about::Credits::kCapacity; ++i) {
        const about::CreditLine* line = credits.CreditLines(i);
        if (unicode && !(WellFormedUtf8(line->Text) && WellFormedUtf8(line->FontName)))
            std::abort();
        about::ApplyCreditStyle(surface, line->Style(), colors);
    }
    if (surface.TextColor > 0xFFFFFFu) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const bool marked = (size >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) ||
                        (size >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0);
    ReadAsFile(bytes, marked);
    ReadAsFile("\xEF\xBB\xBF" + bytes, true);
    ReadAsFile("\xFF\xFE" + bytes, true);

    // The same bytes as an inline list, and as a value on their own.
    about::Credits inlineCredits;
    inlineCredits.ResetCreditStyle();
    OneFile noFile(std::string(), false);
    FixedArguments inlineText(bytes);
    CountErrors inlineErrors;
    about::CreditSources inlineSources(inlineCredits, inlineText, noFile, inlineErrors);
    inlineSources.LoadCredits();
    if (inlineErrors.shown != 0 || (!bytes.empty() && inlineCredits.LineCount() < 40)) std::abort();
    (void)about::ReadNumber16(bytes);
    (void)about::ReadNumber32(bytes);
    (void)about::TagValue(bytes, static_cast<int16_t>(size % 40));
    (void)about::TextBeforeTags(bytes);
    return 0;
}
