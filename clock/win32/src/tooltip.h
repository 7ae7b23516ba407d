// One tooltip control for windows whose parts are windowless: each window is a
// single tool with callback text, asked for the text of the part under the
// pointer; when the part changes the tip is popped so that it shows anew. The
// windows hand it their mouse messages themselves (Relay): a tool window
// subclassed by the control costs every message of that window three window
// property look-ups, each a round trip to the Wine server.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace clockwin {

class Tooltips {
  public:
    using TextAt = std::function<std::string(HWND, POINT)>;

    Tooltips() = default;
    ~Tooltips();
    Tooltips(const Tooltips&) = delete;
    Tooltips& operator=(const Tooltips&) = delete;

    bool Create(TextAt textAt);
    void AddWindow(HWND hwnd);
    // Call from the window's WM_NOTIFY; true when the notification was ours.
    bool OnNotify(LPARAM lp);
    // Call from the window's procedure with every mouse message, before the
    // window acts on it.
    void Relay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const;
    // Call from the window's WM_MOUSEMOVE with an id of the part under the
    // pointer.
    void PartChanged(HWND hwnd, int part);
    HWND Hwnd() const { return tip_; }

  private:
    HWND tip_ = nullptr;
    TextAt textAt_;
    std::string buffer_;
    HWND lastWindow_ = nullptr;
    int lastPart_ = -2;
};

} // namespace clockwin
