#pragma once
// Test views of element classes: how often an element paints, and on which thread.
#include <windows.h>

#include "toolkit/element/ElementPainting.h"

namespace testing_support {

// The element class with a count of the paints it begins, which is every time it draws.
template <class Base>
class PaintCounting : public Base {
public:
    int paints = 0;
    DWORD paintThread = 0;
    void OnBeginPaintHook(toolkit::PaintContext&) override {
        ++paints;
        paintThread = GetCurrentThreadId();
    }
};

}  // namespace testing_support
