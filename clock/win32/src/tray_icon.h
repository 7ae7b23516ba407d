// TrayIcon: the clock's icon in the notification area. It holds the 88-byte
// record the shell was last handed (window, icon, tooltip), fills it whole
// on every add, and deletes the icon by the same record.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "clock_platform.h"

namespace clockwin {

// The tray icon's record for `hwnd`, filled whole, in its first form.
NOTIFYICONDATAA TrayRecord(HWND hwnd, HICON icon, const std::string& tip);

class TrayIcon {
  public:
    explicit TrayIcon(ClockPlatform& platform) : platform_(platform) {}

    // Adds the icon `icon` of `hwnd` with the tooltip `tip`; an icon already
    // there stays as it was (the shell refuses a second add).
    void Add(HWND hwnd, HICON icon, const std::string& tip);
    // Deletes the icon by the record as the last add left it; an icon that
    // is not there is no harm.
    void Delete();
    // Shows `icon` in the icon's place, when the icon is there (the shell
    // keeps its own copy of the one it was handed).
    void ChangeIcon(HICON icon);
    const NOTIFYICONDATAA& Record() const { return record_; }

  private:
    ClockPlatform& platform_;
    NOTIFYICONDATAA record_{}; // all zero until the first add
    bool shown_ = false;       // the last add took, and no delete since
};

} // namespace clockwin
