// The GDI object owner under Wine: it deletes what it holds exactly once,
// when it lets go of it, and never a handle it goes on holding.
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

} // namespace
