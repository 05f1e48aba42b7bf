#pragma once

// An entity that turns into another descriptor on its owner's command (a
// vehicle that unpacks into a structure, say): TargetDescriptor's footprint
// must fit at the entity's cell plus Offset. An immediate command that
// cannot start plays BlockedSounds, BlockedSpeech and BlockedLine to the
// owner and asks the owner's units standing in the way to move.
//
//     FootprintActionComponent:
//         TargetDescriptor: yard
//         Offset: -1,-1
//         TransformSounds: unpack.wav

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class FootprintActionComponentConfig final : public TwoConditionComponentConfig {
public:
    static constexpr std::string_view DefaultTransformCursor = "deploy";
    static constexpr std::string_view DefaultBlockedCursor = "deploy-blocked";
    static constexpr std::string_view DefaultTransformVoice = "Action";

    FootprintActionComponentConfig();

    std::string TargetDescriptor;
    std::vector<std::string> TransformSounds;
    std::vector<std::string> BlockedSounds;
    std::string FirstActionText;
    std::string SecondActionText;
    std::string BlockedSpeech;
    std::string BlockedLine;
    std::string TransformCursor;
    std::string BlockedCursor;
    std::string TransformVoice;
    CellOffset Offset;
    TurnAngle Facing{384};

    // ContentError when the rule set has no TargetDescriptor; then the
    // conditions' defaults.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
