#pragma once

// The rules of the feedback on a command's target (see CommandTargetFlash):
// marker animations for named commands, the ground marker, and how an
// entity or a frozen image flashes.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class CommandTargetFlashConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string MarkerImage;
    // Command name to the marker image's sequence played for it.
    OrderedMap<std::string, std::string> MarkerSequences;
    std::string MarkerPalette;
    std::string GroundImage;
    std::string GroundSequence;
    std::string GroundPalette;
    // 0: a colour overlay; anything else: a colour tint.
    int32_t FlashMode = 0;
    // Entities use only its red, green and blue; frozen images all of it.
    ArgbColor FlashColour{0xFFFFFFFFu};
    float FlashAlpha = 0.5f;
    // Red, green and blue multipliers.
    std::vector<float> FlashTint{1.4f, 1.4f, 1.4f};
    int32_t FlashCount = 2;
    int32_t FlashInterval = 2;

    // The marker sequence of the command for a target of that kind (1
    // entity, 2 ground, 3 frozen image); none for other kinds, without both
    // the marker image and palette, or without a non-empty entry.
    std::optional<std::string> MarkerSequenceFor(std::string_view command, uint8_t kind) const;
    // FlashTint as three values; ContentError for another count.
    std::array<float, 3> TintValues() const;

    // ContentError for a FlashTint of another count than three or a
    // FlashInterval below 1.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
