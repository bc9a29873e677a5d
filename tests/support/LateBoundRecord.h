#pragma once
// Delay-load records as the linker lays them out for a program that binds a library late, made at
// run time for the late binding's tests. They live in the test program's own image (static
// storage), because a record's addresses are relative to its module: a fixed number of places,
// each holding one record with room for two routines; making a record at a place overwrites the
// one made there before. On the calling thread only.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

struct LateBoundRecord {
    static constexpr std::size_t kRoutines = 2;
    struct RoutineName {
        WORD hint;
        char name[40];
    };

    IMAGE_DELAYLOAD_DESCRIPTOR record;
    HMODULE module;                            // written by the binding
    IMAGE_THUNK_DATA slots[kRoutines + 1];     // the bound routines' addresses, in the routines' order
    IMAGE_THUNK_DATA names[kRoutines + 1];
    RoutineName routines[kRoutines];
    char library[40];
};

inline constexpr std::size_t kLateBoundRecordPlaces = 2;

// The record at the place (below kLateBoundRecordPlaces) for the library and at most kRoutines
// routines, bound by name.
LateBoundRecord& MakeLateBoundRecord(std::size_t place, const char* library, const std::vector<const char*>& routines);

}  // namespace testing_support
