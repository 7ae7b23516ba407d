// The About window for screen readers (MSAA): its client object reads as a
// dialog named by the window's caption, whose parts are the credit lines as
// they show (their text, without the tags), one static text each.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace w32 {
class ElementAccessible;
}

namespace aboutwin {

class AboutAccessibility {
  public:
    // `lines` is read once, when a client first asks (the list is complete
    // by then: it is made by the load); `area` gives where the lines scroll,
    // in screen pixels.
    AboutAccessibility(std::function<std::vector<std::wstring>()> lines, std::function<RECT()> area)
        : lines_(std::move(lines)), area_(std::move(area)) {}
    ~AboutAccessibility();
    AboutAccessibility(const AboutAccessibility&) = delete;
    AboutAccessibility& operator=(const AboutAccessibility&) = delete;

    // WM_GETOBJECT: the client object for OBJID_CLIENT; false for the
    // objects the system makes itself.
    bool OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result);
    // The window is going: clients still holding the object get nothing.
    void Disconnect();

  private:
    std::function<std::vector<std::wstring>()> lines_;
    std::function<RECT()> area_;
    w32::ElementAccessible* object_ = nullptr;
    bool comStarted_ = false;
    bool gone_ = false; // disconnected: no new object either
};

// For the About window: its lines as `lines` gives them (the text drawn), and
// where they scroll, `area` giving that in the pixels of `surface`.
std::unique_ptr<AboutAccessibility>
MakeAccessibility(std::function<std::vector<std::wstring>()> lines, HWND surface,
                  std::function<RECT()> area);

} // namespace aboutwin
