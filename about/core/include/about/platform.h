// What the About box's core needs from its platform, as small interfaces the
// Win32 shell implements (tests implement them in memory). Each contract is
// stated here, where it is declared.
//
// Paths, and the texts handed to the error box, are UTF-8: the platform takes
// them to and from the system's UTF-16 calls, so a folder named in any script
// works. What a file contains is bytes; the core decides how to read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "about/errors.h"

namespace about {

// An open file, read as raw bytes.
// Destroying the reader closes the file; the core drops it as soon as it has
// finished reading or has failed, so the file is never held open longer.
class ByteReader {
  public:
    virtual ~ByteReader() = default;
    // Reads up to `capacity` (> 0) bytes into `buffer`. Returns the number
    // read, 0 only at the end of the file, or the failure of the read.
    virtual Result<std::size_t> Read(char* buffer, std::size_t capacity) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Opens `path` (absolute, or relative to the current directory) for
    // reading, sharing it with other readers, writers and deleters (an editor
    // may hold it open). Fails with kFileNotFound, kPathNotFound, kPermissionDenied,
    // kBadFileNameOrNumber (malformed names, wildcard patterns, and devices
    // or pipes, whose reads could wait for ever),
    // kPathFileAccessError or another number of errors.h.
    virtual Result<std::unique_ptr<ByteReader>> OpenForReading(const std::string& path) = 0;

    // Looks `pattern` up as a file-name pattern ("*" and "?" honoured, relative
    // names against the current directory). True when at least one match is
    // an ordinary file: folders, volume labels, devices ("NUL", "COM1") and
    // hidden or system files are passed over, and every match is looked at,
    // not only the first. No match is false; a failure means the lookup itself failed (a name the
    // file system rejects, for instance), not that nothing matched.
    virtual Result<bool> AnyOrdinaryFileMatches(const std::string& pattern) = 0;
};

class ProcessInfo {
  public:
    virtual ~ProcessInfo() = default;
    // The raw rest of the command line after the program's own name and the
    // blanks that follow it: quotes kept, inner and trailing spaces kept. On
    // Win32 the ANSI command line: this is the text the inline list shows.
    virtual std::string ArgumentText() = 0;
    // The same argument text as the system's Unicode command line gives it,
    // in UTF-8: what a credits file named on the command line is looked up
    // and opened as. Platforms whose command line has one form give
    // ArgumentText().
    virtual std::string UnicodeArgumentText() { return ArgumentText(); }
    // The folder of the running executable, in UTF-8, without a trailing
    // separator, except a drive root such as "C:\", which keeps its one.
    virtual std::string ProgramFolder() = 0;
};

class ErrorReporter {
  public:
    virtual ~ErrorReporter() = default;
    // Shows `text` (UTF-8) to the user and returns when they have dismissed it. The
    // Win32 side uses a modal box titled "Error" with the stop icon and OK.
    virtual void ShowError(const std::string& text) = 0;
};

class SystemColors {
  public:
    virtual ~SystemColors() = default;
    // The colour (0x00BBGGRR) of system colour `index` (the NN of 0x800000NN),
    // or nothing when the platform has no such system colour.
    virtual std::optional<uint32_t> SystemColor(int index) const = 0;
};

} // namespace about
