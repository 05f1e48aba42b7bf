#pragma once

// The targeter of a gathering point's set command: a cell on the map. With
// the force modifier (bit 0) and a ForceKind configured, the order is
// marked forced only for the selected structure of that kind nearest the
// cell, so that one of them becomes the primary producer.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class GatheringPointConfig;

class GatheringPointTargeter final : public CommandTargetRule {
public:
    static constexpr int32_t ForceKindModifier = ForceModifier;

    // The configuration must outlive the targeter.
    explicit GatheringPointTargeter(const GatheringPointConfig& config);

    bool IsForced() const noexcept { return force_; }

    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;

private:
    const GatheringPointConfig* config_;
    bool force_ = false;
};

} // namespace Veltor::Common
