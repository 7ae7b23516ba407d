// The About window as a screen reader reads it, in-process through the
// system's accessibility calls: a dialog named "About" whose parts are the
// credit lines' shown text, in order, without their tags or blank lines.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "w32test/accessible_reading.h"
#include "window_fixture.h"

namespace {

using w32test::ChildId;

class AccessibleAbout : public abouttest::WindowFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override {
        if (acc) acc->Release();
        window.reset();
        CoUninitialize();
    }
    void Read() {
        ASSERT_EQ(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&acc)),
                  S_OK);
        ASSERT_NE(acc, nullptr);
    }
    std::wstring Name(long id) {
        BSTR b = nullptr;
        if (acc->get_accName(ChildId(id), &b) != S_OK) return L"(none)";
        std::wstring s(b, SysStringLen(b));
        SysFreeString(b);
        return s;
    }
    long Role(long id) {
        VARIANT v;
        VariantInit(&v);
        return acc->get_accRole(ChildId(id), &v) == S_OK ? v.lVal : -1;
    }
    IAccessible* acc = nullptr;
};

TEST_F(AccessibleAbout, ADialogNamedAboutWhoseLinesAreTheShownText) {
    // Greek letters in bytes of code page 1253, read as the line's font reads them.
    OpenFile("Big and bold<F.SIZEX:20><F.BOLD>\r\n\r\n   \r\nPlain\r\n"
             "\xD9\xEC\xDD\xE3\xE1<F.NAMEX:Arial><F.CAHRS:161>\r\nLast<F.COLOR:&HFFFFFF>\r\n",
             true);
    Read();
    EXPECT_EQ(Role(CHILDID_SELF), ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(Name(CHILDID_SELF), L"About");
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    const std::wstring lines[] = {L"Big and bold", L"Plain", L"\u03a9\u03bc\u03ad\u03b3\u03b1",
                                  L"Last"};
    ASSERT_EQ(count, 4) << "blank lines have no part";
    for (long id = 1; id <= count; ++id) {
        EXPECT_EQ(Name(id), lines[id - 1]) << id;
        EXPECT_EQ(Role(id), ROLE_SYSTEM_STATICTEXT) << id;
        VARIANT state;
        VariantInit(&state);
        ASSERT_EQ(acc->get_accState(ChildId(id), &state), S_OK);
        EXPECT_TRUE(state.lVal & STATE_SYSTEM_READONLY);
        // Where the credits scroll, inside the window.
        long l = 0, t = 0, w = 0, h = 0;
        ASSERT_EQ(acc->accLocation(&l, &t, &w, &h, ChildId(id)), S_OK);
        RECT win{};
        GetWindowRect(hwnd, &win);
        EXPECT_GT(w, 0);
        EXPECT_GE(l, win.left);
        EXPECT_LE(l + w, win.right);
    }
    EXPECT_EQ(Name(count + 1), L"(none)");
}

TEST_F(AccessibleAbout, AnInlineListReadsAsItsWordsAndTheClosingBlock) {
    Open("Hello/B;World;/L", true);
    Read();
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    ASSERT_GE(count, 3);
    EXPECT_EQ(Name(1), L"Hello") << "no suffix";
    EXPECT_EQ(Name(2), L"World");
    EXPECT_EQ(Name(3), std::wstring(50, L'-')) << "the rule as it shows";
}

TEST_F(AccessibleAbout, EachLineReadsInTheCodePageItIsDrawnIn) {
    // The same two letters under every charset a line may name: those outside
    // 0..255 are drawn in the default set, so they read as the default set.
    struct Case {
        int charset;
        UINT codePage; // the one the drawn font's character set stands for
    } const cases[] = {
        {0, 1252},      {1, 1252},   {161, 1253}, {204, 1251},  {238, 1250},
        {256, 1252},    {258, 1252}, {-1, 1252},  {-256, 1252}, {32767, 1252},
        {-32768, 1252}, {417, 1252}, // 417 & 255 is 161, which it must not become
        {2, CP_SYMBOL},
    };
    const std::string text = "Hello \xC1\xE9";
    std::string file;
    for (const Case& c : cases)
        file += text + "<F.NAMEX:Arial><F.CAHRS:" + std::to_string(c.charset) + ">\r\n";
    OpenFile(file, true);
    Read();
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, static_cast<long>(std::size(cases)));
    for (long id = 1; id <= count; ++id) {
        const Case& c = cases[id - 1];
        SCOPED_TRACE(c.charset);
        wchar_t wide[16] = {};
        const int n = MultiByteToWideChar(c.codePage, 0, text.data(), static_cast<int>(text.size()),
                                          wide, 16);
        ASSERT_GT(n, 0);
        EXPECT_EQ(Name(id), std::wstring(wide, static_cast<std::size_t>(n)));
    }
}

TEST_F(AccessibleAbout, TheKeysStillEndTheBoxAndTheObjectOutlivesIt) {
    Open("Hello", true);
    Read();
    SendMessageA(PicOut(), WM_CHAR, 'q', 1);
    EXPECT_EQ(shell.ends, 1) << "a character key ends the box at once";
    window.reset();
    long count = -1;
    EXPECT_EQ(acc->get_accChildCount(&count), RPC_E_DISCONNECTED);
}

// Each line is where it shows as the credits scroll: its own height, one
// below the other, centred, moving up a pixel a frame; those out of the text
// window are off-screen, and a hit finds only a line in view.
TEST_F(AccessibleAbout, EachLineIsWhereItShowsAndThoseOutOfViewAreOffScreen) {
    std::string credits;
    for (int i = 0; i < 30; ++i)
        credits += i % 3 == 1 ? "Large line<F.SIZEX:20>\r\n" : "small<F.SIZEX:8>\r\n";
    OpenFile(credits, true);
    Read();
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 30);
    RECT area = window->TextArea();
    MapWindowPoints(PicOut(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    const auto place = [&](long id) {
        long l = 0, t = 0, w = 0, h = 0;
        EXPECT_EQ(acc->accLocation(&l, &t, &w, &h, ChildId(id)), S_OK);
        return RECT{l, t, l + w, t + h};
    };
    const auto offScreen = [&](long id) {
        VARIANT state;
        VariantInit(&state);
        EXPECT_EQ(acc->get_accState(ChildId(id), &state), S_OK);
        return (state.lVal & STATE_SYSTEM_OFFSCREEN) != 0;
    };
    // Until the first frame the text window shows only its background.
    for (long id = 1; id <= count; ++id)
        EXPECT_TRUE(offScreen(id)) << id << " before the first frame";
    Scroll();
    std::vector<RECT> before;
    for (long id = 1; id <= count; ++id)
        before.push_back(place(id));
    EXPECT_GE(before[0].top, area.top) << "the first frame starts at the top";
    EXPECT_LT(before[0].top, area.top + 10);
    bool someOut = false;
    for (long id = 1; id <= count; ++id) {
        const RECT& r = before[static_cast<std::size_t>(id - 1)];
        EXPECT_GT(r.bottom, r.top) << id;
        EXPECT_LE(std::abs((r.left + r.right) - (area.left + area.right)), 1) << id << " centred";
        if (id > 1) {
            EXPECT_GE(r.top, before[static_cast<std::size_t>(id - 2)].bottom) << id;
        }
        RECT inside{};
        const bool seen = IntersectRect(&inside, &r, &area) != FALSE;
        EXPECT_EQ(offScreen(id), !seen) << id;
        someOut |= !seen;
    }
    ASSERT_TRUE(someOut) << "a strip taller than the text window";
    const RECT& small = before[0];
    const RECT& large = before[1];
    EXPECT_GT(large.bottom - large.top, small.bottom - small.top) << "each at its own height";
    EXPECT_GT(large.right - large.left, small.right - small.left);

    // Scrolled until the first line has left the window at the top.
    const int ticks = before[0].bottom - area.top + 1;
    Scroll(ticks);
    for (long id = 1; id <= count; ++id) {
        const RECT r = place(id);
        EXPECT_EQ(r.top, before[static_cast<std::size_t>(id - 1)].top - ticks) << id;
        RECT inside{};
        EXPECT_EQ(offScreen(id), IntersectRect(&inside, &r, &area) == FALSE) << id;
    }
    EXPECT_TRUE(offScreen(1)) << "risen out of view";
    // A hit in view finds the line there; above the text window, no line.
    const RECT third = place(3);
    ASSERT_FALSE(offScreen(3));
    VARIANT hit;
    VariantInit(&hit);
    const POINT mid{(third.left + third.right) / 2,
                    ((third.top > area.top ? third.top : area.top) + third.bottom) / 2};
    ASSERT_EQ(acc->accHitTest(mid.x, mid.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 3);
    VariantInit(&hit);
    const RECT first = place(1);
    acc->accHitTest((first.left + first.right) / 2, (first.top + first.bottom) / 2, &hit);
    EXPECT_FALSE(hit.vt == VT_I4 && hit.lVal == 1) << "the line out of view is not hit";
}

} // namespace
