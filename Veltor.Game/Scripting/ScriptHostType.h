#pragma once

// How scripts see one kind of engine value: its name, and the script
// operations its wrapper answers (reading and writing by key, arithmetic,
// comparison, text). An operation left empty is not defined for scripts.
// Binary operations get both operands as script values, as scripts may put
// the engine value on either side.

#include "Veltor.Game/Scripting/ScriptValue.h"

#include <functional>
#include <string>
#include <typeindex>

namespace Veltor {

class LuaRuntime;
class ScriptContext;
struct HostObject;

struct ScriptHostType {
    using Binary = std::function<ScriptValue(LuaRuntime&, const ScriptValue& left, const ScriptValue& right)>;
    using Unary = std::function<ScriptValue(LuaRuntime&, const HostObject& self)>;

    std::string Name;
    std::type_index CppType = typeid(void);

    std::function<ScriptValue(LuaRuntime&, HostObject& self, const ScriptValue& key)> Index;
    std::function<void(LuaRuntime&, HostObject& self, const ScriptValue& key, const ScriptValue& value)> NewIndex;
    Binary Add, Subtract, Multiply, Divide, Equal, LessThan, LessEqual;
    Unary Negate;
    std::function<std::string(const HostObject& self)> Text;
    // Told when a value of the type is wrapped for scripts, with the
    // context it is wrapped for (may be null outside a context).
    std::function<void(HostObject& self, ScriptContext* context)> OnBound;
};

// The engine's script types, by C++ type. Types are added once at start-up
// (or first use) and never removed.
class ScriptHostTypes {
public:
    static void Add(ScriptHostType type);
    // Null for a type that scripts cannot hold.
    static const ScriptHostType* Find(std::type_index type);
    template <class T>
    static const ScriptHostType* Find() {
        return Find(typeid(T));
    }
};

} // namespace Veltor
