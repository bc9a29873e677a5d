/*
 * Fills one of a fixed array of delay-load records at a chosen place, resetting it first, and
 * points the descriptor's RVA fields at that record's own library name, module handle, address
 * slots and name table. The array is static, so these addresses lie inside the program's image and
 * become RVAs by subtracting its base.
 */
#include "tests/support/LateBoundRecord.h"

#include <cstring>

namespace testing_support {
namespace {

LateBoundRecord g_records[kLateBoundRecordPlaces];

DWORD RvaOf(const void* address) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(address) -
                              reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)));
}

}  // namespace

LateBoundRecord& MakeLateBoundRecord(std::size_t place, const char* library, const std::vector<const char*>& routines) {
    LateBoundRecord& made = g_records[place];
    // Resetting zeroes every slot and name entry, so the tables end in a zero entry and no
    // routines of an earlier record remain.
    made = LateBoundRecord{};
    // Copying at most size minus 1 bytes into zeroed storage keeps each name terminated; longer
    // names are cut short.
    std::strncpy(made.library, library, sizeof made.library - 1);
    made.record.Attributes.RvaBased = 1;
    made.record.DllNameRVA = RvaOf(made.library);
    made.record.ModuleHandleRVA = RvaOf(&made.module);
    made.record.ImportAddressTableRVA = RvaOf(made.slots);
    made.record.ImportNameTableRVA = RvaOf(made.names);
    // Routines beyond kRoutines are ignored.
    for (std::size_t i = 0; i < routines.size() && i < LateBoundRecord::kRoutines; ++i) {
        std::strncpy(made.routines[i].name, routines[i], sizeof made.routines[i].name - 1);
        made.names[i].u1.AddressOfData = RvaOf(&made.routines[i]);
    }
    return made;
}

}  // namespace testing_support
