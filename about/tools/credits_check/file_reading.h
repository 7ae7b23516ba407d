// What the checker gives the About box's reader: a file system of one
// in-memory file (or none), and what catches its boxes and argument text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "about/platform.h"
#include "about/sources.h"
#include "about/utf8.h"

namespace credits_check::detail {

// One in-memory file for the reader; anything else does not exist.
class OneFile : public about::FileSystem {
  public:
    static constexpr const char* kName = "credits line";
    std::string bytes;

    about::Result<std::unique_ptr<about::ByteReader>>
    OpenForReading(const std::string& path) override {
        if (path != kName) return about::Failure(about::kFileNotFound);
        return std::unique_ptr<about::ByteReader>(new Reader(bytes));
    }
    about::Result<bool> AnyOrdinaryFileMatches(const std::string&) override { return false; }

  private:
    class Reader : public about::ByteReader {
      public:
        explicit Reader(const std::string& bytes) : bytes_(bytes) {}
        about::Result<std::size_t> Read(char* buffer, std::size_t capacity) override {
            const std::size_t n = std::min(capacity, bytes_.size() - offset_);
            std::memcpy(buffer, bytes_.data() + offset_, n);
            offset_ += n;
            return n;
        }

      private:
        const std::string& bytes_;
        std::size_t offset_ = 0;
    };
};

struct Boxes : about::ErrorReporter {
    std::vector<std::string> shown;
    void ShowError(const std::string& text) override { shown.push_back(text); }
};

struct Arguments : about::ProcessInfo {
    std::string text;
    std::string ArgumentText() override { return text; }
    std::string ProgramFolder() override { return "C:\\About"; }
};

// The ASCII view of a line as the reader made it: tags are ASCII in every
// encoding; any other character is 0x80 here.
std::string AsciiView(const std::u32string& line);

// UTF-8 as the list spells a Unicode file's text.
using about::AppendUtf8;

// Whether `bytes` hold a character outside ASCII and are well-formed UTF-8.
bool LooksLikeUtf8(const std::u32string& bytes);

} // namespace credits_check::detail
