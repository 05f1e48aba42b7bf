#pragma once

// Four sequence names changed: build, damaged idle, death and muzzle flash
// are renamed in every sequence definition, keeping suffixes and removal
// marks. No new name is an old one, so nothing is renamed twice.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

namespace Veltor::Common {

class FourKeyRenameRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateSequenceNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
