// The About window for screen readers (MSAA): its client object reads as a
// dialog named by the window's caption, whose parts are the credit lines as
// they show (their text, without the tags), one static text each, each at
// the place where it shows as the credits scroll, and those out of the text
// window off-screen.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "w32/accessible.h"

namespace aboutwin {

// Where a line at a list position showed in the last frame, in the pixels
// of the surface it is drawn on; false when it has not shown.
using LinePlaces = std::function<bool(int position, RECT& place)>;

class AboutAccessibility {
  public:
    // `lines` and `positions` are read once, when a client first asks (the
    // list is complete by then: it is made by the load); `area` gives where
    // the lines scroll and `places` where each showed, in screen pixels.
    AboutAccessibility(std::function<std::vector<std::wstring>()> lines,
                       std::function<std::vector<int>()> positions, std::function<RECT()> area,
                       LinePlaces places)
        : lines_(std::move(lines)), positions_(std::move(positions)), area_(std::move(area)),
          places_(std::move(places)) {}
    AboutAccessibility(const AboutAccessibility&) = delete;
    AboutAccessibility& operator=(const AboutAccessibility&) = delete;

    // WM_GETOBJECT: the client object for OBJID_CLIENT; false for the
    // objects the system makes itself.
    bool OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result);
    // The window is going: clients still holding the object get nothing.
    void Disconnect() { client_.Disconnect(); }

  private:
    std::function<std::vector<std::wstring>()> lines_;
    std::function<std::vector<int>()> positions_;
    std::function<RECT()> area_;
    LinePlaces places_;
    w32::ClientObject client_;
};

// For the About window: its lines as `lines` gives them (the text drawn),
// their list positions (from 1, in the same order), where they scroll
// (`area`) and where each showed (`places`), both in the pixels of `surface`.
std::unique_ptr<AboutAccessibility>
MakeAccessibility(std::function<std::vector<std::wstring>()> lines,
                  std::function<std::vector<int>()> positions, HWND surface,
                  std::function<RECT()> area, LinePlaces places);

} // namespace aboutwin
