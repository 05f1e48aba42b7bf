#pragma once

// The utility's "--composite-type-docs-json [version]": the JSON type document
// of a weapon's parts: the weapon itself, then the projectiles, then the
// warheads, each with its fields and their defaults.

#include "Veltor.Mods.Common/Tooling/TypeDocJsonCommand.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class CompositeTypeDocJsonCommand : public TypeDocJsonCommand {
public:
    static constexpr std::string_view CommandName = "--composite-type-docs-json";

    explicit CompositeTypeDocJsonCommand(std::ostream* output = nullptr)
        : TypeDocJsonCommand(TypeDocKind::Composite, output) {}

    std::string_view Name() const override { return CommandName; }
    std::vector<const TypeInfo*> ClassList(const ObjectCreator& creator) const override;
};

} // namespace Veltor::Common
