// The clock as a screen reader in another process reads it: the client
// object of its window, handed across processes by the system, with the
// parts' names and the alarm's value; and a listener started before the
// clock, which hears the focus come to the alarm display and its new value
// at Up.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "w32test/accessible_reading.h"

namespace {

using w32test::ChildId;
using w32test::TakeText;

using namespace e2e;

TEST(ClockReaderE2E, AnotherProcessReadsThePartsByTheirNames) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        Program clock(DistDir() + "\\clock.exe", "", DistDir());
        ASSERT_TRUE(clock.Started());
        HWND window = clock.WaitWindow("AlarmClock", 10000);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitDrawn(window, 5000));
        IAccessible* acc = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&acc)),
                  S_OK);
        ASSERT_NE(acc, nullptr);
        long count = 0;
        EXPECT_EQ(acc->get_accChildCount(&count), S_OK);
        EXPECT_EQ(count, 7);
        const char* names[] = {"Current Time", "Alarm Set To",         "Set Alarm", "Set Alarm",
                               "Alarm On/Off", "Minimize to Sys tray", "Close"};
        for (long id = 1; id <= 7; ++id) {
            BSTR name = nullptr;
            EXPECT_EQ(acc->get_accName(ChildId(id), &name), S_OK) << id;
            EXPECT_EQ(TakeText(name), names[id - 1]);
        }
        // The alarm of a fresh clock is the time of start: h:mm.
        BSTR value = nullptr;
        EXPECT_EQ(acc->get_accValue(ChildId(2), &value), S_OK);
        const std::string alarm = TakeText(value);
        EXPECT_TRUE(alarm.size() >= 4 && alarm[alarm.size() - 3] == ':') << alarm;
        acc->Release();
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(clock.WaitExit(5000));
    }
    CoUninitialize();
}

// The clock's part events as a listener in another process gets them.
std::vector<std::string> heard;

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    char cls[32] = "";
    if (!hwnd || object != OBJID_CLIENT || child <= 0) return;
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) != "AlarmClock") return;
    if (event == EVENT_OBJECT_FOCUS) heard.push_back("focus " + std::to_string(child));
    if (event == EVENT_OBJECT_VALUECHANGE) heard.push_back("value " + std::to_string(child));
}

// Out-of-context events come through this thread's messages.
bool HeardAfter(const std::vector<std::string>& wanted, DWORD ms) {
    return WaitUntil(
        [&] {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            std::size_t at = 0;
            for (const std::string& e : heard)
                if (at < wanted.size() && e == wanted[at]) ++at;
            return at == wanted.size();
        },
        ms);
}

TEST(ClockReaderE2E, AListenerHearsTheFocusOnTheAlarmAndThenItsValueAtUp) {
    heard.clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         Heard, 0, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    MoveMouse(POINT{5, 5});
    Program clock(DistDir() + "\\clock.exe", "", DistDir());
    ASSERT_TRUE(clock.Started());
    HWND window = clock.WaitWindow("AlarmClock", 10000);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitDrawn(window, 5000));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 3000));
    EXPECT_TRUE(HeardAfter({"focus 2"}, 5000)) << "the alarm display has the focus";
    const std::size_t before = heard.size();
    KeyPress(VK_UP);
    EXPECT_TRUE(HeardAfter({"focus 2", "value 2"}, 5000)) << "Up: the new alarm time";
    for (std::size_t i = before; i < heard.size(); ++i)
        EXPECT_NE(heard[i], "focus 2") << "the focus stays where it was: no second focus";
    UnhookWinEvent(hook);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitExit(5000));
}

} // namespace
