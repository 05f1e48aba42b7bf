/*
 * Tells the Lua host layer how to treat entities, participants and global tables. For the first
 * two, one template builds the callbacks: binding a subject to a context gives it a wrapper, and
 * later reads and writes find that wrapper again and pass through its Get and Set. A global table
 * is itself the binding, so its callbacks go straight to it.
 */
#include "Veltor.Game/Scripting/ScriptBindingTypes.h"

#include "Veltor.Game/Scripting/EntityScriptBinding.h"
#include "Veltor.Game/Scripting/HostObject.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ParticipantScriptBinding.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptHostType.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {
namespace {

// Compares the engine pointers, so two separate host values for one subject are equal. A value
// that is no host object, or one whose pointer is null, equals nothing, not even another such
// value.
ScriptValue SameObject(LuaRuntime&, const ScriptValue& left, const ScriptValue& right) {
    return ScriptValue::Boolean(left.Host() != nullptr && right.Host() != nullptr && left.Host()->Pointer != nullptr &&
                                left.Host()->Pointer == right.Host()->Pointer);
}

template <class Subject, class Binding>
Binding& BindingOf(HostObject& self) {
    auto* subject = static_cast<Subject*>(self.Pointer);
    // A subject without a wrapper and one whose wrapper is of another class both give null here,
    // so both end in the script error below.
    auto* binding = dynamic_cast<Binding*>(subject->GetScriptWrapper());
    if (binding == nullptr) throw ScriptError("This object was not handed to scripts by a script context.");
    return *binding;
}

// The prefix carries the opening bracket and the text callback adds the closing one:
// "Participant(" with the player name Ann reads as "Participant(Ann)".
template <class Subject, class Binding>
void AddSubjectType(std::string name, std::string textPrefix, std::string (*text)(Subject&)) {
    ScriptHostType t;
    t.Name = std::move(name);
    t.CppType = typeid(Subject);
    t.Index = [](LuaRuntime& r, HostObject& self, const ScriptValue& key) {
        return BindingOf<Subject, Binding>(self).Get(r, key);
    };
    t.NewIndex = [](LuaRuntime& r, HostObject& self, const ScriptValue& key, const ScriptValue& value) {
        BindingOf<Subject, Binding>(self).Set(r, key, value);
    };
    t.Equal = &SameObject;
    t.Text = [textPrefix, text](const HostObject& self) {
        return fmt::format("{}{})", textPrefix, text(*static_cast<Subject*>(self.Pointer)));
    };
    // Handing a subject to scripts makes sure it has its binding, built for
    // that context on first use.
    t.OnBound = [](HostObject& self, ScriptContext* context) {
        auto* subject = static_cast<Subject*>(self.Pointer);
        // Without a context no wrapper is made, and a subject that has none yet then fails in
        // BindingOf on its first member access.
        if (context != nullptr)
            subject->EnsureScriptWrapper([context, subject] { return std::make_unique<Binding>(*context, *subject); });
        // The host object shares ownership of an entity, so its raw pointer stays valid for as
        // long as a script holds it. Participants get no such hold and must outlive their host
        // objects.
        if constexpr (std::is_same_v<Subject, SimEntity>) self.KeepAlive = subject->shared_from_this();
    };
    ScriptHostTypes::Add(std::move(t));
}

} // namespace

void RegisterBindingScriptTypes() {
    AddSubjectType<SimEntity, EntityScriptBinding>("SimEntity", "Entity(", [](SimEntity& e) { return e.ToString(); });
    AddSubjectType<ParticipantObject, ParticipantScriptBinding>("ParticipantObject", "Participant(",
                                                                [](ParticipantObject& p) { return p.PlayerName(); });

    // No OnBound here: there is no separate wrapper to build. The callbacks reach the table
    // through AsObject, while equality still compares Pointer.
    ScriptHostType table;
    table.Name = "ScriptGlobalTable";
    table.CppType = typeid(ScriptGlobalTable);
    table.Index = [](LuaRuntime& r, HostObject& self, const ScriptValue& key) {
        return TypeCast<ScriptGlobalTable>(self.AsObject)->Get(r, key);
    };
    table.NewIndex = [](LuaRuntime& r, HostObject& self, const ScriptValue& key, const ScriptValue& value) {
        TypeCast<ScriptGlobalTable>(self.AsObject)->Set(r, key, value);
    };
    table.Equal = &SameObject;
    table.Text = [](const HostObject& self) {
        return fmt::format("Table({})", TypeCast<ScriptGlobalTable>(self.AsObject)->GlobalName());
    };
    ScriptHostTypes::Add(std::move(table));
}

} // namespace Veltor
