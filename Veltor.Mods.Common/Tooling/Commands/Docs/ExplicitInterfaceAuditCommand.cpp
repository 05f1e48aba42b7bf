/*
 * Compares the members of marked interfaces with the public members of each class that can be
 * made, and reports the matches. Run filters the registered types and hands each remaining one to
 * AuditClass, which takes the marked interfaces and, for each method or property they declare,
 * searches the class's base chain. Matches go to Record, which prints a line and raises
 * findingCount_; Run reads that count after its loop to choose the exit code.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/ExplicitInterfaceAuditCommand.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Types/ExplicitImplementationMarker.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace ExplicitInterfaceAuditDetail {

// Classes, as against interfaces and plain values.
bool IsListedClass(const TypeInfo& type) { return type.Kind() == TypeKind::Class; }

// Only a class that can be made offers its members to anyone; abstract
// bases are reached through the classes made from them.
bool CanBeMade(const TypeInfo& type) {
    // One of these four ways of construction is enough; Run passes over a class that has none of
    // them.
    return type.IsCreatable() || type.CreationConstructor() != nullptr || type.HasNodeConstructor() ||
           !type.Constructors().empty();
}

bool IsAccessorName(std::string_view name) {
    return std::any_of(ExplicitInterfaceAuditCommand::AccessorPrefixes.begin(),
                       ExplicitInterfaceAuditCommand::AccessorPrefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// An explicit implementation's name is qualified with its interface.
bool IsQualified(std::string_view name) {
    // Both "IShape::Area" and "IShape.Area" count as qualified; plain "Area" does not.
    return name.find("::") != std::string_view::npos || name.find('.') != std::string_view::npos;
}

bool SameType(const FieldValueType* a, const FieldValueType* b) {
    // Null stands for no type, as with a method that returns nothing: two nulls match, a null and
    // a type do not.
    if (a == nullptr || b == nullptr) return a == b;
    return a->CppType == b->CppType;
}

bool SameSignature(const MethodInfo& a, const MethodInfo& b) {
    if (a.Name() != b.Name() || !SameType(a.ReturnType(), b.ReturnType())) return false;
    if (a.Parameters().size() != b.Parameters().size()) return false;
    // The sizes are equal by now, so one index fits both lists. Parameter names count too: Move(x)
    // and Move(y) differ even when their types agree.
    for (std::size_t i = 0; i < a.Parameters().size(); ++i) {
        const ParameterInfo& p = a.Parameters()[i];
        const ParameterInfo& q = b.Parameters()[i];
        if (!SameType(&p.ValueType(), &q.ValueType()) || p.Name() != q.Name() || p.IsOut() != q.IsOut()) return false;
    }
    return true;
}

} // namespace ExplicitInterfaceAuditDetail

bool ExplicitInterfaceAuditCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::NoArguments(arguments);
}

void ExplicitInterfaceAuditCommand::Record(const UtilityContext& output, const TypeInfo& type,
                                           const TypeInfo& interfaceType, std::string_view member) {
    output.WriteLine(fmt::format("{} offers publicly the member it must implement explicitly: {}.{}", type.Name(),
                                 interfaceType.Name(), member));
    // The count lives in the object and is not reset, so it adds up over further AuditClass calls.
    ++findingCount_;
}

void ExplicitInterfaceAuditCommand::AuditClass(const UtilityContext& output, const TypeInfo& type) {
    for (const TypeAncestor& ancestor : type.Interfaces()) {
        const TypeInfo& interfaceType = *ancestor.Type;
        if (!interfaceType.HasMarker<ExplicitImplementationMarker>()) continue;
        for (const DeclaredMember& declared : interfaceType.DeclaredMembers()) {
            if (declared.Kind == MemberKind::Method) {
                // Index counts within the list of the member's own kind, so Kind has to be known
                // before Methods() or Properties() is indexed.
                const MethodInfo& wanted = interfaceType.Methods()[declared.Index];
                if (ExplicitInterfaceAuditDetail::IsAccessorName(wanted.Name())) continue;
                // A match in a base is charged to the class being audited: one base member gives a
                // line for each creatable class below it, and a member matched in both class and
                // base gives two lines.
                for (const TypeInfo& owner : type.BaseChain())
                    for (const MethodInfo& method : owner.Methods())
                        if (method.IsPublic() && ExplicitInterfaceAuditDetail::SameSignature(method, wanted))
                            Record(output, type, interfaceType, method.Name());
            } else if (declared.Kind == MemberKind::Property) {
                const PropertyInfo& wanted = interfaceType.Properties()[declared.Index];
                if (ExplicitInterfaceAuditDetail::IsAccessorName(wanted.Name())) continue;
                for (const TypeInfo& owner : type.BaseChain())
                    for (const PropertyInfo& property : owner.Properties())
                        if (property.IsPublic() && property.Name() == wanted.Name() &&
                            ExplicitInterfaceAuditDetail::SameType(&property.ValueType(), &wanted.ValueType()) &&
                            !ExplicitInterfaceAuditDetail::IsQualified(property.Name()))
                            Record(output, type, interfaceType, property.Name());
            }
        }
    }
}

int ExplicitInterfaceAuditCommand::Run(UtilityContext& context, std::span<const std::string>) {
    for (const TypeInfo* type : context.Creator().AllTypes()) {
        if (!ExplicitInterfaceAuditDetail::IsListedClass(*type) || !ExplicitInterfaceAuditDetail::CanBeMade(*type))
            continue;
        AuditClass(context, *type);
    }
    if (findingCount_ < 1) return 0;
    context.WriteLine(fmt::format("Members to implement explicitly that classes offer publicly: {}", findingCount_));
    return 1;
}

} // namespace Veltor::Common
