// A real About window created in-process on the real Win32 platform, with
// the recording shell, driven by sending it real messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "about_window.h"
#include "test_support.h"
#include "win32_platform.h"

namespace abouttest {

class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() : dir("window") {}

    // Opens the window with `arguments` as the command line's argument text.
    void Open(const std::string& arguments, bool show = false) {
        process.arguments = arguments;
        process.folder = dir.Path();
        window = std::make_unique<aboutwin::AboutWindow>(
            aboutwin::AboutPlatform{process, files, errors, colors, shell});
        ASSERT_TRUE(window->Create());
        hwnd = window->Hwnd();
        if (show) window->Show(SW_SHOWNORMAL);
    }
    // Opens the window on a credits file holding `bytes`.
    void OpenFile(const std::string& bytes, bool show = false) {
        Open(dir.Write("credits.txt", bytes), show);
    }

    void Tick(UINT_PTR timer, int times = 1) {
        for (int i = 0; i < times; ++i)
            SendMessageA(hwnd, WM_TIMER, timer, 0);
    }
    void Scroll(int times = 1) { Tick(aboutwin::AboutWindow::kScroll, times); }
    HWND PicOut() const { return window->picOut().Hwnd(); }
    void Send(HWND to, UINT msg, WPARAM wp = 0) { SendMessageA(to, msg, wp, MAKELPARAM(20, 20)); }

    RECT WindowRect() const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }

    ScratchDir dir;
    FixedProcess process;
    aboutwin::Win32FileSystem files;
    RecordedErrors errors;
    aboutwin::Win32SystemColors colors;
    RecordingShell shell;
    std::unique_ptr<aboutwin::AboutWindow> window;
    HWND hwnd = nullptr;
};

} // namespace abouttest
