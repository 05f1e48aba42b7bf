#pragma once

// The utility's "--component-type-docs-json [version]": the JSON type document
// of the component configurations, with the configurations each requires
// and its fields with their defaults.

#include "Veltor.Mods.Common/Tooling/TypeDocJsonCommand.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ComponentTypeDocJsonCommand : public TypeDocJsonCommand {
public:
    static constexpr std::string_view CommandName = "--component-type-docs-json";

    explicit ComponentTypeDocJsonCommand(std::ostream* output = nullptr)
        : TypeDocJsonCommand(TypeDocKind::Component, output) {}

    std::string_view Name() const override { return CommandName; }
    std::vector<const TypeInfo*> ClassList(const ObjectCreator& creator) const override;
};

} // namespace Veltor::Common
