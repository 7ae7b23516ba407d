// Scratch folders of the tests: one way to make a fresh folder and to take it
// away again with everything in it, read-only files included.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace w32test {

// Removes `dir` and all it holds. Windows refuses to delete a read-only file,
// so every entry gets its write permission back first. Nothing is reported:
// a folder that is already gone is what was wanted.
inline void RemoveTree(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

// `dir` empty and present, with its parents.
inline bool MakeFresh(const std::filesystem::path& dir) {
    RemoveTree(dir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec);
}

// A fresh folder of its own under the system's temporary folder for the
// lifetime of the object.
class TempFolder {
  public:
    explicit TempFolder(const std::wstring& name) {
        std::error_code ec;
        path_ = std::filesystem::temp_directory_path(ec) / name;
        MakeFresh(path_);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace w32test
