#pragma once

// Offsets used to be written in tile pixels and are world units now: every
// offset list below an armament, exit or overlay entry is multiplied by the
// grid's tile scale and divided by the tile width (numbers at even places)
// or height (odd places). Products wrap in 32 bits and quotients truncate
// toward zero. Nothing marks an offset as converted, so a second run scales
// it again.
//
// Every list of an entity rule is read before the first is written: a list
// that is not one of integers, or a tile size of 0, raises with the entity
// rule as it was.

#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <array>
#include <cstdint>
#include <vector>

namespace Veltor::Common {

class RescaleOffsetsRule final : public MigrationRule {
public:
    std::array<std::string, 3> EntryKeys;
    std::array<std::string, 2> PropertyKeys;

    RescaleOffsetsRule();

    // The list in world units. DivideByZeroError for a width or height of 0
    // that a number needs.
    static std::vector<int32_t> Rescale(std::vector<int32_t> offsets, Int2Size tileSize, int32_t tileScale);

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
