// Where the About window's credit lines come from: the default credits file
// beside the program, a file named on the command line, or the command line's
// own text as an inline list with the closing block; and the reader of credits
// files.
#pragma once

#include <string>

#include "about/credits.h"
#include "about/errors.h"
#include "about/platform.h"

namespace about {

// The shipper's texts of the closing block. FromBuild() gives the ones the
// build was configured with (ABOUT_COPYRIGHT, ABOUT_LINE2, ...).
struct ShipperTexts {
    std::string Copyright; // line 1, bold
    std::string Line2;     // not bold
    std::string Line3;     // not bold
    std::string HomePage;
    std::string Email;
    std::string Phone;

    static ShipperTexts FromBuild();
};

// Follows the reading of a credits file line by line, as it happens.
class ReadingWatcher {
  public:
    virtual ~ReadingWatcher() = default;
    // File line `number` (from 1) as the reader made it of the file: one
    // character each, a byte of an ANSI file or a code point of a Unicode one,
    // without its line end. `failure` is what storing it ran into; the list
    // holds whatever the line left.
    virtual void LineRead(int number, const std::u32string& line, const Status& failure) = 0;
    // The file could not be read on: line `number` is not read.
    virtual void ReadFailed(int number, const Failure& failure) = 0;
};

class CreditSources {
  public:
    // All references must outlive this object.
    CreditSources(Credits& credits, ProcessInfo& process, FileSystem& files, ErrorReporter& errors,
                  ShipperTexts texts = ShipperTexts::FromBuild());

    // Fills the list once, from the source the argument text chooses:
    //  - empty (exactly): the file "dat.exe" in the program's folder;
    //  - a name FileExist accepts (the Unicode argument text): that file, as
    //    given;
    //  - anything else: 11 blank lines, the ";"-separated items ("/B" bold,
    //    "/L" a rule of 50 "-", single characters dropped), the closing block.
    // Never fails: a line that cannot be stored is skipped and the rest tried;
    // file failures are reported by RenderCreditsFile.
    void LoadCredits();

    // False when FileName is empty or only spaces; otherwise whether the file
    // system finds an ordinary file for the untrimmed name as a pattern. A
    // failure of the lookup itself is passed on.
    Result<bool> FileExist(const std::string& FileName);

    // Reads the credits file at `path` and emits one line per file line, in
    // the style its tags choose. Lines end at CR or CRLF. A file that starts
    // with a byte-order mark (UTF-8 or UTF-16LE) is read as Unicode: the mark
    // is skipped, malformed sequences read as U+FFFD, texts and face names are
    // stored in UTF-8 and the list's Encoding() becomes Utf8; any other file is
    // stored byte for byte (the ANSI code page). The first failure (opening,
    // reading, a number out of range, a line over 32767 characters, the list
    // full or its count overflowing) ends the reading: the file is closed
    // and the failure reported, as "<path>\r53File not found" for a missing
    // file and as the description alone otherwise. Lines emitted before it stay.
    void RenderCreditsFile(const std::string& path);

    // From now on every credits file read is followed by `watcher` (null: none).
    void WatchReading(ReadingWatcher* watcher) { watcher_ = watcher; }

    // The path handed to RenderCreditsFile by LoadCredits; empty in inline mode.
    const std::string& CreditsPath() const { return creditsPath_; }

  private:
    Status ReadCreditsFile(const std::string& path);
    Status EmitFileLine(const std::u32string& line, TextEncoding encoding);
    void EmitInlineList(const std::string& argumentText);
    void EmitClosingBlock();
    void Emit(const std::string& text);

    Credits& credits_;
    ProcessInfo& process_;
    FileSystem& files_;
    ErrorReporter& errors_;
    ShipperTexts texts_;
    std::string creditsPath_;
    ReadingWatcher* watcher_ = nullptr;
};

} // namespace about
