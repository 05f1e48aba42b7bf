#pragma once

// A component that deploys its entity on the command bar's deploy button:
// whether it can now (the queued flag says whether the deploy would be
// queued behind the current orders), and the command that does it.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class DeployCommandSource {
public:
    virtual ~DeployCommandSource() = default;
    virtual bool CanDeploy(const SimEntity& entity, bool queued) const = 0;
    // None when there is nothing to send.
    virtual std::optional<CommandRecord> DeployCommand(SimEntity& entity, bool queued) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DeployCommandSource>("DeployCommandSource");
        return info;
    }
};

// A deploying component that tells where it stands: 0 undeployed, 2
// deployed, 1 (or anything else) on the way between.
class DeployStateSource {
public:
    static constexpr int32_t Undeployed = 0;
    static constexpr int32_t Deployed = 2;

    virtual ~DeployStateSource() = default;
    virtual int32_t CurrentDeployState() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DeployStateSource>("DeployStateSource");
        return info;
    }
};

} // namespace Veltor::Common
