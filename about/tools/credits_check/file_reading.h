// The reader's own view of a file, for the checker: one in-memory file for
// it, its boxes and argument text caught, the framing it gives a file, and
// the file's lines split as it splits them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "about/platform.h"
#include "about/sources.h"

namespace credits_check::detail {

// A longer line overflows in the reader whatever its encoding; lines are
// cut here while they are read so that a huge one is never held whole.
constexpr std::size_t kLineCap = 4 * 32768 + 8;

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

// How the reader frames lines: the byte-order mark it takes off the front
// (if any) and whether a line end is a CR byte or a CR code unit of UTF-16.
struct Framing {
    std::string mark;
    std::size_t unit = 1;
};

// Asks the reader itself whether it takes the mark at the start of `head`
// off: a probe file of the mark and "ab" comes back as "ab" if it does.
Framing FramingOf(const std::string& head);

// Splits the file's bytes into lines the way the reader does: a CR ends a
// line, a CR LF too, an LF alone does not. Streams, so a huge file or line is
// never held whole.
class FileLines {
  public:
    FileLines(about::ByteReader& reader, std::size_t unit) : reader_(reader), unit_(unit) {}

    // The start of the file, read ahead (for the framing), then given back.
    about::Status Prime(std::string& head) {
        while (!atEnd_ && buffer_.size() < 4)
            if (about::Status failure = Fill()) return failure;
        head = buffer_.substr(0, 4);
        return std::nullopt;
    }
    void Skip(std::size_t n) { pos_ += n; }
    void SetUnit(std::size_t unit) { unit_ = unit; }

    // True with the next line's bytes (without its end), false at the end.
    about::Result<bool> Next(std::string& line) {
        line.clear();
        bool started = false;
        for (;;) {
            if (!Have(unit_)) {
                if (about::Status failure = Fill()) return *failure;
                if (!Have(unit_)) {
                    // An odd byte at the end of a UTF-16 file still counts.
                    if (Have(1)) {
                        if (line.size() < kLineCap) line += buffer_.substr(pos_);
                        pos_ = buffer_.size();
                        return true;
                    }
                    return started;
                }
            }
            started = true;
            const std::string u = buffer_.substr(pos_, unit_);
            pos_ += unit_;
            if (IsCode(u, '\r')) {
                if (!Have(unit_)) {
                    if (about::Status failure = Fill()) return *failure;
                }
                if (Have(unit_) && IsCode(buffer_.substr(pos_, unit_), '\n')) pos_ += unit_;
                return true;
            }
            if (line.size() < kLineCap) line += u;
        }
    }

  private:
    bool Have(std::size_t n) const { return buffer_.size() - pos_ >= n; }
    bool IsCode(const std::string& u, char c) const {
        if (u[0] != c) return false;
        for (std::size_t i = 1; i < u.size(); ++i)
            if (u[i] != '\0') return false;
        return true;
    }
    about::Status Fill() {
        buffer_.erase(0, pos_);
        pos_ = 0;
        if (atEnd_) return std::nullopt;
        char chunk[4096];
        const about::Result<std::size_t> n = reader_.Read(chunk, sizeof chunk);
        if (!n.ok()) return n.failure();
        if (n.value() == 0) atEnd_ = true;
        buffer_.append(chunk, std::min(n.value(), sizeof chunk));
        return std::nullopt;
    }

    about::ByteReader& reader_;
    std::size_t unit_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
};

// The characters of a line as the reader counts them: code points, whatever
// the spelling (a surrogate pair or a UTF-8 sequence is one).
std::size_t CharacterCount(const std::string& line, const Framing& framing);

// The ASCII view of a line's units: tags are ASCII in every encoding.
std::string AsciiView(const std::string& line, std::size_t unit);

} // namespace credits_check::detail
