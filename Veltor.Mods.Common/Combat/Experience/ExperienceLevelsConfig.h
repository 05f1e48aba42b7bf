#pragma once

// Experience points and the levels they reach. Each Levels entry, in the
// order of the rules, is a threshold (its key times the factor) and the
// state flag switched on for good when the points reach it; what a level
// grants is whatever the rules tie to that flag.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ExperienceLevelsConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultPromotionSequence = "levelup";
    static constexpr std::string_view DefaultPromotionPalette = "effect";

    OrderedMap<int32_t, std::string> Levels;
    // The level-up effect's image; no effect without one.
    std::string PromotionImage;
    std::string PromotionSequence{DefaultPromotionSequence};
    std::string PromotionPalette{DefaultPromotionPalette};
    // Played and shown to the owner on a level-up; nothing when empty.
    std::string LevelUpSound;
    std::string LevelUpText;
    // Multiplies the Levels keys; negative: the entity's value (1 when its
    // kind has none).
    int32_t ValueFactor = -1;
    // Levels reached through the starting points play no effects.
    bool SilentInitialLevels = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
