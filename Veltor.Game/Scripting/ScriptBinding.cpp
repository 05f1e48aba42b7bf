/*
 * Turns described classes into named script members and routes script reads and writes to them.
 * CreateInstances builds the objects, RegisterMembers fills members_ from them, and Get and Set
 * then look the key up there through Find. Until RegisterMembers has run, lookups have nothing to
 * find.
 */
#include "Veltor.Game/Scripting/ScriptBinding.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptApiText.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <typeindex>

namespace Veltor {

ScriptBinding::ScriptBinding(ScriptContext& context) : context_(&context) {}

// The constructor is chosen by the types held in the arguments, and the same argument list serves
// every class. values points into arguments, so both vectors keep the same order.
std::vector<std::shared_ptr<Object>> ScriptBinding::CreateInstances(std::span<const TypeInfo* const> types,
                                                                    std::span<const std::any> arguments) {
    std::vector<std::type_index> argumentTypes;
    std::vector<const std::any*> values;
    for (const std::any& a : arguments) {
        argumentTypes.emplace_back(a.type());
        values.push_back(&a);
    }
    std::vector<std::shared_ptr<Object>> instances;
    for (const TypeInfo* type : types) {
        const ConstructorInfo* constructor = type->FindConstructor(argumentTypes);
        if (constructor == nullptr)
            throw NullReferenceError(
                fmt::format("The script binding class '{}' has no constructor for these arguments.", type->Name()));
        instances.push_back(std::shared_ptr<Object>(constructor->Invoke(values)));
    }
    return instances;
}

// Starts from an empty table, so a second call replaces the earlier members. Names must be unique
// across all instances; a duplicate throws midway, with the members before it already registered.
void ScriptBinding::RegisterMembers(std::span<const std::shared_ptr<Object>> instances) {
    members_.Clear();
    for (const std::shared_ptr<Object>& instance : instances)
        for (const ScriptMemberBinding::Member& m : ScriptMemberBinding::MembersOf(instance->Type())) {
            const std::string& name = m.Property != nullptr ? m.Property->Name() : m.Method->Name();
            if (members_.Contains(name)) throw ScriptError(DuplicateMemberText(name));
            members_.Add(name, std::make_shared<ScriptMemberBinding>(*context_, instance, m));
        }
}

void ScriptBinding::RemoveMembersOf(const TypeInfo& type) {
    // Names are collected first so that members_ is not changed while it is being iterated.
    std::vector<std::string> doomed;
    // Types are compared by address, so members of a class derived from type stay.
    for (const auto& [name, member] : members_)
        if (&member->Target().Type() == &type) doomed.push_back(name);
    for (const std::string& name : doomed) members_.Remove(name);
}

// Never returns null: an unknown name throws, so Get and Set fail alike.
ScriptMemberBinding& ScriptBinding::Find(const ScriptValue& key) const {
    std::string name = LuaRuntime::TextOf(key);
    const std::shared_ptr<ScriptMemberBinding>* member = members_.Find(name);
    if (member == nullptr) throw ScriptError(MissingMemberText(name));
    return **member;
}

ScriptValue ScriptBinding::Get(LuaRuntime& runtime, const ScriptValue& key) { return Find(key).Get(runtime); }

void ScriptBinding::Set(LuaRuntime&, const ScriptValue& key, const ScriptValue& value) { Find(key).Set(value); }

// Compares by text form: an int property of 5 matches "5" but not "05", and strings are compared
// without quotes. A missing property, a type that cannot be boxed or one without a text form gives
// false.
bool ScriptBinding::HasPropertyText(const Object& object, std::string_view property, std::string_view text) {
    const PropertyInfo* info = object.Type().FindProperty(property);
    if (info == nullptr || info->ValueType().NewBox == nullptr || info->ValueType().BoxAddress == nullptr) return false;
    std::any box = info->ValueType().NewBox();
    void* value = info->ValueType().BoxAddress(box);
    info->GetValue(object, value);
    std::optional<std::string> shown = ScriptApiText::ValueText(info->ValueType(), value);
    return shown && *shown == text;
}

std::vector<std::string> ScriptBinding::MemberNames() const {
    std::vector<std::string> names;
    for (const auto& entry : members_) names.push_back(entry.first);
    return names;
}

} // namespace Veltor
