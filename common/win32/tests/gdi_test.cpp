// The GDI object and icon owners under Wine: each deletes what it holds
// exactly once, when it lets go of it, and never a handle it goes on holding.
#include "w32/dpi.h"
#include "w32/gdi.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

bool Alive(HGDIOBJ h) {
    return GetObjectType(h) != 0;
}

TEST(GdiObject, ResetToTheHandleItHoldsKeepsItAlive) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(Alive(brush));
    {
        w32::Brush owner(brush);
        owner.Reset(brush);
        EXPECT_EQ(owner.Get(), brush);
        EXPECT_TRUE(Alive(brush)) << "still held, so not deleted";
    }
    EXPECT_FALSE(Alive(brush)) << "deleted once, with its owner";
}

TEST(GdiObject, ResetToAnotherHandleDeletesTheOldOneOnly) {
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH second = CreateSolidBrush(RGB(4, 5, 6));
    {
        w32::Brush owner(first);
        owner.Reset(second);
        EXPECT_FALSE(Alive(first));
        EXPECT_TRUE(Alive(second));
        owner.Reset();
        EXPECT_FALSE(Alive(second));
        EXPECT_FALSE(owner);
    }
}

TEST(GdiObject, AMoveHandsTheHandleOverAndAMoveOntoItselfKeepsIt) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    w32::Brush first(brush);
    w32::Brush second(std::move(first));
    EXPECT_EQ(second.Get(), brush);
    EXPECT_FALSE(first);
    w32::Brush& same = second;
    second = std::move(same);
    EXPECT_EQ(second.Get(), brush);
    EXPECT_TRUE(Alive(brush));
    second.Reset();
    EXPECT_FALSE(Alive(brush));
}

bool IconAlive(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

HICON MakeIcon() {
    static const BYTE andMask[32 * 4] = {};
    static const BYTE xorMask[32 * 4] = {};
    return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andMask, xorMask);
}

TEST(OwnedIcon, ResetToTheIconItHoldsKeepsItAndAnotherDestroysTheOldOneOnly) {
    HICON first = MakeIcon();
    HICON second = MakeIcon();
    ASSERT_TRUE(IconAlive(first));
    ASSERT_TRUE(IconAlive(second));
    {
        w32::OwnedIcon owner(first);
        owner.Reset(first);
        EXPECT_TRUE(IconAlive(first)) << "still held, so not destroyed";
        owner.Reset(second);
        EXPECT_FALSE(IconAlive(first));
        EXPECT_TRUE(IconAlive(second));
    }
    EXPECT_FALSE(IconAlive(second)) << "destroyed once, with its owner";
}

} // namespace
