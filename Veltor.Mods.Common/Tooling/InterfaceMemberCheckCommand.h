#pragma once

// A developer check of the code's own classes, run as a utility
// sub-command: a concrete class built on the typed conditional base
// (an instantiation of ConditionalComponentOf) must leave the base's
// implementation of CreatedListener::Created and
// FlagObserverSource::FlagObservers alone and override the base's hooks
// instead. A class that describes a method of its own named
// "<interface>::<member>" breaks the rule: each one is printed, and the
// command then prints a summary and returns exit code 1, so that a build
// script fails.
//
// A class counts as abstract when its description offers no way to make one
// (no factory and no constructor): such classes are never reported.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

class InterfaceMemberCheckCommand : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--check-interface-members";
    // The class template whose instantiations the rule applies to.
    static constexpr std::string_view GenericBaseTemplate = "ConditionalComponentOf";
    // Between the interface's name and the member's in a method name.
    static constexpr std::string_view MemberSeparator = "::";

    // Lines go to standard output unless another stream is given.
    InterfaceMemberCheckCommand();
    explicit InterfaceMemberCheckCommand(std::ostream& output);

    std::string_view Name() const override { return CommandName; }
    // Exactly one argument, the command's name.
    bool ValidateArguments(std::span<const std::string> arguments) const override { return arguments.size() == 1; }
    // Checks both members; 1 when any class broke the rule, 0 otherwise.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // Whether the type or a base below the conditional base itself is an
    // instantiation of GenericBaseTemplate.
    static bool HasGenericBase(const TypeInfo& type);
    // Reports each concrete class of the creator that implements the
    // interface, has the generic base and declares "<interface>::<member>"
    // itself, in the creator's order.
    void CheckInterface(UtilityContext& context, const TypeInfo& interfaceType, std::string_view memberName);

    int32_t ErrorCount() const noexcept { return errorCount_; }

private:
    std::ostream* output_;
    int32_t errorCount_ = 0;
};

} // namespace Veltor::Common
