#pragma once
// Counts of the GDI and USER objects the program makes and frees, kept through replaced imports
// of the calls that make and free them (DCs, bitmaps, regions, windows). Wine does not count a
// process's objects (GetGuiResources gives 0), so a test that checks for leaks counts the
// toolkit's own calls instead, while an ObjectCounting is alive.
#include <memory>
#include <vector>

#include "tests/support/ImportSpy.h"

namespace testing_support {

struct ObjectCounts {
    int dcs = 0, gdiObjects = 0, windows = 0;
    friend bool operator==(const ObjectCounts&, const ObjectCounts&) = default;
};

class ObjectCounting {
public:
    ObjectCounting();
    ~ObjectCounting();
    ObjectCounting(const ObjectCounting&) = delete;
    ObjectCounting& operator=(const ObjectCounting&) = delete;

    // Every replacement is in place.
    bool Installed() const;
    // Made minus freed since counting began.
    ObjectCounts Counts() const;

private:
    std::vector<std::unique_ptr<ImportSpy>> spies_;
};

// The windows the calling thread owns now; GetGuiResources gives 0 under Wine.
int ThreadWindowCount();

}  // namespace testing_support
