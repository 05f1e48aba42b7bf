#pragma once

// Harvesters used to blend a near and a far rate list by a factor; they hold
// one list of rates now. The old legacy rates go. A harvester with only one
// of the two lists (or neither) loses the lists and the factor and gets no
// rates, as the blend had nothing to blend. One with both lists is left as
// it is, with a manual-step message naming the entity rule: how the two were
// blended is not settled, and no guessed numbers are written. All values are
// read before anything is removed, so a bad one raises with the entry as it
// was.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class BlendedValueArrayRule final : public MigrationRule {
public:
    static constexpr std::string_view EntryKey = "Harvester";
    static constexpr std::string_view DroppedKey = "LegacyRates";
    static constexpr std::string_view FactorKey = "Blend";
    static constexpr std::string_view NearKey = "NearRates";
    static constexpr std::string_view FarKey = "FarRates";
    static constexpr std::string_view RatesKey = "Rates";
    static constexpr float DefaultFactor = 0.95f;

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
