#pragma once
// Identity of toolkit objects.
//
// A handle is the address of a live toolkit object. Objects never move while alive, so the handle
// is stable for the object's whole life, never 0, and fits a window-message parameter. It travels
// in wParam/lParam, callback arguments, other objects' fields and timer identifiers (an element's
// transition timer uses handle + 1, which is why every object is larger than one byte).
//
// Reading or invoking through handle 0 gives the zero value of the result and touches nothing;
// invoking an operation that the object's class does not have behaves the same way.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace toolkit {

using Handle = std::uintptr_t;

// Common root of everything a handle may denote; the handle is the address of this base.
class ToolkitObject {
public:
    ToolkitObject() = default;
    ToolkitObject(const ToolkitObject&) = delete;
    ToolkitObject& operator=(const ToolkitObject&) = delete;
    virtual ~ToolkitObject() = default;

    Handle Self() const { return reinterpret_cast<Handle>(static_cast<const ToolkitObject*>(this)); }
};

// A transition timer uses handle + 1 beside the handle itself, so no object may start there.
static_assert(sizeof(ToolkitObject) >= 2, "handle + 1 must never be another object's handle");

inline Handle HandleOf(const ToolkitObject* object) { return reinterpret_cast<Handle>(object); }

// The object behind a handle when it is of class T; nullptr for handle 0 or another class.
template <class T>
T* ObjectFromHandle(Handle handle) {
    if (handle == 0) return nullptr;
    auto* object = reinterpret_cast<ToolkitObject*>(handle);
    if constexpr (std::is_same_v<T, ToolkitObject>) {
        return object;
    } else {
        return dynamic_cast<T*>(object);
    }
}

// Reads a field of the object behind a handle; 0 (the field's zero value) for handle 0.
template <class T, class F>
F GetObjectField(Handle handle, F T::*field) {
    T* object = ObjectFromHandle<T>(handle);
    return object ? object->*field : F{};
}

// Writes a field of the object behind a handle; nothing for handle 0.
template <class T, class F, class V>
void SetObjectField(Handle handle, F T::*field, V&& value) {
    if (T* object = ObjectFromHandle<T>(handle)) object->*field = std::forward<V>(value);
}

// Invokes an operation on the object behind a handle; the result's zero value, without a call,
// for handle 0 or an object that is not of the operation's class.
template <class T, class R, class... P, class... A>
R CallMethod(Handle handle, R (T::*operation)(P...), A&&... args) {
    T* object = ObjectFromHandle<T>(handle);
    if (!object) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return (object->*operation)(std::forward<A>(args)...);
}

template <class T, class R, class... P, class... A>
R CallMethod(Handle handle, R (T::*operation)(P...) const, A&&... args) {
    const T* object = ObjectFromHandle<T>(handle);
    if (!object) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return (object->*operation)(std::forward<A>(args)...);
}

// Calls a typed callback when one is set; the result's zero value otherwise. Each callback kind
// has its own function-pointer type, so a routine is never called with more arguments than it
// declares.
template <class R, class... P, class... A>
R CallRoutine(R (*routine)(P...), A&&... args) {
    if (!routine) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return routine(std::forward<A>(args)...);
}

}  // namespace toolkit
