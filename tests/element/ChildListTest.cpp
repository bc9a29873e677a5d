// The sibling list on its own: elements that are not created, linked through their fields only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HostFixture.h"
#include "toolkit/element/ChildList.h"

using namespace toolkit;
using namespace testing_support;

namespace {

struct Owner {
    Handle first = 0, last = 0;
    ChildList List() { return ChildList(first, last); }
};

// The members' names in list order, read by the list's own walk and checked against the raw links.
std::string Order(Owner& owner, const std::vector<TestElement*>& named) {
    ExpectListConsistent(owner.first, owner.last, 0, nullptr);
    std::string order;
    for (Element& member : owner.List())
        for (size_t i = 0; i < named.size(); ++i)
            if (&member == named[i]) order += static_cast<char>('a' + i);
    return order;
}

TEST(ChildList, AppendPrependAndRemoveKeepTheLinks) {
    enum Operation { kAppend, kPrepend, kRemove };
    struct Step {
        Operation operation;
        int element;  // 0 a, 1 b, 2 c
        bool removed;
        const char* order;
    };
    const Step steps[] = {
        {kAppend, 0, false, "a"},   {kAppend, 1, false, "ab"},  {kPrepend, 2, false, "cab"},
        {kRemove, 0, true, "cb"},   {kRemove, 0, false, "cb"},  {kPrepend, 0, false, "acb"},
        {kRemove, 1, true, "ac"},   {kRemove, 0, true, "c"},    {kRemove, 2, true, ""},
        {kPrepend, 1, false, "b"},  {kAppend, 2, false, "bc"},  {kRemove, 2, true, "b"},
    };
    TestElement a, b, c;
    const std::vector<TestElement*> named{&a, &b, &c};
    Owner owner;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        Element& element = *named[step.element];
        switch (step.operation) {
        case kAppend: owner.List().Append(element); break;
        case kPrepend: owner.List().Prepend(element); break;
        case kRemove: EXPECT_EQ(owner.List().Remove(element), step.removed) << "step " << i; break;
        }
        EXPECT_EQ(Order(owner, named), step.order) << "step " << i;
        EXPECT_EQ(owner.List().Empty(), std::string(step.order).empty()) << "step " << i;
    }
}

// Links that look right from one side (a previous sibling that leads on to the element, or the
// element as a middle member of another list) are no proof of membership.
TEST(ChildList, AnElementOfAnotherListIsNeitherFoundNorRemoved) {
    TestElement a, b, c, x, y, z;
    Owner mine, other;
    for (TestElement* e : {&a, &b, &c}) mine.List().Append(*e);
    for (TestElement* e : {&x, &y, &z}) other.List().Append(*e);

    EXPECT_FALSE(mine.List().Contains(y));
    EXPECT_FALSE(mine.List().Remove(y));
    EXPECT_EQ(Order(other, {&x, &y, &z}), "abc");
    EXPECT_EQ(y.EP_PREVSIBLING, x.Self());

    // Stale links of an element outside every list.
    TestElement stale;
    stale.EP_PREVSIBLING = a.Self();
    stale.EP_NEXTSIBLING = b.Self();
    EXPECT_FALSE(mine.List().Remove(stale));
    EXPECT_EQ(Order(mine, {&a, &b, &c}), "abc");
}

TEST(ChildList, TheWalkSurvivesRemovingTheCurrentMember) {
    TestElement a, b, c;
    Owner owner;
    for (TestElement* e : {&a, &b, &c}) owner.List().Append(*e);
    std::vector<const Element*> seen;
    for (Element& member : owner.List()) {
        seen.push_back(&member);
        owner.List().Remove(member);
    }
    EXPECT_EQ(seen, (std::vector<const Element*>{&a, &b, &c}));
    EXPECT_TRUE(owner.List().Empty());
    EXPECT_EQ(owner.last, 0u);
}

}  // namespace
