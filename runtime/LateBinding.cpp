/*
 * Binds delay-load records one after another, each fully before the next. Bind finds the module
 * that holds the record, loads the record's library through LoadSystemLibrary, stores its handle
 * in the record's handle slot, then walks the name table and the address table in step and writes
 * each routine it finds into the matching slot. The first library or routine that is not found
 * stops the walk and is returned; slots filled before it keep their values.
 */
#include "runtime/LateBinding.h"

#include <cstdint>

#include "toolkit/base/SystemLibrary.h"
#include "toolkit/base/TextConversion.h"

namespace runtime {
namespace {

// The module a record lies in: the addresses in a record are relative to it.
std::uintptr_t ModuleBaseOf(const void* address) {
    HMODULE module = nullptr;
    // FROM_ADDRESS takes the pointer as an address inside a module rather than as a name;
    // UNCHANGED_REFCOUNT takes no reference, so there is nothing to free.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module)) {
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(module);
}

template <typename T>
T* At(std::uintptr_t base, DWORD offset) {
    return reinterpret_cast<T*>(base + offset);
}

std::optional<LateBindingFailure> Bind(const IMAGE_DELAYLOAD_DESCRIPTOR& record) {
    const std::uintptr_t base = ModuleBaseOf(&record);
    // A record whose addresses are not relative to the module, or that names no library, is
    // reported as unreadable with an empty routine.
    if (base == 0 || record.Attributes.RvaBased == 0 || record.DllNameRVA == 0) {
        return LateBindingFailure{"(unreadable record)", {}};
    }
    const char* const library = At<const char>(base, record.DllNameRVA);
    const HMODULE module = toolkit::LoadSystemLibrary(toolkit::AnsiToWide(library).c_str());
    if (!module) return LateBindingFailure{library, {}};
    // The helper finds the library already bound, should any stub still be reached.
    *At<HMODULE>(base, record.ModuleHandleRVA) = module;
    // The two tables run in parallel: the name at position i says which routine goes into slot i,
    // and the name table ends at a zero entry.
    auto* slot = At<IMAGE_THUNK_DATA>(base, record.ImportAddressTableRVA);
    for (auto* name = At<const IMAGE_THUNK_DATA>(base, record.ImportNameTableRVA); name->u1.AddressOfData != 0; ++name, ++slot) {
        if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
            const auto ordinal = IMAGE_ORDINAL(name->u1.Ordinal);
            const FARPROC routine = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
            // A missing routine imported by number is reported by that number: ordinal 17 becomes
            // "#17".
            if (!routine) return LateBindingFailure{library, std::string("#").append(std::to_string(ordinal))};
            slot->u1.Function = reinterpret_cast<std::uintptr_t>(routine);
            continue;
        }
        // Otherwise AddressOfData is an offset to a hint-and-name record; only the name is used in
        // the lookup.
        const char* const routineName = At<const IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(name->u1.AddressOfData))->Name;
        const FARPROC routine = GetProcAddress(module, routineName);
        if (!routine) return LateBindingFailure{library, routineName};
        slot->u1.Function = reinterpret_cast<std::uintptr_t>(routine);
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first record that fails, so later libraries stay unloaded; an empty span returns
// nothing. Every pointer in the span must be non-null.
std::optional<LateBindingFailure> BindLateBoundLibraries(std::span<const IMAGE_DELAYLOAD_DESCRIPTOR* const> records) {
    for (const IMAGE_DELAYLOAD_DESCRIPTOR* record : records) {
        if (auto failure = Bind(*record)) return failure;
    }
    return std::nullopt;
}

}  // namespace runtime
