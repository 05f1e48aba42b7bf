#pragma once

// One member of a binding class instance as scripts see it: a property
// read and written through its accessors, or a method that scripts call.

#include "Veltor.Game/Scripting/ScriptValue.h"

#include <memory>
#include <span>
#include <vector>

namespace Veltor {

class LuaRuntime;
class MethodInfo;
class Object;
class PropertyInfo;
class ScriptContext;
class TypeInfo;

class ScriptMemberBinding : public std::enable_shared_from_this<ScriptMemberBinding> {
public:
    // A member of a binding class: exactly one of property and method.
    struct Member {
        const PropertyInfo* Property = nullptr;
        const MethodInfo* Method = nullptr;
    };

    ScriptMemberBinding(ScriptContext& context, std::shared_ptr<Object> target, Member member);

    bool IsMethod() const noexcept { return isMethod_; }
    bool CanRead() const noexcept { return canRead_; }
    bool CanWrite() const noexcept { return canWrite_; }
    const Object& Target() const noexcept { return *target_; }
    const Member& Described() const noexcept { return member_; }

    // A method: a script function calling Invoke; a property: its value.
    ScriptValue Get(LuaRuntime& runtime);
    void Set(const ScriptValue& value);
    // Converts the arguments to the parameters (optional ones missing take
    // their defaults, extra ones are ignored), calls and converts the result.
    ScriptValue Invoke(std::span<ScriptValue> arguments);

    // The members scripts see of a binding class: the public properties and
    // methods that the class itself declares, in declaration order, without
    // methods marked ScriptHiddenMarker.
    static std::vector<Member> MembersOf(const TypeInfo& type);

private:
    ScriptContext* context_;
    std::shared_ptr<Object> target_;
    Member member_;
    bool isMethod_ = false;
    bool canRead_ = false;
    bool canWrite_ = false;
};

} // namespace Veltor
