// The clock as a screen reader in another process reads it: the client
// object of its window, handed across processes by the system, with the
// parts' names and the alarm's value.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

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

} // namespace
