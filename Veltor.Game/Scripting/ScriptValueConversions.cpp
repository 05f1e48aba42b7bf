/*
 * Converts between script values and engine values described by a FieldValueType. Towards the
 * engine, TryGetHostValue unwraps nullables and leaves the rest to TryConvert, which tries a
 * wrapped host value first and then goes by script kind; tables come back through TryGetHostValue
 * for each element. Towards scripts, ToScriptValue turns simple kinds into plain values, wraps
 * registered types as host objects and builds tables from vectors. An unsuitable type or value
 * gives false on the way in, except inside a table, and throws on the way out.
 */
#include "Veltor.Game/Scripting/ScriptValueConversions.h"

#include "Veltor.Game/Scripting/HostObject.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptHostType.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor {
namespace {

std::string_view KindName(ScriptValueKind kind) {
    switch (kind) {
    case ScriptValueKind::Nil: return "ScriptNil";
    case ScriptValueKind::Boolean: return "ScriptBoolean";
    case ScriptValueKind::Number: return "ScriptNumber";
    case ScriptValueKind::String: return "ScriptString";
    case ScriptValueKind::Function: return "ScriptFunction";
    case ScriptValueKind::Table: return "ScriptTable";
    case ScriptValueKind::HostObject: return "ScriptHostObject";
    default: return "ScriptValue";
    }
}

// Strings, arrays and pointers stand for reference types: nil converts to
// them (as null), and their default is null.
bool IsReferenceLike(const FieldValueType& t) {
    return t.Kind == ValueKind::String || t.Kind == ValueKind::Vector || t.Pointee != nullptr;
}

// Pointers are tested first because they get a box holding a typed null, whereas strings and
// vectors get an empty any, which callers must check with has_value before taking an address.
std::any DefaultOf(const FieldValueType& t) {
    if (t.Pointee != nullptr) return t.PointerToBox(nullptr);
    if (IsReferenceLike(t) || t.NewBox == nullptr) return {};
    return t.NewBox();
}

// The host value as the target type when the target can take it.
bool TryHost(const HostObject& host, const FieldValueType& target, std::any& result) {
    // A pointer target needs a host that refers to an engine object; a value held only in the
    // host's box is refused.
    if (target.Pointee != nullptr) {
        if (host.Pointer == nullptr) return false;
        if (host.AsObject != nullptr && target.PointeeDescribed != nullptr) {
            Object* object = host.AsObject;
            // The box gets the pointer returned by Upcast and not the original one, since a base
            // part may sit at a different address within the object.
            void* up = object->Type().Upcast(target.PointeeDescribed(), object);
            if (up == nullptr) return false;
            result = target.PointerToBox(up);
            return true;
        }
        // Without type descriptions there is no way to climb to a base, so only an exact type
        // match is accepted.
        if (host.CppType() != std::type_index(*target.Pointee)) return false;
        result = target.PointerToBox(host.Pointer);
        return true;
    }
    // A host that refers to an object by pointer is not copied into a value target, even when the
    // types agree.
    if (host.Pointer == nullptr && host.Value.has_value() && std::type_index(host.Value.type()) == target.CppType) {
        result = host.Value;
        return true;
    }
    return false;
}

// Declared here because TryGetHostValue calls it ahead of its definition.
bool TryConvert(const ScriptValue& value, const FieldValueType& target, std::any& result);

// Returns false when the target type cannot be filled this way, but throws once a single element
// fails. Keys are ignored: a table with the keys 1, 2 and "name" gives three elements, in the
// order Entries lists them.
bool TryArray(const ScriptValue& table, const FieldValueType& target, std::any& result) {
    const FieldValueType& element = *target.Element;
    if (target.At == nullptr || target.NewBox == nullptr || element.TakeFromBox == nullptr) return false;
    LuaRuntime* runtime = table.Runtime();
    if (runtime == nullptr) return false;
    std::vector<std::pair<ScriptValue, ScriptValue>> entries = runtime->Entries(table);
    std::any array = target.NewBox();
    void* arrayAddress = target.BoxAddress(array);
    target.Resize(arrayAddress, entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each entry is released once converted (the entries own them).
        ScriptValue entry = std::move(entries[i].second);
        entries[i].first.Release();
        std::any converted;
        if (!ScriptValueConversions::TryGetHostValue(entry, element, converted))
            throw ScriptError(fmt::format("A {} in the table cannot be converted to {}.",
                                          ScriptValueConversions::HostTypeOf(entry), element.Name));
        // An empty result stands for null and leaves the element as Resize made it.
        if (converted.has_value()) element.TakeFromBox(target.At(arrayAddress, i), converted);
    }
    result = std::move(array);
    return true;
}

} // namespace

int64_t ScriptValueConversions::TruncateToInt64(double value) noexcept {
    // Casting a double outside the int64 range is undefined, so NaN, the infinities and magnitudes
    // from 2^63 up give 0. That includes -2^63 itself, although it would fit; -3.7 gives -3.
    if (std::isnan(value) || !(std::fabs(value) < 9223372036854775808.0)) return 0;
    return static_cast<int64_t>(value); // truncates toward zero
}

// Goes from the most specific name to the least: the object's runtime type, the registered script
// type, then the C++ type in the box. Plain values are named by their kind.
std::string ScriptValueConversions::HostTypeOf(const ScriptValue& value) {
    if (const auto& host = value.Host()) {
        if (host->AsObject != nullptr) return host->AsObject->Type().Name();
        if (host->Type != nullptr) return host->Type->Name;
        return Detail::DemangledName(host->Value.type());
    }
    return std::string(KindName(value.Kind()));
}

// The result is set even on failure, to the target's default. On success it may still be an empty
// any, which means null, so callers check has_value as well as the return value.
bool ScriptValueConversions::TryGetHostValue(const ScriptValue& value, const FieldValueType& target, std::any& result) {
    // A nullable target takes its underlying type; the result is a nullable
    // holding the value.
    if (target.Kind == ValueKind::Optional) {
        const FieldValueType& inner = *target.Element;
        std::any innerResult;
        // Nil for a nullable string skips this branch: the inner conversion succeeds with an empty
        // any, and the nullable below stays empty too.
        if (value.IsNil() && !IsReferenceLike(inner)) {
            result = target.NewBox(); // an empty nullable
            return true;
        }
        if (!TryGetHostValue(value, inner, innerResult)) {
            result = target.NewBox();
            return false;
        }
        result = target.NewBox();
        if (innerResult.has_value()) {
            // Emplace makes the nullable hold a value and gives the address of that value, which
            // the converted one is then moved into.
            void* engaged = target.Emplace(target.BoxAddress(result));
            inner.TakeFromBox(engaged, innerResult);
        }
        return true;
    }
    if (TryConvert(value, target, result)) return true;
    result = DefaultOf(target);
    return false;
}

namespace {

bool TryConvert(const ScriptValue& value, const FieldValueType& target, std::any& result) {
    // A script value target takes any value as it stands.
    if (target.CppType == typeid(ScriptValue)) {
        result = value;
        return true;
    }
    // A failed attempt falls through to the switch, where a host object ends in the default case
    // and is refused.
    if (const auto& host = value.Host())
        if (TryHost(*host, target, result)) return true;
    switch (value.Kind()) {
    case ScriptValueKind::Nil:
        if (IsReferenceLike(target)) {
            result = DefaultOf(target);
            return true;
        }
        return false;
    case ScriptValueKind::Boolean:
        // Lua truthiness does not apply here; a number or string is refused for a bool.
        if (target.Kind != ValueKind::Bool) return false;
        result = value.AsBoolean();
        return true;
    case ScriptValueKind::Number: {
        double n = value.AsNumber();
        // Narrower integers keep the low bits instead of clamping: 300 becomes 44 as a UInt8,
        // 70000 becomes 4464 as an Int16, and -1 becomes 255 as a UInt8. Going through int64 first
        // avoids the undefined cast from an out-of-range double.
        switch (target.Kind) {
        case ValueKind::Double: result = n; return true;
        case ValueKind::Int32:
            result = static_cast<int32_t>(static_cast<uint32_t>(ScriptValueConversions::TruncateToInt64(n)));
            return true;
        case ValueKind::Int16:
            result = static_cast<int16_t>(static_cast<uint16_t>(ScriptValueConversions::TruncateToInt64(n)));
            return true;
        case ValueKind::UInt8: result = static_cast<uint8_t>(ScriptValueConversions::TruncateToInt64(n)); return true;
        default: return false;
        }
    }
    case ScriptValueKind::String:
        if (target.Kind != ValueKind::String) return false;
        result = value.AsString();
        return true;
    case ScriptValueKind::Table: return target.Kind == ValueKind::Vector && TryArray(value, target, result);
    default: return false;
    }
}

} // namespace

ScriptValue ScriptValueConversions::ToScriptValue(const std::any& value, const FieldValueType& type,
                                                  LuaRuntime& runtime, ScriptContext* context) {
    if (!value.has_value()) return ScriptValue();
    if (type.BoxAddress == nullptr)
        throw InvalidOperationError(fmt::format("The type {} cannot be converted to a script value.", type.Name));
    // BoxAddress takes a mutable box, but the address is used only for reading, so the caller's
    // value is unchanged.
    std::any& box = const_cast<std::any&>(value);
    const void* address = type.BoxAddress(box);
    if (address == nullptr) throw InvalidCastError(fmt::format("The value is not a {}.", type.Name));
    return ToScriptValue(address, type, runtime, context);
}

ScriptValue ScriptValueConversions::ToScriptValue(const void* value, const FieldValueType& type, LuaRuntime& runtime,
                                                  ScriptContext* context) {
    // A script value is handed back as a copy with a reference of its own.
    if (type.CppType == typeid(ScriptValue)) return *static_cast<const ScriptValue*>(value);
    switch (type.Kind) {
    case ValueKind::Double: return ScriptValue::Number(*static_cast<const double*>(value));
    case ValueKind::Int32: return ScriptValue::Integer(*static_cast<const int32_t*>(value));
    case ValueKind::Bool: return ScriptValue::Boolean(*static_cast<const bool*>(value));
    case ValueKind::String: return ScriptValue::String(*static_cast<const std::string*>(value));
    default: break;
    }
    if (type.Pointee != nullptr) {
        void* pointer = *static_cast<void* const*>(value);
        if (pointer == nullptr) return ScriptValue();
        Object* object = type.PointerToObject != nullptr ? type.PointerToObject(pointer) : nullptr;
        const ScriptHostType* hostType = nullptr;
        // The object's own type chain is searched before the declared pointee, so a pointer
        // declared as a base can still get the script type registered for the actual class.
        if (object != nullptr)
            for (const TypeInfo& t : object->Type().BaseChain())
                if ((hostType = ScriptHostTypes::Find(t.CppType())) != nullptr) break;
        if (hostType == nullptr) hostType = ScriptHostTypes::Find(*type.Pointee);
        if (hostType == nullptr)
            throw InvalidOperationError(fmt::format("The type {} cannot be converted to a script value.", type.Name));
        // An object crossing again gets its wrapper (and its bindings) back.
        if (ScriptValue known = runtime.FindWrapper(pointer, hostType); !known.IsNil()) return known;
        auto host = std::make_shared<HostObject>();
        host->Type = hostType;
        host->Value = type.PointerToBox(pointer);
        host->Pointer = pointer;
        host->AsObject = object;
        // The hook runs after the fields are filled and before the wrapper exists, so it sees a
        // complete host that scripts cannot reach yet.
        if (hostType->OnBound) hostType->OnBound(*host, context);
        return runtime.WrapHost(std::move(host));
    }
    // Values are wrapped as copies, with a new wrapper at each crossing, so a script changing one
    // does not alter the engine's original. This comes before the vector case, so a registered
    // vector type is wrapped and not spread into a table.
    if (const ScriptHostType* hostType = ScriptHostTypes::Find(type.CppType); hostType != nullptr && type.CopyToBox) {
        auto host = std::make_shared<HostObject>();
        host->Type = hostType;
        host->Value = type.CopyToBox(value);
        if (hostType->OnBound) hostType->OnBound(*host, context);
        return runtime.WrapHost(std::move(host));
    }
    if (type.Kind == ValueKind::Vector && type.AtConst != nullptr) {
        ScriptValue table = runtime.CreateTable();
        std::size_t count = type.Count(value);
        for (std::size_t i = 0; i < count; ++i) {
            ScriptValue element = ToScriptValue(type.AtConst(value, i), *type.Element, runtime, context);
            // Lua sequences start at 1, so index 0 goes to key 1. An element that converts to nil
            // leaves its key absent, and the later elements keep their positions.
            runtime.RawSet(table, ScriptValue::Integer(static_cast<int64_t>(i) + 1), element);
        }
        return table;
    }
    // Reached by kinds with neither a plain form above nor a registered script type.
    throw InvalidOperationError(fmt::format("The type {} cannot be converted to a script value.", type.Name));
}

} // namespace Veltor
