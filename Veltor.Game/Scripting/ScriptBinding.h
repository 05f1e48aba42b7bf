#pragma once

// The members of a set of binding class instances under one name table, as
// one subject (an entity, a participant, a global table) shows them to
// scripts. Two members of one name, in one class or two, are an error.

#include "Veltor.Game/Scripting/ScriptMemberBinding.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <any>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LuaRuntime;
class Object;
class ScriptContext;
class TypeInfo;

class ScriptBinding {
public:
    explicit ScriptBinding(ScriptContext& context);
    virtual ~ScriptBinding() = default;
    ScriptBinding(const ScriptBinding&) = delete;
    ScriptBinding& operator=(const ScriptBinding&) = delete;

    // One instance per type, each built with its public constructor whose
    // parameter types are exactly the arguments' types, in order
    // (NullReferenceError for a type without one).
    static std::vector<std::shared_ptr<Object>> CreateInstances(std::span<const TypeInfo* const> types,
                                                                std::span<const std::any> arguments);

    // Clears the table and fills it from the instances' members, in order; a
    // name met twice is a ScriptError with DuplicateMemberText (the members
    // before it stay).
    void RegisterMembers(std::span<const std::shared_ptr<Object>> instances);
    // Removes every member whose instance's class is exactly the type.
    void RemoveMembersOf(const TypeInfo& type);

    bool Contains(std::string_view name) const { return members_.Contains(name); }
    // ScriptError with MissingMemberText for a name not in the table.
    ScriptValue Get(LuaRuntime& runtime, const ScriptValue& key);
    void Set(LuaRuntime& runtime, const ScriptValue& key, const ScriptValue& value);

    ScriptContext& Context() const noexcept { return *context_; }
    std::vector<std::string> MemberNames() const;

    // With a key, lazily the elements (described objects, by pointer or
    // shared pointer) whose property named by the key reads as the value's
    // text; an element without that property, or whose property has no text
    // form, is left out. Without a key, every element as it is.
    template <std::ranges::input_range R>
    static Generator<std::ranges::range_value_t<R>> FilterWhen(R sequence, std::string value,
                                                               std::optional<std::string> key) {
        for (auto&& element : sequence)
            if (!key || HasPropertyText(*element, *key, value)) co_yield element;
    }
    // Whether the object's property of that name reads as the text.
    static bool HasPropertyText(const Object& object, std::string_view property, std::string_view text);

protected:
    virtual std::string MissingMemberText(std::string_view name) const = 0;
    virtual std::string DuplicateMemberText(std::string_view name) const = 0;

private:
    ScriptMemberBinding& Find(const ScriptValue& key) const;

    ScriptContext* context_;
    OrderedMap<std::string, std::shared_ptr<ScriptMemberBinding>> members_;
};

} // namespace Veltor
