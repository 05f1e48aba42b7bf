#pragma once

// The crossings between script values and engine values: script arguments
// converted to the types the engine asks for, and engine results turned
// back into script values. Engine types are named by their FieldValueType.

#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <any>
#include <string>

namespace Veltor {

class LuaRuntime;
class ScriptContext;

class ScriptValueConversions {
public:
    // The type name error messages show for a value: the wrapped engine
    // value's type, or the kind of the script value itself.
    static std::string HostTypeOf(const ScriptValue& value);

    // Converts; returns whether it succeeded. On failure `result` holds the
    // target's default (a default value for value types, an empty box for
    // strings, arrays and pointers, which stand for null). A table asked as
    // an array converts element by element; an element that cannot be
    // converted raises a ScriptError.
    static bool TryGetHostValue(const ScriptValue& value, const FieldValueType& target, std::any& result);
    template <class T>
    static bool TryGetHostValueAs(const ScriptValue& value, T& result) {
        std::any box;
        if (TryGetHostValue(value, FieldValueTypeOf<T>(), box))
            if (const T* held = std::any_cast<T>(&box)) {
                result = *held;
                return true;
            }
        result = T{};
        return false;
    }

    // An engine value as a script value: doubles and int32 as numbers,
    // booleans, strings, script values unchanged, values of script types
    // (ScriptHostTypes) wrapped, arrays (vectors) as tables keyed 1, 2, 3 ...
    // Any other type (int64, float, sets ...) is an InvalidOperationError.
    // An empty box is nil.
    static ScriptValue ToScriptValue(const std::any& value, const FieldValueType& type, LuaRuntime& runtime,
                                     ScriptContext* context = nullptr);
    static ScriptValue ToScriptValue(const void* value, const FieldValueType& type, LuaRuntime& runtime,
                                     ScriptContext* context = nullptr);
    template <class T>
    static ScriptValue ToScriptValue(const T& value, LuaRuntime& runtime, ScriptContext* context = nullptr) {
        return ToScriptValue(static_cast<const void*>(&value), FieldValueTypeOf<T>(), runtime, context);
    }

    // A copy of a value of a script type, wrapped for scripts.
    template <class T>
    static ScriptValue Wrap(const T& value, LuaRuntime& runtime) {
        return ToScriptValue(value, runtime);
    }

    // A number as an integer of the given width: truncated toward zero to 64
    // bits and cut to the low bits; NaN and magnitudes of 2^63 and more give 0
    // (plain C++ conversions are undefined there).
    static int64_t TruncateToInt64(double value) noexcept;
};

} // namespace Veltor
