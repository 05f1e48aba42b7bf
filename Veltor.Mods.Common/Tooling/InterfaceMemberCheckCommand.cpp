/*
 * Searches the creator's types for classes that declare an interface member themselves although
 * they build on the generic conditional base. Run checks two members in turn; CheckInterface
 * filters the candidates, prints the findings and adds to errorCount_, from which Run derives the
 * exit code. The count accumulates over the life of the object.
 */
#include "Veltor.Mods.Common/Tooling/InterfaceMemberCheckCommand.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/ClassTemplateInstance.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <iostream>

namespace Veltor::Common {

namespace {

// Being of kind Class is not enough; one way of making an instance, whichever it is, suffices.
bool CanBeMade(const TypeInfo& type) {
    return type.Kind() == TypeKind::Class && (type.IsCreatable() || type.CreationConstructor() != nullptr ||
                                              type.HasNodeConstructor() || !type.Constructors().empty());
}

bool DeclaresMethod(const TypeInfo& type, std::string_view name) {
    for (const MethodInfo& method : type.Methods())
        if (method.Name() == name) return true;
    return false;
}

} // namespace

InterfaceMemberCheckCommand::InterfaceMemberCheckCommand() : output_(&std::cout) {}

// Keeps only the stream's address, so the stream must outlive the command.
InterfaceMemberCheckCommand::InterfaceMemberCheckCommand(std::ostream& output) : output_(&output) {}

// Walks the base chain and gives up on reaching ConditionalComponent, compared by address, so
// templates at or above it do not count. A chain that ends without an instantiation also gives
// false.
bool InterfaceMemberCheckCommand::HasGenericBase(const TypeInfo& type) {
    const TypeInfo& stop = ConditionalComponent::StaticType();
    for (const TypeInfo& t : type.BaseChain()) {
        if (&t == &stop) return false;
        for (const ClassTemplateInstance* instance : ClassTemplateInstance::OwnTemplates(t))
            if (instance->Template == GenericBaseTemplate) return true;
    }
    return false;
}

void InterfaceMemberCheckCommand::CheckInterface(UtilityContext& context, const TypeInfo& interfaceType,
                                                 std::string_view memberName) {
    // The comparison is exact: a type named CreatedListener gives "CreatedListener::Created", and
    // a method described as plain "Created" does not match.
    const std::string qualified = fmt::format("{}{}{}", interfaceType.Name(), MemberSeparator, memberName);
    for (const TypeInfo* candidate : context.Creator().GetTypesAssignableTo(interfaceType)) {
        if (!CanBeMade(*candidate) || !HasGenericBase(*candidate)) continue;
        if (!DeclaresMethod(*candidate, qualified)) continue;
        fmt::print(*output_, "{} declares its own {} of {}: override the hooks of its conditional base instead.\n",
                   candidate->Name(), memberName, interfaceType.Name());
        ++errorCount_;
    }
}

int InterfaceMemberCheckCommand::Run(UtilityContext& context, std::span<const std::string>) {
    CheckInterface(context, CreatedListener::StaticType(), "Created");
    CheckInterface(context, FlagObserverSource::StaticType(), "FlagObservers");
    // Nothing is printed here when the count is zero, so a build script sees only exit code 0.
    if (errorCount_ < 1) return 0;
    fmt::print(*output_, "Interface member check failed: {} offending classes.\n", errorCount_);
    output_->flush();
    return 1;
}

} // namespace Veltor::Common
