// The clock as a screen reader reads it, in-process through the system's
// own accessibility calls: the client object's parts with their names,
// roles, values, states and places, their default actions, the events when
// the alarm changes, and an object that outlives its window.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "accessible.h"
#include "test_platform.h"
#include "w32test/accessible_reading.h"

namespace {

using w32test::ChildId;
using w32test::TakeText;

using namespace clockwin;
using namespace clocktest;

struct Events {
    struct Seen {
        DWORD event;
        LONG object, child;
    };
    static std::vector<Seen> seen;
    static HWND window;
    static void CALLBACK Hook(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                              DWORD) {
        if (hwnd == window) seen.push_back({event, object, child});
    }
    static int Count(DWORD event, LONG child) {
        int n = 0;
        for (const Seen& s : seen)
            n += s.event == event && s.object == OBJID_CLIENT && s.child == child;
        return n;
    }
};
std::vector<Events::Seen> Events::seen;
HWND Events::window = nullptr;

class AccessibleClock : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        platform.now = Time(19, 5, 10); // the alarm reads 7:05
        clock = std::make_unique<AlarmClock>(platform);
        ASSERT_TRUE(clock->Create());
        ShowWindow(Hwnd(), SW_SHOWNORMAL);
        SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0); // the time text
        ASSERT_EQ(AccessibleObjectFromWindow(Hwnd(), OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&acc)),
                  S_OK);
        ASSERT_NE(acc, nullptr);
    }
    void TearDown() override {
        if (acc) acc->Release();
        clock.reset();
        CoUninitialize();
    }
    HWND Hwnd() { return clock->Hwnd(); }
    std::string Name(long id) {
        BSTR b = nullptr;
        acc->get_accName(ChildId(id), &b);
        return TakeText(b);
    }
    std::string Value(long id) {
        BSTR b = nullptr;
        return acc->get_accValue(ChildId(id), &b) == S_OK ? TakeText(b) : "(none)";
    }
    std::string Description(long id) {
        BSTR b = nullptr;
        acc->get_accDescription(ChildId(id), &b);
        return TakeText(b);
    }
    std::string Action(long id) {
        BSTR b = nullptr;
        acc->get_accDefaultAction(ChildId(id), &b);
        return TakeText(b);
    }
    long Role(long id) {
        VARIANT v;
        VariantInit(&v);
        return acc->get_accRole(ChildId(id), &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
    }
    long State(long id) {
        VARIANT v;
        VariantInit(&v);
        return acc->get_accState(ChildId(id), &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
    }
    RECT Location(long id) {
        long l = 0, t = 0, w = 0, h = 0;
        acc->accLocation(&l, &t, &w, &h, ChildId(id));
        return RECT{l, t, l + w, t + h};
    }
    RECT OnScreen(HWND from, RECT r) {
        MapWindowPoints(from, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    FakePlatform platform;
    std::unique_ptr<AlarmClock> clock;
    IAccessible* acc = nullptr;
};

TEST_F(AccessibleClock, TheClientListsTheClocksPartsByTheirTooltips) {
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 7);
    VARIANT self = ChildId(CHILDID_SELF);
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(acc->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);

    const std::string time = clock->Face().TimeText();
    ASSERT_FALSE(time.empty());
    const struct {
        long id;
        const char* name;
        long role;
        std::string value;
        long state;
        const char* description;
        const char* action;
    } parts[] = {
        {kAccTime, "Current Time", ROLE_SYSTEM_STATICTEXT, time, STATE_SYSTEM_READONLY,
         "Thursday - December - 2026", "(none)"},
        {kAccAlarm, "Alarm Set To", ROLE_SYSTEM_STATICTEXT, "7:05",
         STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSED, "(none)", "(none)"},
        {kAccKnobBack, "Set Alarm", ROLE_SYSTEM_PUSHBUTTON, "(none)", 0, "Back one minute",
         "Press"},
        {kAccKnobForward, "Set Alarm", ROLE_SYSTEM_PUSHBUTTON, "(none)", 0, "Forward one minute",
         "Press"},
        {kAccSwitch, "Alarm On/Off", ROLE_SYSTEM_CHECKBUTTON, "(none)", 0, "(none)", "Check"},
        {kAccMinimize, "Minimize to Sys tray", ROLE_SYSTEM_PUSHBUTTON, "(none)", 0, "(none)",
         "Press"},
        {kAccClose, "Close", ROLE_SYSTEM_PUSHBUTTON, "(none)", 0, "(none)", "Press"},
    };
    ASSERT_EQ(GetFocus(), Hwnd()) << "shown, the clock has the keyboard";
    for (const auto& p : parts) {
        EXPECT_EQ(Name(p.id), p.name) << p.id;
        EXPECT_EQ(Role(p.id), p.role) << p.name;
        EXPECT_EQ(Value(p.id), p.value) << p.name;
        EXPECT_EQ(State(p.id), p.state | STATE_SYSTEM_FOCUSABLE) << p.name;
        EXPECT_EQ(Description(p.id), p.description) << p.name;
        EXPECT_EQ(Action(p.id), p.action) << p.name;
        IDispatch* child = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(acc->get_accChild(ChildId(p.id), &child), S_FALSE) << "a simple element";
        EXPECT_EQ(child, nullptr);
    }
    BSTR none = nullptr;
    EXPECT_EQ(acc->get_accName(ChildId(8), &none), E_INVALIDARG);
}

TEST_F(AccessibleClock, EachPartLiesWhereTheWindowDrawsItAndAHitThereFindsIt) {
    HWND face = clock->Face().Hwnd();
    RECT alarm{};
    for (Ctl c : {AlarmHour, AlarmColon, AlarmMinute}) {
        const RECT r = clock->ControlRect(c);
        UnionRect(&alarm, &alarm, &r);
    }
    const struct {
        long id;
        RECT screen;
    } parts[] = {
        {kAccTime, OnScreen(face, clock->Face().PartRect(LblTime))},
        {kAccAlarm, OnScreen(Hwnd(), alarm)},
        {kAccKnobBack, OnScreen(Hwnd(), clock->ControlRect(KnobLeftHalf))},
        {kAccKnobForward, OnScreen(Hwnd(), clock->ControlRect(KnobRightHalf))},
        {kAccSwitch, OnScreen(Hwnd(), clock->ControlRect(SwitchOffPicture))},
        {kAccMinimize, OnScreen(face, clock->Face().PartRect(LblClkMinimize))},
        {kAccClose, OnScreen(face, clock->Face().PartRect(LblCloseClk))},
    };
    RECT window{};
    GetWindowRect(Hwnd(), &window);
    for (const auto& p : parts) {
        const RECT at = Location(p.id);
        EXPECT_TRUE(EqualRect(&at, &p.screen)) << p.id << ": " << at.left << "," << at.top;
        EXPECT_FALSE(IsRectEmpty(&at)) << p.id;
        RECT inside{};
        EXPECT_TRUE(IntersectRect(&inside, &at, &window)) << p.id << " on the window";
        VARIANT hit;
        VariantInit(&hit);
        const POINT c = Centre(at);
        ASSERT_EQ(acc->accHitTest(c.x, c.y, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, p.id) << "hit at the middle of " << p.id;
    }
    // The face outside its labels is the client itself; outside the window, nothing.
    VARIANT hit;
    VariantInit(&hit);
    POINT faceSpot{30, 30};
    ClientToScreen(face, &faceSpot);
    ASSERT_EQ(acc->accHitTest(faceSpot.x, faceSpot.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    EXPECT_EQ(acc->accHitTest(window.right + 5, window.bottom + 5, &hit), S_FALSE);
}

TEST_F(AccessibleClock, StatesFollowTheSwitchTheAlarmAndTheKnob) {
    const long focusable = STATE_SYSTEM_FOCUSABLE, focused = STATE_SYSTEM_FOCUSED;
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(State(kAccSwitch), STATE_SYSTEM_CHECKED | focusable | focused);
    EXPECT_EQ(State(kAccAlarm), STATE_SYSTEM_READONLY | STATE_SYSTEM_CHECKED | focusable);
    EXPECT_EQ(Action(kAccSwitch), "Uncheck");
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(State(kAccKnobForward), STATE_SYSTEM_PRESSED | focusable) << "while the key is held";
    EXPECT_EQ(State(kAccKnobBack), focusable);
    EXPECT_EQ(Value(kAccAlarm), "7:06");
    SendMessageA(Hwnd(), WM_KEYUP, VK_RIGHT, static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(State(kAccKnobForward), focusable);
    ShowWindow(Hwnd(), SW_HIDE);
    EXPECT_TRUE(State(kAccSwitch) & STATE_SYSTEM_INVISIBLE);
}

TEST_F(AccessibleClock, DefaultActionsStepFlipAndPutAway) {
    ASSERT_EQ(acc->accDoDefaultAction(ChildId(kAccKnobForward)), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return Value(kAccAlarm) == "7:06"; }, 2000));
    ASSERT_EQ(acc->accDoDefaultAction(ChildId(kAccKnobBack)), S_OK);
    ASSERT_EQ(acc->accDoDefaultAction(ChildId(kAccKnobBack)), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return Value(kAccAlarm) == "7:04"; }, 2000));
    EXPECT_EQ(State(kAccKnobBack) & STATE_SYSTEM_PRESSED, 0) << "the knob back at rest";
    ASSERT_EQ(acc->accDoDefaultAction(ChildId(kAccSwitch)), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return clock->Alarm().AlarmArmed == clk::kTrue; }, 2000));
    EXPECT_EQ(acc->accDoDefaultAction(ChildId(kAccTime)), DISP_E_MEMBERNOTFOUND);
    ASSERT_EQ(acc->accDoDefaultAction(ChildId(kAccMinimize)), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(Hwnd()); }, 2000));
    EXPECT_TRUE(platform.shell.present) << "in the notification area";
}

TEST_F(AccessibleClock, TheAlarmsChangesAreAnnounced) {
    Events::seen.clear();
    Events::window = Hwnd();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE,
                                         GetModuleHandleA(nullptr), Events::Hook,
                                         GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    const auto count = [](DWORD e, LONG c) { return Events::Count(e, c); };

    SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0);
    EXPECT_TRUE(Events::seen.empty()) << "a tick changes nothing of the alarm";
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_UP, 1);
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_UP, 1 | (1 << 30));
    EXPECT_EQ(count(EVENT_OBJECT_VALUECHANGE, kAccAlarm), 2);
    EXPECT_EQ(count(EVENT_OBJECT_STATECHANGE, kAccSwitch), 0);
    SendMessageA(Hwnd(), WM_KEYUP, VK_UP, static_cast<LPARAM>(0xC0000001u));
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_DOWN, 1 | (1 << 30));
    SendMessageA(Hwnd(), WM_KEYUP, VK_DOWN, static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(count(EVENT_OBJECT_VALUECHANGE, kAccAlarm), 4);

    // Armed by a click: the switch and the display change state.
    const POINT sw = Centre(clock->ControlRect(SwitchOffPicture));
    SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(sw));
    SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(sw));
    EXPECT_EQ(count(EVENT_OBJECT_STATECHANGE, kAccSwitch), 1);
    EXPECT_EQ(count(EVENT_OBJECT_STATECHANGE, kAccAlarm), 1);
    // The ring disarms with the switch left on: only the display changes.
    SendMessageA(Hwnd(), WM_TIMER, kClockTick, 0);
    ASSERT_EQ(platform.player.Count("play"), 1);
    EXPECT_EQ(count(EVENT_OBJECT_STATECHANGE, kAccSwitch), 1);
    EXPECT_EQ(count(EVENT_OBJECT_STATECHANGE, kAccAlarm), 2);
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(count(EVENT_OBJECT_STATECHANGE, kAccSwitch), 2);
    EXPECT_EQ(count(EVENT_OBJECT_VALUECHANGE, kAccAlarm), 4);
    UnhookWinEvent(hook);
}

TEST_F(AccessibleClock, AnObjectHeldPastItsWindowAnswersThatItIsGone) {
    clock.reset();
    long count = -1;
    EXPECT_EQ(acc->get_accChildCount(&count), RPC_E_DISCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(acc->get_accName(ChildId(kAccTime), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
}

// A held arrow whose release goes to whatever took the keyboard (a menu
// opened from the keyboard, the activation lost, a mode cancelled) no longer
// turns the knob: drawn at rest and read as not pressed, while the menu is
// open and after it.
struct TakerRow {
    const char* what;
    void (*take)(HWND);
    bool menu; // a menu opens, and is looked at while it is open
};

void PrintTo(const TakerRow& row, std::ostream* os) {
    *os << row.what;
}

class HeldArrowTaken : public AccessibleClock, public ::testing::WithParamInterface<TakerRow> {};

TEST_P(HeldArrowTaken, EndsTheTurnOnScreenAndForTheReader) {
    const TakerRow& row = GetParam();
    int menus = 0;
    Ctl knobInMenu = kNoCtl;
    long stateInMenu = -1;
    platform.chooseFromMenu = [&](HMENU) {
        ++menus;
        knobInMenu = ShownKnob(*clock);
        stateInMenu = State(kAccKnobForward);
        return 0u; // Escape
    };
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_RIGHT, 1);
    SendMessageA(Hwnd(), WM_KEYDOWN, VK_RIGHT, 1 | (1 << 30));
    ASSERT_EQ(State(kAccKnobForward) & STATE_SYSTEM_PRESSED, STATE_SYSTEM_PRESSED);
    row.take(Hwnd());
    if (row.menu) {
        EXPECT_EQ(menus, 1) << row.what;
        EXPECT_EQ(knobInMenu, KnobAtRest) << row.what;
        EXPECT_EQ(stateInMenu & STATE_SYSTEM_PRESSED, 0) << row.what;
    }
    EXPECT_EQ(ShownKnob(*clock), KnobAtRest) << row.what;
    EXPECT_EQ(State(kAccKnobForward) & STATE_SYSTEM_PRESSED, 0) << row.what;
    EXPECT_EQ(Value(kAccAlarm), "7:07") << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldArrowTaken,
    ::testing::Values(TakerRow{"MenuKey",
                               [](HWND h) {
                                   SendMessageA(h, WM_KEYDOWN, VK_APPS, 1);
                                   SendMessageA(h, WM_KEYUP, VK_APPS,
                                                static_cast<LPARAM>(0xC0000001u));
                               },
                               true},
                      TakerRow{"ShiftF10",
                               [](HWND h) {
                                   BYTE keys[256]{};
                                   GetKeyboardState(keys);
                                   const BYTE was = keys[VK_SHIFT];
                                   keys[VK_SHIFT] = 0x80;
                                   SetKeyboardState(keys);
                                   SendMessageA(h, WM_SYSKEYDOWN, VK_F10, 1);
                                   keys[VK_SHIFT] = was;
                                   SetKeyboardState(keys);
                               },
                               true},
                      TakerRow{"Deactivated",
                               [](HWND h) { SendMessageA(h, WM_ACTIVATE, WA_INACTIVE, 0); }, false},
                      TakerRow{"ModeCancelled",
                               [](HWND h) { SendMessageA(h, WM_CANCELMODE, 0, 0); }, false}),
    [](const auto& row) { return std::string(row.param.what); });

// The focus for a screen reader is on the part the keys act on, or the
// part last clicked, and each move of it is told before the change the key
// or the click makes; so is the clock taking the keyboard, and its return
// from the notification area.
struct FocusStep {
    const char* what;
    std::function<void()> act;
    long focus;                      // accFocus afterwards
    std::vector<std::string> events; // the parts' events the step raised, in order
};

std::vector<std::string> PartEvents() {
    std::vector<std::string> out;
    for (const Events::Seen& s : Events::seen) {
        if (s.object != OBJID_CLIENT || s.child <= 0) continue; // the system's own
        const char* kind = s.event == EVENT_OBJECT_FOCUS         ? "focus "
                           : s.event == EVENT_OBJECT_STATECHANGE ? "state "
                           : s.event == EVENT_OBJECT_VALUECHANGE ? "value "
                                                                 : nullptr;
        if (kind) out.push_back(kind + std::to_string(s.child));
    }
    return out;
}

TEST_F(AccessibleClock, TheFocusIsOnThePartTheKeysActOnAndEachMoveIsTold) {
    const auto key = [this](WPARAM vk, bool down) {
        return [this, vk, down] {
            SendMessageA(Hwnd(), down ? WM_KEYDOWN : WM_KEYUP, vk,
                         down ? 1 : static_cast<LPARAM>(0xC0000001u));
        };
    };
    const auto click = [this](Ctl c) {
        return [this, c] {
            const POINT p = Centre(clock->ControlRect(c));
            SendMessageA(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(p));
            SendMessageA(Hwnd(), WM_LBUTTONUP, 0, At(p));
        };
    };
    const auto clickFace = [this](FacePart part) {
        return [this, part] {
            HWND face = clock->Face().Hwnd();
            const POINT p = Centre(clock->Face().PartRect(part));
            SendMessageA(face, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
            SendMessageA(face, WM_LBUTTONUP, 0, At(p));
        };
    };
    const std::vector<FocusStep> steps = {
        {"the keyboard taken",
         [this] {
             SetFocus(nullptr);
             SetFocus(Hwnd());
         },
         kAccAlarm,
         {"focus 2"}},
        {"Space", key(VK_SPACE, true), kAccSwitch, {"focus 5", "state 2", "state 5"}},
        {"Space let go", key(VK_SPACE, false), kAccSwitch, {}},
        {"Up", key(VK_UP, true), kAccAlarm, {"focus 2", "value 2", "state 4"}},
        {"Up again", key(VK_UP, true), kAccAlarm, {"value 2"}},
        {"Up let go", key(VK_UP, false), kAccAlarm, {"state 4"}},
        {"Enter", key(VK_RETURN, true), kAccSwitch, {"focus 5", "state 2", "state 5"}},
        {"Space again", key(VK_SPACE, true), kAccSwitch, {"state 2", "state 5"}},
        {"Down", key(VK_LEFT, true), kAccAlarm, {"focus 2", "value 2", "state 3"}},
        {"Down let go", key(VK_LEFT, false), kAccAlarm, {"state 3"}},
        {"knob's right half clicked",
         click(KnobRightHalf),
         kAccKnobForward,
         {"focus 4", "state 4", "state 4"}},
        {"alarm display clicked", click(AlarmMinute), kAccAlarm, {"focus 2"}},
        {"switch clicked", click(SwitchOnPicture), kAccSwitch, {"focus 5", "state 2", "state 5"}},
        {"time clicked", clickFace(LblTime), kAccTime, {"focus 1"}},
        {"into the tray and back",
         [&] {
             clickFace(LblClkMinimize)();
             ASSERT_FALSE(IsWindowVisible(Hwnd()));
             Events::seen.clear(); // the minimize label's focus went with the window
             SendMessageA(Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(WM_LBUTTONDBLCLK, 0));
             ASSERT_TRUE(IsWindowVisible(Hwnd()));
         },
         kAccAlarm,
         {"focus 2"}},
        {"Up after the return", key(VK_UP, true), kAccAlarm, {"value 2", "state 4"}},
    };
    Events::window = Hwnd();
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, GetModuleHandleA(nullptr),
                        Events::Hook, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    ASSERT_NE(hook, nullptr);
    for (const FocusStep& step : steps) {
        Events::seen.clear();
        step.act();
        EXPECT_EQ(PartEvents(), step.events) << step.what;
        VARIANT focus;
        VariantInit(&focus);
        ASSERT_EQ(acc->get_accFocus(&focus), S_OK) << step.what;
        EXPECT_EQ(focus.vt, VT_I4) << step.what;
        EXPECT_EQ(focus.lVal, step.focus) << step.what;
        for (long id = kAccTime; id <= kAccClose; ++id) {
            const long state = State(id);
            EXPECT_TRUE(state & STATE_SYSTEM_FOCUSABLE) << step.what << ": " << id;
            EXPECT_EQ((state & STATE_SYSTEM_FOCUSED) != 0, id == step.focus)
                << step.what << ": " << id;
        }
    }
    UnhookWinEvent(hook);
    // Without the keyboard the window has no focus to give.
    SetFocus(nullptr);
    VARIANT none;
    VariantInit(&none);
    EXPECT_EQ(acc->get_accFocus(&none), S_FALSE);
    EXPECT_EQ(State(kAccAlarm) & STATE_SYSTEM_FOCUSED, 0);
}

// The face's date tooltip (shown over the face off its labels) is what the
// reader gets as the description of the time the face shows.
TEST_F(AccessibleClock, TheFaceTellsItsDateAsTheTimesDescription) {
    HWND face = clock->Face().Hwnd();
    const std::string tip = clock->TooltipAt(face, POINT{30, 30});
    ASSERT_NE(tip, "");
    ASSERT_NE(tip, Name(kAccTime)) << "the face's own tooltip, not the time's";
    EXPECT_EQ(Description(kAccTime), tip);
}

} // namespace
