/*
 * Tests the handle-based object model, in which each ToolkitObject has a non-zero handle from
 * Self, and GetObjectField, SetObjectField and CallMethod reach members through that handle;
 * handle 0 or a handle of another class reads 0 and runs nothing. Also checks CallRoutine, the
 * RectF helpers and GetWorkArea against the system.
 */
#include <gtest/gtest.h>

#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/base/WorkArea.h"

#include <windows.h>

namespace toolkit {
namespace {

// value starts at 7, and calls counts runs of Add so tests can tell whether the method ran.
class Counter : public ToolkitObject {
public:
    int value = 7;
    int calls = 0;
    int Add(int amount) {
        ++calls;
        return value += amount;
    }
    int Value() const { return value; }
};

// A second class, used to pass a handle of the wrong type.
class Other : public ToolkitObject {};

TEST(ObjectModel, HandleIsTheObjectsStableNonZeroIdentity) {
    Counter a;
    EXPECT_NE(a.Self(), 0u);
    EXPECT_EQ(a.Self(), HandleOf(&a));
    EXPECT_EQ(ObjectFromHandle<Counter>(a.Self()), &a);
}

TEST(ObjectModel, HandleZeroReadsZeroWritesNothingAndCallsNothing) {
    EXPECT_EQ(GetObjectField(0, &Counter::value), 0);
    SetObjectField(0, &Counter::value, 5);  // must not crash
    EXPECT_EQ(CallMethod(0, &Counter::Add, 3), 0);
    EXPECT_EQ(CallMethod(0, &Counter::Value), 0);
}

TEST(ObjectModel, FieldsAndOperationsThroughALiveHandle) {
    Counter c;
    SetObjectField(c.Self(), &Counter::value, 10);
    EXPECT_EQ(GetObjectField(c.Self(), &Counter::value), 10);
    // Add returns the new value, 10 + 5 = 15, and the call count shows it ran once.
    EXPECT_EQ(CallMethod(c.Self(), &Counter::Add, 5), 15);
    EXPECT_EQ(CallMethod(c.Self(), &Counter::Value), 15);
    EXPECT_EQ(c.calls, 1);
}

TEST(ObjectModel, OperationOfAnotherClassCallsNothing) {
    Other other;
    // The handle is checked against the member's class, so nothing runs and 0 comes back.
    EXPECT_EQ(CallMethod(other.Self(), &Counter::Add, 1), 0);
    EXPECT_EQ(GetObjectField(other.Self(), &Counter::value), 0);
}

// Counts calls so the null-routine case can show that nothing ran.
int g_routineCalls = 0;
int Routine(int a, int b) {
    ++g_routineCalls;
    return a * 10 + b;
}

TEST(ObjectModel, CallRoutineOfNoRoutineGivesZero) {
    int (*none)(int, int) = nullptr;
    g_routineCalls = 0;
    EXPECT_EQ(CallRoutine(none, 1, 2), 0);
    EXPECT_EQ(g_routineCalls, 0);
    // 1 * 10 + 2 = 12, with exactly one call.
    EXPECT_EQ(CallRoutine(&Routine, 1, 2), 12);
    EXPECT_EQ(g_routineCalls, 1);
}

TEST(RectF, TruncationIsTowardZero) {
    struct Case {
        float in;
        int out;
    };
    for (const Case c : {Case{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}, {-0.5f, 0}, {7.0f, 7}})
        EXPECT_EQ(Trunc(c.in), c.out) << c.in;
}

TEST(RectF, MakeRectFFillsAndReturnsASeparateCopy) {
    RectF target;
    RectF copy = MakeRectF(1, 2, 30, 40, target);
    EXPECT_EQ(target, (RectF{1, 2, 30, 40}));
    EXPECT_EQ(copy, target);
    copy.x = 99;
    // The returned copy is separate: changing it leaves target unchanged.
    EXPECT_EQ(target.x, 1);
}

TEST(RectF, AdjustTreatsAbsentAmountsAsZero) {
    RectF r{10, 10, 100, 50};
    // Absent amounts count as 0: x grows by 1, width shrinks by 2, and y and height are unchanged.
    AdjustRectF(1, std::nullopt, -2, std::nullopt, r);
    EXPECT_EQ(r, (RectF{11, 10, 98, 50}));
}

TEST(WorkArea, MatchesTheSystem) {
    RECT expected{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &expected, 0));
    WorkArea area;
    GetWorkArea(area);
    EXPECT_EQ(area.left, expected.left);
    EXPECT_EQ(area.top, expected.top);
    EXPECT_EQ(area.width, expected.right - expected.left);
    EXPECT_EQ(area.height, expected.bottom - expected.top);
}

}  // namespace
}  // namespace toolkit
