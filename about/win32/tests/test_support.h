// Helpers of the in-process Win32 tests: a scratch folder with real files, a
// fixed command line, a recorded error box and a recording shell (so nothing
// blocks on a menu and nothing ends the test process).
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "about/platform.h"
#include "about_window.h"
#include "w32test/temp_folder.h"

namespace abouttest {

// A fresh folder under %TEMP%, removed with everything in it at the end.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name) {
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        path_ =
            std::string(temp) + "about_win32_" + name + "_" + std::to_string(GetCurrentProcessId());
        Remove(path_);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchDir() { Remove(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

    std::string Write(const std::string& name, const std::string& bytes,
                      DWORD attributes = 0) const {
        const std::string file = *this / name;
        FILE* f = std::fopen(file.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        if (attributes) SetFileAttributesA(file.c_str(), attributes);
        return file;
    }
    std::string Folder(const std::string& name) const {
        CreateDirectoryA((*this / name).c_str(), nullptr);
        return *this / name;
    }

  private:
    // The folder's name is in the ANSI code page, as the A calls above take it.
    static void Remove(const std::string& dir) {
        std::wstring wide(dir.size(), L'\0');
        wide.resize(static_cast<std::size_t>(
            MultiByteToWideChar(CP_ACP, 0, dir.data(), static_cast<int>(dir.size()), &wide[0],
                                static_cast<int>(wide.size()))));
        w32test::RemoveTree(wide);
    }
    std::string path_;
};

// Changes the current directory for one scope.
class InDirectory {
  public:
    explicit InDirectory(const std::string& dir) {
        char old[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, old);
        old_ = old;
        SetCurrentDirectoryA(dir.c_str());
    }
    ~InDirectory() { SetCurrentDirectoryA(old_.c_str()); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    std::string old_;
};

class FixedProcess : public about::ProcessInfo {
  public:
    std::string arguments;
    std::string folder = "C:\\nowhere";
    std::string ArgumentText() override { return arguments; }
    std::string ProgramFolder() override { return folder; }
};

class RecordedErrors : public about::ErrorReporter {
  public:
    std::vector<std::string> shown;
    void ShowError(const std::string& text) override { shown.push_back(text); }
};

class RecordingShell : public aboutwin::AboutShell {
  public:
    struct Animation {
        HWND hwnd;
        DWORD ms;
        DWORD flags;
        bool visibleBefore;
    };
    int ends = 0;
    int closed = 0;
    std::vector<Animation> animations;
    // The popups shown: the text of each item.
    std::vector<std::vector<std::string>> popups;
    UINT choice = 0; // what the user picks in a popup; 0 dismisses it

    void EndAtOnce() override { ++ends; }
    void Animate(HWND hwnd, DWORD ms, DWORD flags) override {
        animations.push_back({hwnd, ms, flags, IsWindowVisible(hwnd) != FALSE});
    }
    UINT TrackPopup(HMENU menu, HWND, POINT) override {
        std::vector<std::string> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64] = "";
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        popups.push_back(items);
        return choice;
    }
    void Closed() override { ++closed; }
};

} // namespace abouttest
