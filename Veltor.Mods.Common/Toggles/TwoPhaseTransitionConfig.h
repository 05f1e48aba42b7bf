#pragma once

// An entity that switches between a first and a second mode by a command
// without a target (packing up and setting up), holding FirstModeFlag or
// SecondModeFlag. The second mode is entered only on AllowedTerrain (any
// when empty) and, unless IgnoreRamps, not on a ramp.
//
//     TwoPhaseTransition:
//         FirstModeFlag: packed
//         SecondModeFlag: deployed
//         AllowedTerrain: Clear, Road
//         SwitchBackBeforeMove: true

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Data/EditorCheckBoxOption.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class TwoPhaseTransitionConfig final : public TwoConditionComponentConfig, public EditorOptionProvider {
public:
    static constexpr std::string_view CheckBoxLabel = "Deployed";

    TwoPhaseTransitionConfig();

    std::string FirstModeFlag;
    std::string SecondModeFlag;
    std::vector<std::string> AllowedTerrain;
    std::string ReadyCursor;
    std::string BlockedPointer;
    std::vector<std::string> SwitchToSecondSounds;
    std::vector<std::string> SwitchToFirstSounds;
    std::string CommandFeedback;
    bool IgnoreRamps = false;
    // At creation outside the first mode the entity turns to Facing; a
    // commanded switch out of the first mode turns it first as well.
    bool SetFacing = false;
    TurnAngle Facing{0};
    // Passed to the mode listeners with each switch.
    bool SkipTransition = false;
    bool SwitchBackBeforeMove = false;
    bool SwitchBackOnQuery = false;
    int32_t EditorOrder = 4;

    // The editor's one option: a check box that is ticked while the entity
    // starts in the second mode and writes the TwoPhaseModeInit (2 ticked,
    // 0 clear).
    std::vector<EditorCheckBoxOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
