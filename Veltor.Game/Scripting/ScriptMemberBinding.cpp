/*
 * Connects a described property or method of one engine object to scripts. Get and Set pass
 * property values through a box of the property's type, and Get on a method returns a script
 * function that ends in Invoke. Conversions in both directions go through ScriptValueConversions,
 * and a value that does not fit becomes a ScriptError.
 */
#include "Veltor.Game/Scripting/ScriptMemberBinding.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

ScriptMemberBinding::ScriptMemberBinding(ScriptContext& context, std::shared_ptr<Object> target, Member member)
    : context_(&context), target_(std::move(target)), member_(member) {
    if (member_.Property != nullptr) {
        canRead_ = true; // every described property has a getter
        canWrite_ = !member_.Property->IsReadOnly();
    } else {
        isMethod_ = true;
    }
}

ScriptValue ScriptMemberBinding::Get(LuaRuntime& runtime) {
    if (isMethod_) {
        // The script function shares ownership of this binding, and so of the target, for as long
        // as the script keeps it. shared_from_this needs the binding to be owned by a shared_ptr
        // already, and throws otherwise.
        std::shared_ptr<ScriptMemberBinding> self = shared_from_this();
        return runtime.CreateFunction([self](LuaRuntime&, std::span<ScriptValue> arguments) {
            return std::vector<ScriptValue>{self->Invoke(arguments)};
        });
    }
    if (!canRead_) throw ScriptError(fmt::format("The property '{}' can only be written.", member_.Property->Name()));
    const FieldValueType& type = member_.Property->ValueType();
    std::any box = type.NewBox();
    member_.Property->GetValue(*target_, type.BoxAddress(box));
    return ScriptValueConversions::ToScriptValue(box, type, runtime, context_);
}

void ScriptMemberBinding::Set(const ScriptValue& value) {
    // Methods never get canWrite_, so they land here too. isMethod_ must be tested first, since
    // member_.Property is null for a method.
    if (!canWrite_) {
        if (isMethod_) throw ScriptError(fmt::format("The method '{}' cannot be assigned.", member_.Method->Name()));
        throw ScriptError(fmt::format("The property '{}' can only be read.", member_.Property->Name()));
    }
    const FieldValueType& type = member_.Property->ValueType();
    std::any converted;
    if (!ScriptValueConversions::TryGetHostValue(value, type, converted))
        throw ScriptError(fmt::format("A {} cannot be assigned to a property of type {}.",
                                      ScriptValueConversions::HostTypeOf(value), type.Name));
    // Nil assigned to a string property, for example, converts successfully but leaves the box
    // empty, and the setter needs the address of a real value.
    if (!converted.has_value()) converted = type.NewBox(); // null stands for the empty value
    member_.Property->SetValue(*target_, type.BoxAddress(converted));
}

ScriptValue ScriptMemberBinding::Invoke(std::span<ScriptValue> arguments) {
    // Runs on every way out, including a failed conversion or a throwing method, so the caller's
    // argument values are nil once Invoke ends.
    struct ReleaseArguments {
        std::span<ScriptValue> Values;
        ~ReleaseArguments() {
            for (ScriptValue& v : Values) v.Release();
        }
    } release{arguments};
    if (!isMethod_) throw ScriptError("A property cannot be called as a function.");
    const MethodInfo& method = *member_.Method;
    std::span<const ParameterInfo> parameters = method.Parameters();
    std::vector<std::any> values(parameters.size());
    // With three parameters and two arguments, index 2 takes its default or throws; a fourth
    // argument would never be read.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const ParameterInfo& p = parameters[i];
        if (i < arguments.size()) {
            if (!ScriptValueConversions::TryGetHostValue(arguments[i], p.ValueType(), values[i]))
                throw ScriptError(fmt::format("Argument {} must be a {}.", i, p.ValueType().Name));
            if (!values[i].has_value()) values[i] = p.ValueType().NewBox(); // null stands for the empty value
        } else if (p.IsOptional()) {
            values[i] = p.DefaultValue();
        } else {
            throw ScriptError(fmt::format("The argument '{}' of '{}' is missing.", p.Name(), method.Name()));
        }
    }
    std::any result = method.Invoke(*target_, values);
    if (method.ReturnType() == nullptr || !result.has_value()) return ScriptValue();
    return ScriptValueConversions::ToScriptValue(result, *method.ReturnType(), *context_->Runtime(), context_);
}

std::vector<ScriptMemberBinding::Member> ScriptMemberBinding::MembersOf(const TypeInfo& type) {
    std::vector<Member> members;
    // Walks the combined declaration list, whose Index points into either Properties or Methods,
    // so that the two kinds stay interleaved as declared. The results point at those descriptors
    // and do not own them.
    for (const DeclaredMember& d : type.DeclaredMembers()) {
        if (d.Kind == MemberKind::Property) {
            const PropertyInfo& p = type.Properties()[d.Index];
            if (p.IsPublic()) members.push_back({&p, nullptr});
        } else if (d.Kind == MemberKind::Method) {
            const MethodInfo& m = type.Methods()[d.Index];
            if (m.IsPublic() && !m.HasMarker<ScriptHiddenMarker>()) members.push_back({nullptr, &m});
        }
    }
    return members;
}

} // namespace Veltor
