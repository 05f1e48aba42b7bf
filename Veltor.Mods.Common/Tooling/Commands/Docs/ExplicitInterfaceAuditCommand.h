#pragma once

// The utility's "--check-explicit-interfaces": an audit of the program's own
// classes. An interface carrying ExplicitImplementationMarker asks every
// class that implements it to implement its members explicitly (described
// as "Interface::Member"). Each concrete class that instead offers such a
// member publicly under its plain name, with the same signature, is printed
// as one line; after all classes a count line follows and the exit code is
// 1. With no findings nothing is printed. The content is only read.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

class ExplicitInterfaceAuditCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--check-explicit-interfaces";
    // Names that binding layers give the generated accessors of properties
    // and events: such members are audited as properties, not as methods.
    static constexpr std::array<std::string_view, 4> AccessorPrefixes = {"get_", "set_", "add_", "remove_"};

    std::string_view Name() const override { return CommandName; }
    // The command's name alone.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // 1 when any class offends, 0 otherwise. Errors of the type
    // descriptions propagate.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // Prints and counts the findings of one class: the public members of its
    // own or of its bases that match a member of one of its marked
    // interfaces.
    void AuditClass(const UtilityContext& output, const TypeInfo& type);

    int32_t FindingCount() const noexcept { return findingCount_; }

private:
    void Record(const UtilityContext& output, const TypeInfo& type, const TypeInfo& interfaceType,
                std::string_view member);

    int32_t findingCount_ = 0;
};

} // namespace Veltor::Common
