// Files for the native checker: open(2) and read(2), glob(3) for patterns.
#include "posix_files.h"

#include <cerrno>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

namespace credits_check {

namespace {

class FdReader : public about::ByteReader {
  public:
    explicit FdReader(int fd) : fd_(fd) {}
    ~FdReader() override { close(fd_); }
    FdReader(const FdReader&) = delete;
    FdReader& operator=(const FdReader&) = delete;

    about::Result<std::size_t> Read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t n = read(fd_, buffer, capacity);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) return about::Failure(about::kDeviceIOError);
        }
    }

  private:
    int fd_;
};

int16_t NumberFor(int error, const std::string& path) {
    switch (error) {
    case ENOENT: {
        // A missing folder on the way is "Path not found", as on Windows.
        const std::size_t slash = path.find_last_of('/');
        struct stat folder {};
        if (slash != std::string::npos && slash > 0 &&
            stat(path.substr(0, slash).c_str(), &folder) != 0)
            return about::kPathNotFound;
        return about::kFileNotFound;
    }
    case ENOTDIR:
        return about::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return about::kPathFileAccessError;
    case ENAMETOOLONG:
        return about::kBadFileNameOrNumber;
    case EMFILE:
    case ENFILE:
        return about::kTooManyFiles;
    default:
        return about::kPathFileAccessError;
    }
}

} // namespace

about::Result<std::unique_ptr<about::ByteReader>>
PosixFileSystem::OpenForReading(const std::string& path) {
    // Windows rejects wildcards in a name to open.
    if (path.empty() || path.find_first_of("*?") != std::string::npos)
        return about::Failure(about::kBadFileNameOrNumber);
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return about::Failure(NumberFor(errno, path));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        close(fd);
        // Devices and pipes could keep a read waiting for ever.
        return about::Failure(folder ? about::kPathFileAccessError : about::kBadFileNameOrNumber);
    }
    return std::unique_ptr<about::ByteReader>(new FdReader(fd));
}

about::Result<bool> PosixFileSystem::AnyOrdinaryFileMatches(const std::string& pattern) {
    glob_t found{};
    const int result = glob(pattern.c_str(), GLOB_NOESCAPE, nullptr, &found);
    bool any = false;
    if (result == 0) {
        for (std::size_t i = 0; i < found.gl_pathc && !any; ++i) {
            struct stat info {};
            any = stat(found.gl_pathv[i], &info) == 0 && S_ISREG(info.st_mode);
        }
    }
    globfree(&found);
    return any;
}

} // namespace credits_check
