#pragma once
// Counts the GDI and USER objects the program makes and frees while a counter lives: Wine counts
// none of a process's objects (GetGuiResources gives 0), so the system calls that make and free
// DCs, bitmaps, regions and windows are replaced by counting ones. One counter at a time.
#include <memory>
#include <vector>

#include "tests/support/ImportSpy.h"

namespace testing_support {

struct GuiObjectCounts {
    int dcs = 0, gdiObjects = 0, windows = 0;
    friend bool operator==(const GuiObjectCounts&, const GuiObjectCounts&) = default;
};

class GuiObjectCounter {
public:
    GuiObjectCounter();
    ~GuiObjectCounter();
    GuiObjectCounter(const GuiObjectCounter&) = delete;
    GuiObjectCounter& operator=(const GuiObjectCounter&) = delete;

    // Every call is counted.
    bool Installed() const;
    // Made minus freed since the counter was made.
    GuiObjectCounts Counts() const;

private:
    std::vector<std::unique_ptr<ImportSpy>> spies_;
};

}  // namespace testing_support
