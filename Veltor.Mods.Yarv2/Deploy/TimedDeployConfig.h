#pragma once

// A deploy command that puts the entity into a deployed state for
// DeployedTicks, followed by a cooldown of CooldownTicks before it can deploy
// again. The deploy and undeploy sequences play on the first sprite body
// named in BodyNames (without one the change is immediate); TransitionFlag is
// held while they play and DeployedFlag while the entity is deployed.
//
//     TimedDeploy:
//         DeployedTicks: 250
//         CooldownTicks: 500
//         DeployedFlag: deployed
//         DeploySequence: deploy
//         UndeploySequence: undeploy
//         DeployFacing: 256

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class TimedDeployConfig final : public Common::TwoConditionComponentConfig {
public:
    static constexpr std::string_view DefaultDeployCursor = "deploy";
    static constexpr std::string_view DefaultDeployBlockedCursor = "deploy-blocked";
    static constexpr std::string_view DefaultBodyName = "body";
    static constexpr std::string_view DefaultDeployVoice = "Deploy";

    std::optional<std::string> TransitionFlag;
    std::optional<std::string> DeployedFlag;
    std::string DeployCursor{DefaultDeployCursor};
    std::string DeployBlockedCursor{DefaultDeployBlockedCursor};
    std::optional<std::string> DeploySequence;
    std::optional<std::string> UndeploySequence;
    std::vector<std::string> BodyNames{std::string(DefaultBodyName)};
    std::optional<std::string> DeploySound;
    std::optional<std::string> UndeploySound;
    std::string DeployVoice{DefaultDeployVoice};
    int32_t CooldownTicks = 0;
    int32_t DeployedTicks = 0;
    std::optional<TurnAngle> DeployFacing;
    bool StartReady = false;
    bool ShowProgress = true;
    ArgbColor CooldownColour{0xFF8B0000u};
    ArgbColor ActiveColour{0xFF8B008Bu};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
