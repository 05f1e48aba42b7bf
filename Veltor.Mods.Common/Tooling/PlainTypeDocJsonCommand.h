#pragma once

// The utility's "--plain-type-docs-json [version]": the JSON type document of
// the sprite sequence loaders, each with the setting descriptors it reads.

#include "Veltor.Mods.Common/Tooling/TypeDocJsonCommand.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class PlainTypeDocJsonCommand : public TypeDocJsonCommand {
public:
    static constexpr std::string_view CommandName = "--plain-type-docs-json";

    explicit PlainTypeDocJsonCommand(std::ostream* output = nullptr) : TypeDocJsonCommand(TypeDocKind::Plain, output) {}

    std::string_view Name() const override { return CommandName; }
    std::vector<const TypeInfo*> ClassList(const ObjectCreator& creator) const override;
};

} // namespace Veltor::Common
