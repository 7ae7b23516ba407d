// In-memory versions of the core's platform interfaces for the tests: files
// held as byte strings (read back in small chunks, so that line ends fall
// across reads), a recorded error box, fixed argument text and folder.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "about/platform.h"

namespace about_test {

class MemoryFiles : public about::FileSystem {
  public:
    struct Entry {
        std::string bytes;
        int16_t openError = 0;      // non-zero: opening fails with it
        std::size_t failReadAt = 0; // non-zero: a read past this offset fails
        bool ordinary = true;       // false: a folder, hidden or system file
    };

    std::map<std::string, Entry> files;
    std::map<std::string, int16_t> lookupErrors; // pattern -> failure of the lookup
    std::size_t chunk = 3;
    int openCount = 0;
    int openNow = 0;

    void Add(const std::string& path, const std::string& bytes) { files[path].bytes = bytes; }

    about::Result<std::unique_ptr<about::ByteReader>>
    OpenForReading(const std::string& path) override {
        // A pattern is no file name, whether it matches or not.
        if (path.find_first_of("*?") != std::string::npos)
            return about::Failure(about::kBadFileNameOrNumber);
        const auto it = files.find(path);
        if (it == files.end()) return about::Failure(about::kFileNotFound);
        if (it->second.openError != 0) return about::Failure(it->second.openError);
        ++openCount;
        return std::unique_ptr<about::ByteReader>(new Reader(*this, it->second));
    }

    about::Result<bool> AnyOrdinaryFileMatches(const std::string& pattern) override {
        const auto failing = lookupErrors.find(pattern);
        if (failing != lookupErrors.end()) return about::Failure(failing->second);
        for (const auto& file : files)
            if (file.second.ordinary && Matches(pattern, file.first)) return true;
        return false;
    }

  private:
    static bool Matches(const std::string& p, const std::string& s) {
        if (p.empty()) return s.empty();
        if (p[0] == '*') return Matches(p.substr(1), s) || (!s.empty() && Matches(p, s.substr(1)));
        if (s.empty()) return false;
        return (p[0] == '?' || p[0] == s[0]) && Matches(p.substr(1), s.substr(1));
    }

    class Reader : public about::ByteReader {
      public:
        Reader(MemoryFiles& owner, const Entry& entry) : owner_(owner), entry_(entry) {
            ++owner_.openNow;
        }
        ~Reader() override { --owner_.openNow; }

        about::Result<std::size_t> Read(char* buffer, std::size_t capacity) override {
            if (entry_.failReadAt != 0 && offset_ >= entry_.failReadAt)
                return about::Failure(about::kDeviceIOError);
            std::size_t n = entry_.bytes.size() - offset_;
            if (n > capacity) n = capacity;
            if (n > owner_.chunk) n = owner_.chunk;
            std::memcpy(buffer, entry_.bytes.data() + offset_, n);
            offset_ += n;
            return n;
        }

      private:
        MemoryFiles& owner_;
        const Entry& entry_;
        std::size_t offset_ = 0;
    };
};

struct FixedProcess : about::ProcessInfo {
    std::string arguments;
    // The Unicode command line's text, when it differs from the ANSI one.
    std::optional<std::string> unicodeArguments;
    std::string folder = "C:\\Programs\\About";
    std::string ArgumentText() override { return arguments; }
    std::string UnicodeArgumentText() override { return unicodeArguments.value_or(arguments); }
    std::string ProgramFolder() override { return folder; }
};

struct RecordedErrors : about::ErrorReporter {
    std::vector<std::string> shown;
    void ShowError(const std::string& text) override { shown.push_back(text); }
};

// System colours 5 (window) and 15 (button face), as a default Windows theme.
struct FixedSystemColors : about::SystemColors {
    std::optional<uint32_t> SystemColor(int index) const override {
        if (index == 5) return 0xFFFFFFu;
        if (index == 15) return 0xC0C0C0u;
        return std::nullopt;
    }
};

} // namespace about_test
