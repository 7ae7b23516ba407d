// The About box's file contract on a POSIX system, for the native checker:
// files read as bytes, names looked up as patterns, errors mapped onto the
// numbers the Windows box reports.
#pragma once

#include "about/platform.h"

namespace credits_check {

class PosixFileSystem : public about::FileSystem {
  public:
    about::Result<std::unique_ptr<about::ByteReader>>
    OpenForReading(const std::string& path) override;
    // Regular files only; there is no hidden or system mark to pass over.
    about::Result<bool> AnyOrdinaryFileMatches(const std::string& pattern) override;
};

} // namespace credits_check
