// TrayIcon: the notification-area icon's record and its shell calls.
#include "tray_icon.h"

#include <cstring>

#include "clock/tray.h"

namespace clockwin {

NOTIFYICONDATAA TrayRecord(HWND hwnd, HICON icon, const std::string& tip) {
    static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == clk::kTrayRecordBytes,
                  "the first form of the record is 88 bytes in a 32-bit program");
    const auto field = clk::TipField(tip);
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = hwnd;
    data.uID = clk::kTrayIconId;
    data.uFlags = clk::kTrayFlags;
    data.uCallbackMessage = clk::kTrayCallbackMsg;
    data.hIcon = icon;
    std::memcpy(data.szTip, field.data(), field.size());
    return data;
}

void TrayIcon::Add(HWND hwnd, HICON icon, const std::string& tip) {
    record_ = TrayRecord(hwnd, icon, tip);
    // A failed add (the icon already there) leaves the one there shown.
    shown_ = platform_.NotifyIcon(NIM_ADD, &record_) || shown_;
}

void TrayIcon::Delete() {
    platform_.NotifyIcon(NIM_DELETE, &record_);
    shown_ = false;
}

void TrayIcon::ChangeIcon(HICON icon) {
    if (!shown_) return;
    record_.hIcon = icon;
    NOTIFYICONDATAA change = record_;
    change.uFlags = NIF_ICON;
    platform_.NotifyIcon(NIM_MODIFY, &change);
}

} // namespace clockwin
